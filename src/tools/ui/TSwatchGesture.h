#pragma once

#include "TColor.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class TPaintBox;
class TStudioSession;
class TStudioViews;

// The mouse on a strip of swatches, as every colour view of the tools
// takes it: a press on a swatch picks its colour up (the picked colour); a
// move of 10 pixels with the left button down (TDragStart) drags it to any colour drop target,
// after which the favourites repaint and the picked colour falls back to the
// base colour; a left click without moving makes it the base colour (unless
// it is the base colour already). The hand cursor shows over a swatch.
class TSwatchGesture : public QObject {
public:
    using ColorAt = std::function<std::optional<TColor>(QPoint)>;
    // source: the drag's source word (ColorMime::Make).
    TSwatchGesture(TPaintBox* strip, TStudioSession& session, TStudioViews& views, ColorAt colorAt, QString source);

private:
    void pressed(QPoint pos); // any button on a swatch picks its colour
    void hovered(QPoint pos);
    void dragBegins();
    void clicked();

    TPaintBox* m_strip;
    TStudioSession& m_session;
    TStudioViews& m_views;
    ColorAt m_colorAt;
    QString m_source;
    bool m_pressed = false; // the last press was on a swatch
};
