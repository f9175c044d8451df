/*
 * Draws the favourites list into an off-screen image and turns mouse, wheel, tooltip,
 * drag-and-drop and rename input into calls on TFavoritesList. Row tops are cached in m_tops, and
 * the cache is rebuilt lazily by ensureLayout after the list's changed signal marks it dirty.
 * Every hit test turns a view y into a content y by adding the scroll bar value, which is 0 when
 * there is no bar. m_imageDirty makes the next paintEvent render again, while dragMoveEvent stores
 * an image with drop feedback already drawn on it. The QLineEdit editor sits over the row being
 * renamed; Enter, a focus loss or a drag hovering over the list commits it.
 */
#include "TFavoritesView.h"

#include "ColorText.h"
#include "paint/DevicePicture.h"
#include "HSLUtils.h"
#include "TFavoritesList.h"
#include "paint/ColorMime.h"
#include "paint/GdiPaint.h"
#include "paint/QtColor.h"
#include "paint/SystemColors.h"
#include "PlainToolTip.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int W = TFavoritesView::kWidth;
// The widest name drawn without cutting. hintAt's test of a width of at least 75 is the same as a
// width above 74, so the full-name tooltip shows exactly for names drawn with "…".
constexpr int kNameMaxWidth = 74;
// A 310-pixel page touches at most 8 collapsed rows, counting the one whose bottom sits on the top
// edge, so this cap never drops a row in sight.
constexpr int kMaxPaintedRows = 10;
const QString kEllipsis = QString(QChar(0x2026));

// Darkens by lowering the HSV value, floored at 0: a value of 0.5 with less 0.12 gives 0.38, and a
// value of 0.05 gives 0.
TColor valueShade(TColor color, long double less)
{
    double h, s, v;
    HSLUtils::RGBToHSV(color, h, s, v);
    double nv = v - less;
    if (nv < 0)
        nv = 0;
    return HSLUtils::HSVToRGB(h, s, nv);
}

// render and hintAt both measure with this font, bold for selected rows, so the tooltip matches
// the cutting.
QFont listFont(bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(7);
    f.setBold(bold);
    return f;
}

// The name as drawn: cut from the end until the rest and "…" fit.
QString shortenedName(const QString& name, const QFontMetrics& fm)
{
    if (fm.horizontalAdvance(name) <= kNameMaxWidth)
        return name;
    // No character is narrower than a pixel once drawn, so nothing past the
    // first kNameMaxWidth characters can remain.
    QString s = name.left(kNameMaxWidth + 1);
    // Chops one UTF-16 unit per pass, and a second one when a high surrogate is left last, so a
    // surrogate pair is never split; if nothing fits, only "…" is returned.
    while (!s.isEmpty() && fm.horizontalAdvance(s + kEllipsis) > kNameMaxWidth) {
        s.chop(1);
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
    }
    return s + kEllipsis;
}

// The 400 x 40 box is wider than the view, so nothing wraps, and the image edge clips the text.
void text(QPainter& p, int x, int y, const QString& s, TColor color)
{
    p.setPen(ToQColor(color));
    p.drawText(QRect(x, y, 400, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

// The zones are in row coordinates (y counted from the row top). With W = 151: name and name hint
// both cover x 46..120 and y 15..29, the check mark covers x 124..134, and the triangle covers x
// 135..146; the last two cover y 12..28 and do not overlap.
bool inNameZone(int x, int y) { return x > 45 && x < W - 30 && y > 14 && y < 30; }
bool inNameHintZone(int x, int y) { return x >= 46 && x < W - 30 && y >= 15 && y < 30; }
bool inWebsafeZone(int x, int y) { return x > W - 28 && x < W - 16 && y > 11 && y < 29; }
bool inExpandZone(int x, int y) { return x > W - 17 && x < W - 4 && y > 11 && y < 29; }

} // namespace

TFavoritesView::TFavoritesView(TFavoritesList* list, QScrollBar* scrollBar, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_scroll(scrollBar)
    , m_editor(new QLineEdit(this))
    , m_dragTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("pbFavs"));
    setFixedSize(kWidth, kHeight);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_editor->setObjectName(QStringLiteral("txtFavEdit"));
    m_editor->setFixedSize(76, 17);
    m_editor->setFrame(false);
    m_editor->setMaxLength(30);
    m_editor->hide(); // its 12-pixel font is set when it first opens: nothing lays out text in it before

    // Lets eventFilter commit the name on Enter or on a focus loss.
    m_editor->installEventFilter(this);

    m_dragTimer->setObjectName(QStringLiteral("DragTimer"));
    m_dragTimer->setInterval(5);
    connect(m_dragTimer, &QTimer::timeout, this, &TFavoritesView::autoScrollTick);

    if (m_scroll) {
        // wheelEvent scales its step from singleStep, so these values set how far a wheel notch
        // moves.
        m_scroll->setSingleStep(5);
        m_scroll->setPageStep(20);
        // Every value change moves the focus away and repaints, whatever the source: wheel,
        // auto-scroll, setScrollPosition or the bar itself.
        connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
            emit focusDummyRequested();
            m_imageDirty = true;
            update();
        });
    }
    connect(m_list, &TFavoritesList::changed, this, &TFavoritesView::onListChanged);
    // Builds the first layout and scroll range before any paint.
    onListChanged();
}

void TFavoritesView::setSnapMode(int mode)
{
    m_snapMode = mode;
    // Only marks the image dirty; the next paintEvent renders it again.
    m_imageDirty = true;
    update();
}

void TFavoritesView::setDisplayMapper(const TDisplayMapper& display)
{
    m_display = display;
    refresh();
}

void TFavoritesView::onListChanged()
{
    // The layout is marked dirty first so that recomputeScrollRange's contentHeight rebuilds
    // m_tops before the range is set.
    m_layoutDirty = true;
    recomputeScrollRange();
    m_imageDirty = true;
    update();
}

// Const, with a mutable cache. For collapsed, expanded and collapsed rows, m_tops becomes 0, 46,
// 135, 181.
void TFavoritesView::ensureLayout() const
{
    if (!m_layoutDirty)
        return;
    const qsizetype n = m_list->count();
    m_tops.resize(size_t(n) + 1);
    int top = 0;
    for (qsizetype i = 0; i < n; ++i) {
        m_tops[size_t(i)] = top;
        top += m_list->at(i).Expanded ? kExpandedHeight : kCollapsedHeight;
    }
    m_tops[size_t(n)] = top;
    m_layoutDirty = false;
}

int TFavoritesView::contentHeight() const
{
    ensureLayout();
    // After ensureLayout, m_tops holds n + 1 entries, so back() exists even for an empty list (0).
    return m_tops.back();
}

int TFavoritesView::scrollMaximum() const
{
    const int h = contentHeight();
    // This is the content height, not the bar's maximum: h = 400 returns 400 while the bar runs
    // 0..91.
    return h > kHeight ? h : 0;
}

int TFavoritesView::scrollPosition() const { return m_scroll ? m_scroll->value() : 0; }

void TFavoritesView::setScrollPosition(int pos)
{
    if (m_scroll)
        m_scroll->setValue(pos);
}

void TFavoritesView::scrollToEnd()
{
    if (m_scroll && m_scroll->isEnabled())
        m_scroll->setValue(m_scroll->maximum());
}

void TFavoritesView::recomputeScrollRange()
{
    if (!m_scroll)
        return;
    const int h = contentHeight();
    // Example: h = 400 gives the range 0..91. When the content is not taller than the page, the
    // value is set to 0 before the range collapses.
    if (kHeight < h) {
        // Positions run to one pixel past the last full page, as the classic
        // scroll bar with a page size does.
        m_scroll->setRange(0, h - kHeight + 1);
        m_scroll->setEnabled(true);
    } else {
        m_scroll->setValue(0);
        m_scroll->setRange(0, 0);
        m_scroll->setEnabled(false);
    }
}

int TFavoritesView::rowTop(int row) const
{
    ensureLayout();
    // The row is clamped to 0..n, so rowTop(n) is the content height, the y of an insertion at the
    // end.
    return m_tops.at(size_t(std::clamp<qsizetype>(row, 0, m_list->count())));
}

int TFavoritesView::rowHeight(int row) const
{
    // Reads the entry itself, not m_tops, so it holds even while the layout is dirty.
    if (row < 0 || row >= m_list->count())
        return 0;
    return m_list->at(row).Expanded ? kExpandedHeight : kCollapsedHeight;
}

int TFavoritesView::rowAt(int viewY) const
{
    ensureLayout();
    const int y = viewY + scrollPosition();
    // The first row whose bottom is greater than y.
    const auto it = std::upper_bound(m_tops.begin() + 1, m_tops.end(), y);
    if (it == m_tops.end())
        return -1;
    return int(it - (m_tops.begin() + 1));
}

int TFavoritesView::insertionPointAt(int viewY) const
{
    ensureLayout();
    const int y = viewY + scrollPosition();
    const qsizetype n = m_list->count();
    // Bottoms are increasing and so is bottom - height / 2, so the first row
    // whose bottom reaches y + half its height is found by bisection.
    qsizetype lo = 0, hi = n;
    // Example with tops 0, 46, 135: y = 20 gives 0 because 46 >= 20 + 23, and y = 30 gives 1. A
    // drop on the lower half of a row lands after it, and one below every row gives n.
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        const int bottom = m_tops[size_t(mid) + 1];
        const int half = (bottom - m_tops[size_t(mid)]) / 2;
        if (bottom >= y + half)
            hi = mid;
        else
            lo = mid + 1;
    }
    return int(lo);
}

QString TFavoritesView::hintAt(QPoint pos) const
{
    const int row = rowAt(pos.y());
    if (row < 0)
        return {};
    const TFavColor& f = m_list->at(row);
    const int x = pos.x();
    // Row-relative y, as the zone tests expect.
    const int y = pos.y() + scrollPosition() - rowTop(row);
    // The check mark is tested before the name and uses the same snap test as render, so this hint
    // appears only where a mark is drawn.
    if (inWebsafeZone(x, y) && HSLUtils::SnapWebColor(f.Color, m_snapMode) == f.Color)
        return m_snapMode == 1 ? QStringLiteral("WebSmart color") : QStringLiteral("Websafe color");
    if (inNameHintZone(x, y)) {
        const QFontMetrics fm(listFont(f.Selected));
        if (fm.horizontalAdvance(f.Name) >= 75)
            return f.Name;
    }
    return {};
}

QImage TFavoritesView::render() const
{
    QImage image = DevicePicture::Make(QSize(kWidth, kHeight), devicePixelRatioF());
    QPainter p(&image);
    GdiPaint::FillRect(p, 0, 0, kWidth, kHeight, SystemColors::BtnFace);
    const qsizetype n = m_list->count();
    // An empty list shows only the two-line hint and skips the layout.
    if (n == 0) {
        QFont hint(QStringLiteral("Tahoma"));
        hint.setPixelSize(9);
        p.setFont(hint);
        text(p, 14, 9, QStringLiteral("Drag & drop colors here to"), SystemColors::BtnShadow);
        text(p, 12, 23, QStringLiteral("add to your Favorite Colors"), SystemColors::BtnShadow);
        return image;
    }
    ensureLayout();
    const int pos = scrollPosition();
    // The first row whose bottom reaches pos; a row whose bottom is exactly at pos is drawn fully
    // above the image.
    const qsizetype first = std::lower_bound(m_tops.begin() + 1, m_tops.end(), pos) - (m_tops.begin() + 1);

    double fh, fs, fl;
    HSLUtils::RGBToHSL(SystemColors::BtnFace, fh, fs, fl);
    // The system face colour's hue and saturation at lightness 0.97, behind the detail area.
    const TColor detailFace = HSLUtils::HSLToRGB(fh, fs, 0.97L);
    const TColor selectedFrame = valueShade(SystemColors::Highlight, 0.2L);
    const QFont regular = listFont(false), bold = listFont(true);
    const QFontMetrics regularMetrics(regular), boldMetrics(bold);

    for (qsizetype i = first; i < n && i < first + kMaxPaintedRows; ++i) {
        const TFavColor& f = m_list->at(i);
        const int y = m_tops[size_t(i)] - pos;
        const int h = m_tops[size_t(i) + 1] - m_tops[size_t(i)];
        // Only the swatch shows the mapped colour; the check-mark test and the drag use f.Color.
        const TColor shown = m_display(f.Color);
        const TColor nameColor = f.Selected ? SystemColors::HighlightText : SystemColors::WindowText;

        // Only the first 46 pixels of the row take the selection colour; the detail area of an
        // expanded row stays unselected.
        GdiPaint::FillRect(p, 0, y, W + 1, y + kCollapsedHeight, f.Selected ? SystemColors::Highlight : SystemColors::BtnFace);
        p.setFont(f.Selected ? bold : regular);
        text(p, 47, y + 17, shortenedName(f.Name, f.Selected ? boldMetrics : regularMetrics), nameColor);

        if (!f.Selected) {
            GdiPaint::Rectangle(p, 4, y + 5, 41, y + 40, SystemColors::BtnShadow, clWhite);
            GdiPaint::FillRect(p, 5, y + 6, 41, y + 40, clWhite);
            GdiPaint::Rectangle(p, 5, y + 6, 40, y + 39, clBlack, shown);
        } else {
            GdiPaint::Rectangle(p, 4, y + 5, 41, y + 40, selectedFrame, clWhite);
            GdiPaint::Rectangle(p, 6, y + 7, 39, y + 38, valueShade(shown, 0.12L), shown);
            GdiPaint::Rectangle(p, 7, y + 8, 38, y + 37, valueShade(shown, 0.08L), shown);
        }

        GdiPaint::DrawGlyph(p, f.Expanded ? GdiPaint::Glyph::TriangleDown : GdiPaint::Glyph::TriangleRight, W - 16, y + 16, 13,
                            nameColor);
        // The mark shows when snapping leaves the true colour unchanged, in the current websafe or
        // WebSmart mode.
        if (HSLUtils::SnapWebColor(f.Color, m_snapMode) == f.Color)
            GdiPaint::DrawGlyph(p, GdiPaint::Glyph::CheckMark, W - 28, y + 16, 10,
                                f.Selected ? SystemColors::HighlightText : MakeColor(51, 153, 0));

        // For a collapsed row (h = 46) this fills the single bottom line; for an expanded row it
        // whitens the whole detail area before the text.
        GdiPaint::FillRect(p, 0, y + 45, W, y + h, clWhite);
        if (f.Expanded) {
            GdiPaint::FillRect(p, 3, y + 46, 39, y + 88, detailFace);
            p.setFont(regular);
            const TColor label = MakeColor(51, 51, 51), value = MakeColor(76, 76, 76);
            text(p, 47, y + 47, QStringLiteral("Color Values:"), label);
            text(p, 47, y + 61, QStringLiteral("RGB:"), label);
            text(p, 47, y + 75, QStringLiteral("HEX:"), label);
            text(p, 75, y + 61, ColorText::DottedRgbText(f.R, f.G, f.B), value);
            text(p, 75, y + 75, QStringLiteral("#"), value);
            text(p, 83, y + 75, f.Hex, value);
        }
        // Only the last row gets a closing line at its bottom.
        if (i == n - 1)
            GdiPaint::Line(p, 0, y + h - 1, W, y + h - 1, SystemColors::BtnShadow);
    }
    return image;
}

void TFavoritesView::refresh()
{
    // Unlike paintEvent, this renders at once, so renderedImage and later code see the new
    // picture.
    m_image = render();
    m_imageDirty = false;
    update();
}

QImage TFavoritesView::renderedImage()
{
    if (m_imageDirty)
        refresh();
    return m_image;
}

void TFavoritesView::paintEvent(QPaintEvent*)
{
    // Renders only when dirty, so the feedback image stored by dragMoveEvent survives until
    // something marks it dirty.
    if (m_imageDirty) {
        m_image = render();
        m_imageDirty = false;
    }
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void TFavoritesView::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->position().toPoint();
    // Clears drag and rename state from any earlier press before the hit test, so a press on no
    // row leaves nothing armed.
    m_pressed = false;
    m_renameOnRelease = false;
    const int i = rowAt(m_pressPoint.y());
    if (m_list->isEmpty() || i < 0)
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    m_list->selectByGesture(i, shift, ctrl);
    // A right press selects first, then paints and signals, so the entry menu acts on the row
    // under the mouse; no drag or expand toggle is armed.
    if (event->button() == Qt::RightButton) {
        refresh();
        const QPoint global = event->globalPosition().toPoint();
        emit entryMenuRequested(i, global);
        if (m_entryMenu)
            m_entryMenu->popup(global);
        return;
    }
    const int y = m_pressPoint.y() + scrollPosition() - rowTop(i);
    if (inExpandZone(m_pressPoint.x(), y))
        m_list->toggleExpanded(i);
    // The modified selection is handed to adoptSingleSelection after the gesture, and the repaint
    // below shows the outcome.
    if (shift || ctrl)
        m_list->adoptSingleSelection();
    refresh();
    // Only the left button can start a drag.
    m_pressed = event->button() == Qt::LeftButton;
    m_drag.press(m_pressPoint);
}

void TFavoritesView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        // m_drag decides when the move has gone far enough from the press point.
        if (m_drag.begins(pos, event->buttons()))
            startDrag();
        return;
    }
    // A hand cursor over rows, the plain cursor below the last row.
    if (rowAt(pos.y()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TFavoritesView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    if (event->button() != Qt::LeftButton)
        return;
    // The click hands the focus to the hidden button, which would close an
    // editor that the double-click of this very release has just opened.
    if (std::exchange(m_renameOnRelease, false) && isRenaming())
        return;
    emit focusDummyRequested();
}

void TFavoritesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int i = rowAt(pos.y());
    // The press of this double-click has already selected the row and toggled a triangle.
    if (m_list->isEmpty() || i < 0 || event->button() != Qt::LeftButton)
        return;
    m_list->setCurrentIndex(i);
    const int y = pos.y() + scrollPosition() - rowTop(i);
    // A click in the expand zone does nothing more here, because the press toggled it.
    if (inNameZone(pos.x(), y)) {
        startRename();
        m_renameOnRelease = isRenaming();
    }
    else if (!inExpandZone(pos.x(), y))
        emit baseColorRequested(m_list->at(i).Color);
}

void TFavoritesView::leaveEvent(QEvent*) { unsetCursor(); }

void TFavoritesView::wheelEvent(QWheelEvent* event)
{
    // Ignored while nothing can scroll, so the event can go on to the parent.
    if (!m_scroll || !m_scroll->isEnabled()) {
        event->ignore();
        return;
    }
    // Whole notches only (120 units); touchpads deliver fractions that add up.
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches != 0)
        m_scroll->setValue(m_scroll->value() - notches * QApplication::wheelScrollLines() * m_scroll->singleStep());
    event->accept();
}

bool TFavoritesView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString hint = hintAt(help->pos());
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), PlainToolTip(hint), this);
        // Tooltip events are always consumed, and an empty hint hides any open tip.
        return true;
    }
    return QWidget::event(event);
}

void TFavoritesView::startDrag()
{
    // Cleared first so that moves during or after the drag cannot start it again.
    m_pressed = false;
    const auto color = m_list->currentColor();
    if (!color)
        return;
    // m_dragging is true only while ExecDrag runs.
    m_dragging = true;
    ColorMime::ExecDrag(this, createDragData(), m_display(*color), Qt::CopyAction | Qt::MoveAction);
    m_dragging = false;
    // A drag may end while hovering an edge with the timer running; the repaint clears the drop
    // feedback drawn into m_image.
    m_dragTimer->stop();
    m_imageDirty = true;
    update();
    emit dragFinished();
}

QMimeData* TFavoritesView::createDragData()
{
    const auto color = m_list->currentColor();
    QMimeData* mime = ColorMime::Make(color.value_or(clBlack), QStringLiteral("favorites"), m_list->currentIndex());
    // Kept as a QPointer, which turns null once the data object is deleted, so dragIsFromList
    // cannot match a stale pointer.
    m_ownDragData = mime;
    return mime;
}

bool TFavoritesView::dragIsFromList(const QDropEvent* event) const
{
    return event->source() == this || (m_ownDragData && event->mimeData() == m_ownDragData.data());
}

void TFavoritesView::dragEnterEvent(QDragEnterEvent* event)
{
    ColorMime::AcceptColorDrag(event);
}

void TFavoritesView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!ColorMime::ColorOf(event->mimeData())) {
        event->ignore();
        return;
    }
    // Commits an open rename before the list is redrawn under a drop.
    if (m_editor->hasFocus() || m_editor->isVisible())
        commitRename();
    QImage image = render();
    const int y = event->position().toPoint().y();
    const int pos = scrollPosition();
    const bool scrollable = m_scroll && m_scroll->isEnabled();
    // The top 10 pixels scroll up while pos > 0; y > 300 scrolls down while content remains below
    // the page.
    if (y <= 9 && pos > 0) {
        m_autoScrollStep = -2;
        m_dragTimer->start();
    } else if (y > kHeight - 10 && scrollable && pos + kHeight < contentHeight()) {
        m_autoScrollStep = 2;
        m_dragTimer->start();
    } else {
        m_dragTimer->stop();
    }

    const bool fromList = dragIsFromList(event);
    const int t = insertionPointAt(y);
    QPainter p(&image);
    // A dotted box centred on the cursor, as tall as the dragged row or as a new row in the list's
    // expanded style.
    if (m_list->hasCurrent()) {
        const int h = fromList ? rowHeight(m_list->currentIndex())
                               : (m_list->expandedStyle() ? kExpandedHeight : kCollapsedHeight);
        QPen dotted(Qt::black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, y - h / 2, kWidth - 1, h - 1);
    }
    const int c = m_list->currentIndex();
    // No line where the drop would leave the entry in place: with current row 3, insertion points
    // 3 and 4 draw none.
    if (!(fromList && (t == c || t == c + 1))) {
        const int s = rowTop(t) - pos;
        // A light line with black lines above and below, at the gap between rows t - 1 and t.
        GdiPaint::Line(p, 0, s, kWidth, s, SystemColors::BtnFace);
        GdiPaint::Line(p, 0, s - 1, kWidth, s - 1, clBlack);
        GdiPaint::Line(p, 0, s + 1, kWidth, s + 1, clBlack);
    }
    p.end();
    m_image = image;
    // Stored as clean so that paintEvent shows this feedback instead of rendering over it.
    m_imageDirty = false;
    update();
    event->acceptProposedAction();
}

void TFavoritesView::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dragTimer->stop();
    // Drops the feedback image; the next paint renders the plain list.
    m_imageDirty = true;
    update();
}

void TFavoritesView::dropEvent(QDropEvent* event)
{
    m_dragTimer->stop();
    const auto color = ColorMime::ColorOf(event->mimeData());
    if (!color) {
        event->ignore();
        return;
    }
    const int t = insertionPointAt(event->position().toPoint().y());
    // A drag from this list moves its current entry; any other colour drag inserts a new one.
    if (dragIsFromList(event))
        m_list->moveCurrentTo(t);
    else
        m_list->insertAt(t, *color);
    event->acceptProposedAction();
    m_imageDirty = true;
    update();
    emit dropCompleted();
}

void TFavoritesView::autoScrollTick()
{
    if (!m_scroll || !m_scroll->isEnabled()) {
        m_dragTimer->stop();
        return;
    }
    // The bar clamps the value to its range; the check below stops the timer at either end.
    m_scroll->setValue(m_scroll->value() + m_autoScrollStep);
    const int pos = m_scroll->value();
    if (pos <= 0 || pos + kHeight >= contentHeight())
        m_dragTimer->stop();
}

bool TFavoritesView::isRenaming() const { return m_editor->isVisible(); }

void TFavoritesView::startRename()
{
    // The editor is reused, so an open one is left alone.
    if (m_editor->isVisible() || !m_list->hasCurrent())
        return;
    const int c = m_list->currentIndex();
    const int top = rowTop(c), bottom = top + rowHeight(c);
    // Scrolls by the smallest amount that brings the whole row into sight; the resulting value
    // change emits focusDummyRequested before the editor takes the focus.
    if (top < scrollPosition())
        setScrollPosition(top);
    else if (bottom > scrollPosition() + kHeight)
        setScrollPosition(bottom - kHeight);
    refresh();
    if (m_editor->font().pixelSize() != 12) {
        QFont editFont(QStringLiteral("Tahoma"));
        editFont.setPixelSize(12);
        m_editor->setFont(editFont);
    }
    // x 45 and 14 pixels below the row top lines the editor up over the drawn name.
    m_editor->move(45, top - scrollPosition() + 14);
    m_editor->setText(m_list->at(c).Name);
    m_editor->setModified(false);
    // Keeps the row so that the commit renames it even if the current entry changes meanwhile.
    m_editIndex = c;
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

// The editor shows at most 30 characters, so a longer name is only replaced
// when the user has actually typed into it.
void TFavoritesView::commitRename()
{
    const int index = m_editIndex;
    // Cleared before hide(): the focus loss that hiding may cause then finds m_editIndex at -1 and
    // does not commit a second time.
    m_editIndex = -1;
    if (index >= 0 && m_editor->isModified())
        m_list->rename(index, m_editor->text());
    m_editor->hide();
}

bool TFavoritesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter is consumed so it reaches no other handler; the focus then moves to the hidden
            // button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitRename();
                emit focusDummyRequested();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_editIndex >= 0) {
            commitRename();
        }
    }
    return QWidget::eventFilter(watched, event);
}
