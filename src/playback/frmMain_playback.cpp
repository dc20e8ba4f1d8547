// The main window's playback group.
#include "mainwindow/frmMain.h"

#include "playback/frmPlayerVideoQT.h"
#include "playback/frmPlayerWeb.h"
#include "playback/modTV_playback.h"

void frmMain::cmdPlay_Action() {
    if (!objCurrentFeed) return;
    const qint32 i = objCurrentFeed->CurrentIndex;
    if (i < 0 || i >= objCurrentFeed->URLs.size()) return;
    objCurrentFeed->URL = objCurrentFeed->VideoURL + objCurrentFeed->URLs.at(i);
    modTV::launchFeed(objCurrentFeed);
}

void frmMain::resetMovieplayer() {
    // Only a window that exists is closed: a set flag never makes one just to close it.
    if (bPlayerWebOpen) {
        bPlayerWebOpen = false;
        if (frmPlayerWeb* w = frmPlayerWeb::existing()) w->Close();
    }
    bPlayerVideoOpen = false; // the second movie player has no road in this program
    if (bPlayerVideoQTOpen) {
        bPlayerVideoQTOpen = false;
        if (frmPlayerVideoQT* w = frmPlayerVideoQT::existing()) w->Close();
    }
}
