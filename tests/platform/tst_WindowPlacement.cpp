// Where windows open, on a desk of two screens side by side: a small one (1024 x 768,
// the main screen) and a wide one to its right. Every window opens on the screen that
// holds the main window, inside that screen; a window whose design gives no place is
// centred on the main window, and a window too large for its screen shrinks toward its
// least size.

#include "platform/Window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QRect kSmall(0, 0, 1024, 768);
const QRect kWide(1024, 0, 1600, 900);
constexpr int kFrame = 2; // the offscreen platform's window frame, on every side

QRect frameOf(const QWidget* w) { return w->frameGeometry(); }

// The program's main window: larger than the small screen, as the main window is.
class frmAnchor : public fw::SingleWindow<frmAnchor> {
public:
    static inline int leastWidth = 840;
    static inline int toolbarWidth = 0; // a toolbar of buttons this wide in all, or none
    frmAnchor() {
        setMainWindow(this);
        if (toolbarWidth <= 0) return;
        auto* bar = new QToolBar(this);
        for (int i = 0; i < toolbarWidth / 100; ++i) {
            auto* button = new QToolButton(bar);
            button->setFixedWidth(100);
            bar->addWidget(button);
        }
        addToolBar(Qt::TopToolBarArea, bar);
        auto* central = new QWidget(this);
        setCentralWidget(central);
        new QVBoxLayout(central);
    }
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.width = 1120;
        d.height = 740;
        d.minWidth = leastWidth;
        d.minHeight = 560;
        d.placement = fw::WindowPlacement::Default;
        return d;
    }
};

// A window whose design gives no place (the players, the update's progress).
class frmPlain : public fw::SingleWindow<frmPlain> {
public:
    static inline int width = 428;
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.width = width;
        d.height = 238;
        d.placement = fw::WindowPlacement::Default;
        return d;
    }
};

// A window centred on the main screen (Help, About, Settings).
class frmCentred : public fw::SingleWindow<frmCentred> {
public:
    static inline bool resizable = true;
    static inline int width = 600;
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.width = width;
        d.height = 400;
        d.minWidth = 300;
        d.minHeight = 200;
        d.resizable = resizable;
        d.placement = fw::WindowPlacement::MainScreenCentered;
        return d;
    }
};

// A window laid out around one label, whose text a translation may lengthen.
class frmWorded : public fw::SingleWindow<frmWorded> {
public:
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.width = 400;
        d.height = 200;
        d.minWidth = 100;
        d.minHeight = 100;
        d.placement = fw::WindowPlacement::MainScreenCentered;
        return d;
    }
    frmWorded() {
        auto* central = new QWidget(this);
        setCentralWidget(central);
        auto* layout = new QVBoxLayout(central);
        lblText = new QLabel(QStringLiteral("Short"), central);
        layout->addWidget(lblText);
    }
    QLabel* lblText;
};

template <typename T>
void closeWindow() {
    if (T* w = T::existing()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's frame put at `at` (its top left), shown.
frmAnchor* mainWindowAt(const QPoint& at) {
    frmAnchor* main = frmAnchor::instance();
    main->move(at);
    return main;
}

QRect centredOn(const QRect& frame, const QPoint& centre) {
    QRect r(frame);
    r.moveCenter(centre);
    return r;
}

} // namespace

class tst_WindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kSmall);
        // The frame the offscreen platform draws around a window, in the rectangles below.
        QWidget probe;
        probe.show();
        QCOMPARE(probe.frameGeometry().size() - probe.size(), QSize(2 * kFrame, 2 * kFrame));
    }
    void cleanup() {
        closeWindow<frmPlain>();
        closeWindow<frmCentred>();
        closeWindow<frmWorded>();
        closeWindow<frmAnchor>();
        frmAnchor::leastWidth = 840;
        frmAnchor::toolbarWidth = 0;
        frmPlain::width = 428;
        frmCentred::resizable = true;
        frmCentred::width = 600;
    }

    // The main window opens on the main screen; larger than it, it shrinks toward its
    // least size and never leaves its left edge (menus, first buttons) off screen. Its
    // toolbar asks for the room of all its buttons only as far as the screen has it (a
    // language of longer captions): the rest go to the toolbar's overflow.
    void mainWindowFitsItsScreen_data() {
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("toolbar");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("shrinks to the screen") << 840 << 0 << QRect(0, 12, 1024, 744);
        QTest::newRow("least size wider than the screen") << 1100 << 0 << QRect(0, 12, 1104, 744);
        QTest::newRow("toolbar within the screen") << 840 << 900 << QRect(0, 12, 1024, 744);
        QTest::newRow("toolbar wider than the screen") << 840 << 1200 << QRect(0, 12, 1024, 744);
    }
    void mainWindowFitsItsScreen() {
        QFETCH(int, least);
        QFETCH(int, toolbar);
        QFETCH(QRect, frame);
        frmAnchor::leastWidth = least;
        frmAnchor::toolbarWidth = toolbar;
        frmAnchor* main = frmAnchor::instance();
        QCOMPARE(frameOf(main), frame);
        if (toolbar > 0) QVERIFY(main->minimumWidth() >= qMin(toolbar, kSmall.width() - 2 * kFrame));
    }

    // Every window opens on the main window's screen, inside it: centred on the main
    // window where its design gives no place, else on the screen's middle.
    void windowsOpenOnTheMainWindowsScreen_data() {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<bool>("centredDesign");
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("frame"); // null: centred on the main window
        const QPoint onWide(1024 + 200, 100);
        QTest::newRow("no place: on the main window") << onWide << false << 428 << QRect();
        QTest::newRow("centred: on the main window's screen")
            << onWide << true << 600 << centredOn(QRect(0, 0, 604, 404), kWide.center());
        QTest::newRow("main window on the small screen")
            << QPoint(0, 14) << true << 600 << centredOn(QRect(0, 0, 604, 404), kSmall.center());
        // Its middle near the wide screen's right edge: the window would cross off it.
        QTest::newRow("main window at the desk's edge")
            << QPoint(kWide.right() - 560, 100) << false << 428 << QRect(kWide.right() - 431, 351, 432, 242);
        // Its middle on the small screen: the window stays on that one, not across both.
        QTest::newRow("main window across both screens")
            << QPoint(1024 - 700, 14) << false << 428 << QRect(1024 - 432, 265, 432, 242);
        QTest::newRow("larger than the screen: shrinks")
            << onWide << true << 2000 << QRect(kWide.left(), 248, 1600, 404);
    }
    void windowsOpenOnTheMainWindowsScreen() {
        QFETCH(QPoint, mainAt);
        QFETCH(bool, centredDesign);
        QFETCH(int, width);
        QFETCH(QRect, frame);
        frmAnchor* main = mainWindowAt(mainAt);
        if (frame.isNull()) frame = centredOn(QRect(0, 0, width + 2 * kFrame, 242), frameOf(main).center());
        fw::Window* w = nullptr;
        if (centredDesign) {
            frmCentred::width = width;
            w = frmCentred::instance();
        } else {
            frmPlain::width = width;
            w = frmPlain::instance();
        }
        QCOMPARE(frameOf(w), frame);
    }

    // Without a main window (the start-up windows) a window opens on the main screen.
    void withoutMainWindowOnTheMainScreen_data() {
        QTest::addColumn<bool>("hadOne");
        QTest::newRow("never one") << false;
        QTest::newRow("main window closed") << true;
    }
    void withoutMainWindowOnTheMainScreen() {
        QFETCH(bool, hadOne);
        if (hadOne) {
            mainWindowAt(kWide.topLeft() + QPoint(100, 100));
            closeWindow<frmAnchor>();
        }
        QCOMPARE(frameOf(frmPlain::instance()), centredOn(QRect(0, 0, 432, 242), kSmall.center()));
    }

    // A longer text grows the window as far as it needs, inside its screen where it
    // fits; once the text is short again the window has its size and place back.
    void grownWindowStaysOnItsScreen_data() {
        QTest::addColumn<int>("letters");
        QTest::newRow("grows within the screen") << 90;
        QTest::newRow("grows past the screen's width") << 220;
    }
    void grownWindowStaysOnItsScreen() {
        QFETCH(int, letters);
        mainWindowAt(kWide.topLeft() + QPoint(100, 100));
        frmWorded* w = frmWorded::instance();
        w->move(kWide.right() - w->frameGeometry().width() - 10, 300); // near the edge
        QCoreApplication::processEvents();
        const QRect before = w->geometry();
        w->lblText->setText(QString(letters, QLatin1Char('W')));
        QTRY_VERIFY(w->width() > before.width());
        const QRect frame = frameOf(w);
        if (frame.width() <= kWide.width()) QVERIFY(kWide.contains(frame));
        else QCOMPARE(frame.left(), kWide.left());
        w->lblText->setText(QStringLiteral("Short"));
        QTRY_COMPARE(w->size(), before.size());
    }

    // A window of fixed size keeps it: too large for the screen, its top left shows.
    void fixedWindowKeepsItsSize() {
        frmCentred::resizable = false;
        frmCentred::width = 1200;
        mainWindowAt(QPoint(0, 14));
        QCOMPARE(frameOf(frmCentred::instance()), QRect(0, 182, 1204, 404));
    }
};

int main(int argc, char** argv) {
    // Two screens for the offscreen platform, side by side.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [
        {"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
        {"name": "wide", "x": 1024, "y": 0, "width": 1600, "height": 900, "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    tst_WindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowPlacement.moc"
