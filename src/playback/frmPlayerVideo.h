#pragma once
// The second movie-player window, the twin of frmPlayerVideoQT with a control of player
// type 2, that also shows every released key in a message box. No road of the program
// opens it.

#include "platform/Window.h"
#include "playback/MovieWindow.h"

class frmPlayerVideo : public fw::SingleWindow<frmPlayerVideo>, public playback::MovieWindow {
    Q_OBJECT
public:
    frmPlayerVideo();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;
    void Event_Close() override;
    // Shows a message box with the released key's text.
    void Event_KeyUp(const QString& key);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
