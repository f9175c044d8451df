// The import wizard driven through its controls, with real files.
#include "GifEncoder.h"
#include "TabColumns.h"
#include "RecordingDialogs.h"
#include "GifFiles.h"
#include "TestRegistry.h"

#include <sys/stat.h>
#include "TfrmImport.h"
#include "WebImport.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Looks up a child widget of the requested type by object name, searching at any depth below w. A
// missing control stops the whole run through qFatal instead of returning null, so every caller
// can dereference the result without a check.
template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Records, in order, every call the wizard makes on its import target, so one QCOMPARE can check
// the whole begin/add/end sequence. colors keeps the added colours apart, for exact value checks.
struct Recorder {
    QStringList calls;
    QList<TColor> colors;
    // Each of the three callbacks captures this, so the Recorder must outlive any wizard that
    // holds the target. An add call is logged as "add <name> <first>" with the bool printed as 1
    // or 0, e.g. "add Sky 1". An end call is logged with its count, e.g. "end 1".
    ImportTarget target()
    {
        return {[this] { calls << QStringLiteral("begin"); },
                [this](TColor c, const QString& name, bool first) {
                    colors << c;
                    calls << QStringLiteral("add %1 %2").arg(name).arg(first);
                },
                [this](int n) { calls << QStringLiteral("end %1").arg(n); }};
    }
};

// Builds a one-row RGB32 image with one pixel per entry, left to right, encodes it as a GIF at
// path, and returns path so the call can be used inline.
QString writeGif(const QString& path, const QList<QRgb>& pixels)
{
    QImage img(int(pixels.size()), 1, QImage::Format_RGB32);
    for (int i = 0; i < pixels.size(); ++i)
        img.setPixel(i, 0, pixels[i]);
    EncodeGifFile(img, path);
    return path;
}

} // namespace

// Each slot builds its own TfrmImport and gives it RecordingDialogs, so message boxes and file
// choosers are answered by lambdas instead of being shown. The wizard is driven only by clicking
// and typing into named controls. Page 1 picks the type and page 2 the location; on page 3 Next is
// relabelled Finish, so a second click there runs the import.
class tst_TfrmImport : public QObject {
    Q_OBJECT

    void goToPage2(TfrmImport& w, int type)
    {
        // The row index is the import type, in the order listed by typeListColumns_data. If Next
        // does not reach page 2, the failed QCOMPARE only returns from this helper, but the
        // calling test is already marked failed.
        child<QListWidget>(&w, "lstType")->setCurrentRow(type);
        child<QPushButton>(&w, "cmdNext")->click();
        QCOMPARE(w.currentPage(), 2);
    }

private slots:
    // The row order here is the order every other test relies on when it passes a type number to
    // goToPage2.
    void typeListColumns_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("Website") << 0 << "Website" << "URL";
        QTest::newRow("GIF Image") << 1 << "GIF Image" << "GIF";
        QTest::newRow("Adobe Photoshop Color Palette") << 2 << "Adobe Photoshop Color Palette" << "ACO";
        QTest::newRow("Color Table") << 3 << "Color Table" << "ACT";
        QTest::newRow("GIMP Palette") << 4 << "GIMP Palette" << "GPL";
        QTest::newRow("Adobe Swatch Exchange") << 5 << "Adobe Swatch Exchange" << "ASE";
        QTest::newRow("CSS Custom Properties") << 6 << "CSS Custom Properties" << "CSS";
        QTest::newRow("Design Tokens") << 7 << "Design Tokens" << "JSON";
    }
    // With a tab width of 31 dialog units every code stands at the fifth tab
    // stop: in the layout, and where the list draws it.
    void typeListColumns()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, code);
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        // The window is shown and exposed first, so the list has real geometry and fonts when the
        // column positions are measured.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        verifyTabColumn(child<QListWidget>(&w, "lstType"), row, name, code, 31, 5);
    }

    // Every type is in view without scrolling, and every description fits
    // its box.
    void allTypesAndDescriptionsShow()
    {
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QListWidget* list = child<QListWidget>(&w, "lstType");
        // There are exactly eight types and item 7 is the last one, so its rectangle lying wholly
        // inside the viewport proves that no item is cut off.
        QCOMPARE(list->count(), 8);
        QVERIFY(!list->verticalScrollBar()->isVisible());
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(7))));
        QLabel* description = child<QLabel>(&w, "lblDescription");
        // Each selection swaps the text of lblDescription. heightForWidth at the label's current
        // width is the height the wrapped text needs, and it must not exceed the height the label
        // actually has. On failure, the offending text is printed.
        for (int type = 0; type < list->count(); ++type) {
            list->setCurrentRow(type);
            QVERIFY2(description->heightForWidth(description->width()) <= description->height(),
                     qPrintable(description->text()));
        }
        // The description's box must start below the list. QRect::bottom() is top()+height()-1, so
        // bottom()+1 being 231 means the box's outer edge lies exactly at y 231.
        const QWidget* box = description->parentWidget();
        QVERIFY(box->geometry().top() > list->geometry().bottom());
        QCOMPARE(box->geometry().bottom() + 1, 231);
    }

    // The named palettes arrive with their names, through the same filter.
    void namedPaletteImport_data()
    {
        // Each row gives the type index, a file name inside a temporary directory, the raw file
        // content, and the filter the file chooser must be offered for that type.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("filter");
        const QByteArray ase = QByteArray::fromHex("41534546000100000000000200010000001c00040053006b0079000052474220"
                                                   "3ecccccd3f19999a3f4ccccd0000"
                                                   "00010000000e000100004772617900000000" "0002");
        // The gpl, css and tokens rows each hold Sky as 102 153 204 or #6699cc, followed by a
        // black. The expected result keeps only Sky.
        QTest::newRow("gpl") << 4 << "p.gpl" << QByteArray("GIMP Palette\nName: p\n#\n102 153 204\tSky\n0 0 0\tBlack\n")
                             << "GIMP Palette (*.gpl)";
        QTest::newRow("ase") << 5 << "p.ase" << ase << "Adobe Swatch Exchange (*.ase)";
        QTest::newRow("css") << 6 << "p.css" << QByteArray(":root {\n  --Sky: #6699cc;\n  --Black: #000;\n}\n")
                             << "CSS Style Sheet (*.css)";
        // The file name carries a two-part extension, and the filter for this type names
        // *.tokens.json.
        QTest::newRow("tokens") << 7 << "p.tokens.json"
                                << QByteArray("{\"Sky\": {\"$type\": \"color\", \"$value\": \"#6699cc\"}, "
                                              "\"Black\": {\"$type\": \"color\", \"$value\": \"#000000\"}}")
                                << "Design Tokens (*.tokens.json)";
    }

    void namedPaletteImport()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, filter);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        QStringList messages;
        // Every message box is recorded and answered OK. No message is expected, so a non-empty
        // list shows that a parse or validation message appeared.
        user.answer = [&](const TUserDialogs::Message& m) { messages << m.text; return QMessageBox::Ok; };
        QString shownFilter;
        // The chooser hook records the filter it was offered and returns the written file as the
        // user's pick. That is how clicking cmdBrowse fills the location and enables Next.
        user.choose = [&](const TUserDialogs::FileChoice& c) {
            shownFilter = c.filter;
            return path;
        };
        goToPage2(w, type);
        child<QPushButton>(&w, "cmdBrowse")->click();
        QCOMPARE(shownFilter, filter);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        QVERIFY(next->isEnabled());
        // The first click moves from page 2 to page 3; the second acts as Finish and runs the
        // import.
        next->click();
        next->click();
        QCOMPARE(messages, QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The grey option (checked) leaves the black out.
        QCOMPARE(rec.calls, (QStringList{"begin", "add Sky 1", "end 1"}));
        // MakeColor(102, 153, 204) is the same triple that the css and tokens rows write as
        // #6699cc.
        QCOMPARE(rec.colors, QList<TColor>{MakeColor(102, 153, 204)});
    }

    // Swatches converted from CMYK without a profile are imported, and the
    // wizard says how they were converted.
    void cmykAseIsSaidSo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.ase"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One CMYK swatch "C": cyan 1, magenta, yellow and black 0.
        f.write(QByteArray::fromHex("41534546000100000000000100010000001c000200430000434d594b"
                                    "3f8000000000000000000000000000000002"));
        f.close();
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        QList<TUserDialogs::Message> messages;
        user.answer = [&](const TUserDialogs::Message& m) { messages << m; return QMessageBox::Ok; };
        goToPage2(w, 5);
        // The location is typed rather than browsed, so no chooser hook is needed.
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        next->click();
        QCOMPARE(rec.calls, (QStringList{"begin", "add C 1", "end 1"}));
        // Full cyan with no other ink is expected to arrive as (0, 255, 255). For example, the
        // formula 255×(1−C)×(1−K) gives 0 for red and 255 for green and blue with these inks.
        QCOMPARE(rec.colors, QList<TColor>{MakeColor(0, 255, 255)});
        // Exactly one message is shown, an Information box rather than a Warning: the import still
        // succeeds and the wizard closes as Accepted.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, QMessageBox::Information);
        QVERIFY2(messages[0].text.contains(QStringLiteral("without a color profile")), qPrintable(messages[0].text));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // A malformed named palette adds nothing, says what is wrong with which
    // file, and the wizard stays for another choice.
    void malformedNamedPaletteStays()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.gpl"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("GIMP Palette\n1 2 3 fine\n1 2 999 broken\n");
        f.close();
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        QList<TUserDialogs::Message> messages;
        user.answer = [&](const TUserDialogs::Message& m) { messages << m; return QMessageBox::Ok; };
        // The wizard is shown so that isVisible can later prove it stayed open.
        w.show();
        goToPage2(w, 4);
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        next->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        QVERIFY2(messages[0].text.contains(path) && messages[0].text.contains(QStringLiteral("line 3")),
                 qPrintable(messages[0].text));
        QVERIFY(rec.calls.isEmpty());
        QVERIFY(w.isVisible());
        // The wizard remains on page 3, where the user can go Back or press Finish again.
        QCOMPARE(w.currentPage(), 3);
    }

    void resetAfterUse()
    {
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        // The GIF type changes the label and clears the location, so Reset has real state to undo.
        goToPage2(w, 1);
        QCOMPARE(child<QLabel>(&w, "Label3")->text(), QStringLiteral("Import colors from file:"));
        QVERIFY(child<QLineEdit>(&w, "txtLocation")->text().isEmpty());
        w.Reset();
        QCOMPARE(w.windowTitle(), QStringLiteral("Import Wizard"));
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(child<QListWidget>(&w, "lstType")->currentRow(), 0);
        QCOMPARE(child<QLineEdit>(&w, "txtLocation")->text(), QStringLiteral("http://"));
        QVERIFY(child<QLabel>(&w, "lblDescription")->text().startsWith(QStringLiteral("Import all of the colors from any website")));
        QVERIFY(!child<QPushButton>(&w, "cmdBack")->isEnabled());
        // An item stores its name and code joined by tab characters, two for this long name, and
        // the list's tab stops line the codes up.
        QCOMPARE(child<QListWidget>(&w, "lstType")->item(2)->text(), QStringLiteral("Adobe Photoshop Color Palette\t\tACO"));
    }

    void webAddressRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("no scheme") << "example.org" << false;
        QTest::newRow("capitals") << "HTTP://example.org" << false;
        QTest::newRow("secure") << "https://example.org" << true; // secure pages are accepted too
    }
    void webAddressRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        goToPage2(w, 0);
        // For the website type, Browse is hidden and the label speaks of a URL. isVisibleTo is
        // used because the wizard itself is never shown here.
        QVERIFY(!child<QPushButton>(&w, "cmdBrowse")->isVisibleTo(&w));
        QCOMPARE(child<QLabel>(&w, "Label3")->text(), QStringLiteral("Import colors from URL:"));
        child<QLineEdit>(&w, "txtLocation")->setText(text);
        QCOMPARE(child<QPushButton>(&w, "cmdNext")->isEnabled(), enabled);
    }

    void spaceIsDroppedForWeb()
    {
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        // The wizard is shown so the simulated key events reach the line edit.
        w.show();
        goToPage2(w, 0);
        QLineEdit* loc = child<QLineEdit>(&w, "txtLocation");
        QTest::keyClicks(loc, QStringLiteral("a b"));
        QCOMPARE(loc->text(), QStringLiteral("http://ab"));
    }

    // create decides whether an empty file exists at the path. Next needs both an existing file
    // and the extension for the chosen type, compared case-sensitively: a.GIF fails, and so does
    // an .act file for the ACO type.
    void fileRule_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("gif") << 1 << "a.gif" << true << true;
        QTest::newRow("capital extension") << 1 << "a.GIF" << true << false;
        QTest::newRow("missing") << 2 << "a.aco" << false << false;
        QTest::newRow("aco") << 2 << "a.aco" << true << true;
        QTest::newRow("act for aco type") << 2 << "a.act" << true << false;
        QTest::newRow("act") << 3 << "a.act" << true << true;
    }
    void fileRule()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, create);
        QFETCH(bool, enabled);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (create) {
            QFile f(path);
            // The QFile closes at the end of this block. An empty file is enough, because page 2
            // checks existence and name, not content.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        goToPage2(w, type);
        QVERIFY(child<QPushButton>(&w, "cmdBrowse")->isVisibleTo(&w));
        // For file types, Next starts disabled on page 2, before any path is given.
        QVERIFY(!child<QPushButton>(&w, "cmdNext")->isEnabled());
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QCOMPARE(child<QPushButton>(&w, "cmdNext")->isEnabled(), enabled);
    }

    void gifImportFiltersAndSelects()
    {
        QTemporaryDir dir;
        // Black, white, red, red: the table holds three distinct colours
        // padded to four with black; with both options one red remains.
        const QString path = writeGif(dir.filePath(QStringLiteral("p.gif")),
                                      {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(255, 0, 0)});
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        // title and filter capture what the file chooser was asked to show.
        QString title, filter;
        user.choose = [&](const TUserDialogs::FileChoice& c) {
            title = c.title;
            filter = c.filter;
            return path;
        };
        goToPage2(w, 1);
        child<QPushButton>(&w, "cmdBrowse")->click();
        QCOMPARE(title, QStringLiteral("Import color from..."));
        QCOMPARE(filter, QStringLiteral("GIF Image (*.gif)"));
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(next->text(), QStringLiteral("Finish"));
        next->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // A GIF carries no colour names, so the name is empty and the entry holds two spaces.
        QCOMPARE(rec.calls, (QStringList{"begin", "add  1", "end 1"}));
        QCOMPARE(rec.colors, QList<TColor>{MakeColor(255, 0, 0)});
    }

    void badGifStaysOnFinish()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.gif"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A valid GIF signature followed by junk, so decoding fails at Finish time rather than
        // when the file is chosen.
        f.write("GIF89a garbage");
        f.close();
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        QStringList errors;
        // Only Warning boxes are counted, so any other box the wizard shows cannot change the
        // count.
        user.answer = [&](const TUserDialogs::Message& m) {
            if (m.icon == QMessageBox::Warning)
                errors << m.text;
            return QMessageBox::Ok;
        };
        goToPage2(w, 1);
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        next->click();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(path), qPrintable(errors[0]));
        // A bad GIF keeps the wizard on page 3 with nothing added.
        QCOMPARE(w.currentPage(), 3);
        QVERIFY(rec.calls.isEmpty());
    }

    void vanishedAcoClosesWithMessage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gone.aco"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        QStringList plain;
        user.answer = [&](const TUserDialogs::Message& m) {
            if (m.icon == QMessageBox::Warning)
                plain << m.text;
            return QMessageBox::Ok;
        };
        goToPage2(w, 2);
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        // The file is deleted after page 2 has accepted it, so only the read at Finish finds it
        // missing.
        QFile::remove(path);
        next->click();
        QCOMPARE(plain, QStringList{QStringLiteral("Error importing file from: ") + path});
        // A failed ACO read shows the plain message and still closes the wizard as Accepted, with
        // nothing added.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(rec.calls.isEmpty());
    }

    void actImportKeepsDuplicatesOfFavourites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.act"));
        // 768 bytes are 256 RGB triplets; all but the first are black.
        QByteArray bytes(768, '\0');
        bytes[0] = char(10); // (10, 0, 0), then 255 blacks
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        // Grey removal is turned off, so the blacks are not filtered out.
        child<QCheckBox>(&w, "chkRemoveGrey")->setChecked(false);
        goToPage2(w, 3);
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        next->click();
        // The 255 identical blacks collapse to one entry, so two colours arrive and end reports 2.
        QCOMPARE(rec.colors, (QList<TColor>{MakeColor(10, 0, 0), clBlack}));
        QCOMPARE(rec.calls.last(), QStringLiteral("end 2"));
    }

    // With no harvester installed, Next on page 2 shows exactly one message and does not advance
    // to page 3.
    void webWithoutHarvesterIsUnavailable()
    {
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        QStringList info;
        user.answer = [&](const TUserDialogs::Message& m) { info << m.text; return QMessageBox::Ok; };
        goToPage2(w, 0);
        child<QLineEdit>(&w, "txtLocation")->setText(QStringLiteral("http://127.0.0.1/"));
        child<QPushButton>(&w, "cmdNext")->click();
        QCOMPARE(w.currentPage(), 2);
        QCOMPARE(info.size(), 1);
    }

    void webFailureReturnsToPage2()
    {
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        // attempts counts harvester calls, so the first call fails and the retry succeeds.
        int attempts = 0;
        w.setWebHarvester([&](const QString& url, QList<QPair<QString, TColor>>& out, QString& error) {
            ++attempts;
            if (attempts == 1) {
                // The harvest's own reason, which the box shows as it is.
                error = QStringLiteral("Unable to import colors from:\r\nhttp://127.0.0.1:1/x\r\n\r\nthe page is too large");
                return false;
            }
            // QVERIFY cannot be used in a lambda that returns bool, so qVerify is called directly.
            // It records a failure, and the lambda carries on.
            QTest::qVerify(url == QStringLiteral("http://127.0.0.1:1/x"), "url", "", __FILE__, __LINE__);
            // Two entries share (1, 2, 3). Only the first, body, is added, with first set to 1.
            // The later red arrives with first 0, and end reports 2.
            out = {{QStringLiteral("body - color"), MakeColor(1, 2, 3)},
                   {QStringLiteral("p - color"), MakeColor(1, 2, 3)},
                   {QStringLiteral("a - color"), MakeColor(200, 0, 0)}};
            return true;
        });
        QStringList errors;
        user.answer = [&](const TUserDialogs::Message& m) {
            // The failure box: its own caption, the error icon, above every window.
            if (m.title == cssparser::WebImportErrorCaption() && m.icon == QMessageBox::Critical && m.aboveAll)
                errors << m.text;
            return QMessageBox::Ok;
        };
        goToPage2(w, 0);
        QLineEdit* loc = child<QLineEdit>(&w, "txtLocation");
        loc->setText(QStringLiteral("http://127.0.0.1:1/x"));
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        next->click();
        QCOMPARE(errors, QStringList{QStringLiteral("Unable to import colors from:\r\nhttp://127.0.0.1:1/x\r\n\r\n"
                                                    "the page is too large")});
        // A failed harvest returns to page 2 with the whole address selected, ready to be edited
        // or retried.
        QCOMPARE(w.currentPage(), 2);
        QCOMPARE(loc->selectedText(), QStringLiteral("http://127.0.0.1:1/x"));
        // The harvest runs at Finish, not at page 2: Next goes to page 3 again, and the following
        // click calls the harvester a second time.
        next->click();
        QCOMPARE(w.currentPage(), 3);
        next->click();
        QCOMPARE(rec.calls, (QStringList{"begin", "add body - color 1", "add a - color 0", "end 2"}));
    }

    void cancelDuringFetch_data()
    {
        // how selects the way the user gives up: 0 clicks Cancel, 1 closes the window, 2 presses
        // Escape.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape key") << 2;
    }
    // The harvester runs its own event loop as the network client does; the
    // user gives up meanwhile. The wizard closes at once and whatever the
    // harvester brings back afterwards is dropped.
    void cancelDuringFetch()
    {
        QFETCH(int, how);
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        // The harvester overwrites each flag with the state seen during the fetch. Each starts as
        // the opposite of its expected value, so a harvester that never ran fails every check.
        bool backLive = true, nextLive = true, pageLive = true, cancelLive = false, closed = false;
        int harvests = 0;
        QString progressText;
        QPoint progressBar;
        w.setWebHarvester([&](const QString&, QList<QPair<QString, TColor>>& out, QString&) {
            ++harvests;
            backLive = child<QPushButton>(&w, "cmdBack")->isEnabled();
            nextLive = child<QPushButton>(&w, "cmdNext")->isEnabled();
            pageLive = w.findChild<QWidget*>(QStringLiteral("pnlPage3"))->isEnabled()
                       && child<QListWidget>(&w, "lstType")->isEnabled();
            cancelLive = child<QPushButton>(&w, "cmdCancel")->isEnabled();
            // How far the fetch is, shown over the disabled pages.
            w.showProgress({2, 5, QStringLiteral("http://127.0.0.1:1/style/site.css"), 3000});
            progressText = child<QLabel>(&w, "lblProgress")->isVisible() ? child<QLabel>(&w, "lblProgress")->text()
                                                                          : QString();
            auto* bar = w.findChild<QProgressBar*>(QStringLiteral("pbProgress"));
            progressBar = bar->isVisible() && bar->isEnabled() ? QPoint(bar->value(), bar->maximum()) : QPoint();
            // The nested loop stands in for the network client's own loop. The zero-delay timer
            // fires inside it, while the harvester is still on the stack.
            QEventLoop loop;
            QTimer::singleShot(0, &w, [&] {
                if (how == 0)
                    QTest::mouseClick(child<QPushButton>(&w, "cmdCancel"), Qt::LeftButton);
                else if (how == 1)
                    w.close();
                else
                    QTest::keyClick(&w, Qt::Key_Escape);
                // Visibility is read right after the cancel action, before Return is sent, so
                // closing must happen at once.
                closed = !w.isVisible();
                // A second Finish (Enter on the default button) starts nothing.
                QTest::keyClick(&w, Qt::Key_Return);
                loop.quit();
            });
            loop.exec();
            // The harvester returns a colour after cancellation, which the wizard must drop:
            // rec.calls stays empty and the result is Rejected.
            QTest::qVerify(w.fetchCancelled(), "fetchCancelled", "", __FILE__, __LINE__);
            out = {{QStringLiteral("a - color"), MakeColor(200, 0, 0)}};
            return true;
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        goToPage2(w, 0);
        child<QLineEdit>(&w, "txtLocation")->setText(QStringLiteral("http://127.0.0.1:1/"));
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        next->click();
        QCOMPARE(harvests, 1);
        QCOMPARE(progressText, QStringLiteral("Fetching 2 of 5: site.css\n3 KB received"));
        QCOMPARE(progressBar, QPoint(1, 5));
        // Once the wizard is closed, the progress label is hidden again.
        QVERIFY(!child<QLabel>(&w, "lblProgress")->isVisible());
        QVERIFY(!backLive);
        QVERIFY(!nextLive);
        QVERIFY(!pageLive);
        QVERIFY(cancelLive);
        QVERIFY(closed);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.isFetching());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(rec.calls.isEmpty());
    }

    void noColorsFoundNamesTheFile_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("keepGrey");
        // Filler bytes from a fixed formula, so the content is the same on every run.
        QByteArray noise(512, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 73 + 11) % 256);
        noise[0] = char(0x7F); // version, then a count far beyond the bytes
        // An ACO of one Lab entry (skipped) and one grey.
        const QByteArray lab = QByteArray::fromHex("00010002" "00070001000200030000" "00007f007f007f000000");
        // Each triplet is (k, k, k) with k = i / 3; for example, bytes 0 to 2 are 0 and bytes 765
        // to 767 are 255. With grey removal on, all 256 entries go.
        QByteArray greys(768, '\0');
        for (int i = 0; i < 768; ++i)
            greys[i] = char(i / 3);
        // keepGrey false checks chkRemoveGrey. The empty ACT keeps greys and still yields nothing.
        QTest::newRow("random bytes named .aco") << 2 << "noise.aco" << noise << false;
        QTest::newRow("aco whose entries are all skipped or grey") << 2 << "lab.aco" << lab << false;
        QTest::newRow("act of greys, greys filtered") << 3 << "greys.act" << greys << false;
        QTest::newRow("empty act") << 3 << "empty.act" << QByteArray() << true;
    }
    // A file that yields no colour says so, naming the file, with the warning
    // icon; nothing is added and the wizard stays open on its last page.
    void noColorsFoundNamesTheFile()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, keepGrey);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        QList<TUserDialogs::Message> messages;
        user.answer = [&](const TUserDialogs::Message& m) { messages << m; return QMessageBox::Ok; };
        w.show();
        goToPage2(w, type);
        // The checkbox is set after reaching page 2, and its state still applies at Finish.
        child<QCheckBox>(&w, "chkRemoveGrey")->setChecked(!keepGrey);
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        next->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        QCOMPARE(messages[0].text, QStringLiteral("No colors were found in ") + path + QStringLiteral("."));
        QVERIFY(rec.calls.isEmpty());
        QVERIFY(w.isVisible());
        QCOMPARE(w.currentPage(), 3);
        // Back still works after a failed import.
        child<QPushButton>(&w, "cmdBack")->click();
        QCOMPARE(w.currentPage(), 2);
    }

    void fileErrorsNameTheFileWithWarning_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        // staysOpen is true for GIF, GPL and Design Tokens and false for ACO and ACT. fifo
        // replaces the file with a named pipe after page 2.
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("fifo");
        QTest::newRow("gif that vanished") << 1 << "gone.gif" << true << false;
        QTest::newRow("aco that vanished") << 2 << "gone.aco" << false << false;
        QTest::newRow("act that vanished") << 3 << "gone.act" << false << false;
        // Refused, never opened: opening a FIFO blocks until a writer comes.
        QTest::newRow("act become a FIFO") << 3 << "pipe.act" << false << true;
        QTest::newRow("gpl that vanished") << 4 << "gone.gpl" << true << false;
        QTest::newRow("tokens become a FIFO") << 7 << "pipe.tokens.json" << true << true;
    }
    void fileErrorsNameTheFileWithWarning()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, staysOpen);
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TfrmImport w;
        RecordingDialogs user;
        w.setDialogs(user);
        Recorder rec;
        w.setImportTarget(rec.target());
        QList<TUserDialogs::Message> messages;
        user.answer = [&](const TUserDialogs::Message& m) { messages << m; return QMessageBox::Ok; };
        w.show();
        goToPage2(w, type);
        child<QLineEdit>(&w, "txtLocation")->setText(path);
        QPushButton* next = child<QPushButton>(&w, "cmdNext");
        next->click();
        // The file is removed after page 2 accepted it. For FIFO rows, a named pipe is made at the
        // same path, so the path exists but is not a regular file.
        QFile::remove(path);
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        next->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        // Every case uses the wizard's common message caption and the Warning icon.
        QCOMPARE(messages[0].title, TWizardDialog::messageCaption());
        // For a FIFO, only the path is required in the text. Otherwise the exact plain message is
        // expected.
        if (fifo)
            QVERIFY2(messages[0].text.contains(path), qPrintable(messages[0].text));
        else
            QCOMPARE(messages[0].text, QStringLiteral("Error importing file from: ") + path);
        QCOMPARE(w.isVisible(), staysOpen);
        QVERIFY(rec.calls.isEmpty());
    }

};

// Registers the class with the test registry, so it runs with the other suites.
TV_REGISTER_TEST(tst_TfrmImport);

#include "tst_TfrmImport.moc"
