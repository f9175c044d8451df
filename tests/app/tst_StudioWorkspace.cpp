// The matching-colours views as the main window hosts them.
#include "HSLUtils.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TfraHarmonies.h"
#include "TfraSuggested.h"
#include "StudioTestWindow.h"
#include "TfrmStudioMain.h"
#include "WheelColors.h"

#include "TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Each test builds a real main window over a settings file in a per-test temporary folder. It then
// drives the window through menu actions, tab changes and synthetic mouse events, and checks the
// colours and views the window reports.
class tst_StudioWorkspace : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and before each data row, so every run starts
    // from a new, empty folder and never sees settings left by another run. Replacing the pointer
    // deletes the previous folder.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void wheelFollowsTheBase();
    void clickOnAWedgeSetsTheBase();
    void tabsShowOneView_data();
    void tabsShowOneView();
    void wheelModeSwitchKeepsHistory();
    void styleSwitchShowsBoxes();
    void addAllHarmonies();
    void viewBuiltLateShowsTheCurrentColours();
    void paletteClickAndHover();
    void storedWorkspaceRestored();

private:
    // The window is shown so that isVisible on its child views can be true; a window never shown
    // reports every child as hidden. Its dialog answers come from StudioTest::DecliningUser.
    std::unique_ptr<TfrmStudioMain> makeWindow()
    {
        TfrmStudioMain::Options o;
        o.settingsPath = m_dir->filePath(QStringLiteral("tvstudio.ini"));
        o.dialogs = &StudioTest::DecliningUser();
        auto w = std::make_unique<TfrmStudioMain>(o);
        w->show();
        return w;
    }
    // Returns null when no widget has that object name, as happens for a view that has not been
    // built yet.
    QWidget* child(TfrmStudioMain* w, const char* name) { return w->findChild<QWidget*>(QLatin1String(name)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_StudioWorkspace::wheelFollowsTheBase()
{
    auto w = makeWindow();
    // With a fresh settings file the base is FF6600, and the wheel equals GenerateWheelColors of
    // that base with the flag true; the mode switch in wheelModeSwitchKeepsHistory turns the flag
    // to false.
    QCOMPARE(w->WheelColors(), Workspace::GenerateWheelColors(MakeColor(255, 102, 0), true));
    QCOMPARE(HSLUtils::ColorToHex(w->WheelColors()[1]), QStringLiteral("FF9F00"));
    w->SetBaseColor(MakeColor(0, 0, 255));
    // Entry 1 follows a base change: it is FF9F00 next to the base FF6600, and 7F00FF next to pure
    // blue.
    QCOMPARE(HSLUtils::ColorToHex(w->WheelColors()[1]), QStringLiteral("7F00FF"));
}

void tst_StudioWorkspace::clickOnAWedgeSetsTheBase()
{
    auto w = makeWindow();
    QWidget* wheel = child(w.get(), "picWheel");
    QVERIFY(wheel && wheel->isVisible());
    const TColor expected = w->WheelColors()[3]; // the wedge three steps clockwise, at 3 o'clock
    const int before = int(w->history().count());
    QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(131 + 95, 131));
    // The clicked wedge's colour becomes entry 0, the base. The same click adds exactly one
    // history entry and also becomes the pending colour.
    QCOMPARE(w->WheelColors()[0], expected);
    QCOMPARE(int(w->history().count()), before + 1);
    QCOMPARE(w->PendingColor(), expected);
}

void tst_StudioWorkspace::tabsShowOneView_data()
{
    // Each row names the tab index to select and the one view that must then be the only one
    // visible.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("shown");
    QTest::newRow("wheel") << 0 << "picWheel";
    QTest::newRow("harmonies") << 1 << "fraHarmonies";
    QTest::newRow("suggestions") << 2 << "fraSuggested";
}

void tst_StudioWorkspace::tabsShowOneView()
{
    QFETCH(int, tab);
    QFETCH(QString, shown);
    auto w = makeWindow();
    w->findChild<QTabBar*>(QStringLiteral("tabDisplay"))->setCurrentIndex(tab);
    // A view not shown yet may not have been built at all.
    for (const char* name : {"picWheel", "fraBoxes", "fraHarmonies", "fraSuggested"}) {
        const QWidget* view = w->findChild<QWidget*>(QLatin1String(name));
        // A missing view counts as not shown, so only the row's view may be both present and
        // visible.
        QCOMPARE(view && view->isVisible(), shown == QLatin1String(name));
    }
    // The first window is closed before a second window reads the same settings file. The second
    // is neither shown nor given dialogs, and it must still start on the row's tab.
    w->close();
    TfrmStudioMain::Options o;
    o.settingsPath = m_dir->filePath(QStringLiteral("tvstudio.ini"));
    TfrmStudioMain again(o);
    QCOMPARE(again.findChild<QTabBar*>(QStringLiteral("tabDisplay"))->currentIndex(), tab);
}

void tst_StudioWorkspace::wheelModeSwitchKeepsHistory()
{
    auto w = makeWindow();
    const int before = int(w->history().count());
    // mnuRGB and mnuRGB1, like mnuRYB and mnuRYB1, are checked together whichever of the pair is
    // triggered. A mode switch regenerates the wheel from the same base but adds nothing to the
    // history.
    w->findChild<QAction*>(QStringLiteral("mnuRGB"))->trigger();
    QCOMPARE(w->WheelColors(), Workspace::GenerateWheelColors(MakeColor(255, 102, 0), false));
    QVERIFY(w->findChild<QAction*>(QStringLiteral("mnuRGB1"))->isChecked());
    QVERIFY(!w->findChild<QAction*>(QStringLiteral("mnuRYB"))->isChecked());
    QCOMPARE(int(w->history().count()), before);
    w->findChild<QAction*>(QStringLiteral("mnuRYB1"))->trigger();
    QVERIFY(w->findChild<QAction*>(QStringLiteral("mnuRYB"))->isChecked());
    QCOMPARE(int(w->history().count()), before);
    // The next real choice is recorded again.
    w->SetBaseColor(MakeColor(1, 2, 3));
    QCOMPARE(int(w->history().count()), before + 1);
}

void tst_StudioWorkspace::styleSwitchShowsBoxes()
{
    auto w = makeWindow();
    // Choosing the swatches style hides the wheel and shows the boxes, and the paired action
    // mnuMPColorSwatches is checked along with it.
    w->findChild<QAction*>(QStringLiteral("mnuMPColorSwatches1"))->trigger();
    QVERIFY(child(w.get(), "fraBoxes")->isVisible());
    QVERIFY(!child(w.get(), "picWheel")->isVisible());
    QVERIFY(w->findChild<QAction*>(QStringLiteral("mnuMPColorSwatches"))->isChecked());
    // The boxes follow the base colour while they are shown.
    w->SetBaseColor(MakeColor(0, 0, 255));
    QTest::mouseClick(child(w.get(), "pbColors1"), Qt::LeftButton, {}, QPoint(20, 20));
    // The base change and the click on pbColors1 each add a history entry, so the history holds at
    // least two.
    QVERIFY(w->history().count() >= 2);
    w->findChild<QAction*>(QStringLiteral("mnuMPColorWheel"))->trigger();
    QVERIFY(child(w.get(), "picWheel")->isVisible());
    QVERIFY(!child(w.get(), "fraBoxes")->isVisible());
}

void tst_StudioWorkspace::addAllHarmonies()
{
    auto w = makeWindow();
    // The harmonies tab is selected first because that view, and cmdAddAllFavs with it, may not
    // exist until it has been shown.
    w->findChild<QTabBar*>(QStringLiteral("tabDisplay"))->setCurrentIndex(1);
    auto* add = w->findChild<QToolButton*>(QStringLiteral("cmdAddAllFavs"));
    QVERIFY(add);
    add->click();
    // Every favourite added this way is marked Selected, and the window counts as modified.
    QVERIFY(w->favorites().count() >= 2);
    QVERIFY(w->isModified());
    for (qsizetype i = 0; i < w->favorites().count(); ++i)
        QVERIFY(w->favorites().at(i).Selected);
}

void tst_StudioWorkspace::viewBuiltLateShowsTheCurrentColours()
{
    // The base colour changes while the harmonies and suggestions have never
    // been shown; when they first are, they show that colour's schemes.
    auto w = makeWindow();
    w->SetBaseColor(MakeColor(30, 144, 255));
    w->SetBaseColor(MakeColor(200, 40, 90));
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("tabDisplay"));

    tabs->setCurrentIndex(1);
    auto* harmonies = w->findChild<TfraHarmonies*>(QStringLiteral("fraHarmonies"));
    QVERIFY(harmonies && harmonies->isVisible());
    // A stand-alone frame given the same wheel colours supplies the expected swatches, so the test
    // needs no hard-coded colours.
    TfraHarmonies expectedHarmonies;
    expectedHarmonies.setColors(w->WheelColors());
    QCOMPARE(harmonies->visibleSwatchColors(), expectedHarmonies.visibleSwatchColors());

    tabs->setCurrentIndex(2);
    auto* suggested = w->findChild<TfraSuggested*>(QStringLiteral("fraSuggested"));
    QVERIFY(suggested && suggested->isVisible() && !harmonies->isVisible());
    TfraSuggested expectedSuggested;
    expectedSuggested.setColors(w->WheelColors());
    QCOMPARE(suggested->shownSwatchColors(), expectedSuggested.shownSwatchColors());

    // In the focus order a view built late comes straight after the tabs, as
    // one built with the window would.
    const auto nextTabStop = [](QWidget* from) {
        for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                return w;
        return from;
    };
    QVERIFY(suggested->isAncestorOf(nextTabStop(tabs)));

    // Built once: back and forth keeps the same frame, still following the base.
    tabs->setCurrentIndex(1);
    // Returning to the harmonies tab must reuse the frame found earlier, not create a second one.
    QCOMPARE(w->findChildren<TfraHarmonies*>().size(), 1);
    w->SetBaseColor(MakeColor(10, 200, 60));
    expectedHarmonies.setColors(w->WheelColors());
    QCOMPARE(harmonies->visibleSwatchColors(), expectedHarmonies.visibleSwatchColors());
}

void tst_StudioWorkspace::paletteClickAndHover()
{
    auto w = makeWindow();
    QWidget* palette = child(w.get(), "pbPalette");
    QVERIFY(palette);
    // The top-left black square of the websafe palette is pickable.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->WheelColors()[0], MakeColor(0, 0, 0));
    // Hovering previews without committing; leaving restores.
    QTest::mouseMove(palette, QPoint(40, 20));
    const TColor hovered = w->WorkingColor();
    QVERIFY(hovered != MakeColor(0, 0, 0));
    // Hovering changes WorkingColor, but entry 0, the committed base, stays black.
    QCOMPARE(w->WheelColors()[0], MakeColor(0, 0, 0));
    // QTest::mouseMove sends no Leave event, so one is delivered straight to the palette with
    // sendEvent, which handles it before returning.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(palette, &leave);
    QCOMPARE(w->WorkingColor(), MakeColor(0, 0, 0));
}

void tst_StudioWorkspace::storedWorkspaceRestored()
{
    {
        // The first window lives inside this block, so it is closed and destroyed before the
        // second window reads the same settings file.
        auto w = makeWindow();
        w->findChild<QAction*>(QStringLiteral("mnuRGB1"))->trigger();
        w->findChild<QAction*>(QStringLiteral("mnuMPColorSwatches1"))->trigger();
        w->close();
    }
    auto w = makeWindow();
    QVERIFY(w->findChild<QAction*>(QStringLiteral("mnuRGB"))->isChecked());
    QVERIFY(child(w.get(), "fraBoxes")->isVisible());
    // The wheel is compared against the RGB generation of whatever base was restored, so the check
    // does not depend on which base was saved.
    QCOMPARE(w->WheelColors(), Workspace::GenerateWheelColors(w->WheelColors()[0], false));
}

TV_REGISTER_TEST(tst_StudioWorkspace);
#include "tst_StudioWorkspace.moc"
