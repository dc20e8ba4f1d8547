// Main-window methods whose behaviour belongs to subsystems built later. Each group is
// filled (and moved to its subsystem's folder) by the subsystem named above it; until
// then the commands that reach them do nothing visible.
#include "mainwindow/frmMain.h"

// --- Playback ------------------------------------------------------------------------
void frmMain::cmdPlay_Action() {}

