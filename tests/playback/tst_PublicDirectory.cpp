// Pages of a directory on the public network, in a program whose web engine was readied
// for such a directory as the program readies it at start: the engine itself refuses
// their requests to this machine, judged by the address it connects to, so that a name
// which only the engine resolves to loopback reaches nothing either. A WebSocket, which
// the engine does not judge, goes only to a name that a lookup found public.
// (A directory on this machine needs the engine's check of page texts off: its pages are
// in tst_PageIsolation, which is another program run.)
#include "platform/HTMLViewer.h"
#include "platform/PrivateNetwork.h"
#include "playback/DirectoryNetwork.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"
#include "support/NetworkProbe.h"
#include "support/PlaybackProfile.h"
#include "support/ScriptedHttpServer.h"

#include <QHostAddress>
#include <QWebEnginePage>
#include <QtTest>

#include <functional>
#include <map>

using testsupport::PlaybackProfile;
using testsupport::ScriptedHttpServer;
using testsupport::ServiceBase;

namespace {

constexpr int kEventWaitMs = 60000;

// Names that the engine, and only the engine, resolves to 127.0.0.1 in this test.
const QString kEngineOnly = QStringLiteral("engine-only.example");
const QString kLookedUp = QStringLiteral("looked-up.example");
const QString kMixed = QStringLiteral("mixed.example");

QString title(const fw::HTMLViewer& viewer) {
    return viewer.page()->title();
}

// An embed feed of the public directory whose code leads with a site off this machine.
void playEmbedCode(const QString& code) {
    modTV::launchFeed(PlaybackProfile::feed("<a href='http://player.example/'>player</a>" + code,
                                            false, true, true, false));
}

} // namespace

class tst_PublicDirectory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qputenv(
            "QTWEBENGINE_CHROMIUM_FLAGS",
            QStringLiteral(
                "--host-resolver-rules=\"MAP %1 127.0.0.1, MAP %2 127.0.0.1, MAP %3 127.0.0.1\"")
                .arg(kEngineOnly, kLookedUp, kMixed)
                .toUtf8());
        ServiceBase directory(QString()); // the built-in service, on the internet
        playback::prepareWebEngine();
    }

    // By a name that only the engine resolves to this machine, the embed page reaches
    // nothing: no picture, style sheet, script, frame, script request, worker request
    // or WebSocket.
    void nameOnlyTheEngineResolves() {
        ScriptedHttpServer local;
        PlaybackProfile profile;
        ServiceBase directory(QStringLiteral("https://directory.example"));
        playEmbedCode(QString::fromUtf8(testsupport::probeMarkup(
            QStringLiteral("http://%1:%2").arg(kEngineOnly).arg(local.port()))));
        QTRY_COMPARE_WITH_TIMEOUT(title(*frmPlayerWeb::existing()->HTMLViewer1),
                                  QStringLiteral("probed"), kEventWaitMs);
        QCOMPARE(testsupport::probesReached(local), QStringList());
    }

    // A WebSocket to a name goes out only once a lookup has answered, and only when
    // every address it answered is public; while the lookup is under way it is refused.
    // (What the engine then connects to is not judged again: here it maps the name to
    // loopback, as a name that changes its address between the lookup and the
    // connection would.)
    void webSocketNamesAreLookedUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("answer");
        QTest::addColumn<bool>("reachesAfterTheAnswer");
        QTest::newRow("public answer") << kLookedUp << QStringList{"192.0.2.10"} << true;
        QTest::newRow("public and loopback answer")
            << kMixed << QStringList{"192.0.2.10", "127.0.0.1"} << false;
        QTest::newRow("no answer") << kEngineOnly << QStringList{} << false;
    }
    void webSocketNamesAreLookedUp() {
        QFETCH(QString, name);
        QFETCH(QStringList, answer);
        QFETCH(bool, reachesAfterTheAnswer);
        std::map<QString, std::function<void(const QList<QHostAddress>&)>> asked;
        fw::setNameLookup(
            [&](const QString& n, std::function<void(const QList<QHostAddress>&)> done) {
                asked[n] = std::move(done);
            });
        struct LookupBack {
            ~LookupBack() { fw::setNameLookup(nullptr); }
        } lookupBack;
        ScriptedHttpServer local;
        local.route("/probe/ws",
                    ScriptedHttpServer::Reply::silentClose()); // the socket then closes
        PlaybackProfile profile;
        ServiceBase directory(QStringLiteral("https://directory.example"));
        playEmbedCode(
            "<script>var socketsClosed = 0; function openSocket(address) { var s = new "
            "WebSocket(address);"
            " s.onclose = function() { document.title = 'closed:' + (++socketsClosed); }; }"
            " document.title = 'ready';</script>");
        fw::HTMLViewer* web = frmPlayerWeb::existing()->HTMLViewer1;
        const QString open =
            QStringLiteral("openSocket('ws://%1:%2/probe/ws');").arg(name).arg(local.port());
        QTRY_COMPARE_WITH_TIMEOUT(title(*web), QStringLiteral("ready"), kEventWaitMs);
        web->page()->runJavaScript(open);
        QTRY_COMPARE_WITH_TIMEOUT(title(*web), QStringLiteral("closed:1"), kEventWaitMs);
        QVERIFY(asked.count(name.toLower()));
        QCOMPARE(testsupport::probesReached(local), QStringList());

        QList<QHostAddress> addresses;
        for (const QString& a : answer)
            addresses << QHostAddress(a);
        asked[name.toLower()](addresses);
        web->page()->runJavaScript(open);
        QTRY_COMPARE_WITH_TIMEOUT(title(*web), QStringLiteral("closed:2"), kEventWaitMs);
        QCOMPARE(testsupport::probesReached(local),
                 reachesAfterTheAnswer ? QStringList{"/probe/ws"} : QStringList());
    }
};

QTEST_MAIN(tst_PublicDirectory)
#include "tst_PublicDirectory.moc"
