// The embed page: templates, sizes, the page file, and the page's own web origin.
#include "core/modUsefulFunctions.h"
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/Timer.h"
#include "playback/EmbedPage.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"
#include "support/MediaFixtures.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QtTest>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;

namespace {

// Line 9 of the page: the content after wrapping and sizing.
QString content() { return PlaybackProfile::pageText().split(QLatin1Char('\n')).value(8); }

int playerRequests(const ScriptedHttpServer& server) {
    int n = 0;
    for (const auto& r : server.requests()) n += r.target == "/player";
    return n;
}

QString pageTitle(fw::HTMLViewer* viewer) { return viewer->page()->title(); }

const QString kCode = QStringLiteral(
    "<object width=\"480\" height=\"385\"><embed width=\"480\" height=\"385\" src=\"x\">"
    "<img width=\"100\" height=\"90\"></object>");

} // namespace

class tst_EmbedPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizes_data() {
        QTest::addColumn<QString>("fullScreen");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("windowsMedia");
        QTest::addColumn<QString>("expected"); // {W} and {H}: the viewer's size
        QTest::newRow("own sizes kept") << "False" << kCode << false << kCode;
        QTest::newRow("sized to the window")
            << "True" << kCode << false
            << "<object width=\"{W}\" height=\"{H}\"><embed width=\"{W}\" height=\"{H}\" src=\"x\">"
               "<img width=\"100\" height=\"90\"></object>";
        QTest::newRow("unquoted sizes") << "true" << "<embed height=385 width=480 src=x>" << false
                                        << "<embed height={H} width={W} src=x>";
        QTest::newRow("no sizes") << "True" << "<b>plain</b>" << false << "<b>plain</b>";
        QTest::newRow("media template, sized")
            << "True" << "mms://m.example/a?b=1&c='2'" << true
            << "<OBJECT ID='MediaPlayer' width='{W}' height='{H}' "
               "CLASSID='CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95' TYPE='application/x-oleobject'>"
               "<PARAM NAME='FileName' VALUE='mms://m.example/a?b=1&amp;c=&#39;2&#39;'><EMBED "
               "TYPE='application/x-mplayer2' SRC='mms://m.example/a?b=1&amp;c=&#39;2&#39;' "
               "NAME='MediaPlayer' width='{W}' height='{H}'></EMBED>";
        QTest::newRow("media template, own capitals")
            << "False" << "mms://m.example/a" << true
            << "<OBJECT ID='MediaPlayer' WIDTH='{W}' HEIGHT='{H}' "
               "CLASSID='CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95' TYPE='application/x-oleobject'>"
               "<PARAM NAME='FileName' VALUE='mms://m.example/a'><EMBED TYPE='application/x-mplayer2' "
               "SRC='mms://m.example/a' NAME='MediaPlayer' WIDTH='{W}' HEIGHT='{H}'></EMBED>";
    }
    void sizes() {
        QFETCH(QString, fullScreen);
        QFETCH(QString, code);
        QFETCH(bool, windowsMedia);
        QFETCH(QString, expected);
        PlaybackProfile profile;
        profile.road().set("chkFullScreen", fullScreen);
        modTV::CreateAndLoadPage(code, false, "Title", windowsMedia);
        frmPlayerWeb* player = frmPlayerWeb::existing();
        QVERIFY(player);
        const int h = qMax(1, player->HTMLViewer1->height() - 50);
        expected.replace("{W}", QString::number(int(h / 3.0 * 4.0))).replace("{H}", QString::number(h));
        QCOMPARE(content(), expected);
        QVERIFY(!player->tempFeed);
        QVERIFY(profile.main()->bPlayerWebOpen);
        QCOMPARE(player->windowTitle(), QStringLiteral("Title"));
    }

    void sizeArithmetic_data() {
        QTest::addColumn<int>("viewerHeight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("650 gives 800 x 600") << 650 << "800x600";
        QTest::newRow("lower than the margin") << 20 << "1x1";
    }
    void sizeArithmetic() {
        QFETCH(int, viewerHeight);
        QFETCH(QString, expected);
        QCOMPARE(playback::fillPlaceholders("CURRWIDTHxcurrheight", viewerHeight), expected);
    }

    void pageLines() {
        const QStringList lines = playback::embedPageText("X").split('\n');
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.at(0), QStringLiteral(
                                  "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
        QCOMPARE(lines.mid(1, 7), (QStringList{"<html>", "<head>", "<title>Embedded Media</title>",
                                               "</head>", "<html>", "<body bgcolor='black'>",
                                               "<center>"}));
        QCOMPARE(lines.mid(8), (QStringList{"X", "</center>", "</body>", "</html>"}));
    }

    // The page's web origin is the site of the first web address in the content: its
    // host ends where a path, a query or a fragment begins.
    void pageBase_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("base");
        QTest::newRow("query right after the host") << "<embed src='https://media.example?id=7'>"
                                                    << "https://media.example/";
        QTest::newRow("fragment right after the host") << "<embed src='https://media.example#t=5'>"
                                                       << "https://media.example/";
        QTest::newRow("port and path") << "<embed src=\"http://media.example:8080/p/x.swf?a=1\">"
                                       << "http://media.example:8080/";
        QTest::newRow("the first of two")
            << "<a href='http://a.example/x'></a><b src='https://b.example/'>"
            << "http://a.example/";
        QTest::newRow("other schemes give none") << "<embed src='mms://m.example/a'>"
                                                 << "";
        QTest::newRow("no address") << "<b>plain</b>"
                                    << "";
    }
    void pageBase() {
        QFETCH(QString, content);
        QFETCH(QString, base);
        QCOMPARE(playback::embedPageBase(content), base);
    }

    // An old page is replaced, never appended to, and a missing program folder is made.
    void pageFileIsReplaced() {
        PlaybackProfile profile;
        QDir(modUsefulFunctions::getProgramFolder()).removeRecursively();
        modTV::CreateAndLoadPage("<b>first</b>", false, "T", false);
        modTV::CreateAndLoadPage("<b>second</b>", false, "T", false);
        QCOMPARE(content(), QStringLiteral("<b>second</b>"));
        QVERIFY(!PlaybackProfile::pageText().contains("first"));
    }

    // The user's Play starts the page's media: no click in the page is needed first.
    void mediaStartWithoutAClick() {
        ScriptedHttpServer server;
        server.setHandler(testsupport::mediaSite({{"/tone.wav", {testsupport::makeWav(3000), "audio/wav"}}}));
        PlaybackProfile profile;
        modTV::CreateAndLoadPage("<audio src='" + server.url("/tone.wav") +
                                     "' autoplay onplaying=\"document.title='playing'\"></audio>",
                                 false, "T", false);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(frmPlayerWeb::existing()->HTMLViewer1), QStringLiteral("playing"),
                                  60000);
    }

    // The page loads its remote player from the player's site, while a file on disk
    // stays out of reach; a generated page is never reloaded by the one-second timer.
    void loadsItsRemotePlayerButNoFile() {
        QTemporaryDir dir;
        QFile secret(dir.filePath("secret.png"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write(QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
        secret.close();
        ScriptedHttpServer server;
        server.route("/player", ScriptedHttpServer::Reply::http(
                                    200, "<html><body>remote player</body></html>",
                                    {{"Content-Type", "text/html"}}));
        PlaybackProfile profile;
        const QString code = "<iframe src='" + server.url("/player") + "'></iframe><img src='" +
                             QUrl::fromLocalFile(secret.fileName()).toString() +
                             "' onload=\"document.title='file read'\" "
                             "onerror=\"document.title='file refused'\">";
        modTV::CreateAndLoadPage(code, false, "T", false);
        fw::HTMLViewer* viewer = frmPlayerWeb::existing()->HTMLViewer1;
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(viewer), QStringLiteral("file refused"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(playerRequests(server), 1, 10000);
        QCOMPARE(viewer->url().toString(), server.baseUrl() + "/");
        QVERIFY(PlaybackProfile::pageText().contains(code));
        // The one-second reload has fired and found no feed to load again.
        QTRY_COMPARE_WITH_TIMEOUT(frmPlayerWeb::existing()->timLoad->mode(), fw::Timer::Off, 60000);
        QCOMPARE(playerRequests(server), 1);

        // The page cannot leave for a file or a data: page of its own making.
        for (const QString& target : {QUrl::fromLocalFile(PlaybackProfile::pageFile()).toString(),
                                      QStringLiteral("data:text/html,<title>data page</title>")}) {
            viewer->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(target));
            QTest::qWait(500);
            QCOMPARE(pageTitle(viewer), QStringLiteral("file refused"));
            QCOMPARE(viewer->url().toString(), server.baseUrl() + "/");
        }
    }
};

QTEST_MAIN(tst_EmbedPage)
#include "tst_EmbedPage.moc"
