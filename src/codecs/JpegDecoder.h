#pragma once

#include "ImageDecoding.h"

#include <QIODevice>

// JPEG through libjpeg-turbo: baseline, progressive and multi-scan files in
// grey, YCbCr, RGB, CMYK and YCCK, turned upright by their EXIF orientation.
namespace JpegDecoder {

// Reads the file from the device's current position. The wanted size is
// reached by libjpeg's DCT-domain scaling (the smallest of 1/8 .. 8/8 that
// is not smaller) and a smooth reduction of what is left. Every decode has
// its own error manager: a refusal carries libjpeg's own message, and a
// file that ends early ("Premature end of JPEG file") is refused rather
// than shown with grey rows. Multi-scan files (progressive among them) are
// refused from their header when their coefficient buffer exceeds the
// request's limit, and libjpeg's own memory is bounded by it as well.
DecodedImage Decode(QIODevice& device, const DecodeRequest& request);

} // namespace JpegDecoder
