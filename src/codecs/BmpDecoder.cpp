/*
 * Decodes a BMP file with a Windows or OS/2 header from a QIODevice into a QImage, resampled by
 * nearest neighbour to the size WantedSize picks for the request. Decode hands the device to a
 * one-use Reader, whose run reads and checks the header, bit-field masks and colour table, then
 * maps each output column and row to a picture column and row. It then decodes either plain padded
 * rows or an RLE4/RLE8 stream, writing only the picture rows that some output row uses. All
 * offsets are counted from the device's position when run starts, and every read is bounds-checked
 * against the bytes left from there. An alpha mask that leaves every pixel transparent is treated
 * as absent, and the picture is made opaque.
 */
#include "BmpDecoder.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace BmpDecoder {

namespace {

// Little-endian reads from raw bytes; the caller guarantees 2 or 4 readable bytes.
quint32 le16(const uchar* p) { return quint32(p[0]) | quint32(p[1]) << 8; }
quint32 le32(const uchar* p) { return le16(p) | le16(p + 2) << 16; }

// One channel of a bit-field pixel: the mask's bits moved down and widened
// (or narrowed) to 0..255.
struct Field {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;
    // Channel bits of 8 or more keep their top 8, so a 10-bit 1023 gives 255. Narrower ones are
    // scaled with rounding: a 5-bit 31 gives (7905+15)/31 = 255 and 16 gives (4080+15)/31 = 132. A
    // zero mask reads as 0.
    int value(quint32 pixel) const
    {
        if (bits == 0)
            return 0;
        const quint32 v = (pixel & mask) >> shift;
        if (bits >= 8)
            return int(v >> (bits - 8));
        return int((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
    }
};

// A zero mask is accepted and leaves the channel empty. Otherwise the mask must be one run of
// bits: shifted down, 0b111 plus one shares no bit with it, while 0b101 plus one is 0b110 and
// does.
bool makeField(quint32 mask, Field& f)
{
    f = {};
    if (mask == 0)
        return true;
    f.mask = mask;
    f.shift = std::countr_zero(mask);
    const quint32 down = mask >> f.shift;
    f.bits = std::popcount(down);
    return (down & (down + 1)) == 0; // contiguous
}

// offset is where the pixel data starts and paletteAt where the colour table starts, both from the
// file's start. Colour-table entries take 3 bytes under the 12-byte core header and 4 otherwise.
struct Header {
    qint64 offset = 0;
    int headerSize = 0;
    int width = 0;
    int height = 0; // rows, positive
    bool topDown = false;
    int bits = 0;
    quint32 compression = 0;
    quint32 colorsUsed = 0;
    quint32 masks[4] = {}; // red, green, blue, alpha
    bool bitFields = false;
    qint64 paletteAt = 0;
    int paletteEntryBytes = 4;
};

QString text(const char* what) { return QString::fromLatin1(what); }

class Reader {
public:
    Reader(QIODevice& device, const DecodeRequest& request) : m_device(device), m_request(request) {}

    DecodedImage run()
    {
        // Offsets in the file are relative to here, so the BMP may sit inside a larger device.
        m_start = m_device.pos();
        m_size = m_device.size() - m_start;
        if (DecodedImage refused = readHeader(); !refused.message.isEmpty())
            return refused;
        const QSize full(h.width, h.height);
        const QSize wanted = WantedSize(m_request, full);
        // The alpha format is chosen from the header; run may still drop to RGB32 once every pixel
        // has been seen.
        m_out = QImage(wanted, m_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (m_out.isNull())
            return DecodeFailure(DecodeError::TooLarge, text("no memory for the picture"));
        // m_xs maps each output column to the picture column it samples.
        m_xs.resize(size_t(wanted.width()));
        for (int x = 0; x < wanted.width(); ++x)
            m_xs[size_t(x)] = NearestIndex(x, wanted.width(), h.width);
        // The output row of each picture row, or -1 when it is not kept.
        m_rowOut.assign(size_t(h.height), -1);
        // Picture rows that no output row picks stay -1 and are never read or decoded.
        for (int y = 0; y < wanted.height(); ++y)
            m_rowOut[size_t(NearestIndex(y, wanted.height(), h.height))] = y;
        // Compression 1 is RLE8 and 2 is RLE4; readHeader has already matched each to its bit
        // depth.
        DecodedImage r = h.compression == 1 || h.compression == 2 ? readRle() : readRows();
        if (!r.message.isEmpty())
            return r;
        // m_anyAlpha is set when some pixel has non-zero alpha. If none has, the mask is taken as
        // unused: every pixel is made opaque and the image becomes RGB32. RLE pictures always keep
        // their alpha.
        if (m_alpha && !m_anyAlpha) { // an alpha mask with nothing in it
            for (int y = 0; y < m_out.height(); ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(m_out.scanLine(y));
                for (int x = 0; x < m_out.width(); ++x)
                    line[x] |= 0xFF000000u;
            }
            m_out = m_out.convertToFormat(QImage::Format_RGB32);
        }
        r.image = std::move(m_out);
        r.fullSize = full;
        return r;
    }

private:
    // at is relative to m_start; a read running past the data's end fails before seeking.
    bool readAt(qint64 at, qint64 bytes, uchar* into)
    {
        if (at < 0 || at + bytes > m_size || !m_device.seek(m_start + at))
            return false;
        return m_device.read(reinterpret_cast<char*>(into), bytes) == bytes;
    }

    DecodedImage readHeader()
    {
        // Room for the 14-byte file header plus the largest info header accepted, 124 bytes.
        uchar head[14 + 124] = {};
        // 18 bytes cover the file header and the info header's size field, which decides how much
        // more to read.
        if (m_size < 18 || !readAt(0, 18, head))
            return DecodeFailure(DecodeError::Truncated, text("the file ends inside its header"));
        if (head[0] != 'B' || head[1] != 'M')
            return DecodeFailure(DecodeError::Corrupt, text("not a BMP file (no \"BM\" at its start)"));
        h.offset = le32(head + 10);
        h.headerSize = int(le32(head + 14));
        const int size = h.headerSize;
        // Only these info-header sizes are accepted; 16 and 64 are treated as OS/2 headers.
        if (size != 12 && size != 16 && size != 40 && size != 52 && size != 56 && size != 64 && size != 108
            && size != 124)
            return DecodeFailure(DecodeError::Unsupported, QStringLiteral("unsupported header size %1").arg(quint32(size)));
        if (!readAt(14, size, head + 14))
            return DecodeFailure(DecodeError::Truncated, text("the file ends inside its header"));
        const uchar* info = head + 14;
        qint64 width = 0, height = 0;
        // The 12-byte core header stores width and height as unsigned 16-bit values and has no
        // compression or colour count.
        if (size == 12) {
            width = le16(info + 4);
            height = le16(info + 6);
            h.bits = int(le16(info + 10));
            h.paletteEntryBytes = 3;
        } else {
            // Signed 32-bit here; a negative height marks rows stored top to bottom.
            width = qint32(le32(info + 4));
            height = qint32(le32(info + 8));
            h.bits = int(le16(info + 14));
            // Always true here, since size is at least 40 in this branch apart from the 16-byte
            // header, which keeps compression and colour count at 0.
            if (size >= 20)
                h.compression = le32(info + 16);
            if (size >= 36)
                h.colorsUsed = le32(info + 32);
        }
        if (width <= 0)
            return DecodeFailure(DecodeError::Corrupt, QStringLiteral("a width of %1 pixels").arg(width));
        // INT32_MIN is rejected because its absolute value would not fit the int fields below.
        if (height == 0 || height == qint64(INT32_MIN))
            return DecodeFailure(DecodeError::Corrupt, QStringLiteral("a height of %1 pixels").arg(height));
        h.topDown = height < 0;
        height = std::abs(height);
        // Both factors are below 2^31, so the product fits in qint64. The message shows the limit
        // in whole megapixels.
        if (width * height > m_request.maxPixels)
            return DecodeFailure(DecodeError::TooLarge, QStringLiteral("%1 × %2 pixels; at most %3 megapixels")
                                                            .arg(width)
                                                            .arg(height)
                                                            .arg(m_request.maxPixels / 1000000));
        h.width = int(width);
        h.height = int(height);
        const int b = h.bits;
        if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32)
            return DecodeFailure(DecodeError::Unsupported, QStringLiteral("unsupported bit depth %1").arg(b));
        const quint32 c = h.compression;
        const bool os2 = size == 16 || size == 64;
        if (c == 1 && b != 8)
            return DecodeFailure(DecodeError::Corrupt, QStringLiteral("RLE8 compression with %1 bits a pixel").arg(b));
        if (c == 2 && b != 4)
            return DecodeFailure(DecodeError::Corrupt, QStringLiteral("RLE4 compression with %1 bits a pixel").arg(b));
        // Outside OS/2 headers, bit fields (compression 3, or 6 with alpha) need 16 or 32 bits a
        // pixel.
        if ((c == 3 || c == 6) && !os2 && b != 16 && b != 32)
            return DecodeFailure(DecodeError::Corrupt, QStringLiteral("bit fields with %1 bits a pixel").arg(b));
        // Compression 4 and 5 and anything above 3 other than 6 are refused, as is 3 under an OS/2
        // header.
        if ((c > 3 && c != 6) || (os2 && c == 3)) {
            const char* what = c == 4 ? " (a JPEG inside)" : c == 5 ? " (a PNG inside)" : "";
            return DecodeFailure(DecodeError::Unsupported, QStringLiteral("unsupported compression %1%2").arg(c).arg(text(what)));
        }
        h.paletteAt = 14 + size;
        if (c == 3 || c == 6) {
            h.bitFields = true;
            const int count = c == 6 ? 4 : 3;
            // Headers of 52 bytes or more hold the masks from byte 40, as many as fit: 52 gives
            // three and 56 or more give four.
            if (size >= 52) {
                for (int i = 0; i < 4 && 40 + 4 * i + 4 <= size; ++i)
                    h.masks[i] = le32(info + 40 + 4 * i);
            } else {
                // Shorter headers are followed by the masks, so the colour table starts after
                // them.
                uchar masks[16];
                if (!readAt(14 + size, 4 * count, masks))
                    return DecodeFailure(DecodeError::Truncated, text("the file ends inside its bit fields"));
                for (int i = 0; i < count; ++i)
                    h.masks[i] = le32(masks + 4 * i);
                h.paletteAt += 4 * count;
            }
            // Compression 3 under a header shorter than 56 has no alpha mask.
            if (c == 3 && size < 56)
                h.masks[3] = 0;
        } else if (b == 16) {
            h.masks[0] = 0x7C00;
            h.masks[1] = 0x03E0;
            h.masks[2] = 0x001F;
        } else if (b >= 24) {
            h.masks[0] = 0xFF0000;
            h.masks[1] = 0x00FF00;
            h.masks[2] = 0x0000FF;
        }
        for (int i = 0; i < 4; ++i)
            if (!makeField(h.masks[i], m_fields[i]))
                return DecodeFailure(DecodeError::Corrupt,
                                     QStringLiteral("the bit field mask %1 is not one run of bits")
                                         .arg(QStringLiteral("0x%1").arg(h.masks[i], 8, 16, QLatin1Char('0'))));
        // Only a non-zero alpha bit field gives alpha for non-RLE pixels.
        m_alpha = h.bitFields && h.masks[3] != 0;
        // RLE skips leave holes, so alpha is kept unconditionally.
        if (c == 1 || c == 2) // skipped pixels are transparent
            m_alpha = m_anyAlpha = true;
        if (b <= 8) {
            // A colour count of 0 or above 2^bits means the full table; an 8-bit file with count
            // 16 reads 16 entries.
            const qint64 most = qint64(1) << b;
            qint64 entries = h.colorsUsed == 0 || h.colorsUsed > most ? most : h.colorsUsed;
            // A table cut short by the pixel data keeps the entries before it.
            if (h.offset > h.paletteAt)
                entries = std::min<qint64>(entries, (h.offset - h.paletteAt) / h.paletteEntryBytes);
            std::vector<uchar> table(size_t(entries * h.paletteEntryBytes));
            if (entries > 0 && !readAt(h.paletteAt, qint64(table.size()), table.data()))
                return DecodeFailure(DecodeError::Truncated, text("the file ends inside its colour table"));
            // The palette always holds 2^bits entries, padded with black, so any index a pixel or
            // RLE code can hold is in range.
            m_palette.assign(size_t(most), qRgb(0, 0, 0));
            for (qint64 i = 0; i < entries; ++i) {
                const uchar* e = table.data() + i * h.paletteEntryBytes;
                // Table entries are stored blue, green, red.
                m_palette[size_t(i)] = qRgb(e[2], e[1], e[0]);
            }
        }
        if (h.offset >= m_size)
            return DecodeFailure(DecodeError::Truncated, text("the file ends before its pixel data"));
        return {};
    }

    // Alpha is taken from the mask only when m_alpha is set; any non-zero alpha marks the picture
    // as really using it.
    QRgb direct(quint32 pixel)
    {
        const int a = m_alpha ? m_fields[3].value(pixel) : 255;
        if (m_alpha && a != 0)
            m_anyAlpha = true;
        return qRgba(m_fields[0].value(pixel), m_fields[1].value(pixel), m_fields[2].value(pixel), a);
    }

    // 1-bit pixels are read from the byte's top bit down and 4-bit pixels take the high nibble
    // first; x is a picture column from m_xs.
    QRgb pixelOf(const uchar* row, int x)
    {
        switch (h.bits) {
        case 1:
            return m_palette[size_t((row[x >> 3] >> (7 - (x & 7))) & 1)];
        case 4:
            return m_palette[size_t((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4)];
        case 8:
            return m_palette[row[x]];
        case 16:
            return direct(le16(row + 2 * x));
        case 24: {
            const uchar* p = row + 3 * qint64(x);
            return direct(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16);
        }
        default:
            return direct(le32(row + 4 * qint64(x)));
        }
    }

    DecodedImage readRows()
    {
        // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, giving (72+31)/32*4 = 12
        // bytes.
        const qint64 stride = (qint64(h.width) * h.bits + 31) / 32 * 4;
        // The whole pixel area must fit, even though only the kept rows are read.
        const qint64 need = h.offset + stride * h.height;
        if (m_size < need)
            return DecodeFailure(DecodeError::Truncated,
                                 QStringLiteral("the file ends inside the pixel data, before its last row (%1 of %2 bytes)")
                                     .arg(m_size)
                                     .arg(need));
        std::vector<uchar> row(static_cast<size_t>(stride));
        const int outH = m_out.height();
        // py runs over the upright picture; fileRow undoes bottom-up storage, where the last
        // stored row is the top one.
        for (int py = 0; py < h.height; ++py) {
            const int oy = m_rowOut[size_t(py)];
            if (oy < 0)
                continue;
            // Cancellation is checked only before rows that are actually decoded.
            if (m_request.cancelled())
                return DecodeFailure(DecodeError::Cancelled);
            const qint64 fileRow = h.topDown ? py : h.height - 1 - py;
            if (!readAt(h.offset + fileRow * stride, stride, row.data()))
                return DecodeFailure(DecodeError::ReadFailed, m_device.errorString());
            QRgb* line = reinterpret_cast<QRgb*>(m_out.scanLine(oy));
            for (int ox = 0; ox < m_out.width(); ++ox)
                line[ox] = pixelOf(row.data(), m_xs[size_t(ox)]);
            // Progress counts output rows.
            m_request.report(oy + 1, outH);
        }
        return {};
    }

    // One decoded row of RLE indices (-1 where nothing was written) into
    // the output, when the row is kept.
    void flushRle(int fileRow, std::vector<int>& indices)
    {
        // fileRow counts rows in storage order; rows past the picture are dropped.
        if (fileRow >= h.height)
            return;
        const int py = h.topDown ? fileRow : h.height - 1 - fileRow;
        const int oy = m_rowOut[size_t(py)];
        if (oy >= 0) {
            QRgb* line = reinterpret_cast<QRgb*>(m_out.scanLine(oy));
            for (int ox = 0; ox < m_out.width(); ++ox) {
                const int i = indices[size_t(m_xs[size_t(ox)])];
                line[ox] = i < 0 ? qRgba(0, 0, 0, 0) : m_palette[size_t(i)];
            }
            // Progress here counts stored rows against the picture's height, not output rows.
            m_request.report(fileRow + 1, h.height);
        }
        // Indices are reset so the next row starts fully transparent.
        std::fill(indices.begin(), indices.end(), -1);
    }

    DecodedImage readRle()
    {
        // Everything from the pixel data to the end is read in one piece and parsed from memory.
        const qint64 bytes = m_size - h.offset;
        std::vector<uchar> data(static_cast<size_t>(bytes));
        if (!readAt(h.offset, bytes, data.data()))
            return DecodeFailure(DecodeError::ReadFailed, m_device.errorString());
        const bool four = h.compression == 2;
        std::vector<int> indices(size_t(h.width), -1);
        int x = 0, row = 0;
        size_t at = 0;
        // Pixels past the width are dropped, but x still advances, so a delta after an overlong
        // run stays consistent.
        const auto put = [&](int index) {
            if (x < h.width)
                indices[size_t(x)] = index;
            ++x;
        };
        const DecodedImage truncated = DecodeFailure(DecodeError::Truncated, text("the file ends inside the pixel data"));
        while (row < h.height) {
            if (at + 2 > data.size())
                return truncated;
            // A non-zero first byte is a run of n pixels of colour c; in RLE4, c holds two indices
            // used alternately, high nibble first.
            const int n = data[at], c = data[at + 1];
            at += 2;
            if (n > 0) {
                for (int i = 0; i < n; ++i)
                    put(four ? (i & 1 ? c & 0x0F : c >> 4) : c);
                continue;
            }
            // An end of line or end of bitmap writes the current row. After the end of bitmap,
            // rows not yet reached are left as they are.
            if (c == 0 || c == 1) { // end of line, end of bitmap
                flushRle(row++, indices);
                x = 0;
                if (c == 1)
                    break;
                if (m_request.cancelled())
                    return DecodeFailure(DecodeError::Cancelled);
            } else if (c == 2) { // delta
                if (at + 2 > data.size())
                    return truncated;
                const int dx = data[at], dy = data[at + 1];
                at += 2;
                // A delta moves dy rows down, writing each row passed, and dx columns right. x is
                // not reset, so the move is relative to the current column.
                for (int i = 0; i < dy && row < h.height; ++i)
                    flushRle(row++, indices);
                x += dx;
            } else { // c pixels as they are, padded to a 16-bit boundary
                // An absolute run of c literal pixels packs two per byte in RLE4 and is padded to
                // an even byte count: c=5 in RLE4 uses 3 bytes and skips 4.
                const size_t used = four ? size_t(c + 1) / 2 : size_t(c);
                const size_t padded = (used + 1) / 2 * 2;
                if (at + padded > data.size())
                    return truncated;
                for (int i = 0; i < c; ++i)
                    put(four ? (i & 1 ? data[at + size_t(i / 2)] & 0x0F : data[at + size_t(i / 2)] >> 4)
                             : data[at + size_t(i)]);
                at += padded;
            }
        }
        return {};
    }

    QIODevice& m_device;
    const DecodeRequest& m_request;
    qint64 m_start = 0;
    qint64 m_size = 0;
    Header h;
    Field m_fields[4];
    std::vector<QRgb> m_palette;
    bool m_alpha = false;
    bool m_anyAlpha = false;
    QImage m_out;
    std::vector<int> m_xs;
    std::vector<int> m_rowOut;
};

} // namespace

// A fresh Reader per call, since its state belongs to one decode; reading starts at the device's
// current position.
DecodedImage Decode(QIODevice& device, const DecodeRequest& request)
{
    Reader reader(device, request);
    return reader.run();
}

} // namespace BmpDecoder
