#include "playback/PlayerWindow.h"

#include "core/modPrefs.h"
#include "platform/Text.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

namespace playback {

namespace {

// Follows Esc through the application's key events: down from a press until its
// release. Installed once, at the first poll.
class EscapeWatcher : public QObject {
public:
    bool down = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && !key->isAutoRepeat())
                down = event->type() == QEvent::KeyPress;
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            down = false; // a release we will not see
        }
        return QObject::eventFilter(watched, event);
    }
};

EscapeWatcher* watcher() {
    static EscapeWatcher* w = [] {
        auto* created = new EscapeWatcher;
        created->setParent(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    return w;
}

} // namespace

fw::WindowDesign playerWindowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Player");
    d.width = 600;
    d.height = 400;
    d.minWidth = 64;
    d.minHeight = 64;
    d.placement = fw::WindowPlacement::Default;
    d.frame = fw::WindowFrame::Document;
    d.closeButton = d.minimizeButton = d.maximizeButton = true;
    d.resizable = true;
    d.visible = true;
    return d;
}

void openPlayerWindow(fw::Window* window) {
    QPalette black = window->palette();
    black.setColor(QPalette::Window, Qt::black);
    window->setPalette(black);
    window->setAutoFillBackground(true);
    Qt::WindowStates state = Qt::WindowMaximized;
    if (fw::equals(modPrefs::getPrefsData(QStringLiteral("chkFullScreen2"), QStringLiteral("False")),
                   QStringLiteral("True")))
        state |= Qt::WindowFullScreen;
    window->setWindowState(state);
}

bool isEscapeDown() { return watcher()->down; }

void armEscapePoll(fw::Window* window, fw::Timer* timClose) {
    watcher();
    timClose->setPeriod(10);
    timClose->Action = [window] {
        if (isEscapeDown() && window->isOpenWindow()) window->Close();
    };
    timClose->setMode(fw::Timer::Multiple);
}

} // namespace playback
