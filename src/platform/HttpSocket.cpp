#include "platform/HttpSocket.h"

#include "platform/Text.h"

#include <curl/curl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <mutex>
#include <optional>

namespace fw {

namespace {

using Clock = std::chrono::steady_clock;

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The parts of an address that a transfer uses.
struct Target {
    bool ok = false;
    bool tls = false;
    QString hostPart; // as written, with ":port" when the address names one
    QString host;     // without the port (IPv6 literals keep their brackets)
    int port = 80;
    QString path;     // from the first "/" on; "/" when there is none
};

// Splits "host[:port]"; false when the port is not a usable number.
bool splitHostPort(const QString& hostPart, QString& host, int& port, int defaultPort) {
    QString portText;
    if (hostPart.startsWith(u'[')) {
        const qsizetype close = hostPart.indexOf(u']');
        if (close < 0) return false;
        host = hostPart.left(close + 1);
        const QString after = hostPart.mid(close + 1);
        if (after.startsWith(u':')) portText = after.mid(1);
        else if (!after.isEmpty()) return false;
    } else {
        const qsizetype colon = hostPart.indexOf(u':');
        host = colon < 0 ? hostPart : hostPart.left(colon);
        if (colon >= 0) portText = hostPart.mid(colon + 1);
    }
    port = defaultPort;
    if (!portText.isEmpty()) {
        bool isNumber = false;
        const int n = portText.toInt(&isNumber);
        if (!isNumber || n < 0 || n > 65535) return false;
        if (n != 0) port = n;
    }
    return !host.isEmpty();
}

Target parseAddress(const QString& address) {
    Target t;
    if (address.isEmpty() || hasControlCharacter(address)) return t;
    QString rest = address;
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0) {
        const QString scheme = address.left(schemeEnd).toLower();
        if (scheme == QLatin1String("https")) t.tls = true;
        else if (scheme != QLatin1String("http")) return t;
        rest = address.mid(schemeEnd + 3);
    }
    // The host part ends at the first "/" (or at a query or fragment that follows the
    // host directly, which then belongs to the path).
    qsizetype end = rest.size();
    for (const QChar c : {u'/', u'?', u'#'}) {
        const qsizetype at = rest.indexOf(c);
        if (at >= 0 && at < end) end = at;
    }
    t.hostPart = rest.left(end);
    // User information would go out as an "Authorization" header and spoil "Host".
    if (t.hostPart.contains(u'@')) return t;
    t.path = rest.mid(end);
    if (t.path.isEmpty()) t.path = QStringLiteral("/");
    else if (!t.path.startsWith(u'/')) t.path.prepend(u'/');
    if (!splitHostPort(t.hostPart, t.host, t.port, t.tls ? 443 : 80)) return t;
    t.ok = true;
    return t;
}

void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one transfer, touched only by the worker thread.
struct Transfer {
    HttpReply reply;
    qint64 maxBodyBytes = 0;
    bool connected = false;
    bool headEnded = false; // the final reply's head arrived whole
    bool tooLarge = false;
    qint64 bodyBytes = 0;   // of the final reply, also the part already handed over
    // >0: the transfer pauses once this much of the body waits to be taken...
    qsizetype pauseAt = 0;
    bool paused = false;    // ...and is paused now
    quint64 bytesReceived = 0; // on the connection, as the system counted them (a FIN counts one)
    Clock::time_point connectedAt;
};

// libcurl closes its sockets through here: what the connection received tells a reply
// of nothing from one whose head libcurl never saw end.
int onCloseSocket(void* user, curl_socket_t socket) {
    auto* t = static_cast<Transfer*>(user);
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
        size >= socklen_t(offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
        t->bytesReceived = std::max<quint64>(t->bytesReceived, info.tcpi_bytes_received);
    return ::close(socket);
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const qint64 n = qint64(size * count);
    if (t->bodyBytes + n > t->maxBodyBytes) {
        t->tooLarge = true;
        return 0; // ends the transfer
    }
    if (t->pauseAt > 0 && t->reply.body.size() >= t->pauseAt) {
        t->paused = true;
        return CURL_WRITEFUNC_PAUSE; // libcurl keeps these bytes until it goes on
    }
    t->bodyBytes += n;
    t->reply.body.append(data, qsizetype(n));
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    QByteArray line(data, qsizetype(size * count));
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (line.startsWith("HTTP/")) {
        // A new reply (after an interim 1xx one): only the last reply's headers count.
        t->reply.headers.clear();
        t->reply.body.clear();
        t->bodyBytes = 0;
        t->headEnded = false;
    } else if (line.isEmpty()) {
        t->headEnded = true;
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        t->reply.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

int onConnected(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    t->connected = true;
    t->connectedAt = Clock::now();
    return CURL_PREREQFUNC_OK;
}

QByteArray caFileFromEnvironment() {
    QByteArray file = qgetenv("SSL_CERT_FILE");
    if (file.isEmpty()) file = qgetenv("CURL_CA_BUNDLE");
    return file;
}

QByteArray headerLine(const QString& name, const QString& value) {
    // "Name;" is libcurl's way of sending a header with an empty value.
    return value.isEmpty() ? name.toUtf8() + ';' : name.toUtf8() + ": " + value.toUtf8();
}

class CurlList {
public:
    ~CurlList() { curl_slist_free_all(m_list); }
    void append(const QByteArray& line) { m_list = curl_slist_append(m_list, line.constData()); }
    curl_slist* get() const { return m_list; }

private:
    curl_slist* m_list = nullptr;
};

bool hasBody(int status) { return status >= 200 && status != 204 && status != 304; }

bool isChunked(const HttpReply& reply) {
    return fw::contains(QString::fromLatin1(reply.header("Transfer-Encoding")), QStringLiteral("chunked"));
}

// The body length a reply announces, when it announces one that holds: not for a chunked
// body (its length is in the chunks), nor for the statuses that have no body.
std::optional<qint64> announcedLength(const HttpReply& reply) {
    if (!hasBody(reply.status) || isChunked(reply)) return std::nullopt;
    bool found = false;
    const QByteArray value = reply.header("Content-Length", &found);
    if (!found) return std::nullopt;
    bool isNumber = false;
    const qint64 length = value.trimmed().toLongLong(&isNumber);
    if (!isNumber || length < 0) return std::nullopt;
    return length;
}

} // namespace

QByteArray HttpReply::header(const QByteArray& name, bool* found) const {
    for (const auto& [n, v] : headers) {
        if (fw::equals(n, name)) {
            if (found) *found = true;
            return v;
        }
    }
    if (found) *found = false;
    return {};
}

void HttpSocket::setRequestHeader(const QString& name, const QString& value) {
    for (auto& h : m_headers) {
        if (fw::equals(h.first, name)) {
            h.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

void HttpSocket::removeRequestHeader(const QString& name) {
    m_headers.removeIf([&](const auto& h) { return fw::equals(h.first, name); });
}

QString HttpSocket::requestHeader(const QString& name) const {
    for (const auto& h : m_headers)
        if (fw::equals(h.first, name)) return h.second;
    return {};
}

HttpRequest HttpSocket::request(const QString& address, int timeoutSeconds, qint64 maxBodyBytes) const {
    HttpRequest r;
    r.address = address;
    r.maxBodyBytes = maxBodyBytes;
    r.proxyAddress = m_proxyAddress;
    r.proxyPort = m_proxyPort;
    r.timeoutSeconds = timeoutSeconds;
    for (const auto& h : m_headers) {
        // A GET carries no content headers, and "Host" always comes from the address.
        if (fw::equals(h.first, QLatin1String("Content-type")) ||
            fw::equals(h.first, QLatin1String("Content-length")) ||
            fw::equals(h.first, QLatin1String("Host")))
            continue;
        r.headers.append(h);
    }
    return r;
}

HttpReply HttpSocket::get(const QString& address, int timeoutSeconds, qint64 maxBodyBytes) const {
    const HttpRequest r = request(address, timeoutSeconds, maxBodyBytes);
    return runBlocking([r](const CancelToken& cancel) { return perform(r, cancel); });
}

bool HttpSocket::isFetchable(const QString& address) {
    return parseAddress(address).ok;
}

namespace {

// One transfer from its request to its outcome, on libcurl. perform() runs it to its end
// in one go; a stream runs it a piece at a time, from one worker call to the next, and
// takes the body away between them. The wait of the time-out counts only the time spent
// in pump(), so a reader that takes its time with each piece does not use it up.
class Exchange {
public:
    explicit Exchange(const HttpRequest& request);
    ~Exchange() { release(); }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // Runs the transfer until `enough()` holds after some progress, or it ends.
    void pump(const CancelToken& cancel, const std::function<bool()>& enough);
    bool ended() const { return m_ended; }
    // The outcome, once ended: the reply (with the body that was not taken) or a failure.
    HttpReply finish();

    Transfer t;
    int headStatus = 0; // the status of the reply whose head ended, 0 before

private:
    void release();
    HttpReply fail(const QString& why) {
        t.reply.failed = true;
        t.reply.error = why;
        return t.reply;
    }

    QString m_refused; // why the request was not even made
    bool m_ended = false;
    bool m_tunnel = false;
    bool m_limited = false;
    std::chrono::seconds m_limit{0};
    Clock::time_point m_started;
    Clock::duration m_paused{0};
    std::optional<Clock::time_point> m_pumpEnded;
    qint64 m_maxBodyBytes = 0;
    CURLcode m_code = CURLE_OK;
    long m_status = 0;
    long m_connectStatus = 0;
    CURL* m_easy = nullptr;
    CURLM* m_multi = nullptr;
    CurlList m_headers;      // to the site (or to the proxy, for plain HTTP through one)
    CurlList m_proxyHeaders; // to the proxy only (the CONNECT of a tunnel)
    QByteArray m_url, m_requestTarget, m_proxyUrl, m_caFile;
};

Exchange::Exchange(const HttpRequest& request) {
    t.maxBodyBytes = request.maxBodyBytes;
    m_maxBodyBytes = request.maxBodyBytes;
    m_ended = true; // until the transfer is under way

    const Target target = parseAddress(request.address);
    if (!target.ok) {
        m_refused = QStringLiteral("address refused");
        return;
    }

    const bool viaProxy = !request.proxyAddress.isEmpty();
    QString proxyHost;
    int proxyPort = 80;
    if (viaProxy) {
        if (hasControlCharacter(request.proxyAddress)) {
            m_refused = QStringLiteral("proxy address refused");
            return;
        }
        proxyHost = request.proxyAddress;
        proxyPort = request.proxyPort == 0 ? 80 : request.proxyPort;
        if (proxyPort < 0 || proxyPort > 65535) {
            m_refused = QStringLiteral("proxy port refused");
            return;
        }
    }
    // Plain HTTP through a proxy is an ordinary request to the proxy carrying the whole
    // address; https goes through a CONNECT tunnel and the request inside it is direct.
    const bool plainProxy = viaProxy && !target.tls;
    m_tunnel = viaProxy && target.tls;

    bool sawAccept = false;
    for (const auto& [name, value] : request.headers) {
        if (hasControlCharacter(name) || hasControlCharacter(value) || name.contains(u':') ||
            name.trimmed().isEmpty()) {
            m_refused = QStringLiteral("header refused");
            return;
        }
        if (fw::equals(name, QLatin1String("Proxy-Authorization"))) {
            if (plainProxy) m_headers.append(headerLine(name, value));
            else if (m_tunnel) m_proxyHeaders.append(headerLine(name, value));
            continue; // never to a site
        }
        if (fw::equals(name, QLatin1String("Accept"))) sawAccept = true;
        m_headers.append(headerLine(name, value));
    }
    m_headers.append(headerLine(QStringLiteral("Host"), target.hostPart));
    if (!sawAccept) m_headers.append("Accept:"); // libcurl's own default, removed

    const QString connectUrl = plainProxy
        ? QStringLiteral("http://%1:%2/").arg(proxyHost).arg(proxyPort)
        : QStringLiteral("%1://%2:%3/").arg(target.tls ? "https" : "http", target.host).arg(target.port);
    m_url = connectUrl.toUtf8();
    m_requestTarget = (plainProxy ? request.address : target.path).toUtf8();
    m_proxyUrl = QStringLiteral("http://%1:%2").arg(proxyHost).arg(proxyPort).toUtf8();
    m_caFile = caFileFromEnvironment();

    ensureCurlInitialised();
    CURL* easy = curl_easy_init();
    if (!easy) {
        m_refused = QStringLiteral("no transfer handle");
        return;
    }
    m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(easy, CURLOPT_REQUEST_TARGET, m_requestTarget.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_headers.get());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    // A reply without a status line is no reply.
    curl_easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 0L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.isEmpty()) curl_easy_setopt(easy, CURLOPT_CAINFO, m_caFile.constData());
    if (m_tunnel) {
        curl_easy_setopt(easy, CURLOPT_PROXY, m_proxyUrl.constData());
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
        curl_easy_setopt(easy, CURLOPT_HTTPPROXYTUNNEL, 1L);
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        curl_easy_setopt(easy, CURLOPT_HEADEROPT, long(CURLHEADER_SEPARATE));
        curl_easy_setopt(easy, CURLOPT_PROXYHEADER, m_proxyHeaders.get());
    } else {
        curl_easy_setopt(easy, CURLOPT_PROXY, ""); // never a proxy from the environment
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &t);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &t);

    m_limited = request.timeoutSeconds > 0;
    m_limit = std::chrono::seconds(m_limited ? request.timeoutSeconds : 0);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     m_limited ? long(request.timeoutSeconds) * 1000L : long(INT_MAX));

    m_multi = curl_multi_init();
    curl_multi_add_handle(m_multi, easy);
    m_started = Clock::now();
    m_ended = false;
}

void Exchange::pump(const CancelToken& cancel, const std::function<bool()>& enough) {
    if (m_ended) return;
    if (m_pumpEnded) m_paused += Clock::now() - *m_pumpEnded;
    if (t.paused) {
        t.paused = false;
        curl_easy_pause(m_easy, CURLPAUSE_CONT);
    }
    bool done = false;
    while (!done) {
        int running = 0;
        curl_multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                m_code = msg->data.result;
                done = true;
            }
        }
        if (headStatus == 0 && t.headEnded) {
            long status = 0;
            curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 200) headStatus = int(status);
        }
        if (done || running == 0) break;
        if (cancel.isCancelled()) {
            t.reply.cancelled = true;
            break;
        }
        if (t.paused || (enough && enough())) {
            m_pumpEnded = Clock::now();
            return;
        }
        int waitMs = 50;
        if (m_limited) {
            const auto deadline = (t.connected ? t.connectedAt : m_started) + m_limit + m_paused;
            const auto now = Clock::now();
            if (now >= deadline) {
                t.reply.timedOut = true;
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            waitMs = int(std::clamp<long long>(left, 1, 50));
        }
        curl_multi_poll(m_multi, nullptr, 0, waitMs, nullptr);
    }
    m_ended = true;
}

void Exchange::release() {
    if (!m_easy) return;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &m_status);
    curl_easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &m_connectStatus);
    curl_multi_remove_handle(m_multi, m_easy);
    curl_easy_cleanup(m_easy);
    curl_multi_cleanup(m_multi);
    m_easy = nullptr;
    m_multi = nullptr;
}

HttpReply Exchange::finish() {
    if (!m_refused.isEmpty()) return fail(m_refused);
    const QString curlError = QString::fromUtf8(curl_easy_strerror(m_code));
    release();

    if (t.reply.cancelled) return fail(QStringLiteral("cancelled"));
    if (t.reply.timedOut || m_code == CURLE_OPERATION_TIMEDOUT) {
        t.reply.timedOut = true;
        return fail(QStringLiteral("time-out"));
    }
    if (m_tunnel && !t.connected && m_connectStatus == 407) {
        // The proxy refused the tunnel for want of credentials: its answer.
        t.reply.failed = false;
        t.reply.status = 407;
        t.reply.body.clear();
        return t.reply;
    }
    if (!t.connected) return fail(curlError);
    // A connection closed before anything arrived: a reply of nothing, status 0. Bytes
    // that libcurl could not take for a head (CR-only line ends) make a failed transfer.
    if (m_code == CURLE_GOT_NOTHING && t.bytesReceived <= 1) {
        t.reply.failed = false;
        t.reply.status = 0;
        t.reply.headers.clear();
        t.reply.body.clear();
        return t.reply;
    }
    if (t.tooLarge) return fail(QStringLiteral("reply larger than %1 bytes").arg(m_maxBodyBytes));
    if (m_code != CURLE_OK) return fail(curlError); // reset, broken, or a head libcurl cannot read
    if (!t.headEnded || m_status < 100) return fail(QStringLiteral("reply head incomplete"));
    t.reply.status = int(m_status);
    const std::optional<qint64> announced = announcedLength(t.reply);
    if (announced && t.bodyBytes < *announced)
        return fail(QStringLiteral("reply cut short: %1 of %2 bytes").arg(t.bodyBytes).arg(*announced));
    t.reply.failed = false;
    // libcurl ends a chunked body without error only at its last chunk.
    t.reply.provenWhole = announced || isChunked(t.reply) || !hasBody(t.reply.status);
    return t.reply;
}

// A stream reads this much of the body before it hands it over, unless the body comes
// slowly: then what has come is handed over after kPieceWait.
constexpr qsizetype kPieceBytes = 1024 * 1024;
constexpr auto kPieceWait = std::chrono::milliseconds(100);

} // namespace

HttpReply HttpSocket::perform(const HttpRequest& request, const CancelToken& cancel) {
    Exchange exchange(request);
    exchange.pump(cancel, {});
    return exchange.finish();
}

struct HttpStream::State {
    explicit State(const HttpRequest& request) : exchange(request) {}
    Exchange exchange;
};

HttpStream::HttpStream(const HttpSocket& socket, const QString& address, int timeoutSeconds,
                       qint64 maxBodyBytes)
    : m_state(std::make_shared<State>(socket.request(address, timeoutSeconds, maxBodyBytes))) {
    // The body waits in memory a piece at a time, however fast it arrives.
    m_state->exchange.t.pauseAt = kPieceBytes;
}

HttpStream::~HttpStream() = default;

bool HttpStream::readHead() {
    const std::shared_ptr<State> state = m_state;
    runBlocking([state](const CancelToken& cancel) {
        Exchange& x = state->exchange;
        x.pump(cancel, [&x] { return x.headStatus != 0; });
    });
    Exchange& x = m_state->exchange;
    if (x.headStatus != 0) {
        m_reply.failed = false;
        m_reply.status = x.headStatus;
        m_reply.headers = x.t.reply.headers;
        return true;
    }
    end();
    return false;
}

QByteArray HttpStream::readBody() {
    Exchange& x = m_state->exchange;
    if (x.t.reply.body.isEmpty() && !x.ended()) {
        const std::shared_ptr<State> state = m_state;
        runBlocking([state](const CancelToken& cancel) {
            Exchange& x = state->exchange;
            const Clock::time_point from = Clock::now();
            x.pump(cancel, [&x, from] {
                const qsizetype have = x.t.reply.body.size();
                return have >= kPieceBytes || (have > 0 && Clock::now() - from >= kPieceWait);
            });
        });
    }
    QByteArray piece = std::exchange(x.t.reply.body, QByteArray());
    if (piece.isEmpty() && x.ended() && !m_ended) end();
    return piece;
}

void HttpStream::end() {
    m_ended = true;
    m_reply = m_state->exchange.finish();
    m_reply.body.clear();
}

} // namespace fw
