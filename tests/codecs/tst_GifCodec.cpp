// The GIF codec against giflib's own encoder (for decoding), against
// independent decoders (giftext, ImageMagick's stream) for encoding, and
// round trips through itself.
#include "GifDecoder.h"
#include "GifEncoder.h"
#include "OutsideTool.h"
#include "GifFiles.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gif_lib.h>

namespace {

// One frame for giflibGif to write: its place on the screen, the interlace flag, an optional local
// table, and its indices in display order. A transparent index of 0 or more makes the writer add a
// graphics control block first. With -1 no such block is written, so the frame carries no delay
// either.
struct FrameSpec {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    // An empty list makes makeMap return nullptr, so the frame is written without a local table
    // and falls back to the global one.
    QList<GifColor> local;           // empty: no local table
    QByteArray indices;              // width * height, display order
    int transparent = -1;
};

// Output callback for EGifOpen. UserData is the QByteArray handed to EGifOpen in giflibGif. All
// len bytes are appended and len is returned, so giflib sees every write as complete.
int writeBuffer(GifFileType* gif, const GifByteType* data, int len)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), len);
    return len;
}

// Turns a colour list into a giflib colour map owned by the caller. Every list the tests pass here
// has 2, 4, 8, 16 or 32 entries.
ColorMapObject* makeMap(const QList<GifColor>& colors)
{
    // No colours means no table at all. The null map is passed on to the screen or image
    // descriptor.
    if (colors.isEmpty())
        return nullptr;
    ColorMapObject* map = GifMakeMapObject(int(colors.size()), nullptr);
    for (int i = 0; i < colors.size(); ++i)
        map->Colors[i] = GifColorType{colors[i].red, colors[i].green, colors[i].blue};
    return map;
}

// A GIF written by giflib itself, frame by frame, interlaced rows sent in
// pass order: the decoder under test never sees data from our encoder.
QByteArray giflibGif(int sw, int sh, const QList<GifColor>& global, const QList<FrameSpec>& frames)
{
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeBuffer, &error);
    // Selects GIF89a in the header, since frames may carry graphics control extensions.
    EGifSetGifVersion(gif, true);
    ColorMapObject* gmap = makeMap(global);
    // Colour resolution 8 and background index 0. The global map may be null.
    EGifPutScreenDesc(gif, sw, sh, 8, 0, gmap);
    for (const FrameSpec& f : frames) {
        // A control block is written only for frames with a transparent index. That is why
        // listsAnimationFrames can expect a delay of 7 on its first frame.
        if (f.transparent >= 0) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
            gcb.DelayTime = 7;
            gcb.TransparentColor = f.transparent;
            GifByteType ext[4];
            // Packs the block into the 4 extension bytes and returns how many were filled.
            const size_t n = EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        }
        ColorMapObject* lmap = makeMap(f.local);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, lmap);
        // Copied because EGifPutLine takes a non-const pixel pointer.
        QByteArray rows = f.indices;
        // Address of display row y, which is width bytes from row y-1.
        auto row = [&](int y) { return reinterpret_cast<GifPixelType*>(rows.data() + y * f.width); };
        if (f.interlaced) {
            // The four interlace passes start at rows 0, 4, 2, 1 with steps 8, 8, 4, 2. For height
            // 19 they send rows 0,8,16, then 4,12, then 2,6,10,14,18, then the nine odd rows: 19
            // in all. For height 1 only pass one sends a row.
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (int y = start[p]; y < f.height; y += step[p])
                    EGifPutLine(gif, row(y), f.width);
        } else {
            for (int y = 0; y < f.height; ++y)
                EGifPutLine(gif, row(y), f.width);
        }
        // Each frame's local map is released once its descriptor and lines are written.
        GifFreeMapObject(lmap);
    }
    GifFreeMapObject(gmap);
    // Writes the trailer and releases the handle. Only after this is out complete.
    EGifCloseFile(gif, &error);
    return out;
}

// A deterministic table of n colours, with each channel wrapped to 0..255 by the uint8_t cast. For
// example ramp(2, 77) is (77,255,231), (84,254,244). Different seeds give different tables, so a
// test can tell a local table from the global one.
QList<GifColor> ramp(int n, int seed)
{
    QList<GifColor> c;
    for (int i = 0; i < n; ++i)
        c.append(GifColor{std::uint8_t(i * 7 + seed), std::uint8_t(255 - i), std::uint8_t(i * 13 + seed * 3)});
    return c;
}

// Indices (3x + 5y + xy) % colors, so every value fits the table. For x=2, y=1 and 8 colours:
// 6+5+2 = 13, and 13 % 8 = 5.
QByteArray pattern(int w, int h, int colors)
{
    QByteArray b(w * h, '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[y * w + x] = char((x * 3 + y * 5 + x * y) % colors);
    return b;
}

// Feeds in-memory bytes to the decoder through a read-only QBuffer.
GifDecodeResult decodeBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return GifDecoder::Decode(buffer);
}

// An RGB32 image using exactly min(colors, w*h) distinct colours. The first colors pixels in
// row-major order take palette entries 0, 1, 2… so each entry appears. The remaining pixels are
// drawn from the seeded generator, so a given seed always yields the same image.
QImage randomImage(int w, int h, int colors, quint32 seed)
{
    QRandomGenerator rng(seed);
    QList<QRgb> palette;
    for (int i = 0; i < colors; ++i)
        palette.append(qRgb(i & 0xFF, (i * 37) & 0xFF, (i * 101 + (i >> 8) * 17) & 0xFF));
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, palette[(x + y * w) < colors ? (x + y * w) : int(rng.bounded(colors))]);
    return img;
}

// Colour table entries as giftext prints them ("12: 0ch 25h 7fh"), in order.
GifColorTable giftextTable(const QString& giftext, const QString& path)
{
    // Runs giftext with -c and waits up to 30 seconds. Entries are collected while their indices
    // count up 0, 1, 2…, so only the first table printed is returned.
    QProcess p;
    p.start(giftext, {QStringLiteral("-c"), path});
    p.waitForFinished(30000);
    const QString text = QString::fromLatin1(p.readAllStandardOutput());
    static const QRegularExpression entry(
        QStringLiteral("(\\d+):\\s*([0-9a-fA-F]{2})h\\s+([0-9a-fA-F]{2})h\\s+([0-9a-fA-F]{2})h"));
    GifColorTable seen;
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() != int(seen.size()))
            break; // a second table (a frame's own) starts
        seen.append(GifColor{std::uint8_t(m.captured(2).toInt(nullptr, 16)),
                             std::uint8_t(m.captured(3).toInt(nullptr, 16)),
                             std::uint8_t(m.captured(4).toInt(nullptr, 16))});
    }
    return seen;
}

// The first frame's pixels as ImageMagick decodes them, RGB bytes row by row.
QByteArray streamPixels(const QString& stream, const QString& path)
{
    // Asks stream for raw 8-bit RGB of frame [0], written to standard output ("-"). That gives
    // width * height * 3 bytes, row by row.
    QProcess p;
    p.start(stream, {QStringLiteral("-map"), QStringLiteral("rgb"), QStringLiteral("-storage-type"),
                     QStringLiteral("char"), path + QStringLiteral("[0]"), QStringLiteral("-")});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

} // namespace

class tst_GifCodec : public QObject {
    Q_OBJECT

private slots:
    // Odd sizes leave partial interlace groups. The single-row case exercises a frame where three
    // of the four passes are empty.
    void decodesGiflibFrames_data()
    {
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("localTable");
        QTest::newRow("plain, global table") << false << 17 << 11 << false;
        QTest::newRow("interlaced, global table") << true << 13 << 19 << false;
        QTest::newRow("interlaced, one row") << true << 9 << 1 << false;
        QTest::newRow("interlaced, local table") << true << 30 << 23 << true;
        QTest::newRow("plain, local table") << false << 5 << 8 << true;
    }
    void decodesGiflibFrames()
    {
        QFETCH(bool, interlaced);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, localTable);
        const QList<GifColor> global = ramp(16, 1);
        FrameSpec f;
        f.left = 2;
        f.top = 3;
        f.width = width;
        f.height = height;
        f.interlaced = interlaced;
        if (localTable)
            f.local = ramp(8, 40);
        f.indices = pattern(width, height, localTable ? 8 : 16);
        // The screen is 4 wider and 5 taller than the frame placed at (2,3). That leaves a margin
        // on every side, including pixel (0,0).
        const GifDecodeResult r = decodeBytes(giflibGif(width + 4, height + 5, global, {f}));
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.image.frames.size(), 1);
        QCOMPARE(r.image.frames[0].rect, QRect(2, 3, width, height));
        QCOMPARE(r.image.frames[0].interlaced, interlaced);
        // Expects the frame's own table when it has one, and the global table otherwise.
        QCOMPARE(r.image.activeColorTable(0), localTable ? f.local : global);
        // The decoded indices must come back in display order, so interlaced rows have to be put
        // back in place.
        QCOMPARE(r.image.firstFrameIndices, f.indices);
        const QImage img = r.image.firstFrameImage();
        QCOMPARE(img.size(), QSize(width + 4, height + 5));
        const QList<GifColor> table = localTable ? f.local : global;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The uchar cast keeps indices up to 15 from turning negative through a signed
                // char.
                const GifColor c = table[uchar(f.indices[y * width + x])];
                QCOMPARE(img.pixel(x + 2, y + 3), qRgb(c.red, c.green, c.blue));
            }
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0); // outside the frame
    }

    void listsAnimationFrames()
    {
        const QList<GifColor> global = ramp(4, 9);
        // Frame a fills the whole 6 x 4 screen with transparent index 2. Frame b is interlaced
        // with two local colours. Frame c has a 32-entry local table and transparent index 0.
        FrameSpec a{0, 0, 6, 4, false, {}, pattern(6, 4, 4), 2};
        FrameSpec b{1, 1, 3, 2, true, ramp(2, 77), pattern(3, 2, 2), -1};
        FrameSpec c{2, 0, 4, 4, false, ramp(32, 5), pattern(4, 4, 32), 0};
        const GifDecodeResult r = decodeBytes(giflibGif(6, 4, global, {a, b, c}));
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.image.frames.size(), 3);
        QCOMPARE(r.image.frames[0].transparentIndex, 2);
        QCOMPARE(r.image.frames[0].delayCentiseconds, 7);
        QCOMPARE(r.image.frames[1].transparentIndex, -1);
        QCOMPARE(r.image.frames[1].rect, QRect(1, 1, 3, 2));
        QCOMPARE(r.image.activeColorTable(0), global);
        QCOMPARE(r.image.activeColorTable(1), ramp(2, 77));
        QCOMPARE(r.image.activeColorTable(2), ramp(32, 5));
        // The transparent index of the first frame paints with alpha 0.
        const QImage img = r.image.firstFrameImage();
        // The 24 pixels are the whole 6 x 4 screen, all covered by frame a.
        for (int i = 0; i < 24; ++i)
            QCOMPARE(qAlpha(img.pixel(i % 6, i / 6)) == 0, uchar(a.indices[i]) == 2);
    }

    void noTableGivesEmptyTable()
    {
        // giflib writes no file without a table: drop the two-entry global
        // table from one that has it (flags byte 10, table at 13).
        FrameSpec f{0, 0, 2, 2, false, {}, QByteArray(4, '\0'), -1};
        QByteArray bytes = giflibGif(2, 2, ramp(2, 0), {f});
        // Clears bit 7 of the flags byte, the global-table flag. The 6 removed bytes are the two
        // 3-byte entries.
        bytes[10] = char(uchar(bytes[10]) & 0x7F);
        bytes.remove(13, 6);
        const GifDecodeResult r = decodeBytes(bytes);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QVERIFY(r.image.activeColorTable(0).isEmpty());
    }

    void rejectsBadData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        // An 8 x 8 file with a 4-entry global table. Its header and screen descriptor take 13
        // bytes and its table 12.
        const QByteArray good = giflibGif(8, 8, ramp(4, 0), {FrameSpec{0, 0, 8, 8, false, {}, pattern(8, 8, 4), -1}});
        QTest::newRow("not a GIF") << QByteArray("PNG not really, some bytes") << int(GifError::DecodeFailed)
                                   << QString::fromLatin1(GifErrorString(D_GIF_ERR_NOT_GIF_FILE));
        QTest::newRow("empty") << QByteArray() << int(GifError::DecodeFailed)
                               << QString::fromLatin1(GifErrorString(D_GIF_ERR_READ_FAILED));
        // Drops the last 8 bytes, which takes the trailer and the end of the image data with it.
        QTest::newRow("cut in the pixels") << good.left(good.size() - 8) << int(GifError::DecodeFailed)
                                           << QString::fromLatin1(GifErrorString(D_GIF_ERR_READ_FAILED));
        // Header, screen, global table and the trailer: no image at all.
        QByteArray noFrames = good.left(13 + 12);
        // 0x3B, the GIF trailer, follows the table directly.
        noFrames.append(';');
        QTest::newRow("no frames") << noFrames << int(GifError::NoFrames) << GifErrorText(GifError::NoFrames);
    }
    void rejectsBadData()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(QString, message);
        const GifDecodeResult r = decodeBytes(bytes);
        QCOMPARE(int(r.error), error);
        QCOMPARE(r.message, message);
    }

    // The data is far too short to fill a 65535 x 65535 frame, yet the expected outcome is
    // TooLarge rather than a read failure.
    void refusesHugeFrames()
    {
        // A 65535 x 65535 screen and frame declared in a few bytes.
        QByteArray b("GIF89a");
        b.append("\xff\xff\xff\xff\x00\x00\x00", 7);
        b.append("\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b", 16);
        const GifDecodeResult r = decodeBytes(b);
        QCOMPARE(r.error, GifError::TooLarge);
    }

    // Found by fuzzing: a first frame of width 0 on a 43,407 x 60,875
    // screen must not make the bitmap allocate 8 GB.
    void zeroSizedFirstFrameOnHugeScreen()
    {
        QFile f(QFINDTESTDATA("data/zero-width-first-frame-huge-screen.gif"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const GifDecodeResult r = GifDecoder::Decode(f);
        QCOMPARE(r.error, GifError::TooLarge);
        // Independently of the file, a 60000 x 60000 screen (3.6 billion pixels) with a default
        // frame must give a null image from firstFrameImage.
        GifImage image;
        image.screenSize = QSize(60000, 60000);
        image.frames.append(GifFrameInfo{});
        QVERIFY(image.firstFrameImage().isNull());
    }

    // The table is expected to grow to the next power of two, at least 2: 1 colour gives 2, 3
    // gives 4, 17 gives 32 and 200 gives 256.
    void roundTrip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("colors");
        QTest::newRow("1 colour") << 3 << 2 << 1;
        QTest::newRow("2 colours") << 10 << 10 << 2;
        QTest::newRow("3 colours, padded table") << 7 << 5 << 3;
        QTest::newRow("200 colours") << 50 << 40 << 200;
        QTest::newRow("256 colours") << 64 << 64 << 256;
        QTest::newRow("one column") << 1 << 300 << 17;
    }
    void roundTrip()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, colors);
        // The seed depends on size and colour count, so each row gets its own fixed image.
        const QImage img = randomImage(width, height, colors, quint32(width * 1000 + colors));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const GifEncodeResult e = GifEncoder::Encode(img, buffer);
        QVERIFY2(e.ok(), qPrintable(e.message));
        // colorCount is the number of distinct colours found, which randomImage makes equal to
        // colors for these sizes.
        QCOMPARE(e.colorCount, colors);
        const GifDecodeResult d = decodeBytes(buffer.data());
        QVERIFY2(d.ok(), qPrintable(d.message));
        const QImage back = d.image.firstFrameImage();
        QCOMPARE(back.size(), img.size());
        // The source is RGB32, so exact equality also requires the decoded pixels to be fully
        // opaque.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(back.pixel(x, y), img.pixel(x, y));
        int table = 2;
        while (table < colors)
            table *= 2;
        QCOMPARE(d.image.activeColorTable(0).size(), table);
    }

    void refusesTooManyColorsWritingNothing()
    {
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        // 40 x 40 = 1600 pixels, enough for all 257 distinct colours to appear.
        const GifEncodeResult e = GifEncoder::Encode(randomImage(40, 40, 257, 3), out);
        QCOMPARE(e.error, GifError::TooManyColors);
        QCOMPARE(e.colorCount, 257);
        // The encoder must reject the image before writing even the header.
        QCOMPARE(out.data(), QByteArray()); // nothing written
    }

    void readsFilesOfOtherPrograms_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("tableSize");
        // The expected sizes are the first tables of these stored files.
        QTest::newRow("cmake logo, GIF89a") << "data/cmake-logo.gif" << 256;
        QTest::newRow("cscope icon, GIF89a") << "data/cscope-folder.gif" << 8;
        QTest::newRow("libxslt figure, GIF87a") << "data/libxslt-node87a.gif" << 256;
    }
    void readsFilesOfOtherPrograms()
    {
        QFETCH(QString, file);
        QFETCH(int, tableSize);
        const QString path = QFINDTESTDATA(file);
        const GifDecodeResult d = DecodeGifFile(path);
        QVERIFY2(d.ok(), qPrintable(d.message));
        QCOMPARE(d.image.activeColorTable(0).size(), tableSize);
        const QString giftext = QStandardPaths::findExecutable(QStringLiteral("giftext"));
        // With a path list given, stream is looked up only in /usr/bin.
        const QString stream = QStandardPaths::findExecutable(QStringLiteral("stream"), {QStringLiteral("/usr/bin")});
        if (giftext.isEmpty() && stream.isEmpty())
            TV_MISSING_TOOL("neither giftext (giflib-tools) nor stream (imagemagick) is installed");
        if (!giftext.isEmpty())
            QCOMPARE(giftextTable(giftext, path), d.image.activeColorTable(0));
        if (!stream.isEmpty()) {
            const QImage img = d.image.firstFrameImage();
            const QByteArray rgb = streamPixels(stream, path);
            // The buffer must hold exactly one RGB triple per pixel before any triple is indexed.
            QCOMPARE(rgb.size(), qsizetype(img.width()) * img.height() * 3);
            for (int i = 0; i < img.width() * img.height(); ++i) {
                const QRgb c = img.pixel(i % img.width(), i / img.width());
                if (qAlpha(c) == 0)
                    continue; // transparent: what stream puts there is its own choice
                QCOMPARE(qRgb(uchar(rgb[3 * i]), uchar(rgb[3 * i + 1]), uchar(rgb[3 * i + 2])), c);
            }
        }
    }

    // Our encoder's output read back by giflib's giftext (colour table) and
    // ImageMagick's stream (pixels).
    void independentDecodersReadOurOutput()
    {
        const QString giftext = QStandardPaths::findExecutable(QStringLiteral("giftext"));
        const QString stream = QStandardPaths::findExecutable(QStringLiteral("stream"), {QStringLiteral("/usr/bin")});
        if (giftext.isEmpty() && stream.isEmpty())
            TV_MISSING_TOOL("neither giftext (giflib-tools) nor stream (imagemagick) is installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ours.gif"));
        // 37 x 21 with 150 colours, so our encoder needs a 256-entry table.
        const QImage img = randomImage(37, 21, 150, 99);
        // Written to a real file so the outside programs can read it by path.
        QVERIFY(EncodeGifFile(img, path).ok());
        const GifDecodeResult d = DecodeGifFile(path);
        QVERIFY(d.ok());
        if (!giftext.isEmpty()) {
            QProcess p;
            p.start(giftext, {QStringLiteral("-c"), path});
            QVERIFY(p.waitForFinished(30000));
            const QString text = QString::fromLatin1(p.readAllStandardOutput());
            // Entries such as "12: 0ch 25h 7fh" (index, red, green, blue).
            static const QRegularExpression entry(
                QStringLiteral("(\\d+):\\s*([0-9a-fA-F]{2})h\\s+([0-9a-fA-F]{2})h\\s+([0-9a-fA-F]{2})h"));
            GifColorTable seen;
            for (auto it = entry.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                // Unlike giftextTable, any index that breaks the count fails the test. Our output
                // must therefore print exactly one table.
                QCOMPARE(m.captured(1).toInt(), int(seen.size()));
                seen.append(GifColor{std::uint8_t(m.captured(2).toInt(nullptr, 16)),
                                     std::uint8_t(m.captured(3).toInt(nullptr, 16)),
                                     std::uint8_t(m.captured(4).toInt(nullptr, 16))});
            }
            // Checked against the decoded global table, so the encoder must have put its colours
            // there.
            QCOMPARE(seen, d.image.globalTable);
        }
        if (!stream.isEmpty()) {
            QProcess p;
            // No [0] suffix here, since our output holds a single frame.
            p.start(stream, {QStringLiteral("-map"), QStringLiteral("rgb"), QStringLiteral("-storage-type"),
                             QStringLiteral("char"), path, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            const QByteArray rgb = p.readAllStandardOutput();
            QCOMPARE(rgb.size(), qsizetype(37 * 21 * 3));
            for (int i = 0; i < 37 * 21; ++i) {
                const QRgb c = img.pixel(i % 37, i / 37);
                // Compared with the source image rather than our decoder's result, so encoding
                // must be lossless when read by another decoder.
                QCOMPARE(qRgb(uchar(rgb[3 * i]), uchar(rgb[3 * i + 1]), uchar(rgb[3 * i + 2])), c);
            }
        }
    }
};

TV_REGISTER_TEST(tst_GifCodec);

#include "tst_GifCodec.moc"
