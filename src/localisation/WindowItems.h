#pragma once
// What window translation and text extraction agree on about a window's items: which
// toolbar items are buttons, and under which name and object a menu entry is found.

#include "platform/Window.h"

class QAction;
class QObject;
class QString;

namespace modLanguages {

// Labels, buttons (picture buttons included), check boxes, radio buttons and group
// boxes: the kinds whose one caption is translated.
bool carriesCaption(fw::ControlKind kind);
// The kinds whose caption is listed for translators: the same but picture buttons.
bool listsCaption(fw::ControlKind kind);
// A toolbar item is a button unless it is a separator or a widget that is no button.
bool isToolbarButton(QAction* action);
// The name of a menu-bar entry or menu item: the menu's object name for a submenu
// entry, else the action's.
QString menuItemName(QAction* action);
// The object whose text shows the item: the menu for a submenu entry, else the action.
QObject* menuItemTextHolder(QAction* action);

} // namespace modLanguages
