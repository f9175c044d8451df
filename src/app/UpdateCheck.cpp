/*
 * Decides whether a newer studio version exists by fetching a decimal number over HTTP on a worker
 * thread. SiteHost and SiteUrl build the address, VerdictFor turns the HTTP result into a verdict,
 * and TUpdateCheck runs the fetch. The worker thread and the finished handler share one
 * heap-allocated Answer: the worker fills it in, and the handler reads it back on the owner's
 * thread.
 */
#include "UpdateCheck.h"

#include "THttpClient.h"
#include "Version.h"

#include <QRegularExpression>
#include <QThread>

#include <memory>

namespace Update {

Verdict VerdictFor(const THttpResult& result, int ownVersion)
{
    if (!result.ok())
        return Verdict::Unreachable;
    // Between 1 and 9 digits with optional surrounding whitespace: " 1203\n" reads as 1203, while
    // "12a" or a 10-digit body is Unreadable. The digit limit keeps toInt within int range.
    static const QRegularExpression decimal(QStringLiteral("^\\s*(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch m = decimal.match(QString::fromLatin1(result.body));
    if (!m.hasMatch())
        return Verdict::Unreadable;
    // An equal version counts as Latest.
    return ownVersion >= m.captured(1).toInt() ? Verdict::Latest : Verdict::Newer;
}

QString SiteHost(const SettingsStore& settings)
{
    // A non-empty environment value replaces the stored host entirely; an empty one is ignored.
    const QString override = qEnvironmentVariable("TINTVALE_UPDATE_HOST");
    if (!override.isEmpty())
        return override;
    return settings.readString(SettingKey::UpdateHost).trimmed();
}

QUrl SiteUrl(const QString& host, const QString& path, bool https)
{
    // The host is pasted in as given, so "host:8080" keeps its port.
    return QUrl((https ? QStringLiteral("https://") : QStringLiteral("http://")) + host + path);
}

TUpdateCheck::TUpdateCheck(QObject* parent)
    : QObject(parent)
{
}

// A check still running when its owner goes (the studio quitting) is asked
// to stop and waited for (its transfer ends within 20 ms), so no thread
// outlives the application. The answer then goes nowhere.
TUpdateCheck::~TUpdateCheck()
{
    if (!m_thread)
        return;
    // Cutting the connection first stops the finished handler, which clears m_thread and emits,
    // from running against an object being destroyed.
    disconnect(m_thread, nullptr, this, nullptr);
    m_thread->requestInterruption();
    m_thread->wait();
    delete m_thread;
}

void TUpdateCheck::start(const QString& host, bool allowHttp)
{
    // A second start while a check runs is ignored; the running check's result is the one
    // reported.
    if (m_thread)
        return;
    struct Answer {
        Verdict verdict = Verdict::Unreachable;
        bool https = true;
    };
    // Shared ownership lets the Answer outlive whichever of the two lambdas finishes first.
    auto answer = std::make_shared<Answer>();
    m_thread = QThread::create([answer, host, allowHttp] {
        THttpClient client; // the fixed User-Agent and the 8-second read time-out
        THttpCallLimits limits;
        limits.deadline = QDeadlineTimer(kCheckMs); // one budget for both tries
        limits.stopRequested = [] { return QThread::currentThread()->isInterruptionRequested(); };
        const QString path = QStringLiteral("/updates/studio.dat");
        THttpResult r = client.get(SiteUrl(host, path, true).toString(), {}, limits);
        if (!r.ok() && r.error != NetError::HttpStatus && allowHttp && !limits.deadline.hasExpired()
            && !QThread::currentThread()->isInterruptionRequested()) {
            r = client.get(SiteUrl(host, path, false).toString(), {}, limits);
            answer->https = !r.ok();
        }
        answer->verdict = VerdictFor(r, Version::kNumber);
    });
    // With this as the context object, the handler runs on this object's thread even though the
    // worker thread emits finished.
    connect(m_thread, &QThread::finished, this, [this, answer] {
        m_thread->deleteLater();
        m_thread = nullptr;
        emit finished(answer->verdict, answer->https);
    });
    m_thread->start();
}

} // namespace Update
