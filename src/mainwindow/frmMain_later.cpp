// Main-window methods whose behaviour belongs to subsystems built later. Each group is
// filled (and moved to its subsystem's folder) by the subsystem named above it; until
// then the commands that reach them do nothing visible.
#include "mainwindow/frmMain.h"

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
