/*
 * Opens a picture file by its name's extension and turns it into an opaque RGB32 image, or into a
 * LoadedPicture carrying a PictureError and its message. LoadPicture checks the name, the path and
 * the file, then hands the open file either to the GIF path (first frame only) or to the JPEG, PNG
 * or BMP decoders. Those decoders receive pixel limits and, when an area is given, a target size.
 * Every failure goes through one helper, so the error and its text always agree.
 */
#include "PictureFile.h"

#include "BmpDecoder.h"
#include "GifDecoder.h"
#include "JpegDecoder.h"
#include "PictureGeometry.h"
#include "PngDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace Picture {

namespace {

// The returned picture carries the error and its text but keeps its default image.
LoadedPicture failure(PictureError error, const QString& path, const QString& detail = {})
{
    LoadedPicture r;
    r.error = error;
    r.message = PictureErrorText(error, path, detail);
    return r;
}

// Opaque RGB32; what was transparent lies on white.
QImage opaque(QImage image)
{
    // Transparent pixels are composited over white; images without alpha are only converted when
    // they are not RGB32 already.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        return flat;
    }
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

LoadedPicture loadGif(QFile& file, const QString& path)
{
    GifDecodeResult gif = GifDecoder::Decode(file);
    if (gif.error == GifError::TooLarge)
        return failure(PictureError::TooLarge, path, gif.message.isEmpty() ? GifErrorText(gif.error) : gif.message);
    if (!gif.ok()) {
        QString detail = gif.message.isEmpty() ? GifErrorText(gif.error) : gif.message;
        // giflib says only that a read failed; at the end of the file that
        // means the file stops before the picture does.
        if (file.atEnd())
            detail = QStringLiteral("the file ends inside the pixel data (%1)").arg(detail);
        return failure(PictureError::DecodeFailed, path, detail);
    }
    // Only the first frame is used, and a null or zero-sized one counts as a decoding failure.
    QImage frame = gif.image.firstFrameImage();
    if (frame.isNull() || frame.width() <= 0 || frame.height() <= 0)
        return failure(PictureError::DecodeFailed, path, GifErrorText(GifError::NoFrames));
    LoadedPicture r;
    r.image = opaque(std::move(frame));
    r.fullSize = r.image.size();
    return r;
}

LoadedPicture loadDecoded(QFile& file, const QString& path, Kind kind, QSize area, const LoadOptions& options)
{
    DecodeRequest request;
    request.control = options.control;
    request.maxPixels = kind == Kind::Jpeg ? kMaxJpegPixels : kMaxPixels;
    request.maxCoefficientBytes = kMaxJpegCoefficientBytes;
    // A target size is passed only when an area is given: always for JPEG, and for PNG and BMP
    // only with reduceEvery. The decoder may then return a smaller image, so fullSize is taken
    // from the decoder and not from the image.
    if (!area.isEmpty() && (kind == Kind::Jpeg || options.reduceEvery))
        request.wantedSize = [area](QSize upright) { return FitPicture(upright, area); };
    DecodedImage d = kind == Kind::Jpeg  ? JpegDecoder::Decode(file, request)
                     : kind == Kind::Png ? PngDecoder::Decode(file, request)
                                         : BmpDecoder::Decode(file, request);
    switch (d.error) {
    case DecodeError::None:
        break;
    case DecodeError::TooLarge:
        return failure(PictureError::TooLarge, path, d.message);
    case DecodeError::Cancelled:
        return failure(PictureError::Cancelled, path);
    case DecodeError::ReadFailed:
        // A read failure reports the file's own error string rather than the decoder's message.
        return failure(PictureError::Unreadable, path, file.errorString());
    default:
        return failure(PictureError::DecodeFailed, path, d.message);
    }
    LoadedPicture r;
    r.image = opaque(std::move(d.image));
    r.fullSize = d.fullSize;
    return r;
}

} // namespace

Kind KindOfFileName(const QString& path)
{
    // Only the last four characters are compared, case-insensitively: "Photo.JPG" and "x.jpeg"
    // both give Jpeg. The file's contents are not examined.
    const QString end = path.right(4).toLower();
    if (end == QLatin1String(".jpg") || end == QLatin1String("jpeg"))
        return Kind::Jpeg;
    if (end == QLatin1String(".gif"))
        return Kind::Gif;
    if (end == QLatin1String(".bmp"))
        return Kind::Bmp;
    if (end == QLatin1String(".png"))
        return Kind::Png;
    return Kind::None;
}

LoadedPicture LoadPicture(const QString& path, QSize area, const LoadOptions& options)
{
    const Kind kind = KindOfFileName(path);
    // The name is checked before the path exists, so a folder or missing path without a known
    // extension reports NotAPicture.
    if (kind == Kind::None)
        return failure(PictureError::NotAPicture, path);
    const QFileInfo info(path);
    if (info.isDir())
        return failure(PictureError::IsFolder, path);
    if (!info.exists())
        return failure(PictureError::Missing, path);
    if (!info.isFile())
        return failure(PictureError::NotAFile, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(PictureError::Unreadable, path, file.errorString());
    if (file.size() == 0)
        return failure(PictureError::Empty, path);
    LoadedPicture r = kind == Kind::Gif ? loadGif(file, path) : loadDecoded(file, path, kind, area, options);
    // Even a successful decode is rejected if the file reported an error while it was being read.
    if (r.ok() && file.error() != QFileDevice::NoError)
        return failure(PictureError::Unreadable, path, file.errorString());
    return r;
}

QString PictureErrorText(PictureError error, const QString& path, const QString& detail)
{
    // Falls back to the whole path when it has no file-name part, such as a path ending in a
    // separator.
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    switch (error) {
    case PictureError::None:
        return {};
    case PictureError::NotAPicture:
        return QStringLiteral("\"%1\" is not a picture the tool can open (GIF, JPEG, BMP or PNG).").arg(name);
    case PictureError::Missing:
        return QStringLiteral("The picture \"%1\" does not exist.").arg(name);
    case PictureError::IsFolder:
        return QStringLiteral("\"%1\" is a folder, not a picture.").arg(name);
    case PictureError::NotAFile:
        return QStringLiteral("\"%1\" is not a regular file.").arg(name);
    case PictureError::Unreadable:
        return QStringLiteral("The picture \"%1\" cannot be read: %2").arg(name, detail);
    case PictureError::Empty:
        return QStringLiteral("The picture \"%1\" is empty (0 bytes).").arg(name);
    case PictureError::TooLarge:
        return QStringLiteral("The picture \"%1\" is too large to open: %2.").arg(name, detail);
    case PictureError::DecodeFailed:
        return QStringLiteral("The picture \"%1\" cannot be decoded: %2").arg(name, detail);
    case PictureError::Cancelled:
        return QStringLiteral("Opening the picture \"%1\" was cancelled.").arg(name);
    }
    // Reached only for a value outside the listed errors.
    return {};
}

} // namespace Picture
