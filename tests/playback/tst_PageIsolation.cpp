// What the players' web pages may reach: each embed page and the hidden renderer run in
// a profile of their own, so nothing one page keeps reaches another; and a page that is
// not itself on this machine or a private network sends nothing there.
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "playback/frmHTMLViewer.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/WebViewText.h"

#include <QWebEnginePage>
#include <QtTest>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;
using Reply = testsupport::ScriptedHttpServer::Reply;

namespace {

constexpr int kEventWaitMs = 60000;

// A name that the engine resolves to 127.0.0.1 in this test: a site off this machine, as
// far as its address tells.
const QString kPublicHost = QStringLiteral("public.example");

Reply html(const QByteArray& body, QList<QPair<QByteArray, QByteArray>> headers = {}) {
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
    return Reply::http(200, body, headers);
}

QString title(const fw::HTMLViewer& viewer) { return viewer.page()->title(); }

// The requests for that target, and whether they carried a cookie.
QList<ScriptedHttpServer::Request> requestsFor(const ScriptedHttpServer& server, const QByteArray& target) {
    QList<ScriptedHttpServer::Request> found;
    for (const auto& r : server.requests())
        if (r.target == target) found << r;
    return found;
}

// A page whose script asks the site at `base` for a picture and for a text (the site
// allows every origin to read it), and titles itself with what came back.
QByteArray probePage(const QString& base) {
    return ("<html><body><script>"
            "var img = 'pending', text = 'pending';"
            "function done() { if (img != 'pending' && text != 'pending') document.title = img + ' ' + text; }"
            "var i = new Image();"
            "i.onload = function() { img = 'img:reached'; done(); };"
            "i.onerror = function() { img = 'img:refused'; done(); };"
            "i.src = '" + base + "/pixel.png';"
            "fetch('" + base + "/text').then(function(r) { return r.text(); })"
            ".then(function(t) { text = 'text:' + t; done(); }, function() { text = 'text:refused'; done(); });"
            "</script></body></html>")
        .toUtf8();
}

} // namespace

class tst_PageIsolation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Read when the engine starts, which no viewer has made it do yet.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                QStringLiteral("--host-resolver-rules=\"MAP %1 127.0.0.1\"").arg(kPublicHost).toUtf8());
    }

    void privateNetworkHosts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("privateNetwork");
        QTest::newRow("loopback") << "127.0.0.1" << true;
        QTest::newRow("loopback range") << "127.4.5.6" << true;
        QTest::newRow("unspecified") << "0.0.0.0" << true;
        QTest::newRow("10/8") << "10.1.2.3" << true;
        QTest::newRow("172.16/12") << "172.31.255.1" << true;
        QTest::newRow("past 172.16/12") << "172.32.0.1" << false;
        QTest::newRow("192.168/16") << "192.168.1.1" << true;
        QTest::newRow("link-local") << "169.254.169.254" << true;
        QTest::newRow("shared") << "100.64.0.1" << true;
        QTest::newRow("IPv6 loopback") << "::1" << true;
        QTest::newRow("IPv6 in brackets") << "[::1]" << true;
        QTest::newRow("IPv4 in IPv6") << "::ffff:127.0.0.1" << true;
        QTest::newRow("IPv6 unique local") << "fd12::1" << true;
        QTest::newRow("IPv6 link-local") << "fe80::1" << true;
        QTest::newRow("localhost") << "LocalHost." << true;
        QTest::newRow("below localhost") << "a.localhost" << true;
        QTest::newRow("public address") << "8.8.8.8" << false;
        QTest::newRow("public IPv6") << "2001:db8::1" << false;
        QTest::newRow("a name") << "example.com" << false;
        QTest::newRow("a name ending like localhost") << "notlocalhost" << false;
        QTest::newRow("no host") << "" << false;
    }
    void privateNetworkHosts() {
        QFETCH(QString, host);
        QFETCH(bool, privateNetwork);
        QCOMPARE(fw::HTMLViewer::isPrivateNetworkHost(host), privateNetwork);
    }

    // A cookie that one page was given is not sent, and not readable, in another: an
    // embed page or the hidden renderer after the web player's page or an earlier embed
    // page on the same site.
    void cookiesStayWithTheirPage_data() {
        QTest::addColumn<bool>("setByWebPlayer");
        QTest::addColumn<bool>("readByRenderer");
        QTest::newRow("web player's page, then an embed page") << true << false;
        QTest::newRow("embed page, then another embed page") << false << false;
        QTest::newRow("web player's page, then the renderer") << true << true;
        QTest::newRow("embed page, then the renderer") << false << true;
    }
    void cookiesStayWithTheirPage() {
        QFETCH(bool, setByWebPlayer);
        QFETCH(bool, readByRenderer);
        ScriptedHttpServer server;
        const QByteArray afterSetting =
            "<script>fetch('/whoami?setter', {credentials: 'include'})"
            ".then(function() { document.title = 'set'; });</script>";
        server.route("/set", html("<html><body>" + afterSetting + "</body></html>",
                                  {{"Set-Cookie", "k=secret; Path=/"}}));
        server.route("/whoami?setter", html("ok"));
        server.route("/whoami", html("<html><body>who</body></html>"));
        PlaybackProfile profile;

        if (setByWebPlayer) {
            modTV::launchFeed(PlaybackProfile::feed(server.url("/set"), false, true, false, true));
        } else {
            modTV::CreateAndLoadPage("<script>document.cookie = 'k=secret; path=/';</script>" +
                                         QString::fromUtf8(afterSetting),
                                     false, "Setter", false, server.baseUrl());
        }
        fw::HTMLViewer* web = frmPlayerWeb::existing()->HTMLViewer1;
        QTRY_COMPARE_WITH_TIMEOUT(title(*web), QStringLiteral("set"), kEventWaitMs);
        // The setter's own page has the cookie.
        QVERIFY(requestsFor(server, "/whoami?setter").value(0).header("Cookie").contains("k=secret"));

        if (readByRenderer) {
            QVERIFY(frmHTMLViewer::instance()->HTMLViewer1->LoadURL(server.url("/whoami")));
        } else {
            modTV::CreateAndLoadPage("<script>fetch('/whoami', {credentials: 'include'}).then(function() "
                                     "{ document.title = 'cookie=' + document.cookie; });</script>",
                                     false, "Reader", false, server.baseUrl());
            QTRY_VERIFY_WITH_TIMEOUT(title(*web).startsWith("cookie="), kEventWaitMs);
            QCOMPARE(title(*web), QStringLiteral("cookie="));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!requestsFor(server, "/whoami").isEmpty(), kEventWaitMs);
        for (const auto& r : requestsFor(server, "/whoami")) QVERIFY(!r.hasHeader("Cookie"));
    }

    // A page off this machine reaches nothing on it, neither a picture nor a text that
    // the local site lets every origin read; a page on this machine reaches both. So in
    // the web player's pages and in an embed page.
    void privateNetworkStaysPrivate_data() {
        QTest::addColumn<bool>("embedPage");
        QTest::addColumn<bool>("pageOffThisMachine");
        QTest::newRow("web player, public page") << false << true;
        QTest::newRow("web player, local page") << false << false;
        QTest::newRow("embed page, public site") << true << true;
        QTest::newRow("embed page, local site") << true << false;
    }
    void privateNetworkStaysPrivate() {
        QFETCH(bool, embedPage);
        QFETCH(bool, pageOffThisMachine);
        ScriptedHttpServer server;
        const QString local = server.baseUrl();
        server.route("/page", html(probePage(local)));
        server.route("/pixel.png",
                     Reply::http(200,
                                 QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAE"
                                                        "hQGAhKmMIQAAAABJRU5ErkJggg=="),
                                 {{"Content-Type", "image/png"}}));
        server.route("/text", Reply::http(200, "secret", {{"Content-Type", "text/plain"},
                                                          {"Access-Control-Allow-Origin", "*"}}));
        PlaybackProfile profile;
        const QString site = pageOffThisMachine
                                 ? QStringLiteral("http://%1:%2").arg(kPublicHost).arg(server.port())
                                 : local;
        if (embedPage)
            modTV::CreateAndLoadPage(QString::fromUtf8(probePage(local)), false, "T", false, site);
        else
            modTV::launchFeed(PlaybackProfile::feed(site + "/page", false, true, false, true));
        fw::HTMLViewer* web = frmPlayerWeb::existing()->HTMLViewer1;
        QTRY_VERIFY_WITH_TIMEOUT(title(*web).startsWith("img:"), kEventWaitMs);
        if (pageOffThisMachine) {
            QCOMPARE(title(*web), QStringLiteral("img:refused text:refused"));
            QVERIFY(requestsFor(server, "/pixel.png").isEmpty());
            QVERIFY(requestsFor(server, "/text").isEmpty());
        } else {
            QCOMPARE(title(*web), QStringLiteral("img:reached text:secret"));
        }
    }
};

QTEST_MAIN(tst_PageIsolation)
#include "tst_PageIsolation.moc"
