/*
 * Fetches a page or style sheet and, depth first, the sheets it imports and links, handing each
 * document's style text to a sink as it arrives. HarvestWebColors parses that text into colour
 * rules; FetchStyleText concatenates it. start resets the counters, clock and report before a run,
 * and gather walks the documents. fetchDocument enforces the stop request, deadline, document cap
 * and byte allowance and records the outcome in the report. After stop, every later gather only
 * lists its address as not fetched; m_chain holds the keys on the current import path to skip
 * cycles, and m_location is the base relative references resolve against.
 */
#include "TCssParser.h"

#include "CssText.h"
#include "TRegex.h"

#include <QCoreApplication>
#include <QSet>
#include <QUrl>

using namespace cssparser;

// m_client reads m_options.http, which works because m_options is declared before m_client and is
// therefore already moved in.
TCssParser::TCssParser(THarvestOptions options)
    : m_options(std::move(options))
    , m_client(m_options.http)
{
}

void TCssParser::start(const QString& address)
{
    m_failed = false;
    m_documents = 0;
    m_pending = 0;
    m_bytes = 0;
    m_chain.clear();
    // The clock restarts on every HarvestWebColors or FetchStyleText call, giving each run a full
    // deadlineMs.
    m_deadline = QDeadlineTimer(m_options.deadlineMs, Qt::PreciseTimer);
    // The limits are copied into the report so HarvestReportText can quote them without the
    // options.
    m_report = THarvestReport{};
    m_report.address = address;
    m_report.deadlineMs = m_options.deadlineMs;
    m_report.maxTotalBytes = m_options.maxTotalBytes;
    m_report.maxDocuments = m_options.maxDocuments;
    m_report.maxRules = m_options.maxRules;
}

bool TCssParser::HarvestWebColors(const QString& address, TRules& rules)
{
    // Emptied first so the caller sees only this harvest's rules, even when it fails.
    rules.clear();
    start(address);
    gather(address, [&](const QString& styleText) {
        // rules accumulates across documents, so maxRules bounds the whole harvest. ParseRules
        // keeps the rules up to the limit and returns false. stop then gets an empty address, so
        // no address is added to notFetched for this.
        if (!ParseRules(styleText, rules, m_options.maxRules))
            stop(HarvestError::TooManyRules, QString());
    });
    // False after any failure or stop, including a document refused by the document cap.
    return !m_failed;
}

QString TCssParser::FetchStyleText(const QString& address)
{
    start(address);
    QString text;
    // A failed document contributes empty text; failures show only through failed() and report().
    gather(address, [&text](const QString& styleText) { text += styleText; });
    return text;
}

namespace {

// The searched part of a subject ends at its first NUL.
qsizetype nulOrEnd(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text.size() : nul;
}

// One shared copy of each distinct text: property names and literals repeat
// from rule to rule, and a large sheet holds many rules.
class TInterned {
public:
    // An equal text already in the set is returned rather than the new one, so repeated names and
    // values come back as copies of one stored QString that share its data.
    QString operator()(const QString& text) { return *m_texts.insert(text); }

private:
    QSet<QString> m_texts;
};

} // namespace

bool TCssParser::ParseRules(const QString& styleText, TRules& rules, qsizetype maxRules)
{
    const TCssExpressions& re = Expressions();
    TInterned interned;
    bool complete = true;
    // Every rule match ends with a "}", so none reaches past the last one
    // and the text after it can be left out: the matches stay the same,
    // but an unterminated tail no longer costs a scan to the end of the
    // text from each of its positions (quadratic in its length).
    const qsizetype lastClose = QStringView(styleText).left(nulOrEnd(styleText)).lastIndexOf(u'}');
    // With no "}" at all, lastClose is -1, the view is empty and no rule is matched. For
    // "a{color:red}x", lastClose is 11 and the first 12 characters are searched.
    re.rule.forEach(QStringView(styleText).left(lastClose + 1), [&](QStringView match) {
        const QStringView ruleText = TrimView(match);
        // selectorBody is matched twice: from the start for the selector, then from the end of
        // that match for the body. Returning true skips this rule and continues the scan; false
        // ends it.
        const std::optional<TRegex::Match> sel = re.selectorBody.match(ruleText);
        if (!sel)
            return true;
        const QString selector = Trim(ruleText.mid(sel->start, sel->length));
        QString body;
        if (const std::optional<TRegex::Match> b = re.selectorBody.match(ruleText, sel->end()))
            body = Trim(ruleText.mid(b->start, b->length));
        // Only rules whose body has a colour property with a recognised colour value are kept; the
        // others never count toward maxRules.
        if (!re.colorProperty.match(body))
            return true;
        if (FindColorValue(body).isEmpty())
            return true;
        // Checked before appending, so rules ends at exactly maxRules: with maxRules 3 and three
        // kept, the fourth colour rule ends the scan and the result is false. A negative maxRules
        // sets no limit.
        if (maxRules >= 0 && rules.size() >= maxRules) {
            complete = false;
            return false;
        }
        rules.append(TCSSRule{});
        // Each colour declaration in the body adds one prop and raises Count by one; Selector is
        // set to the same text each time.
        re.colorProperty.forEach(body, [&](QStringView m) {
            const QString value = FindColorValue(m);
            if (value.isEmpty())
                return true;
            TCSSRule& last = rules.last();
            ++last.Count;
            last.Selector = selector;
            // The intern table is local to this call, so sharing reaches only across the rules of
            // one style text.
            last.Props.append(TCSSProp{interned(CssPropertyName(m)), interned(value)});
            return true;
        });
        return true;
    });
    return complete;
}

QString TCssParser::chainKey(const QString& address)
{
    QString s = address.trimmed();
    const qsizetype q = s.indexOf(u'?');
    // Only the part before "?" is rewritten, so backslashes inside a query stay as they are.
    for (qsizetype i = 0; i < (q < 0 ? s.size() : q); ++i)
        if (s[i] == u'\\')
            s[i] = u'/';
    const QUrl url(s, QUrl::TolerantMode);
    if (!url.isValid())
        return s;
    return url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

QString HarvestProgressText(const THarvestProgress& progress)
{
    // The total is the larger of known and document, so the first number never exceeds the second.
    const QString name = TDocLocation::parse(progress.address).documentName;
    return QStringLiteral("Fetching %1 of %2: %3")
        .arg(progress.document)
        .arg(std::max(progress.known, progress.document))
        .arg(name.isEmpty() ? progress.address : name);
}

void TCssParser::stop(HarvestError why, const QString& address)
{
    // A later stop overwrites the reason. Each call adds its address, when it has one, to
    // notFetched.
    m_failed = true;
    m_report.stop = why;
    if (!address.isEmpty())
        m_report.notFetched.append(address);
}

QString TCssParser::fetchDocument(const QString& address, TDocLocation& location)
{
    // Parsed before any check, so the caller's location is set even when nothing is fetched; the
    // redirect callback below replaces it with the final target.
    location = TDocLocation::parse(address);
    // Checked in order: user stop, harvest deadline, document cap. The first two end the harvest.
    // The cap only records a failure with NetError::None, so each later document is refused and
    // recorded the same way.
    if (m_options.stopRequested && m_options.stopRequested()) {
        stop(HarvestError::Stopped, address);
        return {};
    }
    if (m_deadline.hasExpired()) {
        stop(HarvestError::DeadlineExceeded, address);
        return {};
    }
    if (m_documents >= m_options.maxDocuments) {
        m_failed = true;
        m_report.failures.append({address, NetError::None});
        return {};
    }
    ++m_documents;
    if (m_options.beforeFetch)
        m_options.beforeFetch();
    if (m_options.onRequest)
        m_options.onRequest(address);
    // known is this document plus those found and still waiting: document 3 with 8 pending shows
    // "3 of 11".
    THarvestProgress progress{m_documents, m_documents + m_pending, address, m_bytes};
    if (m_options.onProgress)
        m_options.onProgress(progress);
    // Lets the progress text and busy cursor paint before the GET waits on the network.
    QCoreApplication::processEvents();
    THttpCallLimits limits;
    limits.deadline = m_deadline;
    // The body cap is what remains of the harvest allowance and never negative: with 64 MiB
    // allowed and 60 MiB received, this document may bring at most 4 MiB.
    limits.maxBodyBytes = std::max<qint64>(0, m_options.maxTotalBytes - m_bytes);
    limits.stopRequested = m_options.stopRequested;
    if (m_options.onProgress)
        limits.onBytes = [&](qint64 received) {
            progress.bytes = m_bytes + received;
            m_options.onProgress(progress);
        };
    // The harvest's clock rather than the document's own when it ends first.
    const bool harvestClockFirst = m_deadline.remainingTime() <= m_options.http.deadlineMs;
    // Runs for each redirect target. It moves location to the target so references resolve against
    // it, and it puts the target's key on m_chain so an import back to it is skipped.
    const THttpResult r = m_client.get(address, [&](const QString& target) {
        location = TDocLocation::parse(target);
        m_chain.append(chainKey(target));
        if (m_options.onRequest)
            m_options.onRequest(target);
    }, limits);
    // Bytes of a failed GET count too, toward both progress and the allowance.
    m_bytes += r.bytesReceived;
    QCoreApplication::processEvents();
    if (!r.ok()) {
        // BodyTooLarge counts as the harvest's data limit only when the remaining allowance was
        // smaller than the per-document cap; otherwise it fails just this document. Any failure
        // not classed as a stop leaves the harvest running.
        if (r.error == NetError::Stopped)
            stop(HarvestError::Stopped, address);
        else if (m_bytes > m_options.maxTotalBytes
            || (r.error == NetError::BodyTooLarge && limits.maxBodyBytes < m_options.http.maxBodyBytes))
            stop(HarvestError::TooMuchData, address);
        else if (r.error == NetError::DeadlineExceeded && (harvestClockFirst || m_deadline.hasExpired()))
            stop(HarvestError::DeadlineExceeded, address);
        else {
            m_failed = true;
            m_report.failures.append({address, r.error});
        }
        return {};
    }
    // Byte for byte: one character per byte, no character-set conversion.
    return QString::fromLatin1(r.body);
}

QStringList TCssParser::resolved(const QStringList& references) const
{
    QStringList list;
    list.reserve(references.size());
    // Each reference resolves against m_location as it is now, so this must run before nested
    // gathers change it.
    for (const QString& ref : references)
        list.append(ResolveSheetUrl(ref));
    return list;
}

void TCssParser::gatherAll(const QStringList& addresses, const Sink& sink)
{
    // gather sets m_location to each fetched document. Restoring it after each child leaves it
    // describing the document whose references these are.
    const TDocLocation own = m_location;
    // The whole batch is added at once and each is removed as it starts, so progress counts the
    // siblings still waiting.
    m_pending += int(addresses.size());
    for (const QString& a : addresses) {
        --m_pending;
        gather(a, sink);
        m_location = own;
    }
}

// One document: its own style text goes to the sink as soon as it has
// arrived, and only the references it makes are kept while the documents
// it imports and links are gathered after it.
void TCssParser::gather(const QString& address, const Sink& sink)
{
    // Once a stop is recorded, every later address, repeats included, is listed instead of
    // fetched.
    if (m_report.stop != HarvestError::None) {
        m_report.notFetched.append(address);
        return;
    }
    // A key already on the current import path means a cycle; it is skipped without recording
    // anything.
    const QString key = chainKey(address);
    if (m_chain.contains(key))
        return;
    // On return the chain is cut back to its length before this document, which also drops
    // redirect keys added by fetchDocument. A sheet referred to again from elsewhere is therefore
    // fetched again.
    const qsizetype chainDepth = m_chain.size();
    m_chain.append(key);

    TDocLocation location;
    QString body = fetchDocument(address, location); // sets location, after redirects
    m_location = location;
    // After a failed fetch the body is empty, so the sink gets empty text and no references
    // follow.
    TDocumentScan scan = ScanDocument(body, IsStyleSheetName(location.documentName));
    // The body and the scan are released before descending, so only the resolved reference lists
    // stay alive at each depth.
    body = QString();
    const QStringList imports = resolved(scan.imports);
    const QStringList links = resolved(scan.links);
    // The sink gets this document's text before any of its imports or links, which gives the
    // harvest order.
    sink(scan.styleText);
    scan = TDocumentScan{};
    gatherAll(imports, sink);
    gatherAll(links, sink);
    m_chain.resize(chainDepth);
}

QString TCssParser::ResolveSheetUrl(const QString& reference) const
{
    if (reference.contains(QLatin1StringView("://")) && !Trim(TDocLocation::hostOf(reference)).isEmpty())
        return reference;
    if (reference.startsWith(QLatin1StringView("//")) || reference.startsWith(QLatin1StringView("\\\\"))) {
        const qsizetype sep = m_location.hostBase.indexOf(QLatin1StringView("://"));
        return m_location.hostBase.left(sep + 1) + reference;
    }
    // "/x.css" becomes hostBase + "/x.css"; "x.css" becomes pathBase + "x.css".
    if (reference.startsWith(u'/') || reference.startsWith(u'\\'))
        return m_location.hostBase + reference;
    return m_location.pathBase + reference;
}

// A new parser per call, so no state or clock is shared with another harvest.
bool cssparser::HarvestWebColors(const QString& address, TRules& rules)
{
    TCssParser parser;
    return parser.HarvestWebColors(address, rules);
}
