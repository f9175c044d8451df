/*
 * Decodes a PNG from a QIODevice into a QImage of the request's wanted size, using libpng's
 * row-by-row reader. Decode() checks the signature itself. It then gives libpng a read callback
 * and an error callback, and both reach one heap-held Session through libpng's error pointer. Any
 * failure, whether raised by libpng or by the code here, longjmps back to the setjmp in Decode(),
 * which destroys the libpng structures and returns the message kept in the Session. Rows become
 * 8-bit BGRA and are sampled to the nearest pixel as they arrive, or after the last pass when the
 * file is interlaced.
 */
#include "PngDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

namespace PngDecoder {

namespace {

// The state libpng's callbacks reach. libpng leaves its calls by longjmp,
// so the frames it jumps over hold nothing with a destructor: what needs
// one lives here and in Decode().
struct Session {
    QIODevice* device = nullptr;
    const DecodeRequest* request = nullptr;
    bool inPixels = false;
    bool said = false; // the message below is ours, not libpng's
    // The kind reported when libpng itself errors; fail() overwrites it with its own kind.
    DecodeError error = DecodeError::Corrupt;
    // A fixed array, so the text outlives the longjmp without needing a destructor; snprintf cuts
    // longer text to 199 characters.
    char message[200] = {};
    QImage out;
    // scratch takes any row no output row keeps; kept holds the wanted rows at full width while an
    // interlaced file is read.
    std::vector<png_byte> scratch, kept;
    // xs gives the source column of each output column; rowOut gives the output row of each source
    // row, or -1 when that row is dropped.
    std::vector<int> xs, rowOut;
};

// png_create_read_struct received the Session as its error pointer, so every callback can reach
// the Session this way.
Session* sessionOf(png_structp png) { return static_cast<Session*>(png_get_error_ptr(png)); }

// Keeps libpng's text only when fail() has not already written one, then jumps back to the setjmp
// in Decode().
[[noreturn]] void errorFn(png_structp png, png_const_charp message)
{
    Session* s = sessionOf(png);
    if (!s->said)
        std::snprintf(s->message, sizeof s->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors end a decode.
void warningFn(png_structp, png_const_charp) {}

// Failures found here leave libpng the same way its own errors do, so every exit runs the single
// cleanup after the setjmp.
[[noreturn]] void fail(png_structp png, DecodeError error, const char* text)
{
    Session* s = sessionOf(png);
    s->error = error;
    s->said = true;
    std::snprintf(s->message, sizeof s->message, "%s", text);
    png_longjmp(png, 1);
}

void readFn(png_structp png, png_bytep data, png_size_t length)
{
    Session* s = sessionOf(png);
    // A short read ends the decode as Truncated; inPixels picks whether the text blames the header
    // or the pixel data.
    const qint64 n = s->device->read(reinterpret_cast<char*>(data), qint64(length));
    if (n < 0)
        fail(png, DecodeError::ReadFailed, "the file cannot be read");
    if (n != qint64(length))
        fail(png, DecodeError::Truncated,
             s->inPixels ? "the file ends inside the pixel data" : "the file ends inside its header");
}

} // namespace

DecodedImage Decode(QIODevice& device, const DecodeRequest& request)
{
    // The Session lives on the heap, owned in the frame that calls setjmp, so its vectors and
    // image are freed on every return, including the one after a longjmp.
    auto session = std::make_unique<Session>();
    Session& s = *session;
    s.device = &device;
    s.request = &request;
    png_byte signature[8];
    // The signature is read before libpng starts; png_set_sig_bytes(8) later tells libpng these
    // bytes are already consumed.
    if (device.read(reinterpret_cast<char*>(signature), 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return DecodeFailure(DecodeError::Corrupt, QStringLiteral("not a PNG file (no PNG signature at its start)"));
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, errorFn, warningFn);
    if (!png)
        return DecodeFailure(DecodeError::TooLarge, QStringLiteral("no memory for the decoder"));
    png_infop info = png_create_info_struct(png);
    // These references are bound before setjmp and never reassigned after it, so they keep their
    // values when a longjmp returns here.
    QImage& out = s.out;
    std::vector<png_byte>& scratch = s.scratch;
    std::vector<png_byte>& kept = s.kept;
    std::vector<int>& xs = s.xs;
    std::vector<int>& rowOut = s.rowOut;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return DecodeFailure(s.error, QString::fromUtf8(s.message));
    }
    // Checked after setjmp because fail() needs the jump buffer to be set.
    if (!info)
        fail(png, DecodeError::TooLarge, "no memory for the decoder");
    png_set_read_fn(png, &s, readFn);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // The product is taken in 64 bits, so a 70000 × 70000 header gives 4.9e9 and does not wrap.
    // The message reports the limit in whole megapixels, rounded down.
    if (qint64(width) * height > request.maxPixels) {
        char text[120];
        std::snprintf(text, sizeof text, "%u × %u pixels; at most %lld megapixels", unsigned(width), unsigned(height),
                      static_cast<long long>(request.maxPixels / 1000000));
        fail(png, DecodeError::TooLarge, text);
    }
    const int colorType = png_get_color_type(png, info);
    // Decided from the file's own colour type and tRNS chunk before any transform is applied: a
    // palette or grey file with tRNS also gets alpha.
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // The transforms below make every row 4 bytes per pixel in BGRA order. Palettes and low depths
    // are expanded, 16-bit channels are scaled to 8, grey becomes RGB, and opaque files get a 0xFF
    // filler.
    png_set_expand(png);
    png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    png_set_bgr(png); // BGRA bytes: a QRgb on a little-endian machine
    if (!alpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // Any layout that still differs from 4 bytes per pixel after the transforms is refused rather
    // than misread.
    if (rowBytes != size_t(width) * 4)
        fail(png, DecodeError::Unsupported, "a pixel layout this decoder does not read");
    s.inPixels = true;

    const QSize full(static_cast<int>(width), static_cast<int>(height));
    const QSize wanted = WantedSize(request, full);
    out = QImage(wanted, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        fail(png, DecodeError::TooLarge, "no memory for the picture");
    xs.resize(size_t(wanted.width()));
    for (int x = 0; x < wanted.width(); ++x)
        xs[size_t(x)] = NearestIndex(x, wanted.width(), full.width());
    // Source rows that no output row claims stay -1; they are read into scratch and then
    // discarded.
    rowOut.assign(size_t(height), -1);
    for (int y = 0; y < wanted.height(); ++y)
        rowOut[size_t(NearestIndex(y, wanted.height(), full.height()))] = y;
    scratch.resize(rowBytes);
    // An interlaced file fills its rows pass by pass: the kept rows stay
    // whole until the last one.
    if (passes > 1)
        kept.resize(rowBytes * size_t(wanted.height()));
    const auto sample = [&](const png_byte* row, int oy) {
        const QRgb* in = reinterpret_cast<const QRgb*>(row);
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(oy));
        for (int ox = 0; ox < out.width(); ++ox)
            line[ox] = in[xs[size_t(ox)]];
    };
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            // Cancellation is checked once per source row and goes through fail(), so cleanup runs
            // the same way as for any error.
            if (request.cancelled())
                fail(png, DecodeError::Cancelled, "cancelled");
            const int oy = rowOut[y];
            // libpng merges each interlace pass into the row it is given, so a kept row must
            // receive the same buffer on every pass.
            png_bytep row = passes > 1 && oy >= 0 ? kept.data() + rowBytes * size_t(oy) : scratch.data();
            png_read_row(png, row, nullptr);
            if (passes == 1 && oy >= 0)
                sample(row, oy);
            // Progress counts rows across all passes. With 7 passes of 100 rows the total is 700,
            // and row 5 of pass 2 reports 2·100 + 5 + 1 = 206.
            request.report(qint64(pass) * height + y + 1, qint64(passes) * height);
        }
    // Interlaced rows are complete only after the final pass, so they are sampled here.
    if (passes > 1)
        for (int oy = 0; oy < out.height(); ++oy)
            sample(kept.data() + rowBytes * size_t(oy), oy);
    png_destroy_read_struct(&png, &info, nullptr);
    DecodedImage r;
    r.image = std::move(out);
    // fullSize is the file's own size, not the wanted size of the image.
    r.fullSize = full;
    return r;
}

} // namespace PngDecoder
