/*
 * Writes a QImage as a single-frame GIF through giflib's encoder, using writeToDevice as the
 * output callback onto a QIODevice. Encode builds an exact palette and the index array entirely in
 * memory first. An image with too many colours is therefore refused before giflib is opened, and
 * nothing reaches the device. Only after that are the screen descriptor, the image descriptor and
 * the rows written. CountColors supplies the full count that is reported with TooManyColors.
 */
#include "GifEncoder.h"

#include <QHash>

#include <gif_lib.h>

#include <vector>

namespace {

// giflib's output callback. A failed write is reported as 0 bytes written.
int writeToDevice(GifFileType* gif, const GifByteType* buffer, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    const qint64 n = device->write(reinterpret_cast<const char*>(buffer), length);
    return n < 0 ? 0 : int(n);
}

GifEncodeResult failure(GifError error, QString message = {})
{
    GifEncodeResult r;
    r.error = error;
    // An empty message falls back to the standard text for the code.
    r.message = message.isEmpty() ? GifErrorText(error) : std::move(message);
    return r;
}

GifEncodeResult giflibFailure(int code)
{
    const char* text = GifErrorString(code);
    // Every giflib error during encoding is reported as WriteFailed, carrying giflib's text when
    // it has one.
    return failure(GifError::WriteFailed, text ? QString::fromLatin1(text) : QString());
}

} // namespace

namespace GifEncoder {

int CountColors(const QImage& source, int limit)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque, so colours that differ only in alpha count once, as they
            // do in Encode. Counting stops one past `limit`: with limit 256, the call returns 257
            // as soon as a 257th colour appears.
            seen.insert(line[x] | 0xFF000000u, 0);
            if (seen.size() > limit)
                return int(seen.size());
        }
    }
    return int(seen.size());
}

GifEncodeResult Encode(const QImage& source, QIODevice& device)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return failure(GifError::EmptyImage);
    if (source.width() > 65535 || source.height() > 65535)
        return failure(GifError::TooLarge);
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();

    // Index every distinct colour in scan order.
    QHash<QRgb, int> index;
    std::vector<QRgb> palette;
    std::vector<GifPixelType> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                // The 257th distinct colour ends the scan. The full count is then taken with a
                // limit of 2^24, which the 2^24 possible opaque colours cannot exceed, so that
                // count covers the whole image.
                if (palette.size() == 256) {
                    GifEncodeResult r = failure(GifError::TooManyColors);
                    r.colorCount = CountColors(image, 1 << 24);
                    return r;
                }
                it = index.insert(c, int(palette.size()));
                palette.push_back(c);
            }
            // The index always fits a byte, because at most 256 colours ever receive indices,
            // 0..255.
            pixels[std::size_t(y) * width + x] = GifPixelType(it.value());
        }
    }

    // The smallest power of two, starting from 2, that holds the palette. Five colours give 8, and
    // a single colour gives 2.
    int tableSize = 2;
    while (tableSize < int(palette.size()))
        tableSize *= 2;
    ColorMapObject* map = GifMakeMapObject(tableSize, nullptr);
    if (!map)
        return failure(GifError::WriteFailed);
    for (int i = 0; i < tableSize; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }

    int error = 0;
    GifFileType* gif = EGifOpen(&device, writeToDevice, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return giflibFailure(error);
    }
    // Colour resolution 8 and background index 0. The one frame covers the whole screen, is not
    // interlaced and has no local table.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR
              && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, pixels.data() + std::size_t(y) * width, width) != GIF_ERROR;
    // The first giflib error is kept before closing, so an error from closing cannot replace it.
    if (!ok)
        error = gif->Error;
    GifFreeMapObject(map);
    int closeError = 0;
    // EGifCloseFile is called on every path. Its error is used only when all the writing had
    // succeeded.
    if (EGifCloseFile(gif, &closeError) == GIF_ERROR && ok) {
        ok = false;
        error = closeError;
    }
    if (!ok)
        return giflibFailure(error);
    GifEncodeResult r;
    r.colorCount = int(palette.size());
    return r;
}

} // namespace GifEncoder
