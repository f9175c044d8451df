// OKLab, OKLCH and the CSS Color 4 gamut mapping against published values:
// Björn Ottosson's XYZ / OKLab pairs, the oklch() examples of the CSS Color 4
// specification, and Color.js (by the specification's editors, vendored in
// data/colorjs, run under node when it is installed) for OKLab to 1e-6 and
// for the gamut mapping. The oklch() text of every colour is read back by a
// reader written here after the specification's conversion code.
#include "OkColor.h"

#include "TestRegistry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

using namespace OkColor;

Q_DECLARE_METATYPE(TColor)

namespace {

// Runs data/colorjs/check.js over the request lines; its answer lines, or a
// reason to skip in `skip`.
QStringList colorJs(const QStringList& requests, QString& skip)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        skip = QStringLiteral("node is not installed (Debian package nodejs): the Color.js comparison is skipped");
        return {};
    }
    QProcess p;
    p.start(node, {QFINDTESTDATA("data/colorjs/check.js")});
    p.write(requests.join(u'\n').toUtf8() + '\n');
    p.closeWriteChannel();
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        skip = QStringLiteral("node did not run check.js: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<double> numbersOf(const QString& line)
{
    QList<double> v;
    for (const QString& part : line.split(u' ', Qt::SkipEmptyParts))
        v << part.toDouble();
    return v;
}

// A colour spread through the cube: every channel value occurs, with many
// combinations, plus the corners.
QList<TColor> sampleColors(int count)
{
    QList<TColor> colors{clBlack, clWhite, MakeColor(255, 0, 0), MakeColor(0, 255, 0), MakeColor(0, 0, 255),
                         MakeColor(255, 255, 0), MakeColor(0, 255, 255), MakeColor(255, 0, 255)};
    for (int i = 0; i < count; ++i)
        colors << ColorFromValue((std::uint32_t(i) * 0x9E3779u) & 0xFFFFFFu);
    return colors;
}

// The reader: oklch() text as this program writes it, read as the CSS Color 4
// specification's sample conversion code does (its own matrices, through
// XYZ), and rounded to 8 bits. Nothing for text that is not of that form.
std::optional<TColor> readCssOklch(QStringView text)
{
    qsizetype p = 0;
    auto expect = [&](const char* s) {
        for (; *s; ++s, ++p)
            if (p == text.size() || text[p] != QLatin1Char(*s))
                return false;
        return true;
    };
    // A CSS number as this program writes it: digits, optionally a point and
    // more digits (exact integers over a power of ten).
    auto number = [&](double& v) {
        long long digits = 0, scale = 1;
        bool any = false, point = false;
        for (; p < text.size(); ++p) {
            const char16_t c = text[p].unicode();
            if (c == '.' && !point) {
                point = true;
            } else if (c >= '0' && c <= '9') {
                digits = digits * 10 + (c - '0');
                if (point)
                    scale *= 10;
                any = true;
            } else {
                break;
            }
        }
        v = double(digits) / double(scale);
        return any;
    };
    double L, C, H = 0;
    if (!expect("oklch(") || !number(L) || !expect("% ") || !number(C) || !expect(" "))
        return std::nullopt;
    if (p < text.size() && text[p] == u'n') {
        if (!expect("none"))
            return std::nullopt;
    } else if (!number(H)) {
        return std::nullopt;
    }
    if (!expect(")") || p != text.size())
        return std::nullopt;
    L /= 100;
    const double hr = H * M_PI / 180;
    const double lab[3] = {L, C * std::cos(hr), C * std::sin(hr)};
    static const double toLms[3][3] = {{1.0, 0.3963377773761749, 0.2158037573099136},
                                       {1.0, -0.1055613458156586, -0.0638541728258133},
                                       {1.0, -0.0894841775298119, -1.2914855480194092}};
    static const double lmsToXyz[3][3] = {{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                                          {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                                          {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}};
    static const double xyzToLinear[3][3] = {{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
                                             {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                                             {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}};
    double lms[3], xyz[3], channel[3];
    for (int i = 0; i < 3; ++i)
        lms[i] = std::pow(toLms[i][0] * lab[0] + toLms[i][1] * lab[1] + toLms[i][2] * lab[2], 3);
    for (int i = 0; i < 3; ++i)
        xyz[i] = lmsToXyz[i][0] * lms[0] + lmsToXyz[i][1] * lms[1] + lmsToXyz[i][2] * lms[2];
    for (int i = 0; i < 3; ++i) {
        const double lin = xyzToLinear[i][0] * xyz[0] + xyzToLinear[i][1] * xyz[1] + xyzToLinear[i][2] * xyz[2];
        const double a = std::fabs(lin);
        const double enc = a <= 0.0031308 ? 12.92 * a : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
        channel[i] = std::clamp(std::round(std::copysign(enc, lin) * 255), 0.0, 255.0);
    }
    return MakeColor(int(channel[0]), int(channel[1]), int(channel[2]));
}

} // namespace

class tst_OkColor : public QObject {
    Q_OBJECT
private slots:
    void publishedXyzPairs_data();
    void publishedXyzPairs();
    void cssOklchExamples_data();
    void cssOklchExamples();
    void agreesWithColorJs();
    void everyColourRoundTrips();
    void texts_data();
    void texts();
    void cssTextReadsBackForEveryColour();
    void cssTextReadByColorJs();
    void gamutMapEnds_data();
    void gamutMapEnds();
    void gamutMapAgreesWithColorJs();
};

// The table of the OKLab post, given to three decimals.
void tst_OkColor::publishedXyzPairs_data()
{
    QTest::addColumn<double>("X");
    QTest::addColumn<double>("Y");
    QTest::addColumn<double>("Z");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("D65 white") << 0.950 << 1.000 << 1.089 << 1.000 << 0.000 << 0.000;
    QTest::newRow("X") << 1.000 << 0.000 << 0.000 << 0.450 << 1.236 << -0.019;
    QTest::newRow("Y") << 0.000 << 1.000 << 0.000 << 0.922 << -0.671 << 0.263;
    QTest::newRow("Z") << 0.000 << 0.000 << 1.000 << 0.153 << -1.415 << -0.449;
}

void tst_OkColor::publishedXyzPairs()
{
    QFETCH(double, X);
    QFETCH(double, Y);
    QFETCH(double, Z);
    QFETCH(double, L);
    QFETCH(double, a);
    QFETCH(double, b);
    const Lab lab = XyzToLab(X, Y, Z);
    QVERIFY2(std::fabs(lab.L - L) <= 0.0005, qPrintable(QString::number(lab.L)));
    QVERIFY2(std::fabs(lab.a - a) <= 0.0005, qPrintable(QString::number(lab.a)));
    QVERIFY2(std::fabs(lab.b - b) <= 0.0005, qPrintable(QString::number(lab.b)));
}

// CSS Color 4's oklch() examples with the sRGB colours it gives for them:
// percentages to four figures (worked with the matrices of the time, so
// they hold to 0.1 % and to the 8-bit colour) and one colour to six figures.
void tst_OkColor::cssOklchExamples_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("40.101% 0.12332 21.555") << 0.40101 << 0.12332 << 21.555 << 0.4906 << 0.1387 << 0.159 << 1e-3;
    QTest::newRow("59.686% 0.15619 49.7694") << 0.59686 << 0.15619 << 49.7694 << 0.7761 << 0.3634 << 0.0245 << 1e-3;
    QTest::newRow("0.65125 0.13138 104.097") << 0.65125 << 0.13138 << 104.097 << 0.6165 << 0.5751 << 0.0928 << 1e-3;
    QTest::newRow("0.66016 0.15546 134.231") << 0.66016 << 0.15546 << 134.231 << 0.4073 << 0.6512 << 0.2235 << 1e-3;
    QTest::newRow("72.322% 0.12403 247.996") << 0.72322 << 0.12403 << 247.996 << 0.3829 << 0.6727 << 0.9385 << 1e-3;
    QTest::newRow("42.1% 48.25% 328.4") << 0.421 << 0.193 << 328.4 << 0.501808 << 0.00257216 << 0.501403 << 1e-6;
}

void tst_OkColor::cssOklchExamples()
{
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, H);
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(double, tolerance);
    const Rgb rgb = ToRgb(Lch{L, C, H});
    QVERIFY2(std::fabs(rgb.r - r) <= tolerance, qPrintable(QString::number(rgb.r, 'g', 9)));
    QVERIFY2(std::fabs(rgb.g - g) <= tolerance, qPrintable(QString::number(rgb.g, 'g', 9)));
    QVERIFY2(std::fabs(rgb.b - b) <= tolerance, qPrintable(QString::number(rgb.b, 'g', 9)));
    QVERIFY(InGamut(rgb));
    QCOMPARE(GamutMap(Lch{L, C, H}), ToColor(Rgb{r, g, b}));
}

// OKLab and OKLCH of 4,104 colours as Color.js computes them, to 1e-6 (the
// hue in degrees to 1e-6 of a turn's worth of chroma, as a hue means little
// near grey).
void tst_OkColor::agreesWithColorJs()
{
    const QList<TColor> colors = sampleColors(4096);
    QStringList requests;
    for (TColor c : colors)
        requests << QStringLiteral("oklab %1 %2 %3").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c));
    QString skip;
    const QStringList answers = colorJs(requests, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QCOMPARE(answers.size(), colors.size());
    double worst = 0;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const QList<double> v = numbersOf(answers[i]);
        QCOMPARE(v.size(), 6);
        const Lab lab = ToLab(colors[i]);
        const Lch lch = ToLch(colors[i]);
        double hueError = 0;
        if (!IsPowerless(lch.C)) {
            const double dh = std::remainder(lch.H - v[5], 360.0);
            hueError = std::fabs(dh) * M_PI / 180 * lch.C; // the distance it makes in the a-b plane
        }
        const double error = std::max({std::fabs(lab.L - v[0]), std::fabs(lab.a - v[1]), std::fabs(lab.b - v[2]),
                                       std::fabs(lch.C - v[4]), hueError});
        worst = std::max(worst, error);
        QVERIFY2(error <= 1e-6, qPrintable(QStringLiteral("%1: %2").arg(ToRgb24(colors[i]), 6, 16).arg(answers[i])));
    }
    qInfo("largest difference from Color.js: %.3g", worst);
}

// Every colour through OKLab and back is itself; every OKLCH is in range.
void tst_OkColor::everyColourRoundTrips()
{
    qint64 misses = 0;
    TColor firstMiss{};
    for (std::uint32_t v = 0; v < (1u << 24); ++v) {
        const TColor c = ColorFromValue(v);
        const Lab lab = ToLab(c);
        if (ToColor(ToRgb(lab)) != c && misses++ == 0)
            firstMiss = c;
        const Lch lch = ToLch(lab);
        if (!(lch.L >= 0 && lch.L <= 1 + 1e-9 && lch.C >= 0 && lch.C < 0.33 && lch.H >= 0 && lch.H < 360))
            QFAIL(qPrintable(QStringLiteral("%1 out of range").arg(v, 6, 16)));
        // Greys, and greys only, have a powerless hue.
        const bool grey = RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c);
        if (grey != IsPowerless(lch.C))
            QFAIL(qPrintable(QStringLiteral("%1: chroma %2").arg(v, 6, 16).arg(lch.C)));
    }
    QVERIFY2(misses == 0, qPrintable(QStringLiteral("%1 misses, first %2").arg(misses).arg(ToRgb24(firstMiss), 6, 16)));
}

// The two text forms (values from Color.js and the CSS examples' colours).
void tst_OkColor::texts_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("plain");
    QTest::newRow("red") << MakeColor(255, 0, 0) << "oklch(62.80% 0.25768 29.23)" << "0.6279554 0.2576833 29.2339";
    QTest::newRow("white") << clWhite << "oklch(100.00% 0.00000 none)" << "1.0000000 0.0000000 none";
    QTest::newRow("black") << clBlack << "oklch(0.00% 0.00000 none)" << "0.0000000 0.0000000 none";
    QTest::newRow("grey 808080") << MakeColor(128, 128, 128) << "oklch(59.99% 0.00000 none)"
                                 << "0.5998708 0.0000000 none";
    QTest::newRow("green 008000") << MakeColor(0, 128, 0) << "oklch(51.98% 0.17686 142.50)"
                                  << "0.5197518 0.1768583 142.4953";
    QTest::newRow("blue") << MakeColor(0, 0, 255) << "oklch(45.20% 0.31321 264.05)" << "0.4520137 0.3132144 264.0520";
}

void tst_OkColor::texts()
{
    QFETCH(TColor, color);
    QFETCH(QString, css);
    QFETCH(QString, plain);
    QCOMPARE(CssOklch(color), css);
    QCOMPARE(OklchText(color), plain);
}

// The reader above gives back the colour whose text it reads, for all
// 16,777,216 colours.
void tst_OkColor::cssTextReadsBackForEveryColour()
{
    qint64 misses = 0;
    QString firstMiss;
    for (std::uint32_t v = 0; v < (1u << 24); ++v) {
        const TColor c = ColorFromValue(v);
        const QString text = CssOklch(c);
        if (readCssOklch(text) != c && misses++ == 0)
            firstMiss = QStringLiteral("%1 %2").arg(v, 6, 16).arg(text);
    }
    QVERIFY2(misses == 0, qPrintable(QStringLiteral("%1 misses, first %2").arg(misses).arg(firstMiss)));
}

// Color.js reads the text of 16,392 colours back as the same 8-bit colours.
void tst_OkColor::cssTextReadByColorJs()
{
    const QList<TColor> colors = sampleColors(16384);
    QStringList requests;
    for (TColor c : colors)
        requests << QStringLiteral("parse ") + CssOklch(c);
    QString skip;
    const QStringList answers = colorJs(requests, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QCOMPARE(answers.size(), colors.size());
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const QList<double> v = numbersOf(answers[i]);
        QVERIFY2(v.size() == 3, qPrintable(answers[i]));
        QVERIFY2(ToColor(Rgb{v[0], v[1], v[2]}) == colors[i], qPrintable(requests[i] + QStringLiteral(" -> ") + answers[i]));
    }
}

void tst_OkColor::gamutMapEnds_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("H");
    QTest::addColumn<TColor>("color");
    QTest::newRow("L 1 is white, whatever the chroma") << 1.0 << 0.3 << 40.0 << clWhite;
    QTest::newRow("L above 1 is white") << 1.2 << 0.0 << 0.0 << clWhite;
    QTest::newRow("L 0 is black") << 0.0 << 0.3 << 250.0 << clBlack;
    QTest::newRow("L below 0 is black") << -0.1 << 0.1 << 0.0 << clBlack;
    QTest::newRow("in gamut: itself") << 0.6279553606 << 0.2576833 << 29.2338851 << MakeColor(255, 0, 0);
}

void tst_OkColor::gamutMapEnds()
{
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, H);
    QFETCH(TColor, color);
    QCOMPARE(GamutMap(Lch{L, C, H}), color);
}

// Out-of-gamut colours over the whole lightness, chroma and hue range map to
// Color.js's CSS gamut mapping to within one 8-bit step per channel.
void tst_OkColor::gamutMapAgreesWithColorJs()
{
    QList<Lch> candidates;
    for (int l = 1; l < 20; ++l)
        for (int h = 0; h < 360; h += 15)
            for (double c : {0.12, 0.2, 0.3, 0.4})
                if (!InGamut(ToRgb(Lch{l / 20.0, c, double(h)})))
                    candidates << Lch{l / 20.0, c, double(h)};
    QVERIFY(candidates.size() > 1000);
    QStringList requests;
    for (const Lch& lch : candidates)
        requests << QStringLiteral("gamut %1 %2 %3").arg(lch.L).arg(lch.C).arg(lch.H);
    QString skip;
    const QStringList answers = colorJs(requests, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QCOMPARE(answers.size(), candidates.size());
    int exact = 0;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QList<double> v = numbersOf(answers[i]);
        QCOMPARE(v.size(), 3);
        const TColor theirs = ToColor(Rgb{v[0], v[1], v[2]});
        const TColor ours = GamutMap(candidates[i]);
        const int step = std::max({std::abs(RedOf(ours) - RedOf(theirs)), std::abs(GreenOf(ours) - GreenOf(theirs)),
                                   std::abs(BlueOf(ours) - BlueOf(theirs))});
        QVERIFY2(step <= 1, qPrintable(requests[i] + QStringLiteral(": %1 against %2")
                                                         .arg(ToRgb24(ours), 6, 16)
                                                         .arg(ToRgb24(theirs), 6, 16)));
        exact += step == 0;
    }
    qInfo("%d of %lld gamut-mapped colours equal to Color.js's", exact, qlonglong(candidates.size()));
}

TV_REGISTER_TEST(tst_OkColor);
#include "tst_OkColor.moc"
