/*
 * Runs the frozen-desktop colour picker. GrabDesktop composes every screen into one image in
 * virtual-desktop coordinates. start covers the whole desktop with a frameless, topmost window
 * that paints that image. A 3 ms timer polls the pointer to update a magnifier and a colour swatch
 * in a corner panel. A click reads the pixel under the pointer from the snapshot and Escape
 * cancels. Both go through finish, which stops the timer, releases the keyboard, hides the window
 * and drops the snapshot before picked or cancelled is emitted.
 */
#include "TfrmScreenPicker.h"

#include "ScreenPicker.h"
#include "paint/GdiPaint.h"
#include "paint/QtColor.h"
#include "paint/SystemColors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

using namespace ScreenPicker;

namespace {

// The panel's frames and the separator between zoom and colour.
class TPickerPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        using namespace SystemColors;
        // Button-face fill, a shadow frame, an inner white frame, then a 3 px band at y 69 to 72
        // separating the zoom area above from the swatch below.
        GdiPaint::FillRect(p, 0, 0, kPanelSize, kPanelSize, BtnFace);
        GdiPaint::FrameRect(p, 0, 0, kPanelSize, kPanelSize, BtnShadow);
        GdiPaint::FrameRect(p, 1, 1, kPanelSize - 1, kPanelSize - 1, clWhite);
        GdiPaint::Rectangle(p, 0, 69, kPanelSize, 72, clWhite, BtnShadow);
    }
};

} // namespace

TfrmScreenPicker::TfrmScreenPicker(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint)
{
    setObjectName(QStringLiteral("TfrmScreenPicker"));
    setCursor(Qt::CrossCursor);
    // paintEvent covers every exposed pixel from the snapshot, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    pnlColor = new TPickerPanel(this);
    pnlColor->setObjectName(QStringLiteral("pnlColor"));
    pnlColor->setGeometry(kPanelMargin, kPanelMargin, kPanelSize, kPanelSize);
    imgZoom = new QLabel(pnlColor);
    imgZoom->setObjectName(QStringLiteral("imgZoom"));
    imgZoom->setGeometry(2, 2, kZoomWidth, kZoomHeight);
    imgColor = new QLabel(pnlColor);
    imgColor->setObjectName(QStringLiteral("imgColor"));
    imgColor->setGeometry(2, 72, kZoomWidth, 39);
    imgColor->setAutoFillBackground(true);
    tmrZoom = new QTimer(this);
    tmrZoom->setObjectName(QStringLiteral("tmrZoom"));
    // A 3 ms poll. tick returns early when the pointer has not moved, so most ticks draw nothing.
    tmrZoom->setInterval(3);
    connect(tmrZoom, &QTimer::timeout, this, [this] { tick(QCursor::pos()); });
}

QImage TfrmScreenPicker::GrabDesktop(QRect& desktop)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    desktop = primary->virtualGeometry();
    QImage snapshot(desktop.size(), QImage::Format_RGB32);
    // Parts of the virtual rectangle that no screen covers, and screens whose grab fails, stay
    // black.
    snapshot.fill(Qt::black);
    QPainter p(&snapshot);
    // Each screen on its own: its grab is in its own device pixels, drawn
    // into its logical place.
    for (QScreen* screen : primary->virtualSiblings()) {
        const QRect g = screen->geometry();
        // On a scaled screen the grab is larger than the logical geometry, and drawPixmap scales
        // it into place. A 3840 x 2160 grab of a screen at 1920 x 1080 logical size is drawn into
        // a 1920 x 1080 rect offset from the desktop's top-left.
        const QPixmap shot = screen->grabWindow(0, 0, 0, g.width(), g.height());
        if (shot.isNull())
            continue;
        p.drawPixmap(QRect(g.topLeft() - desktop.topLeft(), g.size()), shot);
    }
    return snapshot;
}

void TfrmScreenPicker::start(const QImage& snapshot, const QRect& desktop)
{
    // Whatever format the caller passes, the stored snapshot is RGB32, the format GrabDesktop
    // produces.
    m_snapshot = snapshot.convertToFormat(QImage::Format_RGB32);
    m_desktop = desktop;
    setGeometry(desktop);
    // Hovering moves the panel sideways during a pick, so each pick starts with it back at the
    // top-left.
    pnlColor->move(kPanelMargin, kPanelMargin);
    // A position no pointer can have, so the first tick always draws the magnifier and swatch.
    m_lastPointer = {-1, -1};
    show();
    raise();
    activateWindow();
    // The keyboard grab makes Escape arrive even if activation does not give this window the
    // focus.
    grabKeyboard();
    tmrZoom->start();
    tick(QCursor::pos());
}

int TfrmScreenPicker::panelLeft() const { return pnlColor->x(); }

void TfrmScreenPicker::tick(QPoint global)
{
    // Global to window coordinates. For a desktop starting at x -1920, the global point (0, 0)
    // becomes local (1920, 0).
    const QPoint local = global - m_desktop.topLeft();
    if (pnlColor->geometry().contains(local)) {
        // When the pointer reaches the panel, the panel moves to the x that PanelLeftAfterHover
        // returns, and the zoom does not update on that tick.
        pnlColor->move(PanelLeftAfterHover(pnlColor->x(), m_desktop.width()), kPanelMargin);
        return;
    }
    if (local == m_lastPointer)
        return;
    m_lastPointer = local;
    imgZoom->setPixmap(QPixmap::fromImage(MagnifierPicture(m_snapshot, local)));
    QPalette pal = imgColor->palette();
    pal.setColor(QPalette::Window, ToQColor(SnapshotColor(m_snapshot, local)));
    imgColor->setPalette(pal);
}

void TfrmScreenPicker::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The window's geometry equals the desktop, so the exposed rect indexes the snapshot directly.
    p.drawImage(event->rect().topLeft(), m_snapshot, event->rect());
}

void TfrmScreenPicker::mousePressEvent(QMouseEvent* event)
{
    // The colour is read before finish, because finish empties the snapshot.
    const TColor color = SnapshotColor(m_snapshot, event->position().toPoint());
    finish();
    emit picked(color);
}

void TfrmScreenPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        finish();
        emit cancelled();
        return;
    }
    // Other keys go to QWidget's default handling.
    QWidget::keyPressEvent(event);
}

void TfrmScreenPicker::finish()
{
    tmrZoom->stop();
    releaseKeyboard();
    hide();
    // The snapshot is the whole desktop (33 MB for a 4K screen): not kept
    // until the next pick.
    m_snapshot = QImage();
    imgZoom->clear();
}
