#include "mainwindow/frmMain.h"

#include "core/modMarquel.h"
#include "platform/App.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

namespace {
std::unique_ptr<QMenuBar> g_menuBar1;
}

QMenuBar* MenuBar1() {
    if (!g_menuBar1) {
        g_menuBar1 = std::make_unique<QMenuBar>();
        QMenu* file = g_menuBar1->addMenu(QStringLiteral("File"));
        file->setObjectName(QStringLiteral("FileMenu"));
        QAction* quit = file->addAction(QStringLiteral("Quit"));
        quit->setObjectName(QStringLiteral("FileQuit"));
        quit->setShortcut(QKeySequence::Quit);
        QObject::connect(quit, &QAction::triggered, [] { fw::Application::quit(); });
    }
    return g_menuBar1.get();
}

void releaseMenuBar1() { g_menuBar1.reset(); }

frmMain::frmMain() = default;

fw::WindowDesign frmMain::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Zentavo");
    d.width = 1000;
    d.height = 680;
    d.minWidth = 640;
    d.minHeight = 480;
    d.menuBar = MenuBar1();
    return d;
}

void frmMain::Event_Open() {
    setWindowTitle(modMarquel::mqProgramTitle.isEmpty() ? modMarquel::mqProgName
                                                        : modMarquel::mqProgramTitle);
}

void frmMain::initListColumns() {}

void frmMain::Event_Close() { modProgramSpecific::eventFormUnload(); }

void modProgramSpecific::eventFormUnload() { fw::Application::quit(); }
