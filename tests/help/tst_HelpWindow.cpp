// The help window: which source each case takes, the question before a download, the
// page shown from memory (a read-only profile too), and a page that can run, read or
// fetch nothing.

#include "core/ResourceItems.h"
#include "help/frmHelp.h"
#include "localisation/modLanguages.h"
#include "mainwindow/modMainForm.h"
#include "platform/HTMLViewer.h"
#include "support/MsgBoxRecorder.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/Unprivileged.h"
#include "support/WebViewText.h"
#include "support/WindowTests.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

using testsupport::MsgBoxRecorder;
using testsupport::ScriptedHttpServer;

namespace {

QByteArray helpFile(const QByteArray& name, const QByteArray& html) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO><LOCALIZATION_FILE_INFO>"
           "<LOCALIZATION_FILE_VERSION>2.10</LOCALIZATION_FILE_VERSION></LOCALIZATION_FILE_INFO>\n"
           "<LANGUAGE_GROUP xml:lang=\"de\">\n<LANGUAGE_NAME>" + name +
           "</LANGUAGE_NAME>\n<TRANSLATION_ITEMS><APP_HELP_HTML>" + html +
           "</APP_HELP_HTML></TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n</XML_DIZ_INFO>\n";
}

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void waitForPage(frmHelp& w) {
    QTRY_VERIFY_WITH_TIMEOUT(!w.HTMLViewer1->url().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!testsupport::viewerText(*w.HTMLViewer1).isEmpty(), 10000);
}

void closeHelp() {
    if (frmHelp* w = frmHelp::existing()) w->Close();
    QTRY_VERIFY(!frmHelp::isOpen());
}

} // namespace

class tst_HelpWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::RoadProfile> m_profile;
    QTemporaryDir m_noResources;
    QList<QUrl> m_opened;

    QString programFile(const QString& name) const { return modLanguages::programFile(name); }
    // The package without its language file, so that cases 2 to 4 can be reached.
    void withoutShippedLanguageFile() {
        ResourceItems::setFolderForTesting(m_noResources.path());
        ResourceItems::resetForTesting();
    }

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::RoadProfile>();
        modLanguages::strLang = modLanguages::kDefaultLanguage;
        modLanguages::LoadLang(modLanguages::strLang);
        m_opened.clear();
        modMainForm::openUrlHook = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void cleanup() {
        closeHelp();
        modMainForm::openUrlHook = nullptr;
        ResourceItems::setFolderForTesting(QString());
        ResourceItems::resetForTesting();
        qunsetenv("ZENTAVO_SERVICE_BASE");
        m_profile.reset();
    }

    void shippedLanguageFileServesEveryLanguageWithoutAQuestion() {
        MsgBoxRecorder boxes;
        QVERIFY(!Localization().isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(programFile(QStringLiteral("x"))).path()));
        QFile installed(programFile(QStringLiteral("Localization.xml")));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write("installed copy");
        installed.close();

        frmHelp* w = frmHelp::instance();
        QVERIFY(w);
        waitForPage(*w);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Help"));
        QVERIFY(w->minimumSize() == QSize(600, 400));
        // The page built at open is shown from memory: no page file is written.
        QVERIFY(modLanguages::strHelpFile.contains(QStringLiteral("Table of Contents")));
        QVERIFY(testsupport::viewerText(*w->HTMLViewer1).contains(QStringLiteral("Table of Contents")));
        QVERIFY(!QFile::exists(programFile(QStringLiteral("temphelp.html"))));
        // An installed language file is not replaced by opening Help.
        QCOMPARE(readFile(programFile(QStringLiteral("Localization.xml"))), QStringLiteral("installed copy"));

        // Every entry of the table of contents points at an anchor of the page.
        const int links = testsupport::evaluate(*w->HTMLViewer1,
                                   QStringLiteral("document.querySelectorAll(\"a[href^='#']\").length"))
                              .toInt();
        QVERIFY(links > 3);
        const int unmatched =
            testsupport::evaluate(*w->HTMLViewer1,
                     QStringLiteral("Array.from(document.querySelectorAll(\"a[href^='#']\"))"
                                    ".filter(a => !document.getElementsByName(decodeURIComponent("
                                    "a.getAttribute('href').slice(1))).length).length"))
                .toInt();
        QCOMPARE(unmatched, 0);

        // A second Help command brings the same window forward without building again.
        modLanguages::strHelpFile = QStringLiteral("changed");
        QCOMPARE(frmHelp::instance(), w);
        QVERIFY(testsupport::viewerText(*w->HTMLViewer1).contains(QStringLiteral("Table of Contents")));
    }

    // A profile that takes no writes (a read-only home): the page shows all the same.
    void readOnlyProfileShowsThePage() {
        RUN_UNPRIVILEGED_UNDER_ROOT();
        const QString folder = m_profile->programFolder();
        QVERIFY(QDir().mkpath(folder));
        const QFileDevice::Permissions readable =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QVERIFY(QFile::setPermissions(folder + "/" + name, readable));
        QVERIFY(QFile::setPermissions(folder, readable | QFileDevice::ExeOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        MsgBoxRecorder boxes;
        frmHelp* w = frmHelp::instance();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::viewerText(*w->HTMLViewer1).contains(QStringLiteral("Table of Contents")),
                                 10000);
        QCOMPARE(boxes.count(), 0);
    }

    // The page fills the window, so there is no room for a Close button: Esc and
    // Ctrl+W close it, also while the page has the keyboard.
    void keyboardClosesTheWindow_data() { testsupport::closeKeysData(); }
    void keyboardClosesTheWindow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MsgBoxRecorder boxes;
        frmHelp* w = frmHelp::instance();
        waitForPage(*w);
        w->HTMLViewer1->setFocus();
        QWidget* page = w->HTMLViewer1->focusProxy() ? w->HTMLViewer1->focusProxy() : w->HTMLViewer1;
        QTest::keyClick(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!frmHelp::isOpen());
    }

    // Once the page has been clicked it has the keyboard, and keeps the keys it is
    // given: Esc and Ctrl+W close the window all the same.
    void keyboardClosesTheWindowAfterAClickInThePage_data() { testsupport::closeKeysData(); }
    void keyboardClosesTheWindowAfterAClickInThePage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MsgBoxRecorder boxes;
        frmHelp* w = frmHelp::instance();
        waitForPage(*w);
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        QWidget* view = w->HTMLViewer1->view();
        QWidget* page = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(40, 40));
        QTRY_VERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(QApplication::focusWidget() != w->HTMLViewer1);
        // As the keyboard sends it: to the window, which hands it to the page.
        QTest::keyClick(w->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!frmHelp::isOpen());
    }

    void helpFileInTheProgramFolderIsTakenForEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("pageHasChapter");
        QTest::newRow("language in the file") << QStringLiteral("German - Deutsch") << true;
        QTest::newRow("language not in the file: empty page") << QStringLiteral("French - Français") << false;
    }
    void helpFileInTheProgramFolderIsTakenForEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, pageHasChapter);
        withoutShippedLanguageFile();
        QFile file(programFile(modLanguages::kHelpFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(helpFile("German - Deutsch", "<h1>Anfang</h1>Text"));
        file.close();
        modLanguages::strLang = language;
        MsgBoxRecorder boxes;

        frmHelp* w = frmHelp::instance();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(modLanguages::strHelpFile.contains(QStringLiteral("<a name='Anfang'>")), pageHasChapter);
        QTRY_VERIFY_WITH_TIMEOUT(!w->HTMLViewer1->url().isEmpty(), 10000);
        if (pageHasChapter) waitForPage(*w);
        QCOMPARE(testsupport::viewerText(*w->HTMLViewer1).contains(QStringLiteral("Anfang")), pageHasChapter);
    }

    void anotherLanguageAsksBeforeTheDownload_data() {
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shown");
        QTest::newRow("cancel") << false << 200 << false;
        QTest::newRow("ok, download fails") << true << 404 << false;
        QTest::newRow("ok, download arrives") << true << 200 << true;
    }
    void anotherLanguageAsksBeforeTheDownload() {
        QFETCH(bool, answerOk);
        QFETCH(int, status);
        QFETCH(bool, shown);
        withoutShippedLanguageFile();
        ScriptedHttpServer server;
        server.setHandler([status](const ScriptedHttpServer::Request&) {
            return ScriptedHttpServer::Reply::http(status, helpFile("German - Deutsch", "<h1>Anfang</h1>Text"));
        });
        qputenv("ZENTAVO_SERVICE_BASE", server.baseUrl().toUtf8());
        modLanguages::strLang = QStringLiteral("German - Deutsch");
        MsgBoxRecorder boxes;
        boxes.answer(answerOk);

        frmHelp* w = frmHelp::instance();
        QVERIFY(w);
        QCOMPARE(boxes.texts(), QStringList{modLanguages::getCaption(QStringLiteral("MSG_HELPDL"))});
        QCOMPARE(boxes.boxes().at(0).buttons, fw::MsgBoxButtons::OkCancel);
        QCOMPARE(server.requestCount(), answerOk ? 1 : 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Help"));
        if (!shown) {
            QVERIFY(w->HTMLViewer1->url().isEmpty()); // no page is loaded
            closeHelp(); // deletes nothing, reports nothing
            QCOMPARE(boxes.count(), 1);
            return;
        }
        QVERIFY(modLanguages::strHelpFile.contains(QStringLiteral("<a name='Anfang'>")));
        waitForPage(*w);
        QVERIFY(testsupport::viewerText(*w->HTMLViewer1).contains(QStringLiteral("Anfang")));
        closeHelp();
        // The stored help file serves the next opening without a question.
        frmHelp::instance();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(server.requestCount(), 1);
    }

    void englishTakesTheEnglishHelpUntranslated() {
        withoutShippedLanguageFile();
        modLanguages::strLang = QStringLiteral("english - english");
        MsgBoxRecorder boxes;
        frmHelp* w = frmHelp::instance();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Help"));
        QVERIFY(modLanguages::strHelpFile.startsWith(QStringLiteral("<HTML><HEAD>")));
        waitForPage(*w);
    }

    // A downloaded help page is outside text: its script does not run, its picture is
    // not fetched, a file link leads nowhere, and a web link goes to the browser.
    void hostilePageRunsReadsAndFetchesNothing() {
        withoutShippedLanguageFile();
        ScriptedHttpServer pictures;
        const QByteArray html =
            "<h1>Start</h1><p id='p'>plain</p>"
            "<script>document.getElementById('p').textContent='script ran';</script>"
            "<img src='" + pictures.url(QStringLiteral("/p.png")).toUtf8() + "'>"
            "<a id='file' href='file:///etc/passwd'>file</a>"
            "<a id='web' href='https://www.zentavo.example/page'>web</a>"
            "<a id='local' href='#Start'>local</a><a id='end' href='#End'>end</a><h1>End</h1>";
        QFile file(programFile(modLanguages::kHelpFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(helpFile("German - Deutsch", html));
        file.close();
        modLanguages::strLang = QStringLiteral("German - Deutsch");

        frmHelp* w = frmHelp::instance();
        waitForPage(*w);
        fw::HTMLViewer& viewer = *w->HTMLViewer1;
        const QUrl page = viewer.url();
        QCOMPARE(testsupport::evaluate(viewer, QStringLiteral("document.getElementById('p').textContent")).toString(),
                 QStringLiteral("plain"));
        // The picture has failed to load (refused), not merely not yet arrived.
        QTRY_VERIFY_WITH_TIMEOUT(
            testsupport::evaluate(viewer, QStringLiteral("document.images[0].complete")).toBool(), 10000);
        QCOMPARE(testsupport::evaluate(viewer, QStringLiteral("document.images[0].naturalWidth")).toInt(), 0);
        QCOMPARE(pictures.requestCount(), 0);

        QVERIFY(!viewer.isNavigationAllowed(QUrl(QStringLiteral("file:///etc/passwd"))));
        QSignalSpy external(&viewer, &fw::HTMLViewer::ExternalLinkClicked);
        testsupport::evaluate(viewer, QStringLiteral("document.getElementById('web').click()"));
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.at(0), QUrl(QStringLiteral("https://www.zentavo.example/page")));
        testsupport::evaluate(viewer, QStringLiteral("document.getElementById('local').click()"));
        QTRY_COMPARE(viewer.url().fragment(), QStringLiteral("Start"));
        testsupport::evaluate(viewer, QStringLiteral("document.getElementById('file').click()"));
        // A jump clicked after the file link arrives, and the page is still our page.
        testsupport::evaluate(viewer, QStringLiteral("document.getElementById('end').click()"));
        QTRY_COMPARE(viewer.url().fragment(), QStringLiteral("End"));
        QCOMPARE(viewer.url().adjusted(QUrl::RemoveFragment), page.adjusted(QUrl::RemoveFragment));
        QCOMPARE(m_opened.size(), 1);
    }

    // The help page's own navigation leads nowhere: a refresh to a web page is refused
    // and the page stays. (One of the page itself the engine does not even start: a
    // page shown from memory has a data address, and no page may lead to one.)
    void pageNavigationIsRefused_data() {
        QTest::addColumn<QByteArray>("refresh");
        QTest::newRow("to a web page") << QByteArray("0; url=SITE/away");
    }
    void pageNavigationIsRefused() {
        QFETCH(QByteArray, refresh);
        withoutShippedLanguageFile();
        ScriptedHttpServer site;
        refresh.replace("SITE", site.baseUrl().toUtf8());
        QFile file(programFile(modLanguages::kHelpFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(helpFile("German - Deutsch", "<meta http-equiv='refresh' content='" + refresh +
                                                    "'><h1>Anfang</h1>Stays here"));
        file.close();
        modLanguages::strLang = QStringLiteral("German - Deutsch");

        frmHelp* w = frmHelp::instance();
        QSignalSpy refused(w->HTMLViewer1, &fw::HTMLViewer::NavigationRefused);
        QTRY_VERIFY_WITH_TIMEOUT(!w->HTMLViewer1->url().isEmpty(), 10000);
        const QUrl page = w->HTMLViewer1->url().adjusted(QUrl::RemoveFragment);
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), 30000); // it may have come already
        QCOMPARE(w->HTMLViewer1->url().adjusted(QUrl::RemoveFragment), page);
        QVERIFY(testsupport::viewerText(*w->HTMLViewer1).contains(QStringLiteral("Stays here")));
        QCOMPARE(site.requestCount(), 0);
        QVERIFY(m_opened.isEmpty());
    }
};

QTEST_MAIN(tst_HelpWindow)
#include "tst_HelpWindow.moc"
