/*
 * Shared helpers for the decoders: a standard text for each DecodeError, failure results that
 * carry it, and the clamping of a caller's wanted size.
 */
#include "ImageDecoding.h"

QString DecodeErrorText(DecodeError error)
{
    switch (error) {
    case DecodeError::None:
        return {};
    case DecodeError::Truncated:
        return QStringLiteral("the file ends inside the pixel data");
    case DecodeError::Corrupt:
        return QStringLiteral("the data is damaged");
    case DecodeError::Unsupported:
        return QStringLiteral("a kind of picture this decoder does not read");
    case DecodeError::TooLarge:
        return QStringLiteral("the picture is too large");
    case DecodeError::ReadFailed:
        return QStringLiteral("the file cannot be read");
    case DecodeError::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

DecodedImage DecodeFailure(DecodeError error, const QString& message)
{
    DecodedImage r;
    r.error = error;
    // A caller's message takes precedence; without one, the code's standard text is used.
    r.message = message.isEmpty() ? DecodeErrorText(error) : message;
    return r;
}

QSize WantedSize(const DecodeRequest& request, QSize upright)
{
    if (!request.wantedSize)
        return upright;
    const QSize w = request.wantedSize(upright);
    // An empty wanted size, or one larger than the picture in either direction, falls back to full
    // size, so a decoder only ever reduces. Asking for 800×600 of a 640×480 picture gives 640×480.
    if (w.isEmpty() || w.width() > upright.width() || w.height() > upright.height())
        return upright;
    return w;
}
