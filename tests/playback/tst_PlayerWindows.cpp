// The movie-player and web-player windows with real playback: media made by the test,
// served from 127.0.0.1. Without a sound device GStreamer's automatic sink falls back
// to a fake one, so sound plays (and its position advances) headless too.
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/MoviePlayer.h"
#include "platform/Timer.h"
#include "playback/Playlist.h"
#include "playback/frmPlayerVideo.h"
#include "playback/frmPlayerVideoQT.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"
#include "support/MediaFixtures.h"
#include "support/MsgBoxRecorder.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/WebViewText.h"

#include <QLabel>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QStatusBar>
#include <QtTest>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;
using Reply = testsupport::ScriptedHttpServer::Reply;

namespace {

void serveMedia(ScriptedHttpServer& server) {
    server.setHandler(testsupport::mediaSite({
        {"/tone.wav", {testsupport::makeWav(4000), "audio/wav"}},
        // A Motion-JPEG AVI under a name that the player choice sends to the movie player.
        {"/clip.mp4", {testsupport::makeMjpegAvi(40, 10), "video/x-msvideo"}},
        {"/radio.pls",
         {"[playlist]\r\nNumberOfEntries=1\r\nFile1=" + server.url("/tone.wav").toUtf8() + "\r\n",
          "audio/x-scpls"}},
        {"/radio.pls?x=.mp4", {"just text, no movie", "video/mp4"}},
    }));
}

int pageRequests(const ScriptedHttpServer& server, const QByteArray& target) {
    int n = 0;
    for (const auto& r : server.requests()) n += r.target == target;
    return n;
}

// How long a wait on an event may take on a loaded machine before it counts as lost.
constexpr int kEventWaitMs = 60000;

// Calls `painted` at every paint event of the widget it watches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::function<void()> painted) : m_painted(std::move(painted)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_painted();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_painted;
};

// Holds Esc down in `w` until what `closed` asks about has closed, then releases it in
// the main window.
template <typename Closed>
void holdEscapeUntil(QWidget* w, Closed closed) {
    QTest::keyPress(w, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(closed(), kEventWaitMs);
    QTest::keyRelease(frmMain::instance(), Qt::Key_Escape);
}

} // namespace

class tst_PlayerWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void playsServedMedia_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("plays");
        QTest::newRow("sound") << "/tone.wav" << "/tone.wav";
        QTest::newRow("video") << "/clip.mp4" << "/clip.mp4";
        QTest::newRow("playlist") << "/radio.pls" << "/tone.wav";
        QTest::newRow("live stream, no length or ranges") << "/live.wav" << "/live.wav";
    }
    void playsServedMedia() {
        QFETCH(QString, path);
        QFETCH(QString, plays);
        ScriptedHttpServer server;
        serveMedia(server);
        server.route("/live.wav", Reply::http(200, testsupport::makeWav(4000),
                                              {{"Content-Type", "audio/wav"}}, false));
        PlaybackProfile profile;
        frmPlayerVideoQT* player = frmPlayerVideoQT::instance();
        player->setMovieAddress(server.url(path));
        player->setWindowTitle("Radio One");
        QTRY_COMPARE_WITH_TIMEOUT(player->MoviePlayer1->movieUrl(), QUrl(server.url(plays)), kEventWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(player->MoviePlayer1->position() > 300, kEventWaitMs);
        QVERIFY(player->MoviePlayer1->errorText().isEmpty());
        QVERIFY(player->MoviePlayer1->isPlaying());
        if (path == "/clip.mp4") { // the movie's pictures are shown, in their colours
            const QImage frame = player->MoviePlayer1->currentFrame();
            QCOMPARE(frame.size(), QSize(64, 48));
            QVERIFY(qGray(frame.pixel(32, 24)) > 40);
        }

        player->MoviePlayer1->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!player->MoviePlayer1->isPlaying(), kEventWaitMs);
        player->MoviePlayer1->setVolume(0.25f);
        QCOMPARE(player->MoviePlayer1->volume(), 0.25f);

        profile.main()->bPlayerVideoQTOpen = true;
        holdEscapeUntil(player, [] { return !frmPlayerVideoQT::isOpen(); });
        QVERIFY(!profile.main()->bPlayerVideoQTOpen);
    }

    // Played as the episode list plays it: titled and flagged, maximised, full screen
    // when the settings ask for it.
    void episodeOpensTheMovieWindow_data() {
        QTest::addColumn<QString>("fullScreen");
        QTest::newRow("maximised") << "False";
        QTest::newRow("full screen") << "true";
    }
    void episodeOpensTheMovieWindow() {
        QFETCH(QString, fullScreen);
        ScriptedHttpServer server;
        serveMedia(server);
        PlaybackProfile profile;
        profile.road().set("chkFullScreen2", fullScreen);
        modTV::launchFeed(PlaybackProfile::feed(server.url("/clip.mp4"), true, false, false, false));
        frmPlayerVideoQT* player = frmPlayerVideoQT::existing();
        QVERIFY(player && player->isVisible());
        QCOMPARE(player->windowTitle(), QStringLiteral("Channel One"));
        QVERIFY(profile.main()->bPlayerVideoQTOpen);
        QVERIFY(player->windowState() & Qt::WindowMaximized);
        QCOMPARE(bool(player->windowState() & Qt::WindowFullScreen), fullScreen == "true");
        QTRY_VERIFY_WITH_TIMEOUT(player->MoviePlayer1->position() > 300, kEventWaitMs);
    }

    // A stream that cannot be opened leaves the window empty and titled, saying why.
    void unplayableStreamSaysWhy_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/missing.mp4";
        QTest::newRow("not a movie") << "/radio.pls?x=.mp4"; // text served as a movie
    }
    void unplayableStreamSaysWhy() {
        QFETCH(QString, path);
        ScriptedHttpServer server;
        serveMedia(server);
        PlaybackProfile profile;
        frmPlayerVideoQT* player = frmPlayerVideoQT::instance();
        player->MoviePlayer1->setMovie(server.url(path));
        QTRY_VERIFY_WITH_TIMEOUT(!player->MoviePlayer1->errorText().isEmpty(), kEventWaitMs);
        QVERIFY(player->statusBar()->isVisible());
        QVERIFY(player->lblStatus->text().contains(player->MoviePlayer1->errorText()));
        QVERIFY(frmPlayerVideoQT::isOpen());
    }

    // The status line of a player window reads on the window's black: drawn, its text
    // stands out from the strip behind it.
    void statusLineReads_data() {
        QTest::addColumn<bool>("movie");
        QTest::newRow("movie player") << true;
        QTest::newRow("web player") << false;
    }
    void statusLineReads() {
        QFETCH(bool, movie);
        PlaybackProfile profile;
        QStatusBar* strip = nullptr;
        if (movie) {
            frmPlayerVideoQT* player = frmPlayerVideoQT::instance();
            QVERIFY(!player->setMovieAddress("rtsp://127.0.0.1:1/\x01"));
            strip = player->statusBar();
        } else {
            frmPlayerWeb* player = frmPlayerWeb::instance();
            QVERIFY(!player->loadAddress("javascript:alert(1)"));
            strip = player->statusBar();
        }
        QTRY_VERIFY(strip->isVisible());
        const QImage shot = strip->grab().toImage();
        const int background = qGray(shot.pixel(shot.width() - 2, shot.height() / 2));
        int standingOut = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                standingOut += qAbs(qGray(shot.pixel(x, y)) - background) > 96;
        QVERIFY2(standingOut > 50, qPrintable(QStringLiteral("%1 pixels stand out").arg(standingOut)));
    }

    // A playlist server that takes its time holds nothing up: the window is drawn while
    // the playlist is read, and Esc closes it, ending the download.
    void slowPlaylistLeavesTheWindowLive() {
        ScriptedHttpServer server;
        serveMedia(server);
        Reply slow = Reply::http(200, "[playlist]\r\nFile1=" + server.url("/tone.wav").toUtf8() + "\r\n",
                                 {{"Content-Type", "audio/x-scpls"}});
        slow.stallMs = 3000;
        server.route("/slow.pls", slow);
        PlaybackProfile profile;
        frmPlayerVideoQT* player = frmPlayerVideoQT::instance();
        int paintsWhileReading = 0;
        PaintCounter counter([&] {
            if (server.requestCount() == 1 && player->MoviePlayer1->movieUrl().isEmpty()) ++paintsWhileReading;
        });
        player->MoviePlayer1->installEventFilter(&counter);
        player->setMovieAddress(server.url("/slow.pls"));
        QVERIFY(player->MoviePlayer1->movieUrl().isEmpty()); // still being read
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), 1, kEventWaitMs);
        player->MoviePlayer1->update();
        QTRY_VERIFY_WITH_TIMEOUT(paintsWhileReading > 0, kEventWaitMs);
        holdEscapeUntil(player, [] { return !frmPlayerVideoQT::isOpen(); });
        QTRY_COMPARE_WITH_TIMEOUT(server.peerClosedCount(), 1, kEventWaitMs);
    }

    // A click on the position bar seeks to where it is clicked.
    void positionBarClickSeeks() {
        ScriptedHttpServer server;
        server.setHandler(testsupport::mediaSite({{"/long.wav", {testsupport::makeWav(20000), "audio/wav"}}}));
        PlaybackProfile profile;
        frmPlayerVideoQT* player = frmPlayerVideoQT::instance();
        fw::MoviePlayer* movie = player->MoviePlayer1;
        player->setMovieAddress(server.url("/long.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(movie->duration() > 0 && movie->positionBar()->isEnabled(), kEventWaitMs);
        movie->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!movie->isPlaying(), kEventWaitMs);
        QSlider* bar = movie->positionBar();
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        const QRect groove = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(groove.left() + groove.width() * 3 / 4, bar->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(movie->position() > movie->duration() / 2, kEventWaitMs);
        QVERIFY(!movie->isPlaying());
    }

    // The second movie player, driven directly (no road of the program opens it): the
    // twin of the first with player type 2, its own open flag, and a message box for
    // every released key.
    void secondMoviePlayer() {
        ScriptedHttpServer server;
        serveMedia(server);
        PlaybackProfile profile;
        testsupport::MsgBoxRecorder boxes;
        frmPlayerVideo* player = frmPlayerVideo::instance();
        QVERIFY(player->isVisible());
        QVERIFY(player->windowState() & Qt::WindowMaximized);
        QCOMPARE(player->windowTitle(), QStringLiteral("Player"));
        QCOMPARE(player->MoviePlayer1->playerType(), 2);
        QCOMPARE(frmPlayerVideoQT::instance()->MoviePlayer1->playerType(), 1);
        QVERIFY(player->setMovieAddress(server.url("/tone.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(player->MoviePlayer1->position() > 300, kEventWaitMs);

        QTest::keyRelease(player, Qt::Key_A, Qt::NoModifier);
        QCOMPARE(boxes.texts(), QStringList{"a"});
        QVERIFY(!player->setMovieAddress("file:///etc/passwd"));
        QVERIFY(player->lblStatus->text().contains("file:///etc/passwd"));

        // Second in the reset's turn; its Close clears its own flag.
        profile.main()->bPlayerVideoOpen = true;
        profile.main()->resetMovieplayer();
        QVERIFY(!frmPlayerVideo::isOpen());
        QVERIFY(!profile.main()->bPlayerVideoOpen);
        frmPlayerVideo::instance();
        profile.main()->bPlayerVideoOpen = true;
        QVERIFY(frmPlayerVideo::existing()->Close());
        QVERIFY(!profile.main()->bPlayerVideoOpen);
    }

    void playlistEntries_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::newRow("pls") << "[playlist]\nFile2=http://b/2\nFile1=http://a/1\n" << "http://a/1";
        QTest::newRow("m3u") << "#EXTM3U\n#EXTINF:-1,x\nhttp://a/1\nhttp://b/2\n" << "http://a/1";
        QTest::newRow("relative") << "stream.mp3\n" << "http://h/dir/stream.mp3";
        QTest::newRow("empty") << "#EXTM3U\n" << "";
    }
    void playlistEntries() {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QCOMPARE(playback::firstEntryOfPlaylist(text, "http://h/dir/list.m3u"), entry);
    }

    // The web player shows a local page; an address with a blank is loaded again one
    // second later with "%20"; Esc closes the player it goes down in.
    void webPlayerLoadsAndEscCloses() {
        ScriptedHttpServer server;
        serveMedia(server);
        server.route("/my%20page", Reply::http(200, "<html><body>web page one</body></html>",
                                               {{"Content-Type", "text/html"}}));
        server.route("/second%20page", Reply::http(200, "<html><body>second</body></html>",
                                                   {{"Content-Type", "text/html"}}));
        PlaybackProfile profile;
        auto feed = PlaybackProfile::feed(server.url("/my page"), false, true, false, true);
        modTV::launchFeed(feed);
        frmPlayerWeb* web = frmPlayerWeb::existing();
        QVERIFY(web);
        QCOMPARE(web->tempFeed, feed);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::viewerText(*web->HTMLViewer1).contains("web page one"),
                                 kEventWaitMs);
        QCOMPARE(feed->URL, server.url("/my page")); // the record itself is not changed
        // One second after the window was made its feed's address is loaded once more.
        QTRY_COMPARE_WITH_TIMEOUT(pageRequests(server, "/my%20page"), 2, kEventWaitMs);
        // The one-shot timer has fired and is off: a later address goes into the open
        // window once, at once.
        QCOMPARE(web->timLoad->mode(), fw::Timer::Off);
        modTV::launchFeed(PlaybackProfile::feed(server.url("/second page"), false, true, false, true));
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::viewerText(*web->HTMLViewer1).contains("second"),
                                 kEventWaitMs);
        QCOMPARE(pageRequests(server, "/second%20page"), 1);

        // Esc closes the player that has the keyboard, not the others.
        frmPlayerVideoQT* movie = frmPlayerVideoQT::instance();
        movie->setMovieAddress(server.url("/tone.wav"));
        holdEscapeUntil(web, [] { return !frmPlayerWeb::isOpen(); });
        QTRY_VERIFY_WITH_TIMEOUT(movie->MoviePlayer1->position() > 300, kEventWaitMs);
        QVERIFY(frmPlayerVideoQT::isOpen());
        holdEscapeUntil(movie, [] { return !frmPlayerVideoQT::isOpen(); });
    }

    // An Esc whose release the program never sees (it came up over another program or
    // the bare desktop) belongs to the window it went down in. Neither the next player
    // nor one open beside the window that has the key is closed by it: each one shows
    // and plays, and its play is reported.
    void escapeHeldElsewhereClosesNoPlayer_data() {
        QTest::addColumn<bool>("inPlayer");
        QTest::newRow("went down in the player it closed") << true;
        QTest::newRow("went down in the main window") << false;
    }
    void escapeHeldElsewhereClosesNoPlayer() {
        QFETCH(bool, inPlayer);
        ScriptedHttpServer server;
        serveMedia(server);
        PlaybackProfile profile;
        profile.selectChannel(5);
        if (inPlayer) {
            modTV::launchFeed(PlaybackProfile::feed(server.url("/clip.mp4"), true, false, false, false, 7, "First"));
            QTRY_COMPARE_WITH_TIMEOUT(profile.reports, QStringList{"5|7|View|"}, kEventWaitMs);
            // The program keeps the keyboard (as it does when the pointer holds it on the
            // desktop), so nothing tells it that the key went elsewhere.
            profile.main()->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(profile.main()->isActiveWindow(), kEventWaitMs);
            QTest::keyPress(frmPlayerVideoQT::existing(), Qt::Key_Escape); // no release follows
            QTRY_VERIFY_WITH_TIMEOUT(!frmPlayerVideoQT::isOpen(), kEventWaitMs);
        } else {
            QTest::keyPress(profile.main(), Qt::Key_Escape);
        }
        profile.reports.clear();

        modTV::launchFeed(PlaybackProfile::feed(server.url("/clip.mp4"), true, false, false, false, 8, "Second"));
        QPointer<frmPlayerVideoQT> player = frmPlayerVideoQT::existing();
        QVERIFY(player && player->isVisible());
        // It plays on through many of its polls.
        QTRY_VERIFY_WITH_TIMEOUT(!frmPlayerVideoQT::isOpen() || player->MoviePlayer1->position() > 300,
                                 kEventWaitMs);
        QVERIFY(frmPlayerVideoQT::isOpen());
        QCOMPARE(profile.reports, QStringList{"5|8|View|"});
        QCOMPARE(profile.seenMark("Second"), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_PlayerWindows)
#include "tst_PlayerWindows.moc"
