// The search for a playable object in a page, the hidden renderer, and the embed filter
// and address correction that prepare what the search found.
#include "core/modUsefulFunctions.h"
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "playback/EmbedFilter.h"
#include "playback/frmHTMLViewer.h"
#include "playback/modTV_playback.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"

#include <QDir>
#include <QFile>
#include <QWebEnginePage>
#include <QtTest>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;
using Reply = testsupport::ScriptedHttpServer::Reply;

namespace {

// Line 9 of the embed page: what was played.
QString played() { return PlaybackProfile::pageText().split(QLatin1Char('\n')).value(8); }

Reply html(const QByteArray& body) { return Reply::http(200, body, {{"Content-Type", "text/html"}}); }

// The program's own download speaks HTTP/1.0, the web engine HTTP/1.1: a server that
// gives the two different pages, as sites that build their player by script do.
void serveByClient(ScriptedHttpServer& server, const QByteArray& forDownload,
                   const QByteArray& forEngine) {
    server.setHandler([=](const ScriptedHttpServer::Request& r) {
        if (r.target != "/show") return Reply::http(404);
        return html(r.version == "HTTP/1.0" ? forDownload : forEngine);
    });
}

} // namespace

class tst_ObjectSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filter_data() {
        QTest::addColumn<QString>("badFlash");
        QTest::addColumn<QStringList>("snippets");
        QTest::addColumn<QStringList>("afterGuess");
        QTest::addColumn<bool>("firstIsClean");
        const QStringList ab = {"<embed src='ads/a'>", "<embed src='show/b'>"};
        QTest::newRow("no value: unchanged") << "" << ab << ab << true;
        QTest::newRow("second is clean") << "ads" << ab << QStringList{ab[1], ab[1]} << false;
        QTest::newRow("capitals match") << "ADS" << ab << QStringList{ab[1], ab[1]} << false;
        QTest::newRow("commas and blanks only") << " , ," << ab << ab << true;
        QTest::newRow("blank first, clean second")
            << "zzz" << QStringList{"  ", "<b>x</b>"} << QStringList{"<b>x</b>", "<b>x</b>"} << true;
        QTest::newRow("leading blank counts") << "x, show" << QStringList{"<a src='show'>", "c"}
                                              << QStringList{"<a src='show'>", "c"} << true;
        QTest::newRow("none clean: unchanged") << "embed" << ab << ab << false;
        QTest::newRow("one snippet never changes") << "ads" << QStringList{ab[0]} << QStringList{ab[0]}
                                                   << false;
    }
    void filter() {
        QFETCH(QString, badFlash);
        QFETCH(QStringList, snippets);
        QFETCH(QStringList, afterGuess);
        QFETCH(bool, firstIsClean);
        QCOMPARE(playback::isSnippetClean(snippets.at(0), badFlash), firstIsClean);
        QVERIFY(playback::isSnippetClean("   ", badFlash));
        playback::moveCleanSnippetFirst(snippets, badFlash);
        QCOMPARE(snippets, afterGuess);
    }

    void addressCorrection_data() {
        QTest::addColumn<QString>("snippet");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        const QString b = "http://site.example";
        QTest::newRow("movie from the root")
            << "<object><param name=\"movie\" value=\"/swf/p.swf\"></object>" << b
            << "<object><param name=\"movie\" value=\"" + b + "/swf/p.swf\"></object>";
        QTest::newRow("data in a folder") << "<object data=\"media/p.swf\"></object>" << b
                                          << "<object data=\"" + b + "/media/p.swf\"></object>";
        QTest::newRow("short address stays") << "<object data=\"p.swf\"></object>" << b
                                             << "<object data=\"p.swf\"></object>";
        // More than 7 characters are corrected, 7 are not.
        QTest::newRow("7-character movie stays") << "<param name=\"movie\" value=\"abc.swf\">" << b
                                                 << "<param name=\"movie\" value=\"abc.swf\">";
        QTest::newRow("8-character movie corrected")
            << "<param name=\"movie\" value=\"abcd.swf\">" << b
            << "<param name=\"movie\" value=\"" + b + "/abcd.swf\">";
        QTest::newRow("7-character data stays")
            << "<object data=\"abc.swf\"></object>" << b << "<object data=\"abc.swf\"></object>";
        QTest::newRow("8-character data corrected")
            << "<object data=\"abcd.swf\"></object>" << b
            << "<object data=\"" + b + "/abcd.swf\"></object>";
        QTest::newRow("single-quoted movie stays") << "<param name=\"movie\" value='/swf/p.swf'>" << b
                                                   << "<param name=\"movie\" value='/swf/p.swf'>";
        QTest::newRow("absolute stays") << "<object data=\"https://o.example/p.swf\"></object>" << b
                                        << "<object data=\"https://o.example/p.swf\"></object>";
        QTest::newRow("embed src stays") << "<embed src=\"/swf/p.swf\">" << b << "<embed src=\"/swf/p.swf\">";
        // Every attribute text that reads the same address changes with it, in any
        // letter case, written back in small letters.
        QTest::newRow("an ordinary page")
            << "<object width=\"480\" data=\"media/player.swf\"><param name=\"movie\" value=\"/swf/p1.swf\">"
               "<param name=\"Movie\" value=\"/swf/p1.swf\"><param name=\"movie\" value=\"swf/p2.swf\">"
               "<param name=\"flashvars\" value=\"/swf/p1.swf\"><embed src=\"/swf/p1.swf\" "
               "value=\"/swf/p1.swf\"></object><OBJECT DATA=\"media/player.swf\"></OBJECT>"
            << b
            << "<object width=\"480\" data=\"" + b + "/media/player.swf\"><param name=\"movie\" value=\"" + b +
                   "/swf/p1.swf\"><param name=\"Movie\" value=\"" + b + "/swf/p1.swf\"><param name=\"movie\" "
                   "value=\"" + b + "/swf/p2.swf\"><param name=\"flashvars\" value=\"" + b +
                   "/swf/p1.swf\"><embed src=\"/swf/p1.swf\" value=\"" + b +
                   "/swf/p1.swf\"></object><OBJECT data=\"" + b + "/media/player.swf\"></OBJECT>";
        // A full address that holds the pattern is never corrected again.
        QTest::newRow("base holding the pattern")
            << "<param name=\"movie\" value=\"aaaa.swf\"><param name=\"movie\" value=\"aaaa.swf\">"
            << "http://h?value=\"aaaa.swf\""
            << "<param name=\"movie\" value=\"http://h?value=\"aaaa.swf\"/aaaa.swf\"><param name=\"movie\" "
               "value=\"http://h?value=\"aaaa.swf\"/aaaa.swf\">";
        QString many, longBase = "http://h/" + QString(70000, QLatin1Char('x'));
        for (int i = 0; i < 4; ++i) many += "<param name=\"movie\" value=\"aaaa.swf\">";
        QTest::newRow("growth past the bound: as it came") << many << longBase << many;
    }
    void addressCorrection() {
        QFETCH(QString, snippet);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        QCOMPARE(playback::correctSnippetAddresses(snippet, base), expected);
    }

    void correctionBase_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("base");
        QTest::newRow("path") << "http://h.example:8/a/b?c" << "http://h.example:8";
        QTest::newRow("query right after the host") << "http://h:8?v=value=\"a\"/x" << "http://h:8";
        QTest::newRow("fragment right after the host") << "https://h#top?x" << "https://h";
        QTest::newRow("host alone") << "http://h" << "http://h";
    }
    void correctionBase() {
        QFETCH(QString, address);
        QFETCH(QString, base);
        QCOMPARE(playback::correctionBase(address), base);
    }

    // A page whose address puts the correction's pattern into its base, with 18 movie
    // parameters: the played snippet stays within its bound.
    void hostileMoviePageStaysBounded() {
        QString page = "<html><body><object>";
        for (int i = 0; i < 18; ++i) page += "<param name=\"movie\" value=\"aaaa.swf\">";
        page += "</object></body></html>";
        ScriptedHttpServer server;
        const QByteArray body = page.toUtf8();
        server.setHandler([body](const ScriptedHttpServer::Request&) { return html(body); });
        PlaybackProfile profile;
        QVERIFY(modTV::TryToLoadObject(server.baseUrl() + "?v=value=\"aaaa.swf\"value=\"aaaa.swf\"", "T"));
        const QString snippet = played();
        QVERIFY2(snippet.size() <= 4 * page.size() + 64 * 1024, qPrintable(QString::number(snippet.size())));
        QCOMPARE(snippet.count("value=\"" + server.baseUrl() + "/aaaa.swf\""), 18);
    }

    // The downloaded page decides when it holds a marker (or the address the site token).
    void downloadedPage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("badFlash");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected"); // SERVER: the server's base address
        QTest::newRow("object before embed")
            << "/show" << QByteArray("<embed src='e'><object id=1>o</object>") << "" << true
            << "<object id=1>o</object>";
        QTest::newRow("escaped markup") << "/show" << QByteArray("&lt;embed src=\\\"/a\\/b\\\"&gt;") << ""
                                        << true << "<embed src=\"/a/b\">";
        QTest::newRow("embed opening tag only") << "/show" << QByteArray("<p><embed src='x.swf'></p>") << ""
                                                << true << "<embed src='x.swf'>";
        QTest::newRow("video element") << "/show" << QByteArray("<video src='v.mp4'></video>") << ""
                                       << true << "<video src='v.mp4'></video>";
        QTest::newRow("second object is clean")
            << "/show" << QByteArray("<object>ads</object><object>b</object><object>c</object>") << "ads"
            << true << "<object>b</object>";
        QTest::newRow("all bad: the first, downloaded")
            << "/show" << QByteArray("<object>ads1</object><object>ads2</object>") << "ads" << true
            << "<object>ads1</object>";
        QTest::newRow("object without >") << "/show" << QByteArray("<p>x <object") << "" << false << "";
        QTest::newRow("site token with an object")
            << "/clipvault/videos/9" << QByteArray("<object>o</object><embed src=e>") << "" << true
            << "<object>o</object>";
        QTest::newRow("site token, embed only: iframe")
            << "/clipvault/videos/9?a=1" << QByteArray("<embed src=e>") << "" << true
            << "<iframe src='SERVER/clipvault/embed/9?a=1?skipTo=0' width='420' height='382' "
               "scrolling='no' frameborder='0'></iframe>";
        QTest::newRow("site token without /videos")
            << "/ClipVault/watch" << QByteArray("nothing") << "" << true
            << "<iframe src='SERVER/ClipVault/watch?skipTo=0' width='420' height='382' scrolling='no' "
               "frameborder='0'></iframe>";
    }
    void downloadedPage() {
        QFETCH(QString, path);
        QFETCH(QByteArray, page);
        QFETCH(QString, badFlash);
        QFETCH(bool, found);
        QFETCH(QString, expected);
        ScriptedHttpServer server;
        server.route(path.toUtf8(), html(page));
        PlaybackProfile profile;
        profile.road().set("chkFullScreen", "False"); // the iframe keeps its own size
        profile.main()->saveTVDBData("BADFLASH", badFlash);
        profile.main()->htmlViewerSource = "untouched";
        QCOMPARE(modTV::TryToLoadObject(server.url(path), "T"), found);
        QCOMPARE(played(), expected.replace("SERVER", server.baseUrl()));
        // The renderer was not asked.
        QCOMPARE(profile.main()->htmlViewerSource, QStringLiteral("untouched"));
        QVERIFY(!frmHTMLViewer::existing());
    }

    // The site rule looks at the address alone: a failed download still gets the iframe.
    void siteTokenWithFailedDownload() {
        PlaybackProfile profile;
        const QString address =
            QStringLiteral("http://127.0.0.1:%1/clipvault/videos/1").arg(ScriptedHttpServer::freePort());
        QVERIFY(modTV::TryToLoadObject(address, "T"));
        QVERIFY(played().startsWith("<iframe src='http://127.0.0.1:"));
    }

    // A page whose player is made by a script is found in the renderer's source.
    void renderedPage_data() {
        QTest::addColumn<QString>("badFlash");
        QTest::addColumn<bool>("found");
        QTest::newRow("player made by a script") << "" << true;
        QTest::newRow("disqualified in the second pass") << "v.mp4" << false;
    }
    void renderedPage() {
        QFETCH(QString, badFlash);
        QFETCH(bool, found);
        ScriptedHttpServer server;
        serveByClient(server, "<html><body>Loading...</body></html>",
                      "<html><body><script>document.write('<video src=\"/v.mp4\"></video>');"
                      "</script></body></html>");
        PlaybackProfile profile;
        profile.main()->saveTVDBData("BADFLASH", badFlash);
        QCOMPARE(modTV::TryToLoadObject(server.url("/show"), "T"), found);
        QCOMPARE(played(), found ? QStringLiteral("<video src=\"/v.mp4\"></video>") : QString());
        QVERIFY(profile.main()->htmlViewerSource.contains("document.write"));
        QTRY_VERIFY(!frmHTMLViewer::existing()); // closed after every render
    }

    // A render that never reports ends after the wait (600 pumps of 20 ms) with "ERROR";
    // a second play request during the wait is refused, not run inside the first.
    void renderThatNeverReports() {
        ScriptedHttpServer server;
        server.setHandler([](const ScriptedHttpServer::Request& r) {
            if (r.version == "HTTP/1.0") return html("<html><body>no player</body></html>");
            return Reply::stall(30000);
        });
        PlaybackProfile profile;
        profile.selectChannel(5);
        bool secondRan = false;
        QTimer::singleShot(500, [&] {
            modTV::launchFeed(PlaybackProfile::feed("<b>second</b>", false, true, true, false, 8, "Second"));
            secondRan = true;
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!modTV::TryToLoadObject(server.url("/show"), "T"));
        QVERIFY(clock.elapsed() >= 10000);
        QVERIFY(secondRan);
        QCOMPARE(profile.main()->htmlViewerSource, QStringLiteral("ERROR"));
        QVERIFY(profile.reports.isEmpty());
        QCOMPARE(profile.seenMark("Second"), QString());
        QVERIFY(played().isEmpty());
    }

    // A document of blanks gets no answer at completion; 5 s later its blanks.
    void blankDocumentAnswersLater() {
        ScriptedHttpServer server;
        server.route("/p", html("  \n  "));
        PlaybackProfile profile;
        frmMain* main = profile.main();
        main->htmlViewerSource.clear();
        frmHTMLViewer* renderer = frmHTMLViewer::instance();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(renderer->HTMLViewer1->LoadURL(server.url("/p")));
        QTRY_VERIFY_WITH_TIMEOUT(!main->htmlViewerSource.isEmpty(), 30000);
        QVERIFY(clock.elapsed() >= 5000);
        QVERIFY(main->htmlViewerSource.trimmed().isEmpty());
        QVERIFY(main->htmlViewerSource != QStringLiteral("ERROR"));
    }

    // The renderer reports the main document as received: not the script's additions;
    // an empty document is "ERROR"; the completion of about:blank changes nothing.
    void rendererAnswers_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("answer");
        QTest::newRow("script additions left out")
            << QByteArray("<html><body><script>var v=document.createElement('video');"
                          "document.body.appendChild(v);</script></body></html>")
            << "<html><body><script>var v=document.createElement('video');"
               "document.body.appendChild(v);</script></body></html>";
        QTest::newRow("empty document") << QByteArray() << "ERROR";
    }
    void rendererAnswers() {
        QFETCH(QByteArray, page);
        QFETCH(QString, answer);
        ScriptedHttpServer server;
        server.route("/p", html(page));
        PlaybackProfile profile;
        frmMain* main = profile.main();
        frmHTMLViewer* renderer = frmHTMLViewer::instance();
        QVERIFY(!renderer->isVisible());
        QVERIFY(renderer->HTMLViewer1->page()->isAudioMuted());
        main->htmlViewerSource.clear();
        QVERIFY(renderer->HTMLViewer1->LoadURL(server.url("/p")));
        QTRY_VERIFY_WITH_TIMEOUT(!main->htmlViewerSource.isEmpty(), 30000);
        QCOMPARE(main->htmlViewerSource, answer);
        QTRY_COMPARE_WITH_TIMEOUT(renderer->HTMLViewer1->url().toString(), QStringLiteral("about:blank"), 10000);
        main->htmlViewerSource = "kept";
        renderer->HTMLViewer1_DocumentComplete("ABOUT:BLANK");
        QTest::qWait(200);
        QCOMPARE(main->htmlViewerSource, QStringLiteral("kept"));
    }
};

QTEST_MAIN(tst_ObjectSearch)
#include "tst_ObjectSearch.moc"
