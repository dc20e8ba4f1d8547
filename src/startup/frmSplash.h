#pragma once
// The splash window: the program's picture for three seconds at every ordinary start,
// then the location chooser or the main window.

#include "platform/Window.h"

class QLabel;
namespace fw { class Timer; }

class frmSplash : public fw::SingleWindow<frmSplash> {
    Q_OBJECT
public:
    frmSplash();
    static fw::WindowDesign windowDesign();
    // Sets the title to the program's name.
    void Event_Open() override;
    // The splash's end: hides the window and shows the next one.
    void timSplash_Action();
    // Closing the splash (the window manager can, though it has no close box) ends it
    // at once; the window stays in existence, hidden, as after its three seconds.
    bool Event_CancelClose() override;

    QLabel* imgSplash = nullptr; // picture well with the splash picture
    fw::Timer* timSplash = nullptr; // 3000 ms, fires once
};
