#include "platform/App.h"

#include "platform/Thread.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <vector>

namespace fw {

namespace {
Application* g_app = nullptr;
bool g_quitRequested = false;
int g_quitStatus = 0;
} // namespace

struct Application::Private {
    std::unique_ptr<QApplication> qapp;
    std::vector<std::function<void()>> finalisers;
};

Application::Application(int& argc, char** argv) : d(std::make_unique<Private>()) {
    if (!QApplication::instance()) d->qapp = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(ZENTAVO_VERSION_MAJOR)
                                                .arg(ZENTAVO_VERSION_MINOR)
                                                .arg(ZENTAVO_VERSION_PATCH));
    // Closing the last window does not end the program: the program quits itself.
    QApplication::setQuitOnLastWindowClosed(false);
    g_app = this;
    g_quitRequested = false;
    g_quitStatus = 0;
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

int Application::run() {
    // Open is raised before the loop handles anything, so no other event precedes it.
    Event_Open();
    int status = g_quitStatus;
    if (!g_quitRequested) status = QCoreApplication::exec();
    shutdownThreads();
    for (auto& hook : d->finalisers) hook();
    d->finalisers.clear();
    return status;
}

void Application::addFinalisationHook(std::function<void()> hook) {
    d->finalisers.push_back(std::move(hook));
}

int Application::MajorVersion() { return ZENTAVO_VERSION_MAJOR; }
int Application::MinorVersion() { return ZENTAVO_VERSION_MINOR; }

QString Application::ExecutableFile() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void Application::DoEvents() {
    if (inThread()) {
        yieldPoint();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::YieldToNextThread() { yieldPoint(); }

void Application::quit(int status) {
    g_quitRequested = true;
    g_quitStatus = status;
    // Outside a running loop Qt would keep the exit as a flag that ends every later
    // nested loop (message boxes) at once; run() honours the request itself.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(status);
}

bool Application::quitRequested() { return g_quitRequested; }

} // namespace fw
