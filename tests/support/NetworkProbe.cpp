#include "support/NetworkProbe.h"

#include "support/ScriptedHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

namespace testsupport {

QByteArray probeMarkup(const QString& target) {
    const QString ws = QStringLiteral("ws://") + QUrl(target).authority();
    return QStringLiteral(
               "<img src='%1/probe/img'><link rel='stylesheet' href='%1/probe/css'>"
               "<script src='%1/probe/script'></script>"
               "<iframe src='%1/probe/frame' onload='probeEnded()'></iframe>"
               "<script>var probesLeft = 4;"
               "function probeEnded() { if (--probesLeft == 0) document.title = 'probed'; }"
               "fetch('%1/probe/fetch').then(probeEnded, probeEnded);"
               "try { var w = new Worker(URL.createObjectURL(new Blob([\"fetch('%1/probe/worker')"
               ".then(function() { postMessage(1); }, function() { postMessage(0); });\"])));"
               "w.onmessage = probeEnded; } catch (e) { probeEnded(); }"
               "try { var s = new WebSocket('%2/probe/ws'); s.onclose = probeEnded; }"
               " catch (e) { probeEnded(); }"
               "</script>")
        .arg(target, ws)
        .toUtf8();
}

QStringList probesReached(const ScriptedHttpServer& server) {
    QStringList reached;
    for (const auto& r : server.requests())
        if (r.target.startsWith("/probe/")) reached << QString::fromUtf8(r.target);
    return reached;
}

QStringList hostsFileLoopbackNames() {
    QFile file(QStringLiteral("/etc/hosts"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList names;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).section(QLatin1Char('#'), 0, 0).trimmed();
        QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (fields.size() < 2 || !QHostAddress(fields.takeFirst()).isLoopback()) continue;
        for (const QString& name : fields) {
            const QString n = name.toLower();
            if (n != QLatin1String("localhost") && !n.endsWith(QLatin1String(".localhost")) &&
                !names.contains(n))
                names << n;
        }
    }
    return names;
}

ServiceBase::ServiceBase(const QString& base)
    : m_had(qEnvironmentVariableIsSet("ZENTAVO_SERVICE_BASE")),
      m_previous(qgetenv("ZENTAVO_SERVICE_BASE")) {
    if (base.isEmpty())
        qunsetenv("ZENTAVO_SERVICE_BASE");
    else
        qputenv("ZENTAVO_SERVICE_BASE", base.toUtf8());
}

ServiceBase::~ServiceBase() {
    if (m_had)
        qputenv("ZENTAVO_SERVICE_BASE", m_previous);
    else
        qunsetenv("ZENTAVO_SERVICE_BASE");
}

} // namespace testsupport
