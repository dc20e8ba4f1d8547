#include "localisation/WindowItems.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QWidgetAction>

namespace modLanguages {

bool carriesCaption(fw::ControlKind kind) {
    switch (kind) {
    case fw::ControlKind::Label:
    case fw::ControlKind::PushButton:
    case fw::ControlKind::BevelButton:
    case fw::ControlKind::PictureButton:
    case fw::ControlKind::CheckBox:
    case fw::ControlKind::RadioButton:
    case fw::ControlKind::GroupBox:
        return true;
    default:
        return false;
    }
}

bool listsCaption(fw::ControlKind kind) {
    return kind != fw::ControlKind::PictureButton && carriesCaption(kind);
}

bool isToolbarButton(QAction* action) {
    if (action->isSeparator()) return false;
    if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) {
        QWidget* widget = widgetAction->defaultWidget();
        return widget && qobject_cast<QAbstractButton*>(widget);
    }
    return true;
}

QString menuItemName(QAction* action) {
    if (QMenu* menu = action->menu()) {
        if (!menu->objectName().isEmpty()) return menu->objectName();
    }
    return action->objectName();
}

QObject* menuItemTextHolder(QAction* action) {
    if (QMenu* menu = action->menu()) return menu;
    return action;
}

} // namespace modLanguages
