// The choice of player for a feed record, the "View" report and the seen mark.
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/MoviePlayer.h"
#include "platform/ListBox.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "playback/PlayerChoice.h"
#include "playback/frmPlayerVideoQT.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"
#include "store/clsFeed.h"
#include "store/clsVideo.h"
#include "store/modTV.h"
#include "support/MediaFixtures.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/WebViewText.h"
#include "support/WindowTests.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;

class tst_PlayerChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows of the table, every marker of both lists among them.
    void decisionRows_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("embed");
        QTest::addColumn<bool>("noEmbed");
        QTest::addColumn<int>("row");
        QTest::newRow(".mov") << "http://h/a.MOV" << true << false << false << false << 1;
        QTest::newRow(".mp4") << "http://h/a.mp4?x" << true << false << false << false << 1;
        QTest::newRow("rtsp://") << "RTSP://h/live" << true << false << false << false << 1;
        QTest::newRow(".pls") << "http://h/radio.pls" << true << false << false << false << 1;
        QTest::newRow("mms://") << "mms://h/live" << true << false << false << false << 2;
        QTest::newRow(".asf") << "http://h/show.ASF" << true << false << false << false << 2;
        QTest::newRow("asx") << "http://h/casxe" << true << false << false << false << 2;
        QTest::newRow("movie before media") << "mms://h/a.mp4" << true << false << false << false << 1;
        QTest::newRow("other video") << "http://h/live.m3u8" << true << true << true << true << 3;
        QTest::newRow("embed code") << "<b>x</b>" << false << true << true << true << 4;
        QTest::newRow("page shown as it is") << "http://h/p" << false << true << false << true << 5;
        QTest::newRow("page searched") << "http://h/p" << false << true << false << false << 6;
        QTest::newRow("no player") << "http://h/a.mp4" << false << false << true << true << 7;
    }
    void decisionRows() {
        QFETCH(QString, url);
        QFETCH(bool, video);
        QFETCH(bool, web);
        QFETCH(bool, embed);
        QFETCH(bool, noEmbed);
        QFETCH(int, row);
        QCOMPARE(int(playback::playerRow(*PlaybackProfile::feed(url, video, web, embed, noEmbed))), row);
        QCOMPARE(playback::holdsEmbedCode(video, web, embed), row == 4);
    }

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

        // Recorded once the player is on screen.
        QTRY_COMPARE_WITH_TIMEOUT(profile.reports, QStringList{"5|7|View|"}, 60000);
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
        QTRY_COMPARE_WITH_TIMEOUT(profile.seenMark("Typed Name"), QStringLiteral("1"), 60000);
        QVERIFY(profile.reports.isEmpty());

        modTV::launchFeed(nullptr);
        QVERIFY(profile.reports.isEmpty());
    }

    // A feed that no player plays opens no window, is neither reported nor marked seen,
    // and the status line says so.
    void noPlayerSaysSo() {
        PlaybackProfile profile;
        profile.selectChannel(5);
        modTV::launchFeed(PlaybackProfile::feed("http://h/x.mp4", false, false, true, true));
        QVERIFY(!frmPlayerVideoQT::existing() && !frmPlayerWeb::existing());
        QVERIFY(profile.reports.isEmpty());
        QCOMPARE(profile.seenMark("Channel One"), QString());
        QCOMPARE(profile.main()->txtStatus->text(), modLanguages::getCaption("MSG_NOPLAYER"));
    }

    // A player that closes before the system has put it on screen showed the user
    // nothing: the play is neither reported nor marked seen, and the status line says so.
    void playerClosedBeforeItIsShownReportsNothing_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("video");
        QTest::newRow("movie player") << "http://127.0.0.1:1/clip.mp4" << true;
        QTest::newRow("web player") << "<b>embed</b>" << false;
    }
    void playerClosedBeforeItIsShownReportsNothing() {
        QFETCH(QString, url);
        QFETCH(bool, video);
        PlaybackProfile profile;
        // The window's start-up loads write the status line: let them come and go first.
        QTRY_VERIFY_WITH_TIMEOUT(!profile.main()->timStart->isActive(), 60000);
        QVERIFY(fw::runThreadsUntilIdle(60000));
        profile.selectChannel(5);
        modTV::launchFeed(PlaybackProfile::feed(url, video, !video, !video, false));
        fw::Window* player = video ? static_cast<fw::Window*>(frmPlayerVideoQT::existing())
                                   : static_cast<fw::Window*>(frmPlayerWeb::existing());
        QVERIFY(player && player->isVisible());
        QVERIFY(player->Close());
        testsupport::settle();
        QVERIFY(profile.reports.isEmpty());
        QCOMPARE(profile.seenMark("Channel One"), QString());
        QCOMPARE(profile.main()->txtStatus->text(), modLanguages::getCaption("MSG_NOPLAYER"));

        // Once on screen, a play is reported and marked.
        modTV::launchFeed(PlaybackProfile::feed(url, video, !video, !video, false));
        QTRY_COMPARE_WITH_TIMEOUT(profile.reports, QStringList{"5|7|View|"}, 60000);
        QCOMPARE(profile.seenMark("Channel One"), QStringLiteral("1"));
    }

    // A second play given to a player before it comes on screen replaces the first,
    // which the user never saw: only the second is recorded.
    void onlyThePlayShownIsRecorded() {
        PlaybackProfile profile;
        profile.selectChannel(5);
        modTV::launchFeed(PlaybackProfile::feed("<b>one</b>", false, true, true, false, 7, "One"));
        modTV::launchFeed(PlaybackProfile::feed("<b>two</b>", false, true, true, false, 8, "Two"));
        QTRY_COMPARE_WITH_TIMEOUT(profile.reports, QStringList{"5|8|View|"}, 60000);
        QCOMPARE(profile.seenMark("Two"), QStringLiteral("1"));
        QCOMPARE(profile.seenMark("One"), QString());
        // Into the player on screen, a play is recorded at once.
        modTV::launchFeed(PlaybackProfile::feed("<b>three</b>", false, true, true, false, 9, "Three"));
        QCOMPARE(profile.reports, (QStringList{"5|8|View|", "5|9|View|"}));
    }

    // Addresses from the directory open only in the schemes the players take. A refused
    // one leaves its player empty, not showing the feed played before, with the reason;
    // nothing is reported or marked seen.
    void refusedAddressSaysWhy_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("video");
        QTest::newRow("file movie") << "file:///etc/passwd.mp4" << true;
        QTest::newRow("javascript page") << "javascript:alert(1)" << true;
        QTest::newRow("data page") << "data:text/html,<b>x</b>" << false;
    }
    void refusedAddressSaysWhy() {
        QFETCH(QString, url);
        QFETCH(bool, video);
        ScriptedHttpServer server;
        server.route("/old", ScriptedHttpServer::Reply::http(200, "<html><body>old page</body></html>",
                                                             {{"Content-Type", "text/html"}}));
        PlaybackProfile profile;
        profile.selectChannel(5);
        // The web player shows another feed's page first.
        modTV::launchFeed(PlaybackProfile::feed(server.url("/old"), false, true, false, true, 6, "Old"));
        frmPlayerWeb* web = frmPlayerWeb::existing();
        QVERIFY(web);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::viewerText(*web->HTMLViewer1).contains("old page"), 60000);
        profile.reports.clear();

        modTV::launchFeed(PlaybackProfile::feed(url, video, !video, false, true));
        QVERIFY(profile.reports.isEmpty());
        QCOMPARE(profile.seenMark("Channel One"), QString());
        QCOMPARE(profile.main()->txtStatus->text(), modLanguages::getCaption("MSG_NOPLAYER"));
        if (frmPlayerVideoQT* movie = frmPlayerVideoQT::existing()) {
            QVERIFY(movie->MoviePlayer1->movieUrl().isEmpty());
            QVERIFY(movie->statusBar()->isVisible());
            QVERIFY(movie->lblStatus->text().contains(url));
            return;
        }
        QCOMPARE(web->windowTitle(), QStringLiteral("Channel One"));
        QVERIFY(web->statusBar()->isVisible());
        QCOMPARE(web->lblStatus->text(),
                 modLanguages::getCaption("FRMPLAYERWEB_lblStatus") + QStringLiteral(" ") + url);
        QTRY_COMPARE_WITH_TIMEOUT(web->HTMLViewer1->url().toString(), QStringLiteral("about:blank"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::viewerText(*web->HTMLViewer1).contains("old page"), 60000);
        // The next address that the viewer takes puts the status line away.
        modTV::launchFeed(PlaybackProfile::feed(server.url("/old"), false, true, false, true, 6, "Old"));
        QVERIFY(!web->statusBar()->isVisible());
    }

    // An embed feed whose code has blanks plays as the directory sent it: through the
    // feed read and the play click, the web player's embed page holds the element, and
    // the site is asked for the media.
    void embedFeedWithBlanksPlays() {
        ScriptedHttpServer server;
        server.setHandler(testsupport::mediaSite({{"/tone.wav", {testsupport::makeWav(2000), "audio/wav"}}}));
        PlaybackProfile profile;
        profile.road().set("chkFullScreen", "False"); // the code keeps its own sizes
        frmMain* main = profile.main();
        // The window's start-up list load empties the episode pane: let it come and go first.
        QTRY_VERIFY_WITH_TIMEOUT(!main->timStart->isActive(), 60000);
        QVERIFY(fw::runThreadsUntilIdle(60000));
        const QString code = "<embed src='" + server.url("/tone.wav") +
                             "' type='audio/wav' width='300' height='40' autostart='true'>";
        QVERIFY(modTV::dbAddUpdateChannel(main->dbTV(), 901, "Embed Channel", "Radio", "English", 0, 0,
                                          QDateTime::currentDateTime(), false, "Music", "", 0, "", false,
                                          false));
        QVERIFY(modTV::dbAddUpdateFeed(main->dbTV(), 902, 901, code, "Site", false, false, true, true,
                                       false, "", "", "", "", "", false, false, "", "", "", "", "", "",
                                       "All", false));
        auto channel = std::make_shared<clsVideo>();
        channel->id = 901;
        channel->Name = "Embed Channel";
        main->PopulateFeeds(channel);
        QVERIFY(channel->Feeds.value(0));
        QCOMPARE(channel->Feeds.at(0)->URL, code); // kept as the directory sent it
        main->objCurrentCam = channel;
        main->objCurrentFeed = channel->Feeds.at(0);
        main->displayFeed(0, false);
        QVERIFY(fw::runThreadsUntilIdle(60000));
        QCOMPARE(main->lstCamShows->ListCount(), 1);

        main->lstCamShows_CellClick(0, 1, 5, 5);
        QVERIFY(main->lastPlayRequest);
        QCOMPARE(main->lastPlayRequest->URL, code);
        QVERIFY(PlaybackProfile::pageText().contains("<center>\n" + code + "\n</center>"));
        QVERIFY(frmPlayerWeb::existing());
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() > 0, 60000);
        QCOMPARE(server.requests().first().target, QByteArray("/tone.wav"));
        QCOMPARE(profile.reports, QStringList{"901|902|View|"});
    }

    // The thread twin plays the feed put into its property, as the player choice does.
    void threadTwinPlaysItsFeed_data() {
        QTest::addColumn<bool>("withFeed");
        QTest::newRow("a web page") << true;
        QTest::newRow("no feed put in: nothing") << false;
    }
    void threadTwinPlaysItsFeed() {
        QFETCH(bool, withFeed);
        ScriptedHttpServer server;
        server.route("/page", ScriptedHttpServer::Reply::http(200, "<html><body>twin</body></html>",
                                                              {{"Content-Type", "text/html"}}));
        PlaybackProfile profile;
        profile.selectChannel(5);
        auto feed = PlaybackProfile::feed(server.url("/page"), false, true, false, true);
        modTV::tempFeedThread = withFeed ? feed : nullptr;
        frmMain* main = profile.main();
        QCOMPARE(main->thrFeed->Priority, 5);
        main->thrFeed->Start();
        QVERIFY(fw::runThreadsUntilIdle(60000));
        modTV::tempFeedThread.reset();
        QCOMPARE(frmPlayerWeb::existing() != nullptr, withFeed);
        QCOMPARE(profile.reports, withFeed ? QStringList{"5|7|View|"} : QStringList());
        if (!withFeed) return;
        frmPlayerWeb* web = frmPlayerWeb::existing();
        QCOMPARE(web->tempFeed, feed);
        QCOMPARE(web->windowTitle(), QStringLiteral("Channel One"));
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::viewerText(*web->HTMLViewer1).contains("twin"), 60000);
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
