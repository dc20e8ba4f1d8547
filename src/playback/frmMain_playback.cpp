// The main window's playback group.
#include "mainwindow/frmMain.h"

#include "platform/Thread.h"
#include "playback/frmPlayerVideo.h"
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

void frmMain::buildPlaybackControls() {
    thrFeed = new fw::Thread(this, QStringLiteral("thrFeed"));
    thrFeed->Priority = 5;
    thrFeed->setObjectName(thrFeed->name());
    registerControl(thrFeed, thrFeed->name(), fw::ControlKind::Thread);
    thrFeed->Run = [this] { thrFeed_Run(); };
}

void frmMain::thrFeed_Run() {
    // Read once: whoever starts the thread puts the feed in first, and a run without one
    // plays nothing.
    const std::shared_ptr<clsFeed> feed = modTV::tempFeedThread;
    modTV::launchFeedOnThread(feed);
}

void frmMain::resetMovieplayer() {
    // Only a window that exists is closed: a set flag never makes one just to close it.
    if (bPlayerWebOpen) {
        bPlayerWebOpen = false;
        if (frmPlayerWeb* w = frmPlayerWeb::existing()) w->Close();
    }
    if (bPlayerVideoOpen) {
        bPlayerVideoOpen = false;
        if (frmPlayerVideo* w = frmPlayerVideo::existing()) w->Close();
    }
    if (bPlayerVideoQTOpen) {
        bPlayerVideoQTOpen = false;
        if (frmPlayerVideoQT* w = frmPlayerVideoQT::existing()) w->Close();
    }
}
