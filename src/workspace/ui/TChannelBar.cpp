/*
 * Turns QAbstractSlider into one of the base column's bars: Qt keeps the value, range and signals,
 * while BaseColumn supplies the picture and the pixel-to-value arithmetic. setState writes value
 * and gradient colour with signals blocked; mouse drags go through dragTo, which sets the slider
 * position and pins the marker to the pointer's column until release. The picture is cached in
 * m_image and drawn again when m_dirty is set by any value, state, mapper or drag change, or when
 * size or device pixel ratio no longer fit.
 */
#include "TChannelBar.h"

#include <QMouseEvent>
#include "paint/DevicePicture.h"
#include <QPainter>

using BaseColumn::Bar;

TChannelBar::TChannelBar(const QString& name, Bar bar, QWidget* parent)
    : QAbstractSlider(parent)
    , m_bar(bar)
{
    setObjectName(name);
    setOrientation(Qt::Horizontal);
    // The upper end comes from BaseColumn for this bar, the lower end is always 0.
    setRange(0, BaseColumn::MaxValue(bar));
    setTracking(true);
    // Tab reaches the bar and the keys move it; a click leaves the focus
    // where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TChannelBar::setState(int value, TColor boxes)
{
    // Blocking signals keeps a value the host writes from being echoed back as valueChanged;
    // sliderChange still runs and marks the picture dirty.
    const QSignalBlocker quiet(this);
    m_boxes = boxes;
    setValue(value);
    m_dirty = true;
    update();
}

void TChannelBar::setDisplayMapper(const TDisplayMapper& display)
{
    m_display = display;
    m_dirty = true;
    update();
}

int TChannelBar::markerColumn() const
{
    // While dragging, the marker stays on the pointer's column, which can differ from the column
    // that the resulting value maps back to.
    return m_dragMarker >= 0 ? m_dragMarker : BaseColumn::MarkerForValue(m_bar, value());
}

void TChannelBar::render()
{
    if (!DevicePicture::Fits(m_image, size(), devicePixelRatioF()))
        m_image = DevicePicture::Make(size(), devicePixelRatioF());
    // Cleared to white first, so any pixel RenderBar leaves untouched shows white instead of the
    // previous picture.
    m_image.fill(Qt::white);
    QPainter p(&m_image);
    BaseColumn::RenderBar(p, size(), m_bar, m_boxes, markerColumn(), m_display);
    m_dirty = false;
}

const QImage& TChannelBar::image()
{
    if (m_dirty || !DevicePicture::Fits(m_image, size(), devicePixelRatioF()))
        render();
    return m_image;
}

QRgb TChannelBar::pixelAt(QPoint pos)
{
    const QImage& img = image();
    return DevicePicture::PixelAt(img, pos);
}

void TChannelBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image());
    // The focus frame is drawn over the cached image, not into it, so focusIn and focusOut need
    // only a repaint.
    if (hasFocus()) {
        QPen dotted(Qt::black);
        dotted.setStyle(Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TChannelBar::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    // The base class handles the arrow, page, Home and End keys; stepped follows only a real
    // change, so Home at 0 emits nothing.
    QAbstractSlider::keyPressEvent(event);
    if (value() != before)
        emit stepped(value());
}

void TChannelBar::focusInEvent(QFocusEvent* event)
{
    QAbstractSlider::focusInEvent(event);
    update();
}

void TChannelBar::focusOutEvent(QFocusEvent* event)
{
    QAbstractSlider::focusOutEvent(event);
    update();
}

void TChannelBar::sliderChange(SliderChange change)
{
    // Any change of value, range or slider state marks the picture stale.
    QAbstractSlider::sliderChange(change);
    m_dirty = true;
    update();
}

void TChannelBar::dragTo(int x)
{
    m_dragMarker = BaseColumn::MarkerAtPixel(m_bar, x);
    // With the slider down this emits sliderMoved, which the host uses to update the bar's box
    // while dragging.
    setSliderPosition(BaseColumn::ValueAtPixel(m_bar, x));
    m_dirty = true;
    // repaint() paints at once rather than queueing, so the marker keeps up with the pointer.
    repaint();
}

void TChannelBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setSliderDown(true);
    dragTo(int(event->position().x()));
}

void TChannelBar::mouseMoveEvent(QMouseEvent* event)
{
    if (isSliderDown())
        dragTo(int(event->position().x()));
}

void TChannelBar::mouseReleaseEvent(QMouseEvent*)
{
    const bool held = isSliderDown();
    // After release the marker returns to the column of the value.
    m_dragMarker = -1;
    m_dirty = true;
    // Only a press that set the slider down releases it, so a release after a right press emits
    // nothing.
    if (held)
        setSliderDown(false); // sliderReleased: the host commits
    update();
}

void TChannelBar::wheelEvent(QWheelEvent* event)
{
    // Ignored so the wheel event goes on to the parent.
    event->ignore();
}
