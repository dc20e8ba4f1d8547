#include "platform/HTMLViewer.h"

#include "support/ScriptedHttpServer.h"
#include "support/WebViewText.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

using testsupport::ScriptedHttpServer;

namespace {

QString writePage(const QTemporaryDir& dir, const QString& name, const QByteArray& html) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(html);
    return path;
}


// What the pages' scripts and the engine itself write to the console (the "js" log
// category), recorded as it comes: the engine's own refusals (a top-level data: page, a
// local file from a web page) are announced only there.
QStringList g_console;
QtMessageHandler g_previousHandler = nullptr;
void recordConsole(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && qstrcmp(context.category, "js") == 0) g_console << text;
    if (g_previousHandler) g_previousHandler(type, context, text);
}
bool consoleSays(const QString& text) {
    for (const QString& line : g_console)
        if (line.contains(text)) return true;
    return false;
}

} // namespace

class tst_HTMLViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(recordConsole); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void sandboxOffOnlyForRoot() {
        fw::HTMLViewer viewer;
        if (geteuid() == 0) QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
        else QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
    }

    void lockedDownSettings_data() {
        QTest::addColumn<bool>("runScripts");
        QTest::addColumn<bool>("muted");
        QTest::newRow("default") << true << false;
        QTest::newRow("no script, muted") << false << true;
    }
    void lockedDownSettings() {
        QFETCH(bool, runScripts);
        QFETCH(bool, muted);
        fw::HTMLViewer viewer(fw::HTMLViewer::Options{runScripts, muted});
        QWebEngineSettings* s = viewer.page()->settings();
        QVERIFY(!s->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
        QVERIFY(!s->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
        QVERIFY(!s->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
        QVERIFY(!s->testAttribute(QWebEngineSettings::PluginsEnabled));
        QCOMPARE(s->testAttribute(QWebEngineSettings::JavascriptEnabled), runScripts);
        QCOMPARE(viewer.page()->isAudioMuted(), muted);
        QVERIFY(viewer.page()->profile()->isOffTheRecord());
    }

    void navigationRule_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << "http://example.com/a?b=1" << true;
        QTest::newRow("https") << "HTTPS://example.com/" << true;
        QTest::newRow("about:blank") << "about:blank" << true;
        QTest::newRow("about:config") << "about:config" << false;
        QTest::newRow("the page file") << "PAGE" << true;
        QTest::newRow("another file") << "file:///etc/passwd" << false;
        QTest::newRow("file beside the page") << "OTHER" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://example.com/" << false;
        QTest::newRow("chrome") << "chrome://version" << false;
        QTest::newRow("view-source") << "view-source:http://example.com/" << false;
    }
    void navigationRule() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        const QString page = writePage(dir, "temp.html", "<html><body>p</body></html>");
        writePage(dir, "other.html", "<html></html>");
        fw::HTMLViewer viewer;
        QVERIFY(viewer.LoadPage(page));
        if (url == "PAGE") url = QUrl::fromLocalFile(page).toString();
        if (url == "OTHER") url = QUrl::fromLocalFile(dir.filePath("other.html")).toString();
        QCOMPARE(viewer.isNavigationAllowed(QUrl(url)), allowed);
    }

    void loadUrlRefusesOtherSchemes_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:document.title='x'";
        QTest::newRow("data") << "data:text/html,<p>x</p>";
        QTest::newRow("ftp") << "ftp://example.com/";
    }
    void loadUrlRefusesOtherSchemes() {
        QFETCH(QString, address);
        fw::HTMLViewer viewer;
        QVERIFY(!viewer.LoadURL(address));
        QVERIFY(viewer.url().isEmpty() || viewer.url().toString() == QLatin1String("about:blank"));
        // Even the page file itself goes through LoadPage only.
        QTemporaryDir dir;
        const QString page = writePage(dir, "temp.html", "<html></html>");
        viewer.LoadPage(page);
        QVERIFY(!viewer.LoadURL(QUrl::fromLocalFile(page).toString()));
        QVERIFY(!viewer.LoadPage(dir.filePath("missing.html")));
    }

    // Renders under the offscreen platform: a local page loads and reports completion,
    // reaches nothing remote (its picture is never fetched), and its attempts to leave
    // for file: or data: are refused; an http page loads, and cannot open a pop-up or
    // send the viewer to a file.
    void rendersAndStaysLocked() {
        ScriptedHttpServer server;
        server.route("/remote", ScriptedHttpServer::Reply::http(
                                    200, "<html><body>remote page</body></html>",
                                    {{"Content-Type", "text/html"}}));
        QTemporaryDir dir;
        const QString page = writePage(
            dir, "temp.html",
            "<html><body><p id='t'>local page \xc3\xa9</p><img src='" + server.url("/pic.png").toUtf8() +
                "'></body></html>");
        writePage(dir, "x.html", "<html><body>other file</body></html>");

        fw::HTMLViewer viewer;
        viewer.resize(300, 200);
        viewer.show();
        QSignalSpy complete(&viewer, &fw::HTMLViewer::DocumentComplete);
        QVERIFY(viewer.LoadPage(page));
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        QCOMPARE(complete.at(0).at(0).toString(), QUrl::fromLocalFile(page).toString());
        QVERIFY(testsupport::viewerText(viewer).contains(QString::fromUtf8("local page \xc3\xa9")));

        // Each refusal is waited for by what announces it, then the page is checked.
        QSignalSpy refused(&viewer, &fw::HTMLViewer::NavigationRefused);
        const QString other = QUrl::fromLocalFile(dir.filePath("x.html")).toString();
        viewer.page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(other));
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, 10000);
        QCOMPARE(refused.at(0).at(0).toUrl(), QUrl(other));
        QVERIFY(testsupport::viewerText(viewer).contains(QStringLiteral("local page")));
        // A top-level data: page the engine refuses itself, before asking the viewer.
        g_console.clear();
        viewer.page()->runJavaScript(
            QStringLiteral("location.href = 'data:text/html,<p>data page</p>';"));
        QTRY_VERIFY_WITH_TIMEOUT(consoleSays(QStringLiteral("Not allowed to navigate top frame to data URL")),
                                 10000);
        QVERIFY(testsupport::viewerText(viewer).contains(QStringLiteral("local page")));
        QCOMPARE(viewer.url(), QUrl::fromLocalFile(page));
        // Loading another file straight into the engine, past LoadPage, is refused too.
        viewer.view()->load(QUrl(other));
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 2, 10000);
        QVERIFY(!testsupport::viewerText(viewer).contains(QStringLiteral("other file")));
        // With remote access off for local content, even a link out to a site is not
        // fetched: the engine ends the load with its "access denied" page.
        QSignalSpy finished(viewer.view(), &QWebEngineView::loadFinished);
        viewer.page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(server.url("/remote")));
        QTRY_COMPARE_WITH_TIMEOUT(viewer.url(), QUrl(server.url("/remote")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && !finished.last().at(0).toBool(), 10000);
        QCOMPARE(server.requestCount(), 0);

        QVERIFY(viewer.LoadURL(server.url("/remote")));
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 30000);
        QCOMPARE(complete.at(1).at(0).toString(), server.url("/remote"));
        QVERIFY(testsupport::viewerText(viewer).contains(QStringLiteral("remote page")));

        QVariant popup;
        viewer.page()->runJavaScript(QStringLiteral("window.open('%1') === null").arg(server.url("/remote")),
                                     [&](const QVariant& v) { popup = v; });
        QTRY_VERIFY_WITH_TIMEOUT(popup.isValid(), 10000);
        QVERIFY(popup.toBool());

        // A web page cannot send the viewer to a local file, not even the page file.
        g_console.clear();
        viewer.page()->runJavaScript(
            QStringLiteral("location.href = '%1';").arg(QUrl::fromLocalFile(page).toString()));
        QTRY_VERIFY_WITH_TIMEOUT(consoleSays(QStringLiteral("Not allowed to load local resource")), 10000);
        QCOMPARE(viewer.url().toString(), server.url("/remote"));
        QVERIFY(testsupport::viewerText(viewer).contains(QStringLiteral("remote page")));
    }

    // A page text that fetches nothing asks for nothing, also where the private network
    // would let its page (on this machine) reach the server; without the option the
    // same page fetches its picture.
    void pageTextThatFetchesNothing_data() {
        QTest::addColumn<bool>("fetchesNothing");
        QTest::newRow("fetches nothing") << true;
        QTest::newRow("an ordinary page text") << false;
    }
    void pageTextThatFetchesNothing() {
        QFETCH(bool, fetchesNothing);
        ScriptedHttpServer server;
        fw::HTMLViewer::Options options;
        options.runScripts = false;
        options.pageTextFetchesNothing = fetchesNothing;
        fw::HTMLViewer viewer(options);
        viewer.LoadHTML(QStringLiteral("<p>the text</p><img src='/p.png'><link rel='stylesheet' href='/s.css'>"),
                        server.baseUrl());
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::viewerText(viewer).contains(QStringLiteral("the text")), 30000);
        // The picture has been refused or asked for, not merely not yet.
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::evaluate(viewer, QStringLiteral("document.images[0].complete")).toBool(), 30000);
        if (fetchesNothing) QCOMPARE(server.requestCount(), 0);
        else QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() > 0, 30000);
    }

    void noScriptOption() {
        QTemporaryDir dir;
        const QString page = writePage(
            dir, "temp.html",
            "<html><head><title>before</title></head><body>"
            "<script>document.title='ran';</script></body></html>");
        fw::HTMLViewer viewer(fw::HTMLViewer::Options{false, false});
        QSignalSpy complete(&viewer, &fw::HTMLViewer::DocumentComplete);
        viewer.LoadPage(page);
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        QCOMPARE(viewer.page()->title(), QStringLiteral("before"));
    }
};

QTEST_MAIN(tst_HTMLViewer)
#include "tst_HTMLViewer.moc"
