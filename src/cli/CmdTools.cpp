// The tools' logic: mix, contrast, analyze, ramp.
#include "CliCommand.h"

#include "Analyzer.h"
#include "Contrast.h"
#include "HSLUtils.h"
#include "Mixer.h"
#include "Ramp.h"
#include "ToolsError.h"

namespace {

// Shared failure for any argument that should have been a colour; the offending text is quoted
// back as given.
CliStatus notAColour(const QString& text)
{
    return CliStatus::fail(QStringLiteral("not a colour: \"%1\" (expected RRGGBB or #RRGGBB)").arg(text));
}

// The value after the option at args[i], advancing i onto it; nothing when
// the option is the last argument.
std::optional<QString> optionValue(const QStringList& args, qsizetype& i)
{
    // When the option is last, i is left alone so the caller's loop ends normally; otherwise i
    // lands on the value and the loop's ++i steps past it.
    if (i + 1 >= args.size())
        return std::nullopt;
    ++i;
    return args[i];
}

// Options and colours may come in any order; every argument that is not --steps or --path must be
// a colour, and exactly two are needed. Without options it prints a one-step linear mix.
CliStatus runMix(const QStringList& args, QTextStream& out, QTextStream&)
{
    int steps = 1;
    Tools::MixPath path = Tools::MixPath::Linear;
    QList<TColor> ends;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--steps")) {
            const auto v = optionValue(args, i);
            bool ok = false;
            // A missing value leaves ok false, so the failure below quotes an empty string.
            steps = v ? v->toInt(&ok) : 0;
            // The message always names StepsOutOfRange, whether the text was not a number or
            // CheckMixSteps refused it.
            if (!ok || Tools::CheckMixSteps(steps) != ToolsError::None)
                return CliStatus::fail(QStringLiteral("--steps \"%1\": %2")
                                           .arg(v.value_or(QString()),
                                                ToolsErrorText(ToolsError::StepsOutOfRange)));
        } else if (a == QLatin1String("--path")) {
            const auto v = optionValue(args, i);
            // Empty both when the value is missing and when the name is unknown, so both give the
            // same UnknownMixPath failure.
            const auto p = v ? Tools::MixPathFromName(*v) : std::nullopt;
            if (!p)
                return CliStatus::fail(QStringLiteral("--path \"%1\": %2")
                                           .arg(v.value_or(QString()),
                                                ToolsErrorText(ToolsError::UnknownMixPath)));
            path = *p;
        } else {
            // An unknown option such as "--step" also ends up here and is reported as "not a
            // colour".
            const auto c = ParseColorArgument(a);
            if (!c)
                return notAColour(a);
            ends.append(*c);
        }
    }
    // One colour, or three or more, gives the usage text rather than a partial mix.
    if (ends.size() != 2)
        return CliStatus::fail(QStringLiteral("usage: mix --steps N --path linear|cw|ccw|oklab|oklch START END"));
    for (TColor c : Tools::MixColors(ends[0], ends[1], steps, path))
        out << FormatColor(c) << '\n';
    return CliStatus::ok();
}

// The --report flag may appear anywhere and any number of times; all other arguments must be
// colours.
CliStatus runContrast(const QStringList& args, QTextStream& out, QTextStream&)
{
    bool report = false;
    QList<TColor> colors;
    for (const QString& a : args) {
        if (a == QLatin1String("--report")) {
            report = true;
            continue;
        }
        const auto c = ParseColorArgument(a);
        if (!c)
            return notAColour(a);
        colors.append(*c);
    }
    // Needs the background plus at least one colour to test.
    if (colors.size() < 2)
        return CliStatus::fail(QStringLiteral("usage: contrast [--report] BG COLOR..."));
    // The first colour is the background wherever --report sits, so "contrast 000000 --report
    // FFFFFF" tests FFFFFF on 000000.
    const TColor bg = colors.first();
    for (qsizetype i = 1; i < colors.size(); ++i) {
        const TColor c = colors[i];
        out << FormatColor(c);
        if (report) {
            // The report prints ratio, WCAG verdict and APCA Lc as tab-separated fields after the
            // colour.
            const double ratio = Tools::ContrastRatio(c, bg);
            out << '\t' << Tools::ContrastRatioText(ratio) << '\t'
                << Tools::WcagVerdictText(Tools::WcagVerdictFor(ratio)) << '\t'
                << Tools::ApcaContrastText(Tools::ApcaContrast(c, bg)) << '\n';
        } else {
            // Without --report the answer is a single yes/no from the brightness-contrast check,
            // written after a space.
            out << (HSLUtils::HasBrightnessContrast(bg, c) ? " yes\n" : " no\n");
        }
    }
    return CliStatus::ok();
}

// "RRGGBB:NAME" (or "#RRGGBB:NAME"); the name is everything after the first
// colon and may be empty or hold further colons.
std::optional<TFavColor> parseFavorite(const QString& text)
{
    // The first colon splits: "FF0000:a:b" gives colour FF0000 and name "a:b", and "FF0000:" gives
    // an empty name.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const auto c = ParseColorArgument(text.left(colon));
    if (!c)
        return std::nullopt;
    TFavColor f = TFavColor::fromColor(*c, false);
    f.Name = text.mid(colon + 1);
    return f;
}

// Each --fav adds a favourite in order; --bg is required and a later --bg replaces an earlier one.
// Its range is checked only once the favourites are known.
CliStatus runAnalyze(const QStringList& args, QTextStream& out, QTextStream&)
{
    std::optional<int> background;
    QList<TFavColor> favorites;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--bg")) {
            const auto v = optionValue(args, i);
            bool ok = false;
            // A missing value or non-numeric text leaves ok false, so the -1 is never used.
            const int index = v ? v->toInt(&ok) : -1;
            if (!ok)
                return CliStatus::fail(QStringLiteral("--bg \"%1\": not an entry number").arg(v.value_or(QString())));
            background = index;
        } else if (a == QLatin1String("--fav")) {
            const auto v = optionValue(args, i);
            const auto f = v ? parseFavorite(*v) : std::nullopt;
            if (!f)
                return CliStatus::fail(QStringLiteral("--fav \"%1\": expected RRGGBB:NAME").arg(v.value_or(QString())));
            favorites.append(*f);
        } else {
            return CliStatus::fail(QStringLiteral("unexpected argument \"%1\" (usage: analyze --bg I --fav RRGGBB:NAME ...)")
                                       .arg(a));
        }
    }
    if (!background)
        return CliStatus::fail(QStringLiteral("usage: analyze --bg I --fav RRGGBB:NAME ..."));
    Tools::TAnalyzerModel model;
    // The favourites are loaded first, so the background index is checked against the list built
    // from them; the failure below reports that list's last index.
    model.refresh(favorites);
    if (const ToolsError e = model.selectBackground(*background); e != ToolsError::None)
        return CliStatus::fail(QStringLiteral("--bg %1: %2 (0 .. %3)")
                                   .arg(*background)
                                   .arg(ToolsErrorText(e))
                                   .arg(model.backgrounds().size() - 1));
    // One line per text colour the analyzer offers for the chosen background: RRGGBB, a tab, then
    // the name.
    for (const Tools::AnalyzerEntry& e : model.texts())
        out << FormatColor(e.color) << '\t' << e.name << '\n';
    return CliStatus::ok();
}

const QString rampUsage = QStringLiteral(
    "usage: ramp BASE [--steps N] [--light L] [--dark L] [--hue-shift D], or ramp BASE --contrast BG R1,R2,...");

// The ramp's option at args[i]: the value in `value`, or a failure.
CliStatus rampNumber(const QStringList& args, qsizetype& i, double low, double high, ToolsError error, double& value)
{
    // The option is copied before optionValue moves i onto its value, so the message names the
    // option.
    const QString option = args[i];
    const auto v = optionValue(args, i);
    const auto number = v ? ParseNumberArgument(*v, low, high) : std::nullopt;
    if (!number)
        return CliStatus::fail(QStringLiteral("%1 \"%2\": %3").arg(option, v.value_or(QString()), ToolsErrorText(error)));
    value = *number;
    return CliStatus::ok();
}

// Two modes: a tint-and-shade ramp of BASE shaped by --steps, --light, --dark and --hue-shift, or
// with --contrast one colour per target ratio against BG. The modes exclude each other, and this
// is checked only after every argument has parsed.
CliStatus runRamp(const QStringList& args, QTextStream& out, QTextStream&)
{
    Tools::RampOptions options;
    bool shaped = false;
    std::optional<TColor> base;
    std::optional<TColor> background;
    QList<double> targets;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Failures of the numeric options are held in s and returned at the end of the iteration,
        // so each branch needs no early return.
        CliStatus s = CliStatus::ok();
        double v = 0;
        if (a == QLatin1String("--steps")) {
            s = rampNumber(args, i, Tools::kMinRampSteps, Tools::kMaxRampSteps, ToolsError::RampStepsOutOfRange, v);
            // Integers only: "--steps 5.5" passes the range check but fails here; by now args[i]
            // is the value, so the message quotes it.
            if (s.error.isEmpty() && v != std::floor(v))
                s = CliStatus::fail(QStringLiteral("--steps \"%1\": %2").arg(args[i], ToolsErrorText(ToolsError::RampStepsOutOfRange)));
            options.steps = int(v);
            shaped = true;
        } else if (a == QLatin1String("--light") || a == QLatin1String("--dark")) {
            s = rampNumber(args, i, 0, 1, ToolsError::LightnessOutOfRange, v);
            (a == QLatin1String("--light") ? options.light : options.dark) = v;
            shaped = true;
        } else if (a == QLatin1String("--hue-shift")) {
            // The value goes straight into hueShift; a failure is returned before it is used.
            s = rampNumber(args, i, -360, 360, ToolsError::HueShiftOutOfRange, options.hueShift);
            shaped = true;
        } else if (a == QLatin1String("--contrast")) {
            // --contrast takes two values, a background colour and a comma-separated ratio list.
            // Both are stored only when both parse, and a repeated --contrast replaces the earlier
            // pair.
            const auto bg = optionValue(args, i);
            const auto c = bg ? ParseColorArgument(*bg) : std::nullopt;
            if (!c)
                return CliStatus::fail(QStringLiteral("--contrast \"%1\": expected a background RRGGBB").arg(bg.value_or(QString())));
            const auto list = optionValue(args, i);
            // The default message stands when the list is missing; ParseContrastTargets may
            // replace it with a more precise one.
            QString error = QStringLiteral("expected target ratios R1,R2,...");
            const auto parsed = list ? Tools::ParseContrastTargets(*list, error) : std::nullopt;
            if (!parsed)
                return CliStatus::fail(QStringLiteral("--contrast: ") + error);
            background = *c;
            targets = *parsed;
        } else if (const auto c = ParseColorArgument(a); c && !base) {
            base = *c;
        } else {
            return c ? CliStatus::fail(rampUsage) : notAColour(a);
        }
        if (!s.error.isEmpty())
            return s;
    }
    if (!base)
        return CliStatus::fail(rampUsage);
    // Without --contrast, the tint ramp's colours are printed one per line.
    if (!background) {
        for (TColor c : Tools::TintRamp(*base, options))
            out << FormatColor(c) << '\n';
        return CliStatus::ok();
    }
    if (shaped)
        return CliStatus::fail(QStringLiteral("--contrast takes no --steps, --light, --dark or --hue-shift"));
    // Each ratio that cannot be met prints "unreachable" in its place, so output lines stay
    // aligned with the targets.
    int unreachable = 0;
    for (const std::optional<TColor>& c : Tools::ContrastRamp(*base, *background, targets)) {
        out << (c ? FormatColor(*c) : QStringLiteral("unreachable")) << '\n';
        unreachable += !c;
    }
    // failedWork rather than fail: the reachable colours have already been printed, and the
    // summary reports how many ratios were missed and on which side of the background.
    if (unreachable > 0)
        return CliStatus::failedWork(QStringLiteral("%1 of %2 target ratios cannot be met on the %3 side of %4")
                                         .arg(unreachable)
                                         .arg(targets.size())
                                         .arg(Tools::ContrastOnDarkerSide(*background) ? QStringLiteral("darker")
                                                                                       : QStringLiteral("lighter"))
                                         .arg(FormatColor(*background)));
    return CliStatus::ok();
}

// Each registrar is built at namespace scope, registering its command with the name, usage line,
// help text and handler given here.
const CliRegistrar mix({"mix", "--steps N --path linear|cw|ccw|oklab|oklch START END",
                        "print the colour mixer's list: START, N (1..58) blended colours, END; oklab blends "
                        "through OKLab, oklch through OKLCH the shorter way round the hue",
                        runMix});
const CliRegistrar ramp({"ramp", "BASE [--steps N] [--light L] [--dark L] [--hue-shift D] | BASE --contrast BG R1,R2,...",
                         "print a tint-and-shade ramp of BASE in OKLCH (N 3..25, default 11, lightest first), or for "
                         "each target WCAG ratio the colour of BASE's hue and chroma nearest it against BG "
                         "(unreachable: exit 1)",
                         runRamp});
const CliRegistrar contrast({"contrast", "[--report] BG COLOR...",
                             "whether each COLOR reads as text on BG (yes/no); --report: WCAG ratio, verdict "
                             "and APCA Lc",
                             runContrast});
const CliRegistrar analyze({"analyze", "--bg I --fav RRGGBB:NAME ...",
                            "print the analyzer's text colours for background entry I (favourites from 0, then "
                            "White, then Black)",
                            runAnalyze});

} // namespace
