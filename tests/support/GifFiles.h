/*
 * Opens a file for the GIF codec, which reads and writes devices; when the file will not open, the
 * codec is never called and the result carries OpenFailed and Qt's error text.
 */
#pragma once

#include "GifDecoder.h"
#include "GifEncoder.h"

#include <QFile>

// GIF files for tests: the codec works on devices, these open the file.
inline GifDecodeResult DecodeGifFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GifDecodeResult r;
        r.error = GifError::OpenFailed;
        r.message = file.errorString();
        return r;
    }
    return GifDecoder::Decode(file);
}

inline GifEncodeResult EncodeGifFile(const QImage& image, const QString& path)
{
    QFile file(path);
    // For a QFile, WriteOnly also truncates an existing file.
    if (!file.open(QIODevice::WriteOnly)) {
        GifEncodeResult r;
        r.error = GifError::OpenFailed;
        r.message = file.errorString();
        return r;
    }
    return GifEncoder::Encode(image, file);
}
