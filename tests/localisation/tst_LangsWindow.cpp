// The language chooser: its design, the translation-source line, a pick (files
// installed, language loaded, the chooser and the calling window translated again),
// OK and the close box.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/frmLangs.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "support/MsgBoxRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestProfile.h"

using testsupport::ScriptedHttpServer;
Q_DECLARE_METATYPE(ScriptedHttpServer::Reply)

namespace {

const QString kEnglish = QStringLiteral("English - English");
const QString kGerman = QStringLiteral("German - Deutsch");

QByteArray group(const QByteArray& name, const QByteArray& code, const QByteArray& source,
                 const QByteArray& items) {
    QByteArray g = "<LANGUAGE_GROUP xml:lang=\"" + code + "\">\n<LANGUAGE_NAME>" + name + "</LANGUAGE_NAME>\n";
    if (!source.isEmpty()) g += "<TRANSLATION_SOURCE>" + source + "</TRANSLATION_SOURCE>\n";
    return g + "<TRANSLATION_ITEMS>\n" + items + "\n</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n";
}

QByteArray languageFile(const QByteArray& groups) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>\n<LOCALIZATION_FILE_INFO>\n"
           "<LOCALIZATION_FILE_VERSION>1.00</LOCALIZATION_FILE_VERSION>\n</LOCALIZATION_FILE_INFO>\n" +
           groups + "</XML_DIZ_INFO>\n";
}

// The shipped texts of these tests: English, German (machine-translated) and French.
QByteArray shippedProgramText() {
    return languageFile(
        group("English - English", "en", "Human",
              "<FRMLANGS_CAPTION>Languages</FRMLANGS_CAPTION>\n"
              "<FRMLANGS_lblLanguage>Language:</FRMLANGS_lblLanguage>\n"
              "<FRMTEST_lblHello>Hello</FRMTEST_lblHello>") +
        group("German - Deutsch", "de", "Computer",
              "<FRMLANGS_CAPTION>Sprachen</FRMLANGS_CAPTION>\n"
              "<FRMLANGS_LBLLANGUAGE>Sprache:</FRMLANGS_LBLLANGUAGE>\n"
              "<FRMLANGS_CMDOK>Weiter</FRMLANGS_CMDOK>\n"
              "<MSG_TRANSSOURCE>Übersetzungsquelle</MSG_TRANSSOURCE>\n"
              "<MSG_COMPUTER>Maschine</MSG_COMPUTER>\n"
              "<FRMTEST_CAPTION>Testfenster</FRMTEST_CAPTION>\n"
              "<FRMTEST_lblHello>Hallo</FRMTEST_lblHello>") +
        group("French - Français", "fr", "Human", "<FRMLANGS_cmdOK>Valider</FRMLANGS_cmdOK>"));
}

QByteArray shippedSharedText() {
    return languageFile(group("German - Deutsch", "de", "", "<MSG_SHARED>Geteilt</MSG_SHARED>"));
}

QString filePath(const QString& name) {
    return QDir(modUsefulFunctions::getProgramFolder()).filePath(name);
}

// A window that opens the chooser, translated with the form key "FRMTEST".
class frmTest : public fw::SingleWindow<frmTest> {
public:
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.title = QStringLiteral("Test window");
        return d;
    }
    frmTest() {
        auto* central = new QWidget(this);
        setCentralWidget(central);
        lblHello = new QLabel(QStringLiteral("Hello"), central);
        registerControl(lblHello, QStringLiteral("lblHello"), fw::ControlKind::Label);
    }
    QLabel* lblHello;
};

// Picks the row with that text from the list, as the user would.
void pick(frmLangs* w, const QString& name) {
    const int row = w->cmbLang->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    w->cmbLang->setCurrentIndex(row);
    Q_EMIT w->cmbLang->activated(row);
}

void closeAllWindows() {
    for (fw::Window* w : fw::openWindows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_LangsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    QTemporaryDir m_resources;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_resources.isValid());
        for (const auto& [name, text] : {std::pair{"Localization.txt", shippedProgramText()},
                                         std::pair{"LocalizationGlobal.txt", shippedSharedText()}}) {
            QFile file(QDir(m_resources.path()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
    }

    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        ResourceItems::setFolderForTesting(m_resources.path());
        ResourceItems::resetForTesting();
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modMarquel::mqAppStore = false;
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modLanguages::setMessages();
        modLanguages::aLangData.clear();
        modLanguages::langTransSource = QStringLiteral("Human");
        modLanguages::aLangList = modLanguages::ListLangs();
        modLanguages::strLang = kEnglish;
        modLanguages::frmCalling = nullptr;
        modLanguages::frmCallingName.clear();
    }
    void cleanup() {
        modLanguages::frmCallingName.clear(); // a start-up chooser closed now would quit
        closeAllWindows();
        ResourceItems::setFolderForTesting(QString());
        ResourceItems::resetForTesting();
        m_profile.reset();
    }

    void openShowsDesign_data() {
        QTest::addColumn<bool>("storeEdition");
        QTest::newRow("standard") << false;
        QTest::newRow("store") << true;
    }
    void openShowsDesign() {
        QFETCH(bool, storeEdition);
        modMarquel::mqAppStore = storeEdition;
        modLanguages::strLang = QStringLiteral("French - Français");
        frmLangs* w = frmLangs::instance();
        QVERIFY(w);

        QCOMPARE(w->windowTitle(), QStringLiteral("Languages"));
        QCOMPARE(w->size(), QSize(501, 150));
        QCOMPARE(w->minimumSize(), QSize(64, 64));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);

        QStringList rows;
        for (int i = 0; i < w->cmbLang->count(); ++i) rows << w->cmbLang->itemText(i);
        QCOMPARE(rows, (QStringList{kEnglish, kGerman, "French - Français"}));
        QVERIFY(w->cmbLang->isEditable());
        QVERIFY(!w->cmbLang->completer());
        QCOMPARE(w->cmbLang->currentText(), QStringLiteral("French - Français"));
        QCOMPARE(w->lblSource->text(), QStringLiteral("Translation Source: Human"));
        QCOMPARE(w->txtProgramName->text(), QStringLiteral("Zentavo"));
        QCOMPARE(w->lblLanguage->text(), QStringLiteral("Language:"));
        QCOMPARE(w->cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(!w->cmdOK->isDefault() && !w->cmdOK->autoDefault());

        QCOMPARE(w->cmbLang->geometry(), QRect(113, 85, 195, 20));
        QCOMPARE(w->cmdOK->geometry(), QRect(320, 83, 161, 22));
        QCOMPARE(w->lblSource->geometry(), QRect(113, 110, 195, 20));
        QCOMPARE(w->lblLanguage->geometry(), QRect(20, 85, 81, 20));
        QCOMPARE(w->imgBanner->geometry(), QRect(0, 0, 501, 73));
        QCOMPARE(w->txtProgramName->parentWidget(), w->imgBanner);

        for (QPushButton* hidden : {w->PushButton1, w->cmdUpdates, w->PushButton2, w->cmdTrans})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->text()));
        QWidget* next = w->cmbLang->nextInFocusChain();
        while (w->cmbLang->isAncestorOf(next)) next = next->nextInFocusChain(); // its line edit
        QCOMPARE(next, static_cast<QWidget*>(w->cmdOK));

        // Opening is no pick: nothing was installed.
        QVERIFY(!QFile::exists(filePath("LocalizationGlobal.xml")));
    }

    // The source line: the message texts of the loaded language, the source compared
    // ignoring letter case.
    void sourceLine_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("human") << "Human" << "Translation Source: Human";
        QTest::newRow("computer") << "Computer" << "Translation Source: Computer";
        QTest::newRow("computer in capitals") << "COMPUTER" << "Translation Source: Computer";
        QTest::newRow("empty") << "" << "Translation Source: Unknown";
        QTest::newRow("other") << "Robot" << "Translation Source: Unknown";
    }
    void sourceLine() {
        QFETCH(QString, source);
        QFETCH(QString, shown);
        modLanguages::langTransSource = source;
        QCOMPARE(frmLangs::instance()->lblSource->text(), shown);
    }

    // A pick installs the shipped files, loads the language and translates the chooser;
    // the calling window only when it names a form.
    void pickTranslates_data() {
        QTest::addColumn<QString>("callerName");
        QTest::addColumn<QString>("callerText");
        QTest::newRow("from a window") << "FRMTEST" << "Hallo";
        QTest::newRow("caller key in other case") << "frmTest" << "Hallo";
        QTest::newRow("start-up") << "Startup" << "Hello";
        QTest::newRow("no caller") << "" << "Hello";
    }
    void pickTranslates() {
        QFETCH(QString, callerName);
        QFETCH(QString, callerText);
        frmTest* caller = frmTest::instance();
        modLanguages::frmCalling = caller;
        modLanguages::frmCallingName = callerName;
        testsupport::MsgBoxRecorder boxes;
        frmLangs* w = frmLangs::instance();

        pick(w, kGerman);

        QVERIFY(QFile::exists(filePath("LocalizationGlobal.xml")));
        QCOMPARE(modLanguages::getCaption("MSG_SHARED"), QStringLiteral("Geteilt"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Sprachen"));
        QCOMPARE(w->lblLanguage->text(), QStringLiteral("Sprache:"));
        QCOMPARE(w->cmdOK->text(), QStringLiteral("Weiter"));
        QCOMPARE(w->lblSource->text(), QStringLiteral("Übersetzungsquelle: Maschine"));
        QCOMPARE(caller->lblHello->text(), callerText);
        QCOMPARE(caller->windowTitle(),
                 callerText == "Hallo" ? QStringLiteral("Testfenster") : QStringLiteral("Test window"));
        // A pick keeps nothing: no message, no stored choice, the caller name untouched.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(modLanguages::strLang, kEnglish);
        QCOMPARE(modPrefs::getPrefsData("Language", "none"), QStringLiteral("none"));
        QCOMPARE(modLanguages::frmCallingName, callerName);
    }

    // A pick whose download does not come whole: the user is told, the chooser shows the
    // language in effect again, nothing of the pick is loaded, and OK stores the language
    // that is shown.
    void pickWithCutDownload_data() {
        using Reply = ScriptedHttpServer::Reply;
        QTest::addColumn<Reply>("program");
        const QByteArray file = shippedProgramText();
        const qsizetype second = file.indexOf("<LANGUAGE_GROUP", file.indexOf("</LANGUAGE_GROUP>"));
        QTest::newRow("shorter than its length")
            << Reply::http(200, file.left(file.size() / 2), {{"Content-Length", QByteArray::number(file.size())}});
        QTest::newRow("cut between two groups, without a length")
            << Reply::http(200, file.left(second + 12), {}, false);
        QTest::newRow("cut inside a group, without a length")
            << Reply::http(200, file.left(file.indexOf("</FRMTEST_CAPTION>")), {}, false);
        // The shipped files close their header before the groups, so a file cut right
        // after a group reads as a whole file of fewer languages: the pick's own
        // language is missing from it.
        QByteArray headerFirst = file;
        headerFirst.replace("</XML_DIZ_INFO>\n", "");
        headerFirst.replace("</LOCALIZATION_FILE_INFO>\n", "</LOCALIZATION_FILE_INFO>\n</XML_DIZ_INFO>\n");
        const QByteArray firstEnd = "</LANGUAGE_GROUP>\n";
        QTest::newRow("cut right after a group, without a length")
            << Reply::http(200, headerFirst.left(headerFirst.indexOf(firstEnd) + firstEnd.size()), {}, false);
    }
    void pickWithCutDownload() {
        QFETCH(ScriptedHttpServer::Reply, program);
        QTemporaryDir noResources;
        ResourceItems::setFolderForTesting(noResources.path());
        ResourceItems::resetForTesting();
        ScriptedHttpServer server;
        server.route("/view.asp?doc_id=100&version=0", ScriptedHttpServer::Reply::http(200, shippedSharedText()));
        server.route("/view.asp?doc_id=97&version=0", program);
        server.route("/view.asp?doc_id=98&version=1", ScriptedHttpServer::Reply::http(200, shippedSharedText()));
        qputenv("ZENTAVO_SERVICE_BASE", server.baseUrl().toUtf8());
        modLanguages::isConnectedForTesting = [] { return true; };
        frmTest* caller = frmTest::instance();
        modLanguages::frmCalling = caller;
        modLanguages::frmCallingName = QStringLiteral("FRMTEST");
        testsupport::MsgBoxRecorder boxes;
        boxes.answer(true);
        frmLangs* w = frmLangs::instance();

        pick(w, kGerman);

        qunsetenv("ZENTAVO_SERVICE_BASE");
        modLanguages::isConnectedForTesting = nullptr;
        QCOMPARE(boxes.texts(), (QStringList{"Additional languages will now be downloaded.  Please be patient.",
                                             modLanguages::getCaption("MSG_UPDATEFAILED")}));
        // The program file installed before (at the list's start) is left as it was.
        QFile installed(filePath("Localization.xml"));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QCOMPARE(installed.readAll(), shippedProgramText());
        QCOMPARE(w->cmbLang->currentText(), kEnglish);
        QCOMPARE(caller->lblHello->text(), QStringLiteral("Hello"));
        QCOMPARE(modLanguages::getCaption("MSG_SHARED"), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("Languages"));

        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(modPrefs::getPrefsData("Language", "none"), kEnglish);
        QCOMPARE(modLanguages::strLang, kEnglish);
    }

    // Back to English: nothing is installed for it, and its texts come back.
    void pickEnglishAfterGerman() {
        frmTest* caller = frmTest::instance();
        modLanguages::frmCalling = caller;
        modLanguages::frmCallingName = QStringLiteral("FRMTEST");
        frmLangs* w = frmLangs::instance();
        pick(w, kGerman);
        QFile::remove(filePath("LocalizationGlobal.xml"));
        modPrefs::savePrefsData("LangVersion", "0.0");

        pick(w, kEnglish);

        QVERIFY(!QFile::exists(filePath("LocalizationGlobal.xml")));
        QCOMPARE(modPrefs::getPrefsData("LangVersion", ""), QStringLiteral("0.0"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Languages"));
        QCOMPARE(w->lblLanguage->text(), QStringLiteral("Language:"));
        QCOMPARE(w->lblSource->text(), QStringLiteral("Translation Source: Human"));
        QCOMPARE(caller->lblHello->text(), QStringLiteral("Hello"));
        // The English group has no text for OK: the German one stays.
        QCOMPARE(w->cmdOK->text(), QStringLiteral("Weiter"));
    }

    // Typing alone is no pick, and an empty pick does nothing.
    void noPick() {
        frmLangs* w = frmLangs::instance();
        w->cmbLang->setEditText(kGerman);
        QVERIFY(!QFile::exists(filePath("LocalizationGlobal.xml")));
        w->cmbLang->setEditText(QString());
        w->cmbLang_Change();
        QVERIFY(!QFile::exists(filePath("LocalizationGlobal.xml")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Languages"));
    }

    // OK keeps the box's text as it stands, and ends the chooser.
    void okStores_data() {
        QTest::addColumn<QString>("pickName"); // "" for no pick
        QTest::addColumn<QString>("typed");    // typed after the pick; null: nothing typed
        QTest::addColumn<QString>("stored");
        QTest::newRow("no pick keeps the shown language") << "" << QString() << kEnglish;
        QTest::newRow("picked") << kGerman << QString() << kGerman;
        QTest::newRow("typed name not in the list") << "" << "Klingon - tlhIngan" << "Klingon - tlhIngan";
        QTest::newRow("empty box") << "" << "" << "";
    }
    void okStores() {
        QFETCH(QString, pickName);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        modLanguages::frmCallingName = QStringLiteral("FRMTEST");
        frmLangs* w = frmLangs::instance();
        if (!pickName.isEmpty()) pick(w, pickName);
        if (!typed.isNull()) w->cmbLang->setEditText(typed);

        QTest::mouseClick(w->cmdOK, Qt::LeftButton);

        QCOMPARE(modPrefs::getPrefsData("Language", "none"), stored);
        QCOMPARE(modPrefs::getPrefsData("ChoseLang", ""), QStringLiteral("True"));
        QCOMPARE(modLanguages::strLang, stored);
        QVERIFY(modLanguages::frmCallingName.isEmpty());
        QVERIFY(!frmLangs::isOpen());
        QVERIFY(!fw::Application::quitRequested());
    }

    // Closed by its close box from a window: nothing is stored, the program goes on.
    void closeBoxFromWindow() {
        modLanguages::frmCallingName = QStringLiteral("FRMMAIN");
        frmLangs* w = frmLangs::instance();
        pick(w, kGerman);
        QVERIFY(w->close());
        QVERIFY(modLanguages::frmCallingName.isEmpty());
        QCOMPARE(modPrefs::getPrefsData("Language", "none"), QStringLiteral("none"));
        QCOMPARE(modPrefs::getPrefsData("ChoseLang", ""), QString());
        QCOMPARE(modLanguages::strLang, kEnglish);
        QVERIFY(!fw::Application::quitRequested());
    }

    // At the first start the close box ends the program rather than leave it running
    // with no window; nothing is stored, so the next start asks again.
    void closeBoxAtStartupQuits() {
        QVERIFY(!fw::Application::quitRequested());
        modLanguages::frmCallingName = QStringLiteral("Startup");
        frmLangs* w = frmLangs::instance();
        QVERIFY(w->close());
        QVERIFY(fw::Application::quitRequested());
        QVERIFY(modLanguages::frmCallingName.isEmpty());
        QCOMPARE(modPrefs::getPrefsData("ChoseLang", ""), QString());
        QCOMPARE(modPrefs::getPrefsData("Language", "none"), QStringLiteral("none"));
    }
    // At the first start OK goes on with the start-up: the next window is up before the
    // chooser goes. (Last: closing the windows shown may end the program.)
    void okAtStartupContinues() {
        modPrefs::savePrefsData("UserAgreement2", "True");
        modLanguages::frmCallingName = QStringLiteral("Startup");
        frmLangs* w = frmLangs::instance();
        QPointer<frmLangs> chooser(w);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);

        QCOMPARE(modPrefs::getPrefsData("ChoseLang", ""), QStringLiteral("True"));
        QVERIFY(modLanguages::frmCallingName.isEmpty());
        QVERIFY(!frmLangs::isOpen());
        bool otherShown = false;
        for (fw::Window* other : fw::openWindows())
            if (other != chooser.data() && other->isVisible()) otherShown = true;
        QVERIFY(otherShown);
    }

};

QTEST_MAIN(tst_LangsWindow)
#include "tst_LangsWindow.moc"
