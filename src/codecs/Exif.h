#pragma once

#include <QByteArray>
#include <QImage>

// The EXIF Orientation tag (0x0112) and what it does to a picture.
namespace Exif {

// The orientation 1..8 stored in an APP1 segment's payload ("Exif\0\0" and
// a TIFF structure), 1 when there is none or it cannot be trusted. The tag
// is read from the first IFD in any integer type (BYTE, SHORT, LONG and
// their signed kinds) and either byte order; every offset and count is
// checked against the payload before it is followed.
int Orientation(const QByteArray& payload);

// Orientations 5..8 stand the picture on its side: width and height swap.
inline bool SwapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }

// The stored picture turned upright: 2 mirrored, 3 turned half round, 4
// flipped, 5 transposed, 6 turned a quarter clockwise, 7 transversed, 8 a
// quarter anticlockwise. 1 and anything else leave it as it is.
QImage Upright(const QImage& stored, int orientation);

} // namespace Exif
