/*
 * Holds the colour mixer's arithmetic: BuildMixColors fills a reused list with the two ends and
 * their blend along one of five paths, and MixColors wraps it for a fresh list. The other
 * functions map list positions and command-line names to paths, name and add mixed colours as
 * favourites, locate swatches in the strip by walking the same step constants the painter uses,
 * convert between bar x and channel values, and repair number-box text. None of them keeps state
 * between calls.
 */
#include "Mixer.h"

#include "HSLUtils.h"
#include "OkColor.h"
#include "Rounding.h"
#include "TFavoritesList.h"

#include <algorithm>
#include <cmath>

namespace Tools {

// A linear scan that compares names exactly and case-sensitively, so "CW" finds nothing.
std::optional<MixPath> MixPathFromName(QStringView cliName)
{
    for (const MixPathInfo& info : kMixPaths) {
        if (cliName == QLatin1String(info.cliName))
            return info.path;
    }
    return std::nullopt;
}

MixPath MixPathAt(int index)
{
    return index >= 0 && index < int(kMixPaths.size()) ? kMixPaths[std::size_t(index)].path : MixPath::Linear;
}

ToolsError CheckMixSteps(int steps)
{
    return steps >= kMinMixSteps && steps <= kMaxMixSteps ? ToolsError::None : ToolsError::StepsOutOfRange;
}

namespace {

// Example: c1 = 0, c2 = 255, steps = 1 gives d = -127.5 and step 1 the value 127.5, which rounds
// to the even 128.
int linearChannel(int c1, int c2, int steps, int i)
{
    // d is a named real of the blend and is kept as a double between steps.
    const double d = (static_cast<long double>(c1) - c2) / (steps + 1);
    return int(HSLUtils::RoundToEven(c1 - i * static_cast<long double>(d)));
}

// Fills only 1..steps, so colors must already hold steps + 2 entries. Hues run 0..1. Clockwise
// from 0.9 to 0.1 covers 0.2 (wrapping through 1), and counter-clockwise from 0.1 to 0.9 also
// covers 0.2.
void blendRadial(QList<TColor>& colors, TColor start, TColor end, int steps, bool clockwise)
{
    double H1, S1, L1, H2, S2, L2;
    HSLUtils::RGBToHSL(start, H1, S1, L1);
    HSLUtils::RGBToHSL(end, H2, S2, L2);
    double distance;
    if (clockwise)
        distance = H1 <= H2 ? static_cast<long double>(H2) - H1 : static_cast<long double>(H2) + 1 - H1;
    else
        distance = H1 >= H2 ? static_cast<long double>(H1) - H2 : static_cast<long double>(H1) + 1 - H2;
    const double hueStep = static_cast<long double>(distance) / (steps + 1);
    const double dS = (static_cast<long double>(S2) - S1) / (steps + 1);
    const double dL = (static_cast<long double>(L2) - L1) / (steps + 1);
    // The hue accumulates step by step, while S and L are computed afresh from i. With H1 = 0.9
    // and one step of 0.1 the hue lands exactly on 1 and is not wrapped.
    double H = H1;
    for (int i = 1; i <= steps; ++i) {
        if (clockwise) {
            H = static_cast<long double>(H) + hueStep;
            if (H > 1)
                H = static_cast<long double>(H) - 1; // a hue of exactly 1 stays 1
        } else {
            H = static_cast<long double>(H) - hueStep;
            if (H < 0)
                H = static_cast<long double>(H) + 1;
        }
        const double S = S1 + i * static_cast<long double>(dS);
        const double L = L1 + i * static_cast<long double>(dL);
        colors[i] = HSLUtils::HSLToRGB(H, S, L);
    }
}

// The blend at t of two OKLab colours, or of two OKLCH colours with the hue
// interpolated the shorter way (CSS Color 4's "shorter" hue interpolation).
OkColor::Lch blendPerceptual(const OkColor::Lab& a, const OkColor::Lab& b, long double t, bool polar)
{
    if (!polar) {
        const OkColor::Lab mix{double(a.L + (static_cast<long double>(b.L) - a.L) * t),
                               double(a.a + (static_cast<long double>(b.a) - a.a) * t),
                               double(a.b + (static_cast<long double>(b.b) - a.b) * t)};
        return OkColor::ToLch(mix);
    }
    const OkColor::Lch p = OkColor::ToLch(a);
    const OkColor::Lch q = OkColor::ToLch(b);
    // A powerless hue is missing and takes the other end's.
    double h1 = OkColor::IsPowerless(p.C) ? q.H : p.H;
    double h2 = OkColor::IsPowerless(q.C) ? h1 : q.H;
    // Moves one end by 360 so the gap is at most 180. From 350 to 10, h2 becomes 370, t = 0.5
    // gives 360, and the wrap below turns it into 0.
    if (static_cast<long double>(h2) - h1 > 180)
        h1 = h1 + 360.0L;
    else if (static_cast<long double>(h2) - h1 < -180)
        h2 = h2 + 360.0L;
    double h = h1 + (static_cast<long double>(h2) - h1) * t;
    if (h >= 360)
        h = h - 360.0L;
    return {double(p.L + (static_cast<long double>(q.L) - p.L) * t),
            double(p.C + (static_cast<long double>(q.C) - p.C) * t), h};
}

// t = i / (steps + 1) never reaches 0 or 1, so the ends are never recomputed here.
void blendPerceptualPath(QList<TColor>& colors, TColor start, TColor end, int steps, bool polar)
{
    const OkColor::Lab a = OkColor::ToLab(start);
    const OkColor::Lab b = OkColor::ToLab(end);
    for (int i = 1; i <= steps; ++i)
        colors[i] = OkColor::GamutMap(blendPerceptual(a, b, static_cast<long double>(i) / (steps + 1), polar));
}

} // namespace

// The clamp comes before the resize, so any input yields between 3 and 60 entries.
void BuildMixColors(QList<TColor>& colors, TColor start, TColor end, int steps, MixPath path)
{
    steps = std::clamp(steps, kMinMixSteps, kMaxMixSteps);
    colors.resize(steps + 2);
    // Both ends are rebuilt from their red, green and blue channels, so an end is stored the same
    // way as the blended colours.
    colors[0] = MakeColor(RedOf(start), GreenOf(start), BlueOf(start));
    colors[steps + 1] = MakeColor(RedOf(end), GreenOf(end), BlueOf(end));
    if (path == MixPath::Linear) {
        for (int i = 1; i <= steps; ++i)
            colors[i] = MakeColor(linearChannel(RedOf(start), RedOf(end), steps, i),
                                  linearChannel(GreenOf(start), GreenOf(end), steps, i),
                                  linearChannel(BlueOf(start), BlueOf(end), steps, i));
    } else if (path == MixPath::Oklab || path == MixPath::Oklch) {
        blendPerceptualPath(colors, start, end, steps, path == MixPath::Oklch);
    } else {
        // Every path that is not Linear, Oklab or Oklch ends up here, and only Clockwise turns
        // clockwise.
        blendRadial(colors, start, end, steps, path == MixPath::Clockwise);
    }
}

QList<TColor> MixColors(TColor start, TColor end, int steps, MixPath path)
{
    QList<TColor> colors;
    BuildMixColors(colors, start, end, steps, path);
    return colors;
}

QString MixerFavoriteName(int nameStyle, qsizetype k)
{
    if (nameStyle == 2)
        return QStringLiteral("Mixed Color ") + QString::number(k + 1);
    return {};
}

qsizetype AddAllMixedToFavorites(TFavoritesList& favorites, const QList<TColor>& mixed)
{
    QStringList names;
    names.reserve(mixed.size());
    // One name for each colour, in the same order, so addColorBatch can pair them by position.
    for (qsizetype k = 0; k < mixed.size(); ++k)
        names << MixerFavoriteName(favorites.nameStyle(), k);
    return favorites.addColorBatch(mixed, names);
}

namespace {
constexpr int kStripLeft = 8;
constexpr int kStripTop = 9;
constexpr int kStripStepX = 28;
constexpr int kStripStepY = 27;
constexpr int kStripColumns = 12; // in the 348-pixel strip
// The right and bottom edges close the last swatch of 12 columns and 5 rows: 8 + 11 * 28 + 24 =
// 340 and 9 + 4 * 27 + 24 = 141, which is room for the 60 colours of the largest mix.
constexpr int kStripRight = 340;
constexpr int kStripBottom = 141;
} // namespace

QPoint MixSwatchOrigin(qsizetype index, int stripWidth)
{
    // Walks the painter's own placement, so a strip of any width agrees with it.
    int x = kStripLeft;
    int y = kStripTop;
    // In the 348-pixel strip the twelfth swatch starts at 316 and ends at 340. The next would
    // start at 344 and pass 348, so it wraps to x = 8 on the next row.
    for (qsizetype i = 0; i < index; ++i) {
        x += kStripStepX;
        if (stripWidth < x + kMixSwatchSize) {
            x = kStripLeft;
            y += kStripStepY;
        }
    }
    return {x, y};
}

int MixSwatchAt(QPoint point, qsizetype count)
{
    const int x = point.x();
    const int y = point.y();
    if (x < kStripLeft || x > kStripRight || y < kStripTop || y > kStripBottom)
        return -1;
    // A remainder past 23 falls in the 4-pixel gap after a swatch, or the 3-pixel gap below one.
    // Point (40, 10) is swatch 1, while (34, 10) is a gap.
    if ((x - kStripLeft) % kStripStepX > kMixSwatchSize - 1 || (y - kStripTop) % kStripStepY > kMixSwatchSize - 1)
        return -1;
    const int index = (x - kStripLeft) / kStripStepX + kStripColumns * ((y - kStripTop) / kStripStepY);
    return index < count ? index : -1;
}

int BarValueFromX(int x)
{
    // Clamping keeps the value within 0..255: x = 104 gives 102 * 2.5 = 255.
    x = std::clamp(x, 2, 104);
    return int(std::floor((x - 2) * 2.5L));
}

int BarMarkerFromValue(int value)
{
    // The reverse of BarValueFromX, truncated: 255 maps to 104 and 3 maps to 3.2, which becomes 3.
    return int(std::floor(value / 2.5L + 2));
}

int BarStripeChannel(int i)
{
    // Half values round to even: stripe 1 shows 2 and stripe 3 shows 8.
    return int(HSLUtils::RoundToEven(i * 2.5L));
}

NumberBoxFix FixNumberBoxText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {QStringLiteral("0"), true, 0};
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    // The boxes take digits only and three of them at most; a longer paste
    // that does not parse counts as too large.
    if (!ok || value >= 256)
        return {QStringLiteral("255"), true, 255};
    // A text that parses and is below 256 is kept as typed, untrimmed, and its value is floored at
    // 0.
    return {text, false, std::max(value, 0)};
}

} // namespace Tools
