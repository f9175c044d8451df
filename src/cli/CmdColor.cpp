// Colour conversions: hsl, hsv, snap, oklch, gamut.
#include "CliCommand.h"

#include "HSLUtils.h"
#include "OkColor.h"

namespace {

// On success the colour is written and the status has an empty error, which is what the callers
// test; on failure the colour is left as it was.
CliStatus withOneColor(const QStringList& args, TColor& color)
{
    if (args.size() != 1)
        return CliStatus::fail(QStringLiteral("expected exactly one colour RRGGBB"));
    const auto c = ParseColorArgument(args.first());
    if (!c)
        return CliStatus::fail(QStringLiteral("not a colour: \"%1\" (expected RRGGBB or #RRGGBB)").arg(args.first()));
    color = *c;
    return CliStatus::ok();
}

QString triple(double a, double b, double c)
{
    // %.17g gives enough significant digits for each double to read back exactly.
    return QString::asprintf("%.17g %.17g %.17g", a, b, c);
}

CliStatus runHsl(const QStringList& args, QTextStream& out, QTextStream&)
{
    TColor color{};
    // A non-empty error ends the command with that status, exit code 2.
    if (CliStatus s = withOneColor(args, color); !s.error.isEmpty())
        return s;
    double h, s, l;
    HSLUtils::RGBToHSL(color, h, s, l);
    out << triple(h, s, l) << '\n';
    return CliStatus::ok();
}

CliStatus runHsv(const QStringList& args, QTextStream& out, QTextStream&)
{
    TColor color{};
    if (CliStatus s = withOneColor(args, color); !s.error.isEmpty())
        return s;
    double h, s, v;
    HSLUtils::RGBToHSV(color, h, s, v);
    out << triple(h, s, v) << '\n';
    return CliStatus::ok();
}

CliStatus runSnap(const QStringList& args, QTextStream& out, QTextStream&)
{
    // The mode comes first and must be followed by at least one colour.
    if (args.size() < 2)
        return CliStatus::fail(QStringLiteral("usage: snap websafe|websmart RRGGBB..."));
    int mode;
    if (args[0] == QLatin1String("websafe"))
        mode = HSLUtils::SnapWebsafe;
    else if (args[0] == QLatin1String("websmart"))
        mode = HSLUtils::SnapWebSmart;
    else
        return CliStatus::fail(QStringLiteral("unknown snap mode \"%1\" (expected websafe or websmart)").arg(args[0]));
    QList<TColor> colors;
    // All colours are parsed before any output, so a bad colour in any position prints nothing at
    // all.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const auto c = ParseColorArgument(args[i]);
        if (!c)
            return CliStatus::fail(QStringLiteral("not a colour: \"%1\" (expected RRGGBB or #RRGGBB)").arg(args[i]));
        colors.append(*c);
    }
    for (TColor c : colors)
        out << FormatColor(HSLUtils::SnapWebColor(c, mode)) << '\n';
    return CliStatus::ok();
}

CliStatus runOklch(const QStringList& args, QTextStream& out, QTextStream&)
{
    bool css = false;
    QList<TColor> colors;
    // --css may stand anywhere among the colours and may be repeated; it turns on CSS text for all
    // of them.
    for (const QString& a : args) {
        if (a == QLatin1String("--css")) {
            css = true;
            continue;
        }
        const auto c = ParseColorArgument(a);
        if (!c)
            return CliStatus::fail(QStringLiteral("not a colour: \"%1\" (expected RRGGBB or #RRGGBB)").arg(a));
        colors.append(*c);
    }
    // Arguments that are only --css, or no arguments at all, are a usage error.
    if (colors.isEmpty())
        return CliStatus::fail(QStringLiteral("usage: oklch [--css] RRGGBB..."));
    for (TColor c : colors)
        out << (css ? OkColor::CssOklch(c) : OkColor::OklchText(c)) << '\n';
    return CliStatus::ok();
}

CliStatus runGamut(const QStringList& args, QTextStream& out, QTextStream&)
{
    // Exactly three numbers are needed: L, C and H.
    if (args.size() != 3)
        return CliStatus::fail(QStringLiteral("usage: gamut L C H (L 0..1, C 0..0.5, H 0..360 degrees or none)"));
    const auto L = ParseNumberArgument(args[0], 0, 1);
    if (!L)
        return CliStatus::fail(QStringLiteral("L \"%1\": expected a lightness 0 to 1").arg(args[0]));
    const auto C = ParseNumberArgument(args[1], 0, 0.5);
    if (!C)
        return CliStatus::fail(QStringLiteral("C \"%1\": expected a chroma 0 to 0.5").arg(args[1]));
    // "none", as `oklch` prints a powerless hue, reads as 0.
    const auto H = args[2] == QLatin1String("none") ? std::optional<double>(0) : ParseNumberArgument(args[2], 0, 360);
    if (!H)
        return CliStatus::fail(QStringLiteral("H \"%1\": expected a hue 0 to 360 degrees or none").arg(args[2]));
    // A hue of 360 is the same as 0 and is folded to it: "0.7 0.1 360" maps like "0.7 0.1 0".
    out << FormatColor(OkColor::GamutMap({*L, *C, *H == 360 ? 0.0 : *H})) << '\n';
    return CliStatus::ok();
}

// Each registrar adds its command to the list during static initialisation, before main() runs.
const CliRegistrar hsl({"hsl", "RRGGBB", "print hue, saturation and lightness (0..1, 17 significant digits)", runHsl});
const CliRegistrar hsv({"hsv", "RRGGBB", "print hue, saturation and value (0..1, 17 significant digits)", runHsv});
const CliRegistrar snap({"snap", "websafe|websmart RRGGBB...", "snap each colour to the websafe or WebSmart grid", runSnap});
const CliRegistrar oklch({"oklch", "[--css] RRGGBB...",
                          "print each colour's OKLCH, \"L C H\" (H in degrees, none for a grey), or with --css as "
                          "oklch() text that reads back to the same colour",
                          runOklch});
const CliRegistrar gamut({"gamut", "L C H", "print the sRGB colour of an OKLCH colour, gamut-mapped as CSS Color 4 does",
                          runGamut});

} // namespace
