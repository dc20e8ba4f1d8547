#pragma once
// Message boxes with plain text: OK alone, or OK and Cancel telling which was pressed.
// Callable from the main context and from inside a cooperative thread (no other thread
// is resumed while a box is up). Tests install an answerer instead of showing boxes.
//
// A box shows at most MsgBoxMaxChars characters of its text (a longer text is cut and
// ends with "…") and is never taller than the screen it is shown on: a text that would
// make it taller is cut further. Outside text reaches the user here, and a page or a
// reply may be megabytes long.

#include <QString>
#include <QStringList>
#include <functional>

namespace fw {

enum class MsgBoxButtons { Ok, OkCancel };

inline constexpr qsizetype MsgBoxMaxChars = 2000;

void MsgBox(const QString& text);
// True when OK was pressed.
bool MsgBoxOkCancel(const QString& text);

// The title of every box: the program's name. Until it is set, the application's name.
void setMsgBoxTitle(const QString& title);
QString msgBoxTitle();

// Test hook: when set, boxes are not shown; the answerer gets the text (cut to
// MsgBoxMaxChars as a box would show it) and the buttons and returns true for OK, false
// for Cancel. Passing an empty function restores the real boxes.
using MsgBoxAnswerer = std::function<bool(const QString& text, MsgBoxButtons buttons)>;
void setMsgBoxAnswerer(MsgBoxAnswerer answerer);

} // namespace fw
