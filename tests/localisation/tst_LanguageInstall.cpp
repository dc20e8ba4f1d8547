// Installing the language files from the shipped texts and downloading them from the
// translation-file service: which files are replaced, which requests go out, what the
// user is asked, and that a failed download never replaces a file.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "support/MsgBoxRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestProfile.h"

using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

Q_DECLARE_METATYPE(Reply)

namespace {

const QString kNotice = QStringLiteral("Please connect to the internet, then press OK to download languages.");
const QString kQuestion = QStringLiteral("Additional languages will now be downloaded.  Please be patient.");
const QByteArray kSharedTarget = "/view.asp?doc_id=100&version=0";
const QByteArray kProgramTarget = "/view.asp?doc_id=97&version=0";
const QByteArray kHelpTarget = "/view.asp?doc_id=98&version=1";

QString filePath(const QString& name) {
    return QDir(modUsefulFunctions::getProgramFolder()).filePath(name);
}

void writeFile(const QString& name, const QByteArray& data) {
    QFile file(filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

QByteArray readFile(const QString& name) {
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QByteArray languageFile(const QByteArray& marker) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>\n"
           "<LOCALIZATION_FILE_VERSION>1.00</LOCALIZATION_FILE_VERSION>\n"
           "<LANGUAGE_GROUP xml:lang=\"de\">\n<LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>\n"
           "<TRANSLATION_ITEMS>\n<MSG_A>" + marker + "</MSG_A>\n</TRANSLATION_ITEMS>\n"
           "</LANGUAGE_GROUP>\n</XML_DIZ_INFO>";
}

QString stamp() {
    return QString::number(fw::Application::MajorVersion()) +
           QString::number(fw::Application::MinorVersion());
}

// Points the translation-file service at a base for the object's lifetime.
class ServiceBase {
public:
    explicit ServiceBase(const QString& base) { qputenv("ZENTAVO_SERVICE_BASE", base.toUtf8()); }
    ~ServiceBase() { qunsetenv("ZENTAVO_SERVICE_BASE"); }
};

} // namespace

class tst_LanguageInstall : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    QTemporaryDir m_noResources;

    void useShippedTexts(bool shipped) {
        ResourceItems::setFolderForTesting(shipped ? QString() : m_noResources.path());
        ResourceItems::resetForTesting();
    }
    void setConnected(QList<bool> answers) {
        modLanguages::isConnectedForTesting = [answers]() mutable {
            return answers.size() > 1 ? answers.takeFirst() : answers.first();
        };
    }
    // Old copies of all three files, so that what is replaced shows.
    void writeOldFiles() {
        writeFile("LocalizationGlobal.xml", languageFile("old shared"));
        writeFile("Localization.xml", languageFile("old program"));
        writeFile("Help.xml", languageFile("old help"));
    }

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modLanguages::setMessages();
        modLanguages::aLangData.clear();
        modLanguages::strLang = QStringLiteral("German - Deutsch");
        modLanguages::langVersion = QStringLiteral("0");
        modLanguages::langVersionGlobal = QStringLiteral("0");
        modLanguages::helpVersion = QStringLiteral("1");
        modProgramSpecific::mqLanguageID = 97;
        modProgramSpecific::mqLanguageHelpID = 98;
        setConnected({true});
        useShippedTexts(false);
    }
    void cleanup() {
        modLanguages::isConnectedForTesting = nullptr;
        modProgramSpecific::mqLanguageID = 97;
        modProgramSpecific::mqLanguageHelpID = 98;
        useShippedTexts(true);
        m_profile.reset();
    }

    // ---- Shipped texts ----------------------------------------------------------------

    // A fresh profile: the old version stamp never matches, so the shipped texts are
    // written, the stamp is stored and the out-of-date help file goes; nobody is asked
    // and nothing is fetched.
    void installFromShippedTexts() {
        useShippedTexts(true);
        writeOldFiles();
        ScriptedHttpServer server;
        ServiceBase base(server.baseUrl());
        testsupport::MsgBoxRecorder boxes;

        modLanguages::createLanguageFiles();

        QCOMPARE(readFile("LocalizationGlobal.xml"), ::LocalizationGlobal().toUtf8());
        QCOMPARE(readFile("Localization.xml"), ::Localization().toUtf8());
        QVERIFY(!QFile::exists(filePath("Help.xml")));
        QCOMPARE(modPrefs::getPrefsData("LangVersion", "0.0"), stamp());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(server.requestCount(), 0);
        QCOMPARE(modLanguages::strLang, QStringLiteral("German - Deutsch"));
    }

    // Later picks of the same version: the help file is still missing, so both files are
    // written again from the shipped texts, silently; with all three current files,
    // nothing is touched.
    void laterPicksWithShippedTexts() {
        useShippedTexts(true);
        modPrefs::savePrefsData("LangVersion", stamp());
        writeFile("Localization.xml", "user edit");
        testsupport::MsgBoxRecorder boxes;

        modLanguages::createLanguageFiles();
        QCOMPARE(readFile("Localization.xml"), ::Localization().toUtf8());
        QCOMPARE(readFile("LocalizationGlobal.xml"), ::LocalizationGlobal().toUtf8());
        QVERIFY(!QFile::exists(filePath("Help.xml")));

        writeFile("Localization.xml", "user edit");
        writeFile("Help.xml", languageFile("help"));
        modLanguages::createLanguageFiles();
        QCOMPARE(readFile("Localization.xml"), QByteArray("user edit"));
        QCOMPARE(boxes.count(), 0);
    }

    // ---- Downloads ---------------------------------------------------------------------

    // All three documents arrive: each file is replaced by its reply, trimmed; the
    // requests go out in the order shared, program, help, with each file's version.
    void downloadReplacesFiles() {
        writeOldFiles();
        modLanguages::langVersionGlobal = QStringLiteral("1.5");
        modLanguages::langVersion = QStringLiteral("2.0");
        modLanguages::helpVersion = QStringLiteral("3 beta");
        ScriptedHttpServer server;
        server.route("/view.asp?doc_id=100&version=1.5", Reply::http(200, "\r\n\n  " + languageFile("new shared") + "\n\n"));
        server.route("/view.asp?doc_id=97&version=2.0", Reply::http(200, languageFile("new program")));
        server.route("/view.asp?doc_id=98&version=3%20beta", Reply::http(200, languageFile("new help")));
        ServiceBase base(server.baseUrl());
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(true);

        modLanguages::createLanguageFiles();

        QCOMPARE(boxes.texts(), QStringList{kQuestion});
        QCOMPARE(boxes.boxes().first().buttons, fw::MsgBoxButtons::OkCancel);
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0).target, QByteArray("/view.asp?doc_id=100&version=1.5"));
        QCOMPARE(requests.at(1).target, QByteArray("/view.asp?doc_id=97&version=2.0"));
        QCOMPARE(requests.at(2).target, QByteArray("/view.asp?doc_id=98&version=3%20beta"));
        QCOMPARE(readFile("LocalizationGlobal.xml"), languageFile("new shared"));
        QCOMPARE(readFile("Localization.xml"), languageFile("new program"));
        QCOMPARE(readFile("Help.xml"), languageFile("new help"));
        QCOMPARE(modLanguages::strLang, QStringLiteral("German - Deutsch"));
        // The stamp is stored only by the installation from shipped texts.
        QCOMPARE(modPrefs::getPrefsData("LangVersion", "0.0"), QStringLiteral("0.0"));
        // Nothing is left behind beside the three files.
        QDir folder(modUsefulFunctions::getProgramFolder());
        QCOMPARE(folder.entryList({"*.xml*"}, QDir::Files).size(), 3);
    }

    // The shared document's reply decides; program and help always succeed. A reply is
    // taken only when it is a language file (declaration in any letter case).
    void sharedReply_data() {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("capital declaration")
            << Reply::http(200, languageFile("new shared").replace("<?xml", "<?XML")) << true;
        QTest::newRow("server error page") << Reply::http(500, "<html>Internal error</html>") << false;
        QTest::newRow("not found page") << Reply::http(404, "Not Found") << false;
        QTest::newRow("xml without language groups")
            << Reply::http(404, "<?xml version=\"1.0\"?><Error>NoSuchKey</Error>") << false;
        QTest::newRow("empty reply") << Reply::http(200, "") << false;
        QTest::newRow("language file as an error reply")
            << Reply::http(503, languageFile("new shared")) << false;
        QTest::newRow("closed without reply") << Reply::silentClose() << false;
        // Cut short: by its length, or by the connection inside or between its groups.
        const QByteArray two = QByteArray(languageFile("new shared")).replace(
            "</LANGUAGE_GROUP>", "</LANGUAGE_GROUP>\n<LANGUAGE_GROUP xml:lang=\"fr\">\n"
                                 "<LANGUAGE_NAME>French - Fran\xc3\xa7" "ais</LANGUAGE_NAME>\n"
                                 "<TRANSLATION_ITEMS>\n<MSG_A>nouveau</MSG_A>\n</TRANSLATION_ITEMS>\n"
                                 "</LANGUAGE_GROUP>");
        const qsizetype second = two.indexOf("<LANGUAGE_GROUP", two.indexOf("</LANGUAGE_GROUP>"));
        QTest::newRow("shorter than its length")
            << Reply::http(200, two.left(second + 5), {{"Content-Length", QByteArray::number(two.size())}})
            << false;
        QTest::newRow("cut inside a group, without a length")
            << Reply::http(200, two.left(two.indexOf("</MSG_A>", second) + 8), {}, false) << false;
        QTest::newRow("cut in the next group's opening tag, without a length")
            << Reply::http(200, two.left(second + 5), {}, false) << false;
        QTest::newRow("cut inside the last closing tag, without a length")
            << Reply::http(200, two.left(two.size() - 4), {}, false) << false;
    }
    void sharedReply() {
        QFETCH(Reply, reply);
        QFETCH(bool, accepted);
        writeOldFiles();
        ScriptedHttpServer server;
        server.route(kSharedTarget, reply);
        server.route(kProgramTarget, Reply::http(200, languageFile("new program")));
        server.route(kHelpTarget, Reply::http(200, languageFile("new help")));
        ServiceBase base(server.baseUrl());

        QCOMPARE(modLanguages::downloadLanguageShared(), accepted);
        QByteArray shared = readFile("LocalizationGlobal.xml");
        QCOMPARE(shared, accepted ? QByteArray(languageFile("new shared").replace("<?xml", "<?XML"))
                                  : languageFile("old shared"));

        // Through createLanguageFiles: a failure falls back to English, and the other two
        // files are still fetched.
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(true);
        server.clearRequests();
        QCOMPARE(modLanguages::createLanguageFiles(), accepted);
        QCOMPARE(server.requestCount(), 3);
        QCOMPARE(modLanguages::strLang,
                 accepted ? QStringLiteral("German - Deutsch") : QStringLiteral("English - English"));
        QCOMPARE(readFile("Localization.xml"), languageFile("new program"));
        QCOMPARE(readFile("Help.xml"), languageFile("new help"));
        QCOMPARE(boxes.count(), 1);
    }

    // No service at all ("Connection Error" from the road): every file keeps its old
    // content, the language falls back to English, and no failure is told as success.
    void serviceUnreachable() {
        writeOldFiles();
        ServiceBase base(QStringLiteral("http://127.0.0.1:%1").arg(ScriptedHttpServer::freePort()));
        QVERIFY(!modLanguages::downloadLanguageShared());
        QVERIFY(!modLanguages::DownloadLanguageLocal());
        QVERIFY(!modLanguages::DownloadLanguageHelp());

        testsupport::MsgBoxRecorder boxes;
        boxes.answer(true);
        modLanguages::createLanguageFiles();
        QCOMPARE(modLanguages::strLang, QStringLiteral("English - English"));
        QCOMPARE(readFile("LocalizationGlobal.xml"), languageFile("old shared"));
        QCOMPARE(readFile("Localization.xml"), languageFile("old program"));
        QCOMPARE(readFile("Help.xml"), languageFile("old help"));
    }

    // Offline, or Cancel: nothing is fetched, nothing is deleted, the language stays.
    void nothingFetched_data() {
        QTest::addColumn<QList<bool>>("connected"); // answers of the network check, in turn
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("offline") << QList<bool>{false} << true << QStringList{kNotice};
        QTest::newRow("cancel") << QList<bool>{true} << false << QStringList{kQuestion};
        QTest::newRow("connected after the notice, then cancel")
            << QList<bool>{false, true} << false << QStringList{kNotice, kQuestion};
    }
    void nothingFetched() {
        QFETCH(QList<bool>, connected);
        QFETCH(bool, answerOk);
        QFETCH(QStringList, texts);
        writeOldFiles();
        ScriptedHttpServer server;
        ServiceBase base(server.baseUrl());
        setConnected(connected);
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(answerOk);

        // Nothing fetched is nothing failed.
        QVERIFY(modLanguages::createLanguageFiles());

        QCOMPARE(boxes.texts(), texts);
        QCOMPARE(boxes.boxes().first().buttons,
                 texts.first() == kNotice ? fw::MsgBoxButtons::Ok : fw::MsgBoxButtons::OkCancel);
        QCOMPARE(server.requestCount(), 0);
        QCOMPARE(modLanguages::strLang, QStringLiteral("German - Deutsch"));
        QCOMPARE(readFile("Localization.xml"), languageFile("old program"));
        QCOMPARE(readFile("LocalizationGlobal.xml"), languageFile("old shared"));
        QCOMPARE(readFile("Help.xml"), languageFile("old help"));
    }

    // Losing the connection half-way skips the remaining files without failing them.
    void connectionLostHalfWay() {
        ScriptedHttpServer server;
        server.route(kSharedTarget, Reply::http(200, languageFile("new shared")));
        ServiceBase base(server.baseUrl());
        // Two checks before the question, then one per file.
        setConnected({true, true, true, false});
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(true);

        modLanguages::createLanguageFiles();

        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(readFile("LocalizationGlobal.xml"), languageFile("new shared"));
        QVERIFY(!QFile::exists(filePath("Localization.xml")));
        QCOMPARE(modLanguages::strLang, QStringLiteral("German - Deutsch"));
    }

    // Document number 0: the service has no such document, a one-blank file stands in.
    void documentZero() {
        ScriptedHttpServer server;
        ServiceBase base(server.baseUrl());
        writeFile("Localization.xml", languageFile("old program"));
        modProgramSpecific::mqLanguageID = 0;
        modProgramSpecific::mqLanguageHelpID = 0;
        QVERIFY(modLanguages::DownloadLanguageLocal());
        QVERIFY(modLanguages::DownloadLanguageHelp());
        QCOMPARE(readFile("Localization.xml"), QByteArray(" "));
        QCOMPARE(readFile("Help.xml"), QByteArray(" "));
        QCOMPARE(server.requestCount(), 0);
    }

    // A file that cannot be written is no success.
    void writeFailureIsFailure() {
        ScriptedHttpServer server;
        server.route(kProgramTarget, Reply::http(200, languageFile("new program")));
        ServiceBase base(server.baseUrl());
        QVERIFY(QDir().mkpath(filePath("Localization.xml")));
        QVERIFY(!modLanguages::DownloadLanguageLocal());
        QCOMPARE(server.requestCount(), 1);
    }
};

QTEST_MAIN(tst_LanguageInstall)
#include "tst_LanguageInstall.moc"
