#include "OkColor.h"

#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace OkColor {

namespace {

using LD = long double;

constexpr LD kDegreesPerRadian = 180 / std::numbers::pi_v<long double>;

// The cube root of a stored double, exact to 1e-14 of itself: a first guess
// from the exponent bits, then two Halley steps (each cubes the error). The
// matrices hold ten decimals, so this is more than they need, and several
// times quicker than std::cbrt, which every conversion calls three times.
inline double cubeRoot(double x)
{
    if (x == 0)
        return x;
    const double ax = std::fabs(x);
    std::uint64_t bits;
    std::memcpy(&bits, &ax, sizeof bits);
    bits = bits / 3 + 0x2A9F7893782DA1CEull;
    double y;
    std::memcpy(&y, &bits, sizeof y);
    for (int i = 0; i < 2; ++i) {
        const double y3 = y * y * y;
        y = y * (y3 + 2 * ax) / (2 * y3 + ax);
    }
    return x < 0 ? -y : y;
}

// Linear sRGB to LMS.
constexpr LD kToLms[3][3] = {{0.4122214708L, 0.5363325363L, 0.0514459929L},
                             {0.2119034982L, 0.6806995451L, 0.1073969566L},
                             {0.0883024619L, 0.2817188376L, 0.6299787005L}};

// Each channel value's share of l, m and s (kToLms[row][channel] times the
// channel through the transfer curve), so an 8-bit colour's l, m and s are
// three sums each.
using LmsShares = std::array<std::array<double, 256>, 9>;
const LmsShares& lmsShares()
{
    static const LmsShares table = [] {
        LmsShares t{};
        for (int row = 0; row < 3; ++row)
            for (int channel = 0; channel < 3; ++channel)
                for (int i = 0; i < 256; ++i)
                    t[std::size_t(3 * row + channel)][std::size_t(i)] =
                        double(kToLms[row][channel] * SrgbToLinear(double(i / 255.0L)));
        return t;
    }();
    return table;
}

// LMS' (the cube roots) to OKLab.
Lab labOfRoots(double l, double m, double s)
{
    Lab lab;
    lab.L = 0.2104542553L * l + 0.7936177850L * m - 0.0040720468L * s;
    lab.a = 1.9779984951L * l - 2.4285922050L * m + 0.4505937099L * s;
    lab.b = 0.0259040371L * l + 0.7827717662L * m - 0.8086757660L * s;
    return lab;
}

} // namespace

double SrgbToLinear(double c)
{
    const LD v = std::fabs(LD(c));
    const double linear = v <= 0.04045L ? v / 12.92L : std::pow((v + 0.055L) / 1.055L, 2.4L);
    return c < 0 ? -linear : linear;
}

double LinearToSrgb(double c)
{
    const LD v = std::fabs(LD(c));
    // The power in double precision (about 1e-16 of itself, where the 8-bit
    // result needs 1e-3): the extended one costs ten times more, and every
    // mapped colour takes three.
    const double encoded = v <= 0.0031308L ? 12.92L * v : 1.055L * std::pow(double(v), 1 / 2.4) - 0.055L;
    return c < 0 ? -encoded : encoded;
}

Lab LinearSrgbToLab(double r, double g, double b)
{
    const double l = kToLms[0][0] * r + kToLms[0][1] * g + kToLms[0][2] * b;
    const double m = kToLms[1][0] * r + kToLms[1][1] * g + kToLms[1][2] * b;
    const double s = kToLms[2][0] * r + kToLms[2][1] * g + kToLms[2][2] * b;
    return labOfRoots(cubeRoot(l), cubeRoot(m), cubeRoot(s));
}

Rgb LabToLinearSrgb(const Lab& lab)
{
    const double l_ = lab.L + 0.3963377774L * lab.a + 0.2158037573L * lab.b;
    const double m_ = lab.L - 0.1055613458L * lab.a - 0.0638541728L * lab.b;
    const double s_ = lab.L - 0.0894841775L * lab.a - 1.2914855480L * lab.b;
    const double l = LD(l_) * l_ * l_;
    const double m = LD(m_) * m_ * m_;
    const double s = LD(s_) * s_ * s_;
    Rgb rgb;
    rgb.r = 4.0767416621L * l - 3.3077115913L * m + 0.2309699292L * s;
    rgb.g = -1.2684380046L * l + 2.6097574011L * m - 0.3413193965L * s;
    rgb.b = -0.0041960863L * l - 0.7034186147L * m + 1.7076147010L * s;
    return rgb;
}

Lab XyzToLab(double X, double Y, double Z)
{
    const double l = 0.8189330101L * X + 0.3618667424L * Y - 0.1288597137L * Z;
    const double m = 0.0329845436L * X + 0.9293118715L * Y + 0.0361456387L * Z;
    const double s = 0.0482003018L * X + 0.2643662691L * Y + 0.6338517070L * Z;
    return labOfRoots(cubeRoot(l), cubeRoot(m), cubeRoot(s));
}

Lab ToLab(TColor color)
{
    const LmsShares& t = lmsShares();
    const std::size_t r = std::size_t(RedOf(color)), g = std::size_t(GreenOf(color)), b = std::size_t(BlueOf(color));
    const double l = LD(t[0][r]) + t[1][g] + t[2][b];
    const double m = LD(t[3][r]) + t[4][g] + t[5][b];
    const double s = LD(t[6][r]) + t[7][g] + t[8][b];
    return labOfRoots(cubeRoot(l), cubeRoot(m), cubeRoot(s));
}

Lab ToLab(const Rgb& rgb)
{
    return LinearSrgbToLab(SrgbToLinear(rgb.r), SrgbToLinear(rgb.g), SrgbToLinear(rgb.b));
}

Lch ToLch(const Lab& lab)
{
    Lch lch;
    lch.L = lab.L;
    lch.C = std::sqrt(LD(lab.a) * lab.a + LD(lab.b) * lab.b);
    double h = std::atan2(lab.b, lab.a) * kDegreesPerRadian;
    if (h < 0)
        h = h + 360.0L;
    lch.H = h >= 360 ? 0.0 : h; // a hue a hair below 0 lands on 360 itself
    return lch;
}

Lch ToLch(TColor color) { return ToLch(ToLab(color)); }

Lab ToLab(const Lch& lch)
{
    const LD h = lch.H / kDegreesPerRadian;
    return {lch.L, double(lch.C * std::cos(h)), double(lch.C * std::sin(h))};
}

Rgb ToRgb(const Lab& lab)
{
    const Rgb linear = LabToLinearSrgb(lab);
    return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b)};
}

Rgb ToRgb(const Lch& lch) { return ToRgb(ToLab(lch)); }

double DeltaEOK(const Lab& x, const Lab& y)
{
    const LD dL = LD(x.L) - y.L, da = LD(x.a) - y.a, db = LD(x.b) - y.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

bool InGamut(const Rgb& rgb)
{
    return rgb.r >= 0 && rgb.r <= 1 && rgb.g >= 0 && rgb.g <= 1 && rgb.b >= 0 && rgb.b <= 1;
}

Rgb Clip(const Rgb& rgb)
{
    return {std::clamp(rgb.r, 0.0, 1.0), std::clamp(rgb.g, 0.0, 1.0), std::clamp(rgb.b, 0.0, 1.0)};
}

TColor ToColor(const Rgb& rgb)
{
    const Rgb c = Clip(rgb);
    return MakeColor(HSLUtils::RoundChannel(c.r), HSLUtils::RoundChannel(c.g), HSLUtils::RoundChannel(c.b));
}

Rgb GamutMapRgb(const Lch& origin)
{
    if (origin.L >= 1)
        return {1, 1, 1};
    if (origin.L <= 0)
        return {0, 0, 0};
    // In gamut and clipped alike in linear light, where the transfer curve
    // (which keeps 0 and 1 and rises between) changes neither test; the hue
    // is fixed, so its cosine and sine are taken once.
    const LD h = origin.H / kDegreesPerRadian;
    const double cosH = std::cos(h), sinH = std::sin(h);
    const auto labAt = [&](double chroma) { return Lab{origin.L, chroma * cosH, chroma * sinH}; };
    const auto encoded = [](const Rgb& linear) {
        return Rgb{LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b)};
    };
    const Lab originLab = labAt(origin.C);
    const Rgb linear = LabToLinearSrgb(originLab);
    if (InGamut(linear))
        return encoded(linear);
    Rgb clipped = Clip(linear);
    double E = DeltaEOK(LinearSrgbToLab(clipped.r, clipped.g, clipped.b), originLab);
    if (E < kGamutJnd)
        return encoded(clipped);
    double min = 0;
    double max = origin.C;
    bool minInGamut = true;
    while (max - min > kGamutEpsilon) {
        const double chroma = (LD(min) + max) / 2;
        const Lab current = labAt(chroma);
        const Rgb currentLinear = LabToLinearSrgb(current);
        if (minInGamut && InGamut(currentLinear)) {
            min = chroma;
            continue;
        }
        clipped = Clip(currentLinear);
        E = DeltaEOK(LinearSrgbToLab(clipped.r, clipped.g, clipped.b), current);
        if (E < kGamutJnd) {
            if (kGamutJnd - E < kGamutEpsilon)
                return encoded(clipped);
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return encoded(clipped);
}

TColor GamutMap(const Lch& lch) { return ToColor(GamutMapRgb(lch)); }

namespace {

long long powerOfTen(int decimals)
{
    long long unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    return unit;
}

// Writes n / 10^decimals with exactly `decimals` digits after the point at p
// and returns the end. Numbers are assembled by hand: the CSS text is made
// for every colour of a sweep, and QString's formatting costs ten times more.
char* writeFixed(char* p, long long n, int decimals)
{
    if (n < 0) {
        *p++ = '-';
        n = -n;
    }
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0 || count <= decimals);
    while (count > 0) {
        if (count == decimals)
            *p++ = '.';
        *p++ = digits[--count];
    }
    return p;
}

char* writeText(char* p, const char* text)
{
    while (*text)
        *p++ = *text++;
    return p;
}

// The hue in units of 10^-decimals degrees, rounded on its own last digit so
// that a hue a hair below 360 reads 0.
long long hueUnits(double hue, int decimals)
{
    const long long unit = powerOfTen(decimals);
    long long n = std::llrint(LD(hue) * unit);
    return n >= 360 * unit ? n - 360 * unit : n;
}

// "L C H" or the CSS form, from the colour's OKLCH.
QString lchText(const Lch& lch, bool css)
{
    const int lDecimals = css ? 2 : 7, cDecimals = css ? 5 : 7, hDecimals = css ? 2 : 4;
    char buffer[96];
    char* p = buffer;
    if (css)
        p = writeText(p, "oklch(");
    p = writeFixed(p, std::llrint(LD(lch.L) * (css ? 100 : 1) * powerOfTen(lDecimals)), lDecimals);
    if (css)
        *p++ = '%';
    *p++ = ' ';
    p = writeFixed(p, std::llrint(LD(lch.C) * powerOfTen(cDecimals)), cDecimals);
    *p++ = ' ';
    p = IsPowerless(lch.C) ? writeText(p, "none") : writeFixed(p, hueUnits(lch.H, hDecimals), hDecimals);
    if (css)
        *p++ = ')';
    return QString::fromLatin1(buffer, p - buffer);
}

} // namespace

QString FixedText(long double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 9);
    char buffer[40];
    const char* end = writeFixed(buffer, std::llrint(value * powerOfTen(decimals)), decimals);
    return QString::fromLatin1(buffer, end - buffer);
}

QString CssOklch(TColor color) { return lchText(ToLch(color), true); }

QString OklchText(TColor color) { return lchText(ToLch(color), false); }

} // namespace OkColor
