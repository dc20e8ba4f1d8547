#include "playback/frmPlayerVideoQT.h"

#include "mainwindow/frmMain.h"
#include "playback/PlayerWindow.h"

fw::WindowDesign frmPlayerVideoQT::windowDesign() { return playback::playerWindowDesign(); }

frmPlayerVideoQT::frmPlayerVideoQT() : MovieWindow(this, 1) {}

void frmPlayerVideoQT::Event_Open() { openMovieWindow(); }

void frmPlayerVideoQT::Event_Close() {
    if (frmMain* main = frmMain::existing()) main->bPlayerVideoQTOpen = false;
}
