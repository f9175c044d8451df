#pragma once

#include <QString>

// What the tools' logic can refuse. The windows cannot produce these (their
// controls hold only valid values); the command line reports them.
enum class ToolsError {
    None,
    StepsOutOfRange,      // mixer steps outside 1..58
    UnknownMixPath,       // not one of linear, cw, ccw, oklab, oklch
    BackgroundOutOfRange, // analyzer background entry past the list
    RampStepsOutOfRange,  // ramp steps outside 3..25
    LightnessOutOfRange,  // ramp light or dark outside 0..1
    HueShiftOutOfRange,   // ramp hue shift outside -360..360
};

QString ToolsErrorText(ToolsError error);
