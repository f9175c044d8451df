#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <algorithm>
#include <atomic>
#include <functional>

// What the picture decoders (JPEG, PNG, BMP) share: what went wrong, how a
// caller bounds and steers a decode, and what comes back.

enum class DecodeError {
    None,
    Truncated,   // the data ends before the picture does
    Corrupt,     // the data breaks the format's rules
    Unsupported, // a valid file of a kind this decoder does not read
    TooLarge,    // its header claims more than the limits allow
    ReadFailed,  // the device failed
    Cancelled,   // DecodeControl::cancel was set
};

// A short text for the code; decoders put a more precise one (the library's
// own words, or what exactly is wrong) in DecodedImage::message.
QString DecodeErrorText(DecodeError error);

// Shared between the thread that decodes and the one that asked for it:
// `cancel` is read between rows (and passes), `permille` written there.
struct DecodeControl {
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0};
    bool cancelled() const { return cancel.load(std::memory_order_relaxed); }
    void report(qint64 done, qint64 total)
    {
        if (total > 0)
            permille.store(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)), std::memory_order_relaxed);
    }
};

struct DecodeRequest {
    // The size the caller wants, given the picture's upright size (after its
    // EXIF orientation); an empty answer (or no rule) decodes at full size.
    // A decoder returns exactly this size, reduced while it reads.
    std::function<QSize(QSize upright)> wantedSize;
    qint64 maxPixels = qint64(1) << 26;
    // Progressive and other multi-scan JPEGs hold every DCT coefficient of
    // the picture in memory before the first row comes out (2 bytes each):
    // above this many bytes they are refused from their header.
    qint64 maxCoefficientBytes = qint64(256) << 20;
    DecodeControl* control = nullptr;
    bool cancelled() const { return control && control->cancelled(); }
    void report(qint64 done, qint64 total) const
    {
        if (control)
            control->report(done, total);
    }
};

struct DecodedImage {
    DecodeError error = DecodeError::None;
    QString message;
    // Format_RGB32, or Format_ARGB32 where the file carries transparency;
    // upright, at the wanted size.
    QImage image;
    QSize fullSize; // the picture's own size, upright
    bool ok() const { return error == DecodeError::None; }
};

// A failure with its message (DecodeErrorText when `message` is empty).
DecodedImage DecodeFailure(DecodeError error, const QString& message = {});

// The wanted size of a request (empty: the full size), never larger than
// the picture.
QSize WantedSize(const DecodeRequest& request, QSize upright);

// Source column or row of destination index d when `src` indices are
// shown as `dest` (nearest pixel, by pixel centres).
inline int NearestIndex(int d, int dest, int src)
{
    return int((qint64(2 * d + 1) * src) / (qint64(2) * dest));
}
