// The language chooser's hidden maintenance commands: the version check against the
// translation-file service, the update that follows it, the translation page, and the
// list of language names.

#include "core/ResourceItems.h"
#include "localisation/frmLangs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/modMainForm.h"
#include "support/MsgBoxRecorder.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using testsupport::ScriptedHttpServer;

namespace {

QByteArray languageFile(const QByteArray& version) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO><LOCALIZATION_FILE_INFO>"
           "<LOCALIZATION_FILE_VERSION>" + version + "</LOCALIZATION_FILE_VERSION>"
           "</LOCALIZATION_FILE_INFO></XML_DIZ_INFO>\n<LANGUAGE_GROUP xml:lang=\"en\">\n"
           "<LANGUAGE_NAME>English - English</LANGUAGE_NAME>\n<TRANSLATION_ITEMS>\n"
           "<MSG_X>x</MSG_X>\n</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n";
}

QByteArray docOf(const QByteArray& target) {
    const qsizetype at = target.indexOf("doc_id=");
    if (at < 0) return {};
    const qsizetype end = target.indexOf('&', at);
    return target.mid(at + 7, end < 0 ? -1 : end - at - 7);
}

} // namespace

class tst_LangsMaintenance : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::RoadProfile> m_profile;
    std::unique_ptr<ScriptedHttpServer> m_server;
    QTemporaryDir m_noResources;
    QList<QUrl> m_opened;

    // The service: the version check answers `check`; documents 97 (program file), 98
    // (help) and the shared file answer with a language file of version 1.05, or with
    // `failing` for the document named there; `programFile`, when given, is what
    // document 97 answers (status 200).
    void serve(const QByteArray& check, int checkStatus = 200, const QByteArray& failing = {},
               const QByteArray& programFile = {}) {
        m_server->setHandler([=](const ScriptedHttpServer::Request& r) {
            if (r.target.startsWith("/checkvers.asp"))
                return ScriptedHttpServer::Reply::http(checkStatus, check);
            if (!failing.isEmpty() && docOf(r.target) == failing)
                return ScriptedHttpServer::Reply::http(500, "down");
            if (!programFile.isEmpty() && docOf(r.target) == "97")
                return ScriptedHttpServer::Reply::http(200, programFile);
            return ScriptedHttpServer::Reply::http(200, languageFile("1.05"));
        });
    }
    QList<QByteArray> targets() const {
        QList<QByteArray> out;
        for (const auto& r : m_server->requests()) out << r.target;
        return out;
    }

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::RoadProfile>();
        m_server = std::make_unique<ScriptedHttpServer>();
        qputenv("ZENTAVO_SERVICE_BASE", m_server->baseUrl().toUtf8());
        // No shipped language files: the chooser lists the built-in names.
        ResourceItems::setFolderForTesting(m_noResources.path());
        ResourceItems::resetForTesting();
        modLanguages::strLang = modLanguages::kDefaultLanguage;
        modLanguages::langVersion = QStringLiteral("1.00");
        modLanguages::aLangList = modLanguages::ListLangs();
        m_opened.clear();
        modMainForm::openUrlHook = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void cleanup() {
        if (frmLangs* w = frmLangs::existing()) w->Close();
        QTRY_VERIFY(!frmLangs::isOpen());
        modMainForm::openUrlHook = nullptr;
        qunsetenv("ZENTAVO_SERVICE_BASE");
        ResourceItems::setFolderForTesting(QString());
        ResourceItems::resetForTesting();
        m_server.reset();
        m_profile.reset();
    }

    void buttonsStayHidden() {
        frmLangs* w = frmLangs::instance();
        for (QPushButton* b : {w->PushButton1, w->cmdUpdates, w->PushButton2, w->cmdTrans})
            QVERIFY2(b->isHidden(), qPrintable(b->text()));
    }

    void versionCheck_data() {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer minor, text after the bar") << "1.00" << QByteArray("1.05|notes") << 200 << true;
        QTest::newRow("same version") << "1.00" << QByteArray("1.00|") << 200 << false;
        QTest::newRow("no bar") << "1.00" << QByteArray("1.05") << 200 << false;
        QTest::newRow("bar first") << "1.00" << QByteArray("|1.05") << 200 << false;
        QTest::newRow("letter before the major") << "1.00" << QByteArray("v1.05|") << 200 << false;
        QTest::newRow("greater major, smaller minor counts") << "2.0" << QByteArray("1.5|") << 200 << true;
        QTest::newRow("whole numbers: 1.10 after 1.9") << "1.9" << QByteArray("1.10|") << 200 << true;
        QTest::newRow("local version without a dot") << "0" << QByteArray("1.05|") << 200 << false;
        QTest::newRow("error page is no version") << "1.00" << QByteArray("1.05|") << 500 << false;
        QTest::newRow("nan is no number") << "1.00" << QByteArray("nan.9|") << 200 << false;
        QTest::newRow("inf is no number") << "1.00" << QByteArray("inf.5|") << 200 << false;
        QTest::newRow("exponent is no number") << "1.00" << QByteArray("1.5e3|") << 200 << false;
        QTest::newRow("sign is no digit") << "1.00" << QByteArray("+2.0|") << 200 << false;
        QTest::newRow("local nan is no version") << "nan.0" << QByteArray("1.05|") << 200 << false;
        QTest::newRow("further part ignored") << "1.00" << QByteArray("1.05.7|") << 200 << true;
        // An empty piece is no number, not a 0.
        QTest::newRow("empty local minor, empty service major") << "1." << QByteArray(".5|") << 200 << false;
        QTest::newRow("empty service major") << "1.00" << QByteArray(".5|") << 200 << false;
        QTest::newRow("empty service minor") << "0.9" << QByteArray("1.|") << 200 << false;
    }
    void versionCheck() {
        QFETCH(QString, local);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, newer);
        serve(reply, status);
        modLanguages::langVersion = local;
        QCOMPARE(frmLangs::instance()->newLangVersion(), newer);
        QCOMPARE(targets(), QList<QByteArray>{"/checkvers.asp?doc_id=97&vers=" + local.toUtf8()});
    }

    void updateDownloadsAndReloads_data() {
        QTest::addColumn<bool>("helpPresent");
        QTest::addColumn<QList<QByteArray>>("documents");
        QTest::newRow("help missing: all three, help first") << false << QList<QByteArray>{"98", "97"};
        QTest::newRow("help present: program and shared") << true << QList<QByteArray>{"97"};
    }
    void updateDownloadsAndReloads() {
        QFETCH(bool, helpPresent);
        QFETCH(QList<QByteArray>, documents);
        serve("1.05|");
        if (helpPresent) {
            QFile help(modLanguages::programFile(modLanguages::kHelpFile));
            QVERIFY(help.open(QIODevice::WriteOnly));
            help.write("kept");
        }
        testsupport::MsgBoxRecorder boxes;
        frmLangs::instance()->cmdUpdates_Action();
        QList<QByteArray> fetched;
        for (const QByteArray& t : targets().mid(1)) fetched << docOf(t);
        QCOMPARE(fetched.mid(0, documents.size()), documents);
        QCOMPARE(fetched.size(), documents.size() + 1); // and the shared file last
        QCOMPARE(modLanguages::langVersion, QStringLiteral("1.05"));
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("The language file has been updated with version 1.05.")});
    }

    void noUpdateSaysSo() {
        serve("1.00|");
        testsupport::MsgBoxRecorder boxes;
        frmLangs::instance()->cmdUpdates_Action();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No updates available.")});
        QCOMPARE(m_server->requestCount(), 1);
    }

    void failedProgramDownloadStillFetchesTheSharedFileAndSaysSo() {
        serve("1.05|", 200, "97");
        testsupport::MsgBoxRecorder boxes;
        QFile help(modLanguages::programFile(modLanguages::kHelpFile));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        frmLangs::instance()->cmdUpdates_Action();
        QCOMPARE(m_server->requestCount(), 3);
        QCOMPARE(boxes.texts(), QStringList{modLanguages::getCaption("MSG_UPDATEFAILED")});
        QCOMPARE(modLanguages::langVersion, QStringLiteral("1.00")); // not reloaded
    }

    void cutFileLeavesTheInstalledOne_data() {
        QTest::addColumn<QByteArray>("sent");
        const QByteArray whole = languageFile("1.05");
        QTest::newRow("without its closing tags") << whole.left(whole.indexOf("</TRANSLATION_ITEMS>"));
        QTest::newRow("without its version")
            << whole.left(whole.indexOf("<LOCALIZATION_FILE_VERSION>")) +
                   whole.mid(whole.indexOf("</LOCALIZATION_FILE_INFO>"));
        QTest::newRow("a group opened again before it closed")
            << whole.left(whole.indexOf("</LANGUAGE_GROUP>")) + whole.mid(whole.indexOf("<LANGUAGE_GROUP"));
    }
    void cutFileLeavesTheInstalledOne() {
        QFETCH(QByteArray, sent);
        serve("1.05|", 200, {}, sent);
        const QByteArray installed = languageFile("1.00");
        for (const QString& name : {modLanguages::kProgramLanguageFile, modLanguages::kHelpFile}) {
            QFile file(modLanguages::programFile(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(installed);
        }
        testsupport::MsgBoxRecorder boxes;
        frmLangs::instance()->cmdUpdates_Action();
        QFile program(modLanguages::programFile(modLanguages::kProgramLanguageFile));
        QVERIFY(program.open(QIODevice::ReadOnly));
        QCOMPARE(program.readAll(), installed);
        QCOMPARE(boxes.texts(), QStringList{modLanguages::getCaption("MSG_UPDATEFAILED")});
        QCOMPARE(modLanguages::langVersion, QStringLiteral("1.00"));
    }

    void translationPageAndLanguageList() {
        frmLangs* w = frmLangs::instance();
        w->cmdTrans_Action();
        QCOMPARE(m_opened.size(), 1);
        QVERIFY2(m_opened.at(0).toString().endsWith(QStringLiteral("/addtrans.asp?doc_id=97") +
                                                     modLanguages::googleLangString()),
                 qPrintable(m_opened.at(0).toString()));

        modLanguages::aLangList = QStringList{QStringLiteral("English - English"), QStringLiteral("German - Deutsch")};
        w->PushButton2_Action();
        const QString list = modLanguages::programFile(QStringLiteral("langs.txt"));
        QCOMPARE(m_opened.last(), QUrl::fromLocalFile(list));
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("English - English\nGerman - Deutsch\n"));
    }
};

QTEST_MAIN(tst_LangsMaintenance)
#include "tst_LangsMaintenance.moc"
