/*
 * Decodes a JPEG with libjpeg from a QIODevice, reduced toward the caller's wanted size and turned
 * upright by its EXIF orientation. A heap-allocated Session holds libjpeg's structures and the
 * custom managers. Every callback reaches the Session by casting libjpeg's pointer back. Errors,
 * early ends and cancellation all leave by longjmp to the setjmp in Decode. That handler destroys
 * the decompressor and returns the recorded code and message. Decode reads the header, refuses
 * oversized pictures before any pixel buffer exists, picks libjpeg's scale, reads rows into a
 * QImage, and then scales to the exact size and applies the orientation.
 */
#include "JpegDecoder.h"

#include "Exif.h"

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <climits>
#include <csetjmp>
#include <cstring>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace JpegDecoder {

namespace {

// Bytes read from the device in each fill_input_buffer call.
constexpr int kBufferBytes = 64 * 1024;

// Everything one decode owns. libjpeg leaves its calls by longjmp on an
// error, so nothing with a destructor lives in the frames it jumps over:
// the state is here, on the heap, and the jump lands in Decode().
struct Session {
    jpeg_decompress_struct cinfo{};
    struct Errors {
        jpeg_error_mgr pub{};
        std::jmp_buf jump{};
        // Stays Corrupt unless a callback records a more precise code before jumping.
        DecodeError error = DecodeError::Corrupt;
        char message[JMSG_LENGTH_MAX] = {};
    } errors;
    struct Source {
        jpeg_source_mgr pub{};
        QIODevice* device = nullptr;
        JOCTET buffer[kBufferBytes];
    } source;
    struct Progress {
        jpeg_progress_mgr pub{};
        const DecodeRequest* request = nullptr;
    } progress;
    const DecodeRequest* request = nullptr;
    QImage image;
};

Session* sessionOf(j_common_ptr cinfo)
{
    // cinfo is the first member of Session.
    return reinterpret_cast<Session*>(cinfo);
}

// Records its own code and text, then leaves libjpeg the same way libjpeg's own errors do.
// snprintf cuts any text longer than the message buffer.
[[noreturn]] void fail(j_common_ptr cinfo, DecodeError error, const char* text)
{
    Session* s = sessionOf(cinfo);
    s->errors.error = error;
    std::snprintf(s->errors.message, sizeof s->errors.message, "%s", text);
    std::longjmp(s->errors.jump, 1);
}

// libjpeg's fatal errors land here. The formatted message is kept, and the code is left as already
// recorded, which is Corrupt unless something set it.
[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    Session* s = sessionOf(cinfo);
    (*cinfo->err->format_message)(cinfo, s->errors.message);
    std::longjmp(s->errors.jump, 1);
}

// Warnings pass, except the two that say the data ended early.
void emitMessage(j_common_ptr cinfo, int level)
{
    // libjpeg passes -1 for warnings and 0 or more for trace levels.
    if (level >= 0)
        return; // trace messages
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
        Session* s = sessionOf(cinfo);
        s->errors.error = DecodeError::Truncated;
        (*cinfo->err->format_message)(cinfo, s->errors.message);
        std::longjmp(s->errors.jump, 1);
    }
    // All other warnings are only counted, and decoding goes on.
    ++cinfo->err->num_warnings;
}

// Nothing to set up or release, because the device belongs to the caller.
void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    Session* s = sessionOf(reinterpret_cast<j_common_ptr>(cinfo));
    // Checked here as well, so that cancellation also works while libjpeg is waiting for header or
    // scan data.
    if (s->request->cancelled())
        fail(reinterpret_cast<j_common_ptr>(cinfo), DecodeError::Cancelled, "cancelled");
    const qint64 n = s->source.device->read(reinterpret_cast<char*>(s->source.buffer), kBufferBytes);
    if (n < 0)
        fail(reinterpret_cast<j_common_ptr>(cinfo), DecodeError::ReadFailed, "the file cannot be read");
    if (n == 0) {
        // The usual end of a short file: a fake end-of-image marker, and the
        // warning that emitMessage turns into a refusal.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        s->source.buffer[0] = 0xFF;
        s->source.buffer[1] = JPEG_EOI;
        s->source.pub.bytes_in_buffer = 2;
    } else {
        s->source.pub.bytes_in_buffer = size_t(n);
    }
    s->source.pub.next_input_byte = s->source.buffer;
    return TRUE;
}

// Skips `count` bytes, refilling the buffer as often as needed. A refill at end of file or after a
// failed read ends the decode through the jump. A count of 0 or less does nothing.
void skipInputData(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* src = cinfo->src;
    while (count > long(src->bytes_in_buffer)) {
        count -= long(src->bytes_in_buffer);
        (*src->fill_input_buffer)(cinfo);
    }
    if (count > 0) {
        src->next_input_byte += count;
        src->bytes_in_buffer -= size_t(count);
    }
}

// libjpeg calls this during its passes. Progress counts whole passes plus the part done of the
// current one: 1 of 3 passes done and 40 of 100 units into the next gives 140 of 300, which is 466
// permille.
void progressMonitor(j_common_ptr cinfo)
{
    Session* s = sessionOf(cinfo);
    if (s->request->cancelled())
        fail(cinfo, DecodeError::Cancelled, "cancelled");
    const jpeg_progress_mgr* p = cinfo->progress;
    if (p->total_passes > 0 && p->pass_limit > 0)
        s->request->report(qint64(p->completed_passes) * p->pass_limit + p->pass_counter,
                           qint64(p->total_passes) * p->pass_limit);
}

int orientationOf(const jpeg_decompress_struct& cinfo)
{
    // Uses the first saved APP1 marker that starts with the EXIF prefix and passes over other APP1
    // payloads. The list holds markers only because Decode calls jpeg_save_markers before reading
    // the header.
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1) {
            const QByteArray payload(reinterpret_cast<const char*>(m->data), int(m->data_length));
            if (payload.startsWith(QByteArray("Exif\0\0", 6)))
                return Exif::Orientation(payload);
        }
    return 1;
}

// The bytes of DCT coefficients a multi-scan file keeps for the whole
// picture: 64 coefficients of 2 bytes a block, every block of every
// component.
qint64 coefficientBytes(const jpeg_decompress_struct& cinfo)
{
    // A 4000×3000 picture with 4:2:0 chroma has 500×375 luma blocks and 250×188 blocks for each
    // chroma component. That makes 281,500 blocks and 36,032,000 bytes.
    qint64 blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        blocks += qint64(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks;
    return blocks * DCTSIZE2 * qint64(sizeof(JCOEF));
}

// One CMYK row to RGB32. Adobe's files (the common kind) store the inks
// inverted.
void cmykRow(const JSAMPLE* in, QRgb* out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        // Plain files are flipped into the inverted form first. Each channel is then scaled by k:
        // c 255 with k 128 gives red 128.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

} // namespace

DecodedImage Decode(QIODevice& device, const DecodeRequest& request)
{
    // Owned by this frame, which is where longjmp lands, so the Session is freed on failure paths
    // too.
    auto s = std::make_unique<Session>();
    s->request = &request;
    s->cinfo.err = jpeg_std_error(&s->errors.pub);
    s->errors.pub.error_exit = errorExit;
    s->errors.pub.emit_message = emitMessage;
    // Every failure below, from libjpeg or from fail(), returns here with a nonzero value. This
    // setjmp must run before the first libjpeg call that can fail.
    if (setjmp(s->errors.jump)) {
        jpeg_destroy_decompress(&s->cinfo);
        return DecodeFailure(s->errors.error, QString::fromUtf8(s->errors.message));
    }
    jpeg_create_decompress(&s->cinfo);
    jpeg_decompress_struct& cinfo = s->cinfo;
    s->source.device = &device;
    s->source.pub.init_source = initSource;
    s->source.pub.fill_input_buffer = fillInputBuffer;
    s->source.pub.skip_input_data = skipInputData;
    s->source.pub.resync_to_restart = jpeg_resync_to_restart;
    s->source.pub.term_source = termSource;
    cinfo.src = &s->source.pub;
    s->progress.pub.progress_monitor = progressMonitor;
    cinfo.progress = &s->progress.pub;
    // Keeps APP1 markers of up to 65535 bytes so that orientationOf can read EXIF once the header
    // is in.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);

    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        fail(reinterpret_cast<j_common_ptr>(&cinfo), DecodeError::Corrupt, "the file holds no picture");
    const QSize stored(int(cinfo.image_width), int(cinfo.image_height));
    const int orientation = orientationOf(cinfo);
    const QSize upright = Exif::SwapsAxes(orientation) ? stored.transposed() : stored;
    char text[200];
    // The limit applies to the stored size, before any reduction. The message rounds megapixels
    // down, so the default of 2^26 pixels shows as 67.
    if (qint64(stored.width()) * stored.height() > request.maxPixels) {
        std::snprintf(text, sizeof text, "%d × %d pixels; at most %lld megapixels", stored.width(), stored.height(),
                      static_cast<long long>(request.maxPixels / 1000000));
        fail(reinterpret_cast<j_common_ptr>(&cinfo), DecodeError::TooLarge, text);
    }
    // Only multi-scan files keep the whole coefficient array, so baseline files skip this check.
    if (jpeg_has_multiple_scans(&cinfo)) {
        const qint64 bytes = coefficientBytes(cinfo);
        if (bytes > request.maxCoefficientBytes) {
            std::snprintf(text, sizeof text,
                          "%d × %d pixels in %s scans need %lld MB of coefficients; at most %lld MB",
                          stored.width(), stored.height(), cinfo.progressive_mode ? "progressive" : "separate",
                          static_cast<long long>(bytes >> 20),
                          static_cast<long long>(request.maxCoefficientBytes >> 20));
            fail(reinterpret_cast<j_common_ptr>(&cinfo), DecodeError::TooLarge, text);
        }
    }
    // libjpeg's own bound (it has no backing store, so a buffer beyond it is
    // an error rather than gigabytes).
    cinfo.mem->max_memory_to_use = long(std::min<qint64>(request.maxCoefficientBytes + (qint64(64) << 20), LONG_MAX));

    const QSize wantedUpright = WantedSize(request, upright);
    // The scale is chosen in stored orientation, so for orientations 5..8 the upright wanted size
    // is swapped back.
    const QSize wanted = Exif::SwapsAxes(orientation) ? wantedUpright.transposed() : wantedUpright;
    cinfo.scale_denom = 8;
    cinfo.scale_num = 8;
    // Picks the smallest m/8 whose rounded-up output still covers the wanted size, so the final
    // scaling only reduces. A 4000×3000 picture wanted at 800×600 gives m 2 and 1000×750. At
    // 3500×2900 it stays at 8/8.
    for (unsigned m = 1; m < 8; ++m) {
        const qint64 w = (qint64(stored.width()) * m + 7) / 8, h = (qint64(stored.height()) * m + 7) / 8;
        if (w >= wanted.width() && h >= wanted.height()) {
            cinfo.scale_num = m;
            break;
        }
    }
    // CMYK and YCCK both come out as CMYK and are converted row by row. Every other colour space
    // comes out as BGRX, which matches RGB32's byte layout on little-endian machines, so those
    // rows go straight into the image.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    // output_width and output_height already include the chosen scale.
    s->image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (s->image.isNull())
        fail(reinterpret_cast<j_common_ptr>(&cinfo), DecodeError::TooLarge, "no memory for the picture");
    JSAMPLE* cmykLine = nullptr;
    // CMYK rows pass through a separate 4-bytes-a-pixel buffer from libjpeg's image pool, which is
    // released with the decompressor.
    if (cmyk)
        cmykLine = static_cast<JSAMPLE*>((*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                                  size_t(cinfo.output_width) * 4));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Cancellation is checked before every row.
        if (request.cancelled())
            fail(reinterpret_cast<j_common_ptr>(&cinfo), DecodeError::Cancelled, "cancelled");
        const int y = int(cinfo.output_scanline);
        QRgb* line = reinterpret_cast<QRgb*>(s->image.scanLine(y));
        JSAMPROW row = cmyk ? cmykLine : reinterpret_cast<JSAMPROW>(line);
        // A row that does not come out is treated as a short file.
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            fail(reinterpret_cast<j_common_ptr>(&cinfo), DecodeError::Truncated, "the file ends inside the pixel data");
        if (cmyk)
            cmykRow(cmykLine, line, int(cinfo.output_width), cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Sets progress to 1000 permille, whatever the monitor last reported.
    request.report(1, 1);

    QImage image = std::move(s->image);
    // Reduction in eighths seldom hits the wanted size exactly, so smooth scaling finishes it in
    // stored orientation. Turning upright afterwards gives the upright wanted size.
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DecodedImage result;
    result.image = Exif::Upright(image, orientation);
    // The full upright size, reported even when the image itself was reduced.
    result.fullSize = upright;
    return result;
}

} // namespace JpegDecoder
