// The main window's way to the add-content window.
#include "mainwindow/frmMain.h"

#include "addcontent/frmAdd.h"

void frmMain::showAddWindow() {
    if (frmAdd* w = frmAdd::instance()) w->Show();
}
