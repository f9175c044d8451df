/*
 * Writes colours as a CSS :root block of custom properties. Bytes() walks the export list, caps
 * each name and falls back to "Color<n>" when it is empty. TUniqueNames then makes each name
 * distinct, and PropertyName() escapes it. Write() sends the resulting UTF-8 bytes to a device.
 */
#include "CssVarsWriter.h"

#include "HSLUtils.h"
#include "OkColor.h"
#include "TextLines.h"
#include "UniqueNames.h"

namespace CssVarsWriter {

QString PropertyName(const QString& name)
{
    QString out = QStringLiteral("--");
    out.reserve(2 * name.size() + 2);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name[i];
        const char16_t c = ch.unicode();
        // A valid surrogate pair is one character above U+FFFF, so both halves are copied together
        // unescaped.
        if (ch.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            out += ch;
            out += name[++i];
        } else if (c == 0 || ch.isSurrogate()) {
            out += QChar(0xFFFD);
        } else if (c < 0x20 || c == 0x7F) {
            out += QLatin1Char('\\');
            out += QString::number(c, 16);
            out += QLatin1Char(' ');
        } else if (c >= 0x80 || c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')
                   || (c >= 'a' && c <= 'z')) {
            out += ch;
        } else {
            out += QLatin1Char('\\');
            out += ch;
        }
    }
    return out;
}

QByteArray Bytes(const TExportList& list, Values values)
{
    QString text = QStringLiteral("@charset \"UTF-8\";\r\n:root {\r\n");
    text.reserve(text.size() + list.size() * 48);
    TUniqueNames names;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The name is capped at kMaxPaletteNameLength - 8 characters. An empty result falls back
        // to "Color" plus the 1-based position, so index 2 gives "Color3".
        QString name = CappedText(list.cssName(i), kMaxPaletteNameLength - 8);
        if (name.isEmpty())
            name = QStringLiteral("Color") + QString::number(i + 1);
        text += QLatin1String("  ");
        // take() is given the unescaped name, so duplicates are found before escaping.
        text += PropertyName(names.take(name));
        const TColor color = list.colors()[i];
        text += QLatin1String(": ");
        text += values == Values::Oklch ? OkColor::CssOklch(color)
                                        : QLatin1Char('#') + HSLUtils::ColorToHex(color).toLower();
        text += QLatin1String(";\r\n");
    }
    text += QStringLiteral("}\r\n");
    return text.toUtf8();
}

bool Write(QIODevice& device, const TExportList& list, Values values)
{
    const QByteArray b = Bytes(list, values);
    // Returns true only when the device took every byte; a short write or a -1 failure gives
    // false.
    return device.write(b) == b.size();
}

} // namespace CssVarsWriter
