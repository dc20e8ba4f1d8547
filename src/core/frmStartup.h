#pragma once
// The invisible start-up window that routes to the first visible window.

#include "platform/Window.h"

class frmStartup : public fw::SingleWindow<frmStartup> {
    Q_OBJECT
public:
    static fw::WindowDesign windowDesign();
    void Event_Open() override;
    // Shows the window that this start calls for.
    void doOpen();
};
