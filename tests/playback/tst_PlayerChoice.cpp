// The choice of player for a feed record, the "View" report and the seen mark.
#include "core/modUsefulFunctions.h"
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/MoviePlayer.h"
#include "playback/frmPlayerVideoQT.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"
#include "store/clsFeed.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;

class tst_PlayerChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decisionTable_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("embed");
        QTest::addColumn<bool>("noEmbed");
        QTest::addColumn<QString>("player");
        // Movie markers, letter case ignored, anywhere in the address.
        QTest::newRow("movie .MOV") << "SERVER/clip.MOV" << true << false << false << false << "movie";
        QTest::newRow("movie .mp4 with query") << "SERVER/a.mp4?x=1" << true << false << false << false << "movie";
        QTest::newRow("movie before media") << "SERVER/a.mp4?mms://x" << true << true << true << true << "movie";
        QTest::newRow("rtsp") << "rtsp://127.0.0.1:1/live" << true << false << false << false << "movie";
        // Windows Media markers go to the Windows Media embed page.
        QTest::newRow("mms") << "mms://media.example/live" << true << false << false << false << "media page";
        QTest::newRow("asx inside a word") << "SERVER/casxe/list" << true << false << false << false << "media page";
        QTest::newRow("plain video address") << "SERVER/watch" << true << false << false << false << "hand-off";
        QTest::newRow("video and web: web flags ignored") << "SERVER/watch" << true << true << true << false << "hand-off";
        QTest::newRow("embed code") << "<iframe src='SERVER/p'></iframe>" << false << true << true << false << "embed page";
        QTest::newRow("embed and no-embed") << "<b>code</b>" << false << true << true << true << "embed page";
        QTest::newRow("no-embed page") << "SERVER/page" << false << true << false << true << "hand-off";
        QTest::newRow("object search finds") << "SERVER/object" << false << true << false << false << "object";
        QTest::newRow("neither flag") << "SERVER/x.mp4" << false << false << false << false << "none";
    }
    void decisionTable() {
        QFETCH(QString, url);
        QFETCH(bool, video);
        QFETCH(bool, web);
        QFETCH(bool, embed);
        QFETCH(bool, noEmbed);
        QFETCH(QString, player);
        ScriptedHttpServer server;
        server.route("/object", ScriptedHttpServer::Reply::http(
                                    200, "<html><body><object data=\"/media/p.swf\"></object></body></html>"));
        url.replace(QStringLiteral("SERVER"), server.baseUrl());
        PlaybackProfile profile;
        profile.selectChannel(5);
        auto feed = PlaybackProfile::feed(url, video, web, embed, noEmbed);

        modTV::launchFeed(feed);

        QCOMPARE(profile.reports, QStringList{"5|7|View|"});
        QCOMPARE(profile.seenMark("Channel One"), QStringLiteral("1"));
        frmPlayerVideoQT* movie = frmPlayerVideoQT::existing();
        frmPlayerWeb* webPlayer = frmPlayerWeb::existing();
        QCOMPARE(movie != nullptr, player == "movie");
        QCOMPARE(profile.main()->bPlayerVideoQTOpen, player == "movie");
        const bool page = player == "media page" || player == "embed page" || player == "object";
        QCOMPARE(webPlayer != nullptr, page || player == "hand-off");
        QCOMPARE(profile.main()->bPlayerWebOpen, page);
        QCOMPARE(QFile::exists(PlaybackProfile::pageFile()), page);
        if (movie) {
            QCOMPARE(movie->windowTitle(), QStringLiteral("Channel One"));
            QCOMPARE(movie->MoviePlayer1->movieUrl(), QUrl(url));
        }
        if (webPlayer) {
            QCOMPARE(webPlayer->windowTitle(), QStringLiteral("Channel One"));
            QCOMPARE(webPlayer->tempFeed == feed, player == "hand-off");
        }
        if (player == "media page")
            QVERIFY(PlaybackProfile::pageText().contains("<EMBED TYPE='application/x-mplayer2' SRC='" + url + "'"));
        if (player == "embed page") QVERIFY(PlaybackProfile::pageText().contains("<center>\n" + url + "\n</center>"));
        if (player == "object")
            QVERIFY(PlaybackProfile::pageText().contains("<object data=\"" + server.baseUrl() + "/media/p.swf\"></object>"));
    }

    // No report without a current channel, for a record never stored, or without an
    // address; the seen mark is written all the same. No record: nothing at all.
    void whenNoViewIsReported_data() {
        QTest::addColumn<bool>("channel");
        QTest::addColumn<qint32>("id");
        QTest::addColumn<QString>("url");
        QTest::newRow("no channel selected") << false << 7 << "<b>x</b>";
        QTest::newRow("test play, feed id 0") << true << 0 << "<b>x</b>";
        QTest::newRow("no address") << true << 7 << "";
    }
    void whenNoViewIsReported() {
        QFETCH(bool, channel);
        QFETCH(qint32, id);
        QFETCH(QString, url);
        PlaybackProfile profile;
        if (channel) profile.selectChannel(5);
        modTV::launchFeed(PlaybackProfile::feed(url, false, true, true, false, id, "Typed Name"));
        QVERIFY(profile.reports.isEmpty());
        QCOMPARE(profile.seenMark("Typed Name"), QStringLiteral("1"));

        modTV::launchFeed(nullptr);
        QVERIFY(profile.reports.isEmpty());
    }

    // Addresses from the directory open only in the schemes the players take.
    void refusedSchemesOpenNothing_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("video");
        QTest::newRow("file movie") << "file:///etc/passwd.mp4" << true;
        QTest::newRow("javascript page") << "javascript:alert(1)" << true;
        QTest::newRow("data page") << "data:text/html,<b>x</b>" << false;
    }
    void refusedSchemesOpenNothing() {
        QFETCH(QString, url);
        QFETCH(bool, video);
        PlaybackProfile profile;
        modTV::launchFeed(PlaybackProfile::feed(url, video, !video, false, true));
        if (frmPlayerVideoQT* movie = frmPlayerVideoQT::existing()) {
            QVERIFY(movie->MoviePlayer1->movieUrl().isEmpty());
            QVERIFY(!movie->MoviePlayer1->errorText().isEmpty());
        }
        if (frmPlayerWeb* web = frmPlayerWeb::existing()) {
            QTest::qWait(300);
            const QString shown = web->HTMLViewer1->url().toString();
            QVERIFY2(shown.isEmpty() || shown == "about:blank", qPrintable(shown));
        }
    }

    void resetMovieplayerClosesOnlyFlaggedWindows() {
        PlaybackProfile profile;
        frmMain* main = profile.main();
        main->bPlayerWebOpen = main->bPlayerVideoQTOpen = true;
        main->resetMovieplayer(); // flags without windows: no window is made to be closed
        QVERIFY(!frmPlayerWeb::existing() && !frmPlayerVideoQT::existing());
        QVERIFY(!main->bPlayerWebOpen && !main->bPlayerVideoQTOpen);

        modTV::launchFeed(PlaybackProfile::feed("<b>x</b>", false, true, true, false));
        QVERIFY(main->bPlayerWebOpen);
        main->resetMovieplayer();
        QVERIFY(!frmPlayerWeb::existing());
        QVERIFY(!main->bPlayerWebOpen);
    }
};

QTEST_MAIN(tst_PlayerChoice)
#include "tst_PlayerChoice.moc"
