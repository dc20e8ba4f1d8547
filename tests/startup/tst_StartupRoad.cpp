// The road through the start-up windows: agreement, language chooser, splash, location
// chooser, main window; what a returning user and the store edition see; the agreement
// window itself and the ways of leaving it.
#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/frmLangs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/ListBox.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "settings/frmLocation.h"
#include "startup/App.h"
#include "startup/frmAgreement.h"
#include "startup/frmSplash.h"
#include "startup/frmStartup.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestProfile.h"
#include "support/Unprivileged.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

namespace {

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Class names of the visible windows, in creation order.
QStringList visibleWindows() {
    QStringList names;
    for (fw::Window* w : fw::openWindows())
        if (w->isVisible()) names << QString::fromLatin1(w->metaObject()->className());
    return names;
}

int openCount(const char* className) {
    int n = 0;
    for (fw::Window* w : fw::openWindows())
        if (qstrcmp(w->metaObject()->className(), className) == 0) ++n;
    return n;
}

// Runs the real program once. `whileRunning` runs inside the event loop; the loop is
// ended afterwards unless it has ended itself. Returns the exit status.
int startOnce(const std::function<void()>& whileRunning) {
    QTimer::singleShot(0, [&] {
        whileRunning();
        if (!fw::Application::quitRequested()) fw::Application::quit();
    });
    char name[] = "zentavo";
    char* argv[] = {name, nullptr};
    return startup::processEntry(1, argv);
}

// A start that stores preferences and ends at once (the first start creates the file).
void storePrefs(const QList<QPair<QString, QString>>& prefs) {
    startOnce([&] {
        for (const auto& p : prefs) modPrefs::savePrefsData(p.first, p.second);
    });
}

// What the language chooser's OK does for the start-up.
void confirmLanguage() {
    modPrefs::savePrefsData(QStringLiteral("ChoseLang"), QStringLiteral("True"));
    frmStartup::instance()->doOpen();
    if (frmLangs* w = frmLangs::existing()) w->Close();
}

// Runs `action` when `watched` receives an event of that type, for its own lifetime.
class OnEvent : public QObject {
public:
    OnEvent(QObject* watched, QEvent::Type type, std::function<void()> action)
        : m_type(type), m_action(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == m_type) m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

// What leaving the location chooser does.
void leaveLocation() {
    modPrefs::savePrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("True"));
    frmMain::instance()->Show();
    if (frmLocation* w = frmLocation::existing()) w->Close();
}

} // namespace

class tst_StartupRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each start's finalisation pass releases the cached resource texts for good.
    void init() { ResourceItems::resetForTesting(); }
    void cleanup() { flushDeletes(); }
    void firstStartWalksEveryWindow();
    void returningUserSeesOnlyTheSplash_data();
    void returningUserSeesOnlyTheSplash();
    void splashEndsByItselfAfterThreeSeconds();
    void leavingTheAgreementWithoutNext_data();
    void leavingTheAgreementWithoutNext();
    void agreementGoesOnWhenAcceptanceCannotBeStored();
    void brokenProfileStillLeadsToTheMainWindow_data();
    void brokenProfileStillLeadsToTheMainWindow();
    void readOnlyProfileShowsTheList();
    void unprivilegedRunSkipsWhereTheBuildCannotBeRead_data();
    void unprivilegedRunSkipsWhereTheBuildCannotBeRead();
    void mainWindowComesBeforeTheSplashGoes_data();
    void mainWindowComesBeforeTheSplashGoes();
    void closingTheSplashEndsItAtOnce();
    void agreementDesign();
    void splashDesign();
    void storeEditionSkipsTheStartupWindows_data();
    void storeEditionSkipsTheStartupWindows();
};

void tst_StartupRoad::firstStartWalksEveryWindow() {
    testsupport::TestProfile profile;
    const int status = startOnce([] {
        QCOMPARE(visibleWindows(), QStringList{"frmAgreement"});
        QVERIFY(frmStartup::isOpen());
        frmAgreement* agreement = frmAgreement::existing();
        QVERIFY(!agreement->cmdNext->isEnabled());
        agreement->chkUser->click();
        QVERIFY(agreement->cmdNext->isEnabled());
        agreement->chkUser->click();
        QVERIFY(!agreement->cmdNext->isEnabled());
        agreement->chkUser->click();
        agreement->cmdNext->click();

        QCOMPARE(modPrefs::getPrefsData("UserAgreement2", ""), QStringLiteral("True"));
        QVERIFY(!frmAgreement::isOpen());
        QVERIFY(!fw::Application::quitRequested());
        QCOMPARE(visibleWindows(), QStringList{"frmLangs"});
        QCOMPARE(modLanguages::frmCallingName, QStringLiteral("Startup"));
        // As the start-up step the chooser's closing would end the program: Esc does
        // not close it.
        QTest::keyClick(frmLangs::existing(), Qt::Key_Escape);
        QCOMPARE(visibleWindows(), QStringList{"frmLangs"});
        QVERIFY(!fw::Application::quitRequested());

        confirmLanguage();
        QCOMPARE(visibleWindows(), QStringList{"frmSplash"});
        frmSplash* splash = frmSplash::existing();
        QVERIFY(splash->timSplash->isActive());
        QCOMPARE(splash->timSplash->period(), 3000);

        splash->timSplash->fire();
        QCOMPARE(visibleWindows(), QStringList{"frmLocation"});
        QVERIFY(frmSplash::isOpen()); // hidden, never closed
        QVERIFY(!splash->timSplash->isActive());
        QVERIFY(!splash->timSplash->enabled());

        leaveLocation();
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
    });
    QCOMPARE(status, 0);

    // The next start goes straight through the splash to the main window.
    startOnce([] {
        QCOMPARE(visibleWindows(), QStringList{"frmSplash"});
        frmSplash::existing()->timSplash->fire();
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
    });
}

void tst_StartupRoad::returningUserSeesOnlyTheSplash_data() {
    QTest::addColumn<QString>("agreement");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("after");
    QTest::newRow("location passed") << "True" << "True" << "frmMain";
    QTest::newRow("location not passed") << "True" << "False" << "frmLocation";
    QTest::newRow("'false' in other letter case") << "True" << "fALSE" << "frmLocation";
    QTest::newRow("empty location counts as passed") << "True" << "" << "frmMain";
    QTest::newRow("any agreement text counts as accepted") << "no" << "True" << "frmMain";
}

void tst_StartupRoad::returningUserSeesOnlyTheSplash() {
    QFETCH(QString, agreement);
    QFETCH(QString, location);
    QFETCH(QString, after);
    testsupport::TestProfile profile;
    storePrefs({{"UserAgreement2", agreement}, {"ChoseLang", "True"}, {"ChooseLocation", location}});
    startOnce([&] {
        // The routing ran twice: one splash, one timer.
        QCOMPARE(visibleWindows(), QStringList{"frmSplash"});
        QCOMPARE(openCount("frmSplash"), 1);
        QCOMPARE(frmSplash::existing()->findChildren<fw::Timer*>().size(), 1);
        QVERIFY(!frmAgreement::isOpen());
        QVERIFY(!frmLangs::isOpen());
        QVERIFY(!frmMain::isOpen());
        frmSplash::existing()->timSplash->fire();
        QCOMPARE(visibleWindows(), QStringList{after});
        QCOMPARE(openCount("frmSplash"), 1);
    });
}

void tst_StartupRoad::splashEndsByItselfAfterThreeSeconds() {
    testsupport::TestProfile profile;
    storePrefs({{"UserAgreement2", "True"}, {"ChoseLang", "True"}, {"ChooseLocation", "True"}});
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    startOnce([&] {
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(frmMain::isOpen(), 10000);
        shownAfter = clock.elapsed();
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
    });
    // Not earlier than the splash's three seconds (less the time the start took).
    QVERIFY2(shownAfter >= 2500, qPrintable(QString::number(shownAfter)));
}

void tst_StartupRoad::leavingTheAgreementWithoutNext_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void tst_StartupRoad::leavingTheAgreementWithoutNext() {
    QFETCH(bool, closeBox);
    testsupport::TestProfile profile;
    bool quit = false;
    const int status = startOnce([&] {
        frmAgreement* agreement = frmAgreement::existing();
        QVERIFY(agreement);
        agreement->chkUser->click();
        if (closeBox) agreement->Close();
        else agreement->cmdCancel->click();
        quit = fw::Application::quitRequested();
    });
    QVERIFY(quit);
    QCOMPARE(status, 0);
    // Nothing was saved: the agreement comes again.
    startOnce([] {
        QCOMPARE(visibleWindows(), QStringList{"frmAgreement"});
        QCOMPARE(modPrefs::getPrefsData("UserAgreement2", ""), QString());
        QVERIFY(!frmAgreement::existing()->chkUser->isChecked());
        QVERIFY(!frmAgreement::existing()->cmdNext->isEnabled());
    });
}

void tst_StartupRoad::agreementGoesOnWhenAcceptanceCannotBeStored() {
    testsupport::TestProfile profile;
    // A plain file where the program's folder must be: no preference can be stored.
    QFile blocker(profile.dataHome() + "/Zentavo");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testsupport::MsgBoxRecorder boxes;
    startOnce([] {
        frmAgreement* agreement = frmAgreement::existing();
        QVERIFY(agreement);
        agreement->chkUser->click();
        agreement->cmdNext->click();
        QVERIFY(!fw::Application::quitRequested());
        // The acceptance holds for this run: the road goes on.
        QCOMPARE(modPrefs::getPrefsData("UserAgreement2", ""), QStringLiteral("True"));
        QCOMPARE(visibleWindows(), QStringList{"frmLangs"});
        QVERIFY(!frmAgreement::isOpen());
    });
    // Nothing was remembered for the next start.
    startOnce([] { QCOMPARE(visibleWindows(), QStringList{"frmAgreement"}); });
}

// Profiles whose preference store is damaged or cannot be written: the whole road is
// walked with the real buttons, and every step ends with a visible window.
void tst_StartupRoad::brokenProfileStillLeadsToTheMainWindow_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("messages");
    const QString damaged = QStringLiteral(
        "Your preferences file could not be read, so a new one was made.  The old file has been kept as:");
    const QString unwritable = QStringLiteral(
        "Unable to create a preferences database.  Your preferences will not be saved.");
    QTest::newRow("damaged store") << "damaged" << QStringList{damaged};
    QTest::newRow("empty store") << "empty" << QStringList{damaged};
    QTest::newRow("nothing can be written") << "blocked" << QStringList{unwritable, unwritable};
    QTest::newRow("read-only profile") << "readonly" << QStringList{unwritable, unwritable};
    QTest::newRow("store that refuses every write") << "refusing" << QStringList{};
}

void tst_StartupRoad::brokenProfileStillLeadsToTheMainWindow() {
    QFETCH(QString, profile);
    QFETCH(QStringList, messages);
    testsupport::TestProfile home;
    const QString folder = home.dataHome() + "/Zentavo";
    if (profile == "blocked") {
        // A plain file where the program's folder must be.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else if (profile == "refusing") {
        // Readable, but no write is taken (as a read-only file, also for the superuser).
        QVERIFY(QDir().mkpath(folder));
        fw::Database db(folder + "/prefs.rsd");
        QVERIFY(db.CreateDatabaseFile());
        QVERIFY(db.SQLExecute("CREATE TABLE prefs ( Name TEXT, Value TEXT);"
                              "CREATE TRIGGER no_insert BEFORE INSERT ON prefs "
                              "BEGIN SELECT RAISE(ABORT, 'read-only'); END;"
                              "CREATE TRIGGER no_update BEFORE UPDATE ON prefs "
                              "BEGIN SELECT RAISE(ABORT, 'read-only'); END;"));
        QVERIFY(db.Commit());
    } else if (profile == "readonly") {
        RUN_UNPRIVILEGED_UNDER_ROOT();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        // A returning user's store, damaged.
        storePrefs({{"UserAgreement2", "True"}, {"ChoseLang", "True"}, {"ChooseLocation", "True"}});
        QFile store(folder + "/prefs.rsd");
        QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (profile == "damaged") store.write("\xde\xad\xbe\xef this is not a database any more");
    }
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    });
    testsupport::MsgBoxRecorder boxes;
    startOnce([&] {
        QCOMPARE(boxes.count(), messages.size());
        for (int i = 0; i < messages.size(); ++i) QVERIFY(boxes.texts().at(i).startsWith(messages.at(i)));

        QCOMPARE(visibleWindows(), QStringList{"frmAgreement"});
        frmAgreement::existing()->chkUser->click();
        frmAgreement::existing()->cmdNext->click();
        QCOMPARE(visibleWindows(), QStringList{"frmLangs"});

        frmLangs::existing()->cmdOK->click();
        flushDeletes();
        QCOMPARE(visibleWindows(), QStringList{"frmSplash"});

        frmSplash::existing()->timSplash->fire();
        // Without a store "ChooseLocation" reads empty, which is not "False": the main
        // window comes straight away.
        if (profile == "damaged" || profile == "empty" || profile == "refusing") {
            QCOMPARE(visibleWindows(), QStringList{"frmLocation"});
            frmLocation::existing()->cmdNext->click();
            flushDeletes();
        }
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
        QVERIFY(!fw::Application::quitRequested());
        QCOMPARE(boxes.count(), messages.size());
    });
}

// A returning user's folder that takes no writes (a read-only home): the channel list
// shows what the directory holds, and one plain message says that nothing will be kept.
void tst_StartupRoad::readOnlyProfileShowsTheList() {
    RUN_UNPRIVILEGED_UNDER_ROOT();
    testsupport::TestProfile home;
    const QString folder = home.dataHome() + "/Zentavo";
    storePrefs({{"UserAgreement2", "True"}, {"ChoseLang", "True"}, {"ChooseLocation", "True"}});
    int shownBefore = -1;
    startOnce([&] {
        frmSplash::existing()->timSplash->fire();
        QVERIFY(fw::runThreadsUntilIdle());
        shownBefore = frmMain::existing()->lstCams->ListCount();
    });
    QVERIFY(shownBefore > 0);
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QVERIFY(QFile::setPermissions(folder + "/" + name, readable));
    QVERIFY(QFile::setPermissions(folder, readable | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    testsupport::MsgBoxRecorder boxes;
    int shown = -1;
    startOnce([&] {
        // The preferences are read: the road is a returning user's.
        QCOMPARE(visibleWindows(), QStringList{"frmSplash"});
        frmSplash::existing()->timSplash->fire();
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
        QVERIFY(fw::runThreadsUntilIdle());
        shown = frmMain::existing()->lstCams->ListCount();
        // Said once the window is up.
        QTRY_COMPARE(boxes.count(), 1);
    });
    QCOMPARE(shown, shownBefore);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.texts().first().startsWith(QStringLiteral("Zentavo cannot write to its folder")),
             qPrintable(boxes.texts().first()));
}

// The read-only case runs again as "nobody"; where that user cannot read the build's
// files, the case says it is skipped rather than failing on a profile it could not make.
// A copy of this test program in such a build is run, as root.
void tst_StartupRoad::unprivilegedRunSkipsWhereTheBuildCannotBeRead_data() {
    QTest::addColumn<bool>("closedHome"); // the build lies in a folder of mode 700
    QTest::addColumn<QString>("closedFile"); // a file of Resources only its owner reads
    QTest::newRow("a build in a home folder of mode 700") << true << QString();
    QTest::newRow("one file of the build only its owner reads") << false << QStringLiteral("TV.txt");
}

void tst_StartupRoad::unprivilegedRunSkipsWhereTheBuildCannotBeRead() {
    if (::geteuid() != 0) QSKIP("Only a run as root runs its read-only cases again as another user");
    QFETCH(bool, closedHome);
    QFETCH(QString, closedFile);
    QTemporaryDir home; // made with mode 700
    QVERIFY(home.isValid());
    if (!closedHome) QVERIFY(QFile::setPermissions(home.path(), QFile::permissions(home.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther));
    QDir build(home.path());
    QVERIFY(build.mkpath(QStringLiteral("build/bin")) && build.cd(QStringLiteral("build")));
    const QString resources = fw::resourcesFolder();
    for (const QString& name : QDir(resources).entryList(QDir::Files)) {
        QVERIFY(build.mkpath(QStringLiteral("Resources")));
        const QString copy = build.filePath(QStringLiteral("Resources/") + name);
        QVERIFY(QFile::copy(QDir(resources).filePath(name), copy));
        if (name == closedFile) QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const QString program = build.filePath(QStringLiteral("bin/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(), QFile::encodeName(program).constData()) != 0)
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, {QStringLiteral("readOnlyProfileShowsTheList")});
    QVERIFY(run.waitForFinished(120000));
    const QString printed = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitCode() == 0, qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("SKIP   : tst_StartupRoad::readOnlyProfileShowsTheList()")), qPrintable(printed));
}

// At the splash's end the next window is on the screen before the splash leaves it.
void tst_StartupRoad::mainWindowComesBeforeTheSplashGoes_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("next");
    QTest::newRow("main window") << "True" << "frmMain";
    QTest::newRow("location chooser") << "False" << "frmLocation";
}

void tst_StartupRoad::mainWindowComesBeforeTheSplashGoes() {
    QFETCH(QString, location);
    QFETCH(QString, next);
    testsupport::TestProfile profile;
    storePrefs({{"UserAgreement2", "True"}, {"ChoseLang", "True"}, {"ChooseLocation", location}});
    QStringList shownAsTheSplashWent;
    startOnce([&] {
        frmSplash* splash = frmSplash::existing();
        QVERIFY(splash);
        OnEvent hidden(splash, QEvent::Hide, [&] { shownAsTheSplashWent = visibleWindows(); });
        splash->timSplash->fire();
        QCOMPARE(visibleWindows(), QStringList{next});
    });
    QVERIFY(shownAsTheSplashWent.contains(next));
}

void tst_StartupRoad::closingTheSplashEndsItAtOnce() {
    testsupport::TestProfile profile;
    storePrefs({{"UserAgreement2", "True"}, {"ChoseLang", "True"}, {"ChooseLocation", "True"}});
    startOnce([] {
        frmSplash* splash = frmSplash::existing();
        QVERIFY(splash);
        QVERIFY(!splash->Close()); // as the window manager would close it
        QCOMPARE(visibleWindows(), QStringList{"frmMain"});
        QVERIFY(frmSplash::isOpen()); // hidden, as after its three seconds
        QVERIFY(!splash->timSplash->isActive());
        QVERIFY(!fw::Application::quitRequested());
    });
}

void tst_StartupRoad::agreementDesign() {
    testsupport::TestProfile profile;
    startOnce([] {
        frmAgreement* w = frmAgreement::existing();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zentavo"));
        QCOMPARE(w->size(), QSize(541, 417));
        QCOMPARE(w->cmdNext->geometry(), QRect(420, 368, 101, 29));
        QCOMPARE(w->cmdNext->text(), QStringLiteral("Next"));
        QCOMPARE(w->cmdCancel->geometry(), QRect(20, 368, 101, 29));
        QCOMPARE(w->cmdCancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(w->imgBanner->geometry(), QRect(20, 14, 501, 73));
        QCOMPARE(w->txtAgree->parentWidget(), w->imgBanner);
        QCOMPARE(w->txtAgree->mapTo(w, QPoint(0, 0)), QPoint(31, 20));
        QCOMPARE(w->txtAgree->text(), QStringLiteral("User Agreement"));
        QCOMPARE(w->txtEULA->geometry(), QRect(20, 99, 501, 225));
        QCOMPARE(w->chkUser->geometry(), QRect(20, 336, 501, 20));
        QCOMPARE(w->chkUser->text(), QStringLiteral("I agree to the User Agreement"));
        QCOMPARE(w->txtEULA->toPlainText(), installagreement());
        QVERIFY(!w->txtEULA->toPlainText().isEmpty());
        QVERIFY(!w->txtEULA->isReadOnly());
        QVERIFY(!w->cmdNext->isDefault() && !w->cmdNext->autoDefault());
        // Esc and Ctrl+W, which close the other windows, would end the program here.
        QTest::keyClick(w->txtEULA, Qt::Key_Escape);
        QTest::keyClick(w->txtEULA, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(frmAgreement::isOpen());
        QVERIFY(!fw::Application::quitRequested());

        // Focus order.
        const QList<QWidget*> stops{w->txtEULA, w->chkUser, w->cmdCancel, w->cmdNext};
        QList<QWidget*> order;
        QWidget* at = w->txtEULA;
        do {
            if (stops.contains(at) && !order.contains(at)) order << at;
            at = at->nextInFocusChain();
        } while (at != w->txtEULA);
        QCOMPARE(order, stops);

        // Only the text area follows the window's size.
        w->resize(641, 517);
        QCOMPARE(w->txtEULA->geometry(), QRect(20, 99, 601, 325));
        QCOMPARE(w->cmdNext->geometry(), QRect(420, 368, 101, 29));
        QCOMPARE(w->chkUser->geometry(), QRect(20, 336, 501, 20));
        QCOMPARE(w->imgBanner->geometry(), QRect(20, 14, 501, 73));
        w->resize(541, 417);
        QCOMPARE(w->txtEULA->geometry(), QRect(20, 99, 501, 225));
    });
}

void tst_StartupRoad::splashDesign() {
    testsupport::TestProfile profile;
    storePrefs({{"UserAgreement2", "True"}, {"ChoseLang", "True"}});
    startOnce([] {
        frmSplash* w = frmSplash::existing();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zentavo"));
        QCOMPARE(w->size(), QSize(480, 320));
        QCOMPARE(w->minimumSize(), w->maximumSize()); // not resizable
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(w->imgSplash->geometry(), QRect(0, 0, 480, 320));
        if (programsplash()) QVERIFY(!w->imgSplash->pixmap().isNull());
        QCOMPARE(w->timSplash->mode(), fw::Timer::Single);
        QVERIFY(!frmStartup::existing()->isVisible());
    });
}

void tst_StartupRoad::storeEditionSkipsTheStartupWindows_data() {
    QTest::addColumn<QString>("location"); // "-": not stored
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first start") << "-" << false << "frmLocation";
    QTest::newRow("location passed") << "True" << false << "frmMain";
    QTest::newRow("'FALSE'") << "FALSE" << false << "frmLocation";
    QTest::newRow("unreadable preferences") << "-" << true << "frmMain";
}

void tst_StartupRoad::storeEditionSkipsTheStartupWindows() {
    QFETCH(QString, location);
    QFETCH(bool, unreadable);
    QFETCH(QString, shown);
    testsupport::TestProfile profile;
    if (unreadable) {
        QFile blocker(profile.dataHome() + "/Zentavo");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    testsupport::MsgBoxRecorder boxes;
    // The application object's Open, with this build turned into the store edition
    // after its branding is set.
    char name[] = "zentavo";
    char* argv[] = {name, nullptr};
    int argc = 1;
    {
        App app(argc, argv);
        const auto cleanUp = qScopeGuard([] {
            fw::shutdownThreads();
            for (fw::Window* w : fw::openWindows()) delete w;
            startup::finalisationPass();
            modMarquel::mqAppStore = false;
        });
        startup::initialisationPass();
        modMarquel::eventAppOpen();
        modMarquel::mqAppStore = true;
        if (location != "-") modPrefs::savePrefsData("ChooseLocation", location);
        frmStartup::instance()->doOpen();

        QCOMPARE(visibleWindows(), QStringList{shown});
        QVERIFY(!frmAgreement::isOpen());
        QVERIFY(!frmLangs::isOpen());
        QVERIFY(!frmSplash::isOpen());
        QCOMPARE(openCount(shown.toLatin1().constData()), 1);
    }
}

QTEST_MAIN(tst_StartupRoad)
#include "tst_StartupRoad.moc"
