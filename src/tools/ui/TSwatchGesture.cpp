#include "TSwatchGesture.h"

#include "TPaintBox.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "paint/ColorMime.h"

#include <QMouseEvent>

namespace {
constexpr int kDragThreshold = 10;
}

TSwatchGesture::TSwatchGesture(TPaintBox* strip, TStudioSession& session, TStudioViews& views, ColorAt colorAt,
                               QString source)
    : QObject(strip)
    , m_strip(strip)
    , m_session(session)
    , m_views(views)
    , m_colorAt(std::move(colorAt))
    , m_source(std::move(source))
{
    connect(strip, &TPaintBox::mousePressed, this, &TSwatchGesture::pressed);
    connect(strip, &TPaintBox::mouseMoved, this, &TSwatchGesture::moved);
    connect(strip, &TPaintBox::mouseReleased, this, &TSwatchGesture::released);
}

void TSwatchGesture::pressed(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const auto color = m_colorAt(pos);
    if (!color)
        return;
    m_session.setPendingColor(*color);
    m_pressed = true;
    m_pressPos = pos;
}

void TSwatchGesture::moved(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_colorAt(pos))
        m_strip->setCursor(Qt::PointingHandCursor);
    else
        m_strip->unsetCursor();
    if (!m_pressed || (pos - m_pressPos).manhattanLength() < kDragThreshold)
        return;
    m_pressed = false;
    const TColor color = m_session.PendingColor();
    ColorMime::ExecDrag(m_strip, ColorMime::Make(color, m_source), color);
    m_views.repaintFavorites();
    m_session.resetPendingColor();
}

void TSwatchGesture::released(QMouseEvent* event)
{
    const bool commit = event->button() == Qt::LeftButton && m_pressed && !(event->buttons() & Qt::LeftButton)
                        && m_session.PendingColor() != m_session.baseColor();
    m_pressed = false;
    if (commit)
        m_session.SetBaseColor(m_session.PendingColor());
}
