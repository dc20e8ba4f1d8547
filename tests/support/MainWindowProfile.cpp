#include "support/MainWindowProfile.h"

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "platform/Thread.h"
#include "platform/Window.h"

#include <QCoreApplication>

namespace testsupport {

MainWindowProfile::MainWindowProfile() {
    modDoMarquel::doMarquel();
    modLanguages::setMessages();
    modPrefs::setDBPaths();
    modPrefs::createDatabase();
}

MainWindowProfile::~MainWindowProfile() {
    for (fw::Window* w : fw::openWindows()) delete w;
    fw::runThreadsUntilIdle(5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    modPrefs::DBPrefs.clear();
}

} // namespace testsupport
