#include "platform/Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "platform/Timer.h"

namespace {

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Counts of what happened to the windows of one class, across instances.
struct Log {
    int constructed = 0;
    int opened = 0;
    int closed = 0;
    int destroyed = 0;
    bool visibleDuringOpen = false;
    bool cancelClose = false;
    std::function<void(fw::Window*)> onOpen;
    std::function<void()> onClose;
    void clear() { *this = Log(); }
};

template <typename T>
class Logged : public fw::SingleWindow<T> {
public:
    static inline Log log;
    Logged() { ++log.constructed; }
    ~Logged() override { ++log.destroyed; }
    void Event_Open() override {
        ++log.opened;
        log.visibleDuringOpen = this->isVisible();
        if (log.onOpen) log.onOpen(this);
    }
    void Event_Close() override {
        ++log.closed;
        if (log.onClose) log.onClose();
    }
    bool Event_CancelClose() override { return log.cancelClose; }
};

class frmVisible : public Logged<frmVisible> {
public:
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.title = QStringLiteral("Visible one");
        d.width = 320;
        d.height = 200;
        return d;
    }
};

class frmHidden : public Logged<frmHidden> {
public:
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.title = QStringLiteral("Untitled");
        d.visible = false;
        return d;
    }
};

class frmFixed : public Logged<frmFixed> {
public:
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.title = QStringLiteral("Fixed & plain");
        d.width = 480;
        d.height = 320;
        d.resizable = false;
        d.closeButton = false;
        d.minimizeButton = false;
        d.maximizeButton = false;
        d.minWidth = 64;
        d.minHeight = 64;
        return d;
    }
};

class frmSized : public Logged<frmSized> {
public:
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.width = 541;
        d.height = 417;
        d.minWidth = 64;
        d.minHeight = 64;
        d.maximizeButton = false;
        return d;
    }
};

// A window with a control registry and a timer, closing itself from a button.
class frmControls : public fw::SingleWindow<frmControls> {
public:
    static fw::WindowDesign windowDesign() { return {}; }
    frmControls() {
        auto* central = new QWidget(this);
        setCentralWidget(central);
        lblTitle = new QLabel(QStringLiteral("Title"), central);
        registerControl(lblTitle, QStringLiteral("lblTitle"), fw::ControlKind::Label);
        for (int index : {0, 1, 3}) {
            auto* rb = new QRadioButton(central);
            rbProxy.append(rb);
            registerControl(rb, QStringLiteral("rbProxy"), fw::ControlKind::RadioButton, index);
        }
        cmdNext = new QPushButton(QStringLiteral("Next"), central);
        registerControl(cmdNext, QStringLiteral("cmdNext"), fw::ControlKind::PushButton);
        QObject::connect(cmdNext, &QPushButton::clicked, cmdNext, [this] { close(); });
        timTick = new fw::Timer(this, QStringLiteral("timTick"));
        timTick->setPeriod(0);
        timTick->Action = [] { ++ticks; };
        registerControl(timTick, QStringLiteral("timTick"), fw::ControlKind::Timer);
    }
    QLabel* lblTitle;
    QVector<QRadioButton*> rbProxy;
    QPushButton* cmdNext;
    fw::Timer* timTick;
    static inline int ticks = 0;
};

// A dialog with a text field and a button; whether the keyboard closes it is set by the
// test (as the main window and the agreement say no).
class frmKeyed : public Logged<frmKeyed> {
public:
    static inline bool keyboardCloses = true;
    static fw::WindowDesign windowDesign() { return {}; }
    frmKeyed() {
        auto* central = new QWidget(this);
        setCentralWidget(central);
        txtField = new QLineEdit(central);
        cmdGo = new QPushButton(QStringLiteral("Go"), central);
        cmdGo->move(0, 40);
    }
    bool closesFromKeyboard() const override { return keyboardCloses; }
    QLineEdit* txtField;
    QPushButton* cmdGo;
};

class frmMenus1 : public fw::SingleWindow<frmMenus1> {
public:
    static inline QMenuBar* bar = nullptr;
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.menuBar = bar;
        return d;
    }
};
class frmMenus2 : public fw::SingleWindow<frmMenus2> {
public:
    static inline QMenuBar* bar = nullptr;
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.menuBar = bar;
        return d;
    }
};

template <typename T>
void closeAll() {
    if (T* w = T::existing()) {
        T::log.cancelClose = false;
        w->close();
    }
    flushDeletes();
    T::log.clear();
}

} // namespace

class tst_Window : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        closeAll<frmVisible>();
        closeAll<frmHidden>();
        closeAll<frmFixed>();
        closeAll<frmSized>();
        frmKeyed::keyboardCloses = true;
        closeAll<frmKeyed>();
        if (auto* w = frmControls::existing()) w->close();
        if (auto* w = frmMenus1::existing()) w->close();
        if (auto* w = frmMenus2::existing()) w->close();
        flushDeletes();
    }

    void accessorCreatesOnceAndOpensBeforeReturning() {
        QVERIFY(!frmVisible::isOpen());
        QCOMPARE(frmVisible::log.constructed, 0); // isOpen creates nothing
        frmVisible* w = frmVisible::instance();
        QVERIFY(w);
        QCOMPARE(frmVisible::log.opened, 1);
        QVERIFY(frmVisible::isOpen());
        QCOMPARE(frmVisible::instance(), w);
        QCOMPARE(frmVisible::existing(), w);
        QCOMPARE(frmVisible::log.constructed, 1);
        QCOMPARE(frmVisible::log.opened, 1);
    }

    void accessorDuringOpenReturnsTheWindowBeingOpened() {
        frmVisible* inner = nullptr;
        frmVisible::log.onOpen = [&](fw::Window*) { inner = frmVisible::instance(); };
        frmVisible* w = frmVisible::instance();
        QCOMPARE(inner, w);
        QCOMPARE(frmVisible::log.constructed, 1);
        QCOMPARE(frmVisible::log.opened, 1);
    }

    void visibleDesignShownAfterOpen() {
        frmVisible* w = frmVisible::instance();
        QVERIFY(!frmVisible::log.visibleDuringOpen);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Visible one"));
        QCOMPARE(w->size(), QSize(320, 200));
    }

    void invisibleDesignNotShown() {
        frmHidden* w = frmHidden::instance();
        QVERIFY(!w->isVisible());
        QVERIFY(frmHidden::isOpen());
        QVERIFY(fw::openWindows().contains(w)); // hidden windows stay open
        w->Show();
        QVERIFY(w->isVisible());
        w->Hide();
        QVERIFY(!w->isVisible());
        QCOMPARE(frmHidden::instance(), w);
        QCOMPARE(frmHidden::log.opened, 1);
    }

    void openThatHidesKeepsWindowHidden() {
        frmVisible::log.onOpen = [](fw::Window* w) { w->Hide(); };
        frmVisible* w = frmVisible::instance();
        QVERIFY(!w->isVisible());
        QVERIFY(frmVisible::isOpen());
    }

    void openThatClosesLeavesNoWindow() {
        frmVisible::log.onOpen = [](fw::Window* w) { w->close(); };
        frmVisible* w = frmVisible::instance();
        QVERIFY(w); // still valid until its deferred deletion
        QVERIFY(!w->isVisible());
        QVERIFY(!frmVisible::isOpen());
        QCOMPARE(frmVisible::log.closed, 1);
        flushDeletes();
        QCOMPARE(frmVisible::log.destroyed, 1);
        frmVisible::log.onOpen = nullptr;
        frmVisible* again = frmVisible::instance();
        QVERIFY(again->isVisible());
        QCOMPARE(frmVisible::log.opened, 2);
    }

    void showOnShownWindowDoesNotRecreate() {
        frmVisible* w = frmVisible::instance();
        w->Show();
        frmVisible::instance()->Show();
        QCOMPARE(frmVisible::instance(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(frmVisible::log.constructed, 1);
        QCOMPARE(frmVisible::log.opened, 1);
    }

    void closeDestroysAndNextAccessReopens() {
        frmVisible* w = frmVisible::instance();
        QPointer<frmVisible> guard(w);
        QVERIFY(w->close());
        QCOMPARE(frmVisible::log.closed, 1);
        QVERIFY(!frmVisible::isOpen());
        QCOMPARE(frmVisible::existing(), nullptr);
        QVERIFY(!fw::openWindows().contains(w));
        flushDeletes();
        QVERIFY(guard.isNull());
        QCOMPARE(frmVisible::log.destroyed, 1);

        frmVisible* again = frmVisible::instance();
        QVERIFY(again->isVisible());
        QCOMPARE(frmVisible::log.constructed, 2);
        QCOMPARE(frmVisible::log.opened, 2);
    }

    void closedButNotYetDeletedIsReplaced() {
        frmVisible* w = frmVisible::instance();
        w->close();
        w->Show(); // a closed window is not shown again
        QVERIFY(!w->isVisible());
        // The old window waits for its deletion; the accessor already makes a new one.
        frmVisible* again = frmVisible::instance();
        QVERIFY(again != w);
        QCOMPARE(frmVisible::log.opened, 2);
        flushDeletes();
        QCOMPARE(frmVisible::log.destroyed, 1);
        QCOMPARE(frmVisible::existing(), again); // the old one's going does not clear it
    }

    void closeHandlerReachesTheClosingWindow() {
        // Close runs with the window still open: its accessor returns it and makes no
        // new window; closing it again from there does nothing more.
        frmVisible* w = frmVisible::instance();
        frmVisible* seen = nullptr;
        bool openWhileClosing = false;
        frmVisible::log.onClose = [&] {
            seen = frmVisible::instance();
            openWhileClosing = frmVisible::isOpen();
            seen->close();
        };
        QVERIFY(w->close());
        frmVisible::log.onClose = nullptr;
        QCOMPARE(seen, w);
        QVERIFY(openWhileClosing);
        QCOMPARE(frmVisible::log.constructed, 1);
        QCOMPARE(frmVisible::log.closed, 1);
        QVERIFY(!frmVisible::isOpen());
    }

    void cancelCloseKeepsWindow() {
        frmVisible* w = frmVisible::instance();
        frmVisible::log.cancelClose = true;
        QVERIFY(!w->close());
        QCOMPARE(frmVisible::log.closed, 0);
        QVERIFY(w->isVisible());
        flushDeletes();
        QCOMPARE(frmVisible::instance(), w);
        frmVisible::log.cancelClose = false;
        QVERIFY(w->Close());
        QCOMPARE(frmVisible::log.closed, 1);
    }

    // Esc and Ctrl+W close a window as its close box does, wherever its focus is;
    // other keys, and a window whose closing would end the program, stay.
    void keyboardCloses_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes"); // what the window says of itself
        QTest::addColumn<bool>("closed");
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("Esc on the window") << int(Qt::Key_Escape) << none << "window" << true << true;
        QTest::newRow("Esc in a text field") << int(Qt::Key_Escape) << none << "field" << true << true;
        QTest::newRow("Esc on a button") << int(Qt::Key_Escape) << none << "button" << true << true;
        QTest::newRow("Ctrl+W in a text field") << int(Qt::Key_W) << ctrl << "field" << true << true;
        QTest::newRow("W alone is typed") << int(Qt::Key_W) << none << "field" << true << false;
        QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << ctrl << "window" << true << false;
        QTest::newRow("window that stays") << int(Qt::Key_Escape) << none << "field" << false << false;
        QTest::newRow("window that stays, Ctrl+W") << int(Qt::Key_W) << ctrl << "window" << false << false;
        // A key held down since before the window came repeats into it: it went down
        // elsewhere (it closed the window before) and closes nothing here.
        QTest::newRow("Esc repeating from elsewhere") << int(Qt::Key_Escape) << none << "repeat" << true << false;
    }
    void keyboardCloses() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        QFETCH(bool, closed);
        frmKeyed::keyboardCloses = closes;
        frmKeyed* w = frmKeyed::instance();
        QWidget* target = focus == "field" ? static_cast<QWidget*>(w->txtField)
                          : focus == "button" ? static_cast<QWidget*>(w->cmdGo)
                                              : static_cast<QWidget*>(w);
        if (focus == "repeat") {
            QKeyEvent repeated(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
            QApplication::sendEvent(w->txtField, &repeated);
        } else {
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(frmKeyed::isOpen(), !closed);
        QCOMPARE(frmKeyed::log.closed, closed ? 1 : 0);
        if (!closed && focus == "field" && key == Qt::Key_W && modifiers == Qt::NoModifier)
            QCOMPARE(w->txtField->text(), QStringLiteral("w"));
    }

    void closeFromOwnHandlerIsSafe() {
        frmControls::ticks = 0;
        frmControls* w = frmControls::instance();
        w->timTick->setMode(fw::Timer::Multiple);
        QPointer<frmControls> guard(w);
        w->cmdNext->click(); // closes the window from inside its own button handler
        QVERIFY(!frmControls::isOpen());
        QVERIFY(!w->timTick->isActive()); // a closed window's timers stop at once
        const int ticks = frmControls::ticks;
        flushDeletes();
        QVERIFY(guard.isNull());
        QCOMPARE(frmControls::ticks, ticks);
    }

    void designApplied_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("fixed") << 0;
        QTest::newRow("resizable") << 1;
    }
    void designApplied() {
        QFETCH(int, which);
        if (which == 0) {
            frmFixed* w = frmFixed::instance();
            QCOMPARE(w->windowTitle(), QStringLiteral("Fixed & plain"));
            QCOMPARE(w->size(), QSize(480, 320));
            QCOMPARE(w->minimumSize(), QSize(480, 320));
            QCOMPARE(w->maximumSize(), QSize(480, 320));
            const Qt::WindowFlags f = w->windowFlags();
            QVERIFY(!(f & Qt::WindowCloseButtonHint));
            QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
            QVERIFY(f & Qt::CustomizeWindowHint);
            // Centred on the main screen, its frame and all.
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QCOMPARE(w->frameGeometry().center(), screen.center());
        } else {
            frmSized* w = frmSized::instance();
            QCOMPARE(w->size(), QSize(541, 417));
            QCOMPARE(w->minimumSize(), QSize(64, 64));
            QVERIFY(w->maximumWidth() > 541);
            const Qt::WindowFlags f = w->windowFlags();
            QVERIFY(f & Qt::WindowCloseButtonHint);
            QVERIFY(f & Qt::WindowMinimizeButtonHint);
            QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        }
    }

    void openWindowsInCreationOrder() {
        frmHidden* a = frmHidden::instance();
        frmVisible* b = frmVisible::instance();
        frmFixed* c = frmFixed::instance();
        QCOMPARE(fw::openWindows(), (QVector<fw::Window*>{a, b, c}));
        b->close();
        QCOMPARE(fw::openWindows(), (QVector<fw::Window*>{a, c}));
        frmVisible* d = frmVisible::instance();
        QCOMPARE(fw::openWindows(), (QVector<fw::Window*>{a, c, d}));
    }

    void sharedMenuBar() {
        // An empty shared bar gives no menu bar; one with menus gives each window a bar
        // of its own with the same menus.
        QMenuBar empty;
        frmMenus1::bar = &empty;
        frmMenus1* w1 = frmMenus1::instance();
        QVERIFY(!w1->menuWidget());

        QMenuBar shared;
        QMenu* file = shared.addMenu(QStringLiteral("File"));
        QAction* quit = file->addAction(QStringLiteral("Quit"));
        frmMenus1::bar = &shared;
        frmMenus2::bar = &shared;
        w1->close();
        flushDeletes();
        w1 = frmMenus1::instance();
        frmMenus2* w2 = frmMenus2::instance();
        auto* bar1 = qobject_cast<QMenuBar*>(w1->menuWidget());
        auto* bar2 = qobject_cast<QMenuBar*>(w2->menuWidget());
        QVERIFY(bar1 && bar2 && bar1 != bar2 && bar1 != &shared);
        QCOMPARE(bar1->actions().size(), 1);
        QCOMPARE(bar1->actions().first()->menu(), file);
        QCOMPARE(bar2->actions().first()->menu(), file);
        QCOMPARE(file->actions().first(), quit);
        // Closing a window leaves the shared menus alone.
        w1->close();
        flushDeletes();
        QCOMPARE(file->actions().size(), 1);
        QCOMPARE(shared.actions().size(), 1);
        w2->close();
        flushDeletes();
        frmMenus1::bar = frmMenus2::bar = nullptr;
    }

    void registryOrderAndLookup() {
        frmControls* w = frmControls::instance();
        QStringList names;
        QList<int> indexes;
        for (const fw::ControlEntry& e : w->controls()) {
            names << e.name;
            indexes << e.index;
        }
        QCOMPARE(names, (QStringList{"lblTitle", "rbProxy", "rbProxy", "rbProxy", "cmdNext",
                                     "timTick"}));
        QCOMPARE(indexes, (QList<int>{-1, 0, 1, 3, -1, -1}));
        QCOMPARE(w->controls().at(1).kind, fw::ControlKind::RadioButton);

        QCOMPARE(w->control(QStringLiteral("LBLTITLE")), w->lblTitle);
        QCOMPARE(w->control(QStringLiteral("cmdnext")), w->cmdNext);
        QCOMPARE(w->control(QStringLiteral("rbproxy"), 0), w->rbProxy[0]);
        QCOMPARE(w->control(QStringLiteral("RbProxy"), 3), w->rbProxy[2]);
        QCOMPARE(w->control(QStringLiteral("rbProxy"), 2), nullptr);
        QCOMPARE(w->control(QStringLiteral("rbProxy")), nullptr); // array member needs its index
        QCOMPARE(w->control(QStringLiteral("lblTitle"), 0), nullptr);
        QCOMPARE(w->control(QStringLiteral("nothing")), nullptr);

        delete w->cmdNext;
        QCOMPARE(w->control(QStringLiteral("cmdNext")), nullptr);
        QCOMPARE(w->controls().size(), 6);
    }

    void captions_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        const QStringList kinds{"label", "button", "checkbox", "radio", "group", "line",
                                "area", "combo", "editablecombo", "menu", "action"};
        for (const QString& k : kinds) {
            QTest::newRow(qPrintable(k + "/markup")) << k << QStringLiteral("<b>Bold</b> & more");
            QTest::newRow(qPrintable(k + "/plain")) << k << QStringLiteral("Next");
        }
    }
    void captions() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QWidget parent;
        QObject* o = nullptr;
        if (kind == "label") o = new QLabel(QStringLiteral("design"), &parent);
        else if (kind == "button") o = new QPushButton(&parent);
        else if (kind == "checkbox") o = new QCheckBox(&parent);
        else if (kind == "radio") o = new QRadioButton(&parent);
        else if (kind == "group") o = new QGroupBox(&parent);
        else if (kind == "line") o = new QLineEdit(&parent);
        else if (kind == "area") o = new QPlainTextEdit(&parent);
        else if (kind == "combo" || kind == "editablecombo") {
            auto* c = new QComboBox(&parent);
            c->addItems({QStringLiteral("Next"), QStringLiteral("<b>Bold</b> & more"),
                         QStringLiteral("other")});
            c->setCurrentIndex(2);
            c->setEditable(kind == "editablecombo");
            o = c;
        } else if (kind == "menu") o = new QMenu(&parent);
        else if (kind == "action") o = new QAction(&parent);
        QVERIFY(o);
        fw::ControlEntry e;
        e.name = QStringLiteral("ctl");
        e.object = o;
        fw::setControlCaption(e, text);
        QCOMPARE(fw::controlCaption(e), text);
        if (auto* label = qobject_cast<QLabel*>(o)) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(o)) {
            // "&" is shown, not a mnemonic.
            QCOMPARE(button->text().contains(QLatin1String("&&")), text.contains(QLatin1Char('&')));
        }
    }

    void captionOfNothing() {
        fw::ControlEntry e;
        QCOMPARE(fw::controlCaption(e), QString());
        fw::setControlCaption(e, QStringLiteral("x")); // no crash
        fw::Timer t;
        e.object = &t;
        fw::setControlCaption(e, QStringLiteral("x"));
        QCOMPARE(fw::controlCaption(e), QString());
    }

    void designCaptionWithMnemonicReadsWithoutMarker() {
        QPushButton b(QStringLiteral("&Next && more"));
        fw::ControlEntry e;
        e.object = &b;
        QCOMPARE(fw::controlCaption(e), QStringLiteral("Next & more"));
    }
};

QTEST_MAIN(tst_Window)
#include "tst_Window.moc"
