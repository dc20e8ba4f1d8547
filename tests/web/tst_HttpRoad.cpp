#include "web/modUsefulFunctions_web.h"

#include "localisation/modLanguages.h"
#include "platform/HttpSocket.h"
#include "platform/Thread.h"
#include "support/MsgBoxRecorder.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QPlainTextEdit>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;
using namespace modUsefulFunctions;

Q_DECLARE_METATYPE(Reply)

namespace {

QString caption(const char* key) { return modLanguages::getCaption(QString::fromLatin1(key)); }

QByteArray pngBytes(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

quint16 closedPort() { return ScriptedHttpServer::freePort(); }

} // namespace

class tst_HttpRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void requestBytes_data();
    void requestBytes();
    void refusedAddresses_data();
    void refusedAddresses();
    void replies_data();
    void replies();
    void streamedReplies_data();
    void streamedReplies();
    void streamedPieces();
    void streamedEnds_data();
    void streamedEnds();
    void streamTimeOutCountsOnlyItsWaits();
    void interimHeadIsNoReply();
    void redirects_data();
    void redirects();
    void bodyBound_data();
    void bodyBound();
    void timeOuts_data();
    void timeOuts();
    void siteAnswering407IsAPage();
    void logBox();
    void pictureRoad_data();
    void pictureRoad();
    void proxySettings_data();
    void proxySettings();
    void twoThreadsAtOnce();
    void killedThreadCancelsTransfer();

private:
    std::unique_ptr<testsupport::RoadProfile> m_profile;
    std::unique_ptr<ScriptedHttpServer> m_server;
    std::unique_ptr<testsupport::MsgBoxRecorder> m_boxes;
};

void tst_HttpRoad::init() {
    m_profile = std::make_unique<testsupport::RoadProfile>();
    m_server = std::make_unique<ScriptedHttpServer>();
    m_boxes = std::make_unique<testsupport::MsgBoxRecorder>();
}

void tst_HttpRoad::cleanup() {
    fw::shutdownThreads();
    // No download leaves a spool file behind, and none ever shows a box but for a
    // proxy's 407.
    QVERIFY(!m_profile->spoolFileLeft());
    QCOMPARE(m_boxes->count(), 0);
    m_boxes.reset();
    m_server.reset();
    m_profile.reset();
}

// The exact bytes of a direct request; "{host}" stands for 127.0.0.1:<port>.
void tst_HttpRoad::requestBytes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QStringList>("prefs"); // name, value, name, value...
    QTest::addColumn<QByteArray>("expected");
    const QByteArray tail = "Host: {host}\r\nAccept: */*\r\nAccept-Language: en\r\n\r\n";
    QTest::newRow("path and query") << "/a/b.asp?x=1&y=%41+b" << false << QStringList{}
                                    << "GET /a/b.asp?x=1&y=%41+b HTTP/1.0\r\n" + tail;
    QTest::newRow("no path") << "" << false << QStringList{} << "GET / HTTP/1.0\r\n" + tail;
    QTest::newRow("blanks, text road") << "/a b/c  d?q=x y" << false << QStringList{}
                                       << "GET /a%20b/c%20%20d?q=x%20y HTTP/1.0\r\n" + tail;
    QTest::newRow("blanks, picture road") << "/a b.png" << true << QStringList{}
                                          << "GET /a b.png HTTP/1.0\r\n" + tail;
    // Authentication without a proxy in use sends no proxy credentials, and neither does
    // a manual mode without a server: they would go to the site.
    QTest::newRow("auth, no proxy") << "/p" << false
                                    << QStringList{"iProxy", "0", "bProxyAuth", "True", "sProxyUser", "u"}
                                    << "GET /p HTTP/1.0\r\n" + tail;
    QTest::newRow("auth, mode 2") << "/p" << false
                                  << QStringList{"iProxy", "2", "bProxyAuth", "True"}
                                  << "GET /p HTTP/1.0\r\n" + tail;
    QTest::newRow("auth, manual without server") << "/p" << false
                                                 << QStringList{"iProxy", "3", "bProxyAuth", "1", "sProxyUser", "u",
                                                                "sProxyPass", "secret"}
                                                 << "GET /p HTTP/1.0\r\n" + tail;
}

void tst_HttpRoad::requestBytes() {
    QFETCH(QString, path);
    QFETCH(bool, picture);
    QFETCH(QStringList, prefs);
    QFETCH(QByteArray, expected);
    for (qsizetype i = 0; i + 1 < prefs.size(); i += 2) m_profile->set(prefs[i], prefs[i + 1]);
    m_server->setHandler([](const ScriptedHttpServer::Request&) { return Reply::http(200, "ok"); });

    const QString address = m_server->baseUrl() + path;
    if (picture) QVERIFY(getPictureSource(address, nullptr, 0, 5).isNull());
    else QCOMPARE(getURLSource(address, nullptr, 0, 5), QStringLiteral("ok"));

    QCOMPARE(m_server->requestCount(), 1);
    expected.replace("{host}", "127.0.0.1:" + QByteArray::number(m_server->port()));
    QCOMPARE(m_server->lastRequest().raw, expected);
}

// Addresses that are never fetched: nothing reaches the server.
void tst_HttpRoad::refusedAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("header injection") << "{base}/a\r\nX-Evil: 1";
    QTest::newRow("line feed") << "{base}/a\nb";
    QTest::newRow("tab") << "{base}/a\tb";
    QTest::newRow("ftp") << "ftp://127.0.0.1:{port}/";
    // User information would go out as an Authorization header and spoil Host.
    QTest::newRow("user information") << "http://someone@127.0.0.1:{port}/";
    QTest::newRow("user and password") << "http://u:pw@127.0.0.1:{port}/";
    QTest::newRow("no host name") << "http://:{port}/";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("empty") << "";
}

void tst_HttpRoad::refusedAddresses() {
    QFETCH(QString, address);
    address.replace("{base}", m_server->baseUrl()).replace("{port}", QString::number(m_server->port()));
    QCOMPARE(getURLSource(address, nullptr, 0, 2), QStringLiteral("Connection Error"));
    QVERIFY(getPictureSource(address, nullptr, 0, 2).isNull());
    QCOMPARE(m_server->requestCount(), 0);
}

// Every whole reply is the body read as text, whatever its status; a reply that ends
// early is a failed transfer, so that nothing incomplete is ever applied.
void tst_HttpRoad::replies_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("status"); // what the caller is told of the reply
    QTest::newRow("200") << Reply::http(200, "<html>hi</html>") << "<html>hi</html>" << 200;
    QTest::newRow("404 page") << Reply::http(404, "not here") << "not here" << 404;
    QTest::newRow("500 page") << Reply::http(500, "broken") << "broken" << 500;
    QTest::newRow("401 page") << Reply::http(401, "who?") << "who?" << 401;
    QTest::newRow("204") << Reply::http(204) << "" << 204;
    QTest::newRow("200 empty") << Reply::http(200, "") << "" << 200;
    QTest::newRow("UTF-8 body") << Reply::http(200, "caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9") << 200;
    // The reply is read until the connection closes, not up to a Content-Length.
    QTest::newRow("length too short") << Reply::http(200, "abcdef", {{"Content-Length", "2"}}) << "abcdef" << 200;
    QTest::newRow("no length") << Reply::http(200, "xyz", {}, false) << "xyz" << 200;
    QTest::newRow("LF line ends") << Reply{"HTTP/1.0 200 OK\nX: y\n\nbody"} << "body" << 200;
    QTest::newRow("closed without a word") << Reply::silentClose() << "" << 0;
    QTest::newRow("chunked") << Reply{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"}
                             << "abc" << 200;

    const QString failed = QStringLiteral("Connection Error");
    const QByteArray part(300, 'x');
    QTest::newRow("cut short of its length")
        << Reply::http(200, part, {{"Content-Length", "5000"}}) << failed << 0;
    QTest::newRow("cut short, length in lower case")
        << Reply{"HTTP/1.0 200 OK\r\ncontent-length: 5000\r\n\r\n" + part} << failed << 0;
    QTest::newRow("404 cut short") << Reply::http(404, part, {{"Content-Length", "5000"}}) << failed << 0;
    QTest::newRow("closed right after the head")
        << Reply{"HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n"} << failed << 0;
    QTest::newRow("closed inside the head") << Reply{"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n"}
                                            << failed << 0;
    QTest::newRow("reset mid-body") << Reply::reset("HTTP/1.0 200 OK\r\n\r\n" + part) << failed << 0;
    QTest::newRow("reset mid-body, with length")
        << Reply::reset("HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n" + part) << failed << 0;
    QTest::newRow("CR-only line ends") << Reply{"HTTP/1.0 200 OK\rContent-Length: 4\r\rbody"} << failed << 0;
    QTest::newRow("garbage status line") << Reply{"HELLO THERE\r\n\r\nbody"} << failed << 0;
    QTest::newRow("no head at all") << Reply{"just a body"} << failed << 0;
}

void tst_HttpRoad::replies() {
    QFETCH(Reply, reply);
    QFETCH(QString, expected);
    QFETCH(int, status);
    m_server->route("/r", reply);
    qint32 told = -1;
    QCOMPARE(getURLSource(m_server->url("/r"), nullptr, 0, 5, &told), expected);
    QCOMPARE(told, status);
}

// The streamed road ends every reply as the whole road does, its body handed over in
// pieces instead.
void tst_HttpRoad::streamedReplies_data() { replies_data(); }

void tst_HttpRoad::streamedReplies() {
    QFETCH(Reply, reply);
    QFETCH(QString, expected);
    QFETCH(int, status);
    m_server->route("/r", reply);
    QByteArray body;
    const StreamedSource out = streamURLSource(m_server->url("/r"), 0, 5, fw::kDefaultMaxReplyBytes,
                                               [&](qint32, QByteArrayView piece) {
                                                   body += piece;
                                                   return true;
                                               });
    const bool failed = expected == QLatin1String("Connection Error") && status == 0;
    QCOMPARE(out.whole, !failed);
    QCOMPARE(out.text, failed ? expected : QString());
    if (!failed) QCOMPARE(QString::fromUtf8(body), expected);
    QCOMPARE(out.status == status, !failed || out.status == 0);
}

// A large body comes in pieces of about a megabyte, through a redirect, within its
// bound; the reader can stop it.
void tst_HttpRoad::streamedPieces() {
    QByteArray large(3 * 1024 * 1024 + 7, 'x');
    for (qsizetype i = 0; i < large.size(); i += 4093) large[i] = char('a' + i % 26);
    m_server->route("/large", Reply::http(200, large, {}, false));
    m_server->route("/moved", Reply::redirect(302, m_server->url("/large").toUtf8()));
    QList<qsizetype> pieces;
    QByteArray body;
    StreamedSource out = streamURLSource(m_server->url("/moved"), 0, 30, large.size(),
                                         [&](qint32 status, QByteArrayView piece) {
                                             pieces << piece.size();
                                             body += piece;
                                             return status == 200;
                                         });
    QVERIFY(out.whole);
    QCOMPARE(out.status, 200);
    QVERIFY(body == large);
    QVERIFY(pieces.size() >= 3);
    for (const qsizetype size : pieces) QVERIFY(size <= 1024 * 1024 + 64 * 1024);

    // Past its bound, or stopped by its reader, it is no whole reply.
    out = streamURLSource(m_server->url("/large"), 0, 30, large.size() - 1,
                          [](qint32, QByteArrayView) { return true; });
    QVERIFY(!out.whole);
    QCOMPARE(out.text, QStringLiteral("Connection Error"));
    int taken = 0;
    out = streamURLSource(m_server->url("/large"), 0, 30, large.size(), [&](qint32, QByteArrayView) {
        ++taken;
        return false;
    });
    QVERIFY(!out.whole);
    QCOMPARE(taken, 1);
}

// Whether the transfer itself showed where the body ends, or only the connection's end
// did: the reader judges the content only of the latter.
void tst_HttpRoad::streamedEnds_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("proven");
    QTest::newRow("its length met") << Reply::http(200, "abcdef") << true;
    QTest::newRow("an empty body of length 0") << Reply::http(200, "") << true;
    QTest::newRow("its last chunk") << Reply::chunked(200, "abcdef", 4) << true;
    QTest::newRow("more than its length") << Reply::http(200, "abcdef", {{"Content-Length", "2"}}) << true;
    QTest::newRow("no length") << Reply::http(200, "abcdef", {}, false) << false;
    QTest::newRow("a length that is no number")
        << Reply::http(200, "abcdef", {{"Content-Length", "six"}}) << false;
}

void tst_HttpRoad::streamedEnds() {
    QFETCH(Reply, reply);
    QFETCH(bool, proven);
    m_server->route("/r", reply);
    const StreamedSource out = streamURLSource(m_server->url("/r"), 0, 5, fw::kDefaultMaxReplyBytes,
                                               [](qint32, QByteArrayView) { return true; });
    QVERIFY(out.whole);
    QCOMPARE(out.provenWhole, proven);
    const fw::HttpReply whole = fw::HttpSocket().get(m_server->url("/r"), 5);
    QVERIFY(!whole.failed);
    QCOMPARE(whole.provenWhole, proven);
}

// A stream's time-out counts its own waits, not the time its reader spends between
// them: a 2 s limit, half the body sent, the reader busy for 2.5 s, the rest released.
void tst_HttpRoad::streamTimeOutCountsOnlyItsWaits() {
    const Reply whole = Reply::http(200, "abcdef");
    auto release = std::make_shared<std::atomic<bool>>(false);
    m_server->route("/half", whole.heldAt(whole.bytes.size() - 3, release));
    fw::HttpStream stream(fw::HttpSocket(), m_server->url("/half"), 2);
    QVERIFY(stream.readHead());
    QCOMPARE(stream.readBody(), QByteArray("abc"));
    QThread::msleep(2500);
    release->store(true);
    QByteArray rest;
    for (QByteArray piece = stream.readBody(); !piece.isEmpty(); piece = stream.readBody()) rest += piece;
    QVERIFY2(!stream.reply().failed, qPrintable(stream.reply().error));
    QCOMPARE(rest, QByteArray("def"));
}

// An interim "100 Continue" head is no reply: the reply is the one that follows it, also
// when it comes a while later.
void tst_HttpRoad::interimHeadIsNoReply() {
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    Reply reply;
    reply.bytes = interim + Reply::http(200, "body").bytes;
    reply.dripChunk = int(interim.size());
    reply.dripIntervalMs = 300;
    m_server->route("/continue", reply);
    {
        fw::HttpStream stream(fw::HttpSocket(), m_server->url("/continue"), 10);
        QVERIFY(stream.readHead());
        QCOMPARE(stream.reply().status, 200);
        QCOMPARE(stream.reply().header("Content-Length"), QByteArray("4"));
        QCOMPARE(stream.readBody(), QByteArray("body"));
    }
    qint32 status = 0;
    QCOMPARE(getURLSource(m_server->url("/continue"), nullptr, 0, 10, &status), QStringLiteral("body"));
    QCOMPARE(status, 200);
}

// Redirect handling: "/chain/<n>/<length>" redirects to the next step until n == length.
void tst_HttpRoad::redirects_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // a message key, or the text itself
    QTest::addColumn<int>("requests");
    QTest::newRow("one, 302") << "/chain/0/1" << "end" << 2;
    QTest::newRow("ten in a row") << "/chain/0/10" << "end" << 11;
    QTest::newRow("eleven in a row") << "/chain/0/11" << "MSG_CONNECTION01" << 11;
    QTest::newRow("301 relative") << "/rel" << "end" << 2;
    QTest::newRow("to itself, other case") << "/Self" << "MSG_CONNECTION02" << 1;
    QTest::newRow("A-B loop") << "/A" << "MSG_CONNECTION01" << 11;
    QTest::newRow("no Location") << "/noloc" << "Connection Error" << 1;
    QTest::newRow("to a refused scheme") << "/toftp" << "Connection Error" << 1;
    QTest::newRow("Location in lower case") << "/lower" << "end" << 2;
    QTest::newRow("to user information") << "/touser" << "Connection Error" << 1;
    QTest::newRow("relative, to user information") << "/touser-rel" << "Connection Error" << 1;
    QTest::newRow("relative with a control character") << "/toctl" << "Connection Error" << 1;
    QTest::newRow("redirect cut short") << "/moved-short" << "Connection Error" << 1;
}

void tst_HttpRoad::redirects() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QFETCH(int, requests);
    const QByteArray base = m_server->baseUrl().toUtf8();
    m_server->setHandler([base](const ScriptedHttpServer::Request& r) {
        const QList<QByteArray> parts = r.target.split('/');
        if (r.target.startsWith("/chain/") && parts.size() == 4) {
            const int n = parts[2].toInt(), length = parts[3].toInt();
            if (n >= length) return Reply::http(200, "end");
            return Reply::redirect(302, base + "/chain/" + QByteArray::number(n + 1) + '/' + parts[3]);
        }
        if (r.target == "/rel") return Reply::redirect(301, "chain/1/1");
        if (r.target == "/Self") return Reply::redirect(302, base + "/self");
        if (r.target == "/A") return Reply::redirect(302, base + "/B");
        if (r.target == "/B") return Reply::redirect(301, base + "/A");
        if (r.target == "/noloc") return Reply::http(302, "moved");
        if (r.target == "/toftp") return Reply::redirect(302, "ftp://127.0.0.1/x");
        if (r.target == "/lower") return Reply{"HTTP/1.0 302 Found\r\nlocation: /chain/1/1\r\n\r\n"};
        if (r.target == "/touser") return Reply::redirect(302, QByteArray(base).replace("//", "//someone@") + "/chain/1/1");
        if (r.target == "/touser-rel")
            return Reply::redirect(302, "//someone@" + base.mid(base.indexOf("//") + 2) + "/chain/1/1");
        if (r.target == "/toctl") return Reply::redirect(302, "/chain\t/1/1");
        if (r.target == "/moved-short")
            return Reply::http(302, "m", {{"Location", base + "/chain/1/1"}, {"Content-Length", "100"}});
        return Reply::http(404, "?");
    });
    const QString want = expected.startsWith("MSG_") ? caption(expected.toLatin1()) : expected;
    QVERIFY(!want.isEmpty());
    qint32 status = -1;
    QCOMPARE(getURLSource(m_server->url(path), nullptr, 0, 5, &status), want);
    QCOMPARE(m_server->requestCount(), requests);
    // A followed chain reports its last reply; the road's own error texts report none.
    QCOMPARE(status, want == QLatin1String("end") ? 200 : 0);
}

// A body past the caller's bound fails the transfer, whether or not the reply announces
// its length; "default" leaves the bound as the road has it.
void tst_HttpRoad::bodyBound_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("bound"); // 0: the default
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("whole");
    QTest::newRow("at the bound") << qint64(5000) << qint64(5000) << true << true;
    QTest::newRow("past the bound") << qint64(5001) << qint64(5000) << true << false;
    QTest::newRow("past the bound, no length") << qint64(5001) << qint64(5000) << false << false;
    QTest::newRow("raised bound") << qint64(5001) << qint64(6000) << false << true;
    QTest::newRow("past the default") << fw::kDefaultMaxReplyBytes + 1 << qint64(0) << false << false;
}

void tst_HttpRoad::bodyBound() {
    QFETCH(qint64, size);
    QFETCH(qint64, bound);
    QFETCH(bool, announced);
    QFETCH(bool, whole);
    const QByteArray body(size, 'b');
    m_server->route("/big", Reply::http(200, body, {}, announced));
    qint32 status = -1;
    const QString result = bound > 0 ? getURLSource(m_server->url("/big"), nullptr, 0, 30, &status, bound)
                                     : getURLSource(m_server->url("/big"), nullptr, 0, 30, &status);
    QCOMPARE(result.size(), whole ? size : qsizetype(16));
    QCOMPARE(result == QStringLiteral("Connection Error"), !whole);
    QCOMPARE(status, whole ? 200 : 0);
}

// Failed transfers. The drip keeps sending past the time-out: arriving data does not
// move the deadline.
void tst_HttpRoad::timeOuts_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("stall") << "stall";
    QTest::newRow("slow drip") << "drip";
    QTest::newRow("refused connection") << "refused";
}

void tst_HttpRoad::timeOuts() {
    QFETCH(QString, kind);
    m_server->route("/stall", Reply::stall(20000));
    m_server->route("/drip", Reply::drip(QByteArray(400, 'x'), 4, 50));
    QString address = m_server->url("/" + kind);
    if (kind == "refused") address = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    QCOMPARE(getURLSource(address, nullptr, 0, 1), QStringLiteral("Connection Error"));
    if (kind == "stall" || kind == "drip") QTRY_COMPARE(m_server->peerClosedCount(), 1);
}

// A 407 from a site, with no proxy configured, is not a proxy asking for credentials.
void tst_HttpRoad::siteAnswering407IsAPage() {
    bool hookCalled = false;
    onProxyAuthRequired = [&] { hookCalled = true; };
    m_server->route("/", Reply::http(407, "site page"));
    QCOMPARE(getURLSource(m_server->url("/"), nullptr, 0, 5), QStringLiteral("site page"));
    QVERIFY(!hookCalled);
    onProxyAuthRequired = nullptr;
}

void tst_HttpRoad::logBox() {
    QPlainTextEdit box;
    box.setPlainText("old");
    m_server->route("/page", Reply::http(200, "text"));
    m_server->route("/moved", Reply::redirect(302, m_server->url("/page").toUtf8()));
    QCOMPARE(getURLSource(m_server->url("/page"), &box, 0, 5), QStringLiteral("text"));
    QCOMPARE(box.toPlainText(), QStringLiteral("oldProxy: None\n\n\ntext\n"));

    // A followed redirect logs its own lines inside the outer call's.
    box.clear();
    QCOMPARE(getURLSource(m_server->url("/moved"), &box, 0, 5), QStringLiteral("text"));
    QCOMPARE(box.toPlainText(), QStringLiteral("Proxy: None\nProxy: None\n\n\ntext\n\n\ntext\n"));

    // The picture road logs an empty line after a followed redirect.
    box.clear();
    QVERIFY(getPictureSource(m_server->url("/moved"), &box, 0, 5).isNull());
    QCOMPARE(box.toPlainText(), QStringLiteral("Proxy: None\nProxy: None\n\n\ntext\n\n\n\n"));
}

void tst_HttpRoad::pictureRoad_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size"); // invalid: no picture
    QTest::newRow("picture") << "/pic.png" << QSize(7, 5);
    QTest::newRow("302 to a picture") << "/logo" << QSize(7, 5);
    QTest::newRow("relative 302 to a picture") << "/logo-rel" << QSize(7, 5);
    QTest::newRow("HTML page") << "/page" << QSize();
    QTest::newRow("picture as a 404 body") << "/missing" << QSize(7, 5);
    QTest::newRow("redirect to itself") << "/self" << QSize();
    QTest::newRow("refused connection") << "refused" << QSize();
    // A whole picture whose reply announced more is a reply that ended early: none.
    QTest::newRow("picture cut short of its length") << "/short.png" << QSize();
    QTest::newRow("picture past a time-out") << "/slow.png" << QSize();
}

void tst_HttpRoad::pictureRoad() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QByteArray png = pngBytes(7, 5);
    m_server->route("/pic.png", Reply::http(200, png, {{"Content-Type", "image/png"}}));
    m_server->route("/logo", Reply::redirect(302, m_server->url("/pic.png").toUtf8()));
    m_server->route("/logo-rel", Reply::redirect(302, "/pic.png"));
    m_server->route("/page", Reply::http(200, "<html><body>no picture</body></html>"));
    m_server->route("/missing", Reply::http(404, png));
    m_server->route("/self", Reply::redirect(302, m_server->url("/self").toUtf8()));
    m_server->route("/short.png", Reply::http(200, png, {{"Content-Length", QByteArray::number(png.size() + 100)}}));
    Reply slow = Reply::http(200, png);
    slow.bytes += QByteArray(4000, '\0'); // the picture arrives at once, then the rest drips
    slow.dripChunk = int(slow.bytes.size() - 4000);
    slow.dripIntervalMs = 3000;
    m_server->route("/slow.png", slow);
    const QString address = path == "refused" ? QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())
                                              : m_server->url(path);
    const QImage picture = getPictureSource(address, nullptr, 0, path == "/slow.png" ? 1 : 5);
    QCOMPARE(picture.isNull(), !size.isValid());
    if (size.isValid()) QCOMPARE(picture.size(), size);
}

// The six values; "keep" marks a value the mode leaves as the caller had it.
void tst_HttpRoad::proxySettings_data() {
    QTest::addColumn<QStringList>("prefs");
    QTest::addColumn<bool>("useProxy");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("useAuth");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    const QStringList manual{"sProxyServer", "proxy.lan", "iProxyPort", "8080", "sProxyUser", "bob",
                             "sProxyPass", "pw"};
    // Caller's values: true, "keep", -1, and authentication as stored.
    QTest::newRow("nothing stored: auto") << QStringList{} << false << "keep" << -1 << false << "" << "";
    QTest::newRow("mode 0") << (QStringList{"iProxy", "0", "bProxyAuth", "true"} + manual) << false << "keep"
                            << -1 << true << "bob" << "pw";
    QTest::newRow("mode 1, auth '1'") << (QStringList{"iProxy", "1", "bProxyAuth", "1"} + manual) << false
                                      << "keep" << -1 << false << "bob" << "pw";
    QTest::newRow("mode 3") << (QStringList{"iProxy", "3", "bProxyAuth", "True"} + manual) << true
                            << "proxy.lan" << 8080 << true << "bob" << "pw";
    QTest::newRow("mode 3, auth '-1'") << (QStringList{"iProxy", "3", "bProxyAuth", "-1"} + manual) << true
                                       << "proxy.lan" << 8080 << true << "bob" << "pw";
    QTest::newRow("mode 3, port letters") << QStringList{"iProxy", "3", "iProxyPort", "abc"} << true << ""
                                          << 0 << false << "" << "";
    QTest::newRow("mode 3, nothing else") << QStringList{"iProxy", "3"} << true << "" << 80 << false << ""
                                          << "";
    QTest::newRow("mode 2 keeps caller's") << (QStringList{"iProxy", "2"} + manual) << true << "keep" << -1
                                           << false << "bob" << "pw";
}

void tst_HttpRoad::proxySettings() {
    QFETCH(QStringList, prefs);
    for (qsizetype i = 0; i + 1 < prefs.size(); i += 2) m_profile->set(prefs[i], prefs[i + 1]);
    bool useProxy = true, useAuth = true;
    QString server = "keep", user = "keep", password = "keep";
    qint32 port = -1;
    getProxySettings(useProxy, server, port, useAuth, user, password);
    QTEST(useProxy, "useProxy");
    QTEST(server, "server");
    QTEST(int(port), "port");
    QTEST(useAuth, "useAuth");
    QTEST(user, "user");
    QTEST(password, "password");
}

// Two transfers under way at once, one on each cooperative thread: the server answers
// neither until both requests are in, and each gets its own reply.
void tst_HttpRoad::twoThreadsAtOnce() {
    auto arrived = std::make_shared<std::atomic<int>>(0);
    m_server->setHandler([arrived](const ScriptedHttpServer::Request& r) {
        ++*arrived;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (*arrived < 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Reply::http(200, r.target + (*arrived >= 2 ? " together" : " alone"));
    });
    fw::Thread one, two;
    QString first, second;
    one.Run = [&] { first = getURLSource(m_server->url("/one"), nullptr, 0, 10); };
    two.Run = [&] { second = getURLSource(m_server->url("/two"), nullptr, 0, 10); };
    one.Start();
    two.Start();
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(first, QStringLiteral("/one together"));
    QCOMPARE(second, QStringLiteral("/two together"));
}

// A killed thread's transfer is cancelled (the server sees the client go long before
// any time-out) and the thread never sees a result.
void tst_HttpRoad::killedThreadCancelsTransfer() {
    m_server->route("/forever", Reply::stall(60000));
    fw::Thread thread;
    bool returned = false;
    thread.Run = [&] {
        (void)getURLSource(m_server->url("/forever"), nullptr, 0, 0);
        returned = true;
    };
    thread.Start();
    QTRY_COMPARE(m_server->requestCount(), 1);
    thread.Kill();
    QVERIFY(fw::runThreadsUntilIdle());
    QTRY_COMPARE(m_server->peerClosedCount(), 1);
    QVERIFY(!returned);
}

QTEST_MAIN(tst_HttpRoad)
#include "tst_HttpRoad.moc"
