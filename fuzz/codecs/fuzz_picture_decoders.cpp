// Any bytes through the JPEG, PNG and BMP decoders and the EXIF orientation:
// the first byte picks the decoder and the size asked for (full, or fitted
// into a few pixels to 600), the rest is the file. A picture that decodes
// must have the size it promised.
#include "BmpDecoder.h"
#include "Exif.h"
#include "JpegDecoder.h"
#include "PngDecoder.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const int pick = data[0] % 4;
    if (pick == 3) {
        const int o = Exif::Orientation(bytes);
        if (o < 1 || o > 8)
            std::abort();
        return 0;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DecodeRequest request;
    request.maxPixels = qint64(1) << 24; // keeps a run's memory small
    request.maxCoefficientBytes = qint64(32) << 20;
    const int side = 4 + (data[0] / 4) * 10;
    if (data[0] / 4 != 0)
        request.wantedSize = [side](QSize upright) { return upright.scaled(side, side, Qt::KeepAspectRatio); };
    const DecodedImage r = pick == 0   ? JpegDecoder::Decode(buffer, request)
                           : pick == 1 ? PngDecoder::Decode(buffer, request)
                                       : BmpDecoder::Decode(buffer, request);
    if (r.ok()) {
        const QSize wanted = WantedSize(request, r.fullSize);
        if (r.image.size() != wanted || r.message.size() != 0)
            std::abort();
    } else if (r.message.isEmpty()) {
        std::abort(); // every refusal says why
    }
    return 0;
}
