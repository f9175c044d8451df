/*
 * Turns harvest outcomes into English for the user. Each HarvestError gets one fixed phrase.
 * HarvestReportText builds a multi-line report from a THarvestReport: the stop reason with the
 * limit it hit, the addresses left unfetched, then the per-document failures. Sizes and durations
 * are worded in the largest unit that divides them exactly, and long lists are cut to ten named
 * entries plus a count of the rest.
 */
#include "HarvestError.h"

QString HarvestErrorText(HarvestError error)
{
    switch (error) {
    case HarvestError::None: return QStringLiteral("no error");
    case HarvestError::FetchFailed: return QStringLiteral("a page or style sheet could not be fetched");
    case HarvestError::InvalidAddress: return QStringLiteral("not an http:// or https:// address");
    case HarvestError::Busy: return QStringLiteral("a harvest is already running");
    case HarvestError::DeadlineExceeded: return QStringLiteral("the harvest took longer than allowed");
    case HarvestError::TooMuchData: return QStringLiteral("the pages and style sheets are larger than allowed");
    case HarvestError::TooManyRules: return QStringLiteral("the pages and style sheets hold more colour rules than allowed");
    case HarvestError::Stopped: return QStringLiteral("the harvest was stopped");
    }
    // Reached only for a value outside the named enumerators, such as one cast from an integer;
    // every named case returns above.
    return QStringLiteral("unknown harvest error");
}

namespace {

// One cap serves both the unfetched-address list and the failure lines: ten are named and the rest
// are only counted.
constexpr qsizetype kNamedAtMost = 10;

QString sizeText(qint64 bytes)
{
    // Exact multiples only: 16777216 gives "16 MiB", 2048 gives "2 KiB", 1536 gives "1536 bytes".
    // Zero and negative sizes fall through to bytes.
    if (bytes > 0 && bytes % (1 << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    if (bytes > 0 && bytes % (1 << 10) == 0)
        return QStringLiteral("%1 KiB").arg(bytes >> 10);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString durationText(int ms)
{
    // Whole seconds only: 60000 gives "60 s", 1500 gives "1500 ms".
    if (ms % 1000 == 0)
        return QStringLiteral("%1 s").arg(ms / 1000);
    return QStringLiteral("%1 ms").arg(ms);
}

// "a, b and 3 more" over the distinct entries, in order of first appearance.
QString listText(const QStringList& addresses)
{
    QStringList distinct = addresses;
    // removeDuplicates keeps the first occurrence of each entry, so first-appearance order
    // survives; with 12 distinct entries the text names 10 and ends " and 2 more".
    distinct.removeDuplicates();
    QString text = distinct.mid(0, kNamedAtMost).join(QStringLiteral(", "));
    if (distinct.size() > kNamedAtMost)
        text += QStringLiteral(" and %1 more").arg(distinct.size() - kNamedAtMost);
    return text;
}

} // namespace

QString HarvestReportText(const THarvestReport& report)
{
    QStringList lines;
    // At most one stop line is written, and only these three reasons carry a limit to quote;
    // Stopped adds no line here.
    if (report.stop == HarvestError::DeadlineExceeded)
        lines.append(QStringLiteral("The harvest of %1 was stopped when it reached its time limit of %2.")
                         .arg(report.address, durationText(report.deadlineMs)));
    else if (report.stop == HarvestError::TooMuchData)
        lines.append(QStringLiteral("The harvest of %1 was stopped when it had received more than %2.")
                         .arg(report.address, sizeText(report.maxTotalBytes)));
    else if (report.stop == HarvestError::TooManyRules)
        lines.append(QStringLiteral("The harvest of %1 was stopped when it had found %2 colour rules.")
                         .arg(report.address)
                         .arg(report.maxRules));
    // notFetched keeps repeats, and listText collapses them; failures below are not de-duplicated.
    if (report.stop != HarvestError::None && !report.notFetched.isEmpty())
        lines.append(QStringLiteral("Not fetched: %1.").arg(listText(report.notFetched)));
    for (qsizetype i = 0; i < report.failures.size() && i < kNamedAtMost; ++i) {
        const THarvestFailure& f = report.failures[i];
        // A failure with NetError::None is how fetchDocument records a document refused by the
        // document cap, so it is worded as that cap rather than a network error.
        if (f.error == NetError::None)
            lines.append(QStringLiteral("Not fetched: %1 (more than %2 documents).").arg(f.address).arg(report.maxDocuments));
        else
            lines.append(QStringLiteral("Could not fetch %1: %2.").arg(f.address, NetErrorText(f.error)));
    }
    // With 13 failures, ten lines name them and this line adds "3 more documents could not be
    // fetched.".
    if (report.failures.size() > kNamedAtMost)
        lines.append(QStringLiteral("%1 more documents could not be fetched.").arg(report.failures.size() - kNamedAtMost));
    // A clean report adds no line, so the result is an empty string.
    return lines.join(u'\n');
}
