#include "localisation/modLanguages.h"

#include "localisation/WindowItems.h"

#include "mainwindow/frmMain.h"
#include "platform/App.h"
#include "platform/SegmentedControl.h"
#include "platform/Text.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWidgetAction>

namespace modLanguages {

namespace {

// Tab and button captions take "&" as a mnemonic marker; doubled, it shows itself.
QString plainCaption(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Sets the text of a menu, menu item or toolbar item as plain text.
void setItemText(QObject* item, const QString& text) {
    fw::ControlEntry entry;
    entry.object = item;
    fw::setControlCaption(entry, text);
}


// Looks up the key and sets its text on `item` when there is one.
void translateItem(QObject* item, const QString& key) {
    const QString text = getCaption(key);
    if (!text.isEmpty()) setItemText(item, text);
}

void translateTabs(QObject* control, const QString& baseKey) {
    QTabBar* bar = nullptr;
    QTabWidget* tabs = qobject_cast<QTabWidget*>(control);
    if (!tabs) bar = qobject_cast<QTabBar*>(control);
    if (!tabs && !bar) return;
    const int count = tabs ? tabs->count() : bar->count();
    for (int t = 0; t < count; ++t) {
        const QString text = getCaption(baseKey + QString::number(t));
        if (text.isEmpty()) continue;
        // A tab may have gone while the lookup let other threads run.
        QPointer<QObject> alive(control);
        if (!alive) return;
        if (tabs && t < tabs->count()) tabs->setTabText(t, plainCaption(text));
        if (bar && t < bar->count()) bar->setTabText(t, plainCaption(text));
    }
}

// The segments of a segmented control (the main window's letter bar), like tabs: the
// control's name followed by the segment's position. Segments without a text keep
// their captions.
void translateSegments(fw::SegmentedControl* control, const QString& baseKey) {
    QPointer<fw::SegmentedControl> alive(control);
    for (int t = 0; alive && t < alive->segmentCount(); ++t) {
        const QString text = getCaption(baseKey + QString::number(t));
        if (!text.isEmpty() && alive && t < alive->segmentCount()) alive->setCaption(t, text);
    }
}

void translateToolbar(QToolBar* toolbar, const QString& formKey) {
    const QList<QAction*> items = toolbar->actions();
    for (QAction* action : items) {
        QPointer<QAction> item(action);
        if (!item || !isToolbarButton(item)) continue;
        const QString key = formKey + QLatin1Char('_') + item->objectName();
        const QString text = getCaption(key);
        if (item && !text.isEmpty()) {
            setItemText(item, text);
            // A button that shows its own text (not the action's) follows too.
            if (auto* widgetAction = qobject_cast<QWidgetAction*>(item.data()))
                if (auto* button = qobject_cast<QAbstractButton*>(widgetAction->defaultWidget()))
                    button->setText(plainCaption(text));
        }
    }
}

// The menus of a menu bar and their items: two levels, submenu items keep their texts.
void translateMenuBar(QMenuBar* menuBar, const QString& formKey) {
    const QList<QAction*> menus = menuBar->actions();
    for (QAction* menuAction : menus) {
        QPointer<QAction> m(menuAction);
        if (!m || m->isSeparator()) continue;
        translateItem(menuItemTextHolder(m), formKey + QLatin1Char('_') + menuItemName(m));
        if (!m) continue;
        QPointer<QMenu> menu(m->menu());
        if (!menu) continue;
        const QList<QAction*> items = menu->actions();
        for (QAction* itemAction : items) {
            QPointer<QAction> k(itemAction);
            if (!k || k->isSeparator()) continue;
            translateItem(menuItemTextHolder(k), formKey + QLatin1Char('_') + menuItemName(k));
        }
        fw::Application::YieldToNextThread();
    }
}

} // namespace

void translateForm(fw::Window* window, const QString& formKey) {
    if (!window) return;
    QPointer<fw::Window> w(window);

    // Title.
    const QString title = getCaption(formKey + QStringLiteral("_CAPTION"));
    if (!w) return;
    if (!title.trimmed().isEmpty()) w->setWindowTitle(title);

    // Controls, in registry order. A copy: a control registered meanwhile waits for
    // the next translation.
    const QVector<fw::ControlEntry> controls = w->controls();
    QMenuBar* ownBar = qobject_cast<QMenuBar*>(w->menuWidget());
    for (const fw::ControlEntry& c : controls) {
        QObject* object = c.object.data();
        if (object) {
            const QString baseKey = formKey + QLatin1Char('_') + c.name;
            const QString key = c.index > 0 ? baseKey + QString::number(c.index) : baseKey;

            if (c.kind == fw::ControlKind::TabPanel || qobject_cast<QTabWidget*>(object) ||
                qobject_cast<QTabBar*>(object)) {
                translateTabs(object, baseKey);
            } else if (auto* segments = qobject_cast<fw::SegmentedControl*>(object)) {
                translateSegments(segments, baseKey);
            } else if (auto* toolbar = qobject_cast<QToolBar*>(object)) {
                translateToolbar(toolbar, formKey);
            } else if (auto* bar = qobject_cast<QMenuBar*>(object)) {
                // A registered menu bar that is not the window's own is translated here.
                if (bar != ownBar) translateMenuBar(bar, formKey);
            } else if (carriesCaption(c.kind) || c.kind == fw::ControlKind::MenuItem) {
                const QString text = getCaption(key);
                if (!text.isEmpty() && c.object) fw::setControlCaption(c, text);
            }
        }
        fw::Application::YieldToNextThread();
        if (!w) return;
    }

    // The window's own menu bar.
    ownBar = qobject_cast<QMenuBar*>(w->menuWidget());
    if (ownBar) translateMenuBar(ownBar, formKey);

    // Longer texts may need a larger window.
    w->fitToContent();

    if (fw::equals(formKey, QStringLiteral("FRMMAIN"))) {
        if (frmMain* main = frmMain::instance()) main->initListColumns();
    }
}

} // namespace modLanguages
