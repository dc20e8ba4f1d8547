#pragma once
// What a page may reach of this machine: a page part that asks a target site for
// everything a page can ask for (a picture, a style sheet, a script, a frame, a script's
// text request, a worker's request, a WebSocket), the probe requests a target server
// got, the names the hosts file gives this machine, and the directory service's base
// set for a while.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

class ScriptedHttpServer;

// Markup that asks `target` ("http://host:port") for /probe/img, /probe/css,
// /probe/script, /probe/frame, /probe/fetch, /probe/worker and (as ws://) /probe/ws,
// and titles its page "probed" once every request has ended, whichever way.
QByteArray probeMarkup(const QString& target);

// The probe paths among the requests the server got, in order.
QStringList probesReached(const ScriptedHttpServer& server);

// The names that /etc/hosts gives a loopback address, but "localhost" and the names
// below it (which count as this machine by name alone).
QStringList hostsFileLoopbackNames();

// ZENTAVO_SERVICE_BASE set to `base` ("" unsets it) for the object's lifetime.
class ServiceBase {
public:
    explicit ServiceBase(const QString& base);
    ~ServiceBase();
    ServiceBase(const ServiceBase&) = delete;
    ServiceBase& operator=(const ServiceBase&) = delete;

private:
    bool m_had;
    QByteArray m_previous;
};

} // namespace testsupport
