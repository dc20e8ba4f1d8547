#include "support/AddContentService.h"

#include <QtGlobal>

namespace testsupport {

namespace {
const char* kBaseVariable = "ZENTAVO_SERVICE_BASE";
}

AddContentService::AddContentService() {
    m_hadBase = qEnvironmentVariableIsSet(kBaseVariable);
    m_previousBase = qgetenv(kBaseVariable);
    m_server.setHandler([this](const ScriptedHttpServer::Request& r) {
        const QByteArray path = r.target.left(r.target.indexOf('?'));
        std::lock_guard<std::mutex> lock(m_mutex);
        if (path == kSuggestionPath) return ScriptedHttpServer::Reply::http(200, m_suggestionReply);
        if (path == kSubmissionPath) return ScriptedHttpServer::Reply::http(200, m_submissionReply);
        return ScriptedHttpServer::Reply::http(404, "not found");
    });
    qputenv(kBaseVariable, m_server.baseUrl().toUtf8());
}

AddContentService::~AddContentService() {
    if (m_hadBase) qputenv(kBaseVariable, m_previousBase);
    else qunsetenv(kBaseVariable);
}

void AddContentService::setSuggestionReply(const QByteArray& body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_suggestionReply = body;
}

void AddContentService::setSubmissionReply(const QByteArray& body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_submissionReply = body;
}

QList<QByteArray> AddContentService::targets() const {
    QList<QByteArray> out;
    for (const auto& r : m_server.requests()) out << r.target;
    return out;
}

QByteArray AddContentService::lastQuery(const QByteArray& path) const {
    const QList<QByteArray> all = targets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const qsizetype q = it->indexOf('?');
        if (it->left(q) == path) return q < 0 ? QByteArray() : it->mid(q + 1);
    }
    return {};
}

bool AddContentService::requestLinesClean() const {
    for (const auto& r : m_server.requests()) {
        const QByteArray line = r.raw.left(r.raw.indexOf("\r\n"));
        if (line != "GET " + r.target + " HTTP/1.0") return false;
        for (const char c : r.target) {
            const auto b = static_cast<unsigned char>(c);
            if (b <= 0x20 || b >= 0x7F) return false;
        }
    }
    return true;
}

} // namespace testsupport
