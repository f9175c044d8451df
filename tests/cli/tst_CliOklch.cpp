// The perceptual commands beyond their output lines (which tst_CliTools
// checks): a contrast ramp that misses a target, and custom properties
// written as oklch().
#include "CliRunner.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_CliOklch : public QObject {
    Q_OBJECT
private slots:
    void unreachableTargets();
    void cssVarsAsOklch();
    void cssVarsOklchUnwritable();
};

// #777777 takes darker colours; black reaches only 4.69, within 2 % of 4.75.
void tst_CliOklch::unreachableTargets()
{
    // The targets are 7 and 4.75 against 777777. Only 4.75 is met, by black, so the reply is one
    // unreachable line plus the met target's colour, and the exit code is 1.
    const CliRun r = RunCli({"ramp", "FF6600", "--contrast", "777777", "7,4.75"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QStringLiteral("unreachable\n000000\n"));
    QCOMPARE(r.err, QStringLiteral("tintvale ramp: 1 of 2 target ratios cannot be met on the darker side of 777777\n"));
}

// convert --css-vars --oklch writes the colours' oklch() text; without
// --css-vars, or to a target that is not .css, nothing is written.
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
    // Stderr is compared first so that a failing run shows its message.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QFile css(out);
    QVERIFY(css.open(QIODevice::ReadOnly));
    // Lines end in CRLF, a space inside a name is escaped with a backslash, and a grey prints its
    // hue as none.
    QCOMPARE(css.readAll(), QByteArray("@charset \"UTF-8\";\r\n:root {\r\n"
                                       "  --Red: oklch(62.80% 0.25768 29.23);\r\n"
                                       "  --Leaf\\ green: oklch(51.98% 0.17686 142.50);\r\n"
                                       "  --mid: oklch(59.99% 0.00000 none);\r\n"
                                       "}\r\n"));
    // Two forms are refused: --oklch without --css-vars, and --css-vars with a .gpl target. Both
    // exit 2 and create no file.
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
    // A folder with a .css name passes the ending check but cannot be opened for writing. The
    // result is exit 1, nothing on stdout, and a "Cannot create file" message.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.css")));
    const CliRun r = RunCli({"convert", "--css-vars", "--oklch", in, dir.filePath(QStringLiteral("folder.css"))});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("tintvale convert: Cannot create file")), qPrintable(r.err));
}

TV_REGISTER_TEST(tst_CliOklch);
#include "tst_CliOklch.moc"
