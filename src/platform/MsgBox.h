#pragma once
// Message boxes with plain text: OK alone, or OK and Cancel telling which was pressed.
// Callable from the main context and from inside a cooperative thread (no other thread
// is resumed while a box is up). Tests install an answerer instead of showing boxes.

#include <QString>
#include <QStringList>
#include <functional>

namespace fw {

enum class MsgBoxButtons { Ok, OkCancel };

void MsgBox(const QString& text);
// True when OK was pressed.
bool MsgBoxOkCancel(const QString& text);

// Test hook: when set, boxes are not shown; the answerer gets the text and the buttons
// and returns true for OK, false for Cancel. Passing an empty function restores the
// real boxes.
using MsgBoxAnswerer = std::function<bool(const QString& text, MsgBoxButtons buttons)>;
void setMsgBoxAnswerer(MsgBoxAnswerer answerer);

} // namespace fw
