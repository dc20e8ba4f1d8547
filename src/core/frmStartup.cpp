#include "core/frmStartup.h"

#include "core/App.h"
#include "mainwindow/frmMain.h"

fw::WindowDesign frmStartup::windowDesign() {
    fw::WindowDesign d;
    d.width = 600;
    d.height = 400;
    d.visible = false;
    d.menuBar = MenuBarEmpty();
    return d;
}

void frmStartup::Event_Open() {
    Hide();
    doOpen();
}

void frmStartup::doOpen() { frmMain::instance()->Show(); }
