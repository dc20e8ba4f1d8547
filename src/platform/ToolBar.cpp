#include "platform/ToolBar.h"

#include "platform/Text.h"
#include "platform/Window.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>

namespace fw {

namespace {

const char* const IconPictureProperty = "fwIconPicture";

QIcon iconFrom(const QImage& picture) {
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

// The item of that name in a bar or menu at any depth, and the bar or menu holding it.
QAction* findIn(const QWidget* container, const QString& name, QWidget** holder) {
    if (!container) return nullptr;
    const QList<QAction*> items = container->actions();
    for (QAction* a : items) {
        QMenu* sub = a->menu();
        if (equals(a->objectName(), name) || (sub && equals(sub->objectName(), name))) {
            if (holder) *holder = const_cast<QWidget*>(container);
            return a;
        }
    }
    for (QAction* a : items) {
        if (QMenu* sub = a->menu()) {
            if (QAction* found = findIn(sub, name, holder)) return found;
        }
    }
    return nullptr;
}

} // namespace

bool isToolButtonItem(const QAction* item) {
    return item && !item->isSeparator() && !qobject_cast<const QWidgetAction*>(item);
}

// --- Toolbar ------------------------------------------------------------------------

ItemToolBar::ItemToolBar(QWidget* parent, const QString& name) : QToolBar(parent) {
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

ItemToolBar::~ItemToolBar() { Action = nullptr; }

QAction* ItemToolBar::makeButton(const QString& name, const QString& caption, const QImage& icon,
                                 ItemStyle style) {
    auto* a = new QAction(escapeMnemonic(caption), this);
    a->setObjectName(name);
    if (!icon.isNull()) {
        a->setIcon(iconFrom(icon));
        a->setProperty(IconPictureProperty, icon);
    }
    a->setCheckable(style == ItemStyle::Toggle);
    connect(a, &QAction::triggered, this, [this, a] {
        if (Action) {
            auto action = Action; // the handler may remove the item or the bar
            action(a->objectName());
        }
    });
    // A tool button shows the action's text with mnemonics taken out; it is given the
    // caption as plain text again whenever the action changes (also by translation).
    connect(a, &QAction::changed, this, [this, a] {
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(a)))
            button->setText(escapeMnemonic(unescapeMnemonic(a->text())));
    });
    return a;
}

void ItemToolBar::place(QAction* action, int position) {
    QAction* before = position >= 0 ? itemAt(position) : nullptr;
    if (before) insertAction(before, action);
    else addAction(action);
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
        button->setObjectName(action->objectName());
        if (isToolButtonItem(action)) button->setText(escapeMnemonic(unescapeMnemonic(action->text())));
    }
}

QAction* ItemToolBar::appendButton(const QString& name, const QString& caption, const QImage& icon,
                                   ItemStyle style) {
    return insertButton(-1, name, caption, icon, style);
}

QAction* ItemToolBar::insertButton(int position, const QString& name, const QString& caption,
                                   const QImage& icon, ItemStyle style) {
    QAction* a = makeButton(name, caption, icon, style);
    place(a, position);
    return a;
}

QAction* ItemToolBar::appendSeparator(const QString& name) {
    auto* a = new QAction(this);
    a->setSeparator(true);
    a->setObjectName(name);
    place(a, -1);
    return a;
}

QAction* ItemToolBar::appendSpace(const QString& name, bool flexible) {
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(flexible ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
    if (!flexible) spacer->setFixedWidth(iconSize().width() / 2);
    auto* a = new QWidgetAction(this);
    a->setDefaultWidget(spacer);
    a->setObjectName(name);
    place(a, -1);
    return a;
}

bool ItemToolBar::removeItem(const QString& name) {
    QAction* a = item(name);
    if (!a) return false;
    removeAction(a);
    a->deleteLater(); // it may be the item whose click is being handled
    return true;
}

int ItemToolBar::itemCount() const { return int(actions().size()); }

QAction* ItemToolBar::itemAt(int position) const {
    const QList<QAction*> items = actions();
    return position >= 0 && position < items.size() ? items.at(position) : nullptr;
}

QAction* ItemToolBar::item(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (QAction* a : actions())
        if (equals(a->objectName(), name)) return a;
    return nullptr;
}

int ItemToolBar::itemPosition(const QString& name) const {
    const QList<QAction*> items = actions();
    for (int i = 0; i < items.size(); ++i)
        if (!name.isEmpty() && equals(items.at(i)->objectName(), name)) return i;
    return -1;
}

QString ItemToolBar::itemCaption(const QString& name) const {
    const QAction* a = item(name);
    return a ? unescapeMnemonic(a->text()) : QString();
}

void ItemToolBar::setItemCaption(const QString& name, const QString& caption) {
    if (QAction* a = item(name)) a->setText(escapeMnemonic(caption));
}

QImage ItemToolBar::itemIcon(const QString& name) const {
    const QAction* a = item(name);
    return a ? a->property(IconPictureProperty).value<QImage>() : QImage();
}

void ItemToolBar::setItemIcon(const QString& name, const QImage& icon) {
    QAction* a = item(name);
    if (!a) return;
    a->setProperty(IconPictureProperty, icon);
    a->setIcon(iconFrom(icon));
}

bool ItemToolBar::itemEnabled(const QString& name) const {
    const QAction* a = item(name);
    return a && a->isEnabled();
}

void ItemToolBar::setItemEnabled(const QString& name, bool enabled) {
    if (QAction* a = item(name)) a->setEnabled(enabled);
}

bool ItemToolBar::itemVisible(const QString& name) const {
    const QAction* a = item(name);
    return a && a->isVisible();
}

void ItemToolBar::setItemVisible(const QString& name, bool visible) {
    if (QAction* a = item(name)) a->setVisible(visible);
}

bool ItemToolBar::itemPressed(const QString& name) const {
    const QAction* a = item(name);
    return a && a->isChecked();
}

void ItemToolBar::setItemPressed(const QString& name, bool pressed) {
    QAction* a = item(name);
    if (a && a->isCheckable()) a->setChecked(pressed);
}

// --- Menu bar -----------------------------------------------------------------------

ItemMenuBar::ItemMenuBar(QWidget* parent) : QMenuBar(parent) {}

ItemMenuBar::~ItemMenuBar() { Action = nullptr; }

QMenu* ItemMenuBar::appendMenu(const QString& name, const QString& caption, const QString& parentMenu) {
    QMenu* m = nullptr;
    if (parentMenu.isEmpty()) {
        m = addMenu(escapeMnemonic(caption));
    } else {
        QMenu* parent = menu(parentMenu);
        if (!parent) return nullptr;
        m = parent->addMenu(escapeMnemonic(caption));
    }
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QAction* ItemMenuBar::makeItem(QMenu* m, int position, const QString& name, const QString& caption,
                               const QKeySequence& shortcut) {
    auto* a = new QAction(escapeMnemonic(caption), m);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    const QList<QAction*> items = m->actions();
    QAction* before = position >= 0 && position < items.size() ? items.at(position) : nullptr;
    if (before) m->insertAction(before, a);
    else m->addAction(a);
    connect(a, &QAction::triggered, this, [this, a] {
        if (Action) {
            auto action = Action; // the handler may change the bar
            action(a->objectName());
        }
    });
    return a;
}

QAction* ItemMenuBar::appendItem(const QString& menuName, const QString& name, const QString& caption,
                                 const QKeySequence& shortcut) {
    return insertItem(menuName, -1, name, caption, shortcut);
}

QAction* ItemMenuBar::insertItem(const QString& menuName, int position, const QString& name,
                                 const QString& caption, const QKeySequence& shortcut) {
    QMenu* m = menu(menuName);
    return m ? makeItem(m, position, name, caption, shortcut) : nullptr;
}

QAction* ItemMenuBar::appendSeparator(const QString& menuName) {
    QMenu* m = menu(menuName);
    return m ? m->addSeparator() : nullptr;
}

bool ItemMenuBar::removeItem(const QString& name) {
    QWidget* holder = nullptr;
    QAction* a = name.isEmpty() ? nullptr : findIn(this, name, &holder);
    if (!a || !holder) return false;
    holder->removeAction(a);
    if (QMenu* sub = a->menu()) sub->deleteLater(); // its entry goes with it
    else a->deleteLater();
    return true;
}

QMenu* ItemMenuBar::menu(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    QAction* a = findIn(this, name, nullptr);
    return a ? a->menu() : nullptr;
}

QAction* ItemMenuBar::item(const QString& name) const {
    return name.isEmpty() ? nullptr : findIn(this, name, nullptr);
}

QString ItemMenuBar::itemCaption(const QString& name) const {
    const QAction* a = item(name);
    return a ? unescapeMnemonic(a->text()) : QString();
}

void ItemMenuBar::setItemCaption(const QString& name, const QString& caption) {
    QAction* a = item(name);
    if (!a) return;
    if (QMenu* sub = a->menu()) sub->setTitle(escapeMnemonic(caption));
    else a->setText(escapeMnemonic(caption));
}

void ItemMenuBar::setItemIcon(const QString& name, const QImage& icon) {
    QAction* a = item(name);
    if (!a) return;
    if (QMenu* sub = a->menu()) sub->setIcon(iconFrom(icon));
    else a->setIcon(iconFrom(icon));
}

bool ItemMenuBar::itemEnabled(const QString& name) const {
    const QAction* a = item(name);
    return a && a->isEnabled();
}

void ItemMenuBar::setItemEnabled(const QString& name, bool enabled) {
    if (QAction* a = item(name)) a->setEnabled(enabled);
}

bool ItemMenuBar::itemChecked(const QString& name) const {
    const QAction* a = item(name);
    return a && a->isChecked();
}

void ItemMenuBar::setItemChecked(const QString& name, bool checked) {
    QAction* a = item(name);
    if (!a || a->menu()) return;
    a->setCheckable(true);
    a->setChecked(checked);
}

QAction* findMenuItem(const QWidget* barOrMenu, const QString& name) {
    return name.isEmpty() ? nullptr : findIn(barOrMenu, name, nullptr);
}

} // namespace fw
