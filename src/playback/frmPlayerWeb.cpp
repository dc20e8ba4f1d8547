#include "playback/frmPlayerWeb.h"

#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "playback/PlayerWindow.h"

#include <QLabel>
#include <QStatusBar>

fw::WindowDesign frmPlayerWeb::windowDesign() { return playback::playerWindowDesign(); }

frmPlayerWeb::frmPlayerWeb() {
    fw::HTMLViewer::Options options;
    options.mediaStartByThemselves = true; // the user's Play is the click that starts them
    HTMLViewer1 = new fw::HTMLViewer(options, this);
    setCentralWidget(HTMLViewer1);
    registerControl(HTMLViewer1, QStringLiteral("HTMLViewer1"), fw::ControlKind::HTMLViewer);
    timClose = new fw::Timer(this, QStringLiteral("timClose"));
    registerControl(timClose, QStringLiteral("timClose"), fw::ControlKind::Timer);
    timLoad = new fw::Timer(this, QStringLiteral("timLoad"));
    registerControl(timLoad, QStringLiteral("timLoad"), fw::ControlKind::Timer);
    timLoad->setPeriod(1000);
    timLoad->Action = [this] { timLoad_Action(); };
    timLoad->setMode(fw::Timer::Single);
    // The status line, shown only when an address was refused: its caption, then the
    // address (outside text), as plain text.
    lblStatus = playback::makeStatusLine(this);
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
    loadAddress(fw::replaceAll(tempFeed->URL, QStringLiteral(" "), QStringLiteral("%20")));
    HTMLViewer1->setVisible(true);
}

bool frmPlayerWeb::loadAddress(const QString& address) {
    if (!HTMLViewer1->LoadURL(address)) {
        showRefusal(address);
        return false;
    }
    statusBar()->hide();
    return true;
}

void frmPlayerWeb::loadPageText(const QString& html, const QString& baseAddress,
                                bool publicNetwork) {
    HTMLViewer1->LoadHTML(html, baseAddress, publicNetwork);
    statusBar()->hide();
}

void frmPlayerWeb::showRefusal(const QString& address) {
    // The page of the feed played before is not left under this feed's title.
    HTMLViewer1->LoadURL(QStringLiteral("about:blank"));
    lblStatus->setText(modLanguages::getCaption(QStringLiteral("FRMPLAYERWEB_lblStatus")) +
                       QStringLiteral(" ") + address);
    statusBar()->show();
}
