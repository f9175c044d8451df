/*
 * Draws a custom view through an off-screen image. renderNow fills the image white, lets the
 * installed renderer draw on it, and schedules a repaint. paintEvent copies the image to the
 * screen, rendering again first when the image is dirty or no longer fits the widget's size and
 * pixel ratio. pixelAt reads that same image. Mouse events become press, hover, drag-start and
 * click signals, and m_drag decides when a held left press turns into a drag.
 */
#include "TPaintBox.h"

#include <QMouseEvent>
#include "paint/DevicePicture.h"
#include <QPainter>

TPaintBox::TPaintBox(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPaintBox::renderNow()
{
    // The image is remade only when it no longer fits the widget's size and ratio; otherwise it is
    // reused and cleared.
    if (!DevicePicture::Fits(m_image, size(), devicePixelRatioF()))
        m_image = DevicePicture::Make(size(), devicePixelRatioF());
    m_image.fill(Qt::white);
    if (m_renderer) {
        QPainter p(&m_image);
        m_renderer(p, size());
    }
    m_dirty = false;
    update();
}

QRgb TPaintBox::pixelAt(QPoint p) const
{
    return DevicePicture::PixelAt(m_image, p);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (m_dirty || !DevicePicture::Fits(m_image, size(), devicePixelRatioF()))
        renderNow();
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_drag.press(pos);
    else
        m_drag.cancel();
    emit pressed(pos, event->button(), event->globalPosition().toPoint());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit hovered(pos);
    if (m_drag.begins(pos, event->buttons()))
        emit dragBegins(m_drag.pressPoint());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left release while m_drag is still armed and the left button is no longer
    // held. The armed state is read before cancel() resets it.
    const bool click = event->button() == Qt::LeftButton && m_drag.armed() && !(event->buttons() & Qt::LeftButton);
    m_drag.cancel();
    if (click)
        emit clicked(event->position().toPoint());
}

void TPaintBox::leaveEvent(QEvent*) { emit left(); }
