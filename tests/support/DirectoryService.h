#pragma once
// A channel-directory service of our own on 127.0.0.1: it serves the update replies
// ("/asp/getupdate2.asp" and the two moderators' updates), records the action reports
// ("/asp/channelupdate.asp") and answers the administration requests, checking their
// pass. Every request is recorded with its query, raw and decoded. Tests point the
// program at it through ZENTAVO_SERVICE_BASE (the object sets it for its lifetime).
//
// Other paths can be served with route() or a handler of their own (addPath), so that
// the add-content paths and others can be added without another server.

#include "support/ScriptedHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <map>
#include <mutex>

namespace testsupport {

class DirectoryService {
public:
    using Reply = ScriptedHttpServer::Reply;

    struct Call {
        QByteArray path;   // "/asp/channelupdate.asp"
        QByteArray target; // the request line's target as sent
        // The query's keys and values in their order, as sent and percent-decoded.
        QList<QPair<QByteArray, QByteArray>> rawQuery;
        QList<QPair<QString, QString>> query;
        QByteArray rawRequest; // every byte of the request head
        QString value(const QString& key) const;
        QStringList keys() const;
    };

    // `adminPass`: the pass the administration paths accept.
    explicit DirectoryService(const QString& adminPass = QString());
    ~DirectoryService();
    DirectoryService(const DirectoryService&) = delete;
    DirectoryService& operator=(const DirectoryService&) = delete;

    QString baseUrl() const { return m_server.baseUrl(); }
    ScriptedHttpServer& server() { return m_server; }

    // The paths of the three updates.
    static constexpr const char* kUpdatePath = "/asp/getupdate2.asp";
    static constexpr const char* kUpdatePathBE = "/asp/getupdateBE.asp";
    static constexpr const char* kUpdatePathER = "/asp/getupdateER.asp";
    static constexpr const char* kReportPath = "/asp/channelupdate.asp";

    // What an update path answers (every request, until changed); by default a 200
    // with an empty body.
    void setUpdateReply(const QByteArray& path, const Reply& reply);
    void setUpdateBody(const QByteArray& path, const QByteArray& body) {
        setUpdateReply(path, Reply::http(200, body));
    }
    // What the administration paths answer to the right pass (default "Success"). A
    // wrong pass gets "Wrong pass" and is counted.
    void setAdminReply(const QByteArray& body);
    int wrongPassCount() const;

    // Serves `path` through a handler of the caller's (runs on the server's threads).
    void addPath(const QByteArray& path, std::function<Reply(const Call&)> handler);

    // The calls of one path, oldest first; every call with an empty path.
    QList<Call> calls(const QByteArray& path = {}) const;
    void clearCalls();

    // A reply body of records joined by "<BR>".
    static QByteArray joinRecords(const QStringList& records);

private:
    Reply answer(const ScriptedHttpServer::Request& request);

    QString m_adminPass;
    QByteArray m_previousBase;
    bool m_hadBase = false;
    mutable std::mutex m_mutex;
    std::map<QByteArray, Reply> m_updates;
    std::map<QByteArray, std::function<Reply(const Call&)>> m_paths;
    QByteArray m_adminReply = "Success";
    int m_wrongPass = 0;
    QList<Call> m_calls;
    // Last, so that it stops answering before the rest goes.
    ScriptedHttpServer m_server;
};

} // namespace testsupport
