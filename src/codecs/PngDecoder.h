#pragma once

#include "ImageDecoding.h"

#include <QIODevice>

// PNG through libpng: every colour type and depth, interlaced or not,
// transparency kept as alpha (16-bit channels rounded to 8).
namespace PngDecoder {

// Reads the file from the device's current position. Only the rows and
// columns the wanted size needs are kept (nearest pixel); an interlaced
// file keeps those rows at full width until its last pass. A refusal
// carries libpng's own message, or "the file ends inside the pixel data"
// when the data stops early.
DecodedImage Decode(QIODevice& device, const DecodeRequest& request);

} // namespace PngDecoder
