#include "support/DirectoryService.h"

#include <QUrl>

namespace testsupport {

namespace {

const QByteArray kAdminPaths[] = {"/asp/validatechannel.asp", "/asp/validatefeed.asp",
                                  "/asp/featurechannel.asp", "/asp/changeregion.asp"};

DirectoryService::Call parseCall(const ScriptedHttpServer::Request& request) {
    DirectoryService::Call call;
    call.target = request.target;
    call.rawRequest = request.raw;
    const qsizetype q = request.target.indexOf('?');
    call.path = q < 0 ? request.target : request.target.left(q);
    if (q < 0) return call;
    for (const QByteArray& piece : request.target.mid(q + 1).split('&')) {
        const qsizetype eq = piece.indexOf('=');
        const QByteArray key = eq < 0 ? piece : piece.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : piece.mid(eq + 1);
        call.rawQuery.append({key, value});
        call.query.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return call;
}

} // namespace

QString DirectoryService::Call::value(const QString& key) const {
    for (const auto& [k, v] : query)
        if (k == key) return v;
    return {};
}

QStringList DirectoryService::Call::keys() const {
    QStringList k;
    for (const auto& p : query) k << p.first;
    return k;
}

DirectoryService::DirectoryService(const QString& adminPass) : m_adminPass(adminPass) {
    m_hadBase = qEnvironmentVariableIsSet("ZENTAVO_SERVICE_BASE");
    m_previousBase = qgetenv("ZENTAVO_SERVICE_BASE");
    qputenv("ZENTAVO_SERVICE_BASE", m_server.baseUrl().toUtf8());
    m_server.setHandler([this](const ScriptedHttpServer::Request& r) { return answer(r); });
}

DirectoryService::~DirectoryService() {
    if (m_hadBase)
        qputenv("ZENTAVO_SERVICE_BASE", m_previousBase);
    else
        qunsetenv("ZENTAVO_SERVICE_BASE");
}

void DirectoryService::setUpdateReply(const QByteArray& path, const Reply& reply) {
    std::lock_guard lock(m_mutex);
    m_updates[path] = reply;
}

void DirectoryService::setAdminReply(const QByteArray& body) {
    std::lock_guard lock(m_mutex);
    m_adminReply = body;
}

int DirectoryService::wrongPassCount() const {
    std::lock_guard lock(m_mutex);
    return m_wrongPass;
}

void DirectoryService::addPath(const QByteArray& path, std::function<Reply(const Call&)> handler) {
    std::lock_guard lock(m_mutex);
    m_paths[path] = std::move(handler);
}

QList<DirectoryService::Call> DirectoryService::calls(const QByteArray& path) const {
    std::lock_guard lock(m_mutex);
    if (path.isEmpty()) return m_calls;
    QList<Call> out;
    for (const Call& c : m_calls)
        if (c.path == path) out << c;
    return out;
}

void DirectoryService::clearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

QByteArray DirectoryService::joinRecords(const QStringList& records) {
    return records.join(QStringLiteral("<BR>")).toUtf8();
}

DirectoryService::Reply DirectoryService::answer(const ScriptedHttpServer::Request& request) {
    const Call call = parseCall(request);
    std::function<Reply(const Call&)> handler;
    {
        std::lock_guard lock(m_mutex);
        m_calls << call;
        if (auto it = m_updates.find(call.path); it != m_updates.end()) return it->second;
        for (const QByteArray& admin : kAdminPaths) {
            if (call.path != admin) continue;
            if (call.value(QStringLiteral("pw")) != m_adminPass || m_adminPass.isEmpty()) {
                ++m_wrongPass;
                return Reply::http(200, "Wrong pass");
            }
            return Reply::http(200, m_adminReply);
        }
        if (auto it = m_paths.find(call.path); it != m_paths.end()) handler = it->second;
    }
    if (handler) return handler(call);
    if (call.path == kReportPath) return Reply::http(200, "OK");
    if (call.path == kUpdatePath || call.path == kUpdatePathBE || call.path == kUpdatePathER)
        return Reply::http(200, QByteArray());
    return Reply::http(404, "Not Found");
}

} // namespace testsupport
