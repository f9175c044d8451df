/*
 * Checks the mixer's helpers as plain functions. Blends of each path are compared with fixed
 * examples, and the linear and radial paths with a reference recomputed element by element over
 * thousands of seeded random ends. Further tests cover path names, list order and the step range,
 * and adding a blend to favourites under each naming style. The rest cover the swatch strip's hit
 * test and layout, the channel bars' value, marker and stripe arithmetic, and the correction of
 * typed number boxes.
 */
#include "Mixer.h"

#include "HSLUtils.h"
#include "TFavoritesList.h"
#include "TestRegistry.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using Tools::MixPath;

// QTest columns hold only metatypes; without these declarations the data rows carrying colours and
// paths would not compile.
Q_DECLARE_METATYPE(TColor)
Q_DECLARE_METATYPE(Tools::MixPath)

namespace {

// Only for literals known to parse: the optional from HexToColor is dereferenced without a check.
TColor hex(const char* text)
{
    return *HSLUtils::HexToColor(QString::fromLatin1(text));
}

// Lists are compared as hex text so that a failing QCOMPARE prints colours that can be matched
// against the rows.
QStringList hexList(const QList<TColor>& colors)
{
    QStringList out;
    for (TColor c : colors)
        out << HSLUtils::ColorToHex(c);
    return out;
}

// The blend written out again from its description, one element at a time
// (no shared list, no helper of the library): the linear real step kept as a
// double, the radial hue walked step by step and wrapped once per step.
TColor referenceElement(TColor a, TColor b, int n, MixPath path, int i)
{
    // Linear path, one byte at a time counted from the low end: the step is the real difference
    // over n + 1, and lrint rounds ties to even in the default rounding mode. For black to white
    // with n = 1, d = -127.5, so element 1 is 127.5 and rounds to 128, the 808080 of the first
    // example.
    if (path == MixPath::Linear) {
        int ch[3];
        for (int k = 0; k < 3; ++k) {
            const int shift = 8 * k;
            const int c1 = int((std::uint32_t(a) >> shift) & 0xFF);
            const int c2 = int((std::uint32_t(b) >> shift) & 0xFF);
            const double d = (c1 - c2) / (long double)(n + 1);
            ch[k] = int(std::lrint(c1 - (long double)i * d));
        }
        return MakeColor(ch[0], ch[1], ch[2]);
    }
    // Radial paths: the wraps by 1 below treat hue as a fraction of a turn.
    double h1, s1, l1, h2, s2, l2;
    HSLUtils::RGBToHSL(a, h1, s1, l1);
    HSLUtils::RGBToHSL(b, h2, s2, l2);
    const bool cw = path == MixPath::Clockwise;
    // Clockwise means rising hue, and a negative distance gets a full turn added. For blue to red
    // clockwise, 0 - 2/3 is negative, so dist = 1 - 2/3 = 1/3 and one step is 1/6. Then h = 2/3 +
    // 1/6 = 5/6 is magenta, the FF00FF of that example.
    double dist = cw ? (long double)h2 - h1 : (long double)h1 - h2;
    if (dist < 0)
        dist = (cw ? (long double)h2 + 1 : (long double)h1 + 1) - (cw ? h1 : h2);
    const double step = dist / (long double)(n + 1);
    double h = h1;
    for (int k = 0; k < i; ++k) {
        h = cw ? (long double)h + step : (long double)h - step;
        // The comparisons are strict: a hue of exactly 1, or exactly 0 going counter-clockwise, is
        // left unwrapped.
        if (cw && h > 1)
            h = (long double)h - 1;
        if (!cw && h < 0)
            h = (long double)h + 1;
    }
    // Saturation and lightness move in equal straight steps, without any wrap.
    const double ds = ((long double)s2 - s1) / (n + 1);
    const double dl = ((long double)l2 - l1) / (n + 1);
    return HSLUtils::HSLToRGB(h, s1 + (long double)i * ds, l1 + (long double)i * dl);
}

} // namespace

class tst_Mixer : public QObject {
    Q_OBJECT
private slots:
    void examples_data();
    void examples();
    void randomSweep_data();
    void randomSweep();
    void linearStaysWithinHalfOfExact();
    void pathNames_data();
    void pathNames();
    void addAllNames_data();
    void addAllNames();
    void stripHitTest_data();
    void stripHitTest();
    void stripLayoutAgreesWithHitTest();
    void bars_data();
    void bars();
    void numberBoxes_data();
    void numberBoxes();
};

void tst_Mixer::examples_data()
{
    QTest::addColumn<TColor>("start");
    QTest::addColumn<TColor>("end");
    QTest::addColumn<int>("steps");
    QTest::addColumn<MixPath>("path");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("1 step black white, 127.5 to 128")
        << clBlack << clWhite << 1 << MixPath::Linear << QStringList{"000000", "808080", "FFFFFF"};
    QTest::newRow("3 steps black white")
        << clBlack << clWhite << 3 << MixPath::Linear
        << QStringList{"000000", "404040", "808080", "BFBFBF", "FFFFFF"};
    QTest::newRow("white to black descends") << clWhite << clBlack << 3 << MixPath::Linear
                                             << QStringList{"FFFFFF", "BFBFBF", "808080", "404040", "000000"};
    QTest::newRow("channels apart") << hex("FF0000") << hex("0000FF") << 1 << MixPath::Linear
                                    << QStringList{"FF0000", "800080", "0000FF"};
    QTest::newRow("red to blue clockwise through green")
        << hex("FF0000") << hex("0000FF") << 1 << MixPath::Clockwise << QStringList{"FF0000", "00FF00", "0000FF"};
    QTest::newRow("red to blue counter-clockwise through magenta")
        << hex("FF0000") << hex("0000FF") << 1 << MixPath::CounterClockwise
        << QStringList{"FF0000", "FF00FF", "0000FF"};
    QTest::newRow("blue to red clockwise wraps through magenta")
        << hex("0000FF") << hex("FF0000") << 1 << MixPath::Clockwise << QStringList{"0000FF", "FF00FF", "FF0000"};
    // Hue goes from 0 to 1/3 in steps of 1/9 turn (40 degrees). At 40 degrees green is 40/60 of
    // 255 = 170 (AA), and at 80 degrees red has fallen to 170, giving FFAA00 and AAFF00.
    QTest::newRow("red to green clockwise, two steps")
        << hex("FF0000") << hex("00FF00") << 2 << MixPath::Clockwise
        << QStringList{"FF0000", "FFAA00", "AAFF00", "00FF00"};
    // Equal ends give n + 2 copies of the same colour on either kind of path.
    QTest::newRow("equal ends linear") << hex("336699") << hex("336699") << 4 << MixPath::Linear
                                       << QStringList(6, QStringLiteral("336699"));
    QTest::newRow("equal ends radial") << hex("336699") << hex("336699") << 2 << MixPath::CounterClockwise
                                       << QStringList(4, QStringLiteral("336699"));
    // A grey end counts as red: from blue the clockwise way to red passes
    // magenta, at half the saturation.
    QTest::newRow("blue to grey clockwise")
        << hex("0000FF") << hex("808080") << 1 << MixPath::Clockwise << QStringList{"0000FF", "BF40BF", "808080"};
    QTest::newRow("top byte of an end is dropped")
        << ColorFromValue(0xFF000000u) << clWhite << 1 << MixPath::Linear << QStringList{"000000", "808080", "FFFFFF"};
    // The perceptual paths as Color.js mixes (color-mix() of CSS Color 5,
    // "shorter" hue) and gamut-maps (CSS Color 4) them.
    QTest::newRow("OKLab black white: L 0.5") << clBlack << clWhite << 1 << MixPath::Oklab
                                               << QStringList{"000000", "636363", "FFFFFF"};
    QTest::newRow("OKLab red blue") << hex("FF0000") << hex("0000FF") << 3 << MixPath::Oklab
                                    << QStringList{"FF0000", "C6496D", "8C53A2", "5147D2", "0000FF"};
    QTest::newRow("OKLCH red blue, the shorter way through magenta")
        << hex("FF0000") << hex("0000FF") << 3 << MixPath::Oklch
        << QStringList{"FF0000", "E4007B", "B700BE", "7A00F1", "0000FF"};
    QTest::newRow("OKLCH yellow blue, gamut-mapped") << hex("FFFF00") << hex("0000FF") << 2 << MixPath::Oklch
                                                     << QStringList{"FFFF00", "00E291", "009AB5", "0000FF"};
    QTest::newRow("OKLCH white blue keeps the blue hue")
        << clWhite << hex("0000FF") << 1 << MixPath::Oklch << QStringList{"FFFFFF", "74A3FF", "0000FF"};
    QTest::newRow("OKLCH grey orange keeps the orange hue")
        << hex("808080") << hex("FF6600") << 1 << MixPath::Oklch << QStringList{"808080", "C2795A", "FF6600"};
}

void tst_Mixer::examples()
{
    QFETCH(TColor, start);
    QFETCH(TColor, end);
    QFETCH(int, steps);
    QFETCH(MixPath, path);
    QFETCH(QStringList, list);
    QCOMPARE(hexList(Tools::MixColors(start, end, steps, path)), list);
}

void tst_Mixer::randomSweep_data()
{
    QTest::addColumn<MixPath>("path");
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make each row draw the same 3000 cases on every run, so a failure can be
    // repeated.
    QTest::newRow("linear") << MixPath::Linear << 0x5eed0001u;
    QTest::newRow("clockwise") << MixPath::Clockwise << 0x5eed0002u;
    QTest::newRow("counter-clockwise") << MixPath::CounterClockwise << 0x5eed0003u;
}

void tst_Mixer::randomSweep()
{
    QFETCH(MixPath, path);
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    // One list is rebuilt every round, so BuildMixColors must size and fill it correctly whatever
    // a longer or shorter earlier blend left in it.
    QList<TColor> reused;
    for (int round = 0; round < 3000; ++round) {
        // Drawn below 0x1000000, so the top byte is always zero and the ends can compare equal to
        // the list's first and last colours.
        TColor a = TColor(rng.bounded(0x1000000u));
        TColor b = TColor(rng.bounded(0x1000000u));
        // Every tenth round the start becomes grey by copying its red byte into all three
        // channels, covering the hue-0 case of the radial paths.
        if (round % 10 == 0) // greys, whose hue counts as 0
            a = MakeColor(RedOf(a), RedOf(a), RedOf(a));
        // bounded(1, 59) excludes 59, so n runs from 1 to 58, the range CheckMixSteps accepts.
        const int n = int(rng.bounded(1, 59));
        Tools::BuildMixColors(reused, a, b, n, path);
        // Both ends are in the list, so n steps give n + 2 colours.
        QCOMPARE(reused.size(), n + 2);
        QCOMPARE(reused.first(), a);
        QCOMPARE(reused.last(), b);
        for (int i = 1; i <= n; ++i) {
            const TColor want = referenceElement(a, b, n, path, i);
            // QFAIL with a built message rather than QCOMPARE, so the report names the ends, the
            // step count and the element, not just two colours.
            if (reused[i] != want)
                QFAIL(qPrintable(QStringLiteral("%1 -> %2, %3 steps, element %4: %5, expected %6")
                                     .arg(HSLUtils::ColorToHex(a), HSLUtils::ColorToHex(b))
                                     .arg(n)
                                     .arg(i)
                                     .arg(HSLUtils::ColorToHex(reused[i]), HSLUtils::ColorToHex(want))));
        }
    }
}

void tst_Mixer::linearStaysWithinHalfOfExact()
{
    // Against exact fractions: each channel is the nearest integer to
    // c1 + i (c2 - c1) / (n + 1), give or take the rounding of a half.
    QRandomGenerator rng(0x11ea4);
    for (int round = 0; round < 2000; ++round) {
        const TColor a = TColor(rng.bounded(0x1000000u));
        const TColor b = TColor(rng.bounded(0x1000000u));
        const int n = int(rng.bounded(1, 59));
        const QList<TColor> list = Tools::MixColors(a, b, n, MixPath::Linear);
        // The ends, i = 0 and i = n + 1, go through the same check as the steps between them.
        for (int i = 0; i <= n + 1; ++i) {
            const int got[3] = {RedOf(list[i]), GreenOf(list[i]), BlueOf(list[i])};
            const int c1[3] = {RedOf(a), GreenOf(a), BlueOf(a)};
            const int c2[3] = {RedOf(b), GreenOf(b), BlueOf(b)};
            for (int k = 0; k < 3; ++k) {
                // Multiplying through by n + 1 keeps the check in integers: |got - exact| <= 1/2
                // becomes 2 * |got * (n + 1) - num| <= n + 1. For black to white with n = 1,
                // element 1 has num = 255 and got = 128, so diff = 1 and 2 <= 2 holds.
                const long long num = (long long)c1[k] * (n + 1) + (long long)i * (c2[k] - c1[k]);
                const long long diff = std::llabs((long long)got[k] * (n + 1) - num);
                QVERIFY2(2 * diff <= n + 1, qPrintable(QStringLiteral("step %1 of %2").arg(i).arg(n)));
            }
        }
    }
}

void tst_Mixer::pathNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("path");
    // Names match exactly: a capitalised name, a list caption and empty text all give no path,
    // written -1 here.
    QTest::newRow("linear") << "linear" << int(MixPath::Linear);
    QTest::newRow("cw") << "cw" << int(MixPath::Clockwise);
    QTest::newRow("ccw") << "ccw" << int(MixPath::CounterClockwise);
    QTest::newRow("oklab") << "oklab" << int(MixPath::Oklab);
    QTest::newRow("oklch") << "oklch" << int(MixPath::Oklch);
    QTest::newRow("capitals") << "Linear" << -1;
    QTest::newRow("caption is no name") << "Radial [clockwise]" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_Mixer::pathNames()
{
    QFETCH(QString, name);
    QFETCH(int, path);
    const auto p = Tools::MixPathFromName(name);
    QCOMPARE(p ? int(*p) : -1, path);
    // The list's captions stand in the order of the path values.
    for (std::size_t i = 0; i < Tools::kMixPaths.size(); ++i)
        QCOMPARE(int(Tools::kMixPaths[i].path), int(i));
    // Step counts outside 1 to 58 are refused, the same bounds the random tests draw from.
    QCOMPARE(Tools::CheckMixSteps(0), ToolsError::StepsOutOfRange);
    QCOMPARE(Tools::CheckMixSteps(1), ToolsError::None);
    QCOMPARE(Tools::CheckMixSteps(58), ToolsError::None);
    QCOMPARE(Tools::CheckMixSteps(59), ToolsError::StepsOutOfRange);
    // A stored list position past the list, or below it, is the first path.
    QCOMPARE(Tools::MixPathAt(4), MixPath::Oklch);
    QCOMPARE(Tools::MixPathAt(5), MixPath::Linear);
    QCOMPARE(Tools::MixPathAt(-1), MixPath::Linear);
}

void tst_Mixer::addAllNames_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("existing");
    QTest::addColumn<QStringList>("names");
    const QStringList numbered{"Mixed Color 1", "Mixed Color 2", "Mixed Color 3", "Mixed Color 4", "Mixed Color 5"};
    // Style 2 numbers the added colours from 1 whatever is already in the list. Style 0 names them
    // by hex with a '#', style 1 by decimal red,green,blue, and -1 leaves the names empty.
    QTest::newRow("numbered, empty list") << 2 << 0 << numbered;
    QTest::newRow("numbered after two favourites") << 2 << 2 << numbered;
    QTest::newRow("hex names") << 0 << 1
                               << QStringList{"#000000", "#404040", "#808080", "#BFBFBF", "#FFFFFF"};
    QTest::newRow("rgb names") << 1 << 0
                               << QStringList{"0,0,0", "64,64,64", "128,128,128", "191,191,191", "255,255,255"};
    QTest::newRow("no automatic name") << -1 << 0 << QStringList(5, QString());
}

void tst_Mixer::addAllNames()
{
    QFETCH(int, style);
    QFETCH(int, existing);
    QFETCH(QStringList, names);
    TFavoritesList favs;
    favs.setNameStyle(style);
    for (int i = 0; i < existing; ++i)
        favs.AddColorsToFavorites(hex("123456"), QStringLiteral("Own %1").arg(i), true);
    const QList<TColor> mixed = Tools::MixColors(clBlack, clWhite, 3, MixPath::Linear);
    // The return value is the index of the first added colour, which equals the number of
    // favourites before the call.
    QCOMPARE(Tools::AddAllMixedToFavorites(favs, mixed), qsizetype(existing));
    QCOMPARE(favs.count(), qsizetype(existing + 5));
    QStringList got;
    for (qsizetype i = existing; i < favs.count(); ++i) {
        got << favs.at(i).Name;
        QCOMPARE(favs.at(i).Color, mixed[i - existing]);
        // Every mixed colour ends up selected and every earlier favourite unselected. The current
        // index is the first added one, and multipleSelection() still reports false.
        QVERIFY(favs.at(i).Selected);
    }
    QCOMPARE(got, names);
    for (int i = 0; i < existing; ++i)
        QVERIFY(!favs.at(i).Selected);
    QCOMPARE(favs.currentIndex(), existing);
    QVERIFY(!favs.multipleSelection());
    QVERIFY(favs.isModified());
}

void tst_Mixer::stripHitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    // The rows fit a grid of 24-pixel swatches starting at (8, 9), 28 pixels apart across and 27
    // down, twelve to a row. Column 11 spans x 316 to 339 and row 4 starts at y 117 = 9 + 4 * 27,
    // so index 59 = 4 * 12 + 11 sits at (316, 117) and y 141 lies just below it.
    QTest::newRow("first swatch corner") << QPoint(8, 9) << 60 << 0;
    QTest::newRow("first swatch far corner") << QPoint(31, 32) << 60 << 0;
    QTest::newRow("left margin") << QPoint(7, 9) << 60 << -1;
    QTest::newRow("top margin") << QPoint(8, 8) << 60 << -1;
    QTest::newRow("gap x 32") << QPoint(32, 20) << 60 << -1;
    QTest::newRow("gap x 35") << QPoint(35, 20) << 60 << -1;
    QTest::newRow("second column") << QPoint(36, 20) << 60 << 1;
    QTest::newRow("last column") << QPoint(339, 20) << 60 << 11;
    QTest::newRow("x 340 right of the last column") << QPoint(340, 20) << 60 << -1;
    QTest::newRow("gap between rows") << QPoint(20, 33) << 60 << -1;
    QTest::newRow("second row") << QPoint(20, 36) << 60 << 12;
    QTest::newRow("last of 60") << QPoint(316, 117) << 60 << 59;
    QTest::newRow("past the fifth row") << QPoint(316, 141) << 60 << -1;
    // With only 3 colours, x 92 = 8 + 3 * 28 is where a fourth swatch would be, so nothing is hit;
    // x 64 = 8 + 2 * 28 hits the end colour.
    QTest::newRow("past the list") << QPoint(92, 9) << 3 << -1;
    QTest::newRow("end colour of 3") << QPoint(64, 9) << 3 << 2;
}

void tst_Mixer::stripHitTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, count);
    QFETCH(int, index);
    QCOMPARE(Tools::MixSwatchAt(point, count), index);
}

void tst_Mixer::stripLayoutAgreesWithHitTest()
{
    for (int i = 0; i < 60; ++i) {
        // For every one of the 60 swatches, its origin and the corner 23 pixels further on both
        // axes hit it, while a pixel 24 across or 24 down does not.
        const QPoint o = Tools::MixSwatchOrigin(i, 348);
        QCOMPARE(Tools::MixSwatchAt(o, 60), i);
        QCOMPARE(Tools::MixSwatchAt(o + QPoint(23, 23), 60), i);
        QVERIFY(Tools::MixSwatchAt(o + QPoint(24, 0), 60) != i);
        QVERIFY(Tools::MixSwatchAt(o + QPoint(0, 24), 60) != i);
    }
    // Index 12 is the first of the second row and 59 the last of the fifth, matching the hit-test
    // rows.
    QCOMPARE(Tools::MixSwatchOrigin(12, 348), QPoint(8, 36));
    QCOMPARE(Tools::MixSwatchOrigin(59, 348), QPoint(316, 117));
}

void tst_Mixer::bars_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("marker");
    // The rows fit a bar from x 2 to x 104 scaled to 0..255, with fractions dropped and clamping
    // outside the bar. For example, x 5 is 3 pixels in, and 3 * 255 / 102 = 7.5 gives 7; going
    // back, 2 + 7 * 102 / 255 = 4.8 gives marker 4.
    QTest::newRow("left end") << 2 << 0 << 2;
    QTest::newRow("left of the bar") << -40 << 0 << 2;
    QTest::newRow("one pixel in") << 3 << 2 << 2;
    QTest::newRow("three pixels in") << 5 << 7 << 4;
    QTest::newRow("middle") << 53 << 127 << 52;
    QTest::newRow("right end") << 104 << 255 << 104;
    QTest::newRow("right of the bar") << 300 << 255 << 104;
}

void tst_Mixer::bars()
{
    QFETCH(int, x);
    QFETCH(int, value);
    QFETCH(int, marker);
    QCOMPARE(Tools::BarValueFromX(x), value);
    QCOMPARE(Tools::BarMarkerFromValue(value), marker);
    // Stripes run 0 .. 252, half-way stripes rounding to even.
    QCOMPARE(Tools::BarStripeChannel(0), 0);
    QCOMPARE(Tools::BarStripeChannel(1), 2);
    QCOMPARE(Tools::BarStripeChannel(3), 8);
    QCOMPARE(Tools::BarStripeChannel(101), 252);
}

void tst_Mixer::numberBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("value");
    // Values over 255 become 255 and empty or blank text becomes 0, both flagged as replaced.
    // Valid text, leading zeros included, stays as typed, with replaced false and the parsed
    // value.
    QTest::newRow("999") << "999" << "255" << true << 255;
    QTest::newRow("256") << "256" << "255" << true << 255;
    QTest::newRow("255 stays") << "255" << "255" << false << 255;
    QTest::newRow("cleared") << "" << "0" << true << 0;
    QTest::newRow("blank") << "  " << "0" << true << 0;
    QTest::newRow("leading zeros") << "007" << "007" << false << 7;
    QTest::newRow("two digits") << "42" << "42" << false << 42;
}

void tst_Mixer::numberBoxes()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, replaced);
    QFETCH(int, value);
    const Tools::NumberBoxFix fix = Tools::FixNumberBoxText(typed);
    QCOMPARE(fix.text, text);
    QCOMPARE(fix.replaced, replaced);
    QCOMPARE(fix.value, value);
}

TV_REGISTER_TEST(tst_Mixer);
#include "tst_Mixer.moc"
