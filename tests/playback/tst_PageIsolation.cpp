// What the players' web pages may reach: each embed page and the hidden renderer run in
// a profile of their own, so nothing one page keeps reaches another; and a page that is
// not itself on this machine or a private network sends nothing there. The pages made or
// rendered for the directory belong to the directory's network, whatever their code or
// address names. (This program's engine was not readied for a public directory: what
// is refused here, the request guard refuses; see tst_PublicDirectory for the engine.)
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/PrivateNetwork.h"
#include "playback/DirectoryNetwork.h"
#include "playback/frmHTMLViewer.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"
#include "support/MediaFixtures.h"
#include "support/NetworkProbe.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/WebViewText.h"

#include <QWebEnginePage>
#include <QtTest>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;
using testsupport::ServiceBase;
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

// The probe paths that a page's load itself waits for (the hidden renderer reads its
// page once the load is over; the others may still be under way then).
const QStringList kLoadProbes = {"/probe/img", "/probe/css", "/probe/script", "/probe/frame"};

QStringList sorted(QStringList list) {
    list.sort();
    return list;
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

    // The directory's network is the network of the directory service's own host: by
    // its address, "localhost", or what the hosts file gives the name.
    void directoryNetwork_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("pagesPublic");
        QTest::newRow("the built-in service") << "" << true;
        QTest::newRow("a service on the internet") << "https://directory.example" << true;
        QTest::newRow("loopback") << "http://127.0.0.1:9" << false;
        QTest::newRow("IPv6 loopback") << "http://[::1]:9" << false;
        QTest::newRow("localhost") << "http://localhost:9" << false;
        QTest::newRow("company network") << "http://10.20.30.40/dir" << false;
        QTest::newRow("a name that only looks like loopback") << "http://127.0.0.1.example" << true;
        QTest::newRow("loopback as one number") << "http://2130706433:9" << false;
        const QStringList hostsNames = testsupport::hostsFileLoopbackNames();
        if (!hostsNames.isEmpty())
            QTest::newRow("a name of the hosts file")
                << "http://" + hostsNames.first() + ":9" << false;
    }
    void directoryNetwork() {
        QFETCH(QString, base);
        QFETCH(bool, pagesPublic);
        ServiceBase directory(base);
        QCOMPARE(playback::directoryPagesArePublic(), pagesPublic);
    }

    // The hosts file as the resolver reads it: an address, then its names (any letter
    // case, perhaps the root's dot); "#" starts a comment; a line with no valid address
    // gives nothing.
    void hostsFileText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("names after the address")
            << QByteArray("127.0.1.1\tbox box.lan\n") << "box.lan" << QStringList{"127.0.1.1"};
        QTest::newRow("letter case and dot") << QByteArray("127.0.0.1 Loud.Example.\n")
                                             << "loud.example" << QStringList{"127.0.0.1"};
        QTest::newRow("line ends of CR LF")
            << QByteArray("10.0.0.7 crlf\r\n") << "crlf" << QStringList{"10.0.0.7"};
        QTest::newRow("IPv6") << QByteArray("::1 six\n") << "six" << QStringList{"::1"};
        QTest::newRow("a commented line")
            << QByteArray("# 127.0.0.1 hidden\n") << "hidden" << QStringList{};
        QTest::newRow("a comment after names")
            << QByteArray("10.0.0.1 lan # 127.0.0.1 after\n") << "after" << QStringList{};
        QTest::newRow("no valid address")
            << QByteArray("999.1.1.1 broken\n") << "broken" << QStringList{};
        QTest::newRow("two lines, one name") << QByteArray("192.0.2.9 twice\n127.0.0.1 twice\n")
                                             << "twice" << QStringList{"127.0.0.1", "192.0.2.9"};
    }
    void hostsFileText() {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(QStringList, addresses);
        QStringList found;
        for (const QHostAddress& a : fw::parseHostsFile(text).values(name))
            found << a.toString();
        QCOMPARE(sorted(found), sorted(addresses));
    }

    // A name that the hosts file gives this machine counts as this machine, in any letter
    // case and with the root's dot; a longer name holding it does not.
    void hostsFileNames() {
        const QStringList names = testsupport::hostsFileLoopbackNames();
        if (names.isEmpty()) QSKIP("the hosts file gives this machine no name but localhost");
        for (const QString& name : names) {
            QVERIFY2(fw::HTMLViewer::isPrivateNetworkHost(name), qPrintable(name));
            QVERIFY2(fw::HTMLViewer::isPrivateNetworkHost(name.toUpper() + "."), qPrintable(name));
            QVERIFY2(!fw::HTMLViewer::isPrivateNetworkHost("x" + name + ".example"),
                     qPrintable(name));
        }
    }

    // The embed page of an embed feed, and the hidden renderer's page, reach nothing on
    // this machine when the directory is on the public network: not when the embed code
    // names a loopback address first, not when the renderer's page is itself on loopback,
    // and not by a name that the hosts file gives this machine. A directory on this
    // machine keeps them all.
    void directoryPagesKeepToItsNetwork_data() {
        QTest::addColumn<bool>("renderer");
        QTest::addColumn<bool>("publicDirectory");
        QTest::addColumn<bool>("byHostsName");
        QTest::newRow("embed code led by loopback, public directory") << false << true << false;
        QTest::newRow("embed code naming a hosts name, public directory") << false << true << true;
        QTest::newRow("embed code led by loopback, loopback directory") << false << false << false;
        QTest::newRow("renderer's page on loopback, public directory") << true << true << false;
        QTest::newRow("renderer's page naming a hosts name, public directory")
            << true << true << true;
        QTest::newRow("renderer's page on loopback, loopback directory") << true << false << false;
    }
    void directoryPagesKeepToItsNetwork() {
        QFETCH(bool, renderer);
        QFETCH(bool, publicDirectory);
        QFETCH(bool, byHostsName);
        const QStringList hostsNames = testsupport::hostsFileLoopbackNames();
        if (byHostsName && hostsNames.isEmpty())
            QSKIP("the hosts file gives this machine no name but localhost");
        ScriptedHttpServer local; // a service of this machine's
        const QString target =
            byHostsName ? QStringLiteral("http://%1:%2").arg(hostsNames.first()).arg(local.port())
                        : local.baseUrl();
        ScriptedHttpServer site; // where the renderer's page comes from
        site.route("/page",
                   html("<html><body>" + testsupport::probeMarkup(target) + "</body></html>"));
        PlaybackProfile profile;
        ServiceBase directory(publicDirectory ? QStringLiteral("https://directory.example")
                                              : QStringLiteral("http://127.0.0.1:9"));
        if (renderer) {
            const QString page =
                byHostsName ? QStringLiteral("http://%1:%2/page").arg(kPublicHost).arg(site.port())
                            : site.url("/page");
            QVERIFY(!modTV::TryToLoadObject(page, "T"));
            QVERIFY(!requestsFor(site, "/page").isEmpty()); // the renderer did load it
            if (publicDirectory)
                QCOMPARE(testsupport::probesReached(local), QStringList());
            else
                for (const QString& probe : kLoadProbes)
                    QVERIFY2(testsupport::probesReached(local).contains(probe), qPrintable(probe));
            return;
        }
        // The embed code's first address: the local service itself, or a site off this
        // machine when the code reaches this machine by a name.
        const QString code =
            (byHostsName ? QStringLiteral("<a href='http://player.example/'>player</a>")
                         : QString()) +
            QString::fromUtf8(testsupport::probeMarkup(target));
        modTV::launchFeed(PlaybackProfile::feed(code, false, true, true, false));
        fw::HTMLViewer* web = frmPlayerWeb::existing()->HTMLViewer1;
        QTRY_COMPARE_WITH_TIMEOUT(title(*web), QStringLiteral("probed"), kEventWaitMs);
        const QStringList reached = testsupport::probesReached(local);
        if (publicDirectory) {
            QCOMPARE(reached, QStringList());
        } else {
            QStringList all = kLoadProbes;
            all << "/probe/fetch"
                << "/probe/worker"
                << "/probe/ws";
            QCOMPARE(sorted(reached), sorted(all));
        }
    }

    // The embed feed of a directory on this machine plays from this machine: its media
    // is fetched and plays.
    void loopbackDirectoryEmbedFeedPlays() {
        ScriptedHttpServer server;
        server.setHandler(
            testsupport::mediaSite({{"/tone.wav", {testsupport::makeWav(3000), "audio/wav"}}}));
        PlaybackProfile profile;
        ServiceBase directory(server.baseUrl());
        modTV::launchFeed(
            PlaybackProfile::feed("<audio src='" + server.url("/tone.wav") +
                                      "' autoplay onplaying=\"document.title='playing'\"></audio>",
                                  false, true, true, false));
        QTRY_COMPARE_WITH_TIMEOUT(title(*frmPlayerWeb::existing()->HTMLViewer1),
                                  QStringLiteral("playing"), kEventWaitMs);
        QVERIFY(!requestsFor(server, "/tone.wav").isEmpty());
    }
};

QTEST_MAIN(tst_PageIsolation)
#include "tst_PageIsolation.moc"
