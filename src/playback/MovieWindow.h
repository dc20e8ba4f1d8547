#pragma once
// What the two movie-player windows share, mixed into each window class beside
// fw::SingleWindow: the movie-player control that fills the window, the status line that
// says why a movie could not be played, the Esc poll, and the reading of a playlist,
// which waits for its download on a cooperative thread, so that the window is drawn and
// Esc closes it while a playlist server is slow.

#include <QString>

class QLabel;

namespace fw {
class MoviePlayer;
class Thread;
class Timer;
class Window;
} // namespace fw

namespace playback {

class MovieWindow {
public:
    MovieWindow(const MovieWindow&) = delete;
    MovieWindow& operator=(const MovieWindow&) = delete;

    // Sets the control's movie to the one at `address`. A ".pls" or ".m3u" playlist is
    // read on the HTTP road and its first entry played once it has come. An address that
    // cannot be played leaves the control empty, with the reason on the status line, and
    // gives false.
    bool setMovieAddress(const QString& address);

    fw::MoviePlayer* MoviePlayer1 = nullptr;
    QLabel* lblStatus = nullptr; // the status line
    fw::Timer* timClose = nullptr;
    fw::Thread* threadPlaylist = nullptr;

protected:
    // Builds the controls into `window`: the player (of that player type) fills it.
    MovieWindow(fw::Window* window, int playerType);
    ~MovieWindow();

    // The window's Open: maximised (full screen by the settings), the Esc poll armed.
    void openMovieWindow();

private:
    void threadPlaylist_Run();

    fw::Window* m_window;
    QString m_playlist; // the playlist threadPlaylist reads
};

} // namespace playback
