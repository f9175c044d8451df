/*
 * Turns each ToolsError into the message the command line prints for it. None gives an empty
 * string. Any value the switch does not list falls through to the empty return after it.
 */
#include "ToolsError.h"

QString ToolsErrorText(ToolsError error)
{
    switch (error) {
    case ToolsError::None:
        return {};
    case ToolsError::StepsOutOfRange:
        return QStringLiteral("the number of steps must be 1 to 58");
    case ToolsError::UnknownMixPath:
        return QStringLiteral("unknown path (expected linear, cw, ccw, oklab or oklch)");
    case ToolsError::BackgroundOutOfRange:
        return QStringLiteral("no such background entry");
    case ToolsError::RampStepsOutOfRange:
        return QStringLiteral("the number of steps must be 3 to 25");
    case ToolsError::LightnessOutOfRange:
        return QStringLiteral("the lightness must be 0 to 1");
    case ToolsError::HueShiftOutOfRange:
        return QStringLiteral("the hue shift must be -360 to 360 degrees");
    }
    // Reached only for a value outside the enumerators, since the switch names all seven.
    return {};
}
