#pragma once
// The channel directory's two contribution pages on 127.0.0.1, for tests of the
// add-content window: "/asp/sendSuggestion.asp" and "/asp/sendChannelsUser.asp".
// The service's base address (ZENTAVO_SERVICE_BASE) points at it for the object's
// lifetime. Each page answers with the body the test sets; every request line that
// reaches the service is kept as it arrived.

#include "support/ScriptedHttpServer.h"

#include <QByteArray>
#include <QList>
#include <mutex>

namespace testsupport {

class AddContentService {
public:
    AddContentService();
    ~AddContentService();
    AddContentService(const AddContentService&) = delete;
    AddContentService& operator=(const AddContentService&) = delete;

    static inline const QByteArray kSuggestionPath = "/asp/sendSuggestion.asp";
    static inline const QByteArray kSubmissionPath = "/asp/sendChannelsUser.asp";

    // The body of the 200 reply of each page (default: "success|" and
    // "success|12|34").
    void setSuggestionReply(const QByteArray& body);
    void setSubmissionReply(const QByteArray& body);

    // The request targets that reached the service, in order: path and query as sent.
    QList<QByteArray> targets() const;
    // The query of the last request to `path` (the text after "?"), or "" when none came.
    QByteArray lastQuery(const QByteArray& path) const;
    // Every request line was one well-formed line: "GET ", a target without blanks or
    // control bytes, " HTTP/1.0".
    bool requestLinesClean() const;

    QString baseUrl() const { return m_server.baseUrl(); }

private:
    ScriptedHttpServer m_server;
    mutable std::mutex m_mutex;
    QByteArray m_suggestionReply = "success|";
    QByteArray m_submissionReply = "success|12|34";
    QByteArray m_previousBase;
    bool m_hadBase = false;
};

} // namespace testsupport
