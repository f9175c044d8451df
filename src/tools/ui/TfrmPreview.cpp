/*
 * Builds the QuickPreview tool window: a toolbar with save and reset, two chips that drag pure
 * black and white, the sample page, a status line and a right-click menu. TPreviewPageView renders
 * the preview colours into an off-screen image and turns mouse and drop events into signals that
 * name the page part involved. The window answers a press by making that part's colour the
 * session's pending colour. The shared flag m_pressed then lets the press end in at most one drag
 * or one click: a drag carries the colour, a click makes it the base colour. Drops replace a
 * part's colour in the scheme document, and the page is repainted from the document's
 * previewColorsChanged signal.
 */
#include "TfrmPreview.h"

#include "PreviewHtml.h"
#include "StudioIcons.h"
#include "TCopyMenu.h"
#include "TFavoritesList.h"
#include "TPaintBox.h"
#include "TSchemeDocument.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "paint/ColorMime.h"
#include "paint/QtColor.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {
// Passed to setDragThreshold of each chip in the constructor.
constexpr int kChipDragThreshold = 8; // the black and white chips start dragging sooner
} // namespace

// The image has the page's size and the widget is fixed to that size, so paintEvent covers every
// pixel; that is why WA_OpaquePaintEvent can skip clearing the background.
TPreviewPageView::TPreviewPageView(QWidget* parent)
    : QWidget(parent), m_image(PreviewPage::kPageSize, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("pbPage"));
    setFixedSize(PreviewPage::kPageSize);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Default colours until the owning window sets the document's colours.
    setColors(DefaultPreviewColors());
}

// The page is rendered into the image only when the colours change; paintEvent just copies the
// image.
void TPreviewPageView::setColors(const TPreviewColors& colors)
{
    QPainter p(&m_image);
    PreviewPage::Render(p, colors);
    update();
}

void TPreviewPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

// Any earlier pending drag is cancelled first, so a press outside every part leaves nothing armed
// and emits nothing. Only the left button arms a drag, but every button on a part emits
// partPressed, so the right button can still open the menu.
void TPreviewPageView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_drag.cancel();
    const auto part = PreviewPage::PartAt(pos);
    if (!part)
        return;
    if (event->button() == Qt::LeftButton)
        m_drag.press(pos);
    emit partPressed(*part, event->button(), event->globalPosition().toPoint());
}

void TPreviewPageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag.begins(event->position().toPoint(), event->buttons()))
        emit dragBegins();
}

// A click needs a left-button release while the press is still armed and no left button still
// held. The state is cancelled before emitting, so it is reset whatever the handler does.
void TPreviewPageView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = event->button() == Qt::LeftButton && m_drag.armed() && !(event->buttons() & Qt::LeftButton);
    m_drag.cancel();
    if (click)
        emit clicked();
}

void TPreviewPageView::dragEnterEvent(QDragEnterEvent* event)
{
    ColorMime::AcceptColorDrag(event);
}

// Passes whether the position is over a part, so only part areas show as drop targets while the
// drag moves.
void TPreviewPageView::dragMoveEvent(QDragMoveEvent* event)
{
    ColorMime::AcceptColorDrag(event, PreviewPage::PartAt(event->position().toPoint()).has_value());
}

// Both a colour in the mime data and a part under the drop are needed; otherwise the drop is
// ignored and the source sees no drop.
void TPreviewPageView::dropEvent(QDropEvent* event)
{
    const auto color = ColorMime::ColorOf(event->mimeData());
    const auto part = PreviewPage::PartAt(event->position().toPoint());
    if (!color || !part) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit colorDropped(*part, *color);
}

TfrmPreview::TfrmPreview(TStudioSession& session, TStudioViews& views, const SettingsStore& settings, QWidget* parent)
    : TToolWindow(QStringLiteral("TfrmPreview"), QStringLiteral("QuickPreview"), QSize(333, 274), parent)
    , m_session(session)
    , m_views(views)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbMain"));
    bar->setGeometry(0, 0, 280, 22);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    // Makes an auto-raised toolbar button whose clicked signal runs `slot`.
    const auto tool = [this, bar](const char* name, const char* hint, const char* icon, auto slot) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QLatin1String(hint));
        b->setIcon(StudioIcons::Icon(QLatin1String(icon)));
        b->setAutoRaise(true);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
    };
    tool("tbSave", "Save as Webpage", "tbSave", [this] { saveAsWebPage(); });
    // true: the toolbar button always asks before resetting.
    tool("tbReset", "Reset Colors", "tbNew", [this] { resetColors(true); });

    // The black and white chips, sources of pure black and white.
    const auto chip = [this](const char* name, int left, TColor color) {
        auto* c = new TPaintBox(QLatin1String(name), this);
        c->setGeometry(left, 2, 18, 18);
        // A one-pixel black frame around the chip's colour, so the black chip is entirely black.
        c->setRenderer([color](QPainter& p, const QSize& size) {
            p.fillRect(QRect(QPoint(), size), Qt::black);
            p.fillRect(QRect(QPoint(1, 1), size - QSize(2, 2)), ToQColor(color));
        });
        c->setCursor(Qt::PointingHandCursor);
        c->setDragThreshold(kChipDragThreshold);
        connect(c, &TPaintBox::dragBegins, this, [this, c, color] { chipDragBegins(c, color); });
    };
    chip("shpBlack", 290, clBlack);
    chip("Shape1", 311, clWhite);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlPage"));
    panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    panel->setGeometry(0, 22, 333, 229);
    pbPage = new TPreviewPageView(panel);
    pbPage->move(2, 2);
    // The page view only reports presses, drags, clicks and drops; every decision about colours is
    // made in this window.
    connect(pbPage, &TPreviewPageView::partPressed, this, &TfrmPreview::partPressed);
    connect(pbPage, &TPreviewPageView::dragBegins, this, &TfrmPreview::pageDragBegins);
    connect(pbPage, &TPreviewPageView::clicked, this, &TfrmPreview::pageClicked);
    connect(pbPage, &TPreviewPageView::colorDropped, this, &TfrmPreview::colorDropped);

    auto* status = new QLabel(QStringLiteral(" Drag & Drop colors to QuickPreview (right-click colors for options)"), this);
    status->setObjectName(QStringLiteral("sbMain"));
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setGeometry(0, 253, 333, 21);

    mnuColorPop = new QMenu(this);
    mnuColorPop->setObjectName(QStringLiteral("mnuColorPop"));
    mnuPopCopy = new TCopyMenu(QStringLiteral("Copy..."), QStringLiteral("mnuPopCopy"),
                               {QStringLiteral("mnuPopCopyHex1"), QStringLiteral("mnuPopCopyHex2"), QStringLiteral("mnuPopCopyRgb")},
                               mnuColorPop);
    // The pending colour is set by partPressed before the menu pops up, so copying gives the
    // colour of the part that was right-clicked.
    mnuPopCopy->setColorSource([this] { return std::optional<TColor>(m_session.PendingColor()); });
    mnuColorPop->addMenu(mnuPopCopy);
    mnuColorPop->addSeparator();
    QAction* setBase = mnuColorPop->addAction(QStringLiteral("Set as Base Color"));
    setBase->setObjectName(QStringLiteral("mnuPopSetBase"));
    connect(setBase, &QAction::triggered, this, [this] { m_session.SetBaseColor(m_session.PendingColor()); });

    TSchemeDocument& doc = m_session.document();
    // The page follows every later change to the document's preview colours; the call after it
    // shows the current ones at once.
    connect(&doc, &TSchemeDocument::previewColorsChanged, this, [this, &doc] { pbPage->setColors(doc.previewColors()); });
    pbPage->setColors(doc.previewColors());
    placeFromSettings(settings, SettingKey::PreviewTop, SettingKey::PreviewLeft);
}

QList<QPair<SettingKey, QString>> TfrmPreview::closingSettings() const
{
    return positionSettings(SettingKey::PreviewTop, SettingKey::PreviewLeft);
}

// Any button sets the pending colour, but only a non-right press arms m_pressed, so a right-click
// never ends in a drag or a base-colour change.
void TfrmPreview::partPressed(PreviewPage::Part part, Qt::MouseButton button, QPoint globalPos)
{
    m_session.setPendingColor(PreviewPage::ColorOf(m_session.document().previewColors(), part));
    m_pressed = button != Qt::RightButton;
    if (button == Qt::RightButton)
        mnuColorPop->popup(globalPos);
}

void TfrmPreview::pageDragBegins()
{
    // std::exchange clears the flag, so the release that ends this drag cannot also be taken as a
    // click in pageClicked.
    if (!std::exchange(m_pressed, false))
        return;
    const TColor color = m_session.PendingColor();
    ColorMime::ExecDrag(pbPage, ColorMime::Make(color, QStringLiteral("preview")), color);
    // After the drag the favourites are repainted and the pending colour is reset.
    endDrag();
}

void TfrmPreview::pageClicked()
{
    // The flag is cleared here as well. SetBaseColor is skipped when the colour is already the
    // base colour.
    if (std::exchange(m_pressed, false) && m_session.PendingColor() != m_session.baseColor())
        m_session.SetBaseColor(m_session.PendingColor());
}

void TfrmPreview::endDrag()
{
    m_views.repaintFavorites();
    m_session.resetPendingColor();
}

void TfrmPreview::colorDropped(PreviewPage::Part part, TColor color)
{
    TSchemeDocument& doc = m_session.document();
    // PreviewPage::Dropped returns the whole colour set with the one part replaced.
    doc.setPreviewColors(PreviewPage::Dropped(doc.previewColors(), part, color));
    m_session.favorites().SetModified(true);
}

void TfrmPreview::chipDragBegins(TPaintBox* chip, TColor color)
{
    // The chip's colour becomes the pending colour for the length of the drag; endDrag resets it.
    m_session.setPendingColor(color);
    ColorMime::ExecDrag(chip, ColorMime::Make(color, QStringLiteral("preview")), color);
    endDrag();
}

void TfrmPreview::resetColors(bool ask)
{
    if (ask) {
        const QString question = QStringLiteral("Are you sure you want to reset the current QuickPreview colors?");
        // The hook stands in for the message box. No is the default button, and any answer other
        // than Yes leaves the colours unchanged.
        const int answer = m_question ? m_question(question)
                                      : QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    m_session.document().resetPreviewColors();
    m_session.favorites().SetModified(true);
}

bool TfrmPreview::saveAsWebPage()
{
    QString path;
    // The hook replaces the dialog; an empty path from either means cancelled.
    if (m_fileDialog) {
        path = m_fileDialog();
    } else {
        QFileDialog dialog(this, QStringLiteral("Save as Webpage"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("HTML Files (*.html *.htm)"));
        // A name without a suffix gets .html. Clearing DontConfirmOverwrite makes the dialog ask
        // before replacing an existing file.
        dialog.setDefaultSuffix(QStringLiteral("html"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    // Cancelling returns false without any message.
    if (path.isEmpty())
        return false;
    return savePage(path);
}

bool TfrmPreview::savePage(const QString& path)
{
    const FileResult r = PreviewHtml::Save(path, m_session.document().previewColors());
    if (r.ok())
        return true;
    // A failure is reported once, through the hook when one is set or else in a warning box, and
    // then false is returned.
    if (m_inform)
        m_inform(r.text());
    else
        QMessageBox::warning(this, QStringLiteral("QuickPreview"), r.text());
    return false;
}
