#include "playback/frmPlayerWeb.h"

#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "playback/PlayerWindow.h"

fw::WindowDesign frmPlayerWeb::windowDesign() { return playback::playerWindowDesign(); }

frmPlayerWeb::frmPlayerWeb() {
    HTMLViewer1 = new fw::HTMLViewer(this);
    setCentralWidget(HTMLViewer1);
    registerControl(HTMLViewer1, QStringLiteral("HTMLViewer1"), fw::ControlKind::HTMLViewer);
    timClose = new fw::Timer(this, QStringLiteral("timClose"));
    registerControl(timClose, QStringLiteral("timClose"), fw::ControlKind::Timer);
    timLoad = new fw::Timer(this, QStringLiteral("timLoad"));
    registerControl(timLoad, QStringLiteral("timLoad"), fw::ControlKind::Timer);
    timLoad->setPeriod(1000);
    timLoad->Action = [this] { timLoad_Action(); };
    timLoad->setMode(fw::Timer::Single);
}

void frmPlayerWeb::Event_Open() {
    playback::openPlayerWindow(this);
    playback::armEscapePoll(this, timClose);
}

void frmPlayerWeb::Event_Close() {
    if (frmMain* main = frmMain::existing()) main->bPlayerWebOpen = false;
}

void frmPlayerWeb::timLoad_Action() {
    if (!tempFeed || !tempFeed->URL.contains(QLatin1Char(' '))) return;
    HTMLViewer1->LoadURL(fw::replaceAll(tempFeed->URL, QStringLiteral(" "), QStringLiteral("%20")));
    HTMLViewer1->setVisible(true);
}
