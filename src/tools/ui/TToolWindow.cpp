/*
 * Sets up what every tool window shares: the frame flags, the size and the 11-pixel Tahoma font,
 * the close keys, placement from stored settings within the screens' work areas, and the header
 * band. A close only hides the window and emits closed(), so the object and its state stay alive.
 */
#include "TToolWindow.h"

#include "TPaintBox.h"
#include "TUserDialogs.h"
#include "ToolPictures.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QScreen>

namespace {
Qt::WindowFlags flagsFor(TToolWindow::Frame frame)
{
    // Sizeable gets a plain top-level window. Any other frame gets a tool window kept on top,
    // whose title bar has only a caption and a close button.
    if (frame == TToolWindow::Frame::Sizeable)
        return Qt::Window;
    return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
           | Qt::WindowCloseButtonHint;
}
} // namespace

TToolWindow::TToolWindow(const QString& objectName, const QString& caption, QSize client, QWidget* parent,
                         Frame frame)
    : QWidget(parent, flagsFor(frame))
    , m_dialogs(&TUserDialogs::Standard())
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // Fixed locks the size so the user cannot resize the window; Sizeable only starts at `client`.
    if (frame == Frame::Fixed)
        setFixedSize(client);
    else
        resize(client);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
}

// Escape closes a tool window as it closes a box; Ctrl+W as it closes a
// document window elsewhere. Taken before the shortcuts: the main window's
// Ctrl+W ("Make Websafe") also listens in its tool windows.
bool TToolWindow::IsCloseKey(const QKeyEvent* key)
{
    const QKeyCombination k = key->keyCombination();
    return k == QKeyCombination(Qt::Key_Escape) || k == QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

bool TToolWindow::event(QEvent* event)
{
    // Accepting ShortcutOverride makes Qt deliver Escape and Ctrl+W to this window as a key press
    // instead of firing a matching shortcut, so keyPressEvent below gets them.
    if (event->type() == QEvent::ShortcutOverride && IsCloseKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TToolWindow::keyPressEvent(QKeyEvent* event)
{
    if (IsCloseKey(event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TToolWindow::placeFromSettings(const SettingsStore& settings, SettingKey topKey, SettingKey leftKey)
{
    // The primary screen's work area goes first in the list, then each other screen's.
    // StoredPosition gets these as the areas the window may be kept on.
    const QScreen* primary = QGuiApplication::primaryScreen();
    QList<QRect> areas;
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen* other : QGuiApplication::screens())
        if (other != primary)
            areas << other->availableGeometry();
    // With no primary screen, a 1024 by 768 area at the origin is used as the screen.
    const QRect screen = primary ? QRect(QPoint(), primary->size()) : QRect(0, 0, 1024, 768);
    // frameGeometry includes the title bar once the frame is known. expandedTo(size()) keeps at
    // least the client size before then.
    move(StoredPosition(settings, topKey, leftKey, frameGeometry().size().expandedTo(size()), screen, areas));
}

QList<QPair<SettingKey, QString>> TToolWindow::positionSettings(SettingKey topKey, SettingKey leftKey) const
{
    // pos() is the frame's top-left, the same point move() sets in placeFromSettings, so a stored
    // position comes back unchanged.
    return {{topKey, QString::number(pos().y())}, {leftKey, QString::number(pos().x())}};
}

TPaintBox* TToolWindow::addHeaderBand(QWidget* page, const QString& iconName, const QString& instructions)
{
    auto* band = new TPaintBox(QStringLiteral("pbTopBar"), page);
    band->setGeometry(0, 0, 360, 45);
    const QString caption = windowTitle();
    // The caption is copied into the renderer when the band is made, so a later setWindowTitle
    // does not change the band.
    band->setRenderer([caption, iconName](QPainter& p, const QSize& size) {
        ToolPictures::RenderHeaderBand(p, size, caption, iconName);
    });
    auto* label = new QLabel(instructions, band);
    label->setObjectName(QStringLiteral("lblIns"));
    label->move(8, 27);
    label->adjustSize();
    return band;
}

void TToolWindow::closeEvent(QCloseEvent* event)
{
    // The close is accepted, but the window is only hidden, not destroyed; closed() is emitted
    // after it is hidden.
    event->accept();
    hide();
    emit closed();
}
