#pragma once
// The Close button of a dialog whose design has room for one: on a desktop without a
// window manager's close box it is the visible way out, beside Esc and Ctrl+W.

class QPushButton;
class QWidget;

namespace fw {
class Window;
}

namespace modMainForm {

// A push button captioned with the Close text of the chosen language that closes
// `window` as its close box would. It is no control of the window's design: window
// translation and the translators' listing pass it by.
QPushButton* makeCloseButton(fw::Window* window, QWidget* parent);

} // namespace modMainForm
