#pragma once
// A scripted HTTP server on 127.0.0.1 for tests. It runs on OS threads of its own (one
// accepting, one per connection), so it answers while the test's GUI thread is blocked
// in a transfer. It records every request's raw bytes and answers each one as the test
// scripts it: any status, headers and body, or a stall, a silent close, a slow drip.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class ScriptedHttpServer {
public:
    struct Request {
        QByteArray raw;    // everything received up to and including the empty line
        QByteArray method;
        QByteArray target; // the request line's second field, as sent
        QByteArray version;
        QList<QPair<QByteArray, QByteArray>> headers;
        // First header of that name (letter case ignored); empty when none.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    struct Reply {
        QByteArray bytes;         // sent as they are
        bool closeSilently = false; // close as soon as the request is read
        int stallMs = 0;          // wait (connection open, nothing sent) before sending
        int dripChunk = 0;        // >0: send `bytes` in chunks of this size...
        int dripIntervalMs = 0;   // ...one every this many milliseconds
        bool resetAfter = false;  // after `bytes`, reset the connection (no orderly close)
        // >=0: send `bytes` up to here, then wait until `release` is set before the rest.
        qsizetype holdAt = -1;
        std::shared_ptr<std::atomic<bool>> release;
        // >=0: send `bytes` up to here, then stay silent for `pauseMs` (before any hold).
        qsizetype pauseAt = -1;
        int pauseMs = 0;

        // This reply held after its first `at` bytes until `release` is set.
        Reply heldAt(qsizetype at, std::shared_ptr<std::atomic<bool>> release) const;
        // This reply silent for `ms` after its first `at` bytes.
        Reply pausedAt(qsizetype at, int ms) const;

        // "HTTP/1.0 <status> <reason>", the headers, a Content-Length unless one is
        // given or `withLength` is false, the empty line, the body.
        static Reply http(int status, const QByteArray& body = {},
                          const QList<QPair<QByteArray, QByteArray>>& headers = {},
                          bool withLength = true);
        static Reply redirect(int status, const QByteArray& location);
        static Reply silentClose();
        static Reply stall(int ms);
        static Reply drip(const QByteArray& body, int chunk, int intervalMs);
        // "HTTP/1.1 <status>" with "Transfer-Encoding: chunked" and `body` in chunks of
        // `chunkSize`; without its last (empty) chunk unless `terminated`.
        static Reply chunked(int status, const QByteArray& body, int chunkSize, bool terminated = true);
        // `bytes` as they are, then a connection reset.
        static Reply reset(const QByteArray& bytes);
    };

    using Handler = std::function<Reply(const Request&)>;

    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    // A port on 127.0.0.1 where nothing listens right now (for peers that the test
    // starts itself, and for refused connections).
    static quint16 freePort();

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    QString url(const QString& path) const { return baseUrl() + path; }

    // A fixed reply for one exact request target ("/a?b=1", or a whole address when
    // the server plays a proxy). Targets without a route go to the handler, and
    // without one get a 404.
    void route(const QByteArray& target, const Reply& reply);
    // Runs on the server's threads: capture only what is safe to share.
    void setHandler(Handler handler);

    QList<Request> requests() const;
    int requestCount() const;
    Request lastRequest() const;
    void clearRequests();
    // Connections that the client closed while the server was still stalling or
    // dripping its reply (a client that gave up or was cancelled).
    int peerClosedCount() const { return m_peerClosed.load(); }

private:
    void acceptLoop();
    void serve(int fd);
    Reply replyFor(const Request& request);

    int m_listenFd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_peerClosed{0};
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Connection> m_connections;
    std::map<QByteArray, Reply> m_routes;
    Handler m_handler;
    QList<Request> m_requests;
};

} // namespace testsupport
