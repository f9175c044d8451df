/*
 * Builds the contrast analyzer's lists. Backgrounds are the favourites followed by White and
 * Black. Text colours are the candidates with brightness contrast against the chosen background.
 * Each report row adds the WCAG ratio and verdict, the APCA Lc value and the dichromacies where
 * the pair is hard to tell apart. TAnalyzerModel keeps a background index and a text index;
 * refresh and selectBackground rebuild the text list, which resets the text choice.
 */
#include "Analyzer.h"

#include "ColorDifference.h"
#include "DisplayColor.h"
#include "HSLUtils.h"

namespace Tools {

QList<AnalyzerEntry> AnalyzerBackgrounds(const QList<TFavColor>& favorites)
{
    QList<AnalyzerEntry> entries;
    entries.reserve(favorites.size() + 2);
    for (const TFavColor& f : favorites)
        entries.append({f.Name, f.Color});
    // The last two entries are always White then Black; backgroundColor relies on this order.
    entries.append({QStringLiteral("White"), clWhite});
    entries.append({QStringLiteral("Black"), clBlack});
    return entries;
}

QList<AnalyzerEntry> AnalyzerTextColors(const QList<AnalyzerEntry>& candidates, TColor background)
{
    QList<AnalyzerEntry> texts;
    for (const AnalyzerEntry& e : candidates) {
        // The candidates include White, Black and the background's own entry;
        // HasBrightnessContrast alone decides which are kept.
        if (HSLUtils::HasBrightnessContrast(background, e.color))
            texts.append(e);
    }
    return texts;
}

QList<ContrastRow> ContrastReport(const QList<AnalyzerEntry>& entries, TColor background)
{
    static constexpr struct {
        int mode;
        const char* name;
    } kDichromacies[] = {{ColorVision::Protanopia, "protanopia"},
                         {ColorVision::Deuteranopia, "deuteranopia"},
                         {ColorVision::Tritanopia, "tritanopia"}};
    QList<ContrastRow> rows;
    rows.reserve(entries.size());
    for (const AnalyzerEntry& e : entries) {
        ContrastRow row;
        row.entry = e;
        row.ratio = ContrastRatio(e.color, background);
        row.verdict = WcagVerdictFor(row.ratio);
        row.lc = ApcaContrast(e.color, background);
        for (const auto& d : kDichromacies) {
            // Names are added in the table's order: protanopia, deuteranopia, tritanopia.
            if (HardToTellApart(e.color, background, d.mode))
                row.hardToTellApartFor << QLatin1String(d.name);
        }
        rows.append(row);
    }
    return rows;
}

QString ContrastDetailText(const ContrastRow& row)
{
    QStringList lines;
    lines << row.entry.name + QStringLiteral(" (#") + HSLUtils::ColorToHex(row.entry.color) + QLatin1Char(')');
    lines << QStringLiteral("Contrast ratio ") + ContrastRatioText(row.ratio) + QStringLiteral(":1, WCAG ")
                 + WcagVerdictText(row.verdict) + QStringLiteral(", APCA Lc ") + ApcaContrastText(row.lc);
    // An empty list yields the "told apart" sentence.
    lines << (row.hardToTellApartFor.isEmpty()
                  ? QStringLiteral("Told apart in every simulated color vision.")
                  : QStringLiteral("Hard to tell apart for ") + row.hardToTellApartFor.join(QStringLiteral(", "))
                        + QLatin1Char('.'));
    return lines.join(QLatin1Char('\n'));
}

void TAnalyzerModel::refresh(const QList<TFavColor>& favorites)
{
    m_backgrounds = AnalyzerBackgrounds(favorites);
    // The list always holds at least White and Black. For example, with 5 favourites (7 entries),
    // an old index of 9 becomes 6, which is Black.
    if (m_background < 0)
        m_background = 0;
    else if (m_background >= m_backgrounds.size())
        m_background = int(m_backgrounds.size() - 1);
    rebuildTexts();
}

ToolsError TAnalyzerModel::selectBackground(int index)
{
    // An index out of range leaves the selection and the text list unchanged.
    if (index < 0 || index >= m_backgrounds.size())
        return ToolsError::BackgroundOutOfRange;
    m_background = index;
    rebuildTexts();
    return ToolsError::None;
}

bool TAnalyzerModel::selectText(int index)
{
    // Choosing a text colour does not rebuild any list.
    if (index < 0 || index >= m_texts.size())
        return false;
    m_text = index;
    return true;
}

TColor TAnalyzerModel::backgroundColor() const
{
    const qsizetype n = m_backgrounds.size();
    const int i = m_background < 0 ? 0 : m_background;
    // The last two indices return the fixed colours directly. With 3 favourites, n is 5: index 4
    // gives Black and index 3 gives White.
    if (i == n - 1)
        return clBlack;
    if (i == n - 2)
        return clWhite;
    return m_backgrounds.at(i).color;
}

TColor TAnalyzerModel::textColor() const
{
    // m_text is -1 when no candidate passed the contrast test; the sample then shows the
    // background colour for both.
    return m_text >= 0 && m_text < m_texts.size() ? m_texts.at(m_text).color : backgroundColor();
}

TAnalyzerModel::Sample TAnalyzerModel::sample(bool reverse) const
{
    const TColor bg = backgroundColor();
    const TColor fg = textColor();
    // reverse swaps the roles, giving text colour as background and background as text.
    return reverse ? Sample{fg, bg} : Sample{bg, fg};
}

void TAnalyzerModel::rebuildTexts()
{
    m_texts = AnalyzerTextColors(m_backgrounds, backgroundColor());
    // Any earlier text choice is dropped in favour of the first entry that passed.
    m_text = m_texts.isEmpty() ? -1 : 0;
}

} // namespace Tools
