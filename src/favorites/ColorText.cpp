/*
 * Formats colours as text for the clipboard, the status line and automatic favourite names. Hex
 * text comes from HSLUtils::ColorToHex and OKLCH text from OkColor::CssOklch; the other forms join
 * the three channels with commas or dots.
 */
#include "ColorText.h"

#include "HSLUtils.h"
#include "OkColor.h"

namespace ColorText {

QString HexText(TColor color) { return HSLUtils::ColorToHex(color); }

QString HashHexText(TColor color) { return QLatin1Char('#') + HSLUtils::ColorToHex(color); }

QString RgbText(int red, int green, int blue)
{
    // The chained arg() calls fill the placeholders in order, so 255, 102 and 0 give "255,102,0".
    return QStringLiteral("%1,%2,%3").arg(red).arg(green).arg(blue);
}

QString RgbText(TColor color) { return RgbText(RedOf(color), GreenOf(color), BlueOf(color)); }

QString OklchText(TColor color) { return OkColor::CssOklch(color); }

QString DottedRgbText(int red, int green, int blue)
{
    return QStringLiteral("%1.%2.%3").arg(red).arg(green).arg(blue);
}

QString StatusRgbText(const QString& red, const QString& green, const QString& blue)
{
    // The three texts are joined exactly as given, so the number boxes' current contents appear
    // unchanged.
    return QStringLiteral("  RGB: ") + red + QLatin1Char('.') + green + QLatin1Char('.') + blue;
}

QString StatusRgbText(TColor color)
{
    return QStringLiteral("  RGB: ") + DottedRgbText(RedOf(color), GreenOf(color), BlueOf(color));
}

QString StatusHexText(TColor color) { return QStringLiteral("  HEX: #") + HSLUtils::ColorToHex(color); }

QString AutomaticName(int style, TColor color, qsizetype countAfter)
{
    switch (style) {
    case StyleHashHex:
        return HashHexText(color);
    case StyleRgb:
        return RgbText(color);
    case StyleNumbered:
        // countAfter already counts the new entry, so a fourth favourite is named "Color 4".
        return QStringLiteral("Color ") + QString::number(countAfter);
    default:
        return {};
    }
}

} // namespace ColorText
