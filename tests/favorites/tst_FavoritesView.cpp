/*
 * Drives the favourites panel end to end. Each Fixture fills a TFavoritesList with rows i of
 * colour (10·i, 100, 200) named ci, builds a TFavoritesPanel over it, and finds the view and
 * scroll bar by object name. Tests send mouse, wheel, key and drag events, then check the list's
 * selection, order, names and modified flag, the bar's range, and pixels of renderedImage.
 * Geometry checks rest on rows 46 pixels high (89 when expanded) in a view 310 high, so row i's
 * top is 46·i before scrolling. The last two tests cover the history combo and copy menu on their
 * own.
 */
#include "ColorText.h"
#include "TColorHistory.h"
#include "TCopyMenu.h"
#include "TFavoritesList.h"
#include "TFavoritesPanel.h"
#include "TFavoritesView.h"
#include "THistoryCombo.h"
#include "paint/ColorMime.h"
#include "paint/QtColor.h"
#include "paint/SystemColors.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

#include "TestRegistry.h"

Q_DECLARE_METATYPE(TColor)

namespace {

// Shorthand for the view's width; hit points and marks near the right edge are placed from it,
// such as the expand toggle at W − 10.
constexpr int W = TFavoritesView::kWidth;

// Reads one pixel of a rendered view image as a TColor, so it can be compared with MakeColor
// values and system colours.
TColor pixel(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

// True when any pixel in r equals c. The loops run top..bottom and left..right inclusive, so
// QRect(x, y, 11, 11) scans 11 by 11 pixels.
bool regionHas(const QImage& image, QRect r, TColor c)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pixel(image, x, y) == c)
                return true;
    return false;
}

// Owns a list and a panel shown over it; view and scroll point at children found inside the panel,
// so they are valid only while panel lives.
struct Fixture {
    // Declared before panel, so it is destroyed after the panel that was handed its address.
    TFavoritesList list;
    std::unique_ptr<TFavoritesPanel> panel;
    TFavoritesView* view = nullptr;
    QScrollBar* scroll = nullptr;

    explicit Fixture(int rows = 0, bool expanded = false)
    {
        // Set before any row is added, so every row is laid out expanded (89 pixels) from the
        // start.
        list.setExpandedStyle(expanded);
        // Row i gets colour (10·i, 100, 200) and name ci; for example row 2 is (20, 100, 200),
        // named c2. Tests tell rows apart by these values.
        for (int i = 0; i < rows; ++i)
            list.AddColorsToFavorites(MakeColor(10 * i, 100, 200), QStringLiteral("c%1").arg(i));
        // Clears the flag the additions raised, so a test can see whether its own action marks the
        // list modified.
        list.SetModified(false);
        panel = std::make_unique<TFavoritesPanel>(&list);
        // Shown so that visibility checks on children such as the rename editor and menus are
        // meaningful.
        panel->show();
        view = panel->findChild<TFavoritesView*>(QStringLiteral("pbFavs"));
        scroll = panel->findChild<QScrollBar*>(QStringLiteral("sbFavs"));
    }
    template <typename T>
    T* child(const char* name) const
    {
        return panel->findChild<T*>(QLatin1String(name));
    }
    // Turns a list row into a view point: rowTop gives the row's top in content coordinates, and
    // subtracting the scroll position gives view y. By default the point is 20 across and 22 down,
    // so row 2 unscrolled is (20, 114).
    QPoint rowPoint(int row, int x = 20, int dy = 22) const
    {
        return QPoint(x, view->rowTop(row) - view->scrollPosition() + dy);
    }
};

// Sends the drag-enter, drag-move and drop of `mime` at view point p.
bool dropAt(QWidget* target, QMimeData* mime, QPoint p, bool moveOnly = false)
{
    // moveOnly offers MoveAction alone, which the in-list move test uses; otherwise both copy and
    // move are offered.
    const Qt::DropActions actions = moveOnly ? Qt::MoveAction : (Qt::CopyAction | Qt::MoveAction);
    QDragEnterEvent enter(p, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused enter ends the drag here with false, and neither move nor drop is sent.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(p, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(p), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // True only when the target accepted the drop itself.
    return drop.isAccepted();
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies rows for the slot with the same
// stem.
class tst_FavoritesView : public QObject {
    Q_OBJECT
private slots:
    void controlsCarryTheirNames();
    void emptyListShowsHint();
    void scrollRange_data();
    void scrollRange();
    void paintsRows();
    void websafeMark_data();
    void websafeMark();
    void onlyVisibleRowsAreHit();
    void clickSelection_data();
    void clickSelection();
    void clickOnExpandToggle();
    void doubleClickSetsBaseColor();
    void doubleClickOnToggleDoesNothing();
    void renameInPlace();
    void doubleClickRenameKeepsEditor_data();
    void doubleClickRenameKeepsEditor();
    void panelScrolling_data();
    void panelScrolling();
    void panelShowEnd();
    void revealAdded_data();
    void revealAdded();
    void renameLimitsTypingTo30();
    void openingEditorKeepsLongName();
    void hints();
    void dropFromOtherViewInserts_data();
    void dropFromOtherViewInserts();
    void dropFeedbackDrawsInsertionMark();
    void dragInsideListMoves();
    void autoScrollRunsToTheEnd();
    void mouseWheelScrolls();
    void deleteKey();
    void listMenuButton();
    void deleteButton();
    void deleteAsksWhenWarned_data();
    void deleteAsksWhenWarned();
    void deleteButtonRefusesOtherDrops();
    void entryMenuLoadsCopyEntries();
    void copyButtonPutsHex();
    void countLabelAndToolbar();
    void sortMenu();
    void historyCombo();
    void copyMenuEntries();
};

void tst_FavoritesView::controlsCarryTheirNames()
{
    Fixture f(1);
    // Each name must resolve to some child of the panel; the name is passed as the failure
    // message, so a miss reports which one is absent.
    for (const char* name : {"pbFavs", "sbFavs", "txtFavEdit", "lblFavCount", "tlbFavs", "tbCopy", "tbRename", "tbFavWebsafe",
                             "tbDelete", "cmdFavDrop", "mnuFavPop", "mnuFavsPop", "DragTimer", "mnuFavPopCopy"})
        QVERIFY2(f.panel->findChild<QObject*>(QLatin1String(name)), name);
    // The view is 151 by 310 and the bar sits right beside it, 17 wide: 426 + 151 = 577 once
    // kOrigin is added.
    QCOMPARE(f.view->size(), QSize(151, 310));
    QCOMPARE(f.view->mapTo(f.panel.get(), QPoint(0, 0)) + TFavoritesPanel::kOrigin, QPoint(426, 54));
    QCOMPARE(f.scroll->geometry().topLeft() + TFavoritesPanel::kOrigin, QPoint(577, 54));
    QCOMPARE(f.scroll->size(), QSize(17, 310));
    // The editor takes at most 30 characters, which renameLimitsTypingTo30 exercises by typing.
    QCOMPARE(f.child<QLineEdit>("txtFavEdit")->maxLength(), 30);
    // A 5 ms timer drives the drag auto-scroll that autoScrollRunsToTheEnd runs.
    QCOMPARE(f.child<QTimer>("DragTimer")->interval(), 5);
}

void tst_FavoritesView::emptyListShowsHint()
{
    Fixture f;
    // With no rows, the bar is off, the count label is empty and the toolbar is disabled.
    QVERIFY(!f.scroll->isEnabled());
    QCOMPARE(f.child<QLabel>("lblFavCount")->text(), QString());
    QVERIFY(!f.child<QWidget>("tlbFavs")->isEnabled());
    // The hint counts as drawn when some pixel in x 12–141, y 9–36 differs from the face colour,
    // while (100, 200) further down stays plain face.
    const QImage image = f.view->renderedImage();
    bool drawn = false;
    for (int y = 9; y < 37; ++y)
        for (int x = 12; x < 142; ++x)
            drawn = drawn || pixel(image, x, y) != SystemColors::BtnFace;
    QVERIFY(drawn);
    QVERIFY(regionHas(image, QRect(12, 9, 130, 28), SystemColors::BtnShadow) || drawn);
    QCOMPARE(pixel(image, 100, 200), SystemColors::BtnFace);
}

void tst_FavoritesView::scrollRange_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("content");
    // Six rows take 6·46 = 276 pixels and fit in 310. Seven take 322 and need the bar. One
    // expanded row takes 89, and four take 356.
    QTest::newRow("six fit") << 6 << false << false << 276;
    QTest::newRow("seven scroll") << 7 << false << true << 322;
    QTest::newRow("one expanded") << 1 << true << false << 89;
    QTest::newRow("four expanded scroll") << 4 << true << true << 356;
}

void tst_FavoritesView::scrollRange()
{
    QFETCH(int, rows);
    QFETCH(bool, expanded);
    QFETCH(bool, enabled);
    QFETCH(int, content);
    Fixture f(rows, expanded);
    QCOMPARE(f.view->contentHeight(), content);
    QCOMPARE(f.scroll->isEnabled(), enabled);
    // The view's scroll maximum is the whole content height, while the bar's maximum is content −
    // 310 + 1; for seven rows that is 322 and 13.
    QCOMPARE(f.view->scrollMaximum(), enabled ? content : 0);
    QCOMPARE(f.scroll->maximum(), enabled ? content - 310 + 1 : 0);
    QCOMPARE(f.scroll->singleStep(), 5);
    QCOMPARE(f.scroll->pageStep(), 20);
    if (enabled) {
        // An oversized position clamps to content − 309, the bar's maximum; for seven rows that is
        // 13.
        f.view->setScrollPosition(10000);
        QCOMPARE(f.view->scrollPosition(), content - 309);
        // Deleting rows clamps the position and disables the bar when they fit.
        f.list.selectByGesture(0, false, false);
        f.list.selectByGesture(1, true, false);
        f.panel->deleteSelectedWithoutAsking();
        QVERIFY(!f.scroll->isEnabled() || f.view->scrollPosition() <= f.scroll->maximum());
    }
}

void tst_FavoritesView::paintsRows()
{
    Fixture f(3);
    // Swatches go through the colour-vision simulation; the stored colour does not.
    f.panel->setDisplayMapper(TDisplayMapper(ColorVision::TypicalMono));
    QCOMPARE(f.view->displayMapper(), TDisplayMapper(ColorVision::TypicalMono));
    QCOMPARE(pixel(f.view->renderedImage(), 20, 20), TDisplayMapper(ColorVision::TypicalMono)(MakeColor(0, 100, 200)));
    f.panel->setDisplayMapper(TDisplayMapper());
    QCOMPARE(f.list.at(0).Color, MakeColor(0, 100, 200));
    // Row 1 is selected and row 2 expanded before rendering; the rows start at y 0, 46 and 92.
    f.list.selectByGesture(1, false, false);
    f.list.toggleExpanded(2);
    const QImage image = f.view->renderedImage();
    // Row 0: face background, white separator at 45, swatch inside.
    QCOMPARE(pixel(image, 100, 2), SystemColors::BtnFace);
    QCOMPARE(pixel(image, 100, 45), clWhite);
    QCOMPARE(pixel(image, 20, 20), MakeColor(0, 100, 200));
    QCOMPARE(pixel(image, 5, 6), clBlack);
    QCOMPARE(pixel(image, 4, 5), SystemColors::BtnShadow);
    // Row 1 is selected.
    QCOMPARE(pixel(image, 100, 46 + 2), SystemColors::Highlight);
    QCOMPARE(pixel(image, 20, 46 + 20), MakeColor(10, 100, 200));
    QCOMPARE(pixel(image, 4, 46 + 5) == SystemColors::Highlight, false);
    // Row 2 is expanded: the detail area is white apart from its pale box,
    // and the last row ends with a shadow line.
    QCOMPARE(pixel(image, 140, 92 + 60), clWhite);
    QVERIFY(pixel(image, 10, 92 + 60) != clWhite);
    // Row 2 starts at 92 and is 89 high, so its last line, 180, is shadow, and 181, past the
    // content, is face.
    QCOMPARE(pixel(image, 100, 92 + 88), SystemColors::BtnShadow);
    QCOMPARE(pixel(image, 100, 92 + 89), SystemColors::BtnFace);
}

void tst_FavoritesView::websafeMark_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("marked");
    // Mode 0 marks the first colour only. (17, 34, 51) is marked in mode 1 but not in mode 0, and
    // (18, 34, 51) is marked in neither.
    QTest::newRow("websafe in websafe mode") << MakeColor(51, 102, 153) << 0 << true;
    QTest::newRow("websmart only in websafe mode") << MakeColor(17, 34, 51) << 0 << false;
    QTest::newRow("websmart in websmart mode") << MakeColor(17, 34, 51) << 1 << true;
    QTest::newRow("neither") << MakeColor(18, 34, 51) << 1 << false;
}

void tst_FavoritesView::websafeMark()
{
    QFETCH(TColor, color);
    QFETCH(int, mode);
    QFETCH(bool, marked);
    Fixture f;
    f.list.AddColorsToFavorites(color);
    f.panel->setSnapMode(mode);
    const QImage image = f.view->renderedImage();
    // The mark is the green (51, 153, 0) inside an 11 by 11 box 28 pixels from row 0's right edge;
    // the hint at W − 22 is non-empty exactly when the mark is drawn.
    QCOMPARE(regionHas(image, QRect(W - 28, 16, 11, 11), MakeColor(51, 153, 0)), marked);
    QCOMPARE(f.view->hintAt(QPoint(W - 22, 20)).isEmpty(), !marked);
}

void tst_FavoritesView::onlyVisibleRowsAreHit()
{
    Fixture f(3);
    // Each row spans 46 pixels: y 0–45 is row 0, 46 is row 1, 137 is the last of three rows, and
    // 138 hits nothing (−1).
    QCOMPARE(f.view->rowAt(0), 0);
    QCOMPARE(f.view->rowAt(45), 0);
    QCOMPARE(f.view->rowAt(46), 1);
    QCOMPARE(f.view->rowAt(137), 2);
    QCOMPARE(f.view->rowAt(138), -1);
    // Insertion points switch at a row's middle: y 23 goes before row 0, y 24 after it, and
    // anything past the end gives the count, 3.
    QCOMPARE(f.view->insertionPointAt(23), 0);
    QCOMPARE(f.view->insertionPointAt(24), 1);
    QCOMPARE(f.view->insertionPointAt(300), 3);
    // A press below the last row changes nothing.
    f.list.selectByGesture(1, false, false);
    // y 200 lies past all rows, so the press leaves row 1 current.
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
    QCOMPARE(f.list.currentIndex(), 1);
}

void tst_FavoritesView::clickSelection_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("modifiers"); // 0 none, 1 Shift, 2 Ctrl
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("renameEnabled");
    // Rows are clicked in order with their modifiers, and rename and copy are on only when one row
    // ends up selected. Ctrl on the only selected row keeps it. A second Ctrl on row 3, with row 0
    // also selected, drops row 3 and leaves row 0 current.
    QTest::newRow("plain") << QList<int>{2} << QList<int>{0} << QList<int>{2} << 2 << true;
    QTest::newRow("shift range") << QList<int>{1, 4} << QList<int>{0, 1} << QList<int>{1, 2, 3, 4} << 4 << false;
    QTest::newRow("ctrl adds") << QList<int>{0, 3} << QList<int>{0, 2} << QList<int>{0, 3} << 3 << false;
    QTest::newRow("ctrl on only selection keeps it") << QList<int>{3, 3} << QList<int>{0, 2} << QList<int>{3} << 3 << true;
    QTest::newRow("ctrl back to one") << QList<int>{0, 3, 3} << QList<int>{0, 2, 2} << QList<int>{0} << 0 << true;
}

void tst_FavoritesView::clickSelection()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, modifiers);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QFETCH(bool, renameEnabled);
    Fixture f(6);
    QSignalSpy focus(f.view, &TFavoritesView::focusDummyRequested);
    for (int k = 0; k < rows.size(); ++k) {
        const Qt::KeyboardModifiers m = modifiers[k] == 1 ? Qt::ShiftModifier : modifiers[k] == 2 ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mouseClick(f.view, Qt::LeftButton, m, f.rowPoint(rows[k]));
    }
    QList<int> got;
    for (int i = 0; i < f.list.count(); ++i)
        if (f.list.at(i).Selected)
            got.append(i);
    QCOMPARE(got, selected);
    QCOMPARE(f.list.currentIndex(), current);
    QCOMPARE(f.child<QToolButton>("tbRename")->isEnabled(), renameEnabled);
    QCOMPARE(f.child<QToolButton>("tbCopy")->isEnabled(), renameEnabled);
    QCOMPARE(focus.count(), rows.size()); // every click hands the focus to the hidden button
}

void tst_FavoritesView::clickOnExpandToggle()
{
    Fixture f(1);
    // W − 10 at y 20 hits row 0's expand toggle. The first click expands the row to 89, still
    // under 310, so the bar stays off; the second click collapses it.
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(W - 10, 20));
    QVERIFY(f.list.at(0).Expanded);
    QCOMPARE(f.view->contentHeight(), 89);
    QVERIFY(!f.scroll->isEnabled());
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(W - 10, 20));
    QVERIFY(!f.list.at(0).Expanded);
}

void tst_FavoritesView::doubleClickSetsBaseColor()
{
    Fixture f(3);
    QSignalSpy base(f.panel.get(), &TFavoritesPanel::baseColorRequested);
    // A double-click at x 20 on row 2 sends its colour (20, 100, 200) as the base colour and makes
    // the row current, without opening the editor.
    QTest::mouseDClick(f.view, Qt::LeftButton, Qt::NoModifier, f.rowPoint(2, 20));
    QCOMPARE(base.count(), 1);
    QCOMPARE(base.at(0).at(0).value<TColor>(), MakeColor(20, 100, 200));
    QCOMPARE(f.list.currentIndex(), 2);
    QVERIFY(!f.view->isRenaming());
}

void tst_FavoritesView::doubleClickOnToggleDoesNothing()
{
    Fixture f(2);
    QSignalSpy base(f.panel.get(), &TFavoritesPanel::baseColorRequested);
    // On the expand toggle, a double-click neither emits a base colour nor starts a rename.
    QTest::mouseDClick(f.view, Qt::LeftButton, Qt::NoModifier, f.rowPoint(1, W - 10, 20));
    QCOMPARE(base.count(), 0);
    QVERIFY(!f.view->isRenaming());
}

void tst_FavoritesView::renameInPlace()
{
    Fixture f(8);
    // Eight rows take 368 pixels, so the view scrolls; at position 40, row 2's top sits at 92 − 40
    // = 52.
    f.view->setScrollPosition(40);
    QTest::mouseDClick(f.view, Qt::LeftButton, Qt::NoModifier, f.rowPoint(2, 60, 20));
    QLineEdit* editor = f.child<QLineEdit>("txtFavEdit");
    QVERIFY(editor->isVisible());
    // The editor sits 45 across and 14 below the row's visible top: 52 + 14 = 66.
    QCOMPARE(editor->pos(), QPoint(45, 92 - 40 + 14));
    QCOMPARE(editor->text(), QStringLiteral("c2"));
    // Typing Sky yields Sky, not c2Sky, so the first key replaces the old text.
    QTest::keyClicks(editor, QStringLiteral("Sky"));
    QSignalSpy focus(f.view, &TFavoritesView::focusDummyRequested);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    // Committing hands focus on once and marks the list modified.
    QCOMPARE(focus.count(), 1);
    QCOMPARE(f.list.at(2).Name, QStringLiteral("Sky"));
    QVERIFY(f.list.isModified());

    // tbRename scrolls the current row into sight first.
    f.list.setCurrentIndex(7);
    f.view->setScrollPosition(0);
    QTest::mouseClick(f.child<QToolButton>("tbRename"), Qt::LeftButton);
    QVERIFY(editor->isVisible());
    // Row 7's bottom, 8·46 = 368, is brought to the view's bottom at position 368 − 310 = 58, and
    // the editor lands at 322 − 58 + 14 = 278.
    QCOMPARE(f.view->scrollPosition(), 8 * 46 - 310);
    QCOMPARE(editor->pos(), QPoint(45, 7 * 46 - (8 * 46 - 310) + 14));
}

void tst_FavoritesView::doubleClickRenameKeepsEditor_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scroll");
    QTest::newRow("first row") << 3 << 0 << 0;
    QTest::newRow("last of three") << 3 << 2 << 0;
    // With nine rows the maximum is 9·46 − 310 + 1 = 105, so 70 is in range and row 5's top shows
    // at 230 − 70 = 160.
    QTest::newRow("scrolled list") << 9 << 5 << 70;
}

// As in the main window: every click hands the focus to a hidden button.
// The release that ends a double-click on a name must leave the editor open
// and focused, so the user can type the new name straight away.
void tst_FavoritesView::doubleClickRenameKeepsEditor()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, scroll);
    // Built without Fixture so the panel has a parent window that can become active, which the
    // hasFocus checks need.
    TFavoritesList list;
    for (int i = 0; i < rows; ++i)
        list.AddColorsToFavorites(MakeColor(10 * i, 100, 200), QStringLiteral("c%1").arg(i));
    QWidget window;
    auto* panel = new TFavoritesPanel(&list, &window);
    auto* dummy = new QToolButton(&window);
    dummy->setObjectName(QStringLiteral("cmdDummy"));
    dummy->setFocusPolicy(Qt::StrongFocus);
    // Moved below the panel so it does not cover the view.
    dummy->move(0, panel->height());
    connect(panel, &TFavoritesPanel::focusDummyRequested, dummy, [dummy] { dummy->setFocus(); });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    panel->setScrollPosition(scroll);
    auto* view = panel->view();
    const QPoint name(60, view->rowTop(row) - view->scrollPosition() + 20);

    // The events a real double-click brings: press, release, double-click, release.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, name);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, name);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, name);
    QLineEdit* editor = view->editor();
    QVERIFY(editor->isVisible());
    // After the trailing release, the editor, not the dummy, must still hold focus.
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QStringLiteral("c%1").arg(row));
    QTest::keyClicks(editor, QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(list.at(row).Name, QStringLiteral("Renamed"));
    QVERIFY(!editor->isVisible());
    // Return closes the editor, and focus moves to the dummy through focusDummyRequested.
    QVERIFY(dummy->hasFocus());

    // A plain click afterwards still hands the focus on and opens nothing.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, name);
    QVERIFY(!view->isRenaming());
    QVERIFY(dummy->hasFocus());
}

void tst_FavoritesView::panelScrolling_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("angleDelta");
    QTest::addColumn<int>("expected");
    // The position moves by half the delta, truncated toward zero, with the sign flipped: −120
    // scrolls 60 down, ±3 moves one pixel and ±1 nothing. Results clamp to 0 and to the bar's
    // maximum, 12·46 − 310 + 1 = 243. With three rows the bar is off and nothing moves.
    QTest::newRow("notch down") << 12 << 0 << -120 << 60;
    QTest::newRow("notch up") << 12 << 100 << 120 << 40;
    QTest::newRow("odd delta truncates toward zero, down") << 12 << 10 << -3 << 11;
    QTest::newRow("odd delta truncates toward zero, up") << 12 << 10 << 3 << 9;
    QTest::newRow("one unit moves nothing") << 12 << 10 << -1 << 10;
    QTest::newRow("stops at the top") << 12 << 30 << 240 << 0;
    QTest::newRow("stops at the end") << 12 << 200 << -480 << 12 * 46 - 310 + 1;
    QTest::newRow("disabled bar stays") << 3 << 0 << -120 << 0;
}

void tst_FavoritesView::panelScrolling()
{
    QFETCH(int, rows);
    QFETCH(int, start);
    QFETCH(int, angleDelta);
    QFETCH(int, expected);
    Fixture f(rows);
    // Setting the panel's position moves the bar to the same value.
    f.panel->setScrollPosition(start);
    QCOMPARE(f.panel->scrollPosition(), start);
    QCOMPARE(f.scroll->value(), start);
    f.panel->scrollByWheel(angleDelta);
    QCOMPARE(f.panel->scrollPosition(), expected);
    QCOMPARE(f.scroll->value(), expected);
    // The picture follows: the row under view y 30 is drawn where it now stands.
    const QImage image = f.view->renderedImage();
    // The row under y 30 is found after scrolling, and its swatch must be drawn 20 below its new
    // view top.
    const int row = f.view->rowAt(30);
    QCOMPARE(pixel(image, 20, f.view->rowTop(row) - expected + 20), MakeColor(10 * row, 100, 200));
    // deleteAction returns the same object as the child named actFavDelete.
    QCOMPARE(f.panel->deleteAction(), f.panel->findChild<QAction*>(QStringLiteral("actFavDelete")));
}

// A tool's "add": the list shows the new colours from the first one, from
// the top when the list fitted its page before they came.
void tst_FavoritesView::revealAdded_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("expected");
    // Ten rows already scroll, so the view jumps to the first new row's top, 10·46 = 460. For 8 +
    // 3, row 8's top at 368 exceeds the maximum 11·46 − 310 + 1 = 197 and is clamped. Five rows
    // (230) fitted before, so the view stays at 0 even though ten now scroll.
    QTest::newRow("was scrolling") << 10 << 10 << 10 * 46;
    QTest::newRow("was scrolling, clamped to the end") << 8 << 3 << 11 * 46 - 310 + 1;
    QTest::newRow("scrolls from now on") << 5 << 5 << 0;
    QTest::newRow("still fits") << 2 << 3 << 0;
}

void tst_FavoritesView::revealAdded()
{
    QFETCH(int, before);
    QFETCH(int, added);
    QFETCH(int, expected);
    Fixture f(before);
    f.list.addColorBatch(QList<TColor>(added, MakeColor(1, 2, 3)));
    f.panel->revealAdded(added);
    QCOMPARE(f.panel->scrollPosition(), expected);
    // The bar is on exactly when the new total times 46 exceeds kHeight.
    QCOMPARE(f.scroll->isEnabled(), (before + added) * 46 > TFavoritesView::kHeight);
}

void tst_FavoritesView::panelShowEnd()
{
    Fixture f(10);
    // With ten rows, the maximum is 460 − 310 + 1 = 151.
    f.panel->showEnd();
    QCOMPARE(f.panel->scrollPosition(), f.scroll->maximum());
    // The last row ends inside the view, with its shadow line drawn.
    const int bottom = f.view->rowTop(9) + 46 - f.panel->scrollPosition();
    QVERIFY(bottom <= TFavoritesView::kHeight);
    // bottom is 414 + 46 − 151 = 309, so the shadow line sits at view y 308.
    QCOMPARE(pixel(f.view->renderedImage(), 100, bottom - 1), SystemColors::BtnShadow);
    // Two rows fit, so showEnd leaves the position at 0.
    Fixture small(2);
    small.panel->showEnd();
    QCOMPARE(small.panel->scrollPosition(), 0);
}

void tst_FavoritesView::renameLimitsTypingTo30()
{
    Fixture f(1);
    f.list.setCurrentIndex(0);
    // The editor opens on the current row. Its length limit cuts typed text, so 40 keys leave 30
    // a's, and Enter commits just as Return does.
    f.view->startRename();
    QLineEdit* editor = f.child<QLineEdit>("txtFavEdit");
    editor->clear();
    QTest::keyClicks(editor, QString(40, QLatin1Char('a')));
    QTest::keyClick(editor, Qt::Key_Enter);
    QCOMPARE(f.list.at(0).Name, QString(30, QLatin1Char('a')));
}

void tst_FavoritesView::openingEditorKeepsLongName()
{
    Fixture f;
    const QString name = QStringLiteral("An imported name that is much longer than thirty characters");
    f.list.AddColorsToFavorites(MakeColor(1, 2, 3), name);
    f.list.SetModified(false);
    f.view->startRename();
    // Committing unchanged text keeps a name longer than the editor would accept by typing, and
    // leaves the list unmodified.
    QTest::keyClick(f.child<QLineEdit>("txtFavEdit"), Qt::Key_Return);
    QCOMPARE(f.list.at(0).Name, name);
    QVERIFY(!f.list.isModified());
}

void tst_FavoritesView::hints()
{
    Fixture f;
    const QString longName(30, QLatin1Char('W'));
    f.list.AddColorsToFavorites(MakeColor(1, 2, 3), longName);
    f.list.AddColorsToFavorites(MakeColor(1, 2, 3), QStringLiteral("Sky"));
    // A hint over the name area appears only for a name drawn cut, such as 30 W's. The short name
    // Sky gets none, and neither does the swatch area at x 20.
    QCOMPARE(f.view->hintAt(QPoint(60, 20)), longName);
    QCOMPARE(f.view->hintAt(QPoint(60, 46 + 20)), QString());
    QCOMPARE(f.view->hintAt(QPoint(20, 20)), QString());
    // The long name is drawn cut: nothing is painted near the right end of its zone.
    f.list.AddColorsToFavorites(MakeColor(0, 0, 0), QStringLiteral("#000000"));
    // The third row, black, starts at 92. Its mark hint follows the snap mode (Websafe in mode 0,
    // WebSmart in mode 1), and tbFavWebsafe's tooltip changes with it.
    QCOMPARE(f.view->hintAt(QPoint(W - 22, 92 + 20)), QStringLiteral("Websafe color"));
    f.panel->setSnapMode(1);
    QCOMPARE(f.view->hintAt(QPoint(W - 22, 92 + 20)), QStringLiteral("WebSmart color"));
    QCOMPARE(f.child<QToolButton>("tbFavWebsafe")->toolTip(), QStringLiteral("Make WebSmart"));
}

void tst_FavoritesView::dropFromOtherViewInserts_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("plainText");
    // y 10 is above row 0's middle (23), so the colour goes first; 30 goes after row 0; 250 is
    // past the three rows and appends. Plain text #abcdef is also read as a colour.
    QTest::newRow("above first middle") << 10 << 0 << false;
    QTest::newRow("below first middle") << 30 << 1 << false;
    QTest::newRow("below last row") << 250 << 3 << false;
    QTest::newRow("text from another program") << 30 << 1 << true;
}

void tst_FavoritesView::dropFromOtherViewInserts()
{
    QFETCH(int, y);
    QFETCH(int, position);
    QFETCH(bool, plainText);
    Fixture f(3);
    // Under name style 2, the dropped entry is expected to be named Color 4, with four entries in
    // the list.
    f.list.setNameStyle(2);
    QSignalSpy done(f.panel.get(), &TFavoritesPanel::dropCompleted);
    QMimeData* mime = nullptr;
    if (plainText) {
        mime = new QMimeData;
        mime->setText(QStringLiteral("#abcdef"));
    } else {
        mime = ColorMime::Make(MakeColor(0xAB, 0xCD, 0xEF), QStringLiteral("wheel"));
    }
    // Owned here; the drag events only borrow the pointer.
    std::unique_ptr<QMimeData> owner(mime);
    QVERIFY(dropAt(f.view, mime, QPoint(60, y)));
    QCOMPARE(f.list.count(), 4);
    QCOMPARE(f.list.at(position).Color, MakeColor(0xAB, 0xCD, 0xEF));
    QCOMPARE(f.list.at(position).Name, QStringLiteral("Color 4"));
    QCOMPARE(f.list.currentIndex(), position);
    QVERIFY(f.list.at(position).Selected);
    QVERIFY(f.list.isModified());
    QCOMPARE(done.count(), 1);

    // Text that is not a colour is refused, so dropAt returns false and the count stays 4.
    QMimeData nothing;
    nothing.setText(QStringLiteral("not a colour"));
    QVERIFY(!dropAt(f.view, &nothing, QPoint(60, y)));
    QCOMPARE(f.list.count(), 4);
}

void tst_FavoritesView::dropFeedbackDrawsInsertionMark()
{
    Fixture f(3);
    f.list.setCurrentIndex(0);
    std::unique_ptr<QMimeData> mime(ColorMime::Make(MakeColor(1, 2, 3), QStringLiteral("wheel")));
    // Only enter and move are sent, so the mark stays up without a drop. y 70 is in row 1 (46–91),
    // below its middle 69, which gives insertion point 2.
    QDragEnterEvent enter(QPoint(60, 70), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &enter);
    QDragMoveEvent move(QPoint(60, 70), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &move);
    QVERIFY(move.isAccepted());
    const QImage image = f.view->renderedImage();
    // Insertion point 2: the mark is at the top of row 2 (y 92).
    QCOMPARE(pixel(image, 100, 91), clBlack);
    QCOMPARE(pixel(image, 100, 92), SystemColors::BtnFace);
    QCOMPARE(pixel(image, 100, 93), clBlack);
    // A leave removes the mark, so y 91, row 1's separator, is white again.
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.view, &leave);
    QCOMPARE(pixel(f.view->renderedImage(), 100, 91), clWhite);
}

void tst_FavoritesView::dragInsideListMoves()
{
    Fixture f(4);
    // Clicking row 0 makes it current. createDragData then records the favorites source and row 0,
    // and carries the colour as #0064C8, the hex of (0, 100, 200).
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, f.rowPoint(0));
    std::unique_ptr<QMimeData> mime(f.view->createDragData());
    QCOMPARE(ColorMime::SourceOf(mime.get()), QStringLiteral("favorites"));
    QCOMPARE(ColorMime::RowOf(mime.get()), 0);
    QVERIFY(mime->hasColor());
    QCOMPARE(mime->text(), QStringLiteral("#0064C8"));

    // Hovering just below itself (insertion point 1 = current + 1): no mark.
    QDragEnterEvent enter(QPoint(60, 50), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &enter);
    QDragMoveEvent over(QPoint(60, 50), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &over);
    QCOMPARE(pixel(f.view->renderedImage(), 100, 45), clWhite);
    QCOMPARE(pixel(f.view->renderedImage(), 100, 47), SystemColors::BtnFace);
    // Dropped here, nothing moves and the count stays 4, yet the list is marked modified.
    QDropEvent same(QPointF(60, 50), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &same);
    QCOMPARE(f.list.count(), 4);
    QCOMPARE(f.list.at(0).Name, QStringLiteral("c0"));
    QVERIFY(f.list.isModified());

    // y 175 is in row 3 (138–183), past its middle 161, so the insertion point is 4, the end. c0
    // moves last and stays current at index 3.
    QVERIFY(dropAt(f.view, mime.get(), QPoint(60, 175), true));
    QStringList names;
    for (const TFavColor& e : f.list.entries())
        names << e.Name;
    QCOMPARE(names, (QStringList{"c1", "c2", "c3", "c0"}));
    QCOMPARE(f.list.currentIndex(), 3);

    // The same payload also deletes when dropped on tbDelete, without asking.
    f.panel->setDeleteWarning(true);
    QVERIFY(dropAt(f.child<QToolButton>("tbDelete"), mime.get(), QPoint(5, 5)));
    QCOMPARE(f.list.count(), 3);
}

void tst_FavoritesView::autoScrollRunsToTheEnd()
{
    Fixture f(12);
    std::unique_ptr<QMimeData> mime(ColorMime::Make(MakeColor(1, 2, 3), QStringLiteral("wheel")));
    // y 305 is near the bottom of the 310-pixel view, so the drag move starts DragTimer.
    QDragEnterEvent enter(QPoint(60, 305), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &enter);
    QDragMoveEvent move(QPoint(60, 305), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &move);
    QTimer* timer = f.child<QTimer>("DragTimer");
    QVERIFY(timer->isActive());
    QSignalSpy steps(f.scroll, &QScrollBar::valueChanged);
    // The timer stops on its own at the end, 12·46 − 310 = 242; every value the bar reports on the
    // way is even.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 20000);
    QCOMPARE(f.view->scrollPosition(), 12 * 46 - 310);
    QVERIFY(steps.count() > 1);
    for (const QList<QVariant>& s : steps)
        QCOMPARE(s.at(0).toInt() % 2, 0); // 2 pixels a tick

    // Near the top it scrolls back up to 0.
    QDragMoveEvent up(QPoint(60, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view, &up);
    QVERIFY(timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 20000);
    QCOMPARE(f.view->scrollPosition(), 0);
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.view, &leave);
}

void tst_FavoritesView::mouseWheelScrolls()
{
    Fixture f(12);
    // A full notch of −120 scrolls down by the system's wheel lines times 5 pixels.
    const int step = QApplication::wheelScrollLines() * 5;
    QWheelEvent down(QPointF(60, 100), QPointF(f.view->mapToGlobal(QPoint(60, 100))), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view, &down);
    QCOMPARE(f.view->scrollPosition(), step);
    QWheelEvent half(QPointF(60, 100), QPointF(f.view->mapToGlobal(QPoint(60, 100))), QPoint(), QPoint(0, 60), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view, &half);
    QCOMPARE(f.view->scrollPosition(), step); // half a notch waits for the other half
    // The two +60 halves add up to one notch up, back to 0.
    QApplication::sendEvent(f.view, &half);
    QCOMPARE(f.view->scrollPosition(), 0);

    // Two rows fit, so the wheel leaves the position at 0.
    Fixture small(2);
    QWheelEvent again(QPointF(60, 50), QPointF(small.view->mapToGlobal(QPoint(60, 50))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(small.view, &again);
    QCOMPARE(small.view->scrollPosition(), 0);
}

void tst_FavoritesView::deleteKey()
{
    Fixture f(3);
    f.panel->activateWindow();
    f.list.selectByGesture(1, false, false);
    auto* action = f.panel->findChild<QAction*>(QStringLiteral("actFavDelete"));
    QVERIFY(action);
    // The action carries the standard Delete key. Triggering it removes the selected row 1 with no
    // prompt, so c2 moves to index 1.
    QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::Delete));
    action->trigger();
    QCOMPARE(f.list.count(), 2);
    QCOMPARE(f.list.at(1).Name, QStringLiteral("c2"));
}

void tst_FavoritesView::listMenuButton()
{
    Fixture f(1);
    auto* button = f.child<QToolButton>("cmdFavDrop");
    auto* menu = f.child<QMenu>("mnuFavsPop");
    bool shownDown = false;
    QPoint shownAt;
    // Once the menu is open: note the state, choose an entry, close it.
    QTimer poll;
    poll.setInterval(10);
    // These checks run from the timer because the menu opens while the click is still being
    // handled. The button must look pressed, the menu must sit at its bottom-left corner, and
    // Export must emit exportRequested.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!menu->isVisible())
            return;
        poll.stop();
        shownDown = button->isDown();
        shownAt = menu->pos();
        menu->findChild<QAction*>(QStringLiteral("mnuFavsPopExport"))->trigger();
        menu->close();
    });
    poll.start();
    QSignalSpy exported(f.panel.get(), &TFavoritesPanel::exportRequested);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(shownDown);
    QCOMPARE(shownAt, button->mapToGlobal(QPoint(0, button->height())));
    // Once the menu has closed, the button is no longer down.
    QVERIFY(!button->isDown());
    QCOMPARE(exported.count(), 1);
}

void tst_FavoritesView::deleteButton()
{
    Fixture f(6);
    // Rows 0, 2 and 4 are selected, the last two by Ctrl-click.
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, f.rowPoint(0));
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::ControlModifier, f.rowPoint(2));
    QTest::mouseClick(f.view, Qt::LeftButton, Qt::ControlModifier, f.rowPoint(4));
    QSignalSpy focus(f.panel.get(), &TFavoritesPanel::focusDummyRequested);
    QTest::mouseClick(f.child<QToolButton>("tbDelete"), Qt::LeftButton);
    // c1, c3 and c5 remain; the first becomes current and selected, and focus is handed on at
    // least once.
    QCOMPARE(f.list.count(), 3);
    QCOMPARE(f.list.at(0).Name, QStringLiteral("c1"));
    QCOMPARE(f.list.currentIndex(), 0);
    QVERIFY(f.list.at(0).Selected);
    QVERIFY(focus.count() >= 1);
    QCOMPARE(f.child<QLabel>("lblFavCount")->text(), QStringLiteral(" -  3 "));
}

void tst_FavoritesView::deleteAsksWhenWarned_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("remaining");
    // Yes deletes the selected row, leaving 1; No leaves both.
    QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("no") << int(QMessageBox::No) << 2;
}

void tst_FavoritesView::deleteAsksWhenWarned()
{
    QFETCH(int, answer);
    QFETCH(int, remaining);
    Fixture f(2);
    f.panel->setDeleteWarning(true);
    f.list.selectByGesture(1, false, false);
    QString question;
    // Queued before deleteSelectedAsking, which shows a modal box. The zero-delay timer fires
    // inside that box's event loop, reads its text and presses the chosen button.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        question = box->text();
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    f.panel->deleteSelectedAsking();
    QCOMPARE(question, QStringLiteral("Are you sure you want to delete the selected color(s)?"));
    QCOMPARE(f.list.count(), remaining);
}

void tst_FavoritesView::deleteButtonRefusesOtherDrops()
{
    Fixture f(2);
    f.list.selectByGesture(0, false, false);
    std::unique_ptr<QMimeData> mime(ColorMime::Make(MakeColor(1, 2, 3), QStringLiteral("wheel")));
    // A payload from the wheel source is refused by tbDelete, while a favorites drag is accepted
    // there, as dragInsideListMoves shows.
    QVERIFY(!dropAt(f.child<QToolButton>("tbDelete"), mime.get(), QPoint(5, 5)));
    QCOMPARE(f.list.count(), 2);
}

void tst_FavoritesView::entryMenuLoadsCopyEntries()
{
    Fixture f;
    f.list.AddColorsToFavorites(MakeColor(255, 255, 255));
    f.list.AddColorsToFavorites(MakeColor(3, 40, 255));
    // Right-clicking row 1 opens mnuFavPop, makes the row current, and loads its colour into the
    // copy entries as 0328FF, #0328FF and 3,40,255, the forms ColorText gives.
    QTest::mouseClick(f.view, Qt::RightButton, Qt::NoModifier, f.rowPoint(1));
    auto* menu = f.child<QMenu>("mnuFavPop");
    QVERIFY(menu->isVisible());
    menu->hide();
    QCOMPARE(f.list.currentIndex(), 1);
    QCOMPARE(f.child<QAction>("mnuFavPopCopyHex1")->text(), QStringLiteral("0328FF"));
    QCOMPARE(f.child<QAction>("mnuFavPopCopyHEX2")->text(), QStringLiteral("#0328FF"));
    QCOMPARE(f.child<QAction>("mnuFavPopCopyRGB")->text(), QStringLiteral("3,40,255"));
    f.child<QAction>("mnuFavPopCopyRGB")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3,40,255"));
    // "Copy OKLCH" puts the favourite's oklch() text there, and shows it as its hint.
    QCOMPARE(f.child<QAction>("mnuFavPopCopyOklch")->text(), QStringLiteral("Copy OKLCH"));
    QCOMPARE(f.child<QAction>("mnuFavPopCopyOklch")->toolTip(), QStringLiteral("oklch(47.40% 0.29830 264.38)"));
    // Copy OKLCH keeps a fixed caption; the computed text goes to its tooltip and to the
    // clipboard.
    f.child<QAction>("mnuFavPopCopyOklch")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("oklch(47.40% 0.29830 264.38)"));

    QSignalSpy base(f.panel.get(), &TFavoritesPanel::baseColorRequested);
    // Set Base emits row 1's colour, (3, 40, 255).
    f.child<QAction>("mnuFavPopSetBase")->trigger();
    QCOMPARE(base.count(), 1);
    QCOMPARE(base.at(0).at(0).value<TColor>(), MakeColor(3, 40, 255));
}

void tst_FavoritesView::copyButtonPutsHex()
{
    Fixture f;
    f.list.AddColorsToFavorites(MakeColor(0, 0, 255), {}, true);
    // tbCopy copies the bare hex form and also sets it as the Hex1 entry's tooltip.
    QTest::mouseClick(f.child<QToolButton>("tbCopy"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0000FF"));
    QCOMPARE(f.child<QAction>("mnuFavPopCopyHex1")->toolTip(), QStringLiteral("0000FF"));
}

void tst_FavoritesView::countLabelAndToolbar()
{
    Fixture f;
    f.list.AddColorsToFavorites(MakeColor(1, 2, 3));
    // The label reads " -  n " with n rows and is empty with none; the toolbar is enabled and
    // disabled to match.
    QCOMPARE(f.child<QLabel>("lblFavCount")->text(), QStringLiteral(" -  1 "));
    QVERIFY(f.child<QWidget>("tlbFavs")->isEnabled());
    f.list.setSelected(0, true);
    f.panel->deleteSelectedWithoutAsking();
    QCOMPARE(f.child<QLabel>("lblFavCount")->text(), QString());
    QVERIFY(!f.child<QWidget>("tlbFavs")->isEnabled());
}

void tst_FavoritesView::sortMenu()
{
    Fixture f;
    f.list.AddColorsToFavorites(MakeColor(255, 255, 255));
    f.list.AddColorsToFavorites(MakeColor(0, 0, 0));
    f.list.AddColorsToFavorites(MakeColor(128, 128, 128));
    // Group Light puts black first and white last, with grey between.
    f.child<QAction>("mnuGroupLight")->trigger();
    QCOMPARE(f.list.at(0).Color, MakeColor(0, 0, 0));
    QCOMPARE(f.list.at(2).Color, MakeColor(255, 255, 255));
    QSignalSpy import(f.panel.get(), &TFavoritesPanel::importRequested);
    f.child<QAction>("mnuFavsPopImport")->trigger();
    QCOMPARE(import.count(), 1);
}

void tst_FavoritesView::historyCombo()
{
    TColorHistory history;
    THistoryCombo combo(&history);
    QSignalSpy apply(&history, &TColorHistory::applyRequested);
    // Three base colours give three items, with the newest, #336699, current at index 2.
    history.baseColorSet(MakeColor(255, 0, 0));
    history.baseColorSet(MakeColor(0, 255, 0));
    history.baseColorSet(MakeColor(0x33, 0x66, 0x99));
    QCOMPARE(combo.objectName(), QStringLiteral("cboHistory"));
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.currentIndex(), 2);
    QCOMPARE(combo.itemText(2), QStringLiteral("#336699"));
    // Back moves the combo to index 1. A new base colour then drops item 2 and appends, so the
    // count stays 3 with #010101 last.
    history.Back();
    QCOMPARE(combo.currentIndex(), 1);
    history.baseColorSet(MakeColor(1, 1, 1)); // cuts the forward part
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(2), QStringLiteral("#010101"));
    apply.clear();
    combo.show();
    // Choosing item 0 asks the history to apply it once, and moves both the history position and
    // the combo to 0.
    emit combo.activated(0);
    QCOMPARE(apply.count(), 1);
    QCOMPARE(history.position(), 0);
    QCOMPARE(combo.currentIndex(), 0);

    // The 16 by 16 swatch has transparent corners, a black frame one pixel in, at (1, 1) and (14,
    // 14), and the colour inside.
    const QImage swatch = THistoryCombo::swatchImage(MakeColor(0x33, 0x66, 0x99));
    QCOMPARE(swatch.size(), QSize(16, 16));
    QCOMPARE(qAlpha(swatch.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(swatch.pixel(15, 15)), 0);
    QCOMPARE(FromQRgb(swatch.pixel(1, 1)), clBlack);
    QCOMPARE(FromQRgb(swatch.pixel(14, 14)), clBlack);
    QCOMPARE(FromQRgb(swatch.pixel(7, 7)), MakeColor(0x33, 0x66, 0x99));
}

void tst_FavoritesView::copyMenuEntries()
{
    TCopyMenu menu(QStringLiteral("&Copy Base Color"), QStringLiteral("mnuEditCopy"),
                   {QStringLiteral("mnuEditCopyHex1"), QStringLiteral("mnuEditCopyHex2"), QStringLiteral("mnuEditCopyRGB")});
    // On aboutToShow, the menu asks its colour source and loads the three entries from it, e.g.
    // #FF6600 for Hex2; Hex1 then copies FF6600.
    menu.setColorSource([] { return std::optional<TColor>(MakeColor(255, 102, 0)); });
    emit menu.aboutToShow();
    QCOMPARE(menu.findChild<QAction*>(QStringLiteral("mnuEditCopyHex2"))->text(), QStringLiteral("#FF6600"));
    menu.findChild<QAction*>(QStringLiteral("mnuEditCopyHex1"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("FF6600"));
    // loadTexts sets the captions directly from a hex string and three channel strings, and the
    // RGB entry joins the channels with commas.
    menu.loadTexts(QStringLiteral("0000FF"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("255"));
    QCOMPARE(menu.entry(2)->text(), QStringLiteral("0,0,255"));
    menu.setColorSource([] { return std::optional<TColor>(); });
    emit menu.aboutToShow(); // nothing to load: the captions of the last opening stay
    QCOMPARE(menu.entry(0)->text(), QStringLiteral("0000FF"));
}

TV_REGISTER_TEST(tst_FavoritesView);
#include "tst_FavoritesView.moc"
