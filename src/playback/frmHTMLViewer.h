#pragma once
// The hidden page renderer: a window that is never shown, whose HTML viewer loads a
// page with the web engine (its scripts run, its sound is muted) and puts the main
// document's source, as the engine received it, into the main window's mailbox
// frmMain.htmlViewerSource ("ERROR" for an empty document).

#include "platform/Window.h"

#include <functional>

namespace fw {
class HTMLViewer;
class Timer;
} // namespace fw

class frmHTMLViewer : public fw::SingleWindow<frmHTMLViewer> {
    Q_OBJECT
public:
    frmHTMLViewer();
    static fw::WindowDesign windowDesign();

    void HTMLViewer1_DocumentComplete(const QString& url);
    void Timer1_Action();
    // The main document's source as the engine received it, or "ERROR" when it is
    // empty; handed to `done` once the engine has given it.
    void getHTMLViewerSource(std::function<void(const QString&)> done);

    fw::HTMLViewer* HTMLViewer1 = nullptr;
    fw::Timer* Timer1 = nullptr;
};
