#include "THttpClient.h"
#include "TTestHttpServer.h"

#include <QTest>
#include <QTimer>

#include "TestRegistry.h"

Q_DECLARE_METATYPE(NetError)

namespace {
THttpOptions quick()
{
    THttpOptions o;
    o.readTimeoutMs = 400;
    o.deadlineMs = 3000;
    return o;
}
} // namespace

class tst_THttpClient : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bodyIsByteForByte();
    void requestHeaders();
    void noCookiesKept();
    void credentialsAreNotSent();
    void backSlashesInPathAreSlashes();
    void redirectChain_data();
    void redirectChain();
    void relativeRedirectIsResolved();
    void unusableRedirects_data();
    void unusableRedirects();
    void statusCodes_data();
    void statusCodes();
    void invalidAddresses_data();
    void invalidAddresses();
    void silentServerTimesOut();
    void tricklingServerWithinReadTimeout();
    void tricklingServerHitsDeadline();
    void bodyLimit();
    void refusedConnection();
    void droppedConnection();
    void eventsRunWhileWaiting();

private:
    std::unique_ptr<TTestHttpServer> m_server;
};

void tst_THttpClient::init()
{
    m_server = std::make_unique<TTestHttpServer>();
    QVERIFY(m_server->start());
}

void tst_THttpClient::cleanup()
{
    m_server.reset();
}

void tst_THttpClient::bodyIsByteForByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += bytes;
    m_server->page("/bytes", bytes, "text/plain; charset=utf-8");
    THttpClient client(quick());
    const THttpResult r = client.get(m_server->url("/bytes"));
    QVERIFY(r.ok());
    QCOMPARE(r.status, 200);
    QCOMPARE(r.body, bytes);
}

void tst_THttpClient::requestHeaders()
{
    m_server->page("/", "x");
    THttpClient client(quick());
    QVERIFY(client.get(m_server->url("/")).ok());
    QCOMPARE(m_server->requests().size(), 1);
    const TTestRequest& req = m_server->requests().first();
    QCOMPARE(req.method, QByteArray("GET"));
    QCOMPARE(req.headers.value("user-agent"), QByteArray("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"));
    QVERIFY(!req.headers.contains("cookie"));
    QVERIFY(!req.headers.contains("authorization"));
    QVERIFY(!req.headers.contains("proxy-authorization"));
}

void tst_THttpClient::noCookiesKept()
{
    TTestResponse r;
    r.body = "a";
    r.header("Set-Cookie", "session=1; Path=/");
    m_server->route("/set", r);
    m_server->page("/next", "b");
    THttpClient client(quick());
    QVERIFY(client.get(m_server->url("/set")).ok());
    QVERIFY(client.get(m_server->url("/next")).ok());
    QCOMPARE(m_server->requests().size(), 2);
    QVERIFY(!m_server->requests().at(1).headers.contains("cookie"));
}

void tst_THttpClient::credentialsAreNotSent()
{
    TTestResponse challenge;
    challenge.status = 401;
    challenge.reason = "Unauthorized";
    challenge.header("WWW-Authenticate", "Basic realm=\"x\"");
    m_server->route("/private", challenge);
    THttpClient client(quick());
    const THttpResult r = client.get(QStringLiteral("http://user:secret@127.0.0.1:%1/private").arg(m_server->port()));
    QCOMPARE(r.error, NetError::HttpStatus);
    QCOMPARE(r.status, 401);
    for (const TTestRequest& req : m_server->requests())
        QVERIFY(!req.headers.contains("authorization"));
}

void tst_THttpClient::backSlashesInPathAreSlashes()
{
    // Only the path: a back-slash in the query is data and goes out encoded.
    m_server->setHandler([](const TTestRequest& req) -> std::optional<TTestResponse> {
        if (!req.target.startsWith("/dir/sub/a.css?x="))
            return std::nullopt;
        TTestResponse r;
        r.body = req.target;
        return r;
    });
    THttpClient client(quick());
    const THttpResult r = client.get(m_server->base() + QStringLiteral("\\dir\\sub\\a.css?x=\\y"));
    QVERIFY(r.ok());
    QCOMPARE(r.body, QByteArray("/dir/sub/a.css?x=%5Cy"));
}

void tst_THttpClient::redirectChain_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::newRow("one 301") << 1 << 301 << true;
    QTest::newRow("five 302") << 5 << 302 << true;
    QTest::newRow("five 307") << 5 << 307 << true;
    QTest::newRow("five 308") << 5 << 308 << true;
    QTest::newRow("six 302") << 6 << 302 << false;
    QTest::newRow("six 303") << 6 << 303 << false;
}

void tst_THttpClient::redirectChain()
{
    QFETCH(int, hops);
    QFETCH(int, status);
    QFETCH(bool, ok);
    for (int i = 0; i < hops; ++i)
        m_server->redirect("/r" + QByteArray::number(i), (m_server->base() + "/r" + QString::number(i + 1)).toLatin1(), status);
    m_server->page("/r" + QByteArray::number(hops), "end");
    THttpClient client(quick());
    QStringList reported;
    const THttpResult r = client.get(m_server->url("/r0"), [&](const QString& a) {
        // Reported before the request is made.
        QCOMPARE(m_server->requests().size(), reported.size() + 1);
        reported.append(a);
    });
    QCOMPARE(r.ok(), ok);
    if (ok) {
        QCOMPARE(r.body, QByteArray("end"));
        QCOMPARE(reported.size(), hops);
        QCOMPARE(reported.last(), m_server->url("/r" + QString::number(hops)));
        QCOMPARE(r.finalAddress, reported.last());
    } else {
        QCOMPARE(r.error, NetError::TooManyRedirects);
        QCOMPARE(reported.size(), 5);
        QCOMPARE(m_server->requests().size(), 6); // the sixth redirect is not followed
        QVERIFY(r.body.isEmpty());
    }
}

void tst_THttpClient::relativeRedirectIsResolved()
{
    m_server->redirect("/a/b/page", "../c/x.css");
    m_server->page("/a/c/x.css", "sheet");
    THttpClient client(quick());
    QStringList reported;
    const THttpResult r = client.get(m_server->url("/a/b/page"), [&](const QString& a) { reported.append(a); });
    QVERIFY(r.ok());
    QCOMPARE(r.body, QByteArray("sheet"));
    QCOMPARE(reported, QStringList{m_server->url("/a/c/x.css")});
}

void tst_THttpClient::unusableRedirects_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("no location") << QByteArray();
    QTest::newRow("ftp target") << QByteArray("ftp://127.0.0.1/x");
    QTest::newRow("file target") << QByteArray("file:///etc/passwd");
}

void tst_THttpClient::unusableRedirects()
{
    QFETCH(QByteArray, location);
    TTestResponse r;
    r.status = 302;
    if (!location.isEmpty())
        r.header("Location", location);
    m_server->route("/go", r);
    THttpClient client(quick());
    int reported = 0;
    const THttpResult res = client.get(m_server->url("/go"), [&](const QString&) { ++reported; });
    QCOMPARE(res.error, NetError::HttpStatus);
    QCOMPARE(reported, 0);
}

void tst_THttpClient::statusCodes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("203") << 203 << true;
    QTest::newRow("300") << 300 << false;
    QTest::newRow("404") << 404 << false;
    QTest::newRow("410") << 410 << false;
    QTest::newRow("500") << 500 << false;
    QTest::newRow("503") << 503 << false;
}

void tst_THttpClient::statusCodes()
{
    QFETCH(int, status);
    QFETCH(bool, ok);
    TTestResponse r;
    r.status = status;
    r.body = "body";
    m_server->route("/s", r);
    THttpClient client(quick());
    const THttpResult res = client.get(m_server->url("/s"));
    QCOMPARE(res.ok(), ok);
    QCOMPARE(res.status, status);
    if (!ok) {
        QCOMPARE(res.error, NetError::HttpStatus);
        QVERIFY(res.body.isEmpty());
    }
}

void tst_THttpClient::invalidAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/x");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x");
    QTest::newRow("no host") << QStringLiteral("http:///x");
    QTest::newRow("empty") << QString();
}

void tst_THttpClient::invalidAddresses()
{
    QFETCH(QString, address);
    THttpClient client(quick());
    QCOMPARE(client.get(address).error, NetError::InvalidAddress);
    QVERIFY(m_server->requests().isEmpty());
}

void tst_THttpClient::silentServerTimesOut()
{
    TTestResponse r;
    r.body = "late";
    r.delayMs = 5000;
    m_server->route("/slow", r);
    THttpOptions o = quick();
    o.readTimeoutMs = 300;
    THttpClient client(o);
    const THttpResult res = client.get(m_server->url("/slow"));
    QCOMPARE(res.error, NetError::TimedOut);
    QVERIFY(res.body.isEmpty());
}

void tst_THttpClient::tricklingServerWithinReadTimeout()
{
    TTestResponse r;
    r.body = "abcdef";
    r.trickleIntervalMs = 100;
    m_server->route("/drip", r);
    THttpOptions o = quick();
    o.readTimeoutMs = 400; // longer than any pause, shorter than the whole body
    THttpClient client(o);
    const THttpResult res = client.get(m_server->url("/drip"));
    QVERIFY2(res.ok(), qPrintable(NetErrorText(res.error)));
    QCOMPARE(res.body, QByteArray("abcdef"));
}

void tst_THttpClient::tricklingServerHitsDeadline()
{
    TTestResponse r;
    r.body = QByteArray(1000, 'x');
    r.trickleIntervalMs = 50;
    m_server->route("/drip", r);
    THttpOptions o = quick();
    o.readTimeoutMs = 400;
    o.deadlineMs = 600;
    THttpClient client(o);
    const THttpResult res = client.get(m_server->url("/drip"));
    QCOMPARE(res.error, NetError::DeadlineExceeded);
}

void tst_THttpClient::bodyLimit()
{
    m_server->page("/big", QByteArray(4096, 'b'));
    m_server->page("/fits", QByteArray(1000, 'f'));
    THttpOptions o = quick();
    o.maxBodyBytes = 1000;
    THttpClient client(o);
    QCOMPARE(client.get(m_server->url("/big")).error, NetError::BodyTooLarge);
    const THttpResult fits = client.get(m_server->url("/fits"));
    QVERIFY(fits.ok());
    QCOMPARE(fits.body.size(), 1000);
}

void tst_THttpClient::refusedConnection()
{
    const QString address = m_server->url("/x");
    m_server.reset(); // nothing listens on that port any more
    THttpClient client(quick());
    QCOMPARE(client.get(address).error, NetError::ConnectionFailed);
}

void tst_THttpClient::droppedConnection()
{
    TTestResponse r;
    r.drop = true;
    m_server->route("/drop", r);
    THttpClient client(quick());
    const THttpResult res = client.get(m_server->url("/drop"));
    QVERIFY(!res.ok());
    QVERIFY(res.error == NetError::ConnectionFailed);
}

void tst_THttpClient::eventsRunWhileWaiting()
{
    TTestResponse r;
    r.body = "x";
    r.delayMs = 200;
    m_server->route("/wait", r);
    bool ran = false;
    QTimer::singleShot(20, this, [&] { ran = true; });
    THttpClient client(quick());
    QVERIFY(client.get(m_server->url("/wait")).ok());
    QVERIFY(ran);
}

TV_REGISTER_TEST(tst_THttpClient);
#include "tst_THttpClient.moc"
