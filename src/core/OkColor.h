#pragma once

#include "TColor.h"

#include <QString>

// Perceptual colour: Björn Ottosson's OKLab and its polar form OKLCH, as the
// CSS Color 4 specification uses them, over sRGB with its transfer curve.
//
// Units: L is 0 (black) .. 1 (white); a and b run about -0.4 .. 0.4; C is
// the chroma sqrt(a^2 + b^2), 0 for a grey; H is the hue angle atan2(b, a)
// in degrees, 0 <= H < 360. Gamma-encoded sRGB channels are reals where 1 is
// full intensity; they fall outside 0..1 for a colour out of the sRGB gamut.
//
// The matrices are the published ones (linear sRGB -> LMS, LMS' -> OKLab and
// their inverses, and XYZ D65 -> LMS); each product is carried in extended
// precision and each named quantity (l, m, s and their cube roots, L, a, b)
// is stored as a double before it is used again.
namespace OkColor {

struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

struct Lch {
    double L = 0;
    double C = 0;
    double H = 0; // degrees, 0 <= H < 360
};

// Gamma-encoded sRGB, 1 = full intensity.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// Below this chroma the hue is powerless (CSS Color 4 writes it "none"):
// the colour reads as a grey, and the hue carries no information.
inline constexpr double kPowerlessChroma = 0.0001;
inline bool IsPowerless(double chroma) { return chroma < kPowerlessChroma; }

// The CSS Color 4 gamut mapping's constants: a clipped colour within
// kGamutJnd (deltaE OK) of its candidate counts as the same colour; the
// chroma search stops at kGamutEpsilon.
inline constexpr double kGamutJnd = 0.02;
inline constexpr double kGamutEpsilon = 0.0001;

// The sRGB transfer curve (IEC 61966-2-1), extended to negative values by
// symmetry as CSS Color 4 does: linear c / 12.92 up to 0.04045, else
// ((c + 0.055) / 1.055)^2.4; and its inverse.
double SrgbToLinear(double c);
double LinearToSrgb(double c);

Lab LinearSrgbToLab(double r, double g, double b);
Rgb LabToLinearSrgb(const Lab& lab);
// CIE XYZ (D65, white Y = 1) to OKLab, through the published XYZ -> LMS matrix.
Lab XyzToLab(double X, double Y, double Z);

Lab ToLab(TColor color);
Lab ToLab(const Rgb& rgb);
Lch ToLch(TColor color);
Lch ToLch(const Lab& lab);
Lab ToLab(const Lch& lch);
// OKLab / OKLCH to gamma-encoded sRGB, not clipped.
Rgb ToRgb(const Lab& lab);
Rgb ToRgb(const Lch& lch);

// deltaE OK: the Euclidean distance in OKLab.
double DeltaEOK(const Lab& x, const Lab& y);

// Every channel within 0..1 (exactly, no tolerance).
bool InGamut(const Rgb& rgb);
// Every channel clamped into 0..1.
Rgb Clip(const Rgb& rgb);
// The 8-bit colour of channels in 0..1 (clamped first): round(x * 255), ties to even.
TColor ToColor(const Rgb& rgb);

// The CSS Color 4 gamut mapping into sRGB ("binary search with local
// MINDE"): L >= 1 is white and L <= 0 black; a colour in gamut is returned as
// it is; otherwise the chroma is reduced by bisection (hue and lightness
// kept) while the clipped colour stays within kGamutJnd of the candidate,
// down to kGamutEpsilon, and the result is the clipped colour.
Rgb GamutMapRgb(const Lch& lch);
TColor GamutMap(const Lch& lch);

// A real as text with exactly `decimals` digits after the point (0..9),
// rounded half to even on the last digit, no exponent, "-" only when the
// rounded value is below zero.
QString FixedText(long double value, int decimals);

// The colour as CSS Color 4 text, "oklch(L% C H)": L in percent with 2
// decimals, C with 5, H in degrees with 2 (0 <= H < 360), or "none" for a
// powerless hue. Read by any CSS Color 4 parser and rounded to 8 bits, the
// text gives the same colour again, for every colour.
QString CssOklch(TColor color);

// "L C H" with L and C to 7 decimals and H to 4, or "none" for a powerless
// hue (the command line's form).
QString OklchText(TColor color);

} // namespace OkColor
