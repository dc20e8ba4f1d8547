// The main window's way to the settings window.
#include "mainwindow/frmMain.h"

#include "settings/frmSetup.h"

void frmMain::showSetupWindow() {
    if (frmSetup* w = frmSetup::instance()) w->Show();
}
