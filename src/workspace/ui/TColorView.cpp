/*
 * Base of the workspace's colour views: subclasses supply render and pickAt, and this class keeps
 * the cached picture, the cursor and the press, drag and release rules. ensureRendered draws the
 * picture lazily when refresh has marked it dirty or the size or device pixel ratio changed, and
 * paintEvent, image and pixelAt all go through it. A press stores the picked colour in m_pending;
 * a later drag carries that colour, and a left release without a drag commits it.
 */
#include "TColorView.h"

#include "paint/ColorMime.h"
#include "paint/DevicePicture.h"
#include "paint/QtColor.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
} // namespace

TColorView::TColorView(const QString& objectName, QSize size, QWidget* parent)
    : QWidget(parent), m_image(size, QImage::Format_RGB32)
{
    setObjectName(objectName);
    setFixedSize(size);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TColorView::setDragRunner(DragRunner runner)
{
    // Static: the runner is handed to ColorMime rather than kept per view, so one setting serves
    // every view.
    ColorMime::SetDragRunner(std::move(runner));
}

const QImage& TColorView::image()
{
    ensureRendered();
    return m_image;
}

TColor TColorView::pixelAt(QPoint pos)
{
    ensureRendered();
    // A point outside the view reads as black instead of reading past the image.
    if (!QRect(QPoint(), size()).contains(pos))
        return clBlack;
    return FromQRgb(DevicePicture::PixelAt(m_image, pos));
}

void TColorView::refresh()
{
    m_dirty = true;
    update();
}

void TColorView::ensureRendered()
{
    // A new image has no picture in it, so it is drawn even if nothing was marked dirty.
    if (!DevicePicture::Fits(m_image, size(), devicePixelRatioF())) {
        m_image = DevicePicture::Make(size(), devicePixelRatioF());
        m_dirty = true;
    }
    if (!m_dirty)
        return;
    m_dirty = false;
    QPainter p(&m_image);
    render(p);
}

void TColorView::paintEvent(QPaintEvent*)
{
    ensureRendered();
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void TColorView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const std::optional<TColor> color = pickAt(pos);
    // A press off every pickable point emits nothing and starts no hold.
    if (!color)
        return;
    m_pending = *color;
    // Emitted for either button before the button is checked, so a right press also sets the
    // host's pending colour.
    emit colorPressed(*color);
    if (event->button() == Qt::RightButton) {
        m_mouseHeld = false;
        unsetCursor();
        emit contextMenuRequested(*color, event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_mouseHeld = true;
        m_drag.press(pos);
    }
}

void TColorView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (pickAt(pos))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (m_mouseHeld && m_drag.begins(pos, event->buttons())) {
        m_mouseHeld = false;
        startDrag();
    }
}

void TColorView::mouseReleaseEvent(QMouseEvent* event)
{
    // Commits only on a left release that ends a hold (startDrag clears it first) with no left
    // button still down, and only when the colour differs from the reference; with no reference
    // set, any pressed colour commits.
    const bool commit = event->button() == Qt::LeftButton && m_mouseHeld && !(event->buttons() & Qt::LeftButton)
                        && m_pending != m_reference;
    m_mouseHeld = false;
    if (commit)
        emit colorCommitted(m_pending);
}

void TColorView::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

void TColorView::startDrag()
{
    // The colour is taken before any signal, so the drag carries the pressed colour even if a
    // handler of dragStarted changes m_pending.
    const TColor color = m_pending;
    emit dragStarted(color);
    ColorMime::ExecDrag(this, ColorMime::Make(color, QStringLiteral("wheel")), color, Qt::CopyAction | Qt::MoveAction);
    emit dragFinished();
}
