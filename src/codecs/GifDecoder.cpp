/*
 * Reads a GIF through giflib's record-by-record API, pulling bytes from a QIODevice through
 * readFromDevice. Decode walks the records in stream order. Extensions are drained, and a graphics
 * control block is kept until the next image descriptor takes it. Each image descriptor becomes a
 * GifFrameInfo. Only the first frame's pixels are decoded, by readRaster; skipRaster consumes the
 * LZW data of later frames so that the stream stays in step. GifCloser releases the giflib handle
 * on every return, and giflibFailure turns giflib's error code into a result carrying giflib's
 * text.
 */
#include "GifDecoder.h"

#include <gif_lib.h>

namespace {

// giflib's input callback. The device comes from the UserData that DGifOpen was given, and a
// failed read is reported as 0 bytes read.
int readFromDevice(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    if (length <= 0)
        return 0;
    const qint64 n = device->read(reinterpret_cast<char*>(buffer), length);
    return n < 0 ? 0 : int(n);
}

// Copies a giflib colour map into a GifColorTable. A null map, a map without colours or a count of
// 0 or less gives an empty table.
GifColorTable tableOf(const ColorMapObject* map)
{
    GifColorTable table;
    if (!map || !map->Colors || map->ColorCount <= 0)
        return table;
    table.reserve(map->ColorCount);
    for (int i = 0; i < map->ColorCount; ++i)
        table.append(GifColor{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return table;
}

// Uses giflib's own message for the code, and the generic DecodeFailed text when giflib has none.
GifDecodeResult giflibFailure(int code)
{
    GifDecodeResult r;
    r.error = GifError::DecodeFailed;
    const char* text = GifErrorString(code);
    r.message = text ? QString::fromLatin1(text) : GifErrorText(GifError::DecodeFailed);
    return r;
}

GifDecodeResult failure(GifError error)
{
    GifDecodeResult r;
    r.error = error;
    r.message = GifErrorText(error);
    return r;
}

// Closes the giflib handle on every path out of Decode().
struct GifCloser {
    GifFileType* gif;
    ~GifCloser()
    {
        // The error from closing is discarded, because by then the result has already been
        // decided.
        int ignored = 0;
        if (gif)
            DGifCloseFile(gif, &ignored);
    }
};

// Reads the raster of a frame into `indices` (width per row), putting the
// rows of an interlaced frame (passes from rows 0, 4, 2, 1 in steps of 8, 8,
// 4, 2) into display order.
bool readRaster(GifFileType* gif, int width, int height, bool interlaced, QByteArray& indices)
{
    // Sized width × height up front so that each DGifGetLine writes straight into its row. The
    // qsizetype products keep large row offsets from overflowing int.
    indices = QByteArray(qsizetype(width) * height, '\0');
    auto* base = reinterpret_cast<GifPixelType*>(indices.data());
    if (interlaced) {
        // For 10 rows, pass 1 fills rows 0 and 8, pass 2 row 4, pass 3 rows 2 and 6, and pass 4
        // rows 1, 3, 5, 7 and 9. Each row lands at its display position.
        static constexpr int start[4] = {0, 4, 2, 1};
        static constexpr int step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < height; y += step[pass])
                if (DGifGetLine(gif, base + qsizetype(y) * width, width) == GIF_ERROR)
                    return false;
        return true;
    }
    for (int y = 0; y < height; ++y)
        if (DGifGetLine(gif, base + qsizetype(y) * width, width) == GIF_ERROR)
            return false;
    return true;
}

// Skips the LZW data of a frame without decoding it.
bool skipRaster(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    // DGifGetCode hands back the first data block and DGifGetCodeNext each block after it. A null
    // block marks the end, after which the next record can be read.
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return false;
    while (block) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

namespace GifDecoder {

GifDecodeResult Decode(QIODevice& device)
{
    int error = 0;
    GifFileType* gif = DGifOpen(&device, readFromDevice, &error);
    if (!gif)
        return giflibFailure(error);
    GifCloser closer{gif};

    GifDecodeResult result;
    GifImage& image = result.image;
    image.screenSize = QSize(gif->SWidth, gif->SHeight);
    image.globalTable = tableOf(gif->SColorMap);
    image.backgroundIndex = gif->SBackGroundColor;

    // The last graphics control extension seen. It applies only to the image descriptor that
    // follows it.
    GraphicsControlBlock control{};
    bool haveControl = false;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return giflibFailure(gif->Error);
        if (type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* data = nullptr;
            if (DGifGetExtension(gif, &code, &data) == GIF_ERROR)
                return giflibFailure(gif->Error);
            // data[0] is the block's length. A graphics control block needs at least 4 bytes
            // before DGifExtensionToGCB may read it.
            if (code == GRAPHICS_EXT_FUNC_CODE && data && data[0] >= 4) {
                if (DGifExtensionToGCB(data[0], data + 1, &control) == GIF_OK)
                    haveControl = true;
            }
            // The remaining sub-blocks must be read through to the terminator. Otherwise the next
            // record type would be read from inside the extension.
            while (data) {
                if (DGifGetExtensionNext(gif, &data) == GIF_ERROR)
                    return giflibFailure(gif->Error);
            }
            continue;
        }
        // Any other record type is passed over.
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return giflibFailure(gif->Error);
        const GifImageDesc& desc = gif->Image;
        GifFrameInfo frame;
        frame.rect = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
        frame.interlaced = desc.Interlace;
        frame.localTable = tableOf(desc.ColorMap);
        // A frame with no preceding control block keeps GifFrameInfo's defaults.
        if (haveControl) {
            frame.transparentIndex = control.TransparentColor;
            frame.delayCentiseconds = control.DelayTime;
            frame.disposal = control.DisposalMode;
        }
        // Reset here so that one control block never carries over to a later frame.
        haveControl = false;
        const bool first = image.frames.isEmpty();
        if (first) {
            // The first frame is drawn on the screen: both must stay in bounds,
            // whatever the frame's own size.
            const qint64 screenW = std::max<qint64>(image.screenSize.width(), qint64(desc.Left) + desc.Width);
            const qint64 screenH = std::max<qint64>(image.screenSize.height(), qint64(desc.Top) + desc.Height);
            if (qint64(desc.Width) * desc.Height > MaxPixels || screenW * screenH > MaxPixels)
                return failure(GifError::TooLarge);
        }
        // A first frame with no area has no pixels to keep, but its LZW data is still consumed
        // through skipRaster.
        if (first && desc.Width > 0 && desc.Height > 0) {
            if (!readRaster(gif, desc.Width, desc.Height, desc.Interlace, image.firstFrameIndices))
                return giflibFailure(gif->Error);
        } else if (!skipRaster(gif)) {
            return giflibFailure(gif->Error);
        }
        image.frames.append(std::move(frame));
    }
    // A stream that terminates cleanly without any image descriptor is refused.
    if (image.frames.isEmpty())
        return failure(GifError::NoFrames);
    return result;
}

} // namespace GifDecoder
