/*
 * Runs the colour tools through RunCli and compares their whole output. Each prints row is an
 * argument list with its exact stdout, which must come with empty stderr and exit 0. Each refuses
 * row must exit 2 with empty stdout and a message of exactly one line. helpListsTools checks the
 * command list in --help, and guideListsInFileOrder checks a table read that contains bad lines,
 * as well as a missing table.
 */
#include "CliRunner.h"

#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// mix, contrast, analyze and the perceptual commands (oklch, gamut, ramp)
// through the real command line. The perceptual colours expected are
// Color.js's (the CSS Color 4 editors' library) for the same requests.
class tst_CliTools : public QObject {
    Q_OBJECT
private slots:
    void prints_data();
    void prints();
    void refuses_data();
    void refuses();
    void helpListsTools();
    void guideListsInFileOrder();
};

void tst_CliTools::prints_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    // --steps N puts N colours between the two ends, so the output has N + 2 lines. Options and
    // colours may come in any order, with or without '#' and in either case, and output is always
    // upper case.
    QTest::newRow("mix 1 black white") << QStringList{"mix", "--steps", "1", "--path", "linear", "000000", "FFFFFF"}
                                       << "000000\n808080\nFFFFFF\n";
    // Three steps split black to white into quarters: 255 × 1/4 = 63.75 prints as 40, 127.5 as 80,
    // and 191.25 as BF.
    QTest::newRow("mix 3 linear") << QStringList{"mix", "--steps", "3", "--path", "linear", "#000000", "#ffffff"}
                                  << "000000\n404040\n808080\nBFBFBF\nFFFFFF\n";
    // cw runs from red through green to blue, while ccw runs through magenta.
    QTest::newRow("mix cw red blue") << QStringList{"mix", "--path", "cw", "--steps", "1", "FF0000", "0000FF"}
                                     << "FF0000\n00FF00\n0000FF\n";
    QTest::newRow("mix ccw red blue") << QStringList{"mix", "--steps", "1", "--path", "ccw", "FF0000", "0000FF"}
                                      << "FF0000\nFF00FF\n0000FF\n";
    // The first colour is the background, and each later colour is printed with yes or no. On
    // white, the cut falls between 828282 and 838383.
    QTest::newRow("contrast yes no") << QStringList{"contrast", "FFFFFF", "828282", "838383", "000000"}
                                     << "828282 yes\n838383 no\n000000 yes\n";
    // The report columns are colour, contrast ratio to two places, grade, and a further figure
    // whose sign flips on a dark background, as -107.88 in the next row shows.
    QTest::newRow("contrast report")
        << QStringList{"contrast", "--report", "FFFFFF", "000000", "777777", "888888", "FFFFFF"}
        << "000000\t21.00\tAAA\t106.04\n"
           "777777\t4.48\tAA large text only\t71.11\n"
           "888888\t3.54\tAA large text only\t63.06\n"
           "FFFFFF\t1.00\tfail\t0.00\n";
    // --report may also come after the background.
    QTest::newRow("contrast report dark bg") << QStringList{"contrast", "000000", "--report", "ffffff"}
                                             << "FFFFFF\t21.00\tAAA\t-107.88\n";
    // The rows show --bg indexing the favourites in order, then White, then Black. With no
    // favourites, 0 is White and the output lists Black, while 1 is Black and the output lists
    // White.
    QTest::newRow("analyze no favourites white") << QStringList{"analyze", "--bg", "0"} << "000000\tBlack\n";
    QTest::newRow("analyze no favourites black") << QStringList{"analyze", "--bg", "1"} << "FFFFFF\tWhite\n";
    QTest::newRow("analyze grey favourite")
        << QStringList{"analyze", "--fav", "808080:Mid grey", "--fav", "#102030:Ink: deep", "--bg", "0"}
        << "FFFFFF\tWhite\n000000\tBlack\n";
    QTest::newRow("analyze white background")
        << QStringList{"analyze", "--bg", "2", "--fav", "808080:Mid grey", "--fav", "102030:Ink: deep"}
        << "808080\tMid grey\n102030\tInk: deep\n000000\tBlack\n";
    QTest::newRow("guide nearest") << QStringList{"guide", TV_GUIDE_DIR "/CSS Named Colors.csv", "--nearest", "#653398"}
                                   << "663399\trebeccapurple\n";
    // With one favourite, index 2 is Black. An empty name prints as an empty field after the tab.
    QTest::newRow("analyze empty name on black") << QStringList{"analyze", "--fav", "FFFF00:", "--bg", "2"}
                                        << "FFFF00\t\nFFFFFF\tWhite\n";
    // Plain output gives L, C and H to seven, seven and four places. A grey or white has no hue
    // and prints none.
    QTest::newRow("oklch red") << QStringList{"oklch", "FF0000"} << "0.6279554 0.2576833 29.2339\n";
    QTest::newRow("oklch grey and white: no hue")
        << QStringList{"oklch", "808080", "#ffffff"} << "0.5998708 0.0000000 none\n1.0000000 0.0000000 none\n";
    // --css gives L as a percentage to two places, C to five places and H to two.
    QTest::newRow("oklch --css") << QStringList{"oklch", "--css", "FF0000", "008000", "000000"}
                                 << "oklch(62.80% 0.25768 29.23)\noklch(51.98% 0.17686 142.50)\noklch(0.00% 0.00000 none)\n";
    // gamut turns L, C and H back into hex, and red's own values give FF0000 again. A green
    // outside sRGB comes back as 00C248, hue none is accepted, and L 1 gives white whatever the
    // chroma.
    QTest::newRow("gamut in gamut: red") << QStringList{"gamut", "0.6279554", "0.2576833", "29.2339"} << "FF0000\n";
    QTest::newRow("gamut of a green sRGB cannot show") << QStringList{"gamut", "0.7", "0.35", "150"} << "00C248\n";
    QTest::newRow("gamut of a powerless hue") << QStringList{"gamut", "0.5998708", "0", "none"} << "808080\n";
    QTest::newRow("gamut L 1 is white") << QStringList{"gamut", "1", "0.4", "360"} << "FFFFFF\n";
    // Mixing black and white through Oklab puts 636363 in the middle, compared with 808080 for the
    // linear path.
    QTest::newRow("mix oklab") << QStringList{"mix", "--path", "oklab", "--steps", "1", "000000", "FFFFFF"}
                               << "000000\n636363\nFFFFFF\n";
    QTest::newRow("mix oklch") << QStringList{"mix", "--steps", "3", "--path", "oklch", "FF0000", "0000FF"}
                               << "FF0000\nE4007B\nB700BE\n7A00F1\n0000FF\n";
    // By default, ramp lists 11 colours from lightest to darkest.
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

void tst_CliTools::prints()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const CliRun r = RunCli(args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, out);
}

void tst_CliTools::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    // Steps of 0 and 59 are refused, and path names are matched as written, so CW is refused where
    // cw passes.
    QTest::newRow("mix steps 0") << QStringList{"mix", "--steps", "0", "--path", "linear", "000000", "FFFFFF"};
    QTest::newRow("mix steps 59") << QStringList{"mix", "--steps", "59", "--path", "linear", "000000", "FFFFFF"};
    QTest::newRow("mix steps word") << QStringList{"mix", "--steps", "five", "000000", "FFFFFF"};
    QTest::newRow("mix steps missing") << QStringList{"mix", "000000", "FFFFFF", "--steps"};
    QTest::newRow("mix bad path") << QStringList{"mix", "--steps", "2", "--path", "radial", "000000", "FFFFFF"};
    QTest::newRow("mix path case") << QStringList{"mix", "--steps", "2", "--path", "CW", "000000", "FFFFFF"};
    QTest::newRow("mix bad colour") << QStringList{"mix", "--steps", "2", "--path", "cw", "00000G", "FFFFFF"};
    QTest::newRow("mix one colour") << QStringList{"mix", "--steps", "2", "--path", "cw", "000000"};
    QTest::newRow("mix three colours") << QStringList{"mix", "--steps", "2", "000000", "FFFFFF", "FF0000"};
    QTest::newRow("contrast no colour") << QStringList{"contrast", "FFFFFF"};
    QTest::newRow("contrast bad colour") << QStringList{"contrast", "FFFFFF", "12345"};
    // A colour name such as white is not taken for a background; only hex colours are accepted.
    QTest::newRow("contrast bad bg") << QStringList{"contrast", "--report", "white", "000000"};
    // With no favourites, only 0 and 1 name a background, so 2 is refused.
    QTest::newRow("analyze bg past black") << QStringList{"analyze", "--bg", "2"};
    QTest::newRow("analyze bg negative") << QStringList{"analyze", "--fav", "808080:Grey", "--bg", "-1"};
    QTest::newRow("analyze bg past with fav") << QStringList{"analyze", "--fav", "808080:Grey", "--bg", "3"};
    QTest::newRow("analyze no bg") << QStringList{"analyze", "--fav", "808080:Grey"};
    QTest::newRow("analyze fav no colon") << QStringList{"analyze", "--fav", "808080", "--bg", "0"};
    QTest::newRow("analyze fav bad colour") << QStringList{"analyze", "--fav", "80808:Grey", "--bg", "0"};
    QTest::newRow("analyze fav missing") << QStringList{"analyze", "--bg", "0", "--fav"};
    QTest::newRow("analyze stray") << QStringList{"analyze", "--bg", "0", "808080"};
    QTest::newRow("guide no file") << QStringList{"guide"};
    QTest::newRow("guide bad nearest") << QStringList{"guide", TV_GUIDE_DIR "/CSS Named Colors.csv", "--nearest", "red"};
    QTest::newRow("guide nearest missing") << QStringList{"guide", TV_GUIDE_DIR "/CSS Named Colors.csv", "--nearest"};
    QTest::newRow("oklch nothing") << QStringList{"oklch"};
    QTest::newRow("oklch --css nothing") << QStringList{"oklch", "--css"};
    QTest::newRow("oklch bad colour after a good one") << QStringList{"oklch", "FF0000", "red"};
    QTest::newRow("gamut two numbers") << QStringList{"gamut", "0.5", "0.1"};
    // gamut accepts L from 0 to 1, C from 0 to 0.5 and H up to 360, and it refuses nan.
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
    // Ramp step counts of 2 and 26 are refused, while 3, 5 and 11 pass elsewhere. The count must
    // be a whole number.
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
    // Ratios of 0.5 and 30 are refused, while 21 passes in the prints rows.
    QTest::newRow("ramp contrast ratio 0.5") << QStringList{"ramp", "FF6600", "--contrast", "FFFFFF", "0.5"};
    QTest::newRow("ramp contrast ratio 30") << QStringList{"ramp", "FF6600", "--contrast", "FFFFFF", "4.5,30"};
    // --contrast cannot be combined with --steps.
    QTest::newRow("ramp contrast with steps") << QStringList{"ramp", "FF6600", "--steps", "5", "--contrast", "FFFFFF", "4.5"};
}

void tst_CliTools::refuses()
{
    QFETCH(QStringList, args);
    const CliRun r = RunCli(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QString());
    // One line, ending the message.
    QVERIFY2(!r.err.trimmed().isEmpty(), qPrintable(r.err));
    QCOMPARE(r.err.trimmed().count(QLatin1Char('\n')), 0);
}

void tst_CliTools::helpListsTools()
{
    const CliRun r = RunCli({"--help"});
    QCOMPARE(r.exitCode, 0);
    // Each command must appear with two spaces before it and one after, as a help entry does.
    for (const char* name : {"mix", "contrast", "analyze", "guide", "oklch", "gamut", "ramp"})
        QVERIFY2(r.out.contains(QStringLiteral("  %1 ").arg(QLatin1String(name))), name);
}

// A table with bad lines: the good ones in file order, the skipped counted
// on stderr; a file that cannot be read is exit 1.
void tst_CliTools::guideListsInFileOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Of these four lines, Zed and Alpha are good. "broken" lacks fields and "x,1,y,2" has a word
    // for a number, which gives the "2 lines" on stderr, and the exit code stays 0.
    f.write("Zed,1,2,3\nbroken\nAlpha,300,0,0\nx,1,y,2\n");
    f.close();
    const CliRun r = RunCli({"guide", path});
    QCOMPARE(r.exitCode, 0);
    // Alpha's 300 prints as 2C, the low byte of 0x12C.
    QCOMPARE(r.out, QStringLiteral("010203\tZed\n2C0000\tAlpha\n"));
    QVERIFY2(r.err.contains(QStringLiteral("2 lines")), qPrintable(r.err));
    const CliRun missing = RunCli({"guide", dir.filePath(QStringLiteral("none.csv"))});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.out, QString());
}

TV_REGISTER_TEST(tst_CliTools);
#include "tst_CliTools.moc"
