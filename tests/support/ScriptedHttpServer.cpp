#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

QByteArray reasonFor(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Waits until the socket is readable or `ms` passed; false on time-out or stop.
bool waitReadable(int fd, int ms, const std::atomic<bool>& stop) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!stop.load()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(std::min<long long>(left, 50)));
        if (r > 0) return true;
        if (r < 0) return false;
    }
    return false;
}

// Sleeps up to `ms`, returning early (false) when stopped or the peer closed.
bool idle(int fd, int ms, const std::atomic<bool>& stop) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!stop.load() && Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char c;
            if (::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false; // peer gone
            char sink[4096];
            (void)::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        }
    }
    return !stop.load();
}

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

ScriptedHttpServer::Request parseRequest(const QByteArray& raw) {
    ScriptedHttpServer::Request r;
    r.raw = raw;
    const QList<QByteArray> lines = raw.split('\n');
    if (lines.isEmpty()) return r;
    QByteArray first = lines.first();
    if (first.endsWith('\r')) first.chop(1);
    const QList<QByteArray> fields = first.split(' ');
    if (fields.size() > 0) r.method = fields.at(0);
    if (fields.size() > 1) r.target = fields.mid(1, fields.size() - 2).join(' ');
    if (fields.size() > 2) r.version = fields.last();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) r.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    return r;
}

} // namespace

QByteArray ScriptedHttpServer::Request::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool ScriptedHttpServer::Request::hasHeader(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::http(
    int status, const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers,
    bool withLength) {
    Reply r;
    r.bytes = "HTTP/1.0 " + QByteArray::number(status) + ' ' + reasonFor(status) + "\r\n";
    bool hasLength = false;
    for (const auto& [n, v] : headers) {
        r.bytes += n + ": " + v + "\r\n";
        if (n.compare("Content-Length", Qt::CaseInsensitive) == 0) hasLength = true;
    }
    if (withLength && !hasLength) r.bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    r.bytes += "\r\n" + body;
    return r;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::redirect(int status, const QByteArray& location) {
    return http(status, "moved", {{"Location", location}});
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::heldAt(
    qsizetype at, std::shared_ptr<std::atomic<bool>> until) const {
    Reply r = *this;
    r.holdAt = at;
    r.release = std::move(until);
    return r;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::pausedAt(qsizetype at, int ms) const {
    Reply r = *this;
    r.pauseAt = at;
    r.pauseMs = ms;
    return r;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::silentClose() {
    Reply r;
    r.closeSilently = true;
    return r;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::stall(int ms) {
    Reply r;
    r.stallMs = ms;
    return r;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::drip(const QByteArray& body, int chunk, int intervalMs) {
    Reply r = http(200, body, {}, false);
    r.dripChunk = chunk;
    r.dripIntervalMs = intervalMs;
    return r;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::chunked(int status, const QByteArray& body,
                                                             int chunkSize, bool terminated) {
    Reply r;
    r.bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonFor(status) +
              "\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (qsizetype at = 0; at < body.size(); at += chunkSize) {
        const QByteArray piece = body.mid(at, chunkSize);
        r.bytes += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    if (terminated) r.bytes += "0\r\n\r\n";
    return r;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::reset(const QByteArray& bytes) {
    Reply r;
    r.bytes = bytes;
    r.resetAfter = true;
    return r;
}

ScriptedHttpServer::ScriptedHttpServer() {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::listen(m_listenFd, 64) == 0) {
        socklen_t len = sizeof addr;
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    m_stop = true;
    if (m_acceptThread.joinable()) m_acceptThread.join();
    std::vector<Connection> connections;
    {
        std::lock_guard lock(m_mutex);
        connections.swap(m_connections);
    }
    for (auto& c : connections)
        if (c.thread.joinable()) c.thread.join();
    if (m_listenFd >= 0) ::close(m_listenFd);
}

quint16 ScriptedHttpServer::freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd); // bound, never listening, now closed
    return ntohs(addr.sin_port);
}

QString ScriptedHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void ScriptedHttpServer::route(const QByteArray& target, const Reply& reply) {
    std::lock_guard lock(m_mutex);
    m_routes[target] = reply;
}

void ScriptedHttpServer::setHandler(Handler handler) {
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

QList<ScriptedHttpServer::Request> ScriptedHttpServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int ScriptedHttpServer::requestCount() const {
    std::lock_guard lock(m_mutex);
    return int(m_requests.size());
}

ScriptedHttpServer::Request ScriptedHttpServer::lastRequest() const {
    std::lock_guard lock(m_mutex);
    return m_requests.isEmpty() ? Request{} : m_requests.last();
}

void ScriptedHttpServer::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void ScriptedHttpServer::acceptLoop() {
    while (!m_stop.load()) {
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard lock(m_mutex);
        // Join the connections that have ended, so long runs do not pile up threads.
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
        m_connections.push_back({std::thread([this, fd, done] {
                                     serve(fd);
                                     done->store(true);
                                 }),
                                 done});
    }
}

ScriptedHttpServer::Reply ScriptedHttpServer::replyFor(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        if (auto it = m_routes.find(request.target); it != m_routes.end()) return it->second;
        handler = m_handler;
    }
    if (handler) return handler(request);
    return Reply::http(404, "no route");
}

void ScriptedHttpServer::serve(int fd) {
    QByteArray raw;
    char buf[4096];
    while (!raw.contains("\r\n\r\n") && !raw.contains("\n\n")) {
        if (!waitReadable(fd, 5000, m_stop)) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        raw.append(buf, n);
    }
    if (raw.isEmpty()) {
        ::close(fd);
        return;
    }
    const Reply reply = replyFor(parseRequest(raw));
    if (reply.closeSilently) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return;
    }
    bool alive = true;
    if (reply.stallMs > 0) alive = idle(fd, reply.stallMs, m_stop);
    if (alive && reply.dripChunk > 0) {
        for (qsizetype at = 0; alive && at < reply.bytes.size(); at += reply.dripChunk) {
            const qsizetype n = std::min<qsizetype>(reply.dripChunk, reply.bytes.size() - at);
            alive = sendAll(fd, reply.bytes.constData() + at, size_t(n)) &&
                    idle(fd, reply.dripIntervalMs, m_stop);
        }
    } else if (alive && (reply.holdAt >= 0 || reply.pauseAt >= 0)) {
        qsizetype sent = 0;
        const auto sendTo = [&](qsizetype to) {
            to = std::clamp(to, sent, reply.bytes.size());
            alive = alive && sendAll(fd, reply.bytes.constData() + sent, size_t(to - sent));
            sent = to;
        };
        if (reply.pauseAt >= 0) {
            sendTo(reply.pauseAt);
            alive = alive && idle(fd, reply.pauseMs, m_stop);
        }
        if (reply.holdAt >= 0) {
            sendTo(reply.holdAt);
            while (alive && !reply.release->load()) alive = idle(fd, 20, m_stop);
        }
        sendTo(reply.bytes.size());
    } else if (alive) {
        sendAll(fd, reply.bytes.constData(), size_t(reply.bytes.size()));
    }
    if (!alive && !m_stop.load()) ++m_peerClosed;
    if (reply.resetAfter) {
        // A zero linger time makes the close send a reset instead of the orderly end.
        ::usleep(50000); // let the bytes leave first
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(fd);
        return;
    }
    // Close our side, then let the peer finish reading before the socket goes.
    ::shutdown(fd, SHUT_WR);
    waitReadable(fd, 1000, m_stop);
    ::close(fd);
}

} // namespace testsupport
