#include "support/MainWindowFixture.h"

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modIcons.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <QCoreApplication>

namespace testsupport {

MainWindowFixture::MainWindowFixture() : m_profile(std::make_unique<TestProfile>()) {
    modDoMarquel::doMarquel();
    modLanguages::setMessages();
    modLanguages::aLangData.clear();
    modLanguages::strLangShort = QStringLiteral("en");
    modPrefs::setDBPaths();
    modPrefs::createDatabase();
}

MainWindowFixture::~MainWindowFixture() {
    if (frmMain::isOpen()) {
        frmMain* w = frmMain::instance();
        for (fw::Thread* t : {w->threadLoad, w->threadLoadLoading, w->ThreadFeed}) t->Kill();
    }
    fw::runThreadsUntilIdle(5000);
    for (fw::Window* w : fw::openWindows()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    fw::runThreadsUntilIdle(5000);
    modIcons::releaseIcons();
    modLanguages::aLangData.clear();
    modPrefs::DBPrefs.clear();
    m_profile.reset();
}

frmMain* MainWindowFixture::window() {
    const bool opening = !frmMain::isOpen();
    frmMain* w = frmMain::instance();
    if (opening) {
        w->timStart->setMode(fw::Timer::Off);
        w->threadLoadLoading->Kill();
        w->threadLoad->Kill();
        fw::runThreadsUntilIdle(5000);
    }
    return w;
}

} // namespace testsupport
