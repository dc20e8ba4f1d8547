#include "help/WindowTexts.h"

#include "localisation/WindowItems.h"
#include "platform/App.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace modLanguages {

namespace {

bool isIn(const QString& text, std::initializer_list<QString> list) {
    for (const QString& entry : list)
        if (fw::equals(text, entry)) return true;
    return false;
}

bool inCommonSkipList(const QString& text) {
    return isIn(text, {QStringLiteral("Untitled"), QString(), QStringLiteral("-"),
                       QStringLiteral(" ")});
}

// Tabs also skip the website captions of the shipped branding (fixed texts: the
// toolbar's website button as designed, the program's and the secondary website's).
bool inTabSkipList(const QString& text) {
    return inCommonSkipList(text) ||
           isIn(text, {QStringLiteral("Website"), QStringLiteral("zentavo.example"),
                       QStringLiteral("Forum")});
}

void appendLine(QString& out, const QString& key, const QString& text) {
    const QString upper = key.toUpper();
    out += QLatin1Char('<') + upper + QLatin1Char('>') + text + QLatin1String("</") + upper +
           QLatin1Char('>') + kLineEnd;
}


QString textOf(QObject* holder) {
    fw::ControlEntry entry;
    entry.object = holder;
    return fw::controlCaption(entry);
}

void listTabs(QString& out, QObject* panel, const QString& baseKey) {
    const auto* tabs = qobject_cast<QTabWidget*>(panel);
    const auto* bar = tabs ? nullptr : qobject_cast<QTabBar*>(panel);
    if (!tabs && !bar) return;
    const int count = tabs ? tabs->count() : bar->count();
    for (int t = 0; t < count; ++t) {
        const QString caption =
            fw::unescapeMnemonic(tabs ? tabs->tabText(t) : bar->tabText(t));
        if (!inTabSkipList(caption)) appendLine(out, baseKey + QString::number(t), caption);
        fw::Application::YieldToNextThread();
    }
}

void listToolbar(QString& out, QToolBar* toolbar, const QString& formKey) {
    for (QAction* item : toolbar->actions()) {
        if (!isToolbarButton(item)) continue;
        const QString caption = textOf(item);
        if (!inCommonSkipList(caption))
            appendLine(out, formKey + QLatin1Char('_') + item->objectName(), caption);
        fw::Application::YieldToNextThread();
    }
}

void listMenuEntry(QString& out, QAction* action, const QString& formKey) {
    if (action->isSeparator()) return;
    const QString text = textOf(menuItemTextHolder(action));
    if (!inCommonSkipList(text))
        appendLine(out, formKey + QLatin1Char('_') + menuItemName(action), text);
}

} // namespace

QString getLangXML(fw::Window* window, const QString& formKey) {
    QString out;
    const QString title = window->windowTitle();
    if (!fw::equals(title, QStringLiteral("Untitled")))
        appendLine(out, formKey + QStringLiteral("_CAPTION"), title);

    for (const fw::ControlEntry& c : window->controls()) {
        QObject* object = c.object.data();
        if (!object) continue;
        const QString baseKey = formKey + QLatin1Char('_') + c.name;
        if (c.kind == fw::ControlKind::TabPanel || qobject_cast<QTabWidget*>(object) ||
            qobject_cast<QTabBar*>(object)) {
            listTabs(out, object, baseKey);
        } else if (auto* toolbar = qobject_cast<QToolBar*>(object)) {
            listToolbar(out, toolbar, formKey);
        } else if (listsCaption(c.kind)) {
            const QString text = fw::controlCaption(c);
            if (!inCommonSkipList(text))
                appendLine(out, c.index > 0 ? baseKey + QString::number(c.index) : baseKey, text);
        }
        fw::Application::YieldToNextThread();
    }

    // Menus of the menu bar and their items, two levels.
    if (auto* bar = qobject_cast<QMenuBar*>(window->menuWidget())) {
        for (QAction* menuAction : bar->actions()) {
            listMenuEntry(out, menuAction, formKey);
            if (QMenu* menu = menuAction->menu())
                for (QAction* item : menu->actions()) listMenuEntry(out, item, formKey);
            fw::Application::YieldToNextThread();
        }
    }
    return out.remove(QLatin1Char('&'));
}

} // namespace modLanguages
