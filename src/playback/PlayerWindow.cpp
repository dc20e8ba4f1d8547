#include "playback/PlayerWindow.h"

#include "core/modPrefs.h"
#include "platform/Text.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QStatusBar>

namespace playback {

namespace {

// Follows Esc through the application's key events. A press belongs to the window that
// saw it go down, and counts as held there until its release, or until that window no
// longer has the keyboard (it lost it, was hidden or went) or the program lost it: a
// release that comes up outside the program is never seen, and no other window may
// take the key for held. Installed once, at the first poll.
class EscapeWatcher : public QObject {
public:
    bool heldBy(const QWidget* window) const { return m_holder && m_holder == window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Escape || key->isAutoRepeat()) break;
            if (event->type() == QEvent::KeyRelease) m_holder = nullptr;
            // The press passes the native window first, then the widgets inside it.
            else if (auto* widget = qobject_cast<QWidget*>(watched)) m_holder = widget->window();
            break;
        }
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            if (watched == m_holder) m_holder = nullptr;
            break;
        case QEvent::ApplicationDeactivate: m_holder = nullptr; break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_holder; // the window Esc went down in, while it is held there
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

QLabel* makeStatusLine(fw::Window* window) {
    QStatusBar* strip = window->statusBar();
    // The strip has colours of its own: the window's black would reach its text too.
    QPalette colours = strip->palette();
    const QPalette desktop = QApplication::palette();
    colours.setColor(QPalette::Window, desktop.color(QPalette::Window));
    colours.setColor(QPalette::WindowText, desktop.color(QPalette::WindowText));
    strip->setPalette(colours);
    strip->setAutoFillBackground(true);
    auto* label = new QLabel(window);
    label->setTextFormat(Qt::PlainText);
    strip->addWidget(label, 1);
    strip->hide();
    window->registerControl(label, QStringLiteral("lblStatus"), fw::ControlKind::Label);
    return label;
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

bool isEscapeHeldIn(const QWidget* window) { return watcher()->heldBy(window); }

void armEscapePoll(fw::Window* window, fw::Timer* timClose) {
    watcher();
    timClose->setPeriod(10);
    timClose->Action = [window] {
        if (isEscapeHeldIn(window) && window->isOpenWindow()) window->Close();
    };
    timClose->setMode(fw::Timer::Multiple);
}

} // namespace playback
