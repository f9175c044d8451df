/*
 * Draws the fixed pictures of the tool windows with QPainter, mostly through GdiPaint and the
 * system colour constants: the header band, the mixer's hatched strip of swatches, the owner-drawn
 * list rows and the analyzer's sample. Each function paints the whole area it is given from (0,
 * 0), or the item's rectangle for a list row, and keeps no state between calls. Both list-row
 * functions share one private renderer that differs only in the name's x offset and the swatch
 * rectangle. FittedName cuts a name to the width left beside the swatch.
 */
#include "ToolPictures.h"

#include "Mixer.h"
#include "paint/GdiPaint.h"
#include "paint/QtColor.h"
#include "paint/Swatch.h"
#include "paint/StudioIcons.h"
#include "paint/SystemColors.h"

namespace ToolPictures {

using namespace SystemColors;

namespace {
// The fill of an unselected row: plain white rather than a system colour.
constexpr TColor kWindow = clWhite;
}

void RenderHeaderBand(QPainter& p, QSize size, const QString& caption, const QString& iconName)
{
    const int w = size.width(), h = size.height();
    // The gradient's ends lie outside the band, 16 pixels above and 4 below, so only its middle
    // part shows.
    GdiPaint::VerticalGradient(p, 0, 0, w, h, BtnFace, BtnHighlight, -16, h + 4);
    GdiPaint::Line(p, 0, h - 2, w, h - 2, BtnShadow);
    GdiPaint::Line(p, 0, h - 1, w, h - 1, clBlack);
    // An empty icon name draws no picture; the caption still starts at x = 28.
    if (!iconName.isEmpty())
        p.drawPixmap(8, 7, StudioIcons::Icon(iconName).pixmap(16, 16));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0));
    // The caption box ends 8 pixels short of the right edge: it starts at 28 and is w − 36 wide.
    p.drawText(QRect(28, 6, w - 36, 18), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void RenderMixStrip(QPainter& p, QSize size, const QList<TColor>& colors)
{
    const int w = size.width(), h = size.height();
    GdiPaint::FillRect(p, 0, 0, w, h, BtnFace);
    // Each channel is averaged with 255 by a shift: a face channel of 192 gives (192 + 255) >> 1 =
    // 223.
    const TColor hatch =
        MakeColor((RedOf(BtnFace) + 255) >> 1, (GreenOf(BtnFace) + 255) >> 1, (BlueOf(BtnFace) + 255) >> 1);
    p.setPen(ToQColor(hatch));
    // Each line joins (0, off) and (off, 0), 5 pixels apart. Taking off up to 2 w reaches the
    // bottom-right corner (x + y = w + h − 2) whenever the strip is no taller than it is wide.
    for (int off = 1; off < 2 * w; off += 5)
        p.drawLine(0, off, off, 0); // both ends drawn; the picture is clipped to the strip
    // Each swatch is placed by its index and the strip width alone, so the order of `colors` is
    // the order on screen.
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const QPoint o = Tools::MixSwatchOrigin(i, w);
        HSLUtils::DrawSwatch(p, colors[i], o.x(), o.y(), Tools::kMixSwatchSize, Tools::kMixSwatchSize);
    }
    // The edge lines are drawn last so they lie over the hatch and over any swatch that touches
    // the top or bottom.
    GdiPaint::Line(p, 0, 0, w, 0, BtnShadow);
    GdiPaint::Line(p, 0, h - 1, w, h - 1, BtnHighlight);
}

namespace {
// The owner-drawn rows of the tool lists: the name at (textX, 5) and the
// swatch, each relative to the item.
void renderEntry(QPainter& p, const QRect& item, const QString& name, TColor color, bool selected, bool focus,
                 const QFont& font, int textX, QRect swatch)
{
    const int l = item.left(), t = item.top();
    // GdiPaint takes exclusive right and bottom edges (a whole picture is (0, 0, w, h) elsewhere),
    // while QRect::right() and bottom() are inclusive, hence the + 1.
    GdiPaint::FillRect(p, l, t, item.right() + 1, item.bottom() + 1, selected ? Highlight : kWindow);
    p.setFont(font);
    p.setPen(ToQColor(selected ? HighlightText : WindowText));
    // The name gets the item width less its x offset and a 2-pixel right margin; for list rows
    // this is the same as ListEntryTextWidth.
    const int textWidth = item.width() - textX - 2;
    p.drawText(QRect(l + textX, t + 5, textWidth, item.height() - 5), Qt::AlignLeft | Qt::AlignTop,
               FittedName(name, font, textWidth));
    // The swatch is given relative to the item and is moved here into painter coordinates.
    swatch.translate(l, t);
    GdiPaint::Rectangle(p, swatch.left(), swatch.top(), swatch.right() + 1, swatch.bottom() + 1, clBlack, color);
    if (focus) {
        QPen pen(ToQColor(selected ? HighlightText : WindowText));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the 1-pixel dotted frame inside the item, since QPainter
        // draws an outline one pixel past the right and bottom of the rectangle.
        p.drawRect(item.adjusted(0, 0, -1, -1));
    }
}
} // namespace

QString FittedName(const QString& name, const QFont& font, int width)
{
    // A name that fits comes back whole; a longer one is cut at the end with an ellipsis.
    return QFontMetrics(font).elidedText(name, Qt::ElideRight, width);
}

// 25 is the text x of RenderListEntry and 2 its right margin, the same width renderEntry gives the
// name, so callers measure names as they are drawn.
int ListEntryTextWidth(int itemWidth) { return itemWidth - 25 - 2; }

void RenderListEntry(QPainter& p, const QRect& item, const QString& name, TColor color, bool selected, bool focus,
                     const QFont& font)
{
    renderEntry(p, item, name, color, selected, focus, font, 25, QRect(3, 3, 16, 16));
}

void RenderGuideEntry(QPainter& p, const QRect& item, const QString& name, TColor color, bool selected, bool focus,
                      const QFont& font)
{
    renderEntry(p, item, name, color, selected, focus, font, 86, QRect(2, 2, 78, 19));
}

void RenderSample(QPainter& p, QSize size, TColor fill, TColor text, const QFont& font)
{
    const int w = size.width(), h = size.height();
    // Two outlines filled with the same colour: the shadow one at the edge, then the highlight one
    // a pixel inside it, drawn over the first.
    GdiPaint::Rectangle(p, 0, 0, w, h, BtnShadow, fill);
    GdiPaint::Rectangle(p, 1, 1, w - 1, h - 1, BtnHighlight, fill);
    p.setFont(font);
    p.setPen(ToQColor(text));
    // drawText takes the baseline here, so adding the ascent puts the top of each line at y = 12
    // and y = 30.
    const int ascent = QFontMetrics(font).ascent();
    p.drawText(10, 12 + ascent, QStringLiteral("Select a background color to see which of your Favorite"));
    p.drawText(10, 30 + ascent, QStringLiteral("Colors would be best suited to use as a text color."));
}

} // namespace ToolPictures
