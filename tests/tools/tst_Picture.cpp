// The picture palette tool's logic: fitting, mosaic, points, panel, the
// extraction, and opening real files written by real encoders.
#include "HSLUtils.h"
#include "PictureExtract.h"
#include "PictureFile.h"
#include "PictureModel.h"
#include "PictureSamples.h"
#include "TPictureLoader.h"
#include "paint/QtColor.h"

#include "TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <set>
#include <unistd.h>

using namespace Picture;

// Runs under Qt Test, which calls the private slots as test functions, each `_data` slot supplying
// the rows for the slot of the same name; `init` is called before every test function.
class tst_Picture : public QObject {
    Q_OBJECT
private slots:
    // Replacing the pointer deletes the previous test's directory with its files, so every test
    // function writes into a new, empty folder and names such as "h.jpg" never collide across
    // rows.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void fit_data();
    void fit();
    void mosaicBlocks_data();
    void mosaicBlocks();
    void mosaicGuard();
    void nearestStretch();
    void randomizeSortsByX();
    void numberOfColours();
    void swatchHits_data();
    void swatchHits();
    void resizeKeepsPointsInPlace();
    void resizeMovesPointsFromTheLeftEdge();
    void panelBesideASmallPicture_data();
    void panelBesideASmallPicture();
    void panelFromSettingsComesInside_data();
    void panelFromSettingsComesInside();
    void extractFindsFlatColours_data();
    void extractFindsFlatColours();
    void extractIsDeterministic();
    void extractWithFewerColours();
    void extractKeepsAccents_data();
    void extractKeepsAccents();
    void previewsReducedWhileReading_data();
    void previewsReducedWhileReading();
    void hostileSizesStayBounded_data();
    void hostileSizesStayBounded();
    void newerRequestCancelsOlder();
    void opensEveryKind_data();
    void opensEveryKind();
    void largeJpegDecodedReduced();
    void exifOrientation_data();
    void exifOrientation();
    void badInput_data();
    void badInput();
    void unreadableFile();
    void failedOpenKeepsThePicture();
    void realPhotograph_data();
    void realPhotograph();
    void realPhotographTurned();

private:
    // Files live only inside the current temporary directory, so each path is valid only until the
    // next `init`.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Passed to `setSeeder` so that the random points a model picks on `setPicture` are the same
    // on every run.
    static quint32 fixedSeed() { return 1234; }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each expected size is the picture scaled by the smaller of the two ratios, never enlarged, with
// the fraction dropped: 1000x900 in 500x400 takes min(0.5, 0.444), giving 444x400; 600x100 in
// 700x50 takes min(1.17, 0.5), giving 300x50.
void tst_Picture::fit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("2000x1000 in 500x400") << QSize(2000, 1000) << QSize(500, 400) << QSize(500, 250);
    QTest::newRow("smaller: own size") << QSize(300, 200) << QSize(500, 400) << QSize(300, 200);
    QTest::newRow("portrait") << QSize(1000, 2000) << QSize(500, 400) << QSize(200, 400);
    QTest::newRow("square: height first") << QSize(1000, 1000) << QSize(500, 400) << QSize(400, 400);
    QTest::newRow("wide but height overflows") << QSize(1000, 900) << QSize(500, 400) << QSize(444, 400);
    QTest::newRow("tall but width overflows") << QSize(900, 1000) << QSize(300, 400) << QSize(300, 333);
    QTest::newRow("exactly the area") << QSize(500, 400) << QSize(500, 400) << QSize(500, 400);
    QTest::newRow("one side larger: own size") << QSize(600, 100) << QSize(700, 50) << QSize(300, 50);
    QTest::newRow("empty") << QSize(0, 0) << QSize(500, 400) << QSize(0, 0);
}

void tst_Picture::fit()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(QSize, shown);
    QCOMPARE(FitPicture(picture, area), shown);
}

void tst_Picture::mosaicBlocks_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    // The block side is a tenth of the width, 64 here, so 480 rows make 7.5 blocks, rounded up to
    // 8, the last one 32 high.
    QTest::newRow("640x480: 10 x 8 of 64") << QSize(640, 480) << 10 << 8;
    // 645 / 10 gives 64-pixel blocks again, so the 11th column is only 5 pixels wide and 130 rows
    // need 3 rows of blocks.
    QTest::newRow("645 wide: a narrow 11th") << QSize(645, 130) << 11 << 3;
    // 9 / 10 is 0, raised to a side of 1 by the `std::max` in the test, so every pixel is its own
    // block and the mosaic equals the input.
    QTest::newRow("below 10 wide: unchanged") << QSize(9, 9) << 9 << 9;
}

// Every pixel takes its block's top-left pixel; the full-size displayed
// picture in mosaic mode is that mosaic.
void tst_Picture::mosaicBlocks()
{
    QFETCH(QSize, size);
    QFETCH(int, across);
    QFETCH(int, down);
    // The three channels vary with x and y and wrap at 256, so nearly every pixel differs from its
    // neighbours and a block that took any pixel other than its top-left one would show.
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 3) & 0xFF));
    QImage mosaic = img;
    QVERIFY(MakeMosaic(mosaic));
    // The same block side the mosaic is expected to use, recomputed here to find each pixel's
    // block corner.
    const int s = std::max(1, size.width() / 10);
    std::set<std::pair<int, int>> blocks;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            QCOMPARE(mosaic.pixel(x, y), img.pixel(x / s * s, y / s * s));
            blocks.insert({x / s, y / s});
        }
    QCOMPARE(int(blocks.size()), across * down);
    // When displayed at full size with the mosaic flag set, the displayed image must be exactly
    // the in-place mosaic.
    QCOMPARE(BuildDisplayed(img, size, size, true), mosaic);
    if (size == QSize(640, 480)) // the last row of blocks is 32 high
        QCOMPARE(mosaic.pixel(0, 479), img.pixel(0, 448));
}

// An 8-bit indexed image is expected to be refused by the mosaic, while displaying it still
// succeeds and only reports through `done` that the mosaic was left out.
void tst_Picture::mosaicGuard()
{
    QImage indexed(40, 40, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3)});
    indexed.fill(0);
    QVERIFY(!MakeMosaic(indexed));
    // Set to true first so that only `BuildDisplayed` can make it false.
    bool done = true;
    const QImage shown = BuildDisplayed(indexed, indexed.size(), QSize(20, 20), true, &done);
    QVERIFY(!done);
    QCOMPARE(shown.size(), QSize(20, 20)); // still shown, without the mosaic
}

// 2000x1000 down to 500x250 is a factor of 4, and nearest-neighbour sampling is expected to take
// the pixel at the centre of each 4x4 cell, 4x + 2.
void tst_Picture::nearestStretch()
{
    QImage img(2000, 1000, QImage::Format_RGB32);
    // Moduli 251, 241 and 239 are prime and below 256, so neighbouring sample points get distinct
    // colours and an off-by-one source pixel fails the comparison.
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 2000; ++x)
            img.setPixel(x, y, qRgb(x % 251, y % 241, (x + y) % 239));
    const QImage shown = BuildDisplayed(img, img.size(), QSize(500, 250), false);
    QCOMPARE(shown.size(), QSize(500, 250));
    // Steps of 7 and 11 check a spread of pixels rather than all 125000.
    for (int y = 0; y < 250; y += 7)
        for (int x = 0; x < 500; x += 11)
            QCOMPARE(shown.pixel(x, y), img.pixel(4 * x + 2, 4 * y + 2));
}

// For several seeds the points must come back sorted by X, inside the 500x250 displayed picture,
// coloured from the displayed pixel under them, and with their relative place equal to X/500 and
// Y/250.
void tst_Picture::randomizeSortsByX()
{
    TPictureModel m(9);
    m.setArea(QSize(500, 400));
    m.setSeeder(fixedSeed);
    m.setPicture(Samples::Photo(2000, 1000), QSize(2000, 1000));
    QCOMPARE(m.displayedSize(), QSize(500, 250));
    for (quint32 seed : {1u, 2u, 99u}) {
        // Changing the seeder alone does not move the points; `randomize` draws them again from
        // the new seed.
        m.setSeeder([seed] { return seed; });
        m.randomize();
        QCOMPARE(m.points().size(), 9);
        for (qsizetype i = 0; i < m.points().size(); ++i) {
            const SamplePoint& p = m.points()[i];
            if (i > 0)
                QVERIFY(m.points()[i - 1].X <= p.X);
            QVERIFY(p.X >= 0 && p.X < 500 && p.Y >= 0 && p.Y < 250);
            QCOMPARE(p.color, FromQRgb(m.displayed().pixel(p.X, p.Y)));
            QCOMPARE(p.RelX, double(p.X) / 500);
            QCOMPARE(p.RelY, double(p.Y) / 250);
        }
    }
}

// Growing the colour count keeps the existing points and appends new ones, shrinking cuts the
// list, and the panel is 46 pixels per colour plus 16: 7 colours give 338.
void tst_Picture::numberOfColours()
{
    TPictureModel m(5);
    m.setArea(QSize(500, 400));
    m.setSeeder(fixedSeed);
    m.setPicture(Samples::Photo(800, 600), QSize(800, 600));
    const QList<SamplePoint> five = m.points();
    m.setNumColors(7);
    QCOMPARE(m.points().size(), 7);
    QCOMPARE(m.points().mid(0, 5), five); // kept, the new ones appended
    QCOMPARE(m.palette().right - m.palette().left, 46 * 7 + 16);
    m.setNumColors(3);
    QCOMPARE(m.points(), five.mid(0, 3));
    // The constructor clamps the count into 2..9, the same range the other tests use.
    QCOMPARE(TPictureModel(12).numColors(), 9); // a settings file's value brought into range
    QCOMPARE(TPictureModel(-1).numColors(), 2);
    // Raised at the right edge: the panel moves left to stay inside.
    m.setPalette(MakePalette(200, 10, 3));
    m.setNumColors(9);
    QCOMPARE(m.palette().right, 499);
    QCOMPARE(m.palette().left, 499 - 46 * 9 - 16);
}

// With a left edge of 10, swatches start 12 pixels in, are 38 wide and repeat every 46 pixels; the
// panel's right edge is 10 + 46 * 3 + 16 = 164.
void tst_Picture::swatchHits_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<bool>("hovering");
    QTest::addColumn<int>("swatch");
    // A 3-colour panel at (10, 10): swatches at x 22..59, 68..105, 114..151; right 164.
    QTest::newRow("first") << QPoint(30, 40) << false << 0;
    QTest::newRow("first's last column") << QPoint(59, 40) << false << 0;
    QTest::newRow("gap") << QPoint(61, 40) << false << -1;
    QTest::newRow("third") << QPoint(120, 40) << false << 2;
    // Column 21 is just left of the first swatch, and rows 21 and 59 lie just outside the swatches
    // vertically.
    QTest::newRow("left margin") << QPoint(21, 40) << false << -1;
    QTest::newRow("above") << QPoint(30, 21) << false << -1;
    QTest::newRow("below") << QPoint(30, 59) << false << -1;
    // Column 152 is one past the third swatch; both a press and a hover there must miss, and both
    // must hit at 151.
    QTest::newRow("right margin press") << QPoint(152, 40) << false << -1;
    QTest::newRow("third press at 151") << QPoint(151, 40) << false << 2;
    QTest::newRow("third hover at 151") << QPoint(151, 40) << true << 2;
    QTest::newRow("third hover at 152") << QPoint(152, 40) << true << -1;
}

void tst_Picture::swatchHits()
{
    QFETCH(QPoint, mouse);
    QFETCH(bool, hovering);
    QFETCH(int, swatch);
    QCOMPARE(SwatchAt(MakePalette(10, 10, 3), 3, mouse, hovering), swatch);
}

// Resizing keeps each point at its relative place in the new displayed picture, keeps its colour
// rather than sampling again, and brings the panel back inside the area.
void tst_Picture::resizeKeepsPointsInPlace()
{
    TPictureModel m(2);
    m.setArea(QSize(500, 400));
    m.setPicture(Samples::Photo(2000, 1000), QSize(2000, 1000));
    m.movePoint(0, QPoint(499, 249));
    m.movePoint(1, QPoint(100, 50));
    const TColor kept = m.points()[1].color;
    m.setPalette(MakePalette(300, 300, 2));
    // 2000x1000 in 230x300 scales by min(0.115, 0.3), giving 230x115.
    m.resize(QSize(230, 300)); // 230 x 115 shown
    QCOMPARE(m.displayedSize(), QSize(230, 115));
    QCOMPARE(m.points()[0].X, 229); // 0.998 x 230 rounds to 230: kept on the last column
    // 249/250 of 115 is 114.5, which would round to 115, past the last row; like X, it is kept on
    // the last row, 114.
    QCOMPARE(m.points()[0].Y, 114);
    // Point 1 was at (100, 50), a fifth of the way across and down, so a fifth of 230 and of 115.
    QCOMPARE(m.points()[1].X, 46);
    QCOMPARE(m.points()[1].Y, 23);
    QCOMPARE(m.points()[1].color, kept);
    // The 2-colour panel is 108x60 and was at (300, 300), so it moves to end at the area's last
    // column and row, 229 and 299.
    QCOMPARE(m.palette(), (PaletteRect{229 - 108, 299 - 60, 229, 299}));
}

// A panel stored by a larger window (or at a negative place) is brought
// into the area when a picture opens.
void tst_Picture::panelFromSettingsComesInside_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("inside") << QPoint(40, 50) << QPoint(40, 50);
    // A 3-colour panel is 154x60, so its right and bottom edges come to 499 and 399 in the 500x400
    // area.
    QTest::newRow("past the right and bottom") << QPoint(900, 700) << QPoint(499 - 154, 399 - 60);
    // Negative coordinates are raised to zero rather than shifted by the panel size.
    QTest::newRow("negative") << QPoint(-30, -8) << QPoint(0, 0);
}

void tst_Picture::panelFromSettingsComesInside()
{
    QFETCH(QPoint, stored);
    QFETCH(QPoint, placed);
    // The second and third arguments are the panel's stored top-left corner.
    TPictureModel m(3, stored.x(), stored.y());
    m.setArea(QSize(500, 400));
    m.setPicture(Samples::Photo(1000, 800), QSize(1000, 800)); // fills the area: no room beside it
    QCOMPARE(m.palette(), MakePalette(placed.x(), placed.y(), 3));
}

void tst_Picture::extractFindsFlatColours_data()
{
    // One row for each colour count from 2 to 9.
    QTest::addColumn<int>("k");
    for (int k = 2; k <= 9; ++k)
        QTest::addRow("%d colours", k) << k;
}

// A picture of k flat regions, extracted with k colours: exactly those k,
// each point on a pixel of its colour, in the order of their X.
void tst_Picture::extractFindsFlatColours()
{
    QFETCH(int, k);
    // Nine colours spread apart in hue and lightness, so each flat region is a separate colour for
    // the extraction to find.
    const QList<QRgb> all = {qRgb(200, 30, 30), qRgb(20, 20, 20),  qRgb(240, 240, 235), qRgb(30, 120, 200),
                             qRgb(40, 160, 60), qRgb(250, 200, 0), qRgb(120, 60, 150),  qRgb(128, 128, 128),
                             qRgb(200, 120, 90)};
    const QList<QRgb> colours = all.mid(0, k);
    const QImage img = Samples::FlatRegions(colours, 450, 300);
    const QList<SamplePoint> points = ExtractPoints(img, k);
    QCOMPARE(points.size(), k);
    std::set<QRgb> found;
    for (qsizetype i = 0; i < points.size(); ++i) {
        found.insert(ToQRgb(points[i].color));
        QCOMPARE(ToQRgb(points[i].color), img.pixel(points[i].X, points[i].Y));
        if (i > 0)
            QVERIFY(points[i - 1].X <= points[i].X);
    }
    // Comparing sets makes the test independent of which point holds which colour, while the loop
    // above already checked their X order and pixels.
    QCOMPARE(found, std::set<QRgb>(colours.begin(), colours.end()));
}

// The same image, and a deep copy of it, must give equal points for every count; each point's
// colour must be the photo's pixel under it.
void tst_Picture::extractIsDeterministic()
{
    const QImage photo = Samples::Photo(600, 400);
    for (int n = 2; n <= 9; ++n) {
        const QList<SamplePoint> a = ExtractPoints(photo, n);
        QCOMPARE(a.size(), n);
        QCOMPARE(ExtractPoints(photo, n), a);
        QCOMPARE(ExtractPoints(photo.copy(), n), a);
        for (const SamplePoint& p : a)
            QCOMPARE(ToQRgb(p.color), photo.pixel(p.X, p.Y));
    }
}

// Asking for five colours from a two-colour picture still gives five points, all on one of the two
// colours and each on a different pixel.
void tst_Picture::extractWithFewerColours()
{
    const QImage img = Samples::FlatRegions({qRgb(255, 0, 0), qRgb(0, 0, 255)}, 100, 50);
    const QList<SamplePoint> points = ExtractPoints(img, 5);
    QCOMPARE(points.size(), 5);
    std::set<std::pair<int, int>> places;
    for (const SamplePoint& p : points) {
        QVERIFY(p.color == MakeColor(255, 0, 0) || p.color == MakeColor(0, 0, 255));
        places.insert({p.X, p.Y});
    }
    QCOMPARE(int(places.size()), 5); // each on its own pixel
}

void tst_Picture::opensEveryKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    // The largest allowed difference per channel; 0 for lossless formats and 12 for JPEG, which
    // changes pixels when it compresses.
    QTest::addColumn<int>("tolerance");
    QTest::newRow("png") << "a.png" << "png" << 0;
    QTest::newRow("bmp") << "a.bmp" << "bmp" << 0;
    QTest::newRow("gif") << "a.gif" << "gif" << 0;
    QTest::newRow("jpg") << "a.jpg" << "jpeg" << 12;
    // Checks that the extension is matched without regard to case and that ".JPEG" is accepted as
    // well as ".jpg".
    QTest::newRow("JPEG upper case") << "b.JPEG" << "jpeg" << 12;
}

void tst_Picture::opensEveryKind()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(int, tolerance);
    const QImage img = Samples::FlatRegions({qRgb(200, 30, 30), qRgb(30, 120, 200), qRgb(240, 240, 235)}, 120, 80);
    QVERIFY(Samples::PutImage(path(name), img, format.toLatin1().constData()));
    // 120x80 fits in 600x416 without scaling, so both the full size and the image keep their own
    // size.
    const LoadedPicture r = LoadPicture(path(name), QSize(600, 416));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.fullSize, QSize(120, 80));
    QCOMPARE(r.image.size(), QSize(120, 80));
    QCOMPARE(r.image.format(), QImage::Format_RGB32);
    // One point in the middle of the left, centre and right regions, away from the region borders
    // where JPEG blurs colours together.
    for (const QPoint at : {QPoint(5, 40), QPoint(60, 40), QPoint(115, 40)}) {
        const QRgb want = img.pixel(at), got = r.image.pixel(at);
        QVERIFY(std::abs(qRed(want) - qRed(got)) <= tolerance && std::abs(qGreen(want) - qGreen(got)) <= tolerance
                && std::abs(qBlue(want) - qBlue(got)) <= tolerance);
    }
}

// A 4000x3000 JPEG shown in 600x416 scales by min(0.15, 0.139), so the loader is expected to
// decode only 554x416 while still reporting the full size.
void tst_Picture::largeJpegDecodedReduced()
{
    QVERIFY(Samples::PutImage(path("big.jpg"), Samples::Photo(4000, 3000), "jpeg"));
    const LoadedPicture r = LoadPicture(path("big.jpg"), QSize(600, 416));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.fullSize, QSize(4000, 3000));
    QCOMPARE(r.image.size(), QSize(554, 416)); // decoded at the shown size
    TPictureModel m;
    m.setArea(QSize(600, 416));
    QVERIFY(m.open(path("big.jpg")).ok());
    QCOMPARE(m.displayedSize(), QSize(554, 416));
    // At the first size the decoded image already matches the displayed size, so there is nothing
    // sharper to get.
    QVERIFY(!m.wantsSharperPicture());
    // 1200x900 takes a scale of 0.3 in both directions, larger than what was decoded, so `sharpen`
    // must decode again at the new displayed size.
    m.resize(QSize(1200, 900));
    QCOMPARE(m.displayedSize(), QSize(1200, 900));
    QVERIFY(m.wantsSharperPicture());
    QVERIFY(m.sharpen());
    QCOMPARE(m.source().size(), QSize(1200, 900));
}

void tst_Picture::exifOrientation_data()
{
    // The orientation tag value, the stored size, the upright full size expected, the decoded size
    // in 600x416, a point that must be red, the tag's type code and its byte order.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<QPoint>("redAt");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bigEndian");
    // Value 1 leaves the picture as stored, so red stays on the left half, x below 30.
    QTest::newRow("1 as stored") << 1 << QSize(60, 40) << QSize(60, 40) << QSize(60, 40) << QPoint(10, 20) << 3 << true;
    // 6 turns the picture clockwise, so its left half becomes the top half and red stands at y 10
    // in the 40x60 upright picture; 8 turns it the other way, putting red at the bottom.
    QTest::newRow("6 turned right") << 6 << QSize(60, 40) << QSize(40, 60) << QSize(40, 60) << QPoint(20, 10) << 3 << true;
    QTest::newRow("8 turned left") << 8 << QSize(60, 40) << QSize(40, 60) << QSize(40, 60) << QPoint(20, 50) << 3 << true;
    QTest::newRow("3 upside down") << 3 << QSize(60, 40) << QSize(60, 40) << QSize(60, 40) << QPoint(50, 20) << 3 << true;
    // 2000x3000 upright in 600x416 scales by min(0.3, 0.139), giving 277x416, with red on the top
    // half at (138, 30).
    QTest::newRow("6 large, reduced") << 6 << QSize(3000, 2000) << QSize(2000, 3000) << QSize(277, 416)
                                      << QPoint(138, 30) << 3 << true;
    // Cameras that store the tag as a 32-bit integer.
    QTest::newRow("6 as SLONG, little-endian") << 6 << QSize(60, 40) << QSize(40, 60) << QSize(40, 60) << QPoint(20, 10)
                                               << 9 << false;
    QTest::newRow("8 as LONG, big-endian") << 8 << QSize(60, 40) << QSize(40, 60) << QSize(40, 60) << QPoint(20, 50)
                                           << 4 << true;
    QTest::newRow("6 as SLONG, large, reduced") << 6 << QSize(3000, 2000) << QSize(2000, 3000) << QSize(277, 416)
                                                << QPoint(138, 30) << 9 << true;
    // Mirrored ones.
    QTest::newRow("2 mirrored") << 2 << QSize(60, 40) << QSize(60, 40) << QSize(60, 40) << QPoint(50, 20) << 3 << false;
    QTest::newRow("5 transposed") << 5 << QSize(60, 40) << QSize(40, 60) << QSize(40, 60) << QPoint(20, 10) << 3 << true;
    QTest::newRow("7 transversed") << 7 << QSize(60, 40) << QSize(40, 60) << QSize(40, 60) << QPoint(20, 50) << 4 << false;
}

// The stored picture is red on its left half and blue on its right: the
// orientation decides where red stands upright, also when decoded reduced.
void tst_Picture::exifOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QSize, stored);
    QFETCH(QSize, upright);
    QFETCH(QSize, decoded);
    QFETCH(QPoint, redAt);
    QFETCH(int, type);
    QFETCH(bool, bigEndian);
    QImage img(stored, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 255));
    // Red fills columns 0 to width/2 - 1, the rest stays blue.
    QPainter(&img).fillRect(0, 0, stored.width() / 2, stored.height(), QColor(255, 0, 0));
    QVERIFY(Samples::Put(path("o.jpg"),
                         Samples::WithOrientation(Samples::Encoded(img, "jpeg"), orientation, type, bigEndian)));
    const LoadedPicture r = LoadPicture(path("o.jpg"), QSize(600, 416));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.fullSize, upright);
    QCOMPARE(r.image.size(), decoded);
    const QRgb red = r.image.pixel(redAt);
    // Loose bounds because JPEG shifts flat colours slightly; the message shows the pixel in hex.
    QVERIFY2(qRed(red) > 200 && qBlue(red) < 60, qPrintable(QString::number(red, 16)));
}

// Each row names the file, its bytes, the expected error code and a phrase the message must
// contain, ignoring case.
void tst_Picture::badInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    const QImage photo = Samples::Photo(160, 120);
    const QImage flat = Samples::FlatRegions({qRgb(1, 2, 3), qRgb(200, 100, 50)}, 160, 120);
    const QByteArray jpeg = Samples::Encoded(photo, "jpeg"), png = Samples::Encoded(photo, "png");
    const QByteArray bmp = Samples::Encoded(photo, "bmp"), gif = Samples::Encoded(flat, "gif");
    const int decode = int(PictureError::DecodeFailed), large = int(PictureError::TooLarge);
    // Cutting every encoded file in half leaves a valid header but missing pixel data, which must
    // fail as a decode error rather than give a partial picture.
    QTest::newRow("truncated jpeg") << "t.jpg" << jpeg.left(jpeg.size() / 2) << decode << "premature end";
    QTest::newRow("truncated png") << "t.png" << png.left(png.size() / 2) << decode
                                   << "cannot be decoded: the file ends inside the pixel data";
    QTest::newRow("truncated bmp") << "t.bmp" << bmp.left(bmp.size() / 2) << decode << "ends inside the pixel data, before its last row";
    QTest::newRow("truncated gif") << "t.gif" << gif.left(gif.size() / 2) << decode
                                   << "cannot be decoded: the file ends inside the pixel data";
    // The first 8 bytes are dropped, so the file starts directly with its first chunk.
    QTest::newRow("png without its signature") << "s.png" << png.mid(8) << decode << "not a PNG file";
    QByteArray rle5 = bmp; // a PNG inside a BMP: compression 5
    // Byte 30 is the compression field of the bitmap's information header; the test expects value
    // 5 to be named in the message.
    rle5[30] = 5;
    QTest::newRow("bmp holding a png") << "p.bmp" << rle5 << decode << "unsupported compression 5";
    QTest::newRow("text named jpg") << "c.jpg" << QByteArray("hello, not a picture at all\n") << decode << "cannot be decoded";
    QTest::newRow("text named gif") << "c.gif" << QByteArray("GIF? no\n") << decode << "cannot be decoded";
    // Headers claiming 60000 x 60000.
    QByteArray hugeJpeg = jpeg;
    // The height and width follow the marker at offsets 5 and 7, each written as two bytes with
    // the high byte first.
    const qsizetype sof = hugeJpeg.indexOf(QByteArray("\xFF\xC0", 2));
    for (int i : {5, 7}) {
        hugeJpeg[sof + i] = char(0xEA);
        hugeJpeg[sof + i + 1] = char(0x60);
    }
    QTest::newRow("huge jpeg") << "h.jpg" << hugeJpeg << large << "60000 × 60000";
    QByteArray hugeBmp = bmp;
    // Offsets 18 and 22 hold the bitmap's width and height; the bytes are low first, giving the
    // same 60000 the JPEG rows store high byte first.
    for (int at : {18, 22}) {
        hugeBmp[at] = char(0x60);
        hugeBmp[at + 1] = char(0xEA);
    }
    QTest::newRow("huge bmp") << "h.bmp" << hugeBmp << large << "too large";
    QByteArray hugeGif = gif;
    // The GIF screen width and height at offsets 6 and 8 are also stored low byte first.
    for (int at : {6, 8}) {
        hugeGif[at] = char(0x60);
        hugeGif[at + 1] = char(0xEA);
    }
    QTest::newRow("huge gif") << "h.gif" << hugeGif << large << "too large";
    QTest::newRow("empty") << "e.png" << QByteArray() << int(PictureError::Empty) << "empty (0 bytes)";
    // The content is a valid PNG, so the refusal can only come from the ".txt" extension.
    QTest::newRow("no recognised ending") << "notes.txt" << png << int(PictureError::NotAPicture)
                                          << "\"notes.txt\" is not a picture the tool can open";
}

void tst_Picture::badInput()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(QString, says);
    QVERIFY(Samples::Put(path(name), bytes));
    const LoadedPicture r = LoadPicture(path(name), QSize(600, 416));
    QCOMPARE(int(r.error), error);
    // The expected phrase must appear, and the platform's generic "Unknown error" must not, so the
    // user gets a message that names the fault.
    QVERIFY2(r.message.contains(says, Qt::CaseInsensitive), qPrintable(r.message));
    QVERIFY(!r.message.contains(QLatin1String("Unknown error")));
    // No partial image is returned on any failure.
    QVERIFY(r.image.isNull());
}

void tst_Picture::unreadableFile()
{
    // A directory with a picture's extension must be reported as a folder, with its name in the
    // message, not as a decode failure.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.png")));
    LoadedPicture r = LoadPicture(path("folder.png"), {});
    QCOMPARE(r.error, PictureError::IsFolder);
    QVERIFY(r.message.contains(QLatin1String("folder.png")));
    r = LoadPicture(path("gone.jpg"), {});
    QCOMPARE(r.error, PictureError::Missing);
    // Root ignores file permissions, so the permission check below would open the file and fail.
    if (::geteuid() == 0)
        QSKIP("root reads any file");
    QVERIFY(Samples::PutImage(path("locked.png"), Samples::Photo(10, 10), "png"));
    // Clearing every permission bit makes the file exist but unreadable for its owner.
    QFile::setPermissions(path("locked.png"), QFileDevice::Permissions());
    r = LoadPicture(path("locked.png"), {});
    QCOMPARE(r.error, PictureError::Unreadable);
}

// Opening fails once on a file with a PNG signature and nothing valid after it and once on an
// unknown extension; neither may change the displayed picture, the points or the path.
void tst_Picture::failedOpenKeepsThePicture()
{
    TPictureModel m(4);
    m.setArea(QSize(500, 400));
    QVERIFY(Samples::PutImage(path("ok.png"), Samples::Photo(300, 200), "png"));
    QVERIFY(m.open(path("ok.png")).ok());
    const QImage shown = m.displayed();
    const QList<SamplePoint> points = m.points();
    QVERIFY(Samples::Put(path("bad.png"), QByteArray("\x89PNG broken", 11)));
    QVERIFY(!m.open(path("bad.png")).ok());
    QVERIFY(!m.open(path("readme.doc")).ok());
    QCOMPARE(m.displayed(), shown);
    QCOMPARE(m.points(), points);
    QCOMPARE(m.path(), path("ok.png"));
}

void tst_Picture::realPhotograph_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("shown");
    // The 451x300 photo fits in 600x416 unscaled; in 300x250 it scales by min(0.665, 0.833),
    // giving 300x199.
    QTest::newRow("own size in the first window") << QSize(600, 416) << QSize(451, 300);
    QTest::newRow("reduced in a small area") << QSize(300, 250) << QSize(300, 199);
}

// A camera photograph (data/SOURCES.md): shown at its own size or decoded
// reduced, and extracted the same on every run from its own pixels.
void tst_Picture::realPhotograph()
{
    QFETCH(QSize, area);
    QFETCH(QSize, shown);
    const QString file = QFINDTESTDATA("data/chelsea.jpg");
    QVERIFY(!file.isEmpty());
    TPictureModel m(9);
    m.setArea(area);
    const LoadedPicture r = m.open(file);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(m.fullSize(), QSize(451, 300));
    QCOMPARE(m.displayedSize(), shown);
    // The source used for sampling is the reduced image itself, not the full-size one.
    QCOMPARE(m.source().size(), shown);
    m.extract();
    const QList<SamplePoint> first = m.points();
    QCOMPARE(first.size(), 9);
    std::set<QRgb> distinct;
    for (const SamplePoint& p : first) {
        QCOMPARE(ToQRgb(p.color), m.displayed().pixel(p.X, p.Y));
        distinct.insert(ToQRgb(p.color));
    }
    // Nine distinct colours show that extraction does not place two points on the same colour in
    // this photo.
    QCOMPARE(int(distinct.size()), 9); // nine different colours of a real photo
    // Moving the points at random first shows that extraction depends only on the picture, not on
    // where the points were before.
    m.randomize();
    m.extract();
    QCOMPARE(m.points(), first);
}

void tst_Picture::realPhotographTurned()
{
    QFile in(QFINDTESTDATA("data/chelsea.jpg"));
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray stored = in.readAll();
    // Only the orientation tag is added; the pixel data stay as stored, so any difference below
    // comes from applying the tag.
    QVERIFY(Samples::Put(path("turned.jpg"), Samples::WithOrientation(stored, 6)));
    const LoadedPicture plain = LoadPicture(in.fileName(), {});
    const LoadedPicture turned = LoadPicture(path("turned.jpg"), {});
    QVERIFY(plain.ok() && turned.ok());
    QCOMPARE(turned.fullSize, QSize(300, 451));
    // With Qt's y axis pointing down, a rotation by 90 is clockwise, the turn that tag value 6
    // asks for.
    QCOMPARE(turned.image, plain.image.transformed(QTransform().rotate(90)));
}

// With the first point at the left edge (X = 0, RelX = 0), the others still
// follow a resize.
void tst_Picture::resizeMovesPointsFromTheLeftEdge()
{
    // 2000x1000 in 500x400 shows 500x250; resizing to 1000x800 shows 1000x500, doubling every
    // coordinate, including those that start at zero.
    TPictureModel m(3);
    m.setArea(QSize(500, 400));
    m.setPicture(Samples::Photo(2000, 1000), QSize(2000, 1000));
    m.movePoint(0, QPoint(0, 100));
    m.movePoint(1, QPoint(250, 125));
    m.movePoint(2, QPoint(400, 200));
    m.resize(QSize(1000, 800)); // 1000 x 500 shown
    QCOMPARE(QPoint(m.points()[0].X, m.points()[0].Y), QPoint(0, 200));
    QCOMPARE(QPoint(m.points()[1].X, m.points()[1].Y), QPoint(500, 250));
    QCOMPARE(QPoint(m.points()[2].X, m.points()[2].Y), QPoint(800, 400));
}

void tst_Picture::panelBesideASmallPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("placed");
    // A 5-colour panel is 246 x 60; the area 600 x 416.
    QTest::newRow("room on the right") << QSize(300, 200) << QPoint(10, 10) << QPoint(308, 10);
    // A 400x300 picture leaves only 200 columns on its right but 116 rows below it, enough for 60,
    // so the panel moves to y 308 and keeps its x.
    QTest::newRow("room below only") << QSize(400, 300) << QPoint(10, 10) << QPoint(10, 308);
    QTest::newRow("already beside") << QSize(300, 200) << QPoint(320, 40) << QPoint(320, 40);
    // 590x380 leaves 10 columns and 36 rows, too few in both directions, so the stored place is
    // kept.
    QTest::newRow("no room: stays over it") << QSize(590, 380) << QPoint(10, 10) << QPoint(10, 10);
    // This picture scales down to the whole 600x416 area, leaving no space beside it.
    QTest::newRow("filling the area") << QSize(1200, 832) << QPoint(10, 10) << QPoint(10, 10);
}

// A picture smaller than the area is not covered by the panel when it fits
// beside it.
void tst_Picture::panelBesideASmallPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QPoint, stored);
    QFETCH(QPoint, placed);
    TPictureModel m(5, stored.x(), stored.y());
    m.setArea(QSize(600, 416));
    m.setPicture(Samples::Photo(picture.width(), picture.height()), picture);
    QCOMPARE(m.palette(), MakePalette(placed.x(), placed.y(), 5));
}

namespace {
// Euclidean distance between two colours in OkLab, so the threshold in `extractKeepsAccents` is a
// difference in perceived colour rather than in RGB.
double deltaOk(TColor x, TColor y)
{
    const OkLab a = ToOkLab(x), b = ToOkLab(y);
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

// A field of one colour with texture (grain and soft blotches of its own
// hue), with a patch of another colour on `share` of its pixels.
QImage texturedField(QRgb field, QRgb patch, double share)
{
    // The generator has a fixed seed of 3, so the same field is made on every run and the test
    // results do not change between runs.
    QImage img(480, 320, QImage::Format_RGB32);
    QRandomGenerator rng(3);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Slow waves of up to about ±18 make soft patches of lighter and darker field, added
            // to grain between -10 and 10.
            const int blotch = int(18 * std::sin(x / 23.0) * std::cos(y / 17.0));
            const int d = blotch + int(rng.bounded(21)) - 10;
            // Blue moves by only half the offset, so texture varies the field's brightness more
            // than its hue.
            img.setPixel(x, y, qRgb(qBound(0, qRed(field) + d, 255), qBound(0, qGreen(field) + d, 255),
                                    qBound(0, qBlue(field) + d / 2, 255)));
        }
    // The side of a square holding `share` of the 480x320 pixels: 0.03 gives sqrt(4608), about
    // 67.9, truncated to 67.
    const int side = int(std::sqrt(share * img.width() * img.height()));
    // The patch starts at (300, 200); a side of 67 ends at 366 and 266, inside the image.
    for (int y = 200; y < 200 + side; ++y)
        for (int x = 300; x < 300 + side; ++x) {
            // The patch gets finer grain, -4 to 4, so it stays one clear colour.
            const int d = int(rng.bounded(9)) - 4;
            img.setPixel(x, y, qRgb(qBound(0, qRed(patch) + d, 255), qBound(0, qGreen(patch) + d, 255),
                                    qBound(0, qBlue(patch) + d, 255)));
        }
    return img;
}
} // namespace

void tst_Picture::extractKeepsAccents_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QRgb>("accent");
    QImage ladybird;
    QVERIFY(ladybird.load(QFINDTESTDATA("data/ladybird.jpg")));
    // The shell's mean colour (data/SOURCES.md), on 3.7 % of the pixels.
    QTest::newRow("ladybird on green (photo)") << ladybird << qRgb(0xD4, 0x5C, 0x0C);
    QTest::newRow("3 % rufous on textured green")
        << texturedField(qRgb(70, 120, 50), qRgb(190, 90, 40), 0.03) << qRgb(190, 90, 40);
    QTest::newRow("3 % blue on textured sand")
        << texturedField(qRgb(200, 180, 140), qRgb(40, 80, 200), 0.03) << qRgb(40, 80, 200);
    QTest::newRow("3 % grey on textured red")
        << texturedField(qRgb(180, 40, 40), qRgb(128, 128, 128), 0.03) << qRgb(128, 128, 128);
}

// Five colours of a picture keep its distinct accent, a few percent of it,
// beside the large areas.
void tst_Picture::extractKeepsAccents()
{
    QFETCH(QImage, picture);
    QFETCH(QRgb, accent);
    // Converted first so that the photo loaded from disk is read in the same RGB32 format as the
    // made-up fields.
    const QList<SamplePoint> points = ExtractPoints(picture.convertToFormat(QImage::Format_RGB32), 5);
    QCOMPARE(points.size(), 5);
    // OkLab distances between real colours stay well below 1, so 1 serves as a start that any
    // point beats.
    double nearest = 1;
    QStringList got;
    for (const SamplePoint& p : points) {
        nearest = std::min(nearest, deltaOk(p.color, FromQRgb(accent)));
        got << HSLUtils::ColorToHex(p.color);
    }
    // One of the five colours must lie within 0.05 of the accent; the message lists all five in
    // hex and the nearest distance.
    QVERIFY2(nearest <= 0.05, qPrintable(QStringLiteral("%1: nearest %2").arg(got.join(' ')).arg(nearest)));
}

void tst_Picture::previewsReducedWhileReading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // 1500x1000 in 160x160 fits to 160x106, far below the full size, so the preview must be
    // reduced while decoding.
    const QImage photo = Samples::Photo(1500, 1000);
    QTest::newRow("png") << "p.png" << Samples::Encoded(photo, "png");
    QTest::newRow("bmp") << "p.bmp" << Samples::Encoded(photo, "bmp");
    QFile interlaced(QFINDTESTDATA("../codecs/data/interlaced-rgba.png"));
    QVERIFY(interlaced.open(QIODevice::ReadOnly));
    // An interlaced PNG stores its rows in several passes, so reducing it while reading takes a
    // different path from a plain one.
    QTest::newRow("interlaced png") << "i.png" << interlaced.readAll();
}

// A preview decodes PNG and BMP at their fitted size, pixel for pixel what
// the whole picture stretched to that size shows.
void tst_Picture::previewsReducedWhileReading()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QVERIFY(Samples::Put(path(name), bytes));
    const QSize area(160, 160);
    LoadOptions preview;
    // Without this option the loader returns PNG and BMP at full size, as the check on `whole`
    // below expects.
    preview.reduceEvery = true;
    const LoadedPicture small = LoadPicture(path(name), area, preview);
    const LoadedPicture whole = LoadPicture(path(name), area);
    QVERIFY2(small.ok() && whole.ok(), qPrintable(small.message + whole.message));
    QCOMPARE(whole.image.size(), whole.fullSize);
    const QSize fitted = FitPicture(whole.fullSize, area);
    QCOMPARE(small.image.size(), fitted);
    QCOMPARE(small.fullSize, whole.fullSize);
    // The reduced decode must match nearest-neighbour scaling of the full image exactly, pixel for
    // pixel.
    QCOMPARE(small.image, BuildDisplayed(whole.image, whole.fullSize, fitted, false));
}

namespace {
// Finds the first occurrence of the two marker bytes and writes `side` into the two-byte height
// and width after it, high byte first; the copy taken by value is changed and returned.
QByteArray claiming(QByteArray jpeg, const char* sof, int side)
{
    const qsizetype at = jpeg.indexOf(QByteArray(sof, 2));
    for (int i : {5, 7}) {
        jpeg[at + i] = char(side >> 8);
        jpeg[at + i + 1] = char(side & 0xFF);
    }
    return jpeg;
}

// Encodes in memory with progressive scans, which the encoder used by `Samples::Encoded` elsewhere
// in this file is not asked for.
QByteArray progressiveJpeg(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(img);
    return bytes;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer adds its own memory to every process, so the limit on the child's peak memory
// is raised fourfold under it.
constexpr long kSanitizerFactor = 4;
#else
constexpr long kSanitizerFactor = 1;
#endif
} // namespace

void tst_Picture::hostileSizesStayBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QImage tiny(16, 16, QImage::Format_RGB32);
    tiny.fill(QColor(200, 100, 40));
    const QByteArray progressive = progressiveJpeg(tiny);
    const QByteArray baseline = Samples::Encoded(tiny, "jpeg");
    // The progressive file claiming 16383x16383 must be refused as too large before decoding; the
    // baseline one must fail as the short file it is.
    QTest::newRow("progressive 16383 x 16383") << claiming(progressive, "\xFF\xC2", 16383) << int(PictureError::TooLarge);
    QTest::newRow("baseline 16383 x 16383") << claiming(baseline, "\xFF\xC0", 16383) << int(PictureError::DecodeFailed);
    // A real progressive photo of 24 megapixels still opens.
    QTest::newRow("progressive 6000 x 4000") << progressiveJpeg(Samples::Photo(6000, 4000)) << int(PictureError::None);
}

// A few hundred bytes that claim 16383 x 16383 pixels are refused (or fail
// as the short files they are) in a small fraction of what the claim would
// take: the peak resident set of a child process that opens them.
void tst_Picture::hostileSizesStayBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QVERIFY(Samples::Put(path("h.jpg"), bytes));
    QProcess probe;
    // The probe opens the file in its own process, so its peak memory is measured apart from this
    // test's.
    probe.start(QStringLiteral(TV_PICTURE_PROBE), {path("h.jpg")});
    QVERIFY(probe.waitForFinished(120000));
    const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
    // The probe prints at least four lines: the error code, a five-character label with the peak
    // in KiB, and a line that is logged.
    QVERIFY2(lines.size() >= 4, probe.readAllStandardError().constData());
    QCOMPARE(lines[0], QByteArray("error ") + QByteArray::number(error));
    const long peakKiB = lines[1].mid(5).toLong();
    qInfo("%s: peak %ld KiB (%s)", QTest::currentDataTag(), peakKiB, lines[3].constData());
    QVERIFY(peakKiB > 0);
    // The bound is 200 MiB, where 16383 x 16383 pixels at four bytes each would need about 1 GiB.
    QVERIFY2(peakKiB < 200 * 1024 * kSanitizerFactor, qPrintable(QStringLiteral("%1 KiB").arg(peakKiB)));
}

// A newer request cancels the one still decoding: its answer comes back as
// Cancelled, the newer one's as decoded.
void tst_Picture::newerRequestCancelsOlder()
{
    QVERIFY(Samples::PutImage(path("a.png"), Samples::Photo(300, 200), "png"));
    TPictureLoader loader;
    std::atomic<bool> firstStarted{false};
    // The decoder for "slow.png" keeps running until the loader cancels it, so the second request
    // is sure to arrive while the first is still decoding.
    loader.setDecoder([&](const QString& file, QSize area, const LoadOptions& options) {
        if (file.endsWith(QLatin1String("slow.png"))) {
            firstStarted = true;
            while (!options.control->cancelled()) // a decode that takes as long as it is let
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The decode still runs after the cancel so that the result comes from `LoadPicture`
            // itself with its own Cancelled error.
            return LoadPicture(file, area, options); // sees the cancel at its first row
        }
        return LoadPicture(file, area, options);
    });
    QVERIFY(Samples::PutImage(path("slow.png"), Samples::Photo(300, 200), "png"));
    QSignalSpy answers(&loader, &TPictureLoader::loaded);
    const int first = loader.request(path("slow.png"), QSize(600, 416));
    // Waits, letting events run, until the first decode has begun; without it the second request
    // could come before the first started.
    QTRY_VERIFY(firstStarted.load());
    const int second = loader.request(path("a.png"), QSize(600, 416));
    QTRY_COMPARE(answers.size(), 2);
    // Argument 0 of `loaded` is the request's id and argument 2 its result; the cancelled answer
    // is expected first, then the newer one's.
    QCOMPARE(answers[0][0].toInt(), first);
    QCOMPARE(answers[0][2].value<LoadedPicture>().error, PictureError::Cancelled);
    QCOMPARE(answers[1][0].toInt(), second);
    QVERIFY(answers[1][2].value<LoadedPicture>().ok());
    QCOMPARE(answers[1][2].value<LoadedPicture>().fullSize, QSize(300, 200));
    // Once both answers have arrived, no decode may still be running.
    QVERIFY(!loader.busy());
}

TV_REGISTER_TEST(tst_Picture);
#include "tst_Picture.moc"
