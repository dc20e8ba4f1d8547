#include "startup/App.h"

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modBanner.h"
#include "mainwindow/modIcons.h"
#include "playback/DirectoryNetwork.h"
#include "playback/modTV_playback.h"
#include "startup/frmStartup.h"
#include "web/ProxyPassword.h"
#include "web/frmProxy.h"

#include <QApplication>
#include <QMenuBar>
#include <memory>

namespace {
std::unique_ptr<QMenuBar> g_menuBarEmpty;
int g_finalisations = 0;
} // namespace

App* App::instance() { return dynamic_cast<App*>(fw::Application::instance()); }

void App::Event_Open() {
    modMarquel::eventAppOpen();
    // A proxy's 407 opens the proxy window; an old clear-text password leaves the store.
    frmProxy::installAuthHook();
    ProxyPassword::migrateFromPrefs();
    frmStartup* router = frmStartup::instance(); // its Open runs the first routing
    if (router) router->doOpen();                // the second run takes the same branch
}

QMenuBar* MenuBarEmpty() {
    if (!g_menuBarEmpty) g_menuBarEmpty = std::make_unique<QMenuBar>();
    return g_menuBarEmpty.get();
}

namespace startup {

void initialisationPass() {
    using namespace modMarquel;
    mqProgNumber = 0;
    mqSaleID = 0;
    mqBanner = false;
    mqAppStore = false;
    mqBannerFull = false;
    releaseSettings();
    modProgramSpecific::mqLanguageID = 97;
    modProgramSpecific::mqLanguageHelpID = 98;
    modLanguages::aLangData.clear();
    modLanguages::aLangList.clear();
    modLanguages::aMessages.clear();
    modLanguages::langVersion = QStringLiteral("0");
    modLanguages::langVersionGlobal = QStringLiteral("0");
    modLanguages::helpVersion = QStringLiteral("1");
    modLanguages::langTransSource = QStringLiteral("Human");
    modLanguages::strLangShort = QStringLiteral("en");
    modLanguages::strLang.clear();
    modLanguages::frmCallingName.clear();
    modLanguages::strHelpFile.clear();
    modLanguages::frmCalling = nullptr;
    modPrefs::release();
    modBanner::releaseBanner();
    modBanner::bannerShuffle = false;
    modIcons::releaseIcons();
}

void finalisationPass() {
    ++g_finalisations;
    ResourceItems::releaseTexts();
    g_menuBarEmpty.reset();
    modBanner::releaseBanner();
    modLanguages::aLangData.clear();
    modLanguages::aLangList.clear();
    modLanguages::strLang.clear();
    modLanguages::frmCalling = nullptr;
    modLanguages::frmCallingName.clear();
    modLanguages::aMessages.clear();
    modLanguages::langVersion.clear();
    modLanguages::langVersionGlobal.clear();
    modLanguages::strHelpFile.clear();
    modLanguages::helpVersion.clear();
    modLanguages::langTransSource.clear();
    modLanguages::strLangShort.clear();
    releaseMenuBar1();
    modTV::tempFeedThread.reset();
    modMarquel::releaseSettings();
    modIcons::releaseIcons();
    modPrefs::release();
}

int finalisationCount() { return g_finalisations; }

int processEntry(int argc, char** argv) {
    initialisationPass();
    int status = 0;
    playback::prepareWebEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    {
        App app(argc, argv);
        // Windows still open when the loop ends are closed and destroyed by the framework
        // before module state goes.
        app.addFinalisationHook([] {
            for (fw::Window* w : fw::openWindows()) delete w;
            finalisationPass();
        });
        status = app.run();
    }
    return status;
}

} // namespace startup
