#pragma once
// One blocking HTTP/1.0 GET per transfer, on libcurl.
//
// What goes on the wire is fixed: the request line "GET <target> HTTP/1.0", the
// request headers set on the socket plus "Host", and nothing else (no user agent, no
// connection or cookie headers). Directly the target is the address's path and query;
// through a proxy it is the whole address as passed. A new connection is made for
// every transfer and the reply is read until the connection closes (a Content-Length
// header does not end it early). Redirects are not followed and 401/407 replies are not
// retried: they come back as replies like any other.
//
// Only a whole reply is a reply. One that ends early is a failed transfer, so that
// nothing incomplete is ever taken for data: a connection reset or broken after it was
// made, a body shorter than its Content-Length, a head that never ends or cannot be read
// (no status line, or line ends other than CR LF or LF), and a body larger than the
// request's bound (which also keeps a huge reply from taking the memory).
//
// Addresses: "http://" (or no scheme at all) is plain HTTP on port 80 unless the
// address names a port; "https://" is TLS on port 443 unless it names one, with the
// server's certificate checked against the system's CA store. Setting the environment
// variable SSL_CERT_FILE (or, when that is unset, CURL_CA_BUNDLE) to a PEM file makes
// that file the CA store instead; tests use it to trust their own CA. Other schemes,
// and addresses holding control characters or user information ("user@host"), are
// refused without sending anything.
// An https address through a proxy goes through a CONNECT tunnel.
//
// "Proxy-Authorization" is only ever sent to a proxy: without a proxy address the
// header is dropped.
//
// Time-out: the connection must be made within the time-out, and the whole reply must
// arrive within the time-out after the connection was made (arriving data does not
// move that deadline). A time-out of 0 or less waits without limit.

#include "platform/Thread.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace fw {

// The bound of a reply body unless the caller sets another: far above any page,
// picture or language file; a caller that expects more (a whole directory) raises it.
inline constexpr qint64 kDefaultMaxReplyBytes = 32 * 1024 * 1024;

struct HttpReply {
    // True when no whole reply came: the address was refused, the connection was not
    // made, the time-out ran out, the transfer was cancelled, or the reply ended early
    // or outgrew its bound (see above). Every other end is a reply, whatever its status
    // (a connection closed before anything arrived gives status 0 and an empty body).
    bool failed = true;
    bool timedOut = false;
    bool cancelled = false;
    // True when the transfer itself showed where the body ends: its Content-Length was
    // met, its last chunk came, or its status has no body. False for a body that ended
    // with its connection: only its content can tell whether it is all there.
    bool provenWhole = false;
    int status = 0;
    // Reply headers in the order received (name, value), of the final reply.
    QList<QPair<QByteArray, QByteArray>> headers;
    // Everything after the header block; of a failed transfer, as far as it arrived
    // (for diagnostics only).
    QByteArray body;
    // Short technical description of a failure, for diagnostics only.
    QString error;

    // Value of the first header of that name (letter case ignored), or an empty
    // array when there is none; `found` tells the two apart.
    QByteArray header(const QByteArray& name, bool* found = nullptr) const;
};

// Everything one transfer needs, copied to the worker thread.
struct HttpRequest {
    QString address;
    QList<QPair<QString, QString>> headers; // without "Host"
    QString proxyAddress;                   // empty: direct
    int proxyPort = 80;
    int timeoutSeconds = 0;
    qint64 maxBodyBytes = kDefaultMaxReplyBytes; // a larger body fails the transfer
};

class HttpSocket {
public:
    HttpSocket() = default;

    // Sets a request header, replacing one of the same name (letter case ignored).
    void setRequestHeader(const QString& name, const QString& value);
    void removeRequestHeader(const QString& name);
    QString requestHeader(const QString& name) const;
    const QList<QPair<QString, QString>>& requestHeaders() const { return m_headers; }

    // Empty: connect directly. Port 0 means 80.
    void setProxyAddress(const QString& address) { m_proxyAddress = address; }
    QString proxyAddress() const { return m_proxyAddress; }
    void setProxyPort(int port) { m_proxyPort = port; }
    int proxyPort() const { return m_proxyPort; }

    // The request this socket would send for the address.
    HttpRequest request(const QString& address, int timeoutSeconds,
                        qint64 maxBodyBytes = kDefaultMaxReplyBytes) const;

    // The GET, run on a worker thread through fw::runBlocking: inside a cooperative
    // thread only that thread waits; on the main context it blocks (other fibers run,
    // window events do not). A killed thread's transfer is cancelled and the kill
    // unwinds from here.
    HttpReply get(const QString& address, int timeoutSeconds,
                  qint64 maxBodyBytes = kDefaultMaxReplyBytes) const;

    // The transfer itself, on the calling OS thread; touches nothing but its inputs.
    static HttpReply perform(const HttpRequest& request, const CancelToken& cancel);

    // True when the address is one this socket fetches (http, https or no scheme, no
    // control characters, a host without user information).
    static bool isFetchable(const QString& address);

private:
    QList<QPair<QString, QString>> m_headers;
    QString m_proxyAddress;
    int m_proxyPort = 80;
};

// The GET of HttpSocket::get() for a reply too large to hold whole: the same request and
// the same rules of a whole reply, but the body is handed over piece by piece as it
// arrives and is not kept. Each read waits as get() does (only the calling cooperative
// thread waits; a killed thread's transfer is cancelled and the kill unwinds from the
// read). The time-out counts only the time spent waiting in the reads, so a reader that
// takes its time with each piece does not use it up. Dropping the stream ends the
// transfer.
class HttpStream {
public:
    HttpStream(const HttpSocket& socket, const QString& address, int timeoutSeconds,
               qint64 maxBodyBytes = kDefaultMaxReplyBytes);
    ~HttpStream();
    HttpStream(const HttpStream&) = delete;
    HttpStream& operator=(const HttpStream&) = delete;

    // Waits until the final reply's head has come: true with its status and headers in
    // reply(). False when the transfer ended without one: reply() is then its whole
    // outcome, as get() would have given it.
    bool readHead();
    // Waits for the next piece of the body: what has come once a megabyte is in, or once
    // the body has gone quiet for a moment, so that a slow body is handed over as it
    // arrives. An empty array once the body has ended; reply() then tells whether the
    // reply came whole, and whether the transfer proved it so.
    QByteArray readBody();
    // The reply as far as it is known; its body stays empty.
    const HttpReply& reply() const { return m_reply; }

    struct State;

private:
    void end();

    std::shared_ptr<State> m_state;
    HttpReply m_reply;
    bool m_ended = false;
};

} // namespace fw
