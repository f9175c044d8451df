/*
 * Turns a TPaintBox's mouse signals into the swatch gesture. A press looks the point up through
 * ColorAt and, on a swatch, parks that colour as the session's pending colour. What follows is
 * either a drag begin, which carries the colour off as colour MIME data, or a click, which makes
 * it the base colour. m_pressed links the press to whichever of the two comes next, and each of
 * them clears it, so a drag or click that did not start on a swatch does nothing.
 */
#include "TSwatchGesture.h"

#include "TPaintBox.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "paint/ColorMime.h"

#include <utility>

TSwatchGesture::TSwatchGesture(TPaintBox* strip, TStudioSession& session, TStudioViews& views, ColorAt colorAt,
                               QString source)
    : QObject(strip)
    , m_strip(strip)
    , m_session(session)
    , m_views(views)
    , m_colorAt(std::move(colorAt))
    , m_source(std::move(source))
{
    connect(strip, &TPaintBox::pressed, this, &TSwatchGesture::pressed);
    connect(strip, &TPaintBox::hovered, this, &TSwatchGesture::hovered);
    connect(strip, &TPaintBox::dragBegins, this, &TSwatchGesture::dragBegins);
    connect(strip, &TPaintBox::clicked, this, &TSwatchGesture::clicked);
}

void TSwatchGesture::pressed(QPoint pos)
{
    const auto color = m_colorAt(pos);
    // A press off the swatches clears the flag, so a press elsewhere cancels an earlier swatch
    // press.
    m_pressed = color.has_value();
    if (m_pressed)
        m_session.setPendingColor(*color);
}

void TSwatchGesture::hovered(QPoint pos)
{
    if (m_colorAt(pos))
        m_strip->setCursor(Qt::PointingHandCursor);
    else
        m_strip->unsetCursor();
}

void TSwatchGesture::dragBegins()
{
    // std::exchange reads and clears the flag in one step, so a second dragBegins without a new
    // press returns here.
    if (!std::exchange(m_pressed, false))
        return;
    const TColor color = m_session.PendingColor();
    ColorMime::ExecDrag(m_strip, ColorMime::Make(color, m_source), color);
    m_views.repaintFavorites();
    m_session.resetPendingColor();
}

void TSwatchGesture::clicked()
{
    if (std::exchange(m_pressed, false) && m_session.PendingColor() != m_session.baseColor())
        m_session.SetBaseColor(m_session.PendingColor());
}
