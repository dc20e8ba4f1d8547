#pragma once
// Icon overrides: per-build pictures that replace the icons of toolbar and menu items
// named in the table. The table is filled by modDoMarquel::initIcons (empty in this
// build) and applied when the main window is set up.

#include <QImage>
#include <QList>
#include <QString>

namespace fw {
class ItemMenuBar;
class ItemToolBar;
} // namespace fw

namespace modIcons {

struct IconOverride {
    QString itemName; // a toolbar or menu item ("tiTV", "mnuProxy"), any letter case
    QImage picture;
};

inline QList<IconOverride> aIconArray;

// Gives every item of the toolbar and the menu bar that the table names its picture
// (an entry without a picture, or naming no item, changes nothing).
void applyIconOverrides(fw::ItemToolBar* toolbar, fw::ItemMenuBar* menuBar);

// Releases the table (finalisation pass).
void releaseIcons();

} // namespace modIcons
