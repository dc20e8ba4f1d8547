#pragma once
// The invisible start-up window: decides, from the start-up preferences, which window
// comes next, each time a first-run window finishes.

#include "platform/Window.h"

class frmStartup : public fw::SingleWindow<frmStartup> {
    Q_OBJECT
public:
    static fw::WindowDesign windowDesign();
    // Hides the window, then routes.
    void Event_Open() override;
    // One routing step: shows the agreement, the language chooser, the splash, or (in
    // the store edition) the location chooser or the main window.
    void doOpen();
    // The last step of the routing: the splash window.
    void continueLoad();
};
