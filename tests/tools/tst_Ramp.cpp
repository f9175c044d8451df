// Tint-and-shade ramps and contrast ramps: each colour measured again in
// OKLab and by its WCAG 2 ratio (the ratios of the greys #767676 and
// #777777 on white, 4.54 and 4.48, are the published ones).
#include "Ramp.h"

#include "Contrast.h"
#include "HSLUtils.h"
#include "OkColor.h"
#include "TFavoritesList.h"
#include "TestRegistry.h"

#include <QTest>

#include <cmath>

// Registers TColor and ToolsError as data-table column types.
Q_DECLARE_METATYPE(TColor)
Q_DECLARE_METATYPE(ToolsError)

namespace {

// Dereferences the parsed result without a check, so it serves only for the hex literals written
// in this file.
TColor hex(const char* text) { return *HSLUtils::HexToColor(QString::fromLatin1(text)); }

// The distance in the a-b plane between two hues at chroma c.
double hueDistance(double h1, double h2, double c)
{
    // std::remainder wraps the difference into [−180, 180], so hues of 350 and 10 are 20 degrees
    // apart. Multiplying by the chroma turns the angle into an arc in the a-b plane: 20 degrees at
    // C = 0.1 is 0.349 × 0.1 ≈ 0.035. The same angle therefore counts for less in duller colours.
    return std::fabs(std::remainder(h1 - h2, 360.0)) * M_PI / 180 * c;
}

} // namespace

class tst_Ramp : public QObject {
    Q_OBJECT
private slots:
    void tintRamp_data();
    void tintRamp();
    void refusedOptions_data();
    void refusedOptions();
    void targets_data();
    void targets();
    void contrastColor_data();
    void contrastColor();
    void contrastRampKeepsOrder();
    void names();
    void addToFavorites();
};

void tst_Ramp::tintRamp_data()
{
    QTest::addColumn<TColor>("base");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("light");
    QTest::addColumn<double>("dark");
    QTest::addColumn<double>("hueShift");
    QTest::newRow("orange, the default 11") << hex("FF6600") << 11 << 0.97 << 0.25 << 0.0;
    QTest::newRow("blue turning 40 degrees") << hex("1E40AF") << 5 << 0.9 << 0.3 << 40.0;
    QTest::newRow("green, 25 steps, turning back") << hex("16A34A") << 25 << 0.98 << 0.2 << -60.0;
    // Light below dark makes the ramp run from dark to light.
    QTest::newRow("dark to light") << hex("7C3AED") << 3 << 0.2 << 0.8 << 0.0;
    // A grey has no hue, so the 90-degree shift must leave every step grey.
    QTest::newRow("grey") << hex("808080") << 7 << 0.97 << 0.25 << 90.0;
    // Lightness 1 and 0 are the ends of the allowed range.
    QTest::newRow("the extremes") << hex("FF0000") << 3 << 1.0 << 0.0 << 0.0;
}

// Step i stands at lightness light + i (dark - light) / (steps - 1) with the
// base's chroma (as far as sRGB holds it) and hue H + D (i / (steps - 1) - 0.5):
// each within the mapping's just-noticeable difference of 0.02.
void tst_Ramp::tintRamp()
{
    QFETCH(TColor, base);
    QFETCH(int, steps);
    QFETCH(double, light);
    QFETCH(double, dark);
    QFETCH(double, hueShift);
    const QList<TColor> ramp = Tools::TintRamp(base, {steps, light, dark, hueShift});
    // The ramp has exactly the requested number of steps.
    QCOMPARE(ramp.size(), qsizetype(steps));
    const OkColor::Lch b = OkColor::ToLch(base);
    // When the base's chroma is too small for its hue to mean anything, only lightness and
    // greyness are checked.
    const bool grey = OkColor::IsPowerless(b.C);
    for (int i = 0; i < steps; ++i) {
        const OkColor::Lch got = OkColor::ToLch(ramp[i]);
        // For the default orange, step 5 of 11 is 0.97 + 5 × (0.25 − 0.97) / 10 = 0.61.
        const double L = light + i * (dark - light) / (steps - 1);
        const QString where = QStringLiteral("step %1: %2").arg(i).arg(HSLUtils::ColorToHex(ramp[i]));
        // The bound is the 0.02 difference plus 0.001 of slack.
        QVERIFY2(std::fabs(got.L - L) <= 0.021, qPrintable(where));
        if (grey) {
            QVERIFY2(RedOf(ramp[i]) == GreenOf(ramp[i]) && GreenOf(ramp[i]) == BlueOf(ramp[i]), qPrintable(where));
            continue;
        }
        // Chroma may fall where sRGB cannot hold it, but it never rises above the base's.
        QVERIFY2(got.C <= b.C + 0.021, qPrintable(where));
        // Below a chroma of 0.03 the hue is not checked.
        if (got.C > 0.03) {
            // The shift is centred on the base hue. With 40 degrees, step 0 sits at H − 20 and the
            // last step at H + 20.
            const double H = b.H + hueShift * (double(i) / (steps - 1) - 0.5);
            QVERIFY2(hueDistance(got.H, H, got.C) <= 0.021, qPrintable(where));
        }
    }
}

void tst_Ramp::refusedOptions_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("light");
    QTest::addColumn<double>("dark");
    QTest::addColumn<double>("hueShift");
    QTest::addColumn<ToolsError>("error");
    QTest::newRow("3 to 25 steps") << 3 << 0.97 << 0.25 << 0.0 << ToolsError::None;
    // 25 steps, lightness 1 to 0 and a full turn of 360 degrees are still accepted.
    QTest::newRow("25 steps, whole range") << 25 << 1.0 << 0.0 << 360.0 << ToolsError::None;
    QTest::newRow("2 steps") << 2 << 0.97 << 0.25 << 0.0 << ToolsError::RampStepsOutOfRange;
    QTest::newRow("26 steps") << 26 << 0.97 << 0.25 << 0.0 << ToolsError::RampStepsOutOfRange;
    QTest::newRow("light below 0") << 11 << -0.01 << 0.25 << 0.0 << ToolsError::LightnessOutOfRange;
    QTest::newRow("dark above 1") << 11 << 0.97 << 1.01 << 0.0 << ToolsError::LightnessOutOfRange;
    // NaN fails every comparison, so it counts as out of range.
    QTest::newRow("lightness not a number") << 11 << std::nan("") << 0.25 << 0.0 << ToolsError::LightnessOutOfRange;
    // The hue shift may not pass a full turn either way.
    QTest::newRow("hue shift past a turn") << 11 << 0.97 << 0.25 << -360.5 << ToolsError::HueShiftOutOfRange;
}

void tst_Ramp::refusedOptions()
{
    QFETCH(int, steps);
    QFETCH(double, light);
    QFETCH(double, dark);
    QFETCH(double, hueShift);
    QFETCH(ToolsError, error);
    QCOMPARE(Tools::CheckRampOptions({steps, light, dark, hueShift}), error);
}

void tst_Ramp::targets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("targets");
    QTest::newRow("three") << "3,4.5,7" << QList<double>{3, 4.5, 7};
    // Blanks around the entries are trimmed away.
    QTest::newRow("blanks around commas") << " 1.5 , 21 " << QList<double>{1.5, 21};
    QTest::newRow("one") << "4.5" << QList<double>{4.5};
    QTest::newRow("1 and 21 are the ends") << "1,21" << QList<double>{1, 21};
    QTest::newRow("empty") << "" << QList<double>{};
    QTest::newRow("blank") << "  " << QList<double>{};
    // One bad entry rejects the whole list, not just that entry.
    QTest::newRow("a word") << "4.5,high" << QList<double>{};
    QTest::newRow("an empty entry") << "3,,7" << QList<double>{};
    QTest::newRow("a trailing comma") << "3,7," << QList<double>{};
    QTest::newRow("below 1") << "0.5" << QList<double>{};
    QTest::newRow("above 21") << "22" << QList<double>{};
    // Both ends, 1 and 21, are allowed. Anything outside them, including infinity, is rejected.
    QTest::newRow("infinite") << "inf" << QList<double>{};
}

void tst_Ramp::targets()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, targets);
    QString error;
    const auto parsed = Tools::ParseContrastTargets(text, error);
    QCOMPARE(parsed.value_or(QList<double>()), targets);
    // An error message is set exactly when parsing gives no list.
    QCOMPARE(error.isEmpty(), parsed.has_value());
}

void tst_Ramp::contrastColor_data()
{
    QTest::addColumn<TColor>("base");
    QTest::addColumn<TColor>("background");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("expected"); // the colour, "any" for any within 2 %, "" for unreachable
    // The 2 % band around 4.5 is 4.41 to 4.59, and both greys fall inside it. #777777 is 0.02 from
    // the target and #767676 is 0.04, so the closer one wins.
    QTest::newRow("grey for AA on white: #777777 (4.48) beats #767676 (4.54)")
        << hex("808080") << clWhite << 4.5 << "777777";
    QTest::newRow("grey 4.54 on white: #767676") << hex("808080") << clWhite << 4.54 << "767676";
    // Black is the only colour that reaches 21 against white.
    QTest::newRow("21 on white is black") << hex("FF6600") << clWhite << 21.0 << "000000";
    QTest::newRow("21 on black is white") << hex("1E40AF") << clBlack << 21.0 << "FFFFFF";
    // A ratio of 1 means no contrast, which against white is white itself.
    QTest::newRow("1 on white is white") << hex("FF6600") << clWhite << 1.0 << "FFFFFF";
    QTest::newRow("orange 4.5 on white") << hex("FF6600") << clWhite << 4.5 << "any";
    QTest::newRow("blue 7 on black") << hex("1E40AF") << clBlack << 7.0 << "any";
    QTest::newRow("green 3 on a dark favourite") << hex("16A34A") << hex("1F2937") << 3.0 << "any";
    // #777777 has luminance 0.184: its colours are darker, black the
    // farthest at 4.69.
    QTest::newRow("darker side: black within 2 % of 4.75") << hex("FF6600") << hex("777777") << 4.75 << "000000";
    QTest::newRow("darker side: 4.6 short of black") << hex("FF6600") << hex("777777") << 4.6 << "any";
    // 2 % below 4.8 is 4.704, which black's 4.69 cannot reach, so no colour is returned.
    QTest::newRow("darker side: 4.8 out of reach") << hex("FF6600") << hex("777777") << 4.8 << "";
    QTest::newRow("darker side: 7 out of reach") << hex("FF6600") << hex("777777") << 7.0 << "";
    // #757575 (0.178) is on the lighter side; white reaches 4.60 against it.
    QTest::newRow("lighter side: 10 out of reach") << hex("FF6600") << hex("757575") << 10.0 << "";
    QTest::newRow("lighter side: 4.5") << hex("FF6600") << hex("757575") << 4.5 << "any";
}

// The colour keeps the base's hue and sits on the background's side, its
// ratio within 2 % of the target.
void tst_Ramp::contrastColor()
{
    QFETCH(TColor, base);
    QFETCH(TColor, background);
    QFETCH(double, target);
    QFETCH(QString, expected);
    const std::optional<TColor> c = Tools::ContrastColor(base, background, target);
    if (expected.isEmpty()) {
        // An unreachable target must give no colour. On failure the message shows the colour that
        // came back.
        QVERIFY2(!c, c ? qPrintable(HSLUtils::ColorToHex(*c)) : "");
        return;
    }
    QVERIFY(c);
    if (expected != QLatin1String("any"))
        QCOMPARE(HSLUtils::ColorToHex(*c), expected);
    const double ratio = Tools::ContrastRatio(*c, background);
    QVERIFY2(std::fabs(ratio - target) <= 0.02 * target, qPrintable(QString::number(ratio)));
    // A background with luminance of 0.18 or more gets a colour no lighter than itself. Any darker
    // background gets one no darker than itself.
    const bool darker = Tools::RelativeLuminance(background) >= 0.18;
    QVERIFY(darker ? Tools::RelativeLuminance(*c) <= Tools::RelativeLuminance(background)
                   : Tools::RelativeLuminance(*c) >= Tools::RelativeLuminance(background));
    const OkColor::Lch got = OkColor::ToLch(*c);
    if (got.C > 0.03)
        QVERIFY2(hueDistance(got.H, OkColor::ToLch(base).H, got.C) <= 0.021, qPrintable(HSLUtils::ColorToHex(*c)));
}

void tst_Ramp::contrastRampKeepsOrder()
{
    // On #777777 the darkest colour, black, reaches only 4.69, so the target 7 cannot be met.
    const QList<std::optional<TColor>> ramp = Tools::ContrastRamp(hex("FF6600"), hex("777777"), {1.5, 7, 3});
    QCOMPARE(ramp.size(), 3);
    // Results stay in the order the targets were given, not sorted, and a target that cannot be
    // met holds an empty slot.
    QVERIFY(ramp[0] && ramp[2] && !ramp[1]);
    // On the darker side, the lower target 1.5 gives a lighter colour than 3.
    QVERIFY(Tools::RelativeLuminance(*ramp[0]) > Tools::RelativeLuminance(*ramp[2]));
}

void tst_Ramp::names()
{
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << Tools::RampNameSuffix(i, 11);
    // An 11-step ramp takes the 50 to 950 scale.
    QCOMPARE(eleven, QStringList({"-50", "-100", "-200", "-300", "-400", "-500", "-600", "-700", "-800", "-900", "-950"}));
    QCOMPARE(Tools::RampNameSuffix(0, 5), QStringLiteral("-1"));
    // Other step counts number the steps from 1.
    QCOMPARE(Tools::RampNameSuffix(4, 5), QStringLiteral("-5"));
    // Index 11 of 12 is the twelfth step, "-12".
    QCOMPARE(Tools::RampNameSuffix(11, 12), QStringLiteral("-12"));

    TFavoritesList favs;
    // A colour that is not a favourite is named by its hex code.
    QCOMPARE(Tools::RampBaseName(favs, hex("FF6600")), QStringLiteral("#FF6600"));
    favs.AddColorsToFavorites(hex("FF6600"), QStringLiteral("brand"), true);
    favs.AddColorsToFavorites(hex("FF6600"), QStringLiteral("accent"), false);
    favs.AddColorsToFavorites(hex("000000"), QStringLiteral("ink"), false);
    favs.setCurrentIndex(2);
    // The current favourite, "ink", holds a different colour, so the name comes from the first
    // favourite that holds the base.
    QCOMPARE(Tools::RampBaseName(favs, hex("FF6600")), QStringLiteral("brand")); // the first that holds it
    favs.setCurrentIndex(1);
    // When the current favourite holds the base, its name is taken ahead of earlier ones.
    QCOMPARE(Tools::RampBaseName(favs, hex("FF6600")), QStringLiteral("accent")); // the current one first
}

// An unreachable target adds nothing; the others keep the number of their place.
void tst_Ramp::addToFavorites()
{
    TFavoritesList favs;
    favs.AddColorsToFavorites(hex("123456"), QStringLiteral("own"), true);
    const QList<std::optional<TColor>> ramp{hex("EEEEEE"), std::nullopt, hex("222222")};
    // The return value counts the colours added. Empty slots are skipped.
    QCOMPARE(Tools::AddRampToFavorites(favs, ramp, QStringLiteral("grey")), 2);
    QCOMPARE(favs.count(), 3);
    // Suffixes number the targets' places, so the colours get "-1" and "-3", with no "-2".
    QCOMPARE(favs.at(1).Name, QStringLiteral("grey-1"));
    QCOMPARE(favs.at(2).Name, QStringLiteral("grey-3"));
    QCOMPARE(favs.at(2).Color, hex("222222"));
    // The added favourites are selected, and the one that was already there is not.
    QVERIFY(!favs.at(0).Selected && favs.at(1).Selected && favs.at(2).Selected);
    // The first added favourite becomes the current one.
    QCOMPARE(favs.currentIndex(), 1);
    QVERIFY(favs.isModified());
    // A ramp with no reachable colour adds nothing and leaves the list as it was.
    QCOMPARE(Tools::AddRampToFavorites(favs, {std::nullopt}, QStringLiteral("none")), 0);
    QCOMPARE(favs.count(), 3);
}

TV_REGISTER_TEST(tst_Ramp);
#include "tst_Ramp.moc"
