// The main window's Help and About commands.
#include "mainwindow/frmMain.h"

#include "help/frmAbout.h"
#include "help/frmHelp.h"

void frmMain::showHelpWindow() {
    if (frmHelp* w = frmHelp::instance()) w->Show();
}

void frmMain::showAboutWindow() {
    if (frmAbout* w = frmAbout::instance()) w->Show();
}
