#pragma once

#include "TDragStart.h"

#include <QImage>
#include <QWidget>

#include <functional>

// A fixed-size custom view. Every paint renders into an off-screen image of
// the box's size, which is then copied to the screen in one piece; reads of
// "the colour under the mouse" come from that image, so what is hit-tested
// is exactly what was painted. Mouse input comes out as what it means: a
// press, the pointer over a point, the start of a drag (TDragStart's rule)
// and a click that did not become a drag.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using Renderer = std::function<void(QPainter&, const QSize&)>;

    explicit TPaintBox(const QString& name, QWidget* parent = nullptr);

    void setRenderer(Renderer renderer) { m_renderer = std::move(renderer); }

    // Renders now (synchronously) and schedules the copy to the screen.
    void renderNow();
    const QImage& image() const { return m_image; }
    QRgb pixelAt(QPoint p) const;

    // The distance a held left press must move before a drag begins.
    void setDragThreshold(int pixels) { m_drag = TDragStart(pixels); }

signals:
    void pressed(QPoint pos, Qt::MouseButton button, QPoint globalPos);
    void hovered(QPoint pos);          // the pointer moved over the box (any buttons)
    void dragBegins(QPoint pressPos);  // a left press held and moved far enough
    void clicked(QPoint pos);          // a left press released without a drag
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Renderer m_renderer;
    TDragStart m_drag;
    QImage m_image;
    bool m_dirty = true;
};
