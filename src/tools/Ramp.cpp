/*
 * Builds colour ramps from a base colour in OKLCH and gamut-maps each result to an 8-bit colour.
 * TintRamp spaces lightness evenly between two ends and turns the hue around the base's;
 * ContrastColor bisects lightness until the WCAG ratio against a background meets a target, and
 * ContrastRamp does this once per target. Both read the base through rampBase. The parsing and
 * naming helpers turn text into targets and results into named favourites; unreachable targets are
 * skipped but still count toward the positions that give the suffixes.
 */
#include "Ramp.h"

#include "ColorText.h"
#include "Contrast.h"
#include "OkColor.h"
#include "TFavoritesList.h"

#include <algorithm>
#include <cmath>

namespace Tools {

namespace {

// The base's chroma and hue as the ramps use them: a grey has none.
OkColor::Lch rampBase(TColor base)
{
    OkColor::Lch lch = OkColor::ToLch(base);
    // A powerless chroma means the hue is noise: both are zeroed so a grey ramp stays grey,
    // without a tint from that hue.
    if (OkColor::IsPowerless(lch.C)) {
        lch.C = 0;
        lch.H = 0;
    }
    return lch;
}

double normalisedHue(long double h)
{
    // fmod keeps the sign of h, so a negative hue needs 360 added.
    h = std::fmod(h, 360.0L);
    if (h < 0)
        h += 360;
    // Adding 360 to a tiny negative remainder such as -1e-30 yields exactly 360, which is returned
    // as 0 so the hue stays in 0 ≤ H < 360.
    return h >= 360 ? 0.0 : double(h);
}

} // namespace

ToolsError CheckRampOptions(const RampOptions& options)
{
    if (options.steps < kMinRampSteps || options.steps > kMaxRampSteps)
        return ToolsError::RampStepsOutOfRange;
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(options.light >= 0 && options.light <= 1 && options.dark >= 0 && options.dark <= 1))
        return ToolsError::LightnessOutOfRange;
    if (!(std::fabs(options.hueShift) <= 360))
        return ToolsError::HueShiftOutOfRange;
    return ToolsError::None;
}

QList<TColor> TintRamp(TColor base, const RampOptions& options)
{
    // With at least 3 steps, steps - 1 is never 0 in the divisions below.
    const int steps = std::clamp(options.steps, kMinRampSteps, kMaxRampSteps);
    const OkColor::Lch b = rampBase(base);
    // The lightness step is a named quantity of the ramp, stored as a double.
    const double lightStep = (static_cast<long double>(options.dark) - options.light) / (steps - 1);
    QList<TColor> colors;
    colors.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        const double L = options.light + i * static_cast<long double>(lightStep);
        const long double t = static_cast<long double>(i) / (steps - 1);
        // t runs from 0 to 1, so the offset runs from -hueShift/2 to +hueShift/2. For example, a
        // base hue of 350 with a shift of 60 runs from 320 to 380, which is normalised to 20.
        const double H = normalisedHue(b.H + options.hueShift * (t - 0.5L));
        colors << OkColor::GamutMap({L, b.C, H});
    }
    return colors;
}

std::optional<QList<double>> ParseContrastTargets(QStringView text, QString& error)
{
    if (text.trimmed().isEmpty()) {
        error = QStringLiteral("no target ratio given (expected ratios such as 3,4.5,7)");
        return std::nullopt;
    }
    QList<double> targets;
    for (QStringView part : text.split(u',')) {
        part = part.trimmed();
        bool ok = false;
        const double ratio = part.toDouble(&ok);
        // Rejects infinities and NaN even when the number itself parsed.
        if (!ok || !std::isfinite(ratio)) {
            error = QStringLiteral("\"%1\" is not a contrast ratio (expected numbers such as 3,4.5,7)").arg(part);
            return std::nullopt;
        }
        if (ratio < kMinContrastRatio || ratio > kMaxContrastRatio) {
            error = QStringLiteral("the contrast ratio %1 is outside 1 to 21").arg(part);
            return std::nullopt;
        }
        targets << ratio;
    }
    return targets;
}

bool ContrastOnDarkerSide(TColor background)
{
    return RelativeLuminance(background) >= kDarkerSideLuminance;
}

std::optional<TColor> ContrastColor(TColor base, TColor background, double target)
{
    const OkColor::Lch b = rampBase(base);
    const bool darker = ContrastOnDarkerSide(background);
    const long double backgroundLuminance = RelativeLuminance(background);
    const auto colorAt = [&](double L) { return OkColor::GamutMap({L, b.C, b.H}); };
    const auto onSide = [&](TColor c) {
        const long double y = RelativeLuminance(c);
        return darker ? y <= backgroundLuminance : y >= backgroundLuminance;
    };
    const auto meets = [&](TColor c) { return onSide(c) && ContrastRatio(c, background) >= target; };

    // Lightness runs from the far end of the side (black or white, the most
    // contrast there is) to the near end; the ratio falls along it.
    double far = darker ? 0 : 1;
    double near = darker ? 1 : 0;
    const TColor farColor = colorAt(far);
    const TColor nearColor = colorAt(near);
    TColor best;
    // The far end gives the most contrast on this side; if it falls short, nothing can meet the
    // target, and it is passed to the tolerance check below as the nearest.
    if (!meets(farColor)) {
        best = farColor;
    } else if (meets(nearColor)) {
        best = nearColor;
    } else {
        TColor meeting = farColor;
        TColor missing = nearColor;
        // The invariant is that meeting meets the target and missing does not. Each pass halves
        // the interval, which starts 1 wide, so it stops after about 30 passes.
        while (std::fabs(static_cast<long double>(near) - far) > 1e-9) {
            const double mid = (static_cast<long double>(far) + near) / 2;
            const TColor c = colorAt(mid);
            if (meets(c)) {
                far = mid;
                meeting = c;
            } else {
                near = mid;
                missing = c;
            }
        }
        best = meeting;
        // The last missing colour may lie closer to the target than the last meeting one; it is
        // taken only if it is still on the background's side.
        if (onSide(missing)
            && std::fabs(ContrastRatio(missing, background) - target) < std::fabs(ContrastRatio(meeting, background) - target))
            best = missing;
    }
    // For example, for a target of 4.5 the result must lie within 0.09 of it.
    if (std::fabs(ContrastRatio(best, background) - target) > kContrastTolerance * target)
        return std::nullopt;
    return best;
}

QList<std::optional<TColor>> ContrastRamp(TColor base, TColor background, const QList<double>& targets)
{
    QList<std::optional<TColor>> colors;
    colors.reserve(targets.size());
    for (double target : targets)
        colors << ContrastColor(base, background, target);
    return colors;
}

QString RampNameSuffix(qsizetype index, qsizetype count)
{
    if (count == qsizetype(kRampScale.size()) && index >= 0 && index < count)
        return QLatin1Char('-') + QString::number(kRampScale[std::size_t(index)]);
    return QLatin1Char('-') + QString::number(index + 1);
}

QString RampBaseName(const TFavoritesList& favorites, TColor base)
{
    // The current favourite is checked first, so a colour held by several favourites takes the
    // current one's name.
    if (favorites.hasCurrent() && favorites.at(favorites.currentIndex()).Color == base)
        return favorites.at(favorites.currentIndex()).Name;
    for (const TFavColor& f : favorites.entries())
        if (f.Color == base)
            return f.Name;
    return ColorText::HashHexText(base);
}

qsizetype AddRampToFavorites(TFavoritesList& favorites, const QList<std::optional<TColor>>& colors,
                             const QString& baseName)
{
    QList<TColor> added;
    QStringList names;
    for (qsizetype k = 0; k < colors.size(); ++k) {
        if (!colors[k])
            continue;
        added << *colors[k];
        // The suffix comes from k among all the colours: if the second of three targets is
        // unreachable, the names end in "-1" and "-3".
        names << baseName + RampNameSuffix(k, colors.size());
    }
    // Added in a single batch call; the count returned is that of the colours actually present.
    favorites.addColorBatch(added, names);
    return added.size();
}

} // namespace Tools
