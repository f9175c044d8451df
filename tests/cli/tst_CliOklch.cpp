// The perceptual commands: oklch, gamut, mix through OKLab and OKLCH, ramp,
// and custom properties written as oklch(). Expected colours are Color.js's
// (the CSS Color 4 editors' library) for the same requests.
#include "CliRunner.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_CliOklch : public QObject {
    Q_OBJECT
private slots:
    void prints_data();
    void prints();
    void unreachableTargets();
    void refuses_data();
    void refuses();
    void cssVarsAsOklch();
    void cssVarsOklchUnwritable();
};

void tst_CliOklch::prints_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("oklch red") << QStringList{"oklch", "FF0000"} << "0.6279554 0.2576833 29.2339\n";
    QTest::newRow("oklch grey and white: no hue")
        << QStringList{"oklch", "808080", "#ffffff"} << "0.5998708 0.0000000 none\n1.0000000 0.0000000 none\n";
    QTest::newRow("oklch --css") << QStringList{"oklch", "--css", "FF0000", "008000", "000000"}
                                 << "oklch(62.80% 0.25768 29.23)\noklch(51.98% 0.17686 142.50)\noklch(0.00% 0.00000 none)\n";
    QTest::newRow("gamut in gamut: red") << QStringList{"gamut", "0.6279554", "0.2576833", "29.2339"} << "FF0000\n";
    QTest::newRow("gamut of a green sRGB cannot show") << QStringList{"gamut", "0.7", "0.35", "150"} << "00C248\n";
    QTest::newRow("gamut of a powerless hue") << QStringList{"gamut", "0.5998708", "0", "none"} << "808080\n";
    QTest::newRow("gamut L 1 is white") << QStringList{"gamut", "1", "0.4", "360"} << "FFFFFF\n";
    QTest::newRow("mix oklab") << QStringList{"mix", "--path", "oklab", "--steps", "1", "000000", "FFFFFF"}
                               << "000000\n636363\nFFFFFF\n";
    QTest::newRow("mix oklch") << QStringList{"mix", "--steps", "3", "--path", "oklch", "FF0000", "0000FF"}
                               << "FF0000\nE4007B\nB700BE\n7A00F1\n0000FF\n";
    QTest::newRow("ramp, the default 11")
        << QStringList{"ramp", "FF6600"}
        << "FFEDE0\nFFCDB3\nFFAA81\nFF8243\nFA6100\nE04900\nBF3900\n9F2C00\n7F1F00\n611200\n450600\n";
    QTest::newRow("ramp grey, 3 steps") << QStringList{"ramp", "808080", "--steps", "3"} << "F5F5F5\n838383\n222222\n";
    QTest::newRow("ramp with every option")
        << QStringList{"ramp", "#1e40af", "--steps", "5", "--light", "0.9", "--dark", "0.3", "--hue-shift", "40"}
        << "B6E4FF\n68B0FF\n4C77EB\n3F41B6\n300081\n";
    // WCAG: #777777 is 4.48 on white, #767676 4.54.
    QTest::newRow("ramp --contrast") << QStringList{"ramp", "808080", "--contrast", "FFFFFF", "4.5,4.54,21"}
                                     << "777777\n767676\n000000\n";
}

void tst_CliOklch::prints()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const CliRun r = RunCli(args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, out);
}

// #777777 takes darker colours; black reaches only 4.69, within 2 % of 4.75.
void tst_CliOklch::unreachableTargets()
{
    const CliRun r = RunCli({"ramp", "FF6600", "--contrast", "777777", "7,4.75"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QStringLiteral("unreachable\n000000\n"));
    QCOMPARE(r.err, QStringLiteral("tintvale ramp: 1 of 2 target ratios cannot be met on the darker side of 777777\n"));
}

void tst_CliOklch::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("oklch nothing") << QStringList{"oklch"};
    QTest::newRow("oklch --css nothing") << QStringList{"oklch", "--css"};
    QTest::newRow("oklch bad colour after a good one") << QStringList{"oklch", "FF0000", "red"};
    QTest::newRow("gamut two numbers") << QStringList{"gamut", "0.5", "0.1"};
    QTest::newRow("gamut L above 1") << QStringList{"gamut", "1.5", "0.1", "20"};
    QTest::newRow("gamut L negative") << QStringList{"gamut", "-0.1", "0.1", "20"};
    QTest::newRow("gamut C negative") << QStringList{"gamut", "0.5", "-0.1", "20"};
    QTest::newRow("gamut C above 0.5") << QStringList{"gamut", "0.5", "0.6", "20"};
    QTest::newRow("gamut H above 360") << QStringList{"gamut", "0.5", "0.1", "361"};
    QTest::newRow("gamut H a word") << QStringList{"gamut", "0.5", "0.1", "red"};
    QTest::newRow("gamut L not a number") << QStringList{"gamut", "nan", "0.1", "20"};
    QTest::newRow("mix unknown perceptual path") << QStringList{"mix", "--path", "lab", "000000", "FFFFFF"};
    QTest::newRow("ramp no base") << QStringList{"ramp", "--steps", "5"};
    QTest::newRow("ramp two bases") << QStringList{"ramp", "FF6600", "000000"};
    QTest::newRow("ramp steps 2") << QStringList{"ramp", "FF6600", "--steps", "2"};
    QTest::newRow("ramp steps 26") << QStringList{"ramp", "FF6600", "--steps", "26"};
    QTest::newRow("ramp steps not whole") << QStringList{"ramp", "FF6600", "--steps", "5.5"};
    QTest::newRow("ramp steps missing") << QStringList{"ramp", "FF6600", "--steps"};
    QTest::newRow("ramp light above 1") << QStringList{"ramp", "FF6600", "--light", "1.2"};
    QTest::newRow("ramp dark a word") << QStringList{"ramp", "FF6600", "--dark", "low"};
    QTest::newRow("ramp hue shift past a turn") << QStringList{"ramp", "FF6600", "--hue-shift", "400"};
    QTest::newRow("ramp contrast bad background") << QStringList{"ramp", "FF6600", "--contrast", "white", "4.5"};
    QTest::newRow("ramp contrast no targets") << QStringList{"ramp", "FF6600", "--contrast", "FFFFFF"};
    QTest::newRow("ramp contrast empty targets") << QStringList{"ramp", "FF6600", "--contrast", "FFFFFF", ""};
    QTest::newRow("ramp contrast word target") << QStringList{"ramp", "FF6600", "--contrast", "FFFFFF", "3,AA"};
    QTest::newRow("ramp contrast ratio 0.5") << QStringList{"ramp", "FF6600", "--contrast", "FFFFFF", "0.5"};
    QTest::newRow("ramp contrast ratio 30") << QStringList{"ramp", "FF6600", "--contrast", "FFFFFF", "4.5,30"};
    QTest::newRow("ramp contrast with steps") << QStringList{"ramp", "FF6600", "--steps", "5", "--contrast", "FFFFFF", "4.5"};
}

void tst_CliOklch::refuses()
{
    QFETCH(QStringList, args);
    const CliRun r = RunCli(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(!r.err.trimmed().isEmpty(), qPrintable(r.err));
    QCOMPARE(r.err.trimmed().count(QLatin1Char('\n')), 0);
}

// convert --css-vars --oklch writes oklch() values that read back (through
// the oklch command's own text) to the same colours; without --css-vars, or
// to a target that is not .css, nothing is written.
void tst_CliOklch::cssVarsAsOklch()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.gpl"));
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("GIMP Palette\nName: t\n#\n255 0 0\tRed\n0 128 0\tLeaf green\n128 128 128\tmid\n");
    f.close();
    const QString out = dir.filePath(QStringLiteral("out.css"));
    const CliRun r = RunCli({"convert", "--css-vars", "--oklch", in, out});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QFile css(out);
    QVERIFY(css.open(QIODevice::ReadOnly));
    QCOMPARE(css.readAll(), QByteArray("@charset \"UTF-8\";\r\n:root {\r\n"
                                       "  --Red: oklch(62.80% 0.25768 29.23);\r\n"
                                       "  --Leaf\\ green: oklch(51.98% 0.17686 142.50);\r\n"
                                       "  --mid: oklch(59.99% 0.00000 none);\r\n"
                                       "}\r\n"));
    for (const QStringList& args : {QStringList{"convert", "--oklch", in, dir.filePath(QStringLiteral("a.css"))},
                                    QStringList{"convert", "--css-vars", "--oklch", in, dir.filePath(QStringLiteral("a.gpl"))}}) {
        const CliRun refused = RunCli(args);
        QCOMPARE(refused.exitCode, 2);
        QVERIFY(!QFile::exists(args.last()));
    }
}

void tst_CliOklch::cssVarsOklchUnwritable()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.gpl"));
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("GIMP Palette\n#\n1 2 3\tx\n");
    f.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.css")));
    const CliRun r = RunCli({"convert", "--css-vars", "--oklch", in, dir.filePath(QStringLiteral("folder.css"))});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("tintvale convert: Cannot create file")), qPrintable(r.err));
}

TV_REGISTER_TEST(tst_CliOklch);
#include "tst_CliOklch.moc"
