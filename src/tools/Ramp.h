#pragma once

#include "TColor.h"
#include "ToolsError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

class TFavoritesList;

// Tint-and-shade ramps and contrast ramps, built in OKLCH from a base colour
// and gamut-mapped into sRGB (CSS Color 4).
namespace Tools {

inline constexpr int kMinRampSteps = 3;
inline constexpr int kMaxRampSteps = 25;

// A tint-and-shade ramp: `steps` colours from lightness `light` to `dark`
// (OKLab L, 0..1), each with the base's chroma and its hue turned by
// hueShift * (i / (steps - 1) - 0.5) degrees, so the ramp turns through
// hueShift degrees with the base's hue at its middle.
struct RampOptions {
    int steps = 11;
    double light = 0.97;
    double dark = 0.25;
    double hueShift = 0; // degrees, -360..360
};

// RampStepsOutOfRange unless 3 <= steps <= 25; LightnessOutOfRange unless light
// and dark are in 0..1; HueShiftOutOfRange unless |hueShift| <= 360.
ToolsError CheckRampOptions(const RampOptions& options);

// Step i (from 0) has L = light + i * (dark - light) / (steps - 1), the
// base's chroma and the hue above (hue 0 and chroma 0 for a grey base, whose
// hue is powerless), gamut-mapped. Options are taken as CheckRampOptions
// allows them (steps clamped to 3..25).
QList<TColor> TintRamp(TColor base, const RampOptions& options);

// Ratios of a contrast ramp: WCAG 2 contrast ratios, 1..21.
inline constexpr double kMinContrastRatio = 1;
inline constexpr double kMaxContrastRatio = 21;
// A reached colour is within this part of its target ratio.
inline constexpr double kContrastTolerance = 0.02;
// Backgrounds of at least this relative luminance get darker colours.
inline constexpr double kDarkerSideLuminance = 0.18;

// "R1,R2,...": one or more ratios separated by commas (blanks around them
// allowed), each a number in 1..21. Nothing, and the reason in `error`, for
// an empty list, an empty entry, a word or a ratio out of range.
std::optional<QList<double>> ParseContrastTargets(QStringView text, QString& error);

// True when colours against `background` are sought on its darker side
// (its relative luminance is at least 0.18), else on its lighter side.
bool ContrastOnDarkerSide(TColor background);

// The 8-bit colour with the base's hue and chroma, gamut-mapped, on the
// background's side, whose WCAG 2 ratio against it is nearest `target`,
// found by bisection on OKLab lightness; nothing when the nearest is more
// than 2 % away from the target (it cannot be met on that side).
std::optional<TColor> ContrastColor(TColor base, TColor background, double target);
QList<std::optional<TColor>> ContrastRamp(TColor base, TColor background, const QList<double>& targets);

// The name suffixes of a ramp's favourites: "-50", "-100", "-200" ...
// "-900", "-950" for 11 colours, "-1" ... "-N" for any other count.
inline constexpr std::array<int, 11> kRampScale{50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950};
QString RampNameSuffix(qsizetype index, qsizetype count);

// The name a ramp's favourites start with: the name of the favourite that
// holds the base colour (the current one first), else "#RRGGBB".
QString RampBaseName(const TFavoritesList& favorites, TColor base);

// "Add to Favs": the colours that are there (an unreachable target adds
// nothing) with the names `baseName` + suffix, where entry k of `colors`
// takes the suffix of position k among all `colors`; the first alone
// selected and current, then all of them selected. Returns how many were added.
qsizetype AddRampToFavorites(TFavoritesList& favorites, const QList<std::optional<TColor>>& colors,
                             const QString& baseName);

} // namespace Tools
