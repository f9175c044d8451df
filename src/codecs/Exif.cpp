/*
 * Finds the EXIF Orientation value in an APP1 payload and redraws a picture upright from it.
 * Orientation removes the six-byte "Exif\0\0" prefix, checks the TIFF byte-order mark and the
 * magic 42, and then walks the 12-byte entries of the first IFD only. Each of those reads goes
 * through a TiffReader, and has() is checked before it. integerValue decodes the first value of
 * one entry, and typeSize decides which TIFF types count as integers. Upright maps each output
 * pixel back to one source pixel, working on a 32-bit copy.
 */
#include "Exif.h"

namespace Exif {

namespace {

constexpr int kOrientationTag = 0x0112;

// Reads of the TIFF structure, each bounded by the payload's size.
class TiffReader {
public:
    TiffReader(const QByteArray& tiff, bool bigEndian) : m_data(tiff), m_big(bigEndian) {}
    // True when `bytes` bytes starting at `at` lie inside the payload, and false for any negative
    // offset or length. u8, u16 and u32 index the payload directly, so callers check this first.
    bool has(qint64 at, qint64 bytes) const { return at >= 0 && bytes >= 0 && at + bytes <= m_data.size(); }
    quint32 u8(qint64 at) const { return quint8(m_data[at]); }
    // Builds the value from single bytes in the chosen order: bytes 0x01 0x02 read as 0x0102
    // big-endian and as 0x0201 little-endian.
    quint32 u16(qint64 at) const { return m_big ? u8(at) << 8 | u8(at + 1) : u8(at) | u8(at + 1) << 8; }
    quint32 u32(qint64 at) const
    {
        return m_big ? u16(at) << 16 | u16(at + 2) : u16(at) | u16(at + 2) << 16;
    }

private:
    // Held by reference, so the reader must not outlive the QByteArray it was built on.
    const QByteArray& m_data;
    bool m_big;
};

// Bytes per value for TIFF types 1 BYTE, 3 SHORT and 4 LONG and for their signed kinds 6, 8 and 9.
// Every other type gives 0, which integerValue treats as no integer.
int typeSize(quint32 type)
{
    switch (type) {
    case 1:
    case 6:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
        return 4;
    default:
        return 0;
    }
}

// The first value of an integer entry at `entry` (12 bytes: tag, type,
// count, value), or 0 when its type is no integer or its value lies outside
// the payload. Values of up to 4 bytes in all stand in the entry itself;
// longer ones at the offset it holds.
qint64 integerValue(const TiffReader& r, qint64 entry)
{
    const quint32 type = r.u16(entry + 2);
    const int size = typeSize(type);
    if (size == 0)
        return 0;
    const qint64 count = r.u32(entry + 4);
    qint64 value = entry + 8;
    // A single SHORT (count 1, size 2) takes 2 bytes and sits in the entry's value field. Two
    // LONGs take 8 bytes and are read at the offset stored there. Only the first value's bytes are
    // checked, because only that value is read.
    if (count * size > 4) {
        value = r.u32(entry + 8);
        if (!r.has(value, size))
            return 0;
    }
    switch (type) {
    case 1: // BYTE
        return r.u8(value);
    case 6: // SBYTE
        return qint8(r.u8(value));
    case 3: // SHORT
        return r.u16(value);
    case 8: // SSHORT
        return qint16(r.u16(value));
    case 4: // LONG
        return r.u32(value);
    case 9: // SLONG
        return qint32(r.u32(value));
    default:
        return 0;
    }
}

} // namespace

int Orientation(const QByteArray& payload)
{
    if (!payload.startsWith(QByteArray("Exif\0\0", 6)))
        return 1;
    // Offsets inside the TIFF structure count from its own start, so the prefix is removed before
    // any offset is used.
    const QByteArray tiff = payload.mid(6);
    if (tiff.size() < 8)
        return 1;
    bool big = false;
    if (tiff.startsWith("MM"))
        big = true;
    else if (!tiff.startsWith("II"))
        return 1;
    const TiffReader r(tiff, big);
    if (r.u16(2) != 42)
        return 1;
    // Offset of the first IFD, relative to the TIFF start. The 2-byte entry count there must lie
    // in the payload.
    const qint64 ifd = r.u32(4);
    if (!r.has(ifd, 2))
        return 1;
    const qint64 entries = r.u16(ifd);
    for (qint64 i = 0; i < entries; ++i) {
        // Entries follow the 2-byte count at 12 bytes each. An entry that runs past the payload
        // ends the search with 1 instead of being read in part.
        const qint64 entry = ifd + 2 + 12 * i;
        if (!r.has(entry, 12))
            return 1;
        if (r.u16(entry) != kOrientationTag)
            continue;
        if (r.u32(entry + 4) < 1) // no value at all
            return 1;
        const qint64 v = integerValue(r, entry);
        // Values outside 1..8 fall back to 1, including the 0 that integerValue returns for
        // non-integer types.
        return v >= 1 && v <= 8 ? int(v) : 1;
    }
    return 1;
}

QImage Upright(const QImage& stored, int orientation)
{
    if (orientation < 2 || orientation > 8 || stored.isNull())
        return stored;
    // The pixel loop below reads every scan line as QRgb, so other depths are converted first.
    // 32-bit images are used as stored.
    const QImage src = stored.depth() == 32 ? stored : stored.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    const bool swap = SwapsAxes(orientation);
    QImage out(swap ? h : w, swap ? w : h, src.format());
    const int ow = out.width(), oh = out.height();
    for (int y = 0; y < oh; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < ow; ++x) {
            int sx = x, sy = y;
            // Each case gives the source pixel for output (x, y). For orientation 6 with a source
            // 4 wide and 3 high, the output is 3×4 and its (0,0) takes source (0,2), the
            // bottom-left pixel. The source's left column thus becomes the top row.
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            default: break;
            }
            line[x] = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
        }
    }
    return out;
}

} // namespace Exif
