// The start-up spine: the open sequence on fresh profiles, the routed first window, and
// the quit roads with their single finalisation pass.
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "startup/App.h"
#include "startup/frmStartup.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestProfile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

namespace {
// Runs the whole program once; `whileRunning` is called from inside the event loop and
// must end it.
struct StartResult {
    int status = -1;
    int visibleWindows = -1;
    bool startupHidden = false;
    QString title;
    int finalisations = 0;
};

StartResult startOnce(const std::function<void()>& whileRunning) {
    StartResult r;
    const int before = startup::finalisationCount();
    QTimer::singleShot(0, [&] {
        r.visibleWindows = 0;
        for (fw::Window* w : fw::openWindows())
            if (w->isVisible()) {
                ++r.visibleWindows;
                r.title = w->windowTitle();
            }
        r.startupHidden = frmStartup::isOpen() && !frmStartup::existing()->isVisible();
        whileRunning();
    });
    char name[] = "zentavo";
    char* argv[] = {name, nullptr};
    r.status = startup::processEntry(1, argv);
    r.finalisations = startup::finalisationCount() - before;
    return r;
}

QAction* quitItem() {
    for (QAction* a : MenuBar1()->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("FileQuit")) return a;
    return nullptr;
}
} // namespace

class tst_Startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesTheStoreAndShowsOneWindow();
    void storedEmptyLanguageMeansEnglish();
    void storeThatCannotBeCreatedWarnsTwiceAndStartGoesOn();
    void brokenLanguageFilesNeverStopTheStart_data();
    void brokenLanguageFilesNeverStopTheStart();
    void quitRoads_data();
    void quitRoads();
};

void tst_Startup::firstStartCreatesTheStoreAndShowsOneWindow() {
    testsupport::TestProfile profile;
    QString folder, language;
    int langs = 0;
    const StartResult r = startOnce([&] {
        folder = modPrefs::DBPrefs;
        language = modLanguages::strLang;
        langs = int(modLanguages::aLangList.size());
        fw::Application::quit();
    });
    QCOMPARE(r.status, 0);
    QCOMPARE(folder, profile.dataHome() + "/Zentavo/prefs.rsd");
    QVERIFY(QFile::exists(folder));
    fw::Database db(folder);
    QVERIFY(db.Connect());
    QVERIFY(db.SQLSelect("select Name, Value from prefs").isValid());
    QCOMPARE(language, QStringLiteral("English - English"));
    QVERIFY(langs > 0);
    QCOMPARE(r.visibleWindows, 1);
    QVERIFY(r.startupHidden);
    QCOMPARE(r.finalisations, 1);
}

void tst_Startup::storedEmptyLanguageMeansEnglish() {
    testsupport::TestProfile profile;
    startOnce([] {
        modPrefs::savePrefsData("Language", "");
        fw::Application::quit();
    });
    QString language;
    startOnce([&] {
        language = modLanguages::strLang;
        fw::Application::quit();
    });
    QCOMPARE(language, QStringLiteral("English - English"));
}

void tst_Startup::storeThatCannotBeCreatedWarnsTwiceAndStartGoesOn() {
    testsupport::TestProfile profile;
    // A plain file where the program's folder must be: nothing can be made inside it.
    QFile blocker(profile.dataHome() + "/Zentavo");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testsupport::MsgBoxRecorder boxes;
    const StartResult r = startOnce([] { fw::Application::quit(); });
    const QString text = QStringLiteral(
        "Unable to create a preferences database.  Your preferences will not be saved.");
    QCOMPARE(boxes.texts(), QStringList({text, text}));
    QCOMPARE(r.visibleWindows, 1);
    QCOMPARE(r.finalisations, 1);
}

void tst_Startup::brokenLanguageFilesNeverStopTheStart_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("group without closing tag")
        << QByteArray("<?xml version=\"1.0\"?><LANGUAGE_GROUP xml:lang=\"de\"><LANGUAGE_NAME>"
                      "English - English</LANGUAGE_NAME><TRANSLATION_ITEMS><MSG_X>x</MSG_X>");
    QTest::newRow("not a language file") << QByteArray("<html><body>404</body></html>");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<LANGUAGE_GROUP\x00</", 16);
}

void tst_Startup::brokenLanguageFilesNeverStopTheStart() {
    QFETCH(QByteArray, content);
    testsupport::TestProfile profile;
    QDir().mkpath(profile.dataHome() + "/Zentavo");
    for (const char* name : {"Localization.xml", "LocalizationGlobal.xml", "Help.xml"}) {
        QFile f(profile.dataHome() + "/Zentavo/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const StartResult r = startOnce([] { fw::Application::quit(); });
    QCOMPARE(r.status, 0);
    QCOMPARE(r.visibleWindows, 1);
    QCOMPARE(r.finalisations, 1);
}

void tst_Startup::quitRoads_data() {
    QTest::addColumn<QString>("road");
    QTest::newRow("menu item File > Quit") << "menu";
    QTest::newRow("closing the main window") << "close";
}

void tst_Startup::quitRoads() {
    QFETCH(QString, road);
    testsupport::TestProfile profile;
    const StartResult r = startOnce([road] {
        if (road == "menu") quitItem()->trigger();
        else frmMain::instance()->Close();
    });
    QCOMPARE(r.status, 0);
    QCOMPARE(r.finalisations, 1);
    QVERIFY(fw::openWindows().isEmpty());
    QVERIFY(modMarquel::mqProgName.isEmpty());
    QVERIFY(modPrefs::DBPrefs.isEmpty());
}

QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
