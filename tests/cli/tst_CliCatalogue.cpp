/*
 * Writes a GIMP palette of generated colours, runs the catalogue command on it through RunCli, and
 * reads the resulting PDF back with pdfinfo and pdftotext. The writesPdf rows pair a palette size
 * and options with the summary line, page count, page size in points and group text that the PDF
 * must show. The refuses rows give argument lists with IN, OUT and gone/ placeholders. refuses
 * swaps these for paths in a temporary folder, then checks the exit code, the stderr text, and
 * that no c.pdf was left behind.
 */
#include "CliRunner.h"

#include "OutsideTool.h"
#include "TestRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// tintvale catalogue through the real command line, the PDF read back with poppler.
class tst_CliCatalogue : public QObject {
    Q_OBJECT
private slots:
    void writesPdf_data();
    void writesPdf();
    void refuses_data();
    void refuses();

private:
    // Runs a tool found on PATH and returns its stdout decoded as UTF-8. It waits until the tool
    // exits or 30 seconds pass, whichever comes first. A tool that is not found gives an empty
    // string.
    static QString poppler(const char* tool, const QStringList& args)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QLatin1String(tool)), args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

void tst_CliCatalogue::writesPdf_data()
{
    QTest::addColumn<int>("colors");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("size");
    // Sizes are written as pdfinfo prints them. 612 x 792 points is US Letter, which is the
    // default when no --page is given; 595 x 842 is A4.
    QTest::newRow("favourites on letter") << 30 << QStringList{} << 30 << 2 << "612 x 792 pts";
    QTest::newRow("a4: two columns of ten") << 30 << QStringList{"--page", "a4"} << 30 << 2 << "595 x 842 pts";
    // With all four groups, the 2 favourites are joined by 12, 3 and 1 further colours, 18 in all,
    // on one page.
    QTest::newRow("every group") << 2 << QStringList{"--groups", "favorites,wheel,mixer,history"} << 2 + 12 + 3 + 1 << 1
                                 << "612 x 792 pts";
    QTest::newRow("wheel alone") << 2 << QStringList{"--groups", "wheel"} << 12 << 1 << "612 x 792 pts";
    QTest::newRow("thousand colours") << 1000 << QStringList{} << 1000 << 38 << "612 x 792 pts";
}

void tst_CliCatalogue::writesPdf()
{
    QFETCH(int, colors);
    QFETCH(QStringList, options);
    QFETCH(int, listed);
    QFETCH(int, pages);
    QFETCH(QString, size);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        TV_MISSING_TOOL("poppler-utils is not installed (scripts/deps.sh installs it)");
    QTemporaryDir dir;
    QByteArray gpl("GIMP Palette\nName: t\n#\n");
    // Entry i is 255, i mod 256, i div 256, named "Tone i"; for example, entry 300 is 255 44 1,
    // "Tone 300". Every entry has red 255, so each favourite's hex begins with FF.
    for (int i = 0; i < colors; ++i)
        gpl += QByteArray::number(255) + ' ' + QByteArray::number(i % 256) + ' ' + QByteArray::number(i / 256) + "\tTone "
               + QByteArray::number(i) + '\n';
    const QString in = dir.filePath(QStringLiteral("t.gpl"));
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(gpl);
    f.close();
    const QString out = dir.filePath(QStringLiteral("c.pdf"));
    const CliRun r = RunCli(QStringList{"catalogue", in, out} + options);
    QCOMPARE(r.exitCode, 0);
    // For example, the every-group row expects "18 colours on 1 page"; any count above one takes
    // the plural "pages".
    QCOMPARE(r.out, QStringLiteral("%1 colours on %2 %3\n").arg(listed).arg(pages).arg(pages == 1 ? "page" : "pages"));
    const QString info = poppler("pdfinfo", {out});
    // The \b stops an expected count of 2 from matching a line that reads 23.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(size), qPrintable(info));
    const QString text = poppler("pdftotext", {out, QStringLiteral("-")});
    // QStringList::contains compares whole elements, so only a lone "wheel" argument drops the
    // favourites. The comma list that includes wheel still lists them.
    const bool favourites = !options.contains(QLatin1String("wheel"));
    QCOMPARE(text.contains(QLatin1String("Tone 1")), favourites);
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("HEX:\\s+#FF"))));
    if (!favourites)
        QVERIFY(text.contains(QLatin1String("Color 12")));
}

void tst_CliCatalogue::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::newRow("no output") << QStringList{"catalogue", "IN"} << 2 << "usage";
    QTest::newRow("not a pdf") << QStringList{"catalogue", "IN", "x.png"} << 2 << "usage";
    QTest::newRow("unknown group") << QStringList{"catalogue", "IN", "OUT", "--groups", "wheel,sky"} << 2 << "unknown group \"sky\"";
    QTest::newRow("unknown paper") << QStringList{"catalogue", "IN", "OUT", "--page", "a3"} << 2 << "expected a4 or letter";
    QTest::newRow("missing value") << QStringList{"catalogue", "IN", "OUT", "--page"} << 2 << "needs a value";
    // The output's folder does not exist, so this fails with exit 1 rather than as a usage error.
    QTest::newRow("vanished folder") << QStringList{"catalogue", "IN", "gone/x.pdf"} << 1 << "x.pdf";
}

void tst_CliCatalogue::refuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("t.gpl"));
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("GIMP Palette\n255 0 0\tRed\n");
    f.close();
    for (QString& a : args) {
        if (a == QLatin1String("IN"))
            a = in;
        else if (a == QLatin1String("OUT"))
            a = dir.filePath(QStringLiteral("c.pdf"));
        else if (a.startsWith(QLatin1String("gone/")))
            a = dir.filePath(a);
    }
    const CliRun r = RunCli(args);
    QCOMPARE(r.exitCode, code);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // No refused run may leave the default output file behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("c.pdf"))));
}

TV_REGISTER_TEST(tst_CliCatalogue);
#include "tst_CliCatalogue.moc"
