#pragma once
// The application object: owns the Qt application, raises Open once when the
// event loop starts, and runs the finalisation hooks after the loop has ended.

#include <QString>
#include <functional>
#include <memory>

class QApplication;

namespace fw {

class Application {
public:
    Application(int& argc, char** argv);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one registered application object (null before one is made).
    static Application* instance();

    // Raised once when the event loop starts, before any other event is handled.
    virtual void Event_Open() {}

    // Raises Open, runs the event loop until quit, then the finalisation hooks
    // (in the order they were added). Returns the loop's exit status.
    int run();

    // A hook run once after the event loop has ended.
    void addFinalisationHook(std::function<void()> hook);

    // The program's version numbers, from the project version.
    static int MajorVersion();
    static int MinorVersion();
    // The program's executable file (absolute path).
    static QString ExecutableFile();

    // Pumps pending events. Inside a cooperative thread it is also a switch point.
    static void DoEvents();
    // Gives the other cooperative threads a turn (a switch point).
    static void YieldToNextThread();
    // Asks the event loop to end; honoured also when asked during Open.
    static void quit(int status = 0);
    static bool quitRequested();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace fw
