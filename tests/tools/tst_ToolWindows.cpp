// The mixer and analyzer windows on their own, with a session and a
// stand-in for the main window's favourites view.
#include "HSLUtils.h"
#include "SettingsStore.h"
#include "TFavoritesList.h"
#include "TStudioSession.h"
#include "RecordingViews.h"
#include "TfrmAnalyzer.h"
#include "TfrmMixer.h"
#include "TfrmPantone.h"
#include "TfrmTints.h"
#include "Ramp.h"
#include "paint/ColorMime.h"
#include "paint/QtColor.h"

#include "TestRegistry.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QTemporaryDir>
#include <QAccessible>
#include <QScrollBar>
#include <QApplication>
#include <QToolTip>
#include <QTextDocument>
#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QPushButton>
#include <QDir>
#include <QFile>

#include "TChannelBar.h"
#include "TPaintBox.h"
#include "ToolPictures.h"

// Each private slot is one test that Qt Test runs in turn. Every test builds its tool window over
// the session and the RecordingViews made fresh by init. A slot ending in _data feeds rows to the
// slot of the same name without that suffix, so the test runs once per row.
class tst_ToolWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function. Each test therefore gets an empty temporary
    // folder for the ini file, a new session, and zeroed view counters, so nothing written or
    // counted in one test leaks into the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_session = std::make_unique<TStudioSession>();
        // Many expectations below rest on this base colour. Examples are the "#FF6600-1" favourite
        // names, the tint ramp of MakeColor(255, 102, 0), and the base left unchanged by a failed
        // pick in lookupAbsentGuide.
        m_session->SetBaseColor(MakeColor(255, 102, 0));
        // Resetting the views makes the revealed and repaints counts that tests compare start from
        // the RecordingViews default every time.
        m_views = RecordingViews();
    }
    void numberBoxes_data();
    void numberBoxes();
    void barDragWritesTheBox();
    void stepsAndPath();
    void storedPath_data();
    void storedPath();
    void pathListFitsItsEntries();
    void addAllRevealsTheAdded();
    void mixedColoursByKeyboard();
    void mixerPaintsTrueColours();
    void sampleAndReverse();
    void contrastPage();
    // Declaration order does not pair data with tests: Qt Test matches each _data slot to its test
    // by name, so this data slot may sit apart from its test.
    void analyzerFollowsEveryChange_data();
    void analyzerLongNamesCutWithATip_data();
    void analyzerLongNamesCutWithATip();
    void analyzerFollowsEveryChange();
    void lookupPicksTheColour_data();
    void lookupPicksTheColour();
    void lookupSwitchesAndFilters();
    void lookupNearestAndDrag();
    void lookupAbsentGuide();
    void tintsFollowBaseAndControls();
    void tintsContrastMode();
    void tintsClickAndDrag();
    void tintsAddToFavorites_data();
    void tintsAddToFavorites();
    void tintsBackgroundsFollowFavorites();
    void tintsSettings();

private:
    // A new store is built on every call, but always over the same tvstudio.ini in the test's
    // folder. Values written through one call are therefore read by windows built afterwards.
    SettingsStore settings() const { return SettingsStore(m_dir->filePath(QStringLiteral("tvstudio.ini"))); }
    // The window reads its settings and takes the session's current base colour when it is
    // constructed. Any setting a test wants it to load must be written before this call.
    std::unique_ptr<TfrmMixer> mixer()
    {
        return std::make_unique<TfrmMixer>(*m_session, m_views, settings(), m_session->baseColor());
    }
    // findChild searches all descendants by object name and returns null when the name is absent
    // or the type does not match. Only some callers check the result with QVERIFY.
    template <class T = QWidget> static T* child(QObject* w, const char* name)
    {
        return w->findChild<T*>(QLatin1String(name));
    }
    // A lookup over one guide folder holding solid.csv and a further table.
    std::unique_ptr<TfrmPantone> lookup()
    {
        // The guide folder is rewritten on each call. Tests rely on the order of the solid rows:
        // Yellow is entry 0, Warm Red 1, Reflex Blue 2 and Red 032 is entry 3.
        const QString folder = m_dir->filePath(QStringLiteral("guides"));
        QDir().mkpath(folder);
        QFile solid(folder + QStringLiteral("/solid.csv"));
        if (solid.open(QIODevice::WriteOnly))
            solid.write("Yellow,247,224,23\nWarm Red,249,66,58\nReflex Blue,23,23,150\nRed 032,239,43,45\n");
        solid.close();
        QFile extra(folder + QStringLiteral("/greys.csv"));
        if (extra.open(QIODevice::WriteOnly))
            extra.write("light,200,200,200\nmid,128,128,128\n");
        extra.close();
        // The folder is passed both as the only entry of the list and as the last argument. The
        // tests expect the guide box to list greys.csv by its base name, "greys", at index 3.
        auto w = std::make_unique<TfrmPantone>(*m_session, m_views, settings(), QStringList{folder}, folder);
        // The window is shown so that the colour list has real geometry. The clicks that tests aim
        // with rowCentre land on the intended rows.
        w->show();
        return w;
    }
    // Unlike lookup, the tints window is not shown here. Tests that need laid-out rows or visible
    // geometry call show themselves.
    std::unique_ptr<TfrmTints> tints()
    {
        return std::make_unique<TfrmTints>(*m_session, m_views, settings());
    }
    // The centre of row `row` of the tints strip, in the strip.
    static QPoint tintsRow(TfrmTints* w, int row)
    {
        // Scans down the column x = 200 for the first y in the row. It then extends to the row's
        // last pixel and returns the midpoint. A row covering y 30 to 49 gives (30 + 49) / 2 = 39.
        // If no y below 400 hits the row, a default QPoint is returned.
        for (int y = 0; y < 400; ++y)
            if (w->rowAt(QPoint(200, y)) == row) {
                int end = y;
                while (w->rowAt(QPoint(200, end + 1)) == row)
                    ++end;
                return {200, (y + end) / 2};
            }
        return {};
    }
    // visualRect is in viewport coordinates, which is why callers send the mouse events to
    // list->viewport() rather than to the list.
    QPoint rowCentre(QListView* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }
    // A QTemporaryDir removes its folder when destroyed, so replacing it in init discards the
    // previous test's ini and guide files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TStudioSession> m_session;
    RecordingViews m_views;
};

// The box column holds an object name: txtR, txtG and txtB edit the start colour, and the same
// names ending in 2 edit the end colour. Text is what the box shows after typing, and selected is
// what is left selected. Values over 255 are clamped and come back selected; accepted values leave
// nothing selected.
void tst_ToolWindows::numberBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::newRow("above 255") << "txtR" << "999" << "255" << "255";
    // 256 is the smallest value that clamps, and the row checks the boundary just above the
    // largest channel value.
    QTest::newRow("256 exactly") << "txtG2" << "256" << "255" << "255";
    QTest::newRow("in range") << "txtB" << "128" << "128" << "";
    QTest::newRow("letters dropped") << "txtR2" << "1a2" << "12" << "";
    QTest::newRow("fourth digit dropped") << "txtB2" << "1234" << "123" << "";
}

// Typed into an emptied box (clearing it leaves "0" selected, so the first
// digit replaces it).
void tst_ToolWindows::numberBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    auto w = mixer();
    auto* edit = child<QLineEdit>(w.get(), box.toLatin1().constData());
    QVERIFY(edit);
    // Select-all then Backspace must leave "0" selected. The next typed digit then replaces it
    // instead of being appended, so "128" reads 128 and not 0128.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QCOMPARE(edit->selectedText(), QStringLiteral("0"));
    // keyClicks sends one key per character, so the box filters each keystroke. "1a2" keeps 12,
    // and the fourth digit of "1234" is refused.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), selected);
    // Only the end colour's boxes end in '2', so any other name edits the start colour.
    const bool start = !box.endsWith(u'2');
    const TColor end = start ? w->startColor() : w->endColor();
    // Index 3 of the name is the channel letter. "txtR" and "txtG2" give 'R' and 'G', and any
    // other letter is read as blue.
    const int channel = box.at(3) == u'R' ? RedOf(end) : box.at(3) == u'G' ? GreenOf(end) : BlueOf(end);
    QCOMPARE(channel, text.toInt());
    // The mixed list runs from start to end. Its first entry must equal the start colour and its
    // last the end colour, so an edit is also carried into the mix.
    QCOMPARE(start ? w->mixedColors().first() : w->mixedColors().last(), end);
}

void tst_ToolWindows::barDragWritesTheBox()
{
    auto w = mixer();
    auto* bar = child<TChannelBar>(w.get(), "pbG2");
    QVERIFY(bar);
    // A press alone, before any move, already sets the channel and writes it into the box.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(42, 7));
    QCOMPARE(child<QLineEdit>(w.get(), "txtG2")->text(), QStringLiteral("100")); // floor((42 - 2) * 2.5)
    // x = 200 lies past the clamp point, so the value stops at 255 rather than reaching (200 - 2)
    // * 2.5 = 495.
    QTest::mouseMove(bar, QPoint(200, 7));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(200, 7));
    // Only green was dragged, so the end colour turning white also shows that its red and blue
    // were already 255.
    QCOMPARE(w->endColor(), MakeColor(255, 255, 255)); // clamped to 104: 255
    QCOMPARE(bar->value(), 255);
}

void tst_ToolWindows::stepsAndPath()
{
    auto w = mixer();
    w->setStartColor(MakeColor(255, 0, 0));
    w->setEndColor(MakeColor(0, 0, 255));
    auto* steps = child<QSlider>(w.get(), "steps");
    auto* path = child<QComboBox>(w.get(), "cboPath");
    // The slider starts at 1 step, and the mix is steps plus the two ends. One step gives three
    // colours, so index 1 is the single colour between red and blue. 58 steps give the 60 colours
    // checked below.
    QCOMPARE(steps->minimum(), 1);
    QCOMPARE(steps->maximum(), 58);
    QCOMPARE(path->count(), 5);
    QCOMPARE(child<QLabel>(w.get(), "lblSteps")->text(), QStringLiteral("Steps: 1"));
    // On the default path, Linear, the middle of (255, 0, 0) and (0, 0, 255) is each channel
    // halved and rounded up, 127.5 to 128.
    QCOMPARE(w->mixedColors()[1], MakeColor(128, 0, 128));
    path->setCurrentIndex(1);
    // Path index 1 passes through green between red and blue. Index 2 passes through magenta and
    // is the CounterClockwise path compared at the end of the test.
    QCOMPARE(w->mixedColors()[1], MakeColor(0, 255, 0));
    path->setCurrentIndex(2);
    QCOMPARE(w->mixedColors()[1], MakeColor(255, 0, 255));
    steps->setValue(58);
    QCOMPARE(child<QLabel>(w.get(), "lblSteps")->text(), QStringLiteral("Steps: 58"));
    QCOMPARE(w->mixedColors().size(), 60);
    QCOMPARE(w->mixedColors(), Tools::MixColors(MakeColor(255, 0, 0), MakeColor(0, 0, 255), 58,
                                                Tools::MixPath::CounterClockwise));
    // Every swatch is painted where the hit test finds it.
    const QImage& strip = child<TPaintBox>(w.get(), "pbMixColor")->image();
    for (int i = 0; i < 60; ++i) {
        // The 12-pixel offset moves each probe inside its swatch from the origin
        // Tools::MixSwatchOrigin reports. For all 60 swatches the hit test must find the same
        // index, and the painted pixel must carry that swatch's colour.
        const QPoint c = Tools::MixSwatchOrigin(i, 348) + QPoint(12, 12);
        QCOMPARE(w->swatchAt(c), i);
        QCOMPARE(FromQRgb(strip.pixel(c)), w->mixedColors()[i]);
    }
}

void tst_ToolWindows::storedPath_data()
{
    // An empty stored value means nothing is written. Indices outside 0 to 4, one past the five
    // paths or below them, must fall back to index 0.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("none stored: Linear") << "" << 0;
    QTest::newRow("Hue (OKLCH)") << "4" << 4;
    QTest::newRow("one past the list: Linear") << "5" << 0;
    QTest::newRow("below the list: Linear") << "-1" << 0;
}

// The path comes back from Mixer/Path; one the list does not hold is its first.
void tst_ToolWindows::storedPath()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    // Written before mixer(), because the window reads Mixer/Path only when it is built.
    if (!stored.isEmpty())
        QVERIFY(settings().writeString(SettingKey::MixerPath, stored));
    auto w = mixer();
    QCOMPARE(child<QComboBox>(w.get(), "cboPath")->currentIndex(), index);
    QCOMPARE(int(w->path()), index);
    // Changing the box must show in closingSettings as the index in decimal, "3".
    child<QComboBox>(w.get(), "cboPath")->setCurrentIndex(3);
    QVERIFY(w->closingSettings().contains(QPair{SettingKey::MixerPath, QStringLiteral("3")}));
}

// The path list is wide enough for every entry, closed and open, and stays
// clear of the steps bar and the add button.
void tst_ToolWindows::pathListFitsItsEntries()
{
    auto w = mixer();
    // Shown first so the style and layout give the combo box and its neighbours their real sizes.
    w->show();
    auto* path = child<QComboBox>(w.get(), "cboPath");
    const QFontMetrics metrics(path->font());
    QStyleOptionComboBox option;
    option.initFrom(path);
    // The edit field is the part of the combo box that shows the closed entry. Each entry's text
    // advance must fit it, and must be strictly narrower than the popup view's minimum width.
    const QRect text = path->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, path);
    for (int i = 0; i < path->count(); ++i) {
        const int needed = metrics.horizontalAdvance(path->itemText(i));
        QVERIFY2(needed <= text.width(), qPrintable(QStringLiteral("%1: %2 > %3 (box %4)").arg(path->itemText(i)).arg(needed).arg(text.width()).arg(path->width())));
        QVERIFY2(needed < path->view()->minimumWidth(), qPrintable(path->itemText(i)));
    }
    // The row must run steps bar, then path box, then add button, left to right with no overlap.
    // The steps bar must keep at least 40 pixels.
    QVERIFY(path->geometry().right() < child<QToolButton>(w.get(), "cmdAddAllMixedFavs")->x());
    QVERIFY(child<QSlider>(w.get(), "steps")->geometry().right() < path->x());
    QVERIFY(child<QSlider>(w.get(), "steps")->width() >= 40);
}

// "Add all" asks the favourites to show the added colours from the first one.
void tst_ToolWindows::addAllRevealsTheAdded()
{
    auto w = mixer();
    // With the default of 1 step the mix holds three colours, so "Add all" adds three favourites.
    // The reveal count must match the number added.
    child<QToolButton>(w.get(), "cmdAddAllMixedFavs")->click();
    QCOMPARE(m_session->favorites().count(), 3);
    QCOMPARE(m_views.revealed, 3);
}

// The strip of mixed colours without a mouse: arrows, Home and End move,
// Enter sets the base colour, Insert adds to the favourites; the spoken name
// follows; an end's bars move with the keys too.
void tst_ToolWindows::mixedColoursByKeyboard()
{
    auto w = mixer();
    // With 12 swatches per row the 16 colours fill row one with 0 to 11 and row two with 12 to 15.
    // The key table below is traced on that layout.
    child<QSlider>(w.get(), "steps")->setValue(14); // 16 colours: two rows
    auto* strip = child<QWidget>(w.get(), "pbMixColor");
    strip->setFocus();
    QCOMPARE(w->keySwatch(), 0);
    // Right goes 0 to 1, and Down adds a row, 1 + 12 = 13. A second Down stays at 13, since 25 is
    // past the last swatch. End goes to 15, Up to 15 - 12 = 3, Left to 2 and Home back to 0.
    for (const auto& [key, at] : {std::pair{Qt::Key_Right, 1}, {Qt::Key_Down, 13}, {Qt::Key_Down, 13},
                                  {Qt::Key_End, 15}, {Qt::Key_Up, 3}, {Qt::Key_Left, 2}, {Qt::Key_Home, 0}}) {
        QTest::keyClick(strip, key);
        QCOMPARE(w->keySwatch(), at);
    }
    QTest::keyClick(strip, Qt::Key_Right);
    const TColor second = w->mixedColors()[1];
    // The spoken name counts from 1, so swatch index 1 is "Mixed color 2", followed by its hex.
    QCOMPARE(QAccessible::queryAccessibleInterface(strip)->text(QAccessible::Name),
             QStringLiteral("Mixed color 2, #") + HSLUtils::ColorToHex(second));
    // second is taken before Return, because Return makes it the session's base colour. Insert
    // then adds that same swatch as the first favourite and reveals one.
    QTest::keyClick(strip, Qt::Key_Return);
    QCOMPARE(m_session->baseColor(), second);
    QTest::keyClick(strip, Qt::Key_Insert);
    QCOMPARE(m_session->favorites().count(), 1);
    QCOMPARE(m_session->favorites().at(0).Color, second);
    QCOMPARE(m_views.revealed, 1);

    auto* bar = child<TChannelBar>(w.get(), "pbR2");
    bar->setFocus();
    // Home on a channel bar sets it to its minimum. The end colour then reads #00FFFF, because
    // green and blue were still 255.
    QTest::keyClick(bar, Qt::Key_Home);
    QCOMPARE(RedOf(w->endColor()), 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name), QStringLiteral("End red"));
    QCOMPARE(QAccessible::queryAccessibleInterface(child(w.get(), "pbBase2"))->text(QAccessible::Name),
             QStringLiteral("End color, #00FFFF"));
}

// The colour-vision simulation of the main window does not reach the mixer.
void tst_ToolWindows::mixerPaintsTrueColours()
{
    // Vision mode is set before the mixer is built. Its swatch and bars must still paint the
    // colour unsimulated.
    m_session->setVisionMode(1);
    auto w = mixer();
    w->setEndColor(MakeColor(0, 200, 0));
    auto* end = child<TMixEndSwatch>(w.get(), "pbBase2");
    QCOMPARE(FromQRgb(end->image().pixel(70, 25)), MakeColor(0, 200, 0));
    // Column 50 of the green bar maps to (50 - 2) * 2.5 = 120, the same mapping as the drag test.
    // The bar shows the end colour with green at that value.
    QCOMPARE(FromQRgb(child<TChannelBar>(w.get(), "pbG2")->image().pixel(50, 4)), MakeColor(0, 120, 0));
}

void tst_ToolWindows::sampleAndReverse()
{
    // One favourite plus the fixed White and Black gives the three background rows, with navy
    // first and selected.
    m_session->favorites().AddColorsToFavorites(MakeColor(0, 0, 128), QStringLiteral("navy"), true);
    TfrmAnalyzer w(*m_session, settings());
    auto* backgrounds = child<QListView>(&w, "lstBackground");
    QCOMPARE(backgrounds->model()->rowCount(), 3);
    QCOMPARE(backgrounds->currentIndex().row(), 0);
    auto* texts = child<QListView>(&w, "lstText");
    QCOMPARE(texts->model()->rowCount(), 1);
    QCOMPARE(texts->currentIndex().data().toString(), QStringLiteral("White"));
    const QImage& sample = child<TPaintBox>(&w, "pbPreview")->image();
    // The preview pixel at (300, 50) shows the background, navy. Reverse swaps the roles, so the
    // same pixel turns white.
    QCOMPARE(FromQRgb(sample.pixel(300, 50)), MakeColor(0, 0, 128));
    child<QCheckBox>(&w, "chkReverse")->setChecked(true);
    QCOMPARE(FromQRgb(child<TPaintBox>(&w, "pbPreview")->image().pixel(300, 50)), clWhite);
    // The list rows paint the entry's colour in their swatch.
    backgrounds->setCurrentIndex(backgrounds->model()->index(2, 0)); // Black
    // Picking Black as background leaves the text list at one row, still White.
    QCOMPARE(texts->model()->rowCount(), 1);
    QCOMPARE(texts->currentIndex().data().toString(), QStringLiteral("White"));
}

void tst_ToolWindows::contrastPage()
{
    TFavoritesList& favs = m_session->favorites();
    favs.AddColorsToFavorites(MakeColor(0x77, 0x77, 0x77), QStringLiteral("grey"), true);
    favs.AddColorsToFavorites(MakeColor(255, 0, 0), QStringLiteral("red"), false);
    favs.AddColorsToFavorites(MakeColor(0, 160, 0), QStringLiteral("green"), false);
    TfrmAnalyzer w(*m_session, settings());
    auto* backgrounds = child<QListView>(&w, "lstBackground");
    // Backgrounds are listed as grey, red, green, White, Black, so index 3 is White.
    backgrounds->setCurrentIndex(backgrounds->model()->index(3, 0)); // White
    child<QTabBar>(&w, "tabPages")->setCurrentIndex(1);
    auto* table = child<QTreeWidget>(&w, "lstContrast");
    // One row per candidate text colour: the three favourites, then White and Black. The columns
    // are name, contrast ratio, WCAG level, APCA Lc, and a flag column left empty here.
    QCOMPARE(table->topLevelItemCount(), 5);
    const auto row = [table](int i) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << table->topLevelItem(i)->text(c);
        return cells.join(u'|');
    };
    // 4.48 falls just below the 4.5 WCAG needs for normal text, so grey only passes for large
    // text. White on White is the 1.00 minimum and Black on White the 21.00 maximum.
    QCOMPARE(row(0), QStringLiteral("grey|4.48|AA large text only|71.11|"));
    QCOMPARE(row(3), QStringLiteral("White|1.00|fail|0.00|"));
    QCOMPARE(row(4), QStringLiteral("Black|21.00|AAA|106.04|"));
    QCOMPARE(child<QLabel>(&w, "lblContrastBackground")->text(), QStringLiteral("As text on White (#FFFFFF):"));
    // A white swatch is outlined.
    QCOMPARE(table->topLevelItem(3)->icon(0).pixmap(12, 12).toImage().pixelColor(0, 5), QColor(Qt::black));
    // The selected pair is told in full, without scrolling.
    auto* detail = child<QLabel>(&w, "lblContrastDetail");
    // Shown before the selection, so the label has a real width. heightForWidth can then prove the
    // wrapped detail fits its height, and the table needs no horizontal scroll bar.
    w.show();
    table->setCurrentItem(table->topLevelItem(0));
    QCOMPARE(detail->text(), QStringLiteral("grey (#777777)\nContrast ratio 4.48:1, WCAG AA large text only, APCA Lc 71.11\n"
                                            "Told apart in every simulated color vision."));
    QVERIFY(detail->heightForWidth(detail->width()) <= detail->height());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    // Green on red: apart for normal vision, one colour for the red- and green-blind.
    backgrounds->setCurrentIndex(backgrounds->model()->index(1, 0));
    QCOMPARE(table->topLevelItem(2)->text(4), QStringLiteral("!"));
    QCOMPARE(table->topLevelItem(4)->text(4), QString());
    table->setCurrentItem(table->topLevelItem(2));
    QVERIFY2(detail->text().endsWith(QStringLiteral("Hard to tell apart for protanopia, deuteranopia.")),
             qPrintable(detail->text()));
    // The page follows a renamed favourite.
    favs.rename(2, QStringLiteral("leaf"));
    // refresh is called explicitly after the rename; the check that follows relies on that order.
    w.refresh();
    QCOMPARE(table->topLevelItem(2)->text(0), QStringLiteral("leaf"));
}

void tst_ToolWindows::analyzerFollowsEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a tool adds one") << "add";
    QTest::newRow("a tool adds nine") << "batch";
    QTest::newRow("sort") << "sort";
    QTest::newRow("websafe") << "websafe";
    QTest::newRow("open a scheme") << "replace";
}

// Whatever changes the favourites, the analyzer on the screen lists them as
// they now are.
void tst_ToolWindows::analyzerFollowsEveryChange()
{
    QFETCH(QString, change);
    TFavoritesList& favs = m_session->favorites();
    // Two favourites exist before the window is built, so each change below alters a list the
    // window has already shown.
    favs.AddColorsToFavorites(MakeColor(250, 250, 250), QStringLiteral("paper"), true);
    favs.AddColorsToFavorites(MakeColor(20, 30, 41), QStringLiteral("ink"), true);
    TfrmAnalyzer w(*m_session, settings());
    w.show();
    auto* backgrounds = child<QListView>(&w, "lstBackground");
    if (change == QLatin1String("add"))
        favs.AddColorsToFavorites(MakeColor(200, 0, 0), QStringLiteral("mixed"));
    else if (change == QLatin1String("batch"))
        favs.addColorBatch(QList<TColor>(9, MakeColor(0, 0, 200)));
    else if (change == QLatin1String("sort"))
        favs.sortByLightness();
    else if (change == QLatin1String("websafe")) {
        // Only entry 1 is selected, so the websafe change touches that one favourite.
        favs.setSelected(1, true);
        favs.makeSelectedWebsafe(0);
    } else
    {
        TFavColor opened = TFavColor::fromColor(MakeColor(1, 2, 3), false);
        opened.Name = QStringLiteral("opened");
        // Opening a scheme is modelled as replacing the whole list with one entry.
        favs.replaceAll({opened});
    }
    QStringList listed, expected;
    // The last two rows are the fixed White and Black. Every row before them must match the
    // favourites in order by name and by hex, the hex taken from the window's own model.
    for (int i = 0; i < backgrounds->model()->rowCount() - 2; ++i) // White and Black follow
        listed << backgrounds->model()->index(i, 0).data().toString() + QLatin1Char(' ')
                      + HSLUtils::ColorToHex(w.model().backgrounds()[i].color);
    for (const TFavColor& f : favs.entries())
        expected << f.Name + QLatin1Char(' ') + HSLUtils::ColorToHex(f.Color);
    QCOMPARE(listed, expected);
}

void tst_ToolWindows::analyzerLongNamesCutWithATip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tip");
    QTest::newRow("fits") << "Sky" << false;
    // The third row looks like markup: the tooltip must still give back the name as written, tags
    // included.
    QTest::newRow("too long") << "A very long favourite name from someone's file" << true;
    QTest::newRow("too long, looks like markup") << "<b>A very long favourite name</b> of markup" << true;
}

// A name too long for its row is cut with "…" and shown whole, as written,
// in the row's tooltip.
void tst_ToolWindows::analyzerLongNamesCutWithATip()
{
    QFETCH(QString, name);
    QFETCH(bool, tip);
    m_session->favorites().AddColorsToFavorites(MakeColor(9, 99, 199), name, true);
    TfrmAnalyzer w(*m_session, settings());
    w.show();
    // Waiting for exposure gives the list its real row width, which both the fitted name and the
    // tooltip position depend on.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* list = child<QListView>(&w, "lstBackground");
    const QRect row = list->visualRect(list->model()->index(0, 0));
    // FittedName is asked for the text that fits the row's text width. It equals the name only
    // when no cut, and so no tooltip, is expected.
    const QString drawn = ToolPictures::FittedName(name, list->font(), ToolPictures::ListEntryTextWidth(row.width()));
    QCOMPARE(drawn == name, !tip);
    // A ToolTip help event is sent to the viewport at the row's centre, with the matching global
    // position, as a hover would produce.
    QHelpEvent help(QEvent::ToolTip, row.center(), list->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(list->viewport(), &help);
    QLabel* shown = nullptr;
    // The tooltip is found among top-level widgets by the object name Qt gives its tooltip label.
    // It counts only while visible.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("qtooltip_label") && t->isVisible())
            shown = qobject_cast<QLabel*>(t);
    QCOMPARE(shown != nullptr, tip);
    if (shown) {
        QTextDocument doc;
        doc.setHtml(shown->text());
        // When the label's text might be read as rich text, the document's plain text is what the
        // user sees, so that is compared. Otherwise the raw text is compared.
        QCOMPARE(Qt::mightBeRichText(shown->text()) ? doc.toPlainText() : shown->text(), name);
    }
    // Hidden here so the tooltip does not stay up into later tests.
    QToolTip::hideText();
}

void tst_ToolWindows::lookupPicksTheColour_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Enter on the list") << "enter";
    QTest::newRow("Select Color") << "button";
}

void tst_ToolWindows::lookupPicksTheColour()
{
    QFETCH(QString, how);
    auto w = lookup();
    auto* list = child<QListView>(w.get(), "lstColors");
    // Clicking the third row selects entry 2, Reflex Blue. Each row then applies it as the base
    // colour in its own way.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    QCOMPARE(w->selectedEntry(), 2);
    if (how == QLatin1String("double-click"))
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    else if (how == QLatin1String("enter"))
        QTest::keyClick(list, Qt::Key_Return);
    else
        child<QPushButton>(w.get(), "cmdSelect")->click();
    QCOMPARE(m_session->baseColor(), MakeColor(23, 23, 150));
}

void tst_ToolWindows::lookupSwitchesAndFilters()
{
    auto w = lookup();
    auto* types = child<QComboBox>(w.get(), "cboTypes");
    // The guide box holds four entries, with the extra table last.
    QCOMPARE(types->count(), 4);
    QCOMPARE(types->itemText(3), QStringLiteral("greys"));
    // Entry 3 is selected before the switch, so the check shows that switching resets the
    // selection rather than keeping the position.
    w->selectEntry(3);
    types->setCurrentIndex(3);
    QCOMPARE(w->selectedEntry(), 0); // a guide opens on its first colour
    types->setCurrentIndex(0);
    QCOMPARE(w->selectedEntry(), 0);

    auto* filter = child<QLineEdit>(w.get(), "txtFilter");
    auto* list = child<QListView>(w.get(), "lstColors");
    w->selectEntry(3);
    // The filter ignores case. "RED" keeps Warm Red and Red 032, in guide order.
    QTest::keyClicks(filter, QStringLiteral("RED"));
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Warm Red"));
    // selectedEntry counts positions in the whole guide, not rows in the filtered list. Red 032
    // stays 3 although it is the second shown row.
    QCOMPARE(w->selectedEntry(), 3); // still shown, still selected
    // Up and Return typed in the filter act on the list. Up moves from entry 3 to the shown entry
    // above, Warm Red at 1, and Return applies it.
    QTest::keyClick(filter, Qt::Key_Up);
    QCOMPARE(w->selectedEntry(), 1);
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(m_session->baseColor(), MakeColor(249, 66, 58));
    filter->setText(QStringLiteral("yellow"));
    // When the filter hides the selection, the first shown entry is selected instead. When nothing
    // is shown, selectedEntry is -1 and Select is disabled.
    QCOMPARE(w->selectedEntry(), 0); // the selection was filtered out: the first shown
    filter->setText(QStringLiteral("nothing like it"));
    QCOMPARE(w->selectedEntry(), -1);
    QVERIFY(!child<QPushButton>(w.get(), "cmdSelect")->isEnabled());

    // The list and the button follow the window's height.
    w->resize(210, 400);
    // The Select button stays 54 pixels above the bottom edge. The window keeps the width it was
    // given.
    QCOMPARE(child<QPushButton>(w.get(), "cmdSelect")->y(), 400 - 54);
    QCOMPARE(w->width(), 210);
}

void tst_ToolWindows::lookupNearestAndDrag()
{
    auto w = lookup();
    // The filter is set to "yellow" so that the nearest colour, Reflex Blue for (30, 30, 160), is
    // hidden before Nearest is pressed. Nearest must clear the filter to show it.
    m_session->SetBaseColor(MakeColor(30, 30, 160));
    child<QLineEdit>(w.get(), "txtFilter")->setText(QStringLiteral("yellow"));
    child<QPushButton>(w.get(), "cmdNearest")->click();
    QCOMPARE(w->selectedEntry(), 2); // Reflex Blue, the filter cleared to show it
    QCOMPARE(child<QLineEdit>(w.get(), "txtFilter")->text(), QString());

    auto* list = child<QListView>(w.get(), "lstColors");
    QList<TColor> dragged;
    // The drag runner is swapped for one that records the dragged colour instead of starting a
    // real drag. Inside the drag, the session's pending colour must already be that colour. The
    // runner takes the mime data, so it deletes it.
    ColorMime::SetDragRunner([&](QObject*, QMimeData* data) {
        dragged << ColorMime::ColorOf(data).value_or(clBlack);
        QCOMPARE(m_session->PendingColor(), dragged.last());
        delete data;
    });
    // Row 1 is Warm Red now that the filter is empty. The press alone sets the pending colour
    // before any drag starts.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    QCOMPARE(m_session->PendingColor(), MakeColor(249, 66, 58));
    QTest::mouseMove(list->viewport(), rowCentre(list, 1) + QPoint(15, 0));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1) + QPoint(15, 0));
    // The default runner is restored before the checks, so a failing comparison cannot leave the
    // recording runner in place.
    ColorMime::SetDragRunner({});
    QCOMPARE(dragged, QList<TColor>({MakeColor(249, 66, 58)}));
    // After the drag the pending colour must return to the base. At least one repaint must have
    // been asked of the views, so they show the pending colour and then the base again.
    QCOMPARE(m_session->PendingColor(), m_session->baseColor());
    QVERIFY(m_views.repaints > 0);
}

void tst_ToolWindows::lookupAbsentGuide()
{
    auto w = lookup();
    // Index 1 is the 2x guide, which the test folder does not hold.
    child<QComboBox>(w.get(), "cboTypes")->setCurrentIndex(1); // 2x.csv is not there
    auto* list = child<QListView>(w.get(), "lstColors");
    // The absent guide shows a single hint row in place of colours. Neither Select nor a
    // double-click on that row may change the base colour.
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY(list->model()->index(0, 0).data().toString().startsWith(QStringLiteral("Put 2x.csv in ")));
    QVERIFY(!child<QPushButton>(w.get(), "cmdSelect")->isEnabled());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    QCOMPARE(m_session->baseColor(), MakeColor(255, 102, 0));
}

// The ramp is the base colour's, rebuilt when the base colour or a control
// changes, and painted row by row in true colours.
void tst_ToolWindows::tintsFollowBaseAndControls()
{
    // Vision mode is set before the window is built. The strip must still paint the true ramp
    // colours.
    m_session->setVisionMode(1);
    auto w = tints();
    QCOMPARE(w->windowTitle(), QStringLiteral("Tints and Shades"));
    QCOMPARE(w->mode(), TfrmTints::Mode::Ramp);
    const auto shown = [&w] {
        QList<TColor> colors;
        // Ramp entries are optional. Empty ones are replaced by a fixed value so the list compares
        // directly with TintRamp's.
        for (const auto& c : w->ramp())
            colors << c.value_or(TColor(0xFF000000u));
        return colors;
    };
    QCOMPARE(shown(), Tools::TintRamp(MakeColor(255, 102, 0), {}));
    m_session->SetBaseColor(MakeColor(30, 64, 175));
    QCOMPARE(shown(), Tools::TintRamp(MakeColor(30, 64, 175), {}));
    child<QSpinBox>(w.get(), "txtSteps")->setValue(5);
    child<QDoubleSpinBox>(w.get(), "txtLight")->setValue(0.9);
    child<QDoubleSpinBox>(w.get(), "txtDark")->setValue(0.3);
    child<QSpinBox>(w.get(), "txtHueShift")->setValue(-40);
    // The options braces follow the order the controls were set: steps, light, dark, hue shift.
    QCOMPARE(shown(), Tools::TintRamp(MakeColor(30, 64, 175), {5, 0.9, 0.3, -40}));
    // The targets box belongs to contrast mode and stays hidden in Ramp mode.
    QVERIFY(!child<QLineEdit>(w.get(), "txtTargets")->isVisibleTo(w.get()));
    const QImage& strip = child<TPaintBox>(w.get(), "pbRamp")->image();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(FromQRgb(strip.pixel(tintsRow(w.get(), i) + QPoint(200, 0))), *w->ramp()[i]);
}

void tst_ToolWindows::tintsContrastMode()
{
    auto w = tints();
    // Index 1 of the mode box is Contrast. It swaps the steps control for the targets box.
    child<QComboBox>(w.get(), "cboMode")->setCurrentIndex(1);
    QVERIFY(child<QLineEdit>(w.get(), "txtTargets")->isVisibleTo(w.get()));
    QVERIFY(!child<QSpinBox>(w.get(), "txtSteps")->isVisibleTo(w.get()));
    auto* targets = child<QLineEdit>(w.get(), "txtTargets");
    auto* status = child<QLabel>(w.get(), "lblStatus");
    // The status label is plain text, so messages quoting what was typed show as typed.
    QCOMPARE(status->textFormat(), Qt::PlainText);
    // The spaces after the commas are accepted. With White, the default background, the ramp must
    // match ContrastRamp for the three targets.
    targets->setText(QStringLiteral("3, 4.5, 7"));
    QCOMPARE(w->ramp(), Tools::ContrastRamp(MakeColor(255, 102, 0), clWhite, {3, 4.5, 7}));
    QCOMPARE(status->text(), QString());
    // Against black (the last background) the colours are lighter.
    auto* backgrounds = child<QComboBox>(w.get(), "cboBackground");
    backgrounds->setCurrentIndex(backgrounds->count() - 1);
    QCOMPARE(w->background(), clBlack);
    QCOMPARE(w->ramp(), Tools::ContrastRamp(MakeColor(255, 102, 0), clBlack, {3, 4.5, 7}));
    // One unreadable target empties the whole ramp, names the bad value and disables adding.
    targets->setText(QStringLiteral("3,4.5,x"));
    QVERIFY(w->ramp().isEmpty());
    QVERIFY(status->text().contains(QStringLiteral("\"x\" is not a contrast ratio")));
    QVERIFY(!child<QPushButton>(w.get(), "cmdAddToFavs")->isEnabled());
    // #777777 takes darker colours, and 7 is beyond black's 4.69.
    m_session->favorites().AddColorsToFavorites(MakeColor(0x77, 0x77, 0x77), QStringLiteral("mid"), true);
    w->show();
    // Index 0 is the new favourite, #777777, once it has been added.
    backgrounds->setCurrentIndex(0);
    targets->setText(QStringLiteral("2,7"));
    // Target 2 is met and 7 is not, so the second entry is empty. The status counts the unmet
    // targets.
    QVERIFY(w->ramp()[0] && !w->ramp()[1]);
    QCOMPARE(status->text(), QStringLiteral("1 of 2 targets cannot be met on the darker side"));
    // Shown first so the status and button have real geometry. The message must fit left of the
    // button without being cut.
    QVERIFY(status->geometry().right() < child<QPushButton>(w.get(), "cmdAddToFavs")->x());
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->width());
    QVERIFY(child<QPushButton>(w.get(), "cmdAddToFavs")->isEnabled());
    // An unmet target still keeps its row in the strip, so row 1's centre maps back to row 1.
    QCOMPARE(w->rowAt(tintsRow(w.get(), 1)), 1);
}

// A click makes a row the base colour; a drag carries it and leaves the base alone.
void tst_ToolWindows::tintsClickAndDrag()
{
    auto w = tints();
    w->show();
    auto* strip = child<TPaintBox>(w.get(), "pbRamp");
    // Read before the press, while the base is still the init colour the ramp was built from.
    const TColor second = *w->ramp()[1];
    QList<TColor> dragged;
    ColorMime::SetDragRunner([&](QObject*, QMimeData* data) {
        dragged << ColorMime::ColorOf(data).value_or(clBlack);
        delete data;
    });
    const QPoint row = tintsRow(w.get(), 1);
    // The press sets the pending colour to the row's colour. The 20-pixel move starts the drag,
    // which the runner records once.
    QTest::mousePress(strip, Qt::LeftButton, {}, row);
    QCOMPARE(m_session->PendingColor(), second);
    QTest::mouseMove(strip, row + QPoint(20, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, row + QPoint(20, 0));
    ColorMime::SetDragRunner({});
    QCOMPARE(dragged, QList<TColor>{second});
    // A drag leaves the base unchanged. The pending colour falls back to it, with repaints asked
    // of the views.
    QCOMPARE(m_session->baseColor(), MakeColor(255, 102, 0));
    QCOMPARE(m_session->PendingColor(), m_session->baseColor());
    QVERIFY(m_views.repaints > 0);
    // A click without a move makes row 2 the base colour.
    QTest::mouseClick(strip, Qt::LeftButton, {}, tintsRow(w.get(), 2));
    QCOMPARE(m_session->baseColor(), Tools::TintRamp(MakeColor(255, 102, 0), {})[2]);
    // y = 5 is in the column titles, which map to no row, so rowAt is -1.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(200, 5)); // the column titles
    QCOMPARE(w->rowAt(QPoint(200, 5)), -1);
}

void tst_ToolWindows::tintsAddToFavorites_data()
{
    QTest::addColumn<int>("steps");
    // An empty favourite means none is added. The names then come from the base colour's hex with
    // numbers counting from 1.
    QTest::addColumn<QString>("favorite"); // a favourite holding the base colour, by name
    QTest::addColumn<QStringList>("names");
    QTest::newRow("11 steps, named after the favourite")
        << 11 << "brand"
        << QStringList{"brand-50", "brand-100", "brand-200", "brand-300", "brand-400", "brand-500",
                       "brand-600", "brand-700", "brand-800", "brand-900", "brand-950"};
    QTest::newRow("3 steps, no favourite: the hex") << 3 << ""
                                                    << QStringList{"#FF6600-1", "#FF6600-2", "#FF6600-3"};
}

void tst_ToolWindows::tintsAddToFavorites()
{
    QFETCH(int, steps);
    QFETCH(QString, favorite);
    QFETCH(QStringList, names);
    if (!favorite.isEmpty())
        m_session->favorites().AddColorsToFavorites(MakeColor(255, 102, 0), favorite, true);
    // Favourites added by the button are appended after the existing ones, so indices from before
    // onward line up with ramp entries from 0.
    const qsizetype before = m_session->favorites().count();
    auto w = tints();
    child<QSpinBox>(w.get(), "txtSteps")->setValue(steps);
    child<QPushButton>(w.get(), "cmdAddToFavs")->click();
    QStringList got;
    for (qsizetype i = before; i < m_session->favorites().count(); ++i) {
        got << m_session->favorites().at(i).Name;
        QCOMPARE(m_session->favorites().at(i).Color, *w->ramp()[i - before]);
    }
    QCOMPARE(got, names);
    // One reveal is expected per added favourite.
    QCOMPARE(m_views.revealed, names.size());
}

// The backgrounds are the favourites, White and Black; a chosen favourite
// stays chosen by place, White or Black by itself.
void tst_ToolWindows::tintsBackgroundsFollowFavorites()
{
    TFavoritesList& favs = m_session->favorites();
    favs.AddColorsToFavorites(MakeColor(10, 20, 30), QStringLiteral("night"), true);
    auto w = tints();
    w->show();
    auto* backgrounds = child<QComboBox>(w.get(), "cboBackground");
    // One favourite plus White and Black gives three entries, with White chosen by default.
    QCOMPARE(backgrounds->count(), 3);
    QCOMPARE(backgrounds->currentText(), QStringLiteral("White"));
    backgrounds->setCurrentIndex(0);
    QCOMPARE(w->background(), MakeColor(10, 20, 30));
    // Adding a favourite grows the box, and "night" stays chosen at its place, index 0.
    favs.AddColorsToFavorites(MakeColor(200, 0, 0), QStringLiteral("red"), false);
    QCOMPARE(backgrounds->count(), 4);
    QCOMPARE(backgrounds->currentText(), QStringLiteral("night"));
    // Index 3 is Black once the box holds night, red, White and Black.
    backgrounds->setCurrentIndex(3);
    // Only night is selected, so deleting removes it. Black must stay chosen although its index
    // drops to 2.
    favs.setSelected(0, true);
    favs.setSelected(1, false);
    favs.deleteSelected();
    QCOMPARE(backgrounds->count(), 3);
    QCOMPARE(backgrounds->currentText(), QStringLiteral("Black"));
    QCOMPARE(w->background(), clBlack);
}

// The controls come back from section Tints; values they cannot hold fall
// back to the defaults.
void tst_ToolWindows::tintsSettings()
{
    {
        // The block ends the first window before the second is built. The settings it returns are
        // written explicitly, since the test does not depend on the window saving them itself.
        auto w = tints();
        child<QComboBox>(w.get(), "cboMode")->setCurrentIndex(1);
        child<QSpinBox>(w.get(), "txtSteps")->setValue(7);
        child<QDoubleSpinBox>(w.get(), "txtLight")->setValue(0.9);
        child<QSpinBox>(w.get(), "txtHueShift")->setValue(25);
        child<QLineEdit>(w.get(), "txtTargets")->setText(QStringLiteral("4.5,7"));
        w->move(120, 90);
        QVERIFY(settings().writeAll(w->closingSettings()));
    }
    auto again = tints();
    QCOMPARE(again->mode(), TfrmTints::Mode::Contrast);
    QCOMPARE(child<QSpinBox>(again.get(), "txtSteps")->value(), 7);
    QCOMPARE(child<QDoubleSpinBox>(again.get(), "txtLight")->value(), 0.9);
    // The dark control was never set, so the default 0.25 must come back.
    QCOMPARE(child<QDoubleSpinBox>(again.get(), "txtDark")->value(), 0.25);
    QCOMPARE(child<QSpinBox>(again.get(), "txtHueShift")->value(), 25);
    QCOMPARE(child<QLineEdit>(again.get(), "txtTargets")->text(), QStringLiteral("4.5,7"));
    // Contrast mode with the targets "4.5,7" gives a ramp of two entries.
    QCOMPARE(again->ramp().size(), 2);

    // Each stored value here is one the control cannot hold: 40 steps, a word for a number, and a
    // mode past the list.
    QVERIFY(settings().writeString(SettingKey::TintsSteps, QStringLiteral("40")));
    QVERIFY(settings().writeString(SettingKey::TintsLight, QStringLiteral("bright")));
    QVERIFY(settings().writeString(SettingKey::TintsMode, QStringLiteral("7")));
    auto fallen = tints();
    QCOMPARE(fallen->mode(), TfrmTints::Mode::Ramp);
    // Each bad value falls back to its default on its own: Ramp mode, 11 steps and 0.97 light.
    QCOMPARE(child<QSpinBox>(fallen.get(), "txtSteps")->value(), 11);
    QCOMPARE(child<QDoubleSpinBox>(fallen.get(), "txtLight")->value(), 0.97);
}

// The test class is declared in this .cpp file, so its moc output is included right after
// registration.
TV_REGISTER_TEST(tst_ToolWindows);
#include "tst_ToolWindows.moc"
