#pragma once
// The movie-player window: one movie, opened from an address, in a movie-player control
// (player type 1) that fills the window; maximised (full screen when the settings ask
// for it), closed by its close box or Esc. Why a movie could not be played shows on its
// status line.

#include "platform/Window.h"
#include "playback/MovieWindow.h"

class frmPlayerVideoQT : public fw::SingleWindow<frmPlayerVideoQT>, public playback::MovieWindow {
    Q_OBJECT
public:
    frmPlayerVideoQT();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;
    void Event_Close() override;
};
