#include "web/modUsefulFunctions_web.h"

#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/HttpSocket.h"
#include "platform/MsgBox.h"
#include "platform/Picture.h"
#include "platform/Text.h"
#include "web/ProxyPassword.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace modUsefulFunctions {

namespace {

const QString kConnectionError = QStringLiteral("Connection Error");

// True while the "proxy wants credentials" box is up: a 407 meanwhile on another
// cooperative thread does not stack a second box.
bool g_proxyBoxUp = false;

// The new address of a redirect: an absolute Location as it is, a relative one taken
// against the address just asked for, none as the empty address. A relative one with a
// control character stays as it is, so that the socket refuses it as it refuses such an
// absolute one (resolving would percent-encode the character and let it through).
QString redirectTarget(const QString& current, const fw::HttpReply& reply) {
    const QString location = QString::fromUtf8(reply.header("Location"));
    if (location.isEmpty()) return {};
    static const QRegularExpression absolute(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    if (absolute.match(location).hasMatch() || control.match(location).hasMatch()) return location;
    QString base = current;
    if (!base.contains(QLatin1String("://"))) base.prepend(QLatin1String("http://"));
    return QUrl(base).resolved(QUrl(location)).toString(QUrl::FullyEncoded);
}

struct Outcome {
    QString text;       // the text road's result
    QImage picture;     // the picture road's result
    qint32 status = 0;  // status of the reply whose body is the result; 0 for none
};

// Steps 2.-4.: a new socket with fresh headers and the proxy, read anew.
fw::HttpSocket newSocket(QWidget* logBox) {
    fw::HttpSocket socket;
    socket.setRequestHeader(QStringLiteral("Accept"), QStringLiteral("*/*"));
    socket.setRequestHeader(QStringLiteral("Accept-Language"), QStringLiteral("en"));

    bool useProxy = false;
    QString server;
    qint32 port = 0;
    bool useAuthentication = false;
    QString user;
    QString password;
    getProxySettings(useProxy, server, port, useAuthentication, user, password);
    if (!useProxy) {
        socket.setProxyAddress(QString());
        outputToTextarea(QStringLiteral("Proxy: None"), logBox);
    } else {
        socket.setProxyAddress(server);
        outputToTextarea(QStringLiteral("Proxy Server: ") + server, logBox);
        socket.setProxyPort(port);
        outputToTextarea(QStringLiteral("Proxy Port: ") + QString::number(port), logBox);
        if (useAuthentication) {
            // Base64 on one line; the socket sends it to a proxy only, and the log
            // never shows it.
            const QByteArray credentials = (user + u':' + password).toUtf8().toBase64();
            socket.setRequestHeader(QStringLiteral("Proxy-Authorization"),
                                    QStringLiteral("Basic ") + QString::fromLatin1(credentials));
            outputToTextarea(QStringLiteral("Proxy Authorization: Basic ********"), logBox);
        }
    }
    return socket;
}

// What the road does with a reply, known from its head: take its body, follow its
// redirect to `next`, or end with `text`.
struct Verdict {
    enum class Step { Body, Follow, Text } step = Step::Body;
    QString text;
    QString next;
};

Verdict judge(const QString& address, const fw::HttpReply& reply, const fw::HttpSocket& socket,
              qint32 redirectCount) {
    Verdict v;
    if (reply.failed) {
        // 7.
        v.step = Verdict::Step::Text;
        v.text = kConnectionError;
    } else if (reply.status == 301 || reply.status == 302) {
        v.next = redirectTarget(address, reply);
        v.step = Verdict::Step::Text;
        if (fw::equals(v.next, address))
            v.text = modLanguages::getCaption(QStringLiteral("MSG_CONNECTION02"));
        else if (redirectCount < 10)
            v.step = Verdict::Step::Follow;
        else
            v.text = modLanguages::getCaption(QStringLiteral("MSG_CONNECTION01"));
    } else if (reply.status == 407 && !socket.proxyAddress().isEmpty()) {
        // Only a proxy in use can ask for proxy credentials.
        v.step = Verdict::Step::Text;
        v.text = modLanguages::getCaption(QStringLiteral("MSG_CONNECTION04"));
        if (!g_proxyBoxUp) {
            g_proxyBoxUp = true;
            struct Reset { ~Reset() { g_proxyBoxUp = false; } } reset;
            fw::MsgBox(modLanguages::getCaption(QStringLiteral("MSG_CONNECTION03")));
            if (onProxyAuthRequired) onProxyAuthRequired();
        }
    }
    return v;
}

// 10.
void logOutcome(const QString& text, QWidget* logBox) {
    outputToTextarea(QString(), logBox);
    outputToTextarea(QString(), logBox);
    outputToTextarea(text, logBox);
}

Outcome fetch(const QString& asked, QWidget* logBox, qint32 redirectCount, qint32 timeoutSeconds,
              bool picture, qint64 maxBodyBytes) {
    // 1. Blanks as "%20", on the text road only.
    const QString address = picture ? asked : fw::replaceAll(asked, QStringLiteral(" "), QStringLiteral("%20"));
    const fw::HttpSocket socket = newSocket(logBox);

    // 6. The transfer.
    const fw::HttpReply reply = socket.get(address, timeoutSeconds, maxBodyBytes);

    Outcome out;
    const Verdict verdict = judge(address, reply, socket, redirectCount);
    const bool followed = verdict.step == Verdict::Step::Follow;
    if (followed) {
        const Outcome next = fetch(verdict.next, logBox, redirectCount + 1, timeoutSeconds, picture, maxBodyBytes);
        if (picture) out.picture = next.picture;
        else out.text = next.text;
        out.status = next.status;
    } else if (verdict.step == Verdict::Step::Text) {
        out.text = verdict.text;
    } else {
        out.text = QString::fromUtf8(reply.body);
        out.status = reply.status;
    }

    if (picture) {
        // Nothing of a failed transfer is shown, not even a picture it began.
        if (!followed && !reply.failed) out.picture = fw::decodePicture(reply.body);
        // The picture road's log shows the text outcome; nothing after a followed redirect.
        if (followed) out.text.clear();
    }
    logOutcome(out.text, logBox);
    return out;
}

} // namespace

QString getURLSource(const QString& address, QWidget* logBox, qint32 redirectCount,
                     qint32 timeoutSeconds, qint32* statusCode, qint64 maxBodyBytes) {
    const Outcome out = fetch(address, logBox, redirectCount, timeoutSeconds, false, maxBodyBytes);
    if (statusCode) *statusCode = out.status;
    return out.text;
}

StreamedSource streamURLSource(const QString& asked, qint32 redirectCount, qint32 timeoutSeconds,
                               qint64 maxBodyBytes,
                               const std::function<bool(qint32, QByteArrayView)>& take) {
    const QString address = fw::replaceAll(asked, QStringLiteral(" "), QStringLiteral("%20"));
    const fw::HttpSocket socket = newSocket(nullptr);
    StreamedSource out;
    {
        fw::HttpStream stream(socket, address, timeoutSeconds, maxBodyBytes);
        stream.readHead();
        const Verdict verdict = judge(address, stream.reply(), socket, redirectCount);
        if (verdict.step == Verdict::Step::Follow)
            return streamURLSource(verdict.next, redirectCount + 1, timeoutSeconds, maxBodyBytes, take);
        if (verdict.step == Verdict::Step::Text) {
            out.text = verdict.text;
            return out;
        }
        out.status = stream.reply().status;
        bool taking = true;
        for (QByteArray piece = stream.readBody(); !piece.isEmpty(); piece = stream.readBody()) {
            if (!take(out.status, piece)) {
                taking = false;
                break;
            }
        }
        out.whole = taking && !stream.reply().failed;
        out.provenWhole = out.whole && stream.reply().provenWhole;
    }
    // A reply that did not come whole ends as a failed transfer does.
    if (!out.whole) out.text = kConnectionError;
    return out;
}

bool isSuccessStatus(qint32 statusCode) { return statusCode >= 200 && statusCode < 300; }

QImage getPictureSource(const QString& address, QWidget* logBox, qint32 redirectCount,
                        qint32 timeoutSeconds) {
    return fetch(address, logBox, redirectCount, timeoutSeconds, true, fw::kDefaultMaxReplyBytes).picture;
}

void getProxySettings(bool& useProxy, QString& server, qint32& port, bool& useAuthentication,
                      QString& user, QString& password) {
    useAuthentication = fw::equals(modPrefs::getPrefsData(QStringLiteral("bProxyAuth"), QStringLiteral("False")),
                                   QStringLiteral("True"));
    user = modPrefs::getPrefsData(QStringLiteral("sProxyUser"), QString());
    password = proxyPassword();
    const QString mode = modPrefs::getPrefsData(QStringLiteral("iProxy"), QStringLiteral("1"));
    if (mode == QLatin1String("0") || mode == QLatin1String("1")) {
        useProxy = false;
    } else if (mode == QLatin1String("3")) {
        useProxy = true;
        server = modPrefs::getPrefsData(QStringLiteral("sProxyServer"), QString());
        port = cInt(modPrefs::getPrefsData(QStringLiteral("iProxyPort"), QStringLiteral("80")));
        useAuthentication = cBool(modPrefs::getPrefsData(QStringLiteral("bProxyAuth"), QStringLiteral("False")));
    }
}

QString proxyPassword() {
    // The system keychain (or this session's memory), never the preference store.
    return ProxyPassword::read();
}

void outputToTextarea(const QString& text, QWidget* logBox) {
    if (!logBox) return;
    const QString line = text + u'\n';
    if (auto* plain = qobject_cast<QPlainTextEdit*>(logBox)) {
        QTextCursor cursor(plain->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(line);
    } else if (auto* rich = qobject_cast<QTextEdit*>(logBox)) {
        QTextCursor cursor(rich->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(line);
    }
}

bool isConnected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

} // namespace modUsefulFunctions
