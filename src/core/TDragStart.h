#pragma once

#include <QPoint>
#include <Qt>

// Where a drag out of a view begins. A left press arms it at a point; the
// drag begins once the mouse, still held, has moved `threshold` pixels from
// there (Manhattan distance, as Qt measures its start-drag distance; less
// is still a click), and at most once per press. Every view that drags
// colours measures this way: 10 pixels, unless it documents another.
class TDragStart {
public:
    static constexpr int kThreshold = 10;

    explicit TDragStart(int threshold = kThreshold)
        : m_threshold(threshold)
    {
    }

    void press(QPoint pos)
    {
        m_armed = true;
        m_at = pos;
    }
    void cancel() { m_armed = false; }
    bool armed() const { return m_armed; }
    QPoint pressPoint() const { return m_at; }

    // True exactly once, when the mouse held at `pos` has gone far enough:
    // the caller starts its drag, and the press no longer counts as a click.
    bool begins(QPoint pos, Qt::MouseButtons held)
    {
        if (!m_armed || !(held & Qt::LeftButton) || (pos - m_at).manhattanLength() < m_threshold)
            return false;
        m_armed = false;
        return true;
    }

private:
    int m_threshold;
    bool m_armed = false;
    QPoint m_at;
};
