#pragma once
// Windows: single instances reached through their class's accessor, a design applied
// at creation, Open and Close events, and an ordered registry of named controls that
// window translation and text extraction walk.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>

class QKeyEvent;
class QMenuBar;

namespace fw {

class WindowHandleWatch;

enum class ControlKind {
    Label, PushButton, BevelButton, CheckBox, RadioButton, GroupBox, TextField, TextArea,
    ComboBox, PopupMenu, ListBox, TabPanel, Toolbar, MenuItem, SegmentedControl, Canvas,
    ImageWell, ProgressBar, ProgressWheel, UpDownArrows, HTMLViewer, MoviePlayer, Timer, Thread,
    Splitter,
    // A button with an icon and a caption: translated like a button, but its caption is
    // not offered to translators.
    PictureButton,
    Other
};

struct ControlEntry {
    QString name;       // as in the window design (lstCams, cmdNext)
    int index = -1;     // control-array index, -1 when the control is not in an array
    ControlKind kind = ControlKind::Other;
    QPointer<QObject> object;
};

// The text a control shows as its caption: a label's text, a button's, check box's or
// radio button's caption, a group box's title, a text field's or text area's text, a
// combo box's current text, a menu's or action's text. Empty for a control without
// one (or a destroyed control).
QString controlCaption(const ControlEntry& entry);
// Sets that text, always as plain text: labels are switched to Qt::PlainText, and an
// "&" in a button, group box, menu or action caption is shown as itself, not taken as
// a mnemonic. A control without a caption is left unchanged.
void setControlCaption(const ControlEntry& entry, const QString& text);

enum class WindowFrame { Document, MovableModal, Modal, Floating, PlainBox, Sheet };
enum class WindowPlacement { Default, ParentCentered, MainScreenCentered, ParentWindowCentered };

struct WindowDesign {
    QString title;
    int width = 600;
    int height = 400;
    int left = -1; // -1: placed by `placement`
    int top = -1;
    WindowPlacement placement = WindowPlacement::MainScreenCentered;
    WindowFrame frame = WindowFrame::Document;
    bool closeButton = true;
    bool minimizeButton = true;
    bool maximizeButton = true;
    bool resizable = true; // false: the window keeps width by height
    int minWidth = 0, minHeight = 0;
    bool visible = true; // shown by its creation
    // A menu bar shared by several windows, not owned. A widget can sit in one window
    // only, so the window gets a menu bar of its own holding the shared bar's menus
    // (the same QMenu and QAction objects: translating or disabling an item shows in
    // every window that uses it); a shared bar without menus gives no menu bar at all.
    // Menus added to the shared bar after a window was created do not appear in it.
    QMenuBar* menuBar = nullptr;
};

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // Open runs once, right after the design is applied, before the accessor returns.
    virtual void Event_Open() {}
    // Close runs when the window is closing, whatever closes it.
    virtual void Event_Close() {}
    // Returning true keeps the window open (asked before Close).
    virtual bool Event_CancelClose() { return false; }
    // Whether Esc and Ctrl+W close the window as its close box does. Every window but
    // one whose closing ends the program: on a desktop without a close box the
    // keyboard is the way out.
    virtual bool closesFromKeyboard() const { return true; }
    // Whether they close it before the control that has the keyboard sees them: for a
    // window whose control keeps every key it is given (a web page).
    virtual bool closesFromKeyboardBeforeControls() const { return false; }

    const WindowDesign& design() const { return m_design; }
    // The program's main window, by which the others are placed. Every window opens on
    // the screen that holds it (on the main screen while there is none), inside that
    // screen's available area, shrunk toward its least size where it is larger: centred
    // on its parent, or on the main window, where its design gives no place of its own.
    static void setMainWindow(Window* main);

    // Shows the window, or brings it to the front when it is shown already. Does
    // nothing on a window that has been closed.
    void Show();
    void Hide();
    // Closes the window as the close box would: CancelClose may keep it open, else
    // Close runs and the window is destroyed (later, so this is safe from inside one of
    // its own handlers). Returns true when the window closed.
    bool Close() { return close(); }
    bool isOpenWindow() const { return !m_closed; }
    // Whether the system has put the window on screen since it was made: shown is not
    // yet seen, the system draws a window a moment after it is shown.
    bool hasBeenOnScreen() const { return m_onScreen; }

    // Control registry, in the order of registration.
    void registerControl(QObject* control, const QString& name, ControlKind kind, int index = -1);
    const QVector<ControlEntry>& controls() const { return m_controls; }
    // The registered control with that name (ignoring case) and index, or null.
    QObject* control(const QString& name, int index = -1) const;

    // Applies a design: title, size, frame, buttons, menu bar. The window is placed
    // when it is first shown, at the size its content then needs.
    void applyDesign(const WindowDesign& design);

    // Grows the window to what its laid-out content needs, so that no text is cut when
    // a translation is longer than the design's: the design's least size (a window of
    // fixed size: its design size) stays the least size, and a window of fixed size
    // stays fixed, at the larger size. When the content needs less again, the window
    // goes back to the size it had before it grew (unless it was sized since); grown,
    // it stays inside its screen as far as it fits. Runs before the window is shown and
    // whenever its layout changes; controls placed by hand need nothing and change
    // nothing.
    void fitToContent();

    void setVisible(bool visible) override;

Q_SIGNALS:
    // The system has put the window on screen for the first time.
    void ShownOnScreen();
    // The window has closed (its Close has run); it is destroyed a moment later.
    void Closed();

protected:
    // Applies the design, runs Open, then shows a window designed visible unless Open
    // hid or closed it.
    static void create(Window* w, const WindowDesign& design);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class WindowHandleWatch;
    // Closes the window for Esc or Ctrl+W (true), as closesFromKeyboard says.
    bool closeByKey(QKeyEvent* event);
    void noteOnScreen();
    void placeOnScreen();
    // Moves a window that grew past its screen's edge back inside, as far as it fits.
    void keepOnScreen();

    WindowDesign m_design;
    QVector<ControlEntry> m_controls;
    bool m_closed = false;
    bool m_onScreen = false;
    bool m_placed = false;
    QSize m_grownFrom; // the size before fitToContent grew the window (none when it did not)...
    QSize m_grownTo;   // ...and the size it grew to
    QPointer<QObject> m_handleWatch; // on the native window it watches
    bool m_opening = false;
    bool m_hiddenWhileOpening = false;
    QMenuBar* m_ownMenuBar = nullptr;
    std::function<void()> m_onDestroyed;
    template <typename T> friend class SingleWindow;
};

// Single-instance accessor, mixed into a window class:
//   class frmAbout : public fw::SingleWindow<frmAbout> { ... };
//   frmAbout::instance()->...;
// The derived class provides `static fw::WindowDesign windowDesign()` and builds its
// controls in its constructor. A closed window is destroyed; the next instance() makes
// a new one. While Open runs, instance() returns the window being opened.
template <typename T>
class SingleWindow : public Window {
public:
    using Window::Window;

    static T* instance() {
        if (s_instance && s_instance->isOpenWindow()) return s_instance;
        T* w = new T();
        s_instance = w;
        w->m_onDestroyed = [w] { if (s_instance == w) s_instance = nullptr; };
        QPointer<Window> guard(w);
        Window::create(w, T::windowDesign());
        // A window that Open closed stays alive until its deferred deletion, so callers
        // that chain on the accessor still get a valid object.
        return guard ? w : nullptr;
    }
    static bool isOpen() { return s_instance && s_instance->isOpenWindow(); }
    // The open instance or null, without creating one.
    static T* existing() { return isOpen() ? s_instance : nullptr; }

private:
    static inline T* s_instance = nullptr;
};

// Captions of buttons, group boxes, menus and actions take "&" as a mnemonic marker:
// escapeMnemonic doubles it so that it shows; unescapeMnemonic gives back the text shown.
QString escapeMnemonic(const QString& text);
QString unescapeMnemonic(const QString& text);

// All windows that are open (not closed; hidden ones included), in the order they
// were made.
QVector<Window*> openWindows();

} // namespace fw
