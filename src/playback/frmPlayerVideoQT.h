#pragma once
// The movie-player window: one movie, opened from an address, in a movie-player control
// that fills the window; maximised (full screen when the settings ask for it), closed
// by its close box or Esc. Why a movie could not be played shows on its status line.

#include "platform/Window.h"

class QLabel;

namespace fw {
class MoviePlayer;
class Timer;
} // namespace fw

class frmPlayerVideoQT : public fw::SingleWindow<frmPlayerVideoQT> {
    Q_OBJECT
public:
    frmPlayerVideoQT();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;
    void Event_Close() override;

    // Sets the control's movie to the one at `address`. A ".pls" or ".m3u" playlist is
    // read on the HTTP road and its first entry played. An address that cannot be
    // played leaves the control empty, with the reason on the status line.
    void setMovieAddress(const QString& address);

    fw::MoviePlayer* MoviePlayer1 = nullptr;
    QLabel* lblStatus = nullptr; // the status line
    fw::Timer* timClose = nullptr;
};
