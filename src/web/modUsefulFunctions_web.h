#pragma once
// The HTTP GET road: every download the program's own code makes is one blocking GET
// through getURLSource (the reply as text) or getPictureSource (the reply as a
// picture), through the proxy configured in the preference store, which is read anew
// at every call. Downloads never raise: every outcome is a text, or a picture or none.
//
// Each transfer keeps its reply in a buffer of its own, so overlapping transfers on
// two cooperative threads stay apart and nothing is spooled to disk.

#include "platform/HttpSocket.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace modUsefulFunctions {

// The reply of `address` as text (UTF-8): the body for every ordinary reply (whatever
// its status; "" for an empty body), "Connection Error" when the transfer failed, and
// the texts of MSG_CONNECTION01 / 02 / 04 for too many redirects, a redirect to the
// address itself and a proxy's 407. 301 and 302 are followed while `redirectCount` is
// below 10 (callers pass 0); a relative Location is taken against the current address.
// Blanks in the address go out as "%20". `logBox` (a QPlainTextEdit or QTextEdit, or
// null) receives the connection log. `timeoutSeconds` <= 0 waits without limit.
// `statusCode`, when given, receives the status of the reply whose body is the result
// (after followed redirects), or 0 when the result is none of a server's bodies; callers
// that store what they download apply only a 2xx reply.
// A reply that ends early (reset, shorter than its Content-Length, a head that cannot be
// read) or whose body is larger than `maxBodyBytes` is a failed transfer: "Connection
// Error", status 0. Callers that expect a larger reply than the default bound raise it.
QString getURLSource(const QString& address, QWidget* logBox, qint32 redirectCount,
                     qint32 timeoutSeconds, qint32* statusCode = nullptr,
                     qint64 maxBodyBytes = fw::kDefaultMaxReplyBytes);

// The end of a streamed download (streamURLSource).
struct StreamedSource {
    // The status of the reply whose body was handed over, 0 when none was.
    qint32 status = 0;
    // True when that body came whole and was taken to its end.
    bool whole = false;
    // True when, besides, the transfer proved it whole (its length met, its last chunk);
    // false for a body that ended with its connection, whose end only its content can
    // show.
    bool provenWhole = false;
    // The text getURLSource would have given in place of a body ("Connection Error",
    // MSG_CONNECTION01 / 02 / 04), also for a body that did not come whole; else empty.
    QString text;
};

// The text road for a reply too large to hold whole: the same request, proxy, redirects
// and proxy prompt as getURLSource (without a log), but the body of the reply that ends
// the road is handed to `take` (its status and the next piece of UTF-8 bytes, as they
// arrive; a multi-byte character may be split between two pieces) and never held whole.
// `take` returns false to stop the download. Only the calling cooperative thread waits.
StreamedSource streamURLSource(const QString& address, qint32 redirectCount, qint32 timeoutSeconds,
                               qint64 maxBodyBytes,
                               const std::function<bool(qint32 status, QByteArrayView piece)>& take);

// True for a 2xx status.
bool isSuccessStatus(qint32 statusCode);

// The reply of `address` as a picture, or a null picture: the same road without the
// blank replacement; a followed redirect gives the picture of the followed call, a
// failed transfer none, every other end the body decoded as a picture.
QImage getPictureSource(const QString& address, QWidget* logBox, qint32 redirectCount,
                        qint32 timeoutSeconds);

// The six proxy values from the preference store. A value that the stored mode does not
// set keeps the caller's value.
void getProxySettings(bool& useProxy, QString& server, qint32& port, bool& useAuthentication,
                      QString& user, QString& password);

// Appends the text and a line end to the log box; does nothing without one.
void outputToTextarea(const QString& text, QWidget* logBox);

// Whether the system has a network interface up with an address other than the
// loopback one. Sends nothing.
bool isConnected();

// The proxy password, from the system keychain (or this session's memory when none
// answers; see web/ProxyPassword.h). The only place the road reads it.
QString proxyPassword();

// Called after the box that tells the user that the proxy wants credentials; the proxy
// settings window sets it to show itself.
inline std::function<void()> onProxyAuthRequired;

} // namespace modUsefulFunctions
