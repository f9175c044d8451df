#pragma once

#include "ImageDecoding.h"

#include <QIODevice>

// Windows and OS/2 bitmaps: the 12-byte core header and the 40, 52, 56, 64,
// 108 and 124-byte info headers; 1, 4 and 8 bits a pixel through the colour
// table, 16, 24 and 32 bits direct or through bit fields (with or without an
// alpha mask); bottom-up and top-down rows; RLE8 and RLE4.
namespace BmpDecoder {

// Reads the file from a seekable device. Only the rows and columns the
// wanted size needs are read and kept (nearest pixel), so a large bitmap
// shown small never lies in memory whole. Pixels that RLE data skips are
// transparent; an alpha mask whose pixels are all 0 is no alpha. A refusal
// says what is wrong ("unsupported compression 5", "the file ends inside
// the pixel data").
DecodedImage Decode(QIODevice& device, const DecodeRequest& request);

} // namespace BmpDecoder
