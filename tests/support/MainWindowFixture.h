#pragma once
// The main window on a fresh profile, for tests of what happens inside it: branding and
// messages set up, a temporary XDG_DATA_HOME with its preference store, and on the way
// out every window closed, the cooperative threads ended and the shared state released.

#include "support/TestProfile.h"

#include <memory>

class frmMain;

namespace testsupport {

class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    // The window (created and opened on first use), with its start-up loads stopped
    // (the home view and the start timer), so that a test's own steps run alone.
    frmMain* window();

private:
    std::unique_ptr<TestProfile> m_profile;
};

} // namespace testsupport
