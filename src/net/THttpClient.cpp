/*
 * Fetches one web address into memory without a network manager: get cleans and checks the
 * address, then loops over hops, calling fetchOnce for each request and following redirects
 * itself. fetchOnce opens a plain or TLS socket, sends one GET and feeds the bytes to
 * THttpResponseReader inside a local event loop until the reader finishes, the socket fails, a
 * timer fires or the caller asks to stop. One deadline and one byte budget are shared by all hops
 * of a get, so a redirect chain cannot outlast or outgrow the limits of a single call.
 */
#include "THttpClient.h"

#include "THttpResponseReader.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

// How far the network thread may read ahead of this one (bytes).
constexpr qint64 kReadAheadBytes = 256 * 1024;

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https");
}

// Browsers read a back-slash in the path of a web address as "/"; so does
// this client. The query and fragment are left alone.
QString slashed(const QString& address)
{
    QString s = address;
    // The replacement stops at the first "?" or "#", whichever comes first; e.g. "a\b?x\y" becomes
    // "a/b?x\y".
    qsizetype end = s.size();
    for (const QChar stop : {u'?', u'#'}) {
        const qsizetype at = s.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    for (qsizetype i = 0; i < end; ++i)
        if (s[i] == u'\\')
            s[i] = u'/';
    return s;
}

// Nothing for an invalid, non-web or host-less address; otherwise user information and fragment
// are stripped so they never reach the request, and an empty path becomes "/" so the request line
// always has a target.
std::optional<QUrl> absoluteWebUrl(const QUrl& url)
{
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty())
        return std::nullopt;
    QUrl u = url;
    u.setUserInfo(QString());
    u.setFragment(QString());
    if (u.path().isEmpty())
        u.setPath(QStringLiteral("/"));
    return u;
}

bool isRedirect(int status)
{
    // Only these count as redirects; 300, 304 and the rest fall through to the 2xx check in get
    // and fail as HttpStatus.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "host" or "host:port" as the Host header wants it (IPv6 in brackets).
QByteArray hostHeader(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1();
}

} // namespace

THttpClient::THttpClient(THttpOptions options)
    : m_options(std::move(options))
{
}

THttpClient::~THttpClient() = default;

THttpClient::THop THttpClient::fetchOnce(const QUrl& url, const QDeadlineTimer& deadline, qint64 cap,
                                         const std::function<bool()>& stopRequested,
                                         const std::function<void(qint64)>& onBytes)
{
    THop hop;
    const bool secure = url.scheme() == QLatin1StringView("https");
    std::unique_ptr<QTcpSocket> socket;
    if (secure)
        socket = std::make_unique<QSslSocket>();
    else
        socket = std::make_unique<QTcpSocket>();
    socket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // Reading stops while this much waits unread, so a server can never be
    // more than this far ahead of the parser.
    socket->setReadBufferSize(kReadAheadBytes);

    THttpResponseReader reader(cap);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_options.readTimeoutMs);
    QTimer whole;
    whole.setSingleShot(true);
    whole.setTimerType(Qt::PreciseTimer);
    // QTimer takes an int, so the remaining time is clamped into that range; for a forever
    // deadline this timer is never started.
    whole.setInterval(int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max())));
    bool done = false;

    // Every way out goes through end: the first call records its error and stops timers, socket
    // and loop; later calls, such as a disconnect after the reader already finished, are ignored
    // so the first cause stands.
    const auto end = [&](NetError e) {
        if (done)
            return;
        done = true;
        hop.error = e;
        idle.stop();
        whole.stop();
        socket->abort();
        loop.quit();
    };
    // The idle timer restarts with each chunk, so the read time-out measures silence, not total
    // time; the reader alone decides whether the response is complete or has failed.
    const auto feed = [&] {
        while (!done && socket->bytesAvailable() > 0) {
            const QByteArray bytes = socket->read(kReadAheadBytes);
            if (bytes.isEmpty())
                break;
            idle.start();
            const THttpResponseReader::State state = reader.feed(bytes);
            if (onBytes)
                onBytes(reader.bodyBytesSeen());
            if (state == THttpResponseReader::State::Failed)
                end(reader.error());
            else if (state == THttpResponseReader::State::Done)
                end(NetError::None);
        }
    };
    // Runs only once connected (after the handshake for https); Connection: close lets the end of
    // the connection end a body that has no other framing.
    const auto sendRequest = [&] {
        idle.start();
        QByteArray request = "GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        request += " HTTP/1.1\r\nHost: " + hostHeader(url) + "\r\nUser-Agent: " + m_options.userAgent
                   + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
        socket->write(request);
    };
    QObject::connect(socket.get(), &QAbstractSocket::readyRead, &loop, feed);
    // Buffered bytes are fed first, then the reader judges whether what arrived is a complete
    // response.
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &loop, [&] {
        feed();
        if (!done)
            end(reader.finishAtClose());
    });
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        switch (e) {
        // A server closing the connection is handled like a disconnect, not a failure, because a
        // body framed by the close ends this way.
        case QAbstractSocket::RemoteHostClosedError:
            feed();
            if (!done)
                end(reader.finishAtClose());
            return;
        case QAbstractSocket::HostNotFoundError:
            end(NetError::HostNotFound);
            return;
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInvalidUserDataError:
        case QAbstractSocket::SslInternalError:
            end(NetError::TlsFailed);
            return;
        default:
            end(NetError::ConnectionFailed);
            return;
        }
    });
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] { end(NetError::TimedOut); });
    QObject::connect(&whole, &QTimer::timeout, &loop, [&] { end(NetError::DeadlineExceeded); });
    QTimer stopWatch;
    // A stop request has no signal of its own, so it is polled; without a callback no polling
    // timer runs.
    if (stopRequested) {
        stopWatch.setInterval(20);
        QObject::connect(&stopWatch, &QTimer::timeout, &loop, [&] {
            if (stopRequested())
                end(NetError::Stopped);
        });
        stopWatch.start();
    }

    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (secure) {
        auto* tls = static_cast<QSslSocket*>(socket.get());
        // Certificate errors are never ignored: the handshake fails on them.
        QObject::connect(tls, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>&) { end(NetError::TlsFailed); });
        QObject::connect(tls, &QSslSocket::encrypted, &loop, sendRequest);
        tls->connectToHostEncrypted(url.host(), port);
    } else {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, sendRequest);
        socket->connectToHost(url.host(), port);
    }
    idle.start();
    if (!deadline.isForever())
        whole.start();
    // A failure during connecting may already have called end; the loop is entered only while an
    // outcome is still pending.
    if (!done)
        loop.exec(QEventLoop::AllEvents);

    // Status, Location and byte count are kept even on failure so get can report them; the body
    // only when the hop ended cleanly.
    hop.status = reader.status();
    hop.location = reader.location();
    hop.bytes = reader.bodyBytesSeen();
    if (hop.error == NetError::None)
        hop.body = reader.takeBody();
    return hop;
}

THttpResult THttpClient::get(const QString& address,
                             const std::function<void(const QString&)>& onRedirect,
                             const THttpCallLimits& limits)
{
    THttpResult result;
    std::optional<QUrl> url = absoluteWebUrl(QUrl(slashed(address.trimmed()), QUrl::TolerantMode));
    if (!url) {
        result.error = NetError::InvalidAddress;
        return result;
    }
    // The client's own deadline starts now and yields to the caller's when that ends sooner; this
    // one timer then bounds every hop.
    QDeadlineTimer deadline(m_options.deadlineMs, Qt::PreciseTimer);
    if (limits.deadline < deadline)
        deadline = limits.deadline;
    int redirects = 0;
    for (;;) {
        if (deadline.hasExpired()) {
            result.error = NetError::DeadlineExceeded;
            return result;
        }
        if (limits.stopRequested && limits.stopRequested()) {
            result.error = NetError::Stopped;
            return result;
        }
        // The body cap of one document, or the caller's budget for all hops
        // when that is smaller.
        qint64 cap = m_options.maxBodyBytes;
        // E.g. a budget of 100000 with 30000 received on earlier hops caps this hop at 70000 (or
        // the client's smaller cap); a spent budget gives 0.
        if (limits.maxBodyBytes >= 0)
            cap = std::min(cap, std::max<qint64>(0, limits.maxBodyBytes - result.bytesReceived));
        const qint64 before = result.bytesReceived;
        // The hop counts only its own body bytes; adding earlier hops makes the caller's count run
        // across redirects.
        const std::function<void(qint64)> told =
            limits.onBytes ? std::function<void(qint64)>([&](qint64 n) { limits.onBytes(before + n); })
                           : std::function<void(qint64)>();
        THop hop = fetchOnce(*url, deadline, cap, limits.stopRequested, told);
        result.bytesReceived += hop.bytes;
        result.status = hop.status;
        // Set from the hop just made, so on failure it names the address that failed.
        result.finalAddress = url->toString(QUrl::FullyEncoded);
        if (hop.error != NetError::None) {
            result.error = hop.error;
            return result;
        }
        if (isRedirect(result.status)) {
            std::optional<QUrl> target;
            // A relative Location is resolved against the current address; a missing or non-web
            // target fails as HttpStatus.
            if (!hop.location.isEmpty())
                target = absoluteWebUrl(url->resolved(QUrl(slashed(QString::fromUtf8(hop.location)), QUrl::TolerantMode)));
            if (!target) {
                result.error = NetError::HttpStatus;
                return result;
            }
            // With maxRedirects 5, the fifth redirect is followed and the sixth fails.
            if (++redirects > m_options.maxRedirects) {
                result.error = NetError::TooManyRedirects;
                return result;
            }
            url = target;
            if (onRedirect)
                onRedirect(url->toString(QUrl::FullyEncoded));
            continue;
        }
        if (result.status < 200 || result.status > 299) {
            result.error = NetError::HttpStatus;
            return result;
        }
        result.body = std::move(hop.body);
        return result;
    }
}
