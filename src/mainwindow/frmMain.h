#pragma once
// The main window.

#include "platform/Window.h"

class QMenuBar;

class frmMain : public fw::SingleWindow<frmMain> {
    Q_OBJECT
public:
    frmMain();
    static fw::WindowDesign windowDesign();
    void Event_Open() override;
    void Event_Close() override;
    // Sets the column headings of the window's lists from the message table.
    void initListColumns();
};

// The main window's menu bar, one shared instance: File > Quit (FileQuit).
QMenuBar* MenuBar1();
// Releases the shared menu bar (finalisation pass).
void releaseMenuBar1();

namespace modProgramSpecific {
// Closing the main window quits the program.
void eventFormUnload();
} // namespace modProgramSpecific
