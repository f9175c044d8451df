#include "PortalColorPicker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "TestRegistry.h"

// The desktop portal's colour picker as a stand-in on a private session bus:
// it answers PickColor with a request path, either the one the caller can
// predict from its handle_token or one of its own (as older portals do), and
// then sends the Response on that path.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    QDBusConnection bus;
    bool ownPath = false;
    explicit FakePortal(const QDBusConnection& connection)
        : bus(connection)
    {
    }

public slots:
    QDBusObjectPath PickColor(const QString&, const QVariantMap& options)
    {
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = ownPath ? QStringLiteral("/org/freedesktop/portal/desktop/request/%1/portal7").arg(sender)
                                     : QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                           .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QTimer::singleShot(50, this, [this, path] {
            QDBusMessage signal =
                QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            QDBusArgument color;
            color.beginStructure();
            color << 0.2 << 0.4 << 1.0;
            color.endStructure();
            signal << 0u << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(color)}};
            bus.send(signal);
        });
        return QDBusObjectPath(path);
    }
};

class tst_PortalPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void answerOnEitherPath_data();
    void answerOnEitherPath();

private:
    QProcess m_daemon;
    std::unique_ptr<FakePortal> m_portal;
};

void tst_PortalPicker::initTestCase()
{
    m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon is missing");
    QTRY_VERIFY(m_daemon.canReadLine());
    const QByteArray address = m_daemon.readLine().trimmed();
    // Before the first use of the session bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QDBusConnection fake = QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("fake-portal"));
    QVERIFY(fake.isConnected());
    m_portal = std::make_unique<FakePortal>(fake);
    QVERIFY(fake.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    QVERIFY(fake.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), m_portal.get(),
                                QDBusConnection::ExportAllSlots));
}

void tst_PortalPicker::cleanupTestCase()
{
    m_portal.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    m_daemon.kill();
    m_daemon.waitForFinished();
}

void tst_PortalPicker::answerOnEitherPath_data()
{
    QTest::addColumn<bool>("ownPath");
    QTest::newRow("the path asked for") << false;
    QTest::newRow("a path of the portal's own") << true;
}

// The pick arrives whichever path the portal answers on, and again on a
// second pick.
void tst_PortalPicker::answerOnEitherPath()
{
    QFETCH(bool, ownPath);
    m_portal->ownPath = ownPath;
    PortalColorPicker picker;
    QList<TColor> picked;
    connect(&picker, &PortalColorPicker::picked, this, [&](TColor c) { picked << c; });
    QSignalSpy cancelled(&picker, &PortalColorPicker::cancelled);
    for (int round = 1; round <= 2; ++round) {
        picker.pick();
        QTRY_COMPARE(picked.size(), round);
        QCOMPARE(picked.last(), MakeColor(51, 102, 255));
    }
    QCOMPARE(cancelled.size(), 0);
}

TV_REGISTER_TEST(tst_PortalPicker);
#include "tst_PortalPicker.moc"
