// The mixer and analyzer windows as the main window hosts them.
#include "SettingsStore.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TFavoritesView.h"
#include "TStudioSession.h"
#include "TStudioTools.h"
#include "TfrmAnalyzer.h"
#include "TfrmExport.h"
#include "TfrmMixer.h"
#include "TfrmTints.h"
#include "TfrmPantone.h"
#include "TfrmScreenPicker.h"
#include "TfrmPicScheme.h"
#include "TfrmStudioMain.h"
#include "TToolWindow.h"
#include "paint/ColorMime.h"
#include "../tools/PictureSamples.h"

#include "StudioTestWindow.h"
#include "TestRegistry.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QDropEvent>
#include <QListView>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTextDocument>
#include <QTabBar>
#include <QSpinBox>
#include <QToolButton>

class tst_StudioTools : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a new temporary folder, so the settings file it reads and writes starts out
    // absent; assigning the new pointer destroys the previous test's folder.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    // Clears the drag runner that some tests install, so a lambda holding references to one test's
    // window and locals cannot run during the next test.
    void cleanup() { ColorMime::SetDragRunner({}); }
    void buttonFollowsTheWindow_data();
    void buttonFollowsTheWindow();
    void mixedSwatchDragsIntoTheFavourites();
    void favouriteDropsOntoAnEnd_data();
    void favouriteDropsOntoAnEnd();
    void clickOnAMixedSwatch();
    void addAllUnderEveryNameStyle_data();
    void addAllUnderEveryNameStyle();
    void settingsSurviveARestart();
    void closeLeavesUnopenedToolsAlone();
    void tintsFromTheToolsMenu();
    void keysCloseEveryTool_data();
    void keysCloseEveryTool();
    void exportTakesTheMixerGroup();
    void analyzerFollowsTheFavourites();
    void hostileNamesShownAsGiven_data();
    void hostileNamesShownAsGiven();
    void pickerTakesAPixelOfTheScreen();
    void pickerPanelJumps();
    void escapeLeavesThePicker();
    void pictureButtonFollowsTheWindow_data();
    void pictureButtonFollowsTheWindow();
    void pictureColoursReachTheFavourites();
    void pictureSwatchDropsOnTheFavourites();
    void pictureSettingsSurviveARestart();

private:
    // The studio's settings file inside this test's own folder; the restart tests read it directly
    // with SettingsStore after the window has closed.
    QString iniPath() const { return m_dir->filePath(QStringLiteral("tvstudio.ini")); }
    // The window owns its tool windows, so when the returned pointer goes out of scope at the end
    // of a block, the studio closes and is destroyed, as on a real restart.
    std::unique_ptr<TfrmStudioMain> makeWindow() { return StudioTest::MakeWindow(iniPath()); }
    // Looks an object up by its object name, searching all descendants; the result is null when
    // nothing matches, so callers that are unsure check it with QVERIFY before use.
    template <class T = QWidget> T* child(QObject* w, const char* name)
    {
        return w->findChild<T*>(QLatin1String(name));
    }
    QAction* action(TfrmStudioMain* w, const char* name) { return child<QAction>(w, name); }
    static void drop(QWidget* target, QMimeData* mime, QPoint pos) { StudioTest::Drop(target, mime, pos); }
    // Adds 12 pixels each way to the origin Tools::MixSwatchOrigin returns for swatch i; the tests
    // treat that point as inside swatch i of the mixed strip.
    static QPoint swatchCentre(int i) { return Tools::MixSwatchOrigin(i, 348) + QPoint(12, 12); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Four rows: the mixer and the analyzer, each opened once by its tool button and once by its menu
// entry.
void tst_StudioTools::buttonFollowsTheWindow_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("mixer button") << "tbColorMixer" << false;
    QTest::newRow("mixer menu") << "tbColorMixer" << true;
    QTest::newRow("analyzer button") << "tbAnalyzer" << false;
    QTest::newRow("analyzer menu") << "tbAnalyzer" << true;
}

// Down exactly while the window is shown, whichever way it was opened or
// closed; only the button hands the working colour to the mixer.
void tst_StudioTools::buttonFollowsTheWindow()
{
    QFETCH(QString, tool);
    QFETCH(bool, fromMenu);
    auto w = makeWindow();
    // The object name decides which tool this row tests; each path below branches on this flag.
    const bool mixer = tool == QLatin1String("tbColorMixer");
    auto* button = child<QToolButton>(w.get(), tool.toLatin1().constData());
    QVERIFY(button && button->isEnabled() && button->isCheckable());
    // A base colour that differs from the default lets the check below tell whether the button
    // handed the working colour over.
    w->SetBaseColor(MakeColor(10, 20, 30));
    if (fromMenu)
        action(w.get(), mixer ? "ColorMixer1" : "mnuToolsAnalyzer")->trigger();
    else
        button->click();
    // The cast is needed because mixer() and analyzer() return different types, and the
    // conditional operator needs one common type.
    QWidget* window = mixer ? static_cast<QWidget*>(w->toolWindows().mixer()) : w->toolWindows().analyzer();
    QVERIFY(window->isVisible());
    QVERIFY(button->isChecked());
    // Opened from the menu, the mixer keeps the start colour it was built with, (255, 102, 0), and
    // not the (10, 20, 30) set above.
    if (mixer) // the menu shows the mixer as it was built: with the base colour of the start
        QCOMPARE(w->toolWindows().mixer()->startColor(), fromMenu ? MakeColor(255, 102, 0) : MakeColor(10, 20, 30));
    // Again from the menu: still shown, still down.
    action(w.get(), mixer ? "ColorMixer1" : "mnuToolsAnalyzer")->trigger();
    QVERIFY(window->isVisible() && button->isChecked());

    // Closing the window itself, not only clicking the button, must release the button; the two
    // clicks after that check that the button toggles the window both ways.
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!button->isChecked());
    button->click();
    QVERIFY(window->isVisible());
    button->click();
    QVERIFY(!window->isVisible());
}

void tst_StudioTools::mixedSwatchDragsIntoTheFavourites()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbColorMixer")->click();
    TfrmMixer* mixer = w->toolWindows().mixer();
    // Three steps give five mixed colours (the steps plus both ends), so index 2 below is the
    // middle of the strip.
    child<QSlider>(mixer, "steps")->setValue(3);
    QWidget* favs = child(w.get(), "pbFavs");
    QWidget* strip = child(mixer, "pbMixColor");
    QVERIFY(favs && strip);
    int drags = 0;
    TColor during = clBlack;
    // Stands in for the real drag loop: it counts drags, records the pending colour while the drag
    // is under way, drops the data onto the favourites, and frees the mime data it was handed.
    ColorMime::SetDragRunner([&](QObject*, QMimeData* data) {
        ++drags;
        during = w->PendingColor();
        drop(favs, data, QPoint(60, 20));
        delete data;
    });
    const TColor second = mixer->mixedColors()[2];
    QTest::mousePress(strip, Qt::LeftButton, {}, swatchCentre(2));
    QTest::mouseMove(strip, swatchCentre(2) + QPoint(4, 0));
    // A 4-pixel move stays under the drag distance; the next move, 12 pixels from the press,
    // starts exactly one drag.
    QCOMPARE(drags, 0); // not yet 10 pixels
    QTest::mouseMove(strip, swatchCentre(2) + QPoint(12, 0));
    QCOMPARE(drags, 1);
    QCOMPARE(during, second);
    QCOMPARE(w->favorites().count(), 1);
    QCOMPARE(w->favorites().at(0).Color, second);
    // After the drag ends, the pending colour falls back to the first wheel colour, and the
    // release below must not commit the dragged colour.
    QCOMPARE(w->PendingColor(), w->WheelColors()[0]); // back to the base colour after the drag
    // The release after a drag commits nothing.
    const TColor base = w->WheelColors()[0];
    QTest::mouseRelease(strip, Qt::LeftButton, {}, swatchCentre(2) + QPoint(12, 0));
    QCOMPARE(w->WheelColors()[0], base);
}

void tst_StudioTools::favouriteDropsOntoAnEnd_data()
{
    QTest::addColumn<QString>("swatch");
    QTest::newRow("start") << "pbBase";
    QTest::newRow("end") << "pbBase2";
}

// A drag out of the favourites carries the current favourite; the end takes
// it through its boxes, and the mixed list follows.
void tst_StudioTools::favouriteDropsOntoAnEnd()
{
    QFETCH(QString, swatch);
    auto w = makeWindow();
    // Two favourites, so the drag carries index 1 and not simply the first entry.
    w->favorites().AddColorsToFavorites(MakeColor(1, 2, 3), QStringLiteral("a"), true);
    w->favorites().AddColorsToFavorites(MakeColor(200, 100, 50), QStringLiteral("b"), true);
    action(w.get(), "ColorMixer1")->trigger();
    TfrmMixer* mixer = w->toolWindows().mixer();
    const bool start = swatch == QLatin1String("pbBase");
    QWidget* target = child(mixer, swatch.toLatin1().constData());
    // The mime data carries the colour, the source name "favorites" and the index 1; the
    // unique_ptr frees it, because drop() does not take it over.
    std::unique_ptr<QMimeData> mime(ColorMime::Make(w->favorites().at(1).Color, QStringLiteral("favorites"), 1));
    drop(target, mime.get(), QPoint(20, 20));
    const TColor expected = MakeColor(200, 100, 50);
    QCOMPARE(start ? mixer->startColor() : mixer->endColor(), expected);
    QCOMPARE(start ? mixer->mixedColors().first() : mixer->mixedColors().last(), expected);
    const char* box = start ? "txtG" : "txtG2";
    // The green box of the chosen end shows 100, the green part of (200, 100, 50).
    QCOMPARE(child<QLineEdit>(mixer, box)->text(), QStringLiteral("100"));
}

void tst_StudioTools::clickOnAMixedSwatch()
{
    auto w = makeWindow();
    child<QToolButton>(w.get(), "tbColorMixer")->click();
    TfrmMixer* mixer = w->toolWindows().mixer();
    QWidget* strip = child(mixer, "pbMixColor");
    // Index 1 is a swatch between the two ends; clicking it makes it the base colour and adds
    // exactly one history entry.
    const TColor middle = mixer->mixedColors()[1];
    const auto before = w->history().count();
    QTest::mouseClick(strip, Qt::LeftButton, {}, swatchCentre(1));
    QCOMPARE(w->WheelColors()[0], middle);
    QCOMPARE(w->history().count(), before + 1);
    // The start swatch now differs from the base; the base's own swatch does nothing.
    mixer->setStartColor(middle);
    QTest::mouseClick(strip, Qt::LeftButton, {}, swatchCentre(0));
    QCOMPARE(w->history().count(), before + 1);
    // A click in the gap between two swatches neither.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(34, 20));
    QCOMPARE(w->history().count(), before + 1);
}

// The style numbers 0, 1 and 2 name a colour as hex, as comma-separated RGB or as a running
// number; the expected names are for (255, 102, 0), the mixer's first colour.
void tst_StudioTools::addAllUnderEveryNameStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("hex") << 0 << "#FF6600";
    QTest::newRow("rgb") << 1 << "255,102,0";
    QTest::newRow("numbered") << 2 << "Mixed Color 1";
}

void tst_StudioTools::addAllUnderEveryNameStyle()
{
    QFETCH(int, style);
    QFETCH(QString, firstName);
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(9, 9, 9), QStringLiteral("old"), true);
    w->favorites().setNameStyle(style);
    child<QToolButton>(w.get(), "tbColorMixer")->click();
    TfrmMixer* mixer = w->toolWindows().mixer();
    // With three steps the mixer holds five colours, so the one earlier favourite plus five added
    // makes six.
    child<QSlider>(mixer, "steps")->setValue(3);
    child<QToolButton>(mixer, "cmdAddAllMixedFavs")->click();
    const TFavoritesList& favs = w->favorites();
    QCOMPARE(favs.count(), 6);
    // Adding deselects the favourites that were already there and selects every new one; the
    // current entry becomes the first new one, index 1.
    QVERIFY(!favs.at(0).Selected);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(favs.at(k + 1).Color, mixer->mixedColors()[k]);
        QVERIFY(favs.at(k + 1).Selected);
        // Only the numbered style is checked for every entry, as Mixed Color 1 to 5 in order; the
        // other styles are checked on the first name only.
        if (style == 2)
            QCOMPARE(favs.at(k + 1).Name, QStringLiteral("Mixed Color %1").arg(k + 1));
    }
    QCOMPARE(favs.at(1).Name, firstName);
    QCOMPARE(favs.currentIndex(), 1);
    QVERIFY(w->isModified());
}

// Positions and steps are written at close and read when the windows are
// built again, also for a window that was never opened.
void tst_StudioTools::settingsSurviveARestart()
{
    {
        auto w = makeWindow();
        child<QToolButton>(w.get(), "tbColorMixer")->click();
        TfrmMixer* mixer = w->toolWindows().mixer();
        child<QSlider>(mixer, "steps")->setValue(7);
        // A position set here must be in the settings file once the window closes.
        mixer->move(40, 50);
        w->close();
    }
    SettingsStore store(iniPath());
    QCOMPARE(store.readInt(SettingKey::MixerSteps), 7);
    QCOMPARE(store.readInt(SettingKey::MixerLeft, -1), 40);
    QCOMPARE(store.readInt(SettingKey::MixerTop, -1), 50);
    // The analyzer was never opened, so closing wrote no top position for it and the given default
    // -100000 comes back.
    QCOMPARE(store.readInt(SettingKey::AnalyzerTop, -100000), -100000); // never opened: left as it was
    // Writes an analyzer position by hand to check that a window built at start-up is placed from
    // the file without being shown.
    store.writeInt(SettingKey::AnalyzerTop, 60);
    store.writeInt(SettingKey::AnalyzerLeft, 70);
    auto w = makeWindow();
    QCOMPARE(child<QSlider>(w->toolWindows().mixer(), "steps")->value(), 7);
    // Nine colours, the seven stored steps plus both ends, show that the steps were applied and
    // not only shown on the slider.
    QCOMPARE(w->toolWindows().mixer()->mixedColors().size(), 9);
    QCOMPARE(w->toolWindows().mixer()->pos(), QPoint(40, 50));
    QCOMPARE(w->toolWindows().analyzer()->pos(), QPoint(70, 60));
}

// Closing does not build the tool windows that were never opened (the guide
// lookup would read every guide), and their keys stay as they were read.
void tst_StudioTools::closeLeavesUnopenedToolsAlone()
{
    // Odd values on purpose (a non-numeric Left, Steps of 99) and an extra Pantone section, with
    // CRLF line ends; closing must not rewrite them.
    const QByteArray earlier = "[Mixer]\r\nTop=-5\r\nLeft=x\r\nSteps=99\r\n[Pantone]\r\nHeight=7\r\n";
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    auto w = makeWindow();
    QVERIFY(w->close());
    // No tool window was built: the window had no TToolWindow descendants once it closed.
    QVERIFY(w->findChildren<TToolWindow*>().isEmpty());
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    // The old bytes must open the file unchanged; closing may append keys of its own after them.
    QVERIFY2(after.startsWith(earlier), after.constData());
}

// The Tools menu opens "Tints and Shades" on the base colour; its place and
// steps are kept for the next start.
void tst_StudioTools::tintsFromTheToolsMenu()
{
    {
        auto w = makeWindow();
        w->SetBaseColor(MakeColor(10, 90, 200));
        action(w.get(), "mnuToolsTints")->trigger();
        TfrmTints* tints = w->toolWindows().tints();
        QVERIFY(tints->isVisible());
        QCOMPARE(tints->objectName(), QStringLiteral("TfrmTints"));
        // The tints window starts with an 11-entry ramp; setting five steps gives five entries,
        // unlike the mixer, which adds both ends to its steps.
        QCOMPARE(tints->ramp().size(), 11);
        child<QSpinBox>(tints, "txtSteps")->setValue(5);
        QCOMPARE(tints->ramp().size(), 5);
        tints->move(30, 45);
        QVERIFY(w->close());
    }
    SettingsStore store(iniPath());
    QCOMPARE(store.readInt(SettingKey::TintsSteps), 5);
    QCOMPARE(store.readInt(SettingKey::TintsLeft, -1), 30);
    auto w = makeWindow();
    QCOMPARE(w->toolWindows().tints()->ramp().size(), 5);
}

void tst_StudioTools::keysCloseEveryTool_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QKeySequence>("key");
    // Six tool entries times two keys gives twelve rows, each named after the menu entry and the
    // key.
    const char* menus[] = {"ColorMixer1", "mnuToolsAnalyzer", "mnuToolsPantone", "mnuToolsPicture",
                           "mnuToolsQuickPreview", "mnuToolsTints"};
    for (const char* m : menus) {
        QTest::addRow("%s, Escape", m) << m << QKeySequence(Qt::Key_Escape);
        QTest::addRow("%s, Ctrl+W", m) << m << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
}

// Escape and Ctrl+W close the tool window in front; Ctrl+W there is not the
// main window's "Make Websafe".
void tst_StudioTools::keysCloseEveryTool()
{
    QFETCH(QString, menu);
    QFETCH(QKeySequence, key);
    auto w = makeWindow();
    w->SetBaseColor(MakeColor(10, 20, 30));
    action(w.get(), menu.toLatin1().constData())->trigger();
    // Starts from the active window, then takes a visible tool window, so the key goes to the tool
    // even when the platform has not activated it yet.
    QWidget* tool = QApplication::activeWindow();
    for (TToolWindow* t : w->findChildren<TToolWindow*>())
        if (t->isVisible())
            tool = t;
    // The main window must not receive the key, or Ctrl+W would run its own action.
    QVERIFY(tool && tool != w.get());
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    QTest::keySequence(tool, key);
    QVERIFY(!tool->isVisible());
    // The base colour is still (10, 20, 30), so the main window's Ctrl+W did not run.
    QCOMPARE(w->WheelColors()[0], MakeColor(10, 20, 30));
}

void tst_StudioTools::exportTakesTheMixerGroup()
{
    auto w = makeWindow();
    action(w.get(), "ColorMixer1")->trigger();
    TfrmMixer* mixer = w->toolWindows().mixer();
    mixer->setEndColor(MakeColor(0, 0, 255));
    // Four steps give six colours, two ends plus four between.
    child<QSlider>(mixer, "steps")->setValue(4);
    QList<TColor> exported;
    // mnuFileExportClick runs the export wizard and returns only once it closes, so the checks run
    // from a zero timer inside that loop: favourites off, mixer group on, list read, wizard
    // dismissed.
    QTimer::singleShot(0, w.get(), [&] {
        auto* wizard = w->findChild<TfrmExport*>();
        QVERIFY(wizard);
        child<QCheckBox>(wizard, "chkFavs")->setChecked(false);
        child<QCheckBox>(wizard, "chkMixer")->setChecked(true);
        exported = wizard->exportList().colors();
        wizard->reject();
    });
    w->mnuFileExportClick();
    QCOMPARE(exported, mixer->mixedColors());
    QCOMPARE(exported.size(), 6);
}

// Shown, the analyzer rebuilds itself when the favourites change: the
// selected position is kept, or moves to the last entry when the list got
// shorter.
void tst_StudioTools::analyzerFollowsTheFavourites()
{
    auto w = makeWindow();
    TFavoritesList& favs = w->favorites();
    favs.AddColorsToFavorites(MakeColor(255, 255, 255), QStringLiteral("paper"), true);
    favs.AddColorsToFavorites(MakeColor(20, 20, 20), QStringLiteral("ink"), true);
    child<QToolButton>(w.get(), "tbAnalyzer")->click();
    TfrmAnalyzer* analyzer = w->toolWindows().analyzer();
    auto* backgrounds = child<QListView>(analyzer, "lstBackground");
    auto* texts = child<QListView>(analyzer, "lstText");
    // Four background rows: the two favourites, then two more entries, of which row 3 is Black.
    QCOMPARE(backgrounds->model()->rowCount(), 4);
    backgrounds->setCurrentIndex(backgrounds->model()->index(3, 0)); // Black
    QCOMPARE(texts->model()->index(0, 0).data().toString(), QStringLiteral("paper"));
    // With Black as the background the text list holds two entries, paper and White; ink is not
    // offered.
    QCOMPARE(texts->model()->rowCount(), 2); // paper, White

    // A rename rebuilds the lists, but the selected background stays at row 3 and the new name
    // shows at once.
    favs.rename(0, QStringLiteral("sheet"));
    QCOMPARE(backgrounds->currentIndex().row(), 3);
    QCOMPARE(texts->model()->index(0, 0).data().toString(), QStringLiteral("sheet"));

    // Only ink, index 1, is selected, so deleteSelected removes exactly one favourite.
    favs.setCurrentIndex(1);
    for (qsizetype i = 0; i < favs.count(); ++i)
        favs.setSelected(i, i == 1);
    favs.deleteSelected();
    // Row 3 no longer exists in the three-row list, so the selection moves to the last row, which
    // is still Black.
    QCOMPARE(backgrounds->model()->rowCount(), 3);
    QCOMPARE(backgrounds->currentIndex().data().toString(), QStringLiteral("Black"));
}

void tst_StudioTools::hostileNamesShownAsGiven_data()
{
    QTest::addColumn<QString>("name");
    // Each name holds markup or entities a rich-text label would interpret; each is long enough
    // for a name hint.
    QTest::newRow("picture") << "<img src=\"m.png\"> and a long name";
    QTest::newRow("bold") << "<b>x</b> in a rather long name";
    QTest::newRow("script") << "<script>hidden</script> long enough Sky";
    QTest::newRow("entity") << "Sea &amp; Sky &lt;3 and more words";
}

// A favourite's name from someone's scheme file reaches the favourites' name
// hint and every place of the analyzer exactly as it was written.
void tst_StudioTools::hostileNamesShownAsGiven()
{
    QFETCH(QString, name);
    auto w = makeWindow();
    TFavoritesList& favs = w->favorites();
    // The name goes in unchanged as the first favourite; ink is a plain second entry.
    favs.AddColorsToFavorites(MakeColor(250, 250, 250), name, true);
    favs.AddColorsToFavorites(MakeColor(20, 20, 20), QStringLiteral("ink"), true);

    // The name hint, as the tooltip renders it.
    auto* view = w->findChild<TFavoritesView*>();
    QVERIFY(view);
    // The tooltip event goes straight to the favourites view; Qt shows the text in a top-level
    // label named qtooltip_label, which the loop polls for until it appears.
    QHelpEvent help(QEvent::ToolTip, QPoint(60, 20), view->mapToGlobal(QPoint(60, 20)));
    QApplication::sendEvent(view, &help);
    QLabel* tip = nullptr;
    QTRY_VERIFY((tip = [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("qtooltip_label") && t->isVisible())
                return qobject_cast<QLabel*>(t);
        return static_cast<QLabel*>(nullptr);
    }()) != nullptr);
    // If the label treats its text as rich text, the rendered plain text must equal the name;
    // otherwise the raw text must. Either way the user sees exactly the name.
    QTextDocument shown;
    shown.setHtml(tip->text());
    QCOMPARE(Qt::mightBeRichText(tip->text()) ? shown.toPlainText() : tip->text(), name);
    // Hides the tooltip so it does not linger over the analyzer checks below.
    QToolTip::hideText();

    // The analyzer: both lists and the contrast page's caption.
    child<QToolButton>(w.get(), "tbAnalyzer")->click();
    TfrmAnalyzer* analyzer = w->toolWindows().analyzer();
    auto* backgrounds = child<QListView>(analyzer, "lstBackground");
    QCOMPARE(backgrounds->model()->index(0, 0).data().toString(), name);
    backgrounds->setCurrentIndex(backgrounds->model()->index(0, 0));
    // Page 1 is the contrast page; its caption must be plain text, so markup in the name is shown
    // and not applied.
    child<QTabBar>(analyzer, "tabPages")->setCurrentIndex(1);
    auto* caption = child<QLabel>(analyzer, "lblContrastBackground");
    QCOMPARE(caption->textFormat(), Qt::PlainText);
    QVERIFY2(caption->text().contains(name), qPrintable(caption->text()));
}

// A window of a known colour stands on the screen; the picker freezes the
// desktop without the studio's windows and a click takes that pixel.
void tst_StudioTools::pickerTakesAPixelOfTheScreen()
{
    auto w = makeWindow();
    // A frameless window filled with (12, 200, 99) at (300, 300), 60 pixels square, gives a known
    // colour on the screen.
    QWidget target(nullptr, Qt::FramelessWindowHint);
    target.setAutoFillBackground(true);
    QPalette pal = target.palette();
    pal.setColor(QPalette::Window, QColor(12, 200, 99));
    target.setPalette(pal);
    target.setGeometry(300, 300, 60, 60);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    child<QToolButton>(w.get(), "tbColorMixer")->click();
    // The mixer and the lookup are shown, to check which windows come back after picking.
    w->toolWindows().showPantone();
    QVERIFY(w->toolWindows().pantone()->isVisible());

    action(w.get(), "ScreenColorPicker1")->trigger();
    // Starting the picker hides the main window and its tools, so the snapshot shows only what
    // lies behind them.
    QVERIFY(!w->isVisible());
    QVERIFY(!w->toolWindows().mixer()->isVisible());
    TfrmScreenPicker* picker = nullptr;
    QTRY_VERIFY((picker = w->findChild<TfrmScreenPicker*>()) && picker->isVisible());
    QCOMPARE(picker->geometry(), QGuiApplication::primaryScreen()->virtualGeometry());
    // (330, 330) is the middle of the coloured window; subtracting the picker's top left turns it
    // into picker coordinates.
    const QPoint spot = QPoint(330, 330) - picker->geometry().topLeft();
    QCOMPARE(picker->snapshot().pixelColor(spot), QColor(12, 200, 99));
    QTest::mouseClick(picker, Qt::LeftButton, {}, spot);
    QVERIFY(!picker->isVisible());
    // After a click the snapshot is dropped, the picked colour becomes the base colour, and the
    // main window and mixer return.
    QVERIFY(picker->snapshot().isNull()); // the desktop's picture is not kept
    QCOMPARE(w->WheelColors()[0], MakeColor(12, 200, 99));
    QVERIFY(w->isVisible());
    QVERIFY(w->toolWindows().mixer()->isVisible());
    // The lookup was shown before picking but stays hidden afterwards, and the analyzer, never
    // opened, stays hidden too.
    QVERIFY(!w->toolWindows().pantone()->isVisible()); // the lookup stays hidden
    QVERIFY(!w->toolWindows().analyzer()->isVisible());
}

void tst_StudioTools::pickerPanelJumps()
{
    TfrmScreenPicker picker;
    QImage snapshot(800, 600, QImage::Format_RGB32);
    snapshot.fill(QColor(1, 2, 3));
    // The virtual screen starts at x = -200, so global points are the local point minus 200 in x.
    picker.start(snapshot, QRect(-200, 0, 800, 600)); // a screen left of the primary one
    // The panel starts at the left, 8 pixels in.
    QCOMPARE(picker.panelLeft(), 8);
    // Local (20, 20) lies on the panel, so it jumps right to 679 (800 - 113 - 8).
    picker.tick(QPoint(-200 + 20, 20)); // onto the panel at the top left
    QCOMPARE(picker.panelLeft(), 800 - 113 - 8);
    // The same point is now off the panel, so the panel stays where it jumped.
    picker.tick(QPoint(-200 + 20, 20)); // off it again: stays
    QCOMPARE(picker.panelLeft(), 800 - 113 - 8);
    // Local (500, 60) lies on the moved panel, so it jumps back to 8.
    picker.tick(QPoint(-200 + 700, 60));
    QCOMPARE(picker.panelLeft(), 8);
    // The magnifier and the colour show the snapshot under the pointer.
    picker.tick(QPoint(-200 + 400, 300));
    auto* zoom = child<QLabel>(&picker, "imgZoom");
    QCOMPARE(zoom->pixmap().toImage().pixelColor(54, 33), QColor(1, 2, 3));
    // At (50, 33) the magnifier shows the cross-hair, each channel of (1, 2, 3) taken from 255:
    // (254, 253, 252).
    QCOMPARE(zoom->pixmap().toImage().pixelColor(50, 33), QColor(254, 253, 252)); // the inverted cross-hair
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(400, 300));
    QVERIFY(!picker.isVisible());
}

void tst_StudioTools::escapeLeavesThePicker()
{
    auto w = makeWindow();
    // The analyzer is open before picking, so the test checks that Escape brings it back.
    child<QToolButton>(w.get(), "tbAnalyzer")->click();
    const TColor base = w->WheelColors()[0];
    child<QToolButton>(w.get(), "tbPicker")->click();
    TfrmScreenPicker* picker = nullptr;
    QTRY_VERIFY((picker = w->findChild<TfrmScreenPicker*>()) && picker->isVisible());
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    // Escape picks nothing: the base colour is unchanged and the main window and analyzer are
    // shown again.
    QCOMPARE(w->WheelColors()[0], base);
    QVERIFY(w->isVisible());
    QVERIFY(w->toolWindows().analyzer()->isVisible());
}

void tst_StudioTools::pictureButtonFollowsTheWindow_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button") << false;
    QTest::newRow("menu") << true;
}

// The picture tool: an ordinary window, not above the others; its button is
// down exactly while it is shown; the Tools entry has Ctrl+H.
void tst_StudioTools::pictureButtonFollowsTheWindow()
{
    QFETCH(bool, fromMenu);
    auto w = makeWindow();
    auto* button = child<QToolButton>(w.get(), "tbPhotoScheme");
    QAction* entry = action(w.get(), "mnuToolsPicture");
    QVERIFY(button && button->isEnabled() && button->isCheckable());
    QVERIFY(entry && entry->isEnabled());
    // The Tools entry carries Ctrl+H; the menu entry and the button both open the window.
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    if (fromMenu)
        entry->trigger();
    else
        button->click();
    TfrmPicScheme* tool = w->toolWindows().picture();
    QVERIFY(tool->isVisible() && button->isChecked());
    // The flag check confirms the picture window does not stay above others.
    QVERIFY(!(tool->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(tool->windowTitle(), QStringLiteral("Picturist"));
    // Triggering the entry while the window is shown leaves it shown and the button down.
    entry->trigger(); // again: still shown, still down
    QVERIFY(tool->isVisible() && button->isChecked());
    tool->close();
    QVERIFY(!tool->isVisible() && !button->isChecked());
    button->click();
    QVERIFY(tool->isVisible());
    button->click();
    QVERIFY(!tool->isVisible());
}

void tst_StudioTools::pictureColoursReachTheFavourites()
{
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(9, 9, 9), QStringLiteral("old"), true);
    child<QToolButton>(w.get(), "tbPhotoScheme")->click();
    TfrmPicScheme* tool = w->toolWindows().picture();
    const QString file = m_dir->filePath(QStringLiteral("photo.jpg"));
    // A 1600 by 1200 sample photo saved as JPEG; opening it fills the model with five points.
    QVERIFY(Samples::PutImage(file, Samples::Photo(1600, 1200), "jpeg"));
    QVERIFY(tool->openPicture(file));
    child<QToolButton>(tool, "tbAddFavs")->click();
    const TFavoritesList& favs = w->favorites();
    // One earlier favourite plus the model's five points, added in the model's order.
    QCOMPARE(favs.count(), 6);
    QVERIFY(!favs.at(0).Selected);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(favs.at(k + 1).Color, tool->model().points()[k].color);
        QVERIFY(favs.at(k + 1).Selected);
    }
    // Unlike the mixer's Add All, the current favourite ends on the last added entry, index 5.
    QCOMPARE(favs.currentIndex(), 5);
    QVERIFY(w->isModified());
}

void tst_StudioTools::pictureSwatchDropsOnTheFavourites()
{
    auto w = makeWindow();
    action(w.get(), "mnuToolsPicture")->trigger();
    TfrmPicScheme* tool = w->toolWindows().picture();
    const QString file = m_dir->filePath(QStringLiteral("photo.png"));
    QVERIFY(Samples::PutImage(file, Samples::Photo(400, 300), "png"));
    QVERIFY(tool->openPicture(file));
    QWidget* favs = child(w.get(), "pbFavs");
    QWidget* layer = child(tool, "pbDrawLayer");
    // The drag runner drops straight onto the favourites, so the drag completes inside the move
    // below.
    ColorMime::SetDragRunner([&](QObject*, QMimeData* data) {
        drop(favs, data, QPoint(60, 20));
        delete data;
    });
    const Picture::PaletteRect& r = tool->model().palette();
    const QPoint at(r.left + 12 + 46 * 3 + 19, r.top + 31);
    // The hover goes to the layer itself: a moved cursor reaches whichever
    // window the platform finds on top there.
    QMouseEvent hover(QEvent::MouseMove, QPointF(at), layer->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // Sent directly, because a real cursor move would reach whatever window the platform finds on
    // top at that point.
    QCoreApplication::sendEvent(layer, &hover);
    QTest::mousePress(layer, Qt::LeftButton, {}, at);
    // A 12-pixel move with the left button held starts the drag that the runner turns into a drop.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(12, 0)), layer->mapToGlobal(QPointF(at + QPoint(12, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(layer, &move);
    QCOMPARE(w->favorites().count(), 1);
    QCOMPARE(w->favorites().at(0).Color, tool->model().points()[3].color);
    // After the drag the pending colour is back to the first wheel colour.
    QCOMPARE(w->PendingColor(), w->WheelColors()[0]);
}

void tst_StudioTools::pictureSettingsSurviveARestart()
{
    {
        auto w = makeWindow();
        // The window is built but never shown; its size and colour count are still written at
        // close.
        TfrmPicScheme* tool = w->toolWindows().picture(); // never shown: still written
        tool->resize(720, 530);
        // Entry 6 of the colour count box stands for 8 colours, which is what the file holds
        // afterwards.
        child<QComboBox>(tool, "cboNumColors")->setCurrentIndex(6); // " 8"
        w->close();
    }
    SettingsStore store(iniPath());
    QCOMPARE(store.readInt(SettingKey::PicturistWidth), 720);
    QCOMPARE(store.readInt(SettingKey::PicturistHeight), 530);
    QCOMPARE(store.readInt(SettingKey::PicturistNumColors), 8);
    // The palette's left edge comes out as 10 without being set, and a top position is written as
    // well.
    QCOMPARE(store.readInt(SettingKey::PicturistPaletteLeft), 10);
    QVERIFY(store.readInt(SettingKey::PicturistTop, -100000) != -100000);
    // 40 colours, as if edited by hand; the next start loads it as 9, and a stored palette top of
    // 33 is used as given.
    store.writeInt(SettingKey::PicturistNumColors, 40); // a hand-edited file
    store.writeInt(SettingKey::PicturistPaletteTop, 33);
    auto w = makeWindow();
    QCOMPARE(w->toolWindows().picture()->size(), QSize(720, 530));
    QCOMPARE(w->toolWindows().picture()->model().numColors(), 9);
    QCOMPARE(w->toolWindows().picture()->model().palette().top, 33);
}

// Registers the class with the test registry so the shared runner executes its slots.
TV_REGISTER_TEST(tst_StudioTools);
#include "tst_StudioTools.moc"
