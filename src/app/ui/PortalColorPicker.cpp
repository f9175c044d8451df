/*
 * Picks a screen colour through the desktop portal's Screenshot.PickColor call on the session
 * D-Bus. pick sends the call and subscribes to the request object's Response signal. response
 * turns the three 0..1 doubles it receives into 0..255 channels and emits picked, or emits
 * cancelled on any failure. m_request holds the single request path currently subscribed, and
 * listenTo is the only place that changes it.
 */
#include "PortalColorPicker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {
constexpr char kService[] = "org.freedesktop.portal.Desktop";
constexpr char kPath[] = "/org/freedesktop/portal/desktop";
constexpr char kInterface[] = "org.freedesktop.portal.Screenshot";
constexpr char kRequest[] = "org.freedesktop.portal.Request";

// Values are clamped to 0..1 and rounded to nearest: 0.5 gives 127.5, which lrint rounds to 128,
// and 1.2 gives 255.
int channel(double v) { return int(std::lrint(std::clamp(v, 0.0, 1.0) * 255)); }
} // namespace

bool PortalColorPicker::Needed()
{
    // This matches any Wayland platform name, such as "wayland" or "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void PortalColorPicker::pick()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit cancelled();
        return;
    }
    // The request's object path is known before the call, so its answer
    // cannot arrive before we listen for it.
    const QString token = QStringLiteral("tintvale%1").arg(QRandomGenerator::global()->generate());
    // A unique name like ":1.42" becomes "1_42", so the predicted path is
    // .../request/1_42/tintvale<number>.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    listenTo(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                       QLatin1String(kInterface), QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    // The watcher is parented to the picker, so it goes away with the picker if the reply never
    // comes.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        w->deleteLater();
        if (reply.isError()) {
            listenTo({});
            emit cancelled();
            return;
        }
        // Older portals name the request themselves: the answer comes on the
        // path they return.
        listenTo(reply.value().path());
    });
}

void PortalColorPicker::listenTo(const QString& request)
{
    // Passing the current path, including an empty one when nothing is subscribed, changes
    // nothing.
    if (request == m_request)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The old subscription is dropped before a new one is made, so at most one Response connection
    // exists at a time.
    if (!m_request.isEmpty())
        bus.disconnect(QLatin1String(kService), m_request, QLatin1String(kRequest), QStringLiteral("Response"), this,
                       SLOT(response(uint, QVariantMap)));
    m_request = request;
    if (!m_request.isEmpty())
        bus.connect(QLatin1String(kService), m_request, QLatin1String(kRequest), QStringLiteral("Response"), this,
                    SLOT(response(uint, QVariantMap)));
}

void PortalColorPicker::response(uint code, const QVariantMap& results)
{
    listenTo({}); // one answer per request
    const QVariant value = results.value(QStringLiteral("color"));
    // A non-zero code, or a reply without a colour entry, ends the pick as cancelled.
    if (code != 0 || !value.canConvert<QDBusArgument>()) {
        emit cancelled();
        return;
    }
    double r = 0, g = 0, b = 0;
    const QDBusArgument arg = value.value<QDBusArgument>();
    // The colour arrives as a structure of three doubles, read in red, green, blue order.
    arg.beginStructure();
    arg >> r >> g >> b;
    arg.endStructure();
    emit picked(MakeColor(channel(r), channel(g), channel(b)));
}
