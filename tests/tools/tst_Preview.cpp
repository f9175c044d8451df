// The preview's sample page and the page it saves as HTML.
#include "PreviewHtml.h"
#include "PreviewPage.h"

#include "OutsideTool.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using PreviewPage::Part;
// Registers Part with Qt's meta-type system, so the data tables can hold it in a column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(PreviewPage::Part)

class tst_Preview : public QObject {
    Q_OBJECT
private slots:
    void pageAfterReset();
    // Each _data slot fills a table of named rows, and QTest runs the slot of the same name once
    // per row.
    void pageAfterDrops_data();
    void pageAfterDrops();
    void colourFieldsAreHexOnly();
    void pagePassesTheValidator();
    void saveKeepsTheEarlierFileOnFailure_data();
    void saveKeepsTheEarlierFileOnFailure();
    void partUnderThePoint_data();
    void partUnderThePoint();
};

// The page line for line against the stored page of the default colours:
// roles 1 to 5 000000, 6 and 9 FFFFFF, 7 and 8 E6E6E6.
void tst_Preview::pageAfterReset()
{
    // QFINDTESTDATA looks the file up next to the test's source or binary. If the golden page is
    // not found, the open fails and the test stops here.
    QFile golden(QFINDTESTDATA("data/preview-reset.html"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    const QByteArray got = PreviewHtml::Bytes(DefaultPreviewColors());
    // Splitting on '\n' leaves each '\r' at the end of its line, so the per-line compare also
    // checks the line endings. A failure then names the first line that differs instead of showing
    // the whole page.
    const QList<QByteArray> e = expected.split('\n'), g = got.split('\n');
    // The counts are compared first, so the loop below never indexes past the end of g.
    QCOMPARE(g.size(), e.size());
    for (qsizetype i = 0; i < e.size(); ++i)
        QCOMPARE(QString::fromLatin1(g[i]), QString::fromLatin1(e[i]));
    // Lines gives the page without line ends. Forty-two entries there, set against 42 CRLF pairs
    // and 42 bare '\n' in the bytes, prove that every line ends in CRLF and that no lone LF
    // appears.
    QCOMPARE(PreviewHtml::Lines(DefaultPreviewColors()).size(), 42);
    QVERIFY(got.endsWith("</html>\r\n"));
    QCOMPARE(got.count("\r\n"), 42);
    QCOMPARE(got.count('\n'), 42);
}

void tst_Preview::pageAfterDrops_data()
{
    QTest::addColumn<Part>("part");
    // Each listed line number pairs with the text at the same index in the texts column.
    QTest::addColumn<QList<int>>("lines"); // 1-based lines that change
    QTest::addColumn<QStringList>("texts");
    // Any link sets the link role. That role fills the Links legend line, the A style rule and
    // both link and vlink on the body tag. The body's bgcolor keeps its default #FFFFFF.
    QTest::newRow("Link3 colours every link") << Part::Link3 << QList<int>{8, 18, 25}
        << QStringList{"    Links: #FF6600", "    A{font:11px/20px Verdana;color:#FF6600;margin-left:10px;}",
                       "<body bgcolor=\"#FFFFFF\" link=\"#FF6600\" vlink=\"#FF6600\">"};
    QTest::newRow("page header") << Part::Header << QList<int>{6, 19}
        << QStringList{"    Page Header: #FF6600",
                       "    #Header{font:16px Verdana;font-weight:bold;text-align:center;color:#FF6600;}"};
    QTest::newRow("table header text") << Part::tHeader << QList<int>{7, 20}
        << QStringList{"    Table Header: #FF6600",
                       "    .TableHeader{font:13px Verdana;font-weight:bold;color:#FF6600;padding-left:15px;}"};
    QTest::newRow("body caption") << Part::tBodyHeader << QList<int>{9, 21}
        << QStringList{"    Body Caption: #FF6600",
                       "    .BodyCaption{font:11px/20px Verdana;font-weight:bold;color:#FF6600;}"};
    QTest::newRow("body text") << Part::tMainText << QList<int>{10, 22}
        << QStringList{"    Body Text: #FF6600", "    .BodyText{font:11px/20px Verdana;color:#FF6600;margin-left:20px;}"};
    QTest::newRow("page background") << Part::Background << QList<int>{12, 25}
        << QStringList{"    Page Background: #FF6600", "<body bgcolor=\"#FF6600\" link=\"#000000\" vlink=\"#000000\">"};
    QTest::newRow("header background") << Part::tHeaderBG << QList<int>{13, 32}
        << QStringList{"    Table Header BG: #FF6600",
                       "    <td colspan=\"2\" width=\"100%\" class=\"tableheader\" bgcolor=\"#FF6600\">Header Text</td>"};
    QTest::newRow("navigation background") << Part::tNavBG << QList<int>{14, 35}
        << QStringList{"    Table Nav BG: #FF6600",
                       "    <td width=\"20%\" height=\"140\" bgcolor=\"#FF6600\" valign=\"top\"><a href=\"#\">Link 1</a><br><a "
                       "href=\"#\">Link 2</a><br><a href=\"#\">Link 3</a><br><a href=\"#\">Link 4</a></td>"};
    QTest::newRow("body background") << Part::tMainBG << QList<int>{15, 36}
        << QStringList{"    Table Body BG: #FF6600",
                       "    <td width=\"80%\" bgcolor=\"#FF6600\" valign=\"top\"><span class=\"bodycaption\">Body Header</span>"
                       "<br><span class=\"bodytext\">This is the main text of the body of your page</span></td>"};
}

// A drop changes exactly the lines of its role, and nothing else.
void tst_Preview::pageAfterDrops()
{
    QFETCH(Part, part);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, texts);
    // The default page is the reference: every line not listed for the row must come out byte for
    // byte as it is here.
    const QStringList before = PreviewHtml::Lines(DefaultPreviewColors());
    // MakeColor(255, 102, 0) is #FF6600, the colour written into every expected text.
    const TPreviewColors colors = PreviewPage::Dropped(DefaultPreviewColors(), part, MakeColor(255, 102, 0));
    const QStringList after = PreviewHtml::Lines(colors);
    QCOMPARE(after.size(), 42);
    for (int i = 1; i <= 42; ++i) {
        // indexOf returns -1 for lines the drop must not touch. The comparison then falls back to
        // the default page's line.
        const qsizetype at = lines.indexOf(i);
        QCOMPARE(after[i - 1], at >= 0 ? texts[at] : before[i - 1]);
    }
    // Every link shows the role: the four link parts answer with one colour.
    if (PreviewPage::Info(part).role == 4)
        for (Part link : {Part::Link1, Part::Link2, Part::Link3, Part::Link4})
            QCOMPARE(PreviewPage::ColorOf(colors, link), MakeColor(255, 102, 0));
}

// The page carries no text of the user's: every colour field is six
// upper-case hexadecimal digits, red first.
void tst_Preview::colourFieldsAreHexOnly()
{
    TPreviewColors colors;
    for (int i = 0; i < 9; ++i)
        colors[size_t(i)] = MakeColor(0x10 * i + 1, 0xAB, 0xC0 + i);
    const QString page = PreviewHtml::Lines(colors).join(QLatin1Char('\n'));
    // The capture takes any letters and either case, so that a lower-case or non-hex field is
    // caught here and then rejected by the strict pattern below. The \b keeps the pattern from
    // matching the start of a longer word.
    const QRegularExpression field(QStringLiteral("#([0-9A-Za-z]{6})\\b"));
    int seen = 0;
    for (auto it = field.globalMatch(page); it.hasNext();) {
        const QString digits = it.next().captured(1);
        // "#Header" is also six letters after a '#', but it is a CSS id selector, not a colour.
        if (digits == QLatin1String("Header")) // the selector #Header
            continue;
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{6}$")).match(digits).hasMatch(), qPrintable(digits));
        ++seen;
    }
    // A lower bound on the number of checked fields keeps the test from passing when the pattern
    // matches nothing.
    QVERIFY(seen >= 17);
    QVERIFY(page.contains(QLatin1String("Page Header: #01ABC0")));
    QVERIFY(page.contains(QLatin1String("Table Body BG: #81ABC8")));
}

// HTML Tidy finds no error in the page (its old-style markup draws warnings
// only), and an HTML parser reads it whole.
void tst_Preview::pagePassesTheValidator()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    // The page is saved after a drop, so the file checked is not just the default page.
    QVERIFY(PreviewHtml::Save(path, PreviewPage::Dropped(DefaultPreviewColors(), Part::Link1, MakeColor(1, 2, 3))).ok());
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (tidy.isEmpty() && xmllint.isEmpty())
        TV_MISSING_TOOL("neither tidy nor xmllint is installed (scripts/deps.sh installs them)");
    if (!tidy.isEmpty()) {
        QProcess p;
        // -q drops tidy's summary and -e prints only errors and warnings, without the tidied page.
        // Everything it reports goes to standard error.
        p.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), path});
        // waitForFinished returns false if tidy has not exited within 30 seconds.
        QVERIFY(p.waitForFinished(30000));
        // Exit 2 means errors; 1 warnings (no document type, obsolete attributes).
        QVERIFY2(p.exitCode() < 2, p.readAllStandardError().constData());
        QVERIFY2(!p.readAllStandardError().contains("Error:"), "tidy reported an error");
    }
    if (!xmllint.isEmpty()) {
        QProcess p;
        // --html parses the file as HTML rather than XML, and --noout suppresses the parsed tree,
        // so any output on standard error is a parser complaint.
        p.start(xmllint, {QStringLiteral("--html"), QStringLiteral("--noout"), path});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardError(), QByteArray());
    }
}

void tst_Preview::saveKeepsTheEarlierFileOnFailure_data()
{
    QTest::addColumn<QString>("how");
    // Each row makes the second save fail in a different way: the folder cannot be written, the
    // folder does not exist, or the path names a folder.
    QTest::newRow("read-only folder") << "readonly";
    QTest::newRow("vanished folder") << "vanished";
    QTest::newRow("target is a folder") << "folder";
}

// Written through QSaveFile: a failure is reported and loses nothing.
void tst_Preview::saveKeepsTheEarlierFileOnFailure()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + QStringLiteral("/page.html");
    // The first save has to succeed, so there is a file on disk that the failed save must leave
    // alone.
    QVERIFY(PreviewHtml::Save(path, DefaultPreviewColors()).ok());
    const QByteArray earlier = PreviewHtml::Bytes(DefaultPreviewColors());
    if (how == QLatin1String("readonly")) {
        // The superuser ignores permission bits, so the second save would succeed and this row
        // could not fail.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        // Without the write bit no new file can be created in the folder. Saving through QSaveFile
        // needs such a file next to the target before it replaces it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    } else if (how == QLatin1String("vanished")) {
        // The folder "gone" is never created, so the parent of the target is missing.
        path = dir.filePath(QStringLiteral("gone/page.html"));
    } else {
        // The target path is the existing folder itself, which cannot be replaced by a file.
        path = folder;
    }
    // Dropping white on the header changes the page's bytes, so a partial or completed write would
    // show up in the comparison below.
    const FileResult r = PreviewHtml::Save(path, PreviewPage::Dropped(DefaultPreviewColors(), Part::Header, clWhite));
    // Write access is restored before any check, so that a failing QVERIFY still lets
    // QTemporaryDir delete the folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!r.ok());
    QVERIFY(!r.text().isEmpty());
    QFile f(folder + QStringLiteral("/page.html"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), earlier);
    // Counting hidden files too proves that the failed save left no temporary file behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_Preview::partUnderThePoint_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<Part>("part");
    // The points are in the preview page's own pixel coordinates.
    QTest::newRow("page corner") << QPoint(2, 2) << Part::Background;
    QTest::newRow("below the table") << QPoint(160, 215) << Part::Background;
    QTest::newRow("header band") << QPoint(200, 40) << Part::tHeaderBG;
    QTest::newRow("navigation column") << QPoint(35, 190) << Part::tNavBG;
    QTest::newRow("body column") << QPoint(250, 190) << Part::tMainBG;
    // x = 119 lies on the edge shared by the navigation and body columns, and the body column wins
    // the tie.
    QTest::newRow("shared edge goes to the body") << QPoint(119, 150) << Part::tMainBG;
    QTest::newRow("page title") << QPoint(60, 15) << Part::Header;
    QTest::newRow("table header text") << QPoint(50, 52) << Part::tHeader;
    QTest::newRow("body caption") << QPoint(140, 88) << Part::tBodyHeader;
    QTest::newRow("body text") << QPoint(200, 115) << Part::tMainText;
    QTest::newRow("link 1") << QPoint(50, 88) << Part::Link1;
    QTest::newRow("link 3") << QPoint(50, 124) << Part::Link3;
    QTest::newRow("link 4") << QPoint(50, 142) << Part::Link4;
}

void tst_Preview::partUnderThePoint()
{
    QFETCH(QPoint, pos);
    QFETCH(Part, part);
    const auto got = PreviewPage::PartAt(pos);
    QVERIFY(got);
    // The parts are compared by their names, so a failure message shows readable names rather than
    // enum values.
    QCOMPARE(PreviewPage::Info(*got).name, PreviewPage::Info(part).name);
    // A point right of the page or left of zero hits no part. This is checked again on every row.
    QVERIFY(!PreviewPage::PartAt(QPoint(329, 10)));
    QVERIFY(!PreviewPage::PartAt(QPoint(-1, 10)));
}

TV_REGISTER_TEST(tst_Preview);
#include "tst_Preview.moc"
