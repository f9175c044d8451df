// The picture palette window on its own, with a session and a stand-in for
// the main window's favourites view; pictures written by real encoders.
#include "PictureSamples.h"
#include "SettingsStore.h"
#include "TFavoritesList.h"
#include "TStudioSession.h"
#include "RecordingDialogs.h"
#include "RecordingViews.h"
#include "TColorHistory.h"
#include "HSLUtils.h"
#include "TfrmPicScheme.h"
#include "paint/ColorMime.h"
#include "paint/QtColor.h"

#include "TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Picture;

namespace {

// Builds a mouse event at a widget-local point, with the global position mapped from it, and
// delivers it with sendEvent, so the widget's handler has already run when this returns; no
// keyboard modifiers are ever set.
void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
// The four helpers differ only in their button arguments: moveHeld reports the left button still
// held during the move, hover reports no button, and release names the left button as the cause
// while leaving no buttons held.
void press(QWidget* w, QPoint p) { send(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
void moveHeld(QWidget* w, QPoint p) { send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
void hover(QWidget* w, QPoint p) { send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
void release(QWidget* w, QPoint p) { send(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
} // namespace

class tst_PicScheme : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function: a new temporary directory means tvstudio.ini is absent
    // unless the test writes it, and the session's base colour is set to (255, 102, 0), so a later
    // change of base colour can be seen.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_session = std::make_unique<TStudioSession>();
        m_session->SetBaseColor(MakeColor(255, 102, 0));
        m_views = RecordingViews();
        // Tests that want the real file dialog set realFileDialogs themselves, as
        // openThroughTheDialog does; every other test starts with it off and with no recorded
        // message boxes.
        m_user.boxes.clear();
        m_user.realFileDialogs = false;
    }
    // Runs after every test function and empties the drag runner, so that a runner capturing a
    // finished test's locals by reference, as in swatchDragsAfterTenPixels, is never called later.
    void cleanup() { ColorMime::SetDragRunner({}); }
    void creationFromSettings_data();
    void creationFromSettings();
    void openThroughTheDialog();
    void previewInTheDialog();
    void refusedOpenKeepsThePicture_data();
    void refusedOpenKeepsThePicture();
    void mosaicToggle();
    void clickOnASwatchSetsTheBase();
    void swatchDragsAfterTenPixels();
    void pointDragFollowsLive();
    void panelDragStaysInside();
    void addToFavourites();
    void numberOfColoursFromTheList();
    void extractCommand();
    void growingWindowSharpensAReducedJpeg();
    void extractMatchesTheCommandLine();
    void frameIsComposedWhole();
    void emptyWindowSaysWhatToDo();
    void droppedFileOpens();
    void slowOpenShowsProgressAndCancels();
    void sizeOnTheCommandLine_data();
    void sizeOnTheCommandLine();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Each call makes a new SettingsStore on the same file, so a window built after writeAll reads
    // back what was written.
    SettingsStore settings() const { return SettingsStore(path(QStringLiteral("tvstudio.ini"))); }
    // Every window shares the test's session, recording views and recording dialogs, so the checks
    // can look at what it did to them.
    std::unique_ptr<TfrmPicScheme> window()
    {
        auto w = std::make_unique<TfrmPicScheme>(*m_session, m_views, settings());
        w->setDialogs(m_user);
        // The seeder always returns 42, so anything the model derives from it comes out the same
        // in every window and every run.
        w->model().setSeeder([] { return 42u; });
        // The window is shown because isVisible on a child stays false while its top-level window
        // is hidden, and several checks depend on isVisible.
        w->show();
        return w;
    }
    // A window showing a picture of the given size (PNG, own pixels).
    std::unique_ptr<TfrmPicScheme> windowWith(QSize size, QSize window = QSize(600, 450))
    {
        // The window is resized before the picture opens, so the picture is laid out for the
        // requested size; if the PNG cannot be written the result is nullptr, which every caller
        // checks with QVERIFY.
        auto w = this->window();
        w->resize(window);
        const QString file = path(QStringLiteral("pic.png"));
        if (!Samples::PutImage(file, Samples::Photo(size.width(), size.height()), "png"))
            return nullptr;
        w->openPicture(file);
        return w;
    }
    template <class T = QWidget> static T* child(QObject* w, const char* name)
    {
        // findChild searches recursively by object name and returns null when no child has that
        // name or the type does not match.
        return w->findChild<T*>(QLatin1String(name));
    }
    // Centre of swatch i of the panel.
    static QPoint swatch(const TfrmPicScheme& w, int i)
    {
        // Worked example: with the panel at (10, 10), swatch 0 is at (41, 41) and swatch 1 at (87,
        // 41); each further swatch lies 46 pixels to the right.
        const PaletteRect& r = w.model().palette();
        return QPoint(r.left + 12 + 46 * i + 19, r.top + 31);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TStudioSession> m_session;
    RecordingViews m_views;
    RecordingDialogs m_user;
};

// In these rows the colour count is held to 2 through 9 (12 gives 9, 0 gives 2), and a stored size
// below the 500 x 400 minimum gives the minimum.
void tst_PicScheme::creationFromSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("colours");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("panel");
    QTest::newRow("defaults") << QByteArray() << 5 << QSize(600, 450) << QPoint(10, 10);
    QTest::newRow("stored") << QByteArray("[Picturist]\r\nNumColors=7\r\nWidth=700\r\nHeight=520\r\nPaletteLeft=30\r\nPaletteTop=40\r\n")
                            << 7 << QSize(700, 520) << QPoint(30, 40);
    QTest::newRow("too many colours") << QByteArray("[Picturist]\r\nNumColors=12\r\n") << 9 << QSize(600, 450) << QPoint(10, 10);
    QTest::newRow("too few colours, too small") << QByteArray("[Picturist]\r\nNumColors=0\r\nWidth=100\r\nHeight=90\r\n")
                                                << 2 << QSize(500, 400) << QPoint(10, 10);
}

// Besides reading the settings, this checks that before any picture only tbOpen is enabled, and
// that the settings written on close give a second window the same size, colour count and panel.
void tst_PicScheme::creationFromSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, colours);
    QFETCH(QSize, size);
    QFETCH(QPoint, panel);
    QVERIFY(Samples::Put(path(QStringLiteral("tvstudio.ini")), ini));
    auto w = window();
    QCOMPARE(w->windowTitle(), QStringLiteral("Picturist"));
    QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(w->minimumSize(), QSize(500, 400));
    QCOMPARE(w->size(), size);
    QCOMPARE(w->model().numColors(), colours);
    // Item 0 is " 2", so the combo's index is the colour count minus two: 5 colours give index 3.
    QCOMPARE(child<QComboBox>(w.get(), "cboNumColors")->currentIndex(), colours - 2);
    QCOMPARE(child<QComboBox>(w.get(), "cboNumColors")->itemText(0), QStringLiteral(" 2"));
    QCOMPARE(QPoint(w->model().palette().left, w->model().palette().top), panel);
    QVERIFY(!child(w.get(), "pbDrawLayer")->isVisible());
    QVERIFY(child(w.get(), "tbOpen")->isEnabled());
    for (const char* name : {"tbRandom", "tbAddFavs", "tbMosaic", "lblColors", "cboNumColors", "tbExtract"})
        QVERIFY2(!child(w.get(), name)->isEnabled(), name);
    // What the close writes is what a new window reads.
    QVERIFY(settings().writeAll(w->closingSettings()));
    auto again = window();
    QCOMPARE(again->size(), size);
    QCOMPARE(again->model().numColors(), colours);
    QCOMPARE(again->model().palette(), w->model().palette());
}

void tst_PicScheme::openThroughTheDialog()
{
    auto w = window();
    const QString file = path(QStringLiteral("wide.jpg"));
    QVERIFY(Samples::PutImage(file, Samples::Photo(2000, 1000), "jpeg"));
    // The real dialog, answered as a user would.
    m_user.realFileDialogs = true;
    // click() below does not return while the modal dialog is open, so this zero-delay timer fires
    // inside the dialog's own event loop, where activeModalWidget is that dialog.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TPictureOpenDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("dlgPic"));
        QVERIFY(dialog->nameFilters().first().contains(QLatin1String("*.jpeg")));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->selectFile(file);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    child<QToolButton>(w.get(), "tbOpen")->click();
    QVERIFY(m_user.boxes.isEmpty());
    QVERIFY(child(w.get(), "pbDrawLayer")->isVisible());
    // The drawing layer fills the window below the top 34 pixels: 450 - 34 = 416 high. The 2000 x
    // 1000 picture is scaled by 600 / 2000 = 0.3 to 600 x 300, which fits that height.
    QCOMPARE(child(w.get(), "pbDrawLayer")->geometry(), QRect(0, 34, 600, 416));
    QCOMPARE(w->model().displayedSize(), QSize(600, 300));
    QCOMPARE(w->model().points().size(), 5);
    for (const char* name : {"tbRandom", "tbAddFavs", "tbMosaic", "lblColors", "cboNumColors", "tbExtract"})
        QVERIFY2(child(w.get(), name)->isEnabled(), name);
}

void tst_PicScheme::previewInTheDialog()
{
    const QString file = path(QStringLiteral("tall.png"));
    // The preview keeps the 300 x 600 proportions at 80 x 160, and it is decoded on a worker
    // thread, so QTRY_COMPARE polls until it arrives.
    QVERIFY(Samples::PutImage(file, Samples::Photo(300, 600), "png"));
    TPictureOpenDialog dialog(nullptr);
    dialog.showPreview(file);
    QTRY_COMPARE(dialog.preview()->pixmap().size(), QSize(80, 160)); // decoded on a worker
    QCOMPARE(child<QLabel>(&dialog, "lblPreviewSize")->text(), QStringLiteral("300 × 600"));
    // notes.txt is never written, so this asks for a preview of a file that cannot be shown, and
    // the previous preview must be cleared.
    dialog.showPreview(path(QStringLiteral("notes.txt")));
    QVERIFY(dialog.preview()->pixmap().isNull());
}

void tst_PicScheme::refusedOpenKeepsThePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    const QByteArray jpeg = Samples::Encoded(Samples::Photo(200, 150), "jpeg");
    QTest::newRow("no recognised ending") << "scheme.tv" << jpeg << "\"scheme.tv\" is not a picture the tool can open";
    QTest::newRow("truncated jpeg") << "cut.jpg" << jpeg.left(jpeg.size() / 3) << "premature end";
    QTest::newRow("empty gif") << "none.gif" << QByteArray() << "empty";
}

void tst_PicScheme::refusedOpenKeepsThePicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    // A 300 x 200 picture is shown first, so the test can prove that a failed open changes neither
    // the image nor the sample points.
    auto w = windowWith(QSize(300, 200));
    QVERIFY(w);
    const QImage shown = w->model().displayed();
    const QList<SamplePoint> points = w->model().points();
    QVERIFY(Samples::Put(path(name), bytes));
    // The recording dialogs answer the file question with the bad file, so clicking tbOpen goes
    // straight to loading it.
    m_user.choose = [&](const TUserDialogs::FileChoice&) { return path(name); };
    child<QToolButton>(w.get(), "tbOpen")->click();
    QCOMPARE(m_user.boxes.size(), 1);
    QVERIFY2(m_user.messages().first().contains(says, Qt::CaseInsensitive), qPrintable(m_user.messages().first()));
    QCOMPARE(w->model().displayed(), shown);
    QCOMPARE(w->model().points(), points);
    QVERIFY(child(w.get(), "pbDrawLayer")->isVisible());
}

// The window is larger than the 640 x 480 picture, so the picture is shown at its own size and the
// mosaic can be compared pixel for pixel with one made directly by MakeMosaic.
void tst_PicScheme::mosaicToggle()
{
    auto w = windowWith(QSize(640, 480), QSize(700, 600));
    QVERIFY(w);
    QCOMPARE(w->model().displayedSize(), QSize(640, 480)); // not enlarged
    const QImage plain = w->model().displayed();
    QImage mosaic = plain;
    QVERIFY(MakeMosaic(mosaic));
    auto* button = child<QToolButton>(w.get(), "tbMosaic");
    QVERIFY(button->isCheckable());
    button->click();
    QCOMPARE(w->model().displayed(), mosaic);
    // After the toggle each sample point's colour is read again from the mosaic image, not kept
    // from the plain picture.
    for (const SamplePoint& p : w->model().points())
        QCOMPARE(ToQRgb(p.color), mosaic.pixel(p.X, p.Y));
    // Row 470 lies in the block rows 448 to 479 and column 5 in the first block, so the frame
    // pixel must match the block's top-left pixel, which also shows the picture starts at the
    // frame's origin.
    QCOMPARE(w->frame().pixel(5, 470), mosaic.pixel(0, 448)); // the last row of blocks, 32 high
    button->click();
    QCOMPARE(w->model().displayed(), plain);
    QVERIFY(m_user.boxes.isEmpty());
}

// A press and release on a swatch while the hand shows makes its colour the
// base colour; without the hover first, or with the base's own colour,
// nothing happens.
void tst_PicScheme::clickOnASwatchSetsTheBase()
{
    auto w = windowWith(QSize(400, 300));
    QVERIFY(w);
    QWidget* layer = child(w.get(), "pbDrawLayer");
    const TColor wanted = w->model().points()[1].color;
    press(layer, swatch(*w, 1)); // no hover yet: no hand
    release(layer, swatch(*w, 1));
    QVERIFY(m_session->baseColor() != wanted);
    hover(layer, swatch(*w, 1));
    QCOMPARE(layer->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w->highlighted(), 1);
    press(layer, swatch(*w, 1));
    release(layer, swatch(*w, 1));
    QCOMPARE(m_session->baseColor(), wanted);
    // The count is taken after the base changed; clicking again on the swatch whose colour is now
    // the base must add no history entry.
    const int count = int(m_session->history().count());
    press(layer, swatch(*w, 1));
    release(layer, swatch(*w, 1));
    QCOMPARE(int(m_session->history().count()), count);
}

void tst_PicScheme::swatchDragsAfterTenPixels()
{
    auto w = windowWith(QSize(400, 300));
    QVERIFY(w);
    QWidget* layer = child(w.get(), "pbDrawLayer");
    int drags = 0;
    std::optional<TColor> carried;
    // The runner replaces the real drag, counts each call, reads the colour carried in the mime
    // data and deletes that data, which the runner is handed to dispose of.
    ColorMime::SetDragRunner([&](QObject*, QMimeData* data) {
        ++drags;
        carried = ColorMime::ColorOf(data);
        delete data;
    });
    const QPoint at = swatch(*w, 2);
    hover(layer, at);
    press(layer, at);
    // A move of (4, 0) must not start a drag; the move to (6, 5) must, placing the two steps on
    // either side of the threshold.
    moveHeld(layer, at + QPoint(4, 0));
    QCOMPARE(drags, 0);
    moveHeld(layer, at + QPoint(6, 5));
    QCOMPARE(drags, 1);
    QCOMPARE(carried, w->model().points()[2].color);
    QCOMPARE(m_session->PendingColor(), m_session->baseColor()); // back after the drag
    // The views recorded at least one repaint while the pending colour changed during the drag.
    QVERIFY(m_views.repaints > 0);
    const TColor base = m_session->baseColor();
    release(layer, at + QPoint(6, 5));
    QCOMPARE(m_session->baseColor(), base); // a drag commits nothing
}

void tst_PicScheme::pointDragFollowsLive()
{
    auto w = windowWith(QSize(400, 300));
    QVERIFY(w);
    QWidget* layer = child(w.get(), "pbDrawLayer");
    // Moving the panel to (150, 330) keeps it away from point 3, so the press lands on the point
    // and not on the panel.
    w->model().setPalette(MakePalette(150, 330, 5)); // out of the way
    const SamplePoint p = w->model().points()[3];
    // The press is 3 pixels right of and 2 above the point and still grabs it; while a point is
    // dragged the cursor is blank.
    press(layer, QPoint(p.X + 3, p.Y - 2));
    QCOMPARE(layer->cursor().shape(), Qt::BlankCursor);
    moveHeld(layer, QPoint(900, 100)); // beyond the right edge
    const SamplePoint moved = w->model().points()[3];
    // Positions are held inside the 400 x 300 picture: x 900 becomes 399, x -40 becomes 0 and y
    // 700 becomes 299.
    QCOMPARE(moved.X, 399);
    QCOMPARE(moved.Y, 100);
    moveHeld(layer, QPoint(-40, 700)); // past the left and below the picture
    QCOMPARE(QPoint(w->model().points()[3].X, w->model().points()[3].Y), QPoint(0, 299));
    moveHeld(layer, QPoint(900, 100));
    // Moving back to (900, 100) puts the point where it was when "moved" was read, so its colour
    // must be the picture's pixel at (399, 100).
    QCOMPARE(ToQRgb(moved.color), w->model().displayed().pixel(399, 100));
    QCOMPARE(w->highlighted(), 3);
    // The swatch in the frame shows the new colour at once.
    QCOMPARE(w->frame().pixel(swatch(*w, 3)), ToQRgb(moved.color));
    // Releasing ends the point drag and, with the mouse still over the point, brings back the hand
    // cursor.
    release(layer, QPoint(900, 100));
    QCOMPARE(layer->cursor().shape(), Qt::PointingHandCursor);
}

void tst_PicScheme::panelDragStaysInside()
{
    auto w = windowWith(QSize(400, 300));
    QVERIFY(w);
    QWidget* layer = child(w.get(), "pbDrawLayer");
    w->model().setPalette(MakePalette(100, 100, 5));
    // (104, 104) is 4 pixels inside the panel's corner, outside any swatch, so the press grabs the
    // panel itself.
    press(layer, QPoint(104, 104)); // the panel's margin, no swatch
    moveHeld(layer, QPoint(50, 60));
    // The mouse travelled (-54, -56), so the panel goes from (100, 100) to (46, 56).
    QCOMPARE(w->model().palette(), MakePalette(46, 56, 5)); // moved by the mouse's travel
    moveHeld(layer, QPoint(-300, -300));
    QCOMPARE(w->model().palette(), MakePalette(0, 0, 5));
    moveHeld(layer, QPoint(2000, 2000));
    // The panel stops at the layer's last pixel (599, 415); its width of 246 is 46 x 5 + 16 for
    // five swatches, the same formula numberOfColoursFromTheList checks, and its height is 60.
    QCOMPARE(w->model().palette(), (PaletteRect{599 - 246, 415 - 60, 599, 415}));
    release(layer, QPoint(2000, 2000));
}

// The five colours in palette order, the five selected, the fifth current;
// the favourites show them from the first one, and the main window comes to the front.
void tst_PicScheme::addToFavourites()
{
    auto w = windowWith(QSize(400, 300));
    QVERIFY(w);
    TFavoritesList& favs = m_session->favorites();
    // Two entries exist before the click, the first added selected; afterwards neither is selected
    // and the five new colours fill places 2 to 6 in the order of the points.
    favs.AddColorsToFavorites(MakeColor(1, 1, 1), QStringLiteral("old"), true);
    favs.AddColorsToFavorites(MakeColor(2, 2, 2), QStringLiteral("older"), false);
    child<QToolButton>(w.get(), "tbAddFavs")->click();
    QCOMPARE(favs.count(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(favs.at(i).Selected, i >= 2);
        if (i >= 2)
            QCOMPARE(favs.at(i).Color, w->model().points()[i - 2].color);
    }
    // A new entry is named "#" followed by the hex form of its colour.
    QCOMPARE(favs.at(2).Name, QStringLiteral("#") + HSLUtils::ColorToHex(favs.at(2).Color));
    QCOMPARE(favs.currentIndex(), 6);
    QVERIFY(favs.isModified());
    QCOMPARE(m_views.revealed, 5);
    QCOMPARE(m_views.activations, 1);
}

void tst_PicScheme::numberOfColoursFromTheList()
{
    auto w = windowWith(QSize(400, 300));
    QVERIFY(w);
    const QList<SamplePoint> five = w->model().points();
    // Index 5 means 7 colours. Growing keeps the first five points and adds two; shrinking to
    // index 0 keeps only the first two.
    child<QComboBox>(w.get(), "cboNumColors")->setCurrentIndex(5); // " 7"
    QCOMPARE(w->model().points().size(), 7);
    QCOMPARE(w->model().points().mid(0, 5), five);
    // The panel's width follows the count: 46 x 7 + 16 = 338 for seven swatches.
    QCOMPARE(w->model().palette().right - w->model().palette().left, 46 * 7 + 16);
    child<QComboBox>(w.get(), "cboNumColors")->setCurrentIndex(0);
    QCOMPARE(w->model().points(), five.mid(0, 2));
    // The colour count is written as the last setting on close, here as the text "2".
    QCOMPARE(w->closingSettings().last(), (QPair<SettingKey, QString>{SettingKey::PicturistNumColors, "2"}));
}

void tst_PicScheme::extractCommand()
{
    auto w = window();
    const QList<QRgb> colours = {qRgb(200, 30, 30), qRgb(30, 120, 200), qRgb(240, 240, 235), qRgb(40, 160, 60),
                                 qRgb(20, 20, 20)};
    // The picture is five flat bands of exactly these colours, saved as GIF, which keeps colours
    // unchanged when there are this few, so the extraction can be compared with exact values.
    QVERIFY(Samples::PutImage(path("flat.gif"), Samples::FlatRegions(colours, 500, 300), "gif"));
    QVERIFY(w->openPicture(path("flat.gif")));
    child<QToolButton>(w.get(), "tbExtract")->click();
    QList<QRgb> got;
    for (const SamplePoint& p : w->model().points())
        got << ToQRgb(p.color);
    QCOMPARE(got, colours); // the bands stand left to right in this order
}

// A large JPEG is decoded at its shown size; after the window grows it is
// decoded again for the new size, the points kept where they were.
void tst_PicScheme::growingWindowSharpensAReducedJpeg()
{
    const QString file = path(QStringLiteral("big.jpg"));
    QVERIFY(Samples::PutImage(file, Samples::Photo(4000, 3000), "jpeg"));
    auto w = window();
    QVERIFY(w->openPicture(file));
    // The 4000 x 3000 JPEG is decoded at its shown size: the 600 x 416 area limits it by height,
    // 416 x 4 / 3 = 554.67, giving 554 x 416.
    QCOMPARE(w->model().source().size(), QSize(554, 416));
    const QList<SamplePoint> before = w->model().points();
    // The area is the window less the 34-pixel top bar: 834 - 34 = 800. In 1000 x 800 the 4 : 3
    // picture is limited by width, 1000 x 3 / 4 = 750.
    w->resize(1000, 834); // an area of 1000 x 800
    QCOMPARE(w->model().displayedSize(), QSize(1000, 750));
    // The shown size changes at once, while the new decode arrives later, so QTRY_COMPARE polls
    // for it.
    QTRY_COMPARE(w->model().source().size(), QSize(1000, 750));
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(w->model().points()[i].color, before[i].color);
    QCOMPARE(w->frame().size(), QSize(1000, 800));
}

// The command line's picture gives what the window at its first size shows.
void tst_PicScheme::extractMatchesTheCommandLine()
{
#ifndef TV_CLI_BIN
    QSKIP("built without the command line");
#else
    const QString file = path(QStringLiteral("photo.jpg"));
    QVERIFY(Samples::PutImage(file, Samples::Photo(3000, 2000, 11), "jpeg"));
    auto w = window();
    // The window is checked at its first size, 600 x 450, because the command line's colours are
    // compared with what that size shows.
    QCOMPARE(w->size(), QSize(600, 450));
    QVERIFY(w->openPicture(file));
    child<QComboBox>(w.get(), "cboNumColors")->setCurrentIndex(5); // " 7"
    child<QToolButton>(w.get(), "tbExtract")->click();
    QString shown;
    for (const TColor c : w->model().colors())
        shown += HSLUtils::ColorToHex(c) + QLatin1Char('\n');
    QProcess cli;
    // The command-line tool is run on the same file with seven colours; its output must be the
    // window's colours as hex, one per line with each line ending in a newline, read as Latin-1.
    cli.start(QStringLiteral(TV_CLI_BIN), {QStringLiteral("picture"), file, QStringLiteral("--colors"), QStringLiteral("7")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(cli.readAllStandardOutput()), shown);
#endif
}

void tst_PicScheme::frameIsComposedWhole()
{
    auto w = windowWith(QSize(400, 300));
    QVERIFY(w);
    w->model().setPalette(MakePalette(20, 20, 5));
    w->repaintFrame(-1);
    const QImage& frame = w->frame();
    QCOMPARE(frame.size(), QSize(600, 416));
    // Right of the picture: the face colour.
    QCOMPARE(frame.pixel(500, 350), w->palette().color(QPalette::Button).rgb());
    // In the panel's margin: the picture under white at alpha 120.
    const QRgb under = w->model().displayed().pixel(25, 40), got = frame.pixel(25, 40);
    // White at alpha 120 over the picture's red gives (red x 135 + 255 x 120 + 127) / 255, with
    // +127 rounding to nearest; for red 0 that is 30727 / 255 = 120. Two units either way are
    // allowed.
    const int expect = (qRed(under) * 135 + 255 * 120 + 127) / 255;
    QVERIFY2(std::abs(qRed(got) - expect) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(qRed(got)).arg(expect)));
}

void tst_PicScheme::emptyWindowSaysWhatToDo()
{
    auto w = window();
    // Before any picture a hint label tells how to open one, and tbOpen carries the standard Open
    // shortcut; opening a picture hides the hint.
    auto* hint = child<QLabel>(w.get(), "lblEmpty");
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Open a picture (Ctrl+O) or drop one here"));
    QCOMPARE(child<QToolButton>(w.get(), "tbOpen")->shortcut(), QKeySequence(QKeySequence::Open));
    QVERIFY(Samples::PutImage(path("p.png"), Samples::Photo(200, 100), "png"));
    QVERIFY(w->openPicture(path("p.png")));
    QVERIFY(!hint->isVisible());
}

// A picture file dropped from a file manager opens; other drops are refused.
void tst_PicScheme::droppedFileOpens()
{
    auto w = window();
    QVERIFY(Samples::PutImage(path("dropped.jpg"), Samples::Photo(320, 240), "jpeg"));
    QMimeData text;
    text.setText(QStringLiteral("#FF0000"));
    // A drag carrying only text is refused at drag enter.
    QDragEnterEvent refused(QPoint(100, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &refused);
    QVERIFY(!refused.isAccepted());
    QMimeData files;
    // The URL list is accepted although its first file is not a picture (notes.txt is never
    // written); the drop must open the JPEG that comes second.
    files.setUrls({QUrl::fromLocalFile(path("notes.txt")), QUrl::fromLocalFile(path("dropped.jpg"))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &drop);
    // Loading after a drop may finish later, so QTRY_VERIFY polls until the model reports a loaded
    // picture.
    QTRY_VERIFY(w->model().loaded());
    QCOMPARE(w->model().path(), path("dropped.jpg"));
    QCOMPARE(w->model().fullSize(), QSize(320, 240));
}

// An open that takes long shows a busy cursor at first and after half a
// second a progress dialog; its Cancel ends the open and the picture shown
// stays. The window keeps answering all the while (the events below are
// handled during the open).
void tst_PicScheme::slowOpenShowsProgressAndCancels()
{
    auto w = windowWith(QSize(300, 200));
    QVERIFY(w);
    const QImage shown = w->model().displayed();
    QVERIFY(Samples::PutImage(path("slow.png"), Samples::Photo(400, 300), "png"));
    // A decode that lasts until it is cancelled.
    w->openLoader().setDecoder([](const QString& file, QSize area, const LoadOptions& options) {
        while (!options.control->cancelled())
            QThread::msleep(2);
        return LoadPicture(file, area, options);
    });
    // progressAtFirst starts true, so the check that it is false also fails if the 200 ms timer
    // never ran.
    bool busyAtFirst = false, progressAtFirst = true, progressLater = false;
    QTimer::singleShot(200, this, [&] {
        busyAtFirst = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        auto* dialog = w->findChild<QProgressDialog*>(QStringLiteral("dlgOpenProgress"));
        progressAtFirst = dialog && dialog->isVisible();
    });
    // These timers can fire only because openPicture keeps handling events while it waits; at 900
    // ms the progress dialog should be up, and its first push button is clicked to cancel.
    QTimer::singleShot(900, this, [&] {
        auto* dialog = w->findChild<QProgressDialog*>(QStringLiteral("dlgOpenProgress"));
        progressLater = dialog && dialog->isVisible();
        if (auto* cancel = dialog ? dialog->findChild<QPushButton*>() : nullptr)
            cancel->click();
    });
    // A cancelled open returns false, restores the cursor, shows no message box and leaves the
    // earlier picture on screen.
    QVERIFY(!w->openPicture(path("slow.png")));
    QVERIFY(busyAtFirst);
    QVERIFY(!progressAtFirst);
    QVERIFY(progressLater);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_user.boxes.isEmpty()); // a cancel is no failure
    QCOMPARE(w->model().displayed(), shown);
}

void tst_PicScheme::sizeOnTheCommandLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("printed");
    // Each row gives file bytes and the exact text "--size" must print: the same 600 x 400 picture
    // as JPEG, PNG and BMP, and once as a JPEG whose orientation tag makes it upright as 400 x
    // 600.
    const QImage photo = Samples::Photo(600, 400);
    const QByteArray jpeg = Samples::Encoded(photo, "jpeg");
    QTest::newRow("jpeg as stored") << "a.jpg" << jpeg << "600x400\n";
    QTest::newRow("jpeg turned by an SLONG orientation") << "b.jpg" << Samples::WithOrientation(jpeg, 6, 9, false)
                                                         << "400x600\n";
    QTest::newRow("png") << "c.png" << Samples::Encoded(photo, "png") << "600x400\n";
    QTest::newRow("bmp") << "d.bmp" << Samples::Encoded(photo, "bmp") << "600x400\n";
}

// picture FILE --size prints the upright size, before any reduction.
void tst_PicScheme::sizeOnTheCommandLine()
{
#ifndef TV_CLI_BIN
    QSKIP("built without the command line");
#else
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, printed);
    // The bytes are written unchanged, so the orientation tag added in the data row reaches the
    // command-line tool.
    QVERIFY(Samples::Put(path(name), bytes));
    QProcess cli;
    cli.start(QStringLiteral(TV_CLI_BIN), {QStringLiteral("picture"), path(name), QStringLiteral("--size")});
    // The tool gets up to 60 seconds; it must exit with code 0 and print only the size followed by
    // a newline.
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(cli.readAllStandardOutput()), printed);
#endif
}

TV_REGISTER_TEST(tst_PicScheme);
#include "tst_PicScheme.moc"
