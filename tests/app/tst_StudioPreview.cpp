// The web page preview and the print window as the main window hosts them.
#include "PreviewHtml.h"
#include "PreviewPage.h"
#include "PrintLayout.h"
#include "TColorHistory.h"
#include "TCopyMenu.h"
#include "TFavoritesList.h"
#include "TSchemeDocument.h"
#include "TStudioSession.h"
#include "TStudioTools.h"
#include "TfrmPreview.h"
#include "TfrmPrint.h"
#include "TfrmStudioMain.h"
#include "paint/ColorMime.h"

#include "StudioTestWindow.h"
#include "OutsideTool.h"
#include "TestRegistry.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using PreviewPage::Part;
// Registers Part with Qt's meta-type system, so the data-driven drop test can use
// QTest::addColumn<Part> and QFETCH(Part, ...).
Q_DECLARE_METATYPE(PreviewPage::Part)

class tst_StudioPreview : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function. Each test gets a new temporary directory, so its ini file
    // starts empty. m_user is replaced with a new RecordingDialogs, so answer or choose callbacks
    // that an earlier test set are not kept.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_user = RecordingDialogs();
    }
    // Runs after every test function. The drag runner is set back to an empty function, so lambdas
    // that capture a finished test's window and lists are not kept.
    void cleanup() { ColorMime::SetDragRunner({}); }
    // Each _data function gives rows to the test of the same name, and QtTest runs that test once
    // per row.
    void buttonFollowsTheWindow_data();
    void buttonFollowsTheWindow();
    void dropOnEveryPart_data();
    void dropOnEveryPart();
    void clickMakesTheBaseColour();
    void dragCarriesThePartsColour();
    void chipsAreBlackAndWhiteSources();
    void rightClickCopies();
    void resetAsks_data();
    void resetAsks();
    void newAndOpenResetWithoutAsking();
    void savedPageLineForLine();
    void saveFailureIsReported();
    void coloursAndPositionSurviveARestart_data();
    void coloursAndPositionSurviveARestart();
    void pickerBringsThePreviewBack();
    void printWindowIsNewEachTime();
    void printGroupsInOrder();
    void pageBoxAndArrows();
    void everyScale_data();
    void everyScale();
    void wheelScrollsTheSheet();
    void pageSetupRelaysOut();
    void printingWithoutAPrinter();
    void printsAndSavesPdf();

private:
    // The ini file lives inside the per-test temporary directory. The restart test builds two
    // windows on the same path, so the second window reads what the first one wrote.
    QString iniPath() const { return m_dir->filePath(QStringLiteral("tvstudio.ini")); }
    // The window is built on this test's ini file and then given m_user as its dialogs. Any
    // message that offers a No button is answered No, such as the save question on File > New.
    // Every other message has its text recorded in m_informed and is answered Ok.
    std::unique_ptr<TfrmStudioMain> makeWindow()
    {
        auto w = StudioTest::MakeWindow(iniPath());
        m_user.answer = [this](const TUserDialogs::Message& m) {
            if (m.buttons.testFlag(QMessageBox::No))
                return QMessageBox::No;
            m_informed << m.text;
            return QMessageBox::Ok;
        };
        w->setDialogs(m_user);
        return w;
    }
    // Looks up a descendant by object name and type, with QWidget as the default type; it gives
    // null when no such child exists.
    template <class T = QWidget> T* child(QObject* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }
    // A point of the part clear of the parts above it.
    static QPoint centre(Part part)
    {
        const PreviewPage::PartInfo& info = PreviewPage::Info(part);
        // Background does not use its own rect; it gets the fixed point (5, 215).
        if (part == Part::Background)
            return QPoint(5, 215);
        // Parts without text are filled rectangles, so the point is taken 5 pixels in from the
        // bottom-right corner; for example, a corner at (100, 50) gives (95, 45).
        if (!info.text)
            return info.rect.bottomRight() - QPoint(5, 5);
        // Text parts are hit at the centre of their hit box, not of their whole rect.
        return PreviewPage::HitBox(info).center();
    }
    // Drops `mime` on `target` and deletes it.
    static void drop(QWidget* target, QMimeData* mime, QPoint pos)
    {
        // Callers must pass a heap object, such as a fresh ColorMime::Make result or a new
        // QMimeData, because this unique_ptr deletes it once Drop returns.
        const std::unique_ptr<QMimeData> owned(mime);
        StudioTest::Drop(target, mime, pos);
    }
    // Opens the print window through the File > Print action, as a user would. Its messages go to
    // m_informed, like those from the main window's dialogs. If no window was made, it returns
    // null and installs no hook.
    TfrmPrint* openPrint(TfrmStudioMain* w)
    {
        child<QAction>(w, "mnuFilePrint")->trigger();
        TfrmPrint* p = w->toolWindows().printWindow();
        if (p)
            p->setInformHook([this](const QString& t) { m_informed << t; });
        return p;
    }
    // Held by unique_ptr so that init can swap in a new directory; the previous directory and its
    // files are deleted then.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects message texts from the main window's dialogs and from any print window opened
    // through openPrint.
    QStringList m_informed;
    // Scripted dialog answers; tests set choose to return the file that File > Open should load.
    RecordingDialogs m_user;
};

// The preview is opened either by the tool button or by the menu action that carries Ctrl+P.
void tst_StudioPreview::buttonFollowsTheWindow_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button") << false;
    QTest::newRow("Ctrl+P") << true;
}

void tst_StudioPreview::buttonFollowsTheWindow()
{
    QFETCH(bool, fromMenu);
    auto w = makeWindow();
    auto* button = child<QToolButton>(w.get(), "tbQuickPreview");
    QAction* menu = child<QAction>(w.get(), "mnuToolsQuickPreview");
    QVERIFY(button && button->isEnabled() && button->isCheckable());
    QVERIFY(menu->isEnabled());
    // The shortcut is only compared on the action, not pressed; the fromMenu row triggers the
    // action directly.
    QCOMPARE(menu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    if (fromMenu)
        menu->trigger();
    else
        button->click();
    TfrmPreview* preview = w->toolWindows().preview();
    QVERIFY(preview->isVisible());
    QVERIFY(button->isChecked());
    QCOMPARE(preview->windowTitle(), QStringLiteral("QuickPreview"));
    QCOMPARE(preview->size(), QSize(333, 274));
    QVERIFY(preview->windowFlags() & Qt::WindowStaysOnTopHint);
    menu->trigger(); // again: still shown, still down
    QVERIFY(preview->isVisible() && button->isChecked());
    drop(preview->page(), ColorMime::Make(MakeColor(1, 2, 3)), centre(Part::tMainBG));
    // Closing the preview through its own close must also uncheck the main window's toggle button.
    preview->close();
    QVERIFY(!preview->isVisible());
    QVERIFY(!button->isChecked());
    button->click(); // the colours survive hiding
    QVERIFY(preview->isVisible());
    QCOMPARE(w->document().previewColors()[8], MakeColor(1, 2, 3));
    button->click();
    QVERIFY(!preview->isVisible());
}

// Each row maps a part to the roles expected to change, out of the nine roles 0 to 8. Link1 and
// Link3 both map to role 4, so a drop on any link sets the one link role. Rows marked
// fromFavorites build the drag with source "favorites" and index 0.
void tst_StudioPreview::dropOnEveryPart_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("fromFavorites");
    QTest::newRow("Link3, all four links") << Part::Link3 << QList<int>{4} << false;
    QTest::newRow("Link1 from the favourites") << Part::Link1 << QList<int>{4} << true;
    QTest::newRow("page header") << Part::Header << QList<int>{0} << false;
    QTest::newRow("table header text") << Part::tHeader << QList<int>{1} << true;
    QTest::newRow("body caption") << Part::tBodyHeader << QList<int>{2} << false;
    QTest::newRow("body text") << Part::tMainText << QList<int>{3} << false;
    QTest::newRow("background") << Part::Background << QList<int>{5} << false;
    QTest::newRow("header background") << Part::tHeaderBG << QList<int>{6} << false;
    QTest::newRow("navigation background") << Part::tNavBG << QList<int>{7} << true;
    QTest::newRow("body background") << Part::tMainBG << QList<int>{8} << false;
}

// Every part takes every drag; exactly its role changes, the page repaints
// and the scheme is marked modified.
void tst_StudioPreview::dropOnEveryPart()
{
    QFETCH(Part, part);
    QFETCH(QList<int>, roles);
    QFETCH(bool, fromFavorites);
    auto w = makeWindow();
    // A favourite is added and its modified flag is cleared. This way the isModified check at the
    // end can come only from the drop.
    w->favorites().AddColorsToFavorites(MakeColor(9, 99, 199), QStringLiteral("Sea"), true);
    w->favorites().SetModified(false);
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    const TColor c = MakeColor(200, 10, 20);
    drop(preview->page(), fromFavorites ? ColorMime::Make(c, QStringLiteral("favorites"), 0) : ColorMime::Make(c), centre(part));
    const TPreviewColors got = w->document().previewColors();
    const TPreviewColors defaults = DefaultPreviewColors();
    // Checks all nine roles. For tHeader, for example, index 1 must equal (200, 10, 20) and the
    // other eight must equal DefaultPreviewColors.
    for (int r = 0; r < 9; ++r)
        QCOMPARE(got[size_t(r)], roles.contains(r) ? c : defaults[size_t(r)]);
    QVERIFY(w->isModified());
    if (!PreviewPage::Info(part).text) // a rectangle shows its new fill
        QCOMPARE(preview->page()->image().pixel(PreviewPage::Info(part).rect.topLeft() + QPoint(3, 3)), qRgb(200, 10, 20));
    // A drag from another program that carries only text takes part too.
    auto* text = new QMimeData;
    // Plain text "#0A0B0C" is read as hex, giving RGB (10, 11, 12) on role 8.
    text->setText(QStringLiteral("#0A0B0C"));
    drop(preview->page(), text, centre(Part::tMainBG));
    QCOMPARE(w->document().previewColors()[8], MakeColor(10, 11, 12));
}

// A press and release without moving makes a part's colour the base colour;
// the same colour again changes nothing.
void tst_StudioPreview::clickMakesTheBaseColour()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TPreviewPageView* page = w->toolWindows().preview()->page();
    const qsizetype before = w->history().entries().size();
    // The navigation background's default is (230, 230, 230), and clicking it makes that the base
    // colour.
    QTest::mouseClick(page, Qt::LeftButton, {}, centre(Part::tNavBG));
    QCOMPARE(w->WheelColors()[0], MakeColor(230, 230, 230));
    QCOMPARE(w->history().entries().size(), before + 1);
    // A second click with the same colour adds no history entry, so duplicates are skipped.
    QTest::mouseClick(page, Qt::LeftButton, {}, centre(Part::tNavBG));
    QCOMPARE(w->history().entries().size(), before + 1);
    // A click only reads a part's colour, so the scheme stays unmodified.
    QVERIFY(!w->isModified());
}

void tst_StudioPreview::dragCarriesThePartsColour()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TPreviewPageView* page = w->toolWindows().preview()->page();
    QList<TColor> carried;
    TColor pendingDuring{};
    // The runner replaces the real drag loop. It records the carried colour and the window's
    // pending colour while the drag is running. It then deletes the mime data it was handed.
    ColorMime::SetDragRunner([&](QObject*, QMimeData* data) {
        carried << *ColorMime::ColorOf(data);
        pendingDuring = w->PendingColor();
        delete data;
    });
    // Link2 starts black, as the carried colour checked below shows.
    const QPoint from = centre(Part::Link2);
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    // Moving (5, 0) has a Manhattan length of 5 and starts no drag. The next move of (6, 4)
    // reaches 10 and does.
    QTest::mouseMove(page, from + QPoint(5, 0)); // not yet 10 pixels
    QVERIFY(carried.isEmpty());
    QTest::mouseMove(page, from + QPoint(6, 4));
    // Exactly one drag ran, and it carried Link2's black.
    QCOMPARE(carried, QList<TColor>{clBlack});
    // While the drag runs, the dragged colour is the pending colour.
    QCOMPARE(pendingDuring, clBlack);
    QCOMPARE(w->PendingColor(), w->WheelColors()[0]); // back to the base colour
    QTest::mouseRelease(page, Qt::LeftButton, {}, from + QPoint(6, 4));
    QCOMPARE(w->WheelColors()[0], MakeColor(255, 102, 0)); // the drag was no click
}

void tst_StudioPreview::chipsAreBlackAndWhiteSources()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    QList<TColor> carried;
    ColorMime::SetDragRunner([&](QObject*, QMimeData* data) {
        // Each drag adds two entries: first the carried colour, then the pending colour at that
        // moment.
        carried << *ColorMime::ColorOf(data) << w->PendingColor();
        delete data;
    });
    for (const char* name : {"shpBlack", "Shape1"}) {
        QWidget* chip = child(preview, name);
        QVERIFY(chip);
        // Each chip is 18 by 18 and is pressed at its centre, (9, 9).
        QCOMPARE(chip->size(), QSize(18, 18));
        QTest::mousePress(chip, Qt::LeftButton, {}, QPoint(9, 9));
        QTest::mouseMove(chip, QPoint(12, 13)); // 7 pixels: not yet
        // Moving (3, 4) from the press point, a Manhattan length of 7, starts no drag on a chip.
        // Moving (4, 4), a length of 8, does.
        QTest::mouseMove(chip, QPoint(13, 13));
        QTest::mouseRelease(chip, Qt::LeftButton, {}, QPoint(13, 13));
    }
    // Two entries per chip, in chip order: shpBlack carries black and Shape1 carries white.
    QCOMPARE(carried, (QList<TColor>{clBlack, clBlack, clWhite, clWhite}));
    QCOMPARE(w->PendingColor(), w->WheelColors()[0]);
}

// A right-click on the navigation column (230, 230, 230) offers E6E6E6,
// #E6E6E6 and 230,230,230; the first puts E6E6E6 on the clipboard.
void tst_StudioPreview::rightClickCopies()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    QTest::mousePress(preview->page(), Qt::RightButton, {}, centre(Part::tNavBG));
    // QTRY_VERIFY keeps processing events until the menu is visible or a timeout passes.
    QTRY_VERIFY(preview->colorMenu()->isVisible());
    auto* copy = child<TCopyMenu>(preview, "mnuPopCopy");
    QVERIFY(copy);
    // aboutToShow is emitted by hand so the copy submenu fills its entries for the clicked colour
    // without being opened.
    emit copy->aboutToShow();
    QCOMPARE(copy->entry(0)->objectName(), QStringLiteral("mnuPopCopyHex1"));
    QCOMPARE(copy->entry(0)->text(), QStringLiteral("E6E6E6"));
    QCOMPARE(copy->entry(1)->text(), QStringLiteral("#E6E6E6"));
    QCOMPARE(copy->entry(2)->text(), QStringLiteral("230,230,230"));
    // The first entry copies the bare hex form, with no '#'.
    copy->entry(0)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("E6E6E6"));
    // The menu is hidden before the next right-click, which opens it again for another part.
    preview->colorMenu()->hide();
    // "Set as Base Color" takes the right-clicked part's colour.
    QTest::mousePress(preview->page(), Qt::RightButton, {}, centre(Part::tHeaderBG));
    child<QAction>(preview, "mnuPopSetBase")->trigger();
    preview->colorMenu()->hide();
    // The header background's default is also (230, 230, 230), so that becomes the base colour.
    // Reading a colour leaves the scheme unmodified.
    QCOMPARE(w->WheelColors()[0], MakeColor(230, 230, 230));
    QVERIFY(!w->isModified());
}

void tst_StudioPreview::resetAsks_data()
{
    // Answers are stored as int because the question hook returns an int.
    QTest::addColumn<int>("answer");
    QTest::newRow("No keeps everything") << int(QMessageBox::No);
    QTest::newRow("Yes resets and marks modified") << int(QMessageBox::Yes);
}

void tst_StudioPreview::resetAsks()
{
    QFETCH(int, answer);
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    QStringList asked;
    // The hook takes the place of the confirmation box. It records each question and returns the
    // row's answer.
    preview->setQuestionHook([&](const QString& q) { asked << q; return answer; });
    // The page background, role 5, is set to (1, 1, 1) so that a reset can be seen.
    drop(preview->page(), ColorMime::Make(MakeColor(1, 1, 1)), centre(Part::Background));
    w->favorites().SetModified(false);
    child<QToolButton>(preview, "tbReset")->click();
    QCOMPARE(asked, QStringList{QStringLiteral("Are you sure you want to reset the current QuickPreview colors?")});
    const bool yes = answer == QMessageBox::Yes;
    // After Yes, role 5 returns to its default of white.
    QCOMPARE(w->document().previewColors()[5], yes ? clWhite : MakeColor(1, 1, 1));
    QCOMPARE(w->isModified(), yes);
}

// New resets the colours without asking and leaves the scheme unmodified; a
// scheme file that ends after its records resets them as well.
void tst_StudioPreview::newAndOpenResetWithoutAsking()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    int asked = 0;
    // The hook counts every question asked; both New and Open must leave the count at 0.
    preview->setQuestionHook([&](const QString&) { ++asked; return int(QMessageBox::Yes); });
    drop(preview->page(), ColorMime::Make(MakeColor(5, 5, 5)), centre(Part::Link4));
    child<QAction>(w.get(), "mnuFileNew")->trigger(); // the save question answers No
    QCOMPARE(w->document().previewColors(), DefaultPreviewColors());
    QVERIFY(!w->isModified());
    QCOMPARE(asked, 0);
    // The page image is repainted as well: the body background pixel is white again.
    QCOMPARE(preview->page()->image().pixel(centre(Part::tMainBG)), qRgb(255, 255, 255));

    // The colours are changed again, so the file open below has something to reset.
    drop(preview->page(), ColorMime::Make(MakeColor(5, 5, 5)), centre(Part::tMainBG));
    const QString path = m_dir->filePath(QStringLiteral("short.tv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x03\x00\x00\x00\x00\x33\x66\x00", 8));
    f.close();
    // The open dialog is answered with the short file's path.
    m_user.choose = [&](const TUserDialogs::FileChoice&) { return path; };
    child<QAction>(w.get(), "mnuFileOpen")->trigger();
    QCOMPARE(w->document().previewColors(), DefaultPreviewColors());
    QVERIFY(!w->isModified());
    QCOMPARE(asked, 0);
}

void tst_StudioPreview::savedPageLineForLine()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    const QString path = m_dir->filePath(QStringLiteral("page.html"));
    int dialogs = 0;
    // The first dialog returns an empty string, which counts as cancelled; the second returns the
    // real path.
    preview->setFileDialogHook([&] { ++dialogs; return dialogs == 1 ? QString() : path; });
    child<QToolButton>(preview, "tbSave")->click(); // cancelled: nothing written
    QVERIFY(!QFile::exists(path));
    // Orange is dropped on a link, so it shows up in both the comment block and the body tag.
    drop(preview->page(), ColorMime::Make(MakeColor(255, 102, 0)), centre(Part::Link3));
    child<QToolButton>(preview, "tbSave")->click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves each line ending in '\r', plus one empty piece after the last CR
    // LF. That is why 42 lines give 43 pieces.
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.size(), 43); // 42 lines, each ended by CR LF
    QCOMPARE(lines[7], QByteArray("    Links: #FF6600\r"));
    // The body tag carries both the page background and the link colour, used for link and vlink
    // alike.
    QCOMPARE(lines[24], QByteArray("<body bgcolor=\"#FFFFFF\" link=\"#FF6600\" vlink=\"#FF6600\">\r"));
    QCOMPARE(lines[11], QByteArray("    Page Background: #FFFFFF\r"));
    QCOMPARE(lines[12], QByteArray("    Table Header BG: #E6E6E6\r"));
    QCOMPARE(lines[0], QByteArray("<html>\r"));
    QCOMPARE(lines[41], QByteArray("</html>\r"));
    // A successful save shows no message.
    QVERIFY(m_informed.isEmpty());
}

void tst_StudioPreview::saveFailureIsReported()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    QStringList told;
    preview->setInformHook([&](const QString& t) { told << t; });
    // The folder "gone" is never created in the temporary directory, so writing there fails.
    const QString path = m_dir->filePath(QStringLiteral("gone/page.html"));
    preview->setFileDialogHook([&] { return path; });
    // On failure, saveAsWebPage returns false and calls the inform hook once, with a text that
    // names the file.
    QVERIFY(!preview->saveAsWebPage());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QLatin1String("page.html")), qPrintable(told[0]));
    QVERIFY(!QFile::exists(path));
}

void tst_StudioPreview::coloursAndPositionSurviveARestart_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("RememberScheme") << true;
    QTest::newRow("not remembered") << false;
}

// The colours travel in the session file when RememberScheme is set; the
// position in section Preview.
void tst_StudioPreview::coloursAndPositionSurviveARestart()
{
    QFETCH(bool, remember);
    {
        // The QSettings object is scoped so it writes to disk when destroyed, before the window
        // reads the ini file.
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Prefs/RememberScheme"), remember ? 1 : 0);
    }
    {
        // The first window lives only in this scope, so it is destroyed and has saved its state
        // before the second one is built.
        auto w = makeWindow();
        child<QToolButton>(w.get(), "tbQuickPreview")->click();
        TfrmPreview* preview = w->toolWindows().preview();
        // Role 1, the table header text, gets (12, 34, 56).
        drop(preview->page(), ColorMime::Make(MakeColor(12, 34, 56)), centre(Part::tHeader));
        preview->move(123, 145);
        // Closing without the save question still writes the preview's position to section
        // Preview, as the next checks show.
        w->closeWithoutQuestions();
    }
    QSettings s(iniPath(), QSettings::IniFormat);
    QVERIFY(s.contains(QStringLiteral("Preview/Top")));
    QVERIFY(s.contains(QStringLiteral("Preview/Left")));
    auto w = makeWindow();
    // Without RememberScheme, role 1 comes back as its default, black.
    QCOMPARE(w->document().previewColors()[1], remember ? MakeColor(12, 34, 56) : clBlack);
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    // The new preview is compared with the stored Left and Top values, not with the requested
    // (123, 145).
    QCOMPARE(preview->pos().x(), s.value(QStringLiteral("Preview/Left")).toInt());
    QCOMPARE(preview->pos().y(), s.value(QStringLiteral("Preview/Top")).toInt());
}

void tst_StudioPreview::pickerBringsThePreviewBack()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbQuickPreview")->click();
    TfrmPreview* preview = w->toolWindows().preview();
    // Starting the screen picker hides the preview.
    child<QToolButton>(w.get(), "tbPicker")->click();
    QVERIFY(!preview->isVisible());
    QWidget* picker = nullptr;
    // QTRY_VERIFY keeps processing events until the picker exists and is visible.
    QTRY_VERIFY((picker = reinterpret_cast<QWidget*>(w->toolWindows().screenPicker())) && picker->isVisible());
    // Escape closes the picker, and the preview is shown again.
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(preview->isVisible());
}

// --- print -------------------------------------------------------------------

void tst_StudioPreview::printWindowIsNewEachTime()
{
    auto w = makeWindow();
    QAction* print = child<QAction>(w.get(), "mnuFilePrint");
    QVERIFY(print->isEnabled());
    QPointer<TfrmPrint> first = openPrint(w.get());
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("Print Color Schemes"));
    QCOMPARE(first->size(), QSize(640, 560));
    QCOMPARE(first->minimumSize(), QSize(564, 400));
    QCOMPARE(child<QComboBox>(first, "cboScale")->currentText(), QStringLiteral("Whole Page"));
    QCOMPARE(child<QLineEdit>(first, "txtPage")->text(), QStringLiteral("1"));
    // Opening Print again makes a second window rather than reusing the first.
    QPointer<TfrmPrint> second = openPrint(w.get());
    QVERIFY(second && second != first);
    first->close();
    QTRY_VERIFY(!first);
    QVERIFY(second);
    second->close();
    QTRY_VERIFY(!second);
}

// Favourites, wheel, mixer, history, in that order; only favourites keep
// their names, the others are numbered by their place in the list.
void tst_StudioPreview::printGroupsInOrder()
{
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(1, 2, 3), QStringLiteral("Sky"), true);
    w->favorites().AddColorsToFavorites(MakeColor(4, 5, 6), QStringLiteral("Sea"), true);
    TfrmPrint* p = openPrint(w.get());
    // Only favourites are ticked at first: two colours on one page.
    QCOMPARE(p->printList().size(), 2);
    QCOMPARE(child<QLabel>(p, "lblPages")->text(), QStringLiteral("of 1"));
    auto* groups = child<QToolButton>(p, "cmdPrintFrom");
    QWidget* panel = child(p, "pnlColors");
    // The group panel stays hidden until cmdPrintFrom toggles it.
    QVERIFY(!panel->isVisible());
    groups->click();
    QVERIFY(panel->isVisible());
    QCOMPARE(child<QCheckBox>(p, "chkFavorites")->text(), QStringLiteral("  Favorite Colors"));
    QCOMPARE(child<QCheckBox>(p, "chkFavorites")->pos(), QPoint(11, 41));
    QCOMPARE(child<QCheckBox>(p, "chkHistory")->pos(), QPoint(11, 101));
    child<QCheckBox>(p, "chkWheel")->click();
    child<QCheckBox>(p, "chkMixer")->click();
    child<QCheckBox>(p, "chkHistory")->click();
    const QList<TColor> mixer = w->toolWindows().mixerColors();
    const TExportList& list = p->printList();
    // Groups follow each other in the list: 2 favourites, then 12 wheel colours, then the mixer,
    // then the history. So the wheel starts at index 2 and the mixer at 2 + 12 = 14.
    QCOMPARE(list.size(), 2 + 12 + mixer.size() + w->history().entries().size());
    QCOMPARE(list.colors()[0], MakeColor(1, 2, 3));
    QCOMPARE(list.colors()[2], w->WheelColors()[0]);
    QCOMPARE(list.colors()[14], mixer.first());
    QCOMPARE(list.colors().last(), w->history().entries().last());
    const PrintCatalogue::Page page = p->currentLayout();
    QCOMPARE(page.items[1].name, QStringLiteral("Sea"));
    // The third item is named by its place in the list, index 2 plus 1, giving "Color 3".
    QCOMPARE(page.items[2].name, QStringLiteral("Color 3"));
    // Favourites unticked: everything is numbered.
    child<QCheckBox>(p, "chkFavorites")->click();
    QCOMPARE(p->currentLayout().items[0].name, QStringLiteral("Color 1"));
    // Nothing ticked: one page with only the footer.
    for (const char* name : {"chkWheel", "chkMixer", "chkHistory"})
        child<QCheckBox>(p, name)->click();
    QCOMPARE(p->printList().size(), 0);
    QCOMPARE(child<QLabel>(p, "lblPages")->text(), QStringLiteral("of 1"));
    QVERIFY(p->currentLayout().items.isEmpty());
    // An empty list still yields one page, whose footer is its page number.
    QCOMPARE(p->currentLayout().footer, QStringLiteral("1"));
    groups->click();
    QVERIFY(!panel->isVisible());
    // A new favourite shows once the window is activated again.
    child<QCheckBox>(p, "chkFavorites")->click();
    w->favorites().AddColorsToFavorites(MakeColor(7, 8, 9), QStringLiteral("Sand"), true);
    // An activation change event is sent by hand along with activateWindow, then rebuild runs. The
    // list now holds three favourites, including Sand.
    QEvent activation(QEvent::ActivationChange);
    p->activateWindow();
    QApplication::sendEvent(p, &activation);
    p->rebuild();
    QCOMPARE(p->printList().size(), 3);
    p->close();
}

// 0 becomes 1, a page above the count becomes the count; the arrows step.
void tst_StudioPreview::pageBoxAndArrows()
{
    auto w = makeWindow();
    // With 27 colours to a letter page, as pageSetupRelaysOut shows, 60 favourites need 3 pages.
    for (int i = 0; i < 60; ++i)
        w->favorites().AddColorsToFavorites(MakeColor(i, i, i), QStringLiteral("F%1").arg(i), true);
    TfrmPrint* p = openPrint(w.get());
    auto* box = child<QLineEdit>(p, "txtPage");
    const int pages = p->pageCount();
    QVERIFY(pages >= 3);
    QCOMPARE(child<QLabel>(p, "lblPages")->text(), QStringLiteral("of %1").arg(pages));
    box->selectAll();
    // Typing 0 into the selected box is raised to 1.
    QTest::keyClicks(box, QStringLiteral("0"));
    QCOMPARE(box->text(), QStringLiteral("1"));
    box->selectAll();
    // Typing 99 is lowered to the page count, and the current page follows.
    QTest::keyClicks(box, QStringLiteral("99"));
    QCOMPARE(box->text(), QString::number(pages));
    QCOMPARE(p->currentPage(), pages);
    QTest::keyClicks(box, QStringLiteral("x")); // digits only
    QCOMPARE(box->text(), QString::number(pages));
    auto* back = child<QToolButton>(p, "cmdPageBack");
    auto* forward = child<QToolButton>(p, "cmdPageForward");
    // Forward on the last page stays there.
    forward->click();
    QCOMPARE(p->currentPage(), pages);
    back->click();
    QCOMPARE(p->currentPage(), pages - 1);
    QCOMPARE(p->currentLayout().footer, QString::number(pages - 1));
    // Extra Back clicks stop at page 1.
    for (int i = 0; i < pages + 2; ++i)
        back->click();
    QCOMPARE(box->text(), QStringLiteral("1"));
    // Fewer pages after a group change lower the page number.
    box->setText(QString::number(pages));
    child<QCheckBox>(p, "chkFavorites")->click();
    QCOMPARE(child<QLabel>(p, "lblPages")->text(), QStringLiteral("of 1"));
    QCOMPARE(box->text(), QStringLiteral("1"));
    p->close();
}

// One row per scale, named by its display text and carrying the scale's index.
void tst_StudioPreview::everyScale_data()
{
    QTest::addColumn<int>("scale");
    for (int i = 0; i < PrintLayout::kScaleCount; ++i)
        QTest::newRow(qPrintable(PrintLayout::ScaleText(PrintLayout::Scale(i)))) << i;
}

// The sheet at every scale is the arithmetic's, with the scroll bars each
// scale has; the printable area shows the page picture.
void tst_StudioPreview::everyScale()
{
    QFETCH(int, scale);
    auto w = makeWindow();
    TfrmPrint* p = openPrint(w.get());
    // At a fixed 96 dpi, a 100 % letter sheet of 8.5 by 11 inches is 816 by 1056 pixels, since 8.5
    // × 96 = 816 and 11 × 96 = 1056.
    p->setScreenDpi(96, 96);
    auto* combo = child<QComboBox>(p, "cboScale");
    // Another index is selected first, so setting scale is a real change even when scale is
    // already the current index; for scale 0 the detour is index 1.
    combo->setCurrentIndex(scale == 0 ? 1 : 0);
    combo->setCurrentIndex(scale);
    TPrintSheetArea* area = p->sheetArea();
    const PrintLayout::Device d = p->metrics().device;
    const QSize at100 = PrintLayout::SheetAt100(d, 96, 96);
    QCOMPARE(at100, QSize(816, 1056)); // letter
    // The expected sheet size comes from the same layout function, fed with the current viewport
    // size.
    const QSize expected = PrintLayout::SheetSize(PrintLayout::Scale(scale), at100, area->viewport()->size());
    QCOMPARE(area->sheetSize(), expected);
    const bool whole = scale == int(PrintLayout::Scale::WholePage);
    const bool width = scale == int(PrintLayout::Scale::PageWidth);
    QCOMPARE(area->verticalScrollBarPolicy(), whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    QCOMPARE(area->horizontalScrollBarPolicy(), whole || width ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    // The vertical range is the sheet height plus 36, minus the viewport height, and never below
    // 0.
    QCOMPARE(area->verticalScrollBar()->maximum(), std::max(0, expected.height() + 36 - area->viewport()->height()));
    QCOMPARE(area->pagePicture().size(), area->printableRect().size());
    // Combo and label follow the window's width.
    QCOMPARE(combo->x(), p->width() - 96);
    p->resize(700, 600);
    QCOMPARE(combo->x(), 700 - 96);
    // Only the fit-to-window scales depend on the viewport, so they are recomputed after the
    // resize.
    if (whole || width)
        QCOMPARE(area->sheetSize(), PrintLayout::SheetSize(PrintLayout::Scale(scale), at100, area->viewport()->size()));
    p->close();
}

void tst_StudioPreview::wheelScrollsTheSheet()
{
    auto w = makeWindow();
    TfrmPrint* p = openPrint(w.get());
    // At 200 % the sheet is taller than the viewport, so it can scroll.
    child<QComboBox>(p, "cboScale")->setCurrentIndex(int(PrintLayout::Scale::P200));
    TPrintSheetArea* area = p->sheetArea();
    QScrollBar* v = area->verticalScrollBar();
    QCOMPARE(v->value(), 0);
    const QPoint at = area->viewport()->rect().center();
    // An angle delta of -120 is one notch down and scrolls 60 pixels.
    QWheelEvent down(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &down);
    QCOMPARE(v->value(), 60);
    // +240 is two notches up, worth 120 pixels, but the scroll value stops at 0.
    QWheelEvent up(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &up);
    QCOMPARE(v->value(), 0);
    const int top = area->sheetRect().top();
    // The sheet rect moves with the scroll bar: a value of 30 raises its top by 30.
    v->setValue(30);
    QCOMPARE(area->sheetRect().top(), top - 30);
    p->close();
}

// Page setup (through a stand-in for the dialog): new paper and margins give
// new metrics, page count and preview.
void tst_StudioPreview::pageSetupRelaysOut()
{
    auto w = makeWindow();
    // Thirty unnamed favourites, with 27 on a letter page, give two pages.
    for (int i = 0; i < 30; ++i)
        w->favorites().AddColorsToFavorites(MakeColor(i, 0, 0), QString(), true);
    TfrmPrint* p = openPrint(w.get());
    QCOMPARE(p->pageCount(), 2); // 27 on a letter page
    // The top margin has the same form as the 0.4-inch margin set below, with 800 in place of 400.
    QCOMPARE(p->metrics().top, PrintLayout::Scaled(p->metrics().device.dpiY, 800, 1000));
    // The hook receives the page setup printer and returns true, which means accepted.
    p->setPageSetupHook([](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0.4, 0.4, 0.4, 0.4), QPageLayout::Inch);
        return true;
    });
    child<QToolButton>(p, "cmdPageSetup")->click();
    const PrintLayout::Metrics m = p->metrics();
    QCOMPARE(m.top, PrintLayout::Scaled(m.device.dpiY, 400, 1000));
    // 11000/1000 is 11 inches, the height of letter paper; A4 is about 11.7 inches tall.
    QVERIFY(m.device.physH > PrintLayout::Scaled(m.device.dpiY, 11000, 1000)); // A4 is taller than letter
    // A4 is narrower: two columns of ten rows.
    QCOMPARE(p->currentLayout().items.size(), 20);
    QCOMPARE(p->pageCount(), 2);
    QCOMPARE(child<QLabel>(p, "lblPages")->text(), QStringLiteral("of 2"));
    p->setPageSetupHook([](QPrinter& printer) {
        printer.setPageMargins(QMarginsF(0.4, 3, 0.4, 0.4), QPageLayout::Inch);
        return false; // cancelled: the layout stays as it was
    });
    child<QToolButton>(p, "cmdPageSetup")->click();
    QCOMPARE(p->metrics().top, m.top);
    p->close();
}

void tst_StudioPreview::printingWithoutAPrinter()
{
    auto w = makeWindow();
    TfrmPrint* p = openPrint(w.get());
    // The no-printer message can only be checked on a machine without printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    m_informed.clear();
    // Printing reports through the hook that openPrint installed, exactly once.
    child<QToolButton>(p, "cmdPrint")->click();
    QCOMPARE(m_informed.size(), 1);
    QVERIFY(m_informed[0].contains(QLatin1String("No printer is installed")));
    p->close();
}

// Printing onto a PDF printer and saving as PDF give the same pages, read
// back with poppler's tools; a vanished folder is reported.
void tst_StudioPreview::printsAndSavesPdf()
{
    // Both poppler tools are looked up on the PATH.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        TV_MISSING_TOOL("poppler-utils is not installed (scripts/deps.sh installs it)");
    auto w = makeWindow();
    // The blue channel runs from 0 to 39. The last swatch is (255, 102, 39), which is #FF6627
    // because 39 is 0x27.
    for (int i = 0; i < 40; ++i)
        w->favorites().AddColorsToFavorites(MakeColor(255, 102, i), QStringLiteral("Swatch %1").arg(i), true);
    TfrmPrint* p = openPrint(w.get());
    const QString printed = m_dir->filePath(QStringLiteral("printed.pdf"));
    const QString saved = m_dir->filePath(QStringLiteral("saved.pdf"));
    // A file name ending in .pdf makes QPrinter write PDF into that file instead of sending to a
    // device.
    p->printer().setOutputFileName(printed);
    m_informed.clear();
    // printAll returns true when every page was printed.
    QVERIFY(p->printAll());
    p->setFileDialogHook([&] { return saved; });
    child<QToolButton>(p, "cmdSavePdf")->click();
    QVERIFY(m_informed.isEmpty());
    for (const QString& file : {printed, saved}) {
        QProcess info;
        info.start(pdfinfo, {file});
        // Each tool is given up to 30 seconds to finish.
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // Forty colours at 27 to a letter page fill two pages.
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(out));
        QProcess text;
        text.start(pdftotext, {file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString t = QString::fromUtf8(text.readAllStandardOutput());
        // Both the first and the last swatch names must appear in the extracted text.
        QVERIFY2(t.contains(QLatin1String("Swatch 0")) && t.contains(QLatin1String("Swatch 39")), qPrintable(file));
        QVERIFY(t.contains(QLatin1String("#FF6627")));
    }
    // The folder "gone" does not exist, so saveAsPdf returns false and reports exactly one
    // message.
    p->setFileDialogHook([&] { return m_dir->filePath(QStringLiteral("gone/x.pdf")); });
    QVERIFY(!p->saveAsPdf());
    QCOMPARE(m_informed.size(), 1);
    p->close();
}

TV_REGISTER_TEST(tst_StudioPreview);
#include "tst_StudioPreview.moc"
