#include "platform/Window.h"

#include "platform/Text.h"
#include "platform/WindowPlacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <limits>

namespace fw {

namespace {

// Open windows in creation order.
QVector<Window*>& windowList() {
    static QVector<Window*> list;
    return list;
}

QPointer<Window> g_mainWindow;

// What the frame adds around a window, on each side.
QMargins marginsAround(const QWidget* w) {
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

// Watches the window's native window, which every event of the system passes before
// the window's widgets have it: the expose that puts the window on screen, and the
// keys, which reach it before the control that has the keyboard.
class WindowHandleWatch : public QObject {
public:
    WindowHandleWatch(QWindow* handle, Window* window) : QObject(handle), m_window(window) {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_window) return false;
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            m_window->noteOnScreen();
        if (event->type() == QEvent::KeyPress && m_window->closesFromKeyboardBeforeControls())
            return m_window->closeByKey(static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<Window> m_window;
};

// Captions of buttons, group boxes and menus take "&" as a mnemonic marker; doubling
// it shows the character itself.
QString escapeMnemonic(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString unescapeMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            // "&&" is a literal "&"; a single "&" marks a mnemonic and is not shown.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                out += c;
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}

QString controlCaption(const ControlEntry& entry) {
    QObject* o = entry.object.data();
    if (!o) return {};
    if (auto* label = qobject_cast<QLabel*>(o)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(o)) return unescapeMnemonic(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(o)) return unescapeMnemonic(group->title());
    if (auto* line = qobject_cast<QLineEdit*>(o)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(o)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(o)) return rich->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(o)) return combo->currentText();
    if (auto* menu = qobject_cast<QMenu*>(o)) return unescapeMnemonic(menu->title());
    if (auto* action = qobject_cast<QAction*>(o)) return unescapeMnemonic(action->text());
    return {};
}

void setControlCaption(const ControlEntry& entry, const QString& text) {
    QObject* o = entry.object.data();
    if (!o) return;
    if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
        button->setText(escapeMnemonic(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
        group->setTitle(escapeMnemonic(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(o)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(o)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(o)) {
        rich->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
        if (combo->isEditable()) combo->setEditText(text);
        else combo->setCurrentText(text); // selects the item with that text, if any
    } else if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->setTitle(escapeMnemonic(text));
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        action->setText(escapeMnemonic(text));
    }
}

Window::Window(QWidget* parent) : QMainWindow(parent) {
    windowList().append(this);
}

// The keys reach the window when no control of it took them (a control that has a use
// for Esc, such as an open list, keeps it), and every filter of the application sees
// them on the way, as a shortcut would not let it.
void Window::keyPressEvent(QKeyEvent* event) {
    if (!closeByKey(event)) QMainWindow::keyPressEvent(event);
}

bool Window::closeByKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool escape = event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
    const bool ctrlW = event->key() == Qt::Key_W && modifiers == Qt::ControlModifier;
    // A key held down since before this window had the keyboard repeats here, but it
    // went down elsewhere: only a key that goes down in the window closes it.
    if (!(escape || ctrlW) || event->isAutoRepeat() || m_closed || !closesFromKeyboard()) return false;
    event->accept();
    Close();
    return true;
}

void Window::noteOnScreen() {
    if (m_onScreen) return;
    m_onScreen = true;
    Q_EMIT ShownOnScreen();
}

Window::~Window() {
    windowList().removeOne(this);
    if (m_onDestroyed) {
        auto onDestroyed = std::move(m_onDestroyed);
        onDestroyed();
    }
}

void Window::Show() {
    if (m_closed) return;
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible()) show(); // a window shown now comes up in front
    else raise();
    activateWindow();
}

void Window::Hide() { hide(); }

void Window::setVisible(bool visible) {
    if (!visible && m_opening) m_hiddenWhileOpening = true;
    if (visible && !isVisible()) {
        // Made first, so that its frame is known to what must fit on the screen.
        if (!m_placed && !testAttribute(Qt::WA_WState_Created)) QWidget::create();
        fitToContent();
        if (!m_placed) placeOnScreen();
    }
    QMainWindow::setVisible(visible);
    if (visible && windowHandle() && (!m_handleWatch || m_handleWatch->parent() != windowHandle()))
        m_handleWatch = new WindowHandleWatch(windowHandle(), this);
}

void Window::registerControl(QObject* control, const QString& name, ControlKind kind,
                             int index) {
    ControlEntry entry;
    entry.name = name;
    entry.index = index;
    entry.kind = kind;
    entry.object = control;
    m_controls.append(entry);
}

QObject* Window::control(const QString& name, int index) const {
    for (const ControlEntry& entry : m_controls) {
        if (entry.index == index && equals(entry.name, name)) return entry.object.data();
    }
    return nullptr;
}

void Window::applyDesign(const WindowDesign& design) {
    m_design = design;

    Qt::WindowFlags flags;
    switch (design.frame) {
    case WindowFrame::Document: flags = Qt::Window; break;
    case WindowFrame::MovableModal:
    case WindowFrame::Modal: flags = Qt::Dialog; break;
    case WindowFrame::Floating: flags = Qt::Tool; break;
    case WindowFrame::PlainBox: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case WindowFrame::Sheet: flags = Qt::Sheet; break;
    }
    if (design.frame != WindowFrame::PlainBox) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (design.closeButton) flags |= Qt::WindowCloseButtonHint;
        if (design.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
        if (design.maximizeButton && design.resizable) flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    switch (design.frame) {
    case WindowFrame::MovableModal:
    case WindowFrame::Modal: setWindowModality(Qt::ApplicationModal); break;
    case WindowFrame::Sheet: setWindowModality(Qt::WindowModal); break;
    default: setWindowModality(Qt::NonModal); break;
    }

    setWindowTitle(design.title);

    // Menu bar: a per-window bar holding the shared bar's menus, or none.
    if (m_ownMenuBar) {
        setMenuWidget(nullptr); // deletes the previous bar
        m_ownMenuBar = nullptr;
    }
    if (design.menuBar && !design.menuBar->actions().isEmpty()) {
        m_ownMenuBar = new QMenuBar(this);
        m_ownMenuBar->addActions(design.menuBar->actions());
        setMenuBar(m_ownMenuBar);
    }

    const QSize size(qMax(1, design.width), qMax(1, design.height));
    if (design.resizable) {
        setMinimumSize(qMax(0, design.minWidth), qMax(0, design.minHeight));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(size);
    } else {
        setFixedSize(size);
    }
}

void Window::setMainWindow(Window* main) { g_mainWindow = main; }

void Window::placeOnScreen() {
    m_placed = true;
    Window* main = g_mainWindow.data();
    if (main == this || (main && (!main->isOpenWindow() || !main->isVisible()))) main = nullptr;
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : main;
    QScreen* screen = anchor ? QGuiApplication::screenAt(anchor->frameGeometry().center()) : nullptr;
    if (!screen && anchor) screen = anchor->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;

    // The frame is known once the system has made the window; until the window manager
    // tells, the frame of a window it already framed is the best guess.
    if (!testAttribute(Qt::WA_WState_Created)) QWidget::create();
    QMargins frame = marginsAround(this);
    if (frame.isNull() && anchor) frame = marginsAround(anchor);

    PlacementRequest request;
    request.size = size();
    request.least = m_design.resizable ? minimumSize() : size();
    request.frame = frame;
    request.area = screen->availableGeometry();
    request.centre = request.area.center();
    if (m_design.left >= 0 && m_design.top >= 0)
        request.at = QPoint(m_design.left, m_design.top);
    else if (anchor && m_design.placement != WindowPlacement::MainScreenCentered)
        request.centre = anchor->frameGeometry().center();
    const QRect placed = placeWindow(request);
    // The place is the window's normal one: a window opening maximised stays so.
    const Qt::WindowStates state = windowState();
    if (placed.size() != size()) resize(placed.size());
    move(placed.topLeft() - QPoint(frame.left(), frame.top())); // a window's place is its frame's
    if (windowState() != state) setWindowState(state);
}

void Window::fitToContent() {
    if (!layout() || !centralWidget() || !centralWidget()->layout()) return;
    layout()->activate();
    const QSize least = m_design.resizable
                            ? QSize(qMax(0, m_design.minWidth), qMax(0, m_design.minHeight))
                            : QSize(qMax(1, m_design.width), qMax(1, m_design.height));
    QSize need = minimumSizeHint().expandedTo(least);
    // A toolbar across the window shows every one of its buttons, none in its overflow,
    // as far as the screen has room: on a narrower screen the window keeps to the screen
    // and the buttons that do not fit go to the toolbar's overflow.
    const QScreen* screen = this->screen();
    const QMargins frame = marginsAround(this);
    const int room = screen ? screen->availableGeometry().width() - frame.left() - frame.right()
                            : std::numeric_limits<int>::max();
    for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden() || bar->orientation() != Qt::Horizontal) continue;
        const QMargins m = layout()->contentsMargins();
        need.setWidth(qMax(need.width(), qMin(room, bar->sizeHint().width() + m.left() + m.right())));
    }
    // Labels that wrap need more height the narrower they are: the height is asked at
    // the width the window will have.
    QWidget* central = centralWidget();
    if (central && central->layout() && central->hasHeightForWidth()) {
        const int width = qMax(need.width(), m_design.resizable ? this->width() : need.width());
        const int chrome = minimumSizeHint().height() - central->minimumSizeHint().height();
        need.setHeight(qMax(need.height(), central->heightForWidth(width) + qMax(0, chrome)));
    }
    const QSize had = size();
    if (!m_design.resizable) {
        if (minimumSize() != need || maximumSize() != need) setFixedSize(need);
    } else if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        if (minimumSize() != need) setMinimumSize(need);
    } else {
        // A window grown for longer texts goes back to the size it had once they go,
        // unless the user has sized it since.
        if (had != m_grownTo) m_grownFrom = QSize();
        const QSize base = m_grownFrom.isValid() ? m_grownFrom : had;
        const QSize target = base.expandedTo(need);
        if (minimumSize() != need) setMinimumSize(need);
        if (size() != target) resize(target);
        m_grownFrom = target != base ? base : QSize();
        m_grownTo = target;
    }
    if (m_placed && isVisible() && size() != had) keepOnScreen();
}

void Window::keepOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen) screen = this->screen();
    if (!screen) return;
    PlacementRequest request;
    request.size = request.least = size();
    request.frame = marginsAround(this);
    request.area = screen->availableGeometry();
    request.at = frameGeometry().topLeft();
    const QRect placed = placeWindow(request);
    if (placed.topLeft() != geometry().topLeft())
        move(placed.topLeft() - QPoint(request.frame.left(), request.frame.top()));
}

bool Window::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest) fitToContent();
    return handled;
}

void Window::create(Window* w, const WindowDesign& design) {
    w->applyDesign(design);
    QPointer<Window> guard(w);
    w->m_opening = true;
    w->m_hiddenWhileOpening = false;
    w->Event_Open();
    if (!guard) return;
    w->m_opening = false;
    if (!w->m_closed && design.visible && !w->m_hiddenWhileOpening && !w->isVisible()) w->Show();
}

void Window::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    // While Close runs the window is still the open one, so a handler that reaches it
    // through its accessor gets this window, not a new one.
    Event_Close();
    m_closed = true;
    windowList().removeOne(this);
    // Nothing of the closed window may run any more before it goes.
    const auto timers = findChildren<QTimer*>();
    for (QTimer* t : timers) t->stop();
    event->accept();
    Q_EMIT Closed();
    // Deferred: the close may come from one of the window's own handlers.
    deleteLater();
}

QVector<Window*> openWindows() { return windowList(); }

} // namespace fw
