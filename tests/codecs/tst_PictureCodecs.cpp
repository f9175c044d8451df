// The JPEG, PNG and BMP decoders and the EXIF orientation: every BMP header
// and layout against the same picture as PNG, PNG against Qt's own reader,
// files from other encoders (data/README), and what each refusal says.
#include "BmpDecoder.h"
#include "BmpSamples.h"
#include "Exif.h"
#include "JpegDecoder.h"
#include "PngDecoder.h"

#include "TestRegistry.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

namespace {

// Writes `image` into memory through QImageWriter at quality 95. For JPEG, `progressive` asks for
// progressive scans rather than baseline ones. The bytes are built here, so no row depends on a
// file on disk.
QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// Looks the file up under data/ with QFINDTESTDATA. It gives an empty array when the file cannot
// be opened, which pngLikeQt catches with its isEmpty check before decoding.
QByteArray fixture(const char* name)
{
    QFile f(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using Decoder = DecodedImage (*)(QIODevice&, const DecodeRequest&);

// Takes `bytes` by value so the QBuffer has an array of its own to read. Every decoder shares the
// Decoder signature, so this one helper drives the BMP, PNG and JPEG decoders alike.
DecodedImage decode(Decoder decoder, QByteArray bytes, const DecodeRequest& request = {})
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decoder(buffer, request);
}

// The largest difference of any channel (alpha too) between two pictures of
// one size, or 1000 when their sizes differ.
int difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1000;
    // Both copies are brought to ARGB32 so that pixel() gives comparable QRgb values whatever the
    // source formats, e.g. RGB32 against ARGB32. Alpha is compared as a fourth channel.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            // Keeps a running maximum over all pixels: p = (10, 20, 30, 255) against q = (12, 20,
            // 27, 255) gives 3.
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// A 37 x 23 drawing: a gradient with two flat blocks; `alpha` makes its
// right part translucent.
QImage drawing(bool alpha)
{
    // No channel leaves 0..255: red reaches 36 × 7 = 252, green 22 × 11 = 242, and blue falls to
    // 255 − 108 − 44 = 103. With `alpha`, columns 21..36 get 40 + 9y, from 40 up to 238.
    QImage img(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            img.setPixel(x, y, qRgba(x * 7, y * 11, 255 - x * 3 - y * 2, alpha && x > 20 ? 40 + y * 9 : 255));
    QPainter p(&img);
    // Source mode makes the blocks replace the pixels, alpha included, instead of blending. The
    // block at x 24..31 lies in the translucent part and comes out opaque.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(3, 3, 9, 7, QColor(30, 160, 60));
    p.fillRect(24, 12, 8, 8, QColor(250, 250, 240));
    return img;
}

// A drawing of few colours for the colour tables (at most `colours`);
// `holes` leaves some pixels transparent, which RLE skips.
QImage tableDrawing(int colours, bool holes)
{
    QImage img(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            // The index stays below `colours` through the modulo, but it only reaches 19: x / 3 ≤
            // 12, y / 4 ≤ 5 and (x·y) % 3 ≤ 2. So a table of 200 holds at most 20 used colours.
            // Example: x = 4, y = 5 gives 1 + 1 + 2 = 4.
            const int i = (x / 3 + y / 4 + (x * y) % 3) % colours;
            img.setPixel(x, y, qRgb(40 + i * 200 / colours, 230 - i * 150 / colours, (i * 97) % 256));
        }
    // Copies pixel (0, 0) into an 8 × 3 block, giving each of those rows a run of 8 equal pixels.
    for (int x = 6; x < 14; ++x) // long runs for the encoded mode
        for (int y = 10; y < 13; ++y)
            img.setPixel(x, y, img.pixel(0, 0));
    // The holes are fully transparent (0, 0, 0, 0) pixels. If rows are stored bottom-up, row 15
    // comes before row 14, so its tail at x 30..36 and row 14's head at x 0..29 make one gap
    // across the row boundary.
    if (holes) {
        for (int x = 20; x < 26; ++x) // a gap in a row: a delta
            img.setPixel(x, 5, qRgba(0, 0, 0, 0));
        for (int x = 30; x < 37; ++x) // a row's tail and the next row's head: a delta down
            img.setPixel(x, 15, qRgba(0, 0, 0, 0));
        for (int x = 0; x < 30; ++x)
            img.setPixel(x, 14, qRgba(0, 0, 0, 0));
    }
    return img;
}

// Takes `png` by value and gives back a copy whose chunk at `chunkAt` carries a correct CRC. The
// big-endian length is read first. The CRC runs over the type and the data, and is written
// big-endian after the data. For IHDR at 8 with length 13, the CRC covers bytes 12..28 and lands
// at 29..32.
QByteArray crcFixed(QByteArray png, qsizetype chunkAt)
{
    // The CRC-32 of a chunk's type and data (ISO 3309, as PNG uses it).
    const quint32 length = quint32(quint8(png[chunkAt])) << 24 | quint32(quint8(png[chunkAt + 1])) << 16
                           | quint32(quint8(png[chunkAt + 2])) << 8 | quint32(quint8(png[chunkAt + 3]));
    // CRC-32 starts from all ones and is inverted at the end. Each byte is folded in one bit at a
    // time, least significant bit first.
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = chunkAt + 4; i < chunkAt + 8 + qsizetype(length); ++i) {
        crc ^= quint8(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    const qsizetype at = chunkAt + 8 + qsizetype(length);
    for (int i = 0; i < 4; ++i)
        png[at + i] = char(crc >> (24 - 8 * i));
    return png;
}

} // namespace

// Lets Spec be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(BmpSamples::Spec)

class tst_PictureCodecs : public QObject {
    Q_OBJECT
private slots:
    // Each `_data` slot fills the rows that QTest then runs one by one through the slot of the
    // same name without the suffix.
    void exifOrientation_data();
    void exifOrientation();
    void bmpLikePng_data();
    void bmpLikePng();
    void bmpRefusals_data();
    void bmpRefusals();
    void pngLikeQt_data();
    void pngLikeQt();
    void pngRefusals_data();
    void pngRefusals();
    void jpegDecodes_data();
    void jpegDecodes();
    void jpegRefusals_data();
    void jpegRefusals();
    void progressAndCancel_data();
    void progressAndCancel();
};

namespace {
// An EXIF payload with one IFD entry, tag/type/count/value as given.
QByteArray exif(bool big, quint32 tag, quint32 type, quint32 count, QByteArray value4, quint32 ifd = 8,
                quint32 entries = 1)
{
    // Writes the low 16 bits of `v` in the chosen byte order: 42 becomes 00 2A big-endian and 2A
    // 00 little-endian. u32 joins two halves, high half first when big-endian, so 8 becomes 00 00
    // 00 08.
    const auto u16 = [big](quint32 v) {
        QByteArray b(2, '\0');
        b[big ? 0 : 1] = char(v >> 8);
        b[big ? 1 : 0] = char(v);
        return b;
    };
    const auto u32 = [&](quint32 v) { return big ? u16(v >> 16) + u16(v) : u16(v) + u16(v >> 16); };
    // TIFF header: the byte-order mark, 42, then the IFD offset. The default of 8 points just past
    // this 8-byte header, so offsets count from the byte-order mark.
    QByteArray t = QByteArray(big ? "MM" : "II") + u16(42) + u32(ifd);
    // Entry count, one 12-byte entry, then a next-IFD offset of 0. leftJustified pads the value
    // field to 4 bytes and cuts anything longer, so two SHORTs fill it exactly and a 4-byte offset
    // stands in the value field.
    t += u16(entries) + u16(tag) + u16(type) + u32(count) + value4.leftJustified(4, '\0', true) + u32(0);
    // The 6-byte "Exif\0\0" prefix puts the TIFF header at payload byte 6. For "MM" the 42
    // therefore sits at bytes 8 and 9, which "magic 43" edits.
    return QByteArray("Exif\0\0", 6) + t;
}
// Byte helpers for the entry values. The 32-bit forms are built from two 16-bit halves in the
// matching order.
QByteArray be16(int v) { return QByteArray(1, char(v >> 8)) + char(v); }
QByteArray le16(int v) { return QByteArray(1, char(v)) + char(v >> 8); }
QByteArray be32(quint32 v) { return be16(int(v >> 16)) + be16(int(v & 0xFFFF)); }
QByteArray le32(quint32 v) { return le16(int(v & 0xFFFF)) + le16(int(v >> 16)); }
} // namespace

void tst_PictureCodecs::exifOrientation_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("orientation");
    QTest::newRow("SHORT, big-endian") << exif(true, 0x112, 3, 1, be16(6)) << 6;
    QTest::newRow("SHORT, little-endian") << exif(false, 0x112, 3, 1, le16(8)) << 8;
    QTest::newRow("LONG, big-endian") << exif(true, 0x112, 4, 1, be32(6)) << 6;
    QTest::newRow("LONG, little-endian") << exif(false, 0x112, 4, 1, le32(5)) << 5;
    QTest::newRow("SLONG, big-endian") << exif(true, 0x112, 9, 1, be32(6)) << 6;
    QTest::newRow("SLONG, little-endian") << exif(false, 0x112, 9, 1, le32(3)) << 3;
    QTest::newRow("SSHORT") << exif(false, 0x112, 8, 1, le16(2)) << 2;
    QTest::newRow("BYTE") << exif(true, 0x112, 1, 1, QByteArray(1, 7)) << 7;
    QTest::newRow("SBYTE") << exif(false, 0x112, 6, 1, QByteArray(1, 4)) << 4;
    // Two SHORTs take 4 bytes and still fit in the value field, so the first one, 6, is expected.
    QTest::newRow("two SHORTs: the first") << exif(true, 0x112, 3, 2, be16(6) + be16(3)) << 6;
    // What cannot be trusted gives the picture as stored.
    QTest::newRow("RATIONAL") << exif(true, 0x112, 5, 1, be32(6)) << 1;
    QTest::newRow("value 0") << exif(true, 0x112, 3, 1, be16(0)) << 1;
    QTest::newRow("value 9") << exif(true, 0x112, 3, 1, be16(9)) << 1;
    // −6 read as signed is out of range. 0x10006 is out of range as a whole LONG even though its
    // low 16 bits are 6.
    QTest::newRow("SLONG -6") << exif(true, 0x112, 9, 1, be32(quint32(-6))) << 1;
    QTest::newRow("LONG 0x10006") << exif(true, 0x112, 4, 1, be32(0x10006)) << 1;
    QTest::newRow("count 0") << exif(true, 0x112, 3, 0, be16(6)) << 1;
    // Four SHORTs need 8 bytes, so the field is read as an offset. 4000 lies far past the 32-byte
    // payload.
    QTest::newRow("four SHORTs at an offset past the end") << exif(true, 0x112, 3, 4, be32(4000)) << 1;
    // Offset 0xFFFFFFF0 plus the 8 bytes of two LONGs passes 2^32.
    QTest::newRow("LONGs at offset 0xFFFFFFF0") << exif(true, 0x112, 4, 2, be32(0xFFFFFFF0)) << 1;
    QTest::newRow("another tag only") << exif(true, 0x110, 3, 1, be16(6)) << 1;
    // The whole payload is 32 bytes, so an IFD at 400 lies outside it. An IFD at 4 would start
    // inside the TIFF header itself.
    QTest::newRow("IFD past the end") << exif(true, 0x112, 3, 1, be16(6), 400) << 1;
    QTest::newRow("IFD at 0xFFFFFFFF") << exif(false, 0x112, 3, 1, le16(6), 0xFFFFFFFF) << 1;
    QTest::newRow("IFD inside its own header") << exif(true, 0x112, 3, 1, be16(6), 4) << 1;
    // Tag 0x110 is used so that no entry could give 6. 60000 entries of 12 bytes would need
    // 720,000 bytes against the 32 present.
    QByteArray many = exif(true, 0x110, 3, 1, be16(6), 8, 60000); // claims 60000 entries, holds one
    QTest::newRow("60000 entries claimed") << many << 1;
    QByteArray badMagic = exif(true, 0x112, 3, 1, be16(6));
    badMagic[9] = 43;
    QTest::newRow("magic 43") << badMagic << 1;
    // "\0*" is 0x00 0x2A, a valid 42, so only the unknown "XX" byte order is at fault.
    QTest::newRow("byte order XX") << QByteArray("Exif\0\0XX\0*\0\0\0\x08", 14) << 1;
    QTest::newRow("TIFF header cut") << QByteArray("Exif\0\0MM\0*", 10) << 1;
    // Removing the first 6 bytes leaves a bare TIFF header with no "Exif\0\0" in front.
    QTest::newRow("no Exif name") << exif(true, 0x112, 3, 1, be16(6)).mid(6) << 1;
    QTest::newRow("empty") << QByteArray() << 1;
}

void tst_PictureCodecs::exifOrientation()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, orientation);
    QCOMPARE(Exif::Orientation(payload), orientation);
    // Every shorter prefix, the empty one included, must still read as an orientation of at least
    // 1.
    for (qsizetype cut = 0; cut < payload.size(); ++cut) // every shorter payload is safe to read
        QVERIFY(Exif::Orientation(payload.left(cut)) >= 1);
}

void tst_PictureCodecs::bmpLikePng_data()
{
    QTest::addColumn<BmpSamples::Spec>("spec");
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("tolerance");
    const QImage rgb = drawing(false), alpha = drawing(true);
    using S = BmpSamples::Spec;
    // The first two Spec values are the header size and bits per pixel, as the row names show.
    // They are followed by the compression, top-down, the four masks and whether the alpha mask is
    // left at 0.
    QTest::newRow("core 12, 24 bits") << S{12, 24} << rgb << 0;
    QTest::newRow("core 12, 8-bit table") << S{12, 8} << tableDrawing(200, false) << 0;
    QTest::newRow("40, 24 bits") << S{40, 24} << rgb << 0;
    QTest::newRow("40, 24 bits, top-down") << S{40, 24, 0, true} << rgb << 0;
    QTest::newRow("40, 32 bits") << S{40, 32} << rgb << 0;
    QTest::newRow("40, 16 bits 5-5-5") << S{40, 16} << rgb << 5;
    QTest::newRow("40, bit fields 5-6-5") << S{40, 16, 3, false, {0xF800, 0x7E0, 0x1F, 0}} << rgb << 5;
    QTest::newRow("40, bit fields blue-green-red") << S{40, 32, 3, false, {0xFF, 0xFF00, 0xFF0000, 0}} << rgb << 0;
    QTest::newRow("40, bit fields with alpha (6)")
        << S{40, 32, 6, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}} << alpha << 0;
    QTest::newRow("52, bit fields") << S{52, 32, 3, false, {0xFF0000, 0xFF00, 0xFF, 0}} << rgb << 0;
    QTest::newRow("56, bit fields with alpha")
        << S{56, 32, 3, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}} << alpha << 0;
    QTest::newRow("56, bit fields without alpha") << S{56, 32, 3, false, {0xFF0000, 0xFF00, 0xFF, 0}} << rgb << 0;
    QTest::newRow("56, an alpha mask left at 0")
        << S{56, 32, 3, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, true} << rgb << 0;
    QTest::newRow("56, 16-bit fields 4-4-4-4, top-down")
        << S{56, 16, 3, true, {0xF00, 0xF0, 0xF, 0xF000}} << alpha << 9;
    QTest::newRow("108, bit fields with alpha")
        << S{108, 32, 3, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}} << alpha << 0;
    QTest::newRow("108, 5-6-5, top-down") << S{108, 16, 3, true, {0xF800, 0x7E0, 0x1F, 0}} << rgb << 5;
    QTest::newRow("124, bit fields with alpha")
        << S{124, 32, 3, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}} << alpha << 0;
    QTest::newRow("124, 24 bits") << S{124, 24} << rgb << 0;
    QTest::newRow("40, 8-bit table") << S{40, 8} << tableDrawing(200, false) << 0;
    QTest::newRow("40, 4-bit table") << S{40, 4} << tableDrawing(16, false) << 0;
    QTest::newRow("40, 1-bit table") << S{40, 1} << tableDrawing(2, false) << 0;
    QTest::newRow("124, 8-bit table, top-down") << S{124, 8, 0, true} << tableDrawing(100, false) << 0;
    QTest::newRow("RLE8") << S{40, 8, 1} << tableDrawing(60, false) << 0;
    QTest::newRow("RLE8, skipped pixels") << S{40, 8, 1} << tableDrawing(60, true) << 0;
    QTest::newRow("RLE8, top-down") << S{40, 8, 1, true} << tableDrawing(60, true) << 0;
    QTest::newRow("RLE4") << S{40, 4, 2} << tableDrawing(16, false) << 0;
    QTest::newRow("RLE4, skipped pixels") << S{40, 4, 2} << tableDrawing(11, true) << 0;
    QTest::newRow("108, RLE4") << S{108, 4, 2} << tableDrawing(9, true) << 0;
}

// The BMP and the same picture written as PNG decode alike (alpha where the
// BMP carries it; skipped RLE pixels transparent).
void tst_PictureCodecs::bmpLikePng()
{
    QFETCH(BmpSamples::Spec, spec);
    QFETCH(QImage, picture);
    QFETCH(int, tolerance);
    // The BMP carries alpha only when an alpha mask is given and is not zeroed. Compressions 1 and
    // 2 are RLE8 and RLE4, whose skipped pixels decode transparent.
    const bool alpha = spec.masks[3] != 0 && !spec.zeroAlpha;
    const bool rle = spec.compression == 1 || spec.compression == 2;
    QImage expected = picture;
    // Without alpha or RLE, the PNG reference is made opaque so that both sides carry the same
    // alpha.
    if (!alpha && !rle)
        expected = picture.convertToFormat(QImage::Format_RGB32);
    // The reference goes through the project's PngDecoder; pngLikeQt ties that decoder to Qt's
    // reader separately.
    const DecodedImage png = decode(PngDecoder::Decode, encoded(expected, "png"));
    QVERIFY2(png.ok(), qPrintable(png.message));
    const DecodedImage bmp = decode(BmpDecoder::Decode, BmpSamples::Write(picture, spec));
    QVERIFY2(bmp.ok(), qPrintable(bmp.message));
    QCOMPARE(bmp.fullSize, QSize(37, 23));
    // Any RLE picture is expected with an alpha channel, even one with no skipped pixels.
    QCOMPARE(bmp.image.hasAlphaChannel(), alpha || rle);
    QVERIFY2(difference(bmp.image, png.image) <= tolerance, qPrintable(QString::number(difference(bmp.image, png.image))));
}

void tst_PictureCodecs::bmpRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    // A valid 24-bit file with a 40-byte header. The edits below rely on the standard layout:
    // header size at 14, width at 18, height at 22, bit count at 28 and compression at 30.
    const QByteArray good = BmpSamples::Write(drawing(false), {40, 24});
    const QByteArray rle = BmpSamples::Write(tableDrawing(60, false), {40, 8, 1});
    // Copies `b` and overwrites `bytes.size()` bytes at offset `at`.
    const auto with = [](QByteArray b, int at, QByteArray bytes) { return b.replace(at, bytes.size(), bytes); };
    const int unsupported = int(DecodeError::Unsupported), truncated = int(DecodeError::Truncated),
              corrupt = int(DecodeError::Corrupt);
    QTest::newRow("PNG inside") << with(good, 30, le32(5)) << unsupported << "unsupported compression 5 (a PNG inside)";
    QTest::newRow("JPEG inside") << with(good, 30, le32(4)) << unsupported << "unsupported compression 4";
    QTest::newRow("compression 9") << with(good, 30, le32(9)) << unsupported << "unsupported compression 9";
    QTest::newRow("header of 20 bytes") << with(good, 14, le32(20)) << unsupported << "unsupported header size 20";
    QTest::newRow("2 bits a pixel") << with(good, 28, le16(2)) << unsupported << "unsupported bit depth 2";
    // A 37-pixel row of 24 bits is 111 bytes padded to 112, so cutting 40 bytes ends the file
    // inside the last row.
    QTest::newRow("rows cut") << good.left(good.size() - 40) << truncated << "the file ends inside the pixel data";
    QTest::newRow("RLE cut") << rle.left(rle.size() - 30) << truncated << "the file ends inside the pixel data";
    QTest::newRow("header cut") << good.left(30) << truncated << "the file ends inside its header";
    // 54 bytes are exactly the 14-byte file header and the 40-byte info header.
    QTest::newRow("no pixels") << good.left(54) << truncated << "the file ends before its pixel data";
    QTest::newRow("no BM") << with(good, 0, "XM") << corrupt << "not a BMP file";
    QTest::newRow("width 0") << with(good, 18, le32(0)) << corrupt << "a width of 0 pixels";
    QTest::newRow("RLE8 of 24 bits") << with(good, 30, le32(1)) << corrupt << "RLE8 compression with 24 bits";
    // 0xF0F000 has its set bits in two separate runs.
    QTest::newRow("mask in two runs")
        << BmpSamples::Write(drawing(false), {40, 32, 3, false, {0xF0F000, 0xFF00, 0xFF, 0}}) << corrupt
        << "the bit field mask 0x00f0f000 is not one run of bits";
    // 3.6 × 10⁹ pixels is reported as TooLarge rather than Truncated, so the size check must come
    // before any pixel data is read.
    QTest::newRow("60000 x 60000") << with(with(good, 18, le32(60000)), 22, le32(60000)) << int(DecodeError::TooLarge)
                                   << "60000 × 60000 pixels";
}

void tst_PictureCodecs::bmpRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(QString, says);
    const DecodedImage r = decode(BmpDecoder::Decode, bytes);
    QCOMPARE(int(r.error), error);
    QVERIFY2(r.message.contains(says), qPrintable(r.message));
    // A refusal leaves no partial picture behind.
    QVERIFY(r.image.isNull());
}

void tst_PictureCodecs::pngLikeQt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QImage alpha = drawing(true);
    QTest::newRow("RGB") << encoded(drawing(false).convertToFormat(QImage::Format_RGB32), "png");
    QTest::newRow("RGBA") << encoded(alpha, "png");
    QTest::newRow("grey") << encoded(drawing(false).convertToFormat(QImage::Format_Grayscale8), "png");
    QTest::newRow("16-bit RGBA") << encoded(alpha.convertToFormat(QImage::Format_RGBA64), "png");
    QImage indexed = tableDrawing(12, false).convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> table = indexed.colorTable();
    // Whichever colour is entry 3 of the converted table becomes fully transparent, so the PNG
    // carries a tRNS chunk.
    table[3] = qRgba(0, 0, 0, 0); // a transparent entry (tRNS)
    indexed.setColorTable(table);
    QTest::newRow("colour table with tRNS") << encoded(indexed, "png");
    QTest::newRow("1-bit") << encoded(tableDrawing(2, false).convertToFormat(QImage::Format_Mono), "png");
    // Adam7-interlaced files written by another encoder, read from data/.
    QTest::newRow("ImageMagick Adam7 RGBA") << fixture("interlaced-rgba.png");
    QTest::newRow("ImageMagick Adam7 RGB") << fixture("interlaced-rgb.png");
    QTest::newRow("ImageMagick Adam7 colour table") << fixture("interlaced-palette.png");
    QTest::newRow("ImageMagick Adam7 grey 16-bit") << fixture("interlaced-gray16.png");
}

void tst_PictureCodecs::pngLikeQt()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!bytes.isEmpty());
    // Qt's own decode serves as the reference, converted to ARGB32 for difference().
    QImage qt = QImage::fromData(bytes, "png").convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!qt.isNull());
    const DecodedImage r = decode(PngDecoder::Decode, bytes);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.fullSize, qt.size());
    // The ARGB32 copy always reports an alpha channel, so the expectation comes down to whether
    // Qt's unconverted decode has one.
    QCOMPARE(r.image.hasAlphaChannel(), qt.hasAlphaChannel() && QImage::fromData(bytes, "png").hasAlphaChannel());
    // One step is allowed for rounding, such as 16-bit channels brought down to 8 bits.
    QVERIFY2(difference(r.image, qt) <= 1, qPrintable(QString::number(difference(r.image, qt))));
}

void tst_PictureCodecs::pngRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    const QByteArray good = encoded(drawing(false), "png");
    QByteArray badCrc = good;
    // Byte 29 comes after the 8-byte signature, the length, the type and IHDR's 13 data bytes, so
    // it is the first CRC byte.
    badCrc[29] = char(badCrc[29] ^ 0x55); // IHDR's CRC
    QByteArray huge = good;
    // Offsets 16..23 are IHDR's big-endian width and height. crcFixed then repairs the CRC so that
    // only the size is refused.
    huge.replace(16, 8, be32(60000) + be32(60000));
    QTest::newRow("cut in the pixels") << good.left(good.size() / 2) << int(DecodeError::Truncated)
                                       << "the file ends inside the pixel data";
    QTest::newRow("cut in the header") << good.left(20) << int(DecodeError::Truncated) << "the file ends inside its header";
    // Dropping the 8-byte signature leaves a file that starts with the IHDR length.
    QTest::newRow("no signature") << good.mid(8) << int(DecodeError::Corrupt) << "not a PNG file";
    QTest::newRow("IHDR CRC") << badCrc << int(DecodeError::Corrupt) << "IHDR: CRC error";
    QTest::newRow("60000 x 60000") << crcFixed(huge, 8) << int(DecodeError::TooLarge) << "60000 × 60000 pixels";
}

void tst_PictureCodecs::pngRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(QString, says);
    const DecodedImage r = decode(PngDecoder::Decode, bytes);
    QCOMPARE(int(r.error), error);
    QVERIFY2(r.message.contains(says), qPrintable(r.message));
}

void tst_PictureCodecs::jpegDecodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QImage>("like");
    QTest::addColumn<int>("tolerance");
    // Two flat halves meeting at x = 400, so pixels away from that edge keep their colour through
    // any scaling.
    QImage big(800, 600, QImage::Format_RGB32);
    big.fill(QColor(200, 60, 30));
    QPainter(&big).fillRect(400, 0, 400, 600, QColor(40, 90, 210));
    const QByteArray baseline = encoded(big, "jpeg"), progressive = encoded(big, "jpeg", true);
    const auto scaled = [&](QSize s) { return big.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); };
    QTest::newRow("full size") << baseline << QSize() << big << 8;
    // 100 × 75 is exactly an eighth of 800 × 600. 277 × 208 matches no such fraction and needs
    // scaling beyond the DCT.
    QTest::newRow("an eighth: DCT alone") << baseline << QSize(100, 75) << scaled({100, 75}) << 12;
    QTest::newRow("between scales") << baseline << QSize(277, 208) << scaled({277, 208}) << 12;
    QTest::newRow("progressive, reduced") << progressive << QSize(277, 208) << scaled({277, 208}) << 12;
    QTest::newRow("grey") << encoded(big.convertToFormat(QImage::Format_Grayscale8), "jpeg") << QSize()
                          << big.convertToFormat(QImage::Format_Grayscale8) << 8;
    QImage reference;
    reference.loadFromData(fixture("cmyk-reference.png"));
    // CMYK is checked against a reference PNG with a wide tolerance of 40.
    QTest::newRow("Adobe CMYK") << fixture("cmyk.jpg") << QSize() << reference << 40;
}

void tst_PictureCodecs::jpegDecodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, wanted);
    QFETCH(QImage, like);
    QFETCH(int, tolerance);
    DecodeRequest request;
    if (wanted.isValid())
        request.wantedSize = [wanted](QSize) { return wanted; };
    const DecodedImage r = decode(JpegDecoder::Decode, bytes, request);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // fullSize is the stored size, not the one asked for: 800 × 600 for reduced rows too, or 37 ×
    // 23 where the reference has that size.
    QCOMPARE(r.fullSize, like.size() == QSize(37, 23) ? QSize(37, 23) : QSize(800, 600));
    // Grey and CMYK sources are expected in RGB32 as well.
    QCOMPARE(r.image.format(), QImage::Format_RGB32);
    // Away from the edge between the halves, where scaling blends them.
    QImage got = r.image, want = like.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(got.size(), want.size());
    // The sample points are fractions of the picture, kept away from the middle. On 277 × 208,
    // (0.2, 0.5) gives int(55.2), int(103.5) = (55, 103).
    for (const QPointF f : {QPointF(0.2, 0.5), QPointF(0.8, 0.3), QPointF(0.05, 0.9), QPointF(0.95, 0.05)}) {
        const QPoint at(int(f.x() * (got.width() - 1)), int(f.y() * (got.height() - 1)));
        QVERIFY2(difference(got.copy(QRect(at, QSize(1, 1))), want.copy(QRect(at, QSize(1, 1)))) <= tolerance,
                 qPrintable(QStringLiteral("at %1,%2: %3 against %4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(got.pixel(at), 0, 16)
                                .arg(want.pixel(at), 0, 16)));
    }
}

void tst_PictureCodecs::jpegRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 90));
    const QByteArray baseline = encoded(img, "jpeg"), progressive = encoded(img, "jpeg", true);
    // Finds the SOF marker. Offset 5 skips the marker, the length and the precision byte, leaving
    // the height and the width, both set to `side`.
    const auto sized = [](QByteArray b, const char* sof, int side) {
        const qsizetype at = b.indexOf(QByteArray(sof, 2));
        b.replace(at + 5, 4, be16(side) + be16(side));
        return b;
    };
    QTest::newRow("cut") << baseline.left(baseline.size() / 2) << int(DecodeError::Truncated) << "Premature end of JPEG file";
    // 'h' and 'e' are 0x68 and 0x65, the first bytes of this text.
    QTest::newRow("not a JPEG") << QByteArray("hello, not a picture") << int(DecodeError::Corrupt)
                                << "Not a JPEG file: starts with 0x68 0x65";
    // A few hundred bytes claiming 16383 x 16383 pixels: a baseline file is
    // decoded reduced (and ends at once), a progressive one would need its
    // whole coefficient buffer first.
    QTest::newRow("progressive 16383 x 16383") << sized(progressive, "\xFF\xC2", 16383) << int(DecodeError::TooLarge)
                                               << "16383 × 16383 pixels in progressive scans need";
    // 16383² = 268,402,689 stays under the 2^28 = 268,435,456 limit, so the baseline file gets
    // past the size check and runs out of data. 60000² = 3.6 × 10⁹ is over the limit and is
    // refused as TooLarge.
    QTest::newRow("baseline 16383 x 16383") << sized(baseline, "\xFF\xC0", 16383) << int(DecodeError::Truncated)
                                            << "premature end of data segment";
    QTest::newRow("baseline 60000 x 60000") << sized(baseline, "\xFF\xC0", 60000) << int(DecodeError::TooLarge)
                                            << "60000 × 60000 pixels; at most 268 megapixels";
}

void tst_PictureCodecs::jpegRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(QString, says);
    DecodeRequest request; // as the picture tool asks
    // 2^28 pixels, the "268 megapixels" of the messages.
    request.maxPixels = qint64(1) << 28;
    // Fits the upright size in 600 × 416, keeping its aspect: 16383 × 16383 asks for 416 × 416.
    request.wantedSize = [](QSize upright) { return upright.scaled(600, 416, Qt::KeepAspectRatio); };
    const DecodedImage r = decode(JpegDecoder::Decode, bytes, request);
    QCOMPARE(int(r.error), error);
    QVERIFY2(r.message.contains(says), qPrintable(r.message));
}

void tst_PictureCodecs::progressAndCancel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cancel");
    // The drawing is enlarged to 400 × 300 so each format has more rows over which to report
    // progress.
    const QImage img = drawing(false).scaled(400, 300);
    const QList<std::pair<const char*, QByteArray>> files = {
        {"jpeg", encoded(img, "jpeg")}, {"progressive jpeg", encoded(img, "jpeg", true)},
        {"png", encoded(img, "png")}, {"bmp", BmpSamples::Write(img, {40, 24})}};
    // Four files, each with and without cancelling, make eight rows.
    for (int i = 0; i < files.size(); ++i)
        for (const bool cancel : {false, true})
            QTest::addRow("%s%s", files[i].first, cancel ? ", cancelled" : "") << files[i].second << cancel;
}

// A decode reports its progress up to 1000 and stops when told.
void tst_PictureCodecs::progressAndCancel()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cancel);
    // Chooses the decoder from the first bytes, with JPEG taken for anything that is neither BMP
    // nor PNG.
    const Decoder d = bytes.startsWith("BM")         ? BmpDecoder::Decode
                      : bytes.startsWith("\x89PNG") ? PngDecoder::Decode
                                                    : JpegDecoder::Decode;
    DecodeControl control;
    // Cancel is set before the decode begins, so the decoder has to look at it while decoding to
    // return Cancelled.
    control.cancel = cancel;
    DecodeRequest request;
    request.control = &control;
    const DecodedImage r = decode(d, bytes, request);
    QCOMPARE(r.error, cancel ? DecodeError::Cancelled : DecodeError::None);
    // A decode that completes must leave permille at exactly 1000.
    if (!cancel)
        QCOMPARE(control.permille.load(), 1000);
}

TV_REGISTER_TEST(tst_PictureCodecs);
#include "tst_PictureCodecs.moc"
