#include "startup/frmSplash.h"

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "mainwindow/frmMain.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "settings/frmLocation.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

frmSplash::frmSplash() {
    auto* content = new QWidget(this);
    setCentralWidget(content);

    imgSplash = new QLabel(content);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setGeometry(0, 0, 480, 320);
    imgSplash->setAlignment(Qt::AlignCenter);
    if (const ResourceItems::Picture picture = programsplash())
        imgSplash->setPixmap(QPixmap::fromImage(*picture));
    registerControl(imgSplash, QStringLiteral("imgSplash"), fw::ControlKind::ImageWell);

    // Runs from the moment the window exists.
    timSplash = new fw::Timer(this, QStringLiteral("timSplash"));
    timSplash->Action = [this] { timSplash_Action(); };
    timSplash->setPeriod(3000);
    timSplash->setMode(fw::Timer::Single);
    registerControl(timSplash, QStringLiteral("timSplash"), fw::ControlKind::Timer);
}

fw::WindowDesign frmSplash::windowDesign() {
    fw::WindowDesign d;
    d.title = QString();
    d.width = 480;
    d.height = 320;
    d.placement = fw::WindowPlacement::MainScreenCentered;
    d.frame = fw::WindowFrame::Document;
    d.closeButton = false;
    d.minimizeButton = false;
    d.maximizeButton = false;
    d.resizable = false;
    d.minWidth = 64;
    d.minHeight = 64;
    d.visible = true;
    return d;
}

void frmSplash::Event_Open() { setWindowTitle(modMarquel::mqProgName); }

void frmSplash::timSplash_Action() {
    timSplash->setEnabled(false);
    timSplash->setMode(fw::Timer::Off);
    // The next window is made and shown while the splash is still up (making the main
    // window takes a moment), so that the screen is never empty between the two.
    const QPointer<frmSplash> self(this);
    const QString location =
        modPrefs::getPrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("False"));
    if (!fw::equals(location, QStringLiteral("False"))) {
        if (frmMain* w = frmMain::instance()) w->Show();
    } else if (frmLocation* w = frmLocation::instance()) {
        w->Show();
    }
    // The splash stays in existence, hidden, until quit.
    if (!self) return;
    Hide();
    timSplash->setEnabled(false);
}

bool frmSplash::Event_CancelClose() {
    if (!timSplash->isActive()) return false;
    timSplash_Action();
    return true;
}

void modDoMarquel::launchFull() {
    if (frmSplash* w = frmSplash::instance()) w->Show();
}
