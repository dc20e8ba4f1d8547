#pragma once
// The application object of this program and the start-up and shutdown passes around
// its event loop.

#include "platform/App.h"

class QMenuBar;

class App : public fw::Application {
public:
    using fw::Application::Application;
    // The one application object, or null before it is made.
    static App* instance();
    // Runs the open sequence and hands over to the start-up routing.
    void Event_Open() override;
};

// The shared menu bar without menus (start-up, help and player windows).
QMenuBar* MenuBarEmpty();

namespace startup {
// The process entry: initialisation pass, event loop, finalisation pass; returns the
// exit status.
int processEntry(int argc, char** argv);
// Gives every module property its initial value.
void initialisationPass();
// Releases module state after the event loop has ended.
void finalisationPass();
// How many times the finalisation pass has run in this process (tests).
int finalisationCount();
} // namespace startup
