#pragma once

#include "TStudioViews.h"

// The main window's favourites view as the tool windows see it, recording
// what they ask of it.
struct RecordingViews : TStudioViews {
    int repaints = 0;
    qsizetype revealed = -1; // the last revealAdded(count), -1 for none
    int activations = 0;
    void showFavoritesEnd() override {}
    void revealAdded(qsizetype count) override
    {
        revealed = count;
        ++repaints;
    }
    void repaintFavorites() override { ++repaints; }
    void activateStudio() override { ++activations; }
};
