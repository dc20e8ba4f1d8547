// Main-window methods whose behaviour belongs to subsystems built later. Each group is
// filled (and moved to its subsystem's folder) by the subsystem named above it; until
// then the commands that reach them do nothing visible.
#include "mainwindow/frmMain.h"

// --- Channel selection and episode list ----------------------------------------------
void frmMain::lstCams_Change() {}
void frmMain::lstSource_Change() {}
void frmMain::cmbCat_Change() {}
void frmMain::cmdGoSearch_Action() {}
bool frmMain::lstCamShows_CellBackgroundPaint(QPainter&, const QSize&, int, int) { return false; }
bool frmMain::lstCamShows_CellTextPaint(QPainter&, const QSize&, int, int, int, int) { return false; }
bool frmMain::lstCamShows_CellClick(int, int, int, int) { return false; }

// --- Playback ------------------------------------------------------------------------
void frmMain::cmdPlay_Action() {}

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
