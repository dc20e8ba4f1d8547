#pragma once
// A toolbar and a menu bar whose items are addressed by name ("tiTV", "tbWebsite0",
// "mnuProxy"), names compared ignoring letter case. Every item is a QAction whose
// object name is the item's name (a submenu's QMenu carries the name too), so that
// window translation and text extraction find them. Captions are plain text: an "&"
// shows as itself.

#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenuBar>
#include <QString>
#include <QToolBar>
#include <functional>

class QAction;
class QMenu;

namespace fw {

// A toolbar item that is a tool button (not a separator or space).
bool isToolButtonItem(const QAction* item);

class ItemToolBar : public QToolBar {
    Q_OBJECT
public:
    enum class ItemStyle { Push, Toggle };

    explicit ItemToolBar(QWidget* parent = nullptr, const QString& name = {});
    ~ItemToolBar() override;

    // A tool button was clicked (a toggle button has already changed its state).
    std::function<void(const QString& itemName)> Action;

    // Appends (or inserts before position; beyond the end: appends) a tool button.
    QAction* appendButton(const QString& name, const QString& caption, const QImage& icon = {},
                          ItemStyle style = ItemStyle::Push);
    QAction* insertButton(int position, const QString& name, const QString& caption,
                          const QImage& icon = {}, ItemStyle style = ItemStyle::Push);
    QAction* appendSeparator(const QString& name = {});
    // A blank item; a flexible one takes the free width.
    QAction* appendSpace(const QString& name = {}, bool flexible = false);
    // Removes the item; false when there is none of that name.
    bool removeItem(const QString& name);

    int itemCount() const;
    // The item at a position from 0, or null.
    QAction* itemAt(int position) const;
    // The first item of that name, or null.
    QAction* item(const QString& name) const;
    // Position of the named item, -1 when there is none.
    int itemPosition(const QString& name) const;

    // Each of these does nothing (or answers empty / false) for a name not on the bar.
    QString itemCaption(const QString& name) const;
    void setItemCaption(const QString& name, const QString& caption);
    // The picture the item was given (null when none).
    QImage itemIcon(const QString& name) const;
    void setItemIcon(const QString& name, const QImage& icon);
    bool itemEnabled(const QString& name) const;
    void setItemEnabled(const QString& name, bool enabled);
    bool itemVisible(const QString& name) const;
    void setItemVisible(const QString& name, bool visible);
    // The pressed state of a toggle button.
    bool itemPressed(const QString& name) const;
    void setItemPressed(const QString& name, bool pressed);

private:
    QAction* makeButton(const QString& name, const QString& caption, const QImage& icon, ItemStyle style);
    void place(QAction* action, int position);
};

// A menu bar whose menus and items are addressed by name. Menus and items may also be
// shown by other windows' bars (fw::WindowDesign::menuBar): they are the same objects,
// so Action is raised whichever bar the item was chosen in.
class ItemMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit ItemMenuBar(QWidget* parent = nullptr);
    ~ItemMenuBar() override;

    // A menu item was chosen.
    std::function<void(const QString& itemName)> Action;

    // A top-level menu, or a submenu of the menu `parentMenu` (null when there is no
    // such menu).
    QMenu* appendMenu(const QString& name, const QString& caption, const QString& parentMenu = {});
    // An item of the menu `menuName` (at `position`, or the end); null when there is no
    // such menu.
    QAction* appendItem(const QString& menuName, const QString& name, const QString& caption,
                        const QKeySequence& shortcut = {});
    QAction* insertItem(const QString& menuName, int position, const QString& name,
                        const QString& caption, const QKeySequence& shortcut = {});
    QAction* appendSeparator(const QString& menuName);
    // Removes an item or a menu with everything in it; false when there is none.
    bool removeItem(const QString& name);

    // The menu of that name (top-level or submenu), or null.
    QMenu* menu(const QString& name) const;
    // The item of that name at any depth (for a menu: its entry in its parent), or null.
    QAction* item(const QString& name) const;

    QString itemCaption(const QString& name) const;
    void setItemCaption(const QString& name, const QString& caption);
    void setItemIcon(const QString& name, const QImage& icon);
    bool itemEnabled(const QString& name) const;
    void setItemEnabled(const QString& name, bool enabled);
    // A check mark on the item (making it checkable).
    bool itemChecked(const QString& name) const;
    void setItemChecked(const QString& name, bool checked);

private:
    QAction* makeItem(QMenu* menu, int position, const QString& name, const QString& caption,
                      const QKeySequence& shortcut);
};

// The item of that name in a menu bar or menu, at any depth (submenus are found by
// their menu's or their entry's name), or null. For bars and menus made without
// ItemMenuBar.
QAction* findMenuItem(const QWidget* barOrMenu, const QString& name);

} // namespace fw
