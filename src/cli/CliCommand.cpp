/*
 * Holds the subcommand list that CliRegistrar objects fill as they are constructed, and parses
 * colour and number arguments. The list is a function-local static, so it exists before the first
 * registrar in any source file adds to it.
 */
#include "CliCommand.h"

#include "HSLUtils.h"

#include <cmath>

namespace {
std::vector<CliCommand>& registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}
} // namespace

const std::vector<CliCommand>& CliCommands()
{
    return registry();
}

CliRegistrar::CliRegistrar(const CliCommand& command)
{
    registry().push_back(command);
}

std::optional<TColor> ParseColorArgument(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    // "#ABC" or "1234567" fail here, before any hex decoding.
    if (digits.size() != 6)
        return std::nullopt;
    return HSLUtils::HexToColor(digits);
}

std::optional<double> ParseNumberArgument(const QString& text, double low, double high)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < low || v > high)
        return std::nullopt;
    return v;
}

QString FormatColor(TColor color)
{
    return HSLUtils::ColorToHex(color);
}
