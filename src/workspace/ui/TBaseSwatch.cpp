/*
 * Shows the base colour as a cached image, drawn by BaseColumn::RenderBaseSwatch from the colour
 * and the display mapper, and rebuilt only when either changes or the size or device pixel ratio
 * no longer fits it. Painting and pixel reads both use that image, so a press picks exactly what
 * is shown. A left press becomes colorPressed and a hold, the TDragStart threshold turns the hold
 * into a drag of the base colour, and a drop of any colour data becomes colorDropped.
 */
#include "TBaseSwatch.h"

#include "BaseColumnPicture.h"
#include "SpokenColor.h"
#include "paint/DevicePicture.h"
#include "paint/ColorMime.h"
#include "paint/QtColor.h"

#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

TBaseSwatch::TBaseSwatch(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pbBase"));
    setFixedSize(149, 50);
    // paintEvent covers the whole widget with the image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAcceptDrops(true);
}

void TBaseSwatch::setColor(TColor color)
{
    m_color = color;
    m_dirty = true;
    SetSpokenColor(this, QStringLiteral("Base color"), color);
    update();
}

void TBaseSwatch::setDisplayMapper(const TDisplayMapper& display)
{
    m_display = display;
    m_dirty = true;
    update();
}

const QImage& TBaseSwatch::image()
{
    // Rebuilt when a new colour or mapper marked it dirty, or when the widget's size or device
    // pixel ratio changed since it was made.
    if (m_dirty || !DevicePicture::Fits(m_image, size(), devicePixelRatioF())) {
        m_image = DevicePicture::Make(size(), devicePixelRatioF());
        QPainter p(&m_image);
        BaseColumn::RenderBaseSwatch(p, size(), m_color, m_display);
        m_dirty = false;
    }
    return m_image;
}

QRgb TBaseSwatch::pixelAt(QPoint pos)
{
    const QImage& img = image();
    return DevicePicture::PixelAt(img, pos);
}

void TBaseSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image());
}

void TBaseSwatch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        m_held = false;
        emit contextMenuRequested(m_color, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The colour comes from the drawn picture, not from m_color, so it is what RenderBaseSwatch
    // put at that pixel with the display mapper applied.
    emit colorPressed(FromQRgb(pixelAt(QPoint(5, 5))));
    m_held = true;
    // The press point is the origin the drag threshold is measured from.
    m_drag.press(event->position().toPoint());
}

void TBaseSwatch::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_held || !m_drag.begins(event->position().toPoint(), event->buttons()))
        return;
    // Cleared before the drag runs, so later moves of the same press cannot start a second drag.
    m_held = false;
    emit dragStarted(m_color);
    // dragFinished is emitted once ExecDrag returns, after the drag is over.
    ColorMime::ExecDrag(this, ColorMime::Make(m_color, QStringLiteral("base")), m_color);
    emit dragFinished();
}

void TBaseSwatch::mouseReleaseEvent(QMouseEvent*)
{
    m_held = false;
}

void TBaseSwatch::dragEnterEvent(QDragEnterEvent* event)
{
    ColorMime::AcceptColorDrag(event);
}

void TBaseSwatch::dragMoveEvent(QDragMoveEvent* event)
{
    ColorMime::AcceptColorDrag(event);
}

// A favourite dragged here becomes the base colour; any other drag commits
// the colour it carries.
void TBaseSwatch::dropEvent(QDropEvent* event)
{
    // Only data ColorMime can read as a colour is accepted; anything else is left unaccepted and
    // emits nothing.
    if (const auto c = ColorMime::ColorOf(event->mimeData())) {
        event->acceptProposedAction();
        emit colorDropped(*c);
    }
}
