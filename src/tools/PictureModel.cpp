/*
 * Keeps the picture palette tool's state: the decoded source, the displayed copy built from it for
 * the current area (mosaic or not), the sample points and the palette panel's rectangle. Every
 * path that changes the picture or the area goes through rebuild() first, because points are
 * placed and coloured by reading m_displayed, never the source. open() and setPicture() then
 * scatter the points and move the panel into reach; resize() rescales the points from their
 * relative places; sharpen() and takeSharper() swap in a larger decode. RenderFrame paints a whole
 * frame using only the model's accessors.
 */
#include "PictureModel.h"

#include "HSLUtils.h"
#include "PictureExtract.h"
#include "Rounding.h"
#include "Swatch.h"
#include "paint/QtColor.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>

using namespace Picture;

TPictureModel::TPictureModel(int numColors, int paletteLeft, int paletteTop)
    : m_n(ClampColors(numColors))
    , m_palette(MakePalette(paletteLeft, paletteTop, m_n))
{
    // Default points until a picture is loaded; randomize() does nothing before then, so these are
    // only replaced once a picture exists.
    m_points.resize(m_n);
}

quint32 TPictureModel::seed() const
{
    if (m_seeder)
        return m_seeder();
    // The clock's milliseconds with their upper 32 bits folded into the lower ones, then truncated
    // to 32 bits.
    return quint32(QDateTime::currentMSecsSinceEpoch() ^ quint64(QDateTime::currentMSecsSinceEpoch() >> 32));
}

SamplePoint TPictureModel::randomPoint(QRandomGenerator& rng) const
{
    // The bound is at least 1, so bounded() is never asked for a range of 0; an empty displayed
    // picture gives 0.
    const int x = int(rng.bounded(quint32(std::max(1, m_displayed.width()))));
    const int y = int(rng.bounded(quint32(std::max(1, m_displayed.height()))));
    return PointAt(m_displayed, x, y);
}

QList<TColor> TPictureModel::colors() const
{
    QList<TColor> out;
    for (const SamplePoint& p : m_points)
        out.append(p.color);
    return out;
}

LoadedPicture TPictureModel::open(const QString& path)
{
    // Decoded synchronously on the calling thread, with default options: no reduceEvery and no
    // DecodeControl.
    LoadedPicture r = LoadPicture(path, m_area);
    if (r.ok())
        setPicture(r.image, r.fullSize, path);
    return r;
}

void TPictureModel::setPicture(const QImage& image, QSize fullSize, const QString& path)
{
    m_source = image;
    m_fullSize = fullSize;
    m_path = path;
    // The order matters: randomize() reads colours from the displayed picture that rebuild() has
    // just made.
    rebuild();
    randomize();
    // A panel placed from the settings of a larger window, or by hand at a
    // negative place, comes into the area where the mouse can reach it.
    m_palette.left = std::max(0, m_palette.left);
    m_palette.top = std::max(0, m_palette.top);
    // MakePalette recomputes right and bottom from the clamped left and top, so the size always
    // matches m_n.
    m_palette = MakePalette(m_palette.left, m_palette.top, m_n);
    KeepRightInside(m_palette, m_n, m_area.width());
    KeepBottomInside(m_palette, m_area.height());
    placePanelBeside();
}

void TPictureModel::placePanelBeside()
{
    constexpr int kGap = 8;
    const QRect picture(QPoint(0, 0), m_displayed.size());
    PaletteRect& r = m_palette;
    // QRect takes a width, so right and bottom count as inclusive here (+1). A panel that already
    // lies clear of the picture stays where it is.
    if (!picture.intersects(QRect(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1)))
        return;
    const int width = PanelWidth(m_n);
    // Beside the picture first. For example, with an area 1000 wide, a picture 600 wide and a
    // panel 300 wide: 600 + 8 + 300 = 908 < 999, so the panel moves to x = 608 and keeps its top.
    // If neither placement fits, it stays on the picture.
    if (picture.width() + kGap + width < m_area.width() - 1) {
        r = MakePalette(picture.width() + kGap, r.top, m_n);
    } else if (picture.height() + kGap + kPanelHeight < m_area.height() - 1) {
        r = MakePalette(r.left, picture.height() + kGap, m_n);
        KeepRightInside(r, m_n, m_area.width());
    }
}

void TPictureModel::rebuild()
{
    bool done = true;
    // Fitted from the full size and the area, not from the source's size, so a reduced or sharper
    // source gives the same displayed size.
    m_displayed = BuildDisplayed(m_source, m_fullSize, FitPicture(m_fullSize, m_area), m_mosaic, &done);
    // done is only consulted when the mosaic was asked for.
    m_mosaicFailed = m_mosaic && !done;
}

void TPictureModel::randomize()
{
    if (!loaded())
        return;
    // A fresh generator for each call, so a fixed seeder gives the same points on every call.
    QRandomGenerator rng(seed());
    for (SamplePoint& p : m_points)
        p = randomPoint(rng);
    SortByX(m_points);
}

void TPictureModel::setNumColors(int n)
{
    n = ClampColors(n);
    const int before = int(m_points.size());
    // Shrinking keeps the first n points. Growing appends random points, or default ones when
    // nothing is loaded, and leaves them unsorted.
    if (n < before) {
        m_points.resize(n);
    } else if (n > before) {
        QRandomGenerator rng(seed());
        for (int i = before; i < n; ++i)
            m_points.append(loaded() ? randomPoint(rng) : SamplePoint());
    }
    m_n = n;
    // Only the right edge is recomputed from left and the new count; with no area yet (width 0)
    // nothing is clamped.
    m_palette.right = m_palette.left + PanelWidth(n);
    if (m_area.width() > 0)
        KeepRightInside(m_palette, n, m_area.width());
}

bool TPictureModel::setMosaic(bool on)
{
    // Stored even with no picture, so the next rebuild honours it; with no picture there is
    // nothing to fail, hence true.
    m_mosaic = on;
    if (!loaded())
        return true;
    rebuild();
    // Points keep their places; only their colours are read again. valid() skips any point that
    // lies outside the new picture.
    for (SamplePoint& p : m_points)
        if (m_displayed.valid(p.X, p.Y))
            p.color = FromQRgb(m_displayed.pixel(p.X, p.Y));
    return !m_mosaicFailed;
}

void TPictureModel::extract()
{
    if (!loaded())
        return;
    // Replaces every point, including their number's content, with the extracted ones.
    m_points = ExtractPoints(m_displayed, m_n);
}

void TPictureModel::movePoint(int i, QPoint mouse)
{
    if (i < 0 || i >= m_points.size() || m_displayed.isNull())
        return;
    // A drag past the picture leaves the point on the nearest edge pixel.
    const int x = std::clamp(mouse.x(), 0, m_displayed.width() - 1);
    const int y = std::clamp(mouse.y(), 0, m_displayed.height() - 1);
    m_points[i] = PointAt(m_displayed, x, y);
}

void TPictureModel::resize(QSize area)
{
    m_area = area;
    if (loaded()) {
        const QSize before = m_displayed.size();
        rebuild();
        const int w = m_displayed.width(), h = m_displayed.height();
        // Every point follows a change of the displayed size. (One point's X
        // against its RelX cannot tell: at X = 0 both are 0 at any size.)
        if (m_displayed.size() != before && w > 0 && h > 0) {
            for (SamplePoint& p : m_points) {
                // Kept on the picture: a point near the right or bottom edge
                // would otherwise round to one past the last pixel.
                p.X = std::clamp(int(HSLUtils::RoundToEven(static_cast<long double>(p.RelX) * w)), 0, w - 1);
                p.Y = std::clamp(int(HSLUtils::RoundToEven(static_cast<long double>(p.RelY) * h)), 0, h - 1);
            }
        }
    }
    // Done even with no picture, so the panel follows the area anyway.
    KeepRightInside(m_palette, m_n, area.width());
    KeepBottomInside(m_palette, area.height());
}

bool TPictureModel::wantsSharperPicture() const
{
    // A picture set without a path cannot be decoded again, and a source already at full size
    // cannot get sharper.
    if (!loaded() || m_path.isEmpty() || m_source.size() == m_fullSize)
        return false;
    const QSize fitted = FitPicture(m_fullSize, m_area);
    // For example, a 4000 × 3000 JPEG decoded at 800 × 600 whose fit grows to 1200 × 900 asks for
    // a new decode.
    return fitted.width() > m_source.width() || fitted.height() > m_source.height();
}

bool TPictureModel::sharpen()
{
    if (!wantsSharperPicture())
        return false;
    // Decoded synchronously for the current area, like open().
    return takeSharper(LoadPicture(m_path, m_area));
}

bool TPictureModel::takeSharper(const LoadedPicture& r)
{
    // A file changed or gone since it was opened, or a decode no sharper
    // than what is shown (the window shrank meanwhile): keep what is shown.
    if (!r.ok() || r.fullSize != m_fullSize || !loaded())
        return false;
    // Sharper means larger in at least one dimension.
    if (r.image.width() <= m_source.width() && r.image.height() <= m_source.height())
        return false;
    // The displayed size depends only on fullSize and area, so the points stay on the same pixels;
    // their colours are not read again.
    m_source = r.image;
    rebuild();
    return true;
}

namespace Picture {

void RenderFrame(QPainter& p, QSize size, const TPictureModel& model, int highlighted, const QColor& face)
{
    p.fillRect(QRect(QPoint(0, 0), size), face);
    if (!model.displayed().isNull())
        p.drawImage(0, 0, model.displayed());
    const PaletteRect& r = model.palette();
    const int w = r.right - r.left, h = r.bottom - r.top;
    p.setRenderHint(QPainter::Antialiasing, true);
    // Translucent white under the swatches; w and h exclude the right and bottom edges.
    p.fillRect(QRect(r.left, r.top, w, h), QColor(255, 255, 255, 120));
    p.setBrush(Qt::NoBrush);
    // Pens of one pixel drawn on pixel centres, so the outlines stay crisp.
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    p.drawRect(QRectF(r.left + 0.5, r.top + 0.5, w, h));
    p.setPen(QPen(QColor(0, 0, 0, 20), 1));
    // A faint dark outline, one pixel outside the white one.
    p.drawRect(QRectF(r.left - 0.5, r.top - 0.5, w + 2, h + 2));
    const QList<SamplePoint>& points = model.points();
    for (qsizetype i = 0; i < points.size(); ++i)
        HSLUtils::DrawSwatchAlpha(p, points[i].color, r.left + 12 + kSwatchPitch * int(i), r.top + 12, 38, 38);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const QColor shadow(0, 0, 0, 40);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const SamplePoint& pt = points[i];
        const QPoint at(pt.X, pt.Y);
        QPoint s, e;
        if (i == highlighted) {
            // The connecting line starts at the swatch's horizontal centre (12 + 19 = 31): at its
            // top edge when the point is above the panel's upper part, otherwise at its bottom
            // edge.
            s = QPoint(r.left + kSwatchPitch * int(i) + 31, pt.Y < r.top + 30 ? r.top + 13 : r.top + 48);
            HSLUtils::PolarPoint(s, at, at, 5, e);
            p.setPen(QPen(shadow, 2));
            // The shadows are drawn one pixel down and right, before the white, so the white is on
            // top.
            p.drawLine(s + QPoint(1, 1), e + QPoint(1, 1));
        }
        p.setPen(QPen(shadow, 2));
        p.drawEllipse(QRect(pt.X - 4, pt.Y - 4, 11, 11));
        p.drawEllipse(QRect(pt.X - 4, pt.Y - 4, 10, 10));
        if (i == highlighted) {
            p.setPen(QPen(Qt::white, 1));
            p.drawLine(s, e);
        }
        p.setPen(QPen(Qt::white, 2));
        // The white ring, drawn last and one pixel up and left of the shadow rings.
        p.drawEllipse(QRect(pt.X - 5, pt.Y - 5, 11, 11));
    }
}

} // namespace Picture
