// Main-window methods whose behaviour belongs to subsystems built later. Each group is
// filled (and moved to its subsystem's folder) by the subsystem named above it; until
// then the commands that reach them do nothing visible.
#include "mainwindow/frmMain.h"

// --- Channel list ------------------------------------------------------------------
void frmMain::loadCams(const QString& search, const QString& category) {
    mSearch = search;
    mCat = category;
}
void frmMain::killCamCache() {}
void frmMain::resetCamDisplay() {}
QString frmMain::fixNames2(const QString& text) { return text; }
bool frmMain::isContentRegional() { return false; }
QString frmMain::getLocale() { return QString(); }
void frmMain::lstCams_Change() {}
void frmMain::lstSource_Change() {}
void frmMain::SC1_Action(int) {}
void frmMain::txtSearch_TextChange() {}
void frmMain::cmdDelSearch_Action() {}
void frmMain::timSearch_Action() {}
void frmMain::timStart_Action() {}
void frmMain::cmbCat_Change() {}
void frmMain::cmdGoSearch_Action() {}
bool frmMain::lstCamShows_CellBackgroundPaint(QPainter&, const QSize&, int, int) { return false; }
bool frmMain::lstCamShows_CellTextPaint(QPainter&, const QSize&, int, int, int, int) { return false; }
bool frmMain::lstCamShows_CellClick(int, int, int, int) { return false; }
void frmMain::threadLoad_Run() {}
void frmMain::threadLoadLoading_Run() {}

// --- Feeds and episodes --------------------------------------------------------------
void frmMain::displayFeed(int, bool) {}
void frmMain::ThreadFeed_Run() {}

// --- Directory updates ---------------------------------------------------------------
void frmMain::UpdateNow() {}
void frmMain::SendData(const QString&, const QString&, const QString&, const QString&) {}

// --- Settings and location -----------------------------------------------------------
void frmMain::showSetupWindow() {}

// --- Add content ---------------------------------------------------------------------
void frmMain::showAddWindow() {}

// --- Help and about ------------------------------------------------------------------
void frmMain::showHelpWindow() {}
void frmMain::showAboutWindow() {}
