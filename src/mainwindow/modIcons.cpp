#include "mainwindow/modIcons.h"

#include "platform/ToolBar.h"

namespace modIcons {

void applyIconOverrides(fw::ItemToolBar* toolbar, fw::ItemMenuBar* menuBar) {
    for (const IconOverride& o : aIconArray) {
        if (o.picture.isNull() || o.itemName.isEmpty()) continue;
        if (toolbar && toolbar->item(o.itemName)) toolbar->setItemIcon(o.itemName, o.picture);
        if (menuBar && menuBar->item(o.itemName)) menuBar->setItemIcon(o.itemName, o.picture);
    }
}

void releaseIcons() { aIconArray.clear(); }

} // namespace modIcons
