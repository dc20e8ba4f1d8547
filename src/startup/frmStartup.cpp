#include "startup/frmStartup.h"

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/frmLangs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Text.h"
#include "settings/frmLocation.h"
#include "startup/App.h"
#include "startup/frmAgreement.h"

fw::WindowDesign frmStartup::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Untitled");
    d.width = 600;
    d.height = 400;
    d.placement = fw::WindowPlacement::Default;
    d.frame = fw::WindowFrame::Document;
    d.resizable = true;
    d.closeButton = true;
    d.minimizeButton = true;
    d.maximizeButton = false;
    d.visible = false;
    d.menuBar = MenuBarEmpty();
    return d;
}

void frmStartup::Event_Open() {
    Hide();
    doOpen();
}

void frmStartup::doOpen() {
    if (modMarquel::mqAppStore) {
        const QString location =
            modPrefs::getPrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("False"));
        if (!fw::equals(location, QStringLiteral("False"))) {
            if (frmMain* w = frmMain::instance()) w->Show();
        } else if (frmLocation* w = frmLocation::instance()) {
            w->Show();
        }
        return;
    }
    if (modPrefs::getPrefsData(QStringLiteral("UserAgreement2"), QString()).isEmpty()) {
        if (frmAgreement* w = frmAgreement::instance()) w->Show();
        return;
    }
    if (modPrefs::getPrefsData(QStringLiteral("ChoseLang"), QString()).isEmpty()) {
        // Tells the chooser that confirming it continues the start-up.
        modLanguages::frmCallingName = QStringLiteral("Startup");
        if (frmLangs* w = frmLangs::instance()) w->Show();
        return;
    }
    continueLoad();
}

void frmStartup::continueLoad() { modDoMarquel::launchFull(); }
