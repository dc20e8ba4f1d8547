#pragma once
// The translatable texts of a window as item lines of the language files, each under
// the key that window translation looks it up by, so that a file made of these lines
// translates the same window again.

#include <QString>

namespace fw {
class Window;
}

namespace modLanguages {

// The line end of every item line and of the files the translators' tools write.
inline const QString kLineEnd = QStringLiteral("\n");

// One item line per translatable text of the window as it is now: the title (unless
// "Untitled"), each label, button, check box, radio button and group box, each tab of a
// tab panel, each tool button of a toolbar, each menu of the menu bar and its items.
// Keys are the form key, "_" and the control's name (and its array index above 0), in
// capitals; every "&" is removed. The window is only read.
QString getLangXML(fw::Window* window, const QString& formKey);

} // namespace modLanguages
