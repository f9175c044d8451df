#pragma once

// A BMP writer for the decoder's tests: every header version, bit depth,
// bit-field layout, row order and RLE kind the decoder reads, written byte
// by byte as the format lays them out (Windows' BITMAPINFOHEADER family and
// OS/2's BITMAPCOREHEADER).

#include <QByteArray>
#include <QImage>
#include <QList>

#include <bit>
#include <vector>

namespace BmpSamples {

struct Spec {
    int header = 40;       // 12, 40, 52, 56, 108 or 124
    int bits = 24;         // 1, 4, 8, 16, 24, 32
    int compression = 0;   // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, 6 bit fields with alpha
    bool topDown = false;
    quint32 masks[4] = {}; // red, green, blue, alpha (bit fields)
    bool zeroAlpha = false; // an alpha mask, but every pixel's alpha 0 (as many writers leave it)
};

inline void put16(QByteArray& b, quint32 v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
inline void put32(QByteArray& b, quint32 v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A channel value (0..255) into a mask's bits, rounded.
inline quint32 toField(int value, quint32 mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const quint32 top = mask >> shift;
    return (quint32((value * top + 127) / 255) << shift) & mask;
}

// One RLE row (indices, -1 where a pixel is skipped) in RLE8 or RLE4: runs
// of one index as encoded runs, stretches of three or more differing indices
// in absolute mode, skipped pixels as deltas (or the rest of the row left
// by the end of the line).
inline void rleRow(QByteArray& out, const std::vector<int>& row, bool four)
{
    const int w = int(row.size());
    int x = 0;
    int lastSet = w - 1;
    while (lastSet >= 0 && row[size_t(lastSet)] < 0)
        --lastSet;
    while (x <= lastSet) {
        if (row[size_t(x)] < 0) {
            int n = 0;
            while (x + n <= lastSet && row[size_t(x + n)] < 0 && n < 255)
                ++n;
            out += char(0);
            out += char(2);
            out += char(n);
            out += char(0);
            x += n;
            continue;
        }
        int run = 1;
        while (x + run <= lastSet && row[size_t(x + run)] == row[size_t(x)] && run < 255)
            ++run;
        int literal = 0;
        while (x + literal <= lastSet && row[size_t(x + literal)] >= 0 && literal < 255
               && (x + literal + 1 > lastSet || row[size_t(x + literal + 1)] != row[size_t(x + literal)]))
            ++literal;
        if (run >= 2 || literal < 3) {
            const int v = row[size_t(x)];
            out += char(run);
            out += char(four ? (v << 4 | v) : v);
            x += run;
        } else {
            out += char(0);
            out += char(literal);
            QByteArray data;
            for (int i = 0; i < literal; ++i) {
                const int v = row[size_t(x + i)];
                if (!four)
                    data += char(v);
                else if (i % 2 == 0)
                    data += char(v << 4);
                else
                    data[data.size() - 1] = char(data[data.size() - 1] | v);
            }
            if (data.size() % 2)
                data += char(0);
            out += data;
            x += literal;
        }
    }
}

// The picture as a BMP. For 1, 4 and 8 bits its colours (at most 2^bits)
// make the colour table in order of first appearance; for RLE, pixels with
// alpha 0 are skipped. Alpha is written only through an alpha mask.
inline QByteArray Write(const QImage& source, const Spec& spec)
{
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    const bool rle = spec.compression == 1 || spec.compression == 2;
    QList<QRgb> table;
    std::vector<int> indices(size_t(w) * size_t(h), -1);
    if (spec.bits <= 8) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = img.pixel(x, y);
                if (rle && qAlpha(c) == 0)
                    continue;
                const QRgb opaque = c | 0xFF000000u;
                qsizetype i = table.indexOf(opaque);
                if (i < 0) {
                    i = table.size();
                    table.append(opaque);
                }
                indices[size_t(y) * size_t(w) + size_t(x)] = int(i);
            }
    }
    QByteArray pixels;
    const int stride = (w * spec.bits + 31) / 32 * 4;
    for (int i = 0; i < h; ++i) {
        const int y = spec.topDown ? i : h - 1 - i;
        if (rle) {
            std::vector<int> row(indices.begin() + qsizetype(y) * w, indices.begin() + qsizetype(y + 1) * w);
            rleRow(pixels, row, spec.compression == 2);
            pixels += char(0);
            pixels += char(i == h - 1 ? 1 : 0); // end of line, of the bitmap
            continue;
        }
        QByteArray line;
        quint32 acc = 0;
        int accBits = 0;
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            if (spec.bits <= 8) {
                acc = acc << spec.bits | quint32(indices[size_t(y) * size_t(w) + size_t(x)]);
                accBits += spec.bits;
                if (accBits == 8) {
                    line += char(acc);
                    acc = 0;
                    accBits = 0;
                }
            } else if (spec.bits == 24) {
                line += char(qBlue(c));
                line += char(qGreen(c));
                line += char(qRed(c));
            } else {
                const bool fields = spec.compression == 3 || spec.compression == 6;
                quint32 m[4] = {spec.masks[0], spec.masks[1], spec.masks[2], spec.masks[3]};
                if (!fields) {
                    if (spec.bits == 16) {
                        m[0] = 0x7C00, m[1] = 0x3E0, m[2] = 0x1F, m[3] = 0;
                    } else {
                        m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF, m[3] = 0;
                    }
                }
                const quint32 v = toField(qRed(c), m[0]) | toField(qGreen(c), m[1]) | toField(qBlue(c), m[2])
                                  | toField(spec.zeroAlpha ? 0 : qAlpha(c), m[3]);
                if (spec.bits == 16)
                    put16(line, v);
                else
                    put32(line, v);
            }
        }
        if (accBits > 0)
            line += char(acc << (8 - accBits));
        line.append(QByteArray(stride - line.size(), '\0'));
        pixels += line;
    }

    QByteArray info;
    const int entries = spec.bits <= 8 ? int(table.size()) : 0;
    if (spec.header == 12) {
        put32(info, 12);
        put16(info, quint32(w));
        put16(info, quint32(h));
        put16(info, 1);
        put16(info, quint32(spec.bits));
    } else {
        put32(info, quint32(spec.header));
        put32(info, quint32(w));
        put32(info, quint32(spec.topDown ? -h : h));
        put16(info, 1);
        put16(info, quint32(spec.bits));
        put32(info, quint32(spec.compression));
        put32(info, quint32(pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, quint32(entries));
        put32(info, 0);
        for (int i = 0; i < 4 && info.size() < spec.header; ++i)
            put32(info, spec.masks[i]);
        while (info.size() < spec.header)
            info += char(0); // colour space, end points, gamma, intent, profile: unused
    }
    QByteArray extra; // bit fields after a 40-byte header
    if (spec.header == 40 && (spec.compression == 3 || spec.compression == 6))
        for (int i = 0; i < (spec.compression == 6 ? 4 : 3); ++i)
            put32(extra, spec.masks[i]);
    QByteArray palette;
    for (const QRgb c : table) {
        palette += char(qBlue(c));
        palette += char(qGreen(c));
        palette += char(qRed(c));
        if (spec.header != 12)
            palette += char(0);
    }
    const quint32 offset = quint32(14 + info.size() + extra.size() + palette.size());
    QByteArray file("BM");
    put32(file, offset + quint32(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    return file + info + extra + palette + pixels;
}

} // namespace BmpSamples
