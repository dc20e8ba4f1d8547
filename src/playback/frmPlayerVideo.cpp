#include "playback/frmPlayerVideo.h"

#include "mainwindow/frmMain.h"
#include "platform/MsgBox.h"
#include "playback/PlayerWindow.h"

#include <QKeyEvent>

fw::WindowDesign frmPlayerVideo::windowDesign() { return playback::playerWindowDesign(); }

frmPlayerVideo::frmPlayerVideo() : MovieWindow(this, 2) {}

void frmPlayerVideo::Event_Open() { openMovieWindow(); }

void frmPlayerVideo::Event_Close() {
    if (frmMain* main = frmMain::existing()) main->bPlayerVideoOpen = false;
}

void frmPlayerVideo::Event_KeyUp(const QString& key) { fw::MsgBox(key); }

void frmPlayerVideo::keyReleaseEvent(QKeyEvent* event) {
    // The repeats of a key held down are no releases.
    if (!event->isAutoRepeat() && isOpenWindow()) Event_KeyUp(event->text());
    fw::Window::keyReleaseEvent(event);
}
