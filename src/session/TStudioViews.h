#pragma once

#include <QtGlobal>

// What a tool window (mixer, analyzer, picture palette, guide lookup,
// preview, print) and the screen picker may ask of the main window's views,
// beside the session itself: nothing else of the window is theirs to touch.
class TStudioViews {
public:
    virtual ~TStudioViews() = default;
    // After colours were added at the end (an import): the favourites show
    // their last row and repaint.
    virtual void showFavoritesEnd() = 0;
    // After a tool's "add" of `count` colours at the end: the favourites show
    // the added colours from the first one, as far as the view's clamping
    // allows (from the top when the list fitted its page before), and repaint.
    virtual void revealAdded(qsizetype count) = 0;
    // Repaints the favourites (after their colours or names changed).
    virtual void repaintFavorites() = 0;
    // Brings the main window to the front with the focus.
    virtual void activateStudio() = 0;
};
