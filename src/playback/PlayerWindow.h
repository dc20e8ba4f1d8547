#pragma once
// What the player windows share: their window design, their opening (maximised, full
// screen when the settings ask for it) and their Esc key, which closes the player it
// goes down in.

#include "platform/Window.h"

class QLabel;

namespace fw {
class Timer;
}

namespace playback {

// 600 x 400 (the minimum 64 x 64), titled "Player", black, resizable with every frame
// button, visible at creation, without menus.
fw::WindowDesign playerWindowDesign();

// The window's status line `lblStatus`, hidden until a caller has something to say:
// plain text on a strip of the desktop's own colours, so that it reads on the player's
// black.
QLabel* makeStatusLine(fw::Window* window);

// Maximises the window and, when the preference "chkFullScreen2" (default "False") is
// "True" in any letter case, switches it to full screen.
void openPlayerWindow(fw::Window* window);

// Whether Esc is held down in that window: it went down there and the window has had
// the keyboard since. Esc pressed in another window or program closes nothing here.
bool isEscapeHeldIn(const QWidget* window);

// The window's timClose: every 10 ms from now until the window goes, it closes the
// window while Esc is held down in it.
void armEscapePoll(fw::Window* window, fw::Timer* timClose);

} // namespace playback
