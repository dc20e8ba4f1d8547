#pragma once
// A fresh profile for tests that open the main window: its own XDG_DATA_HOME, the
// branding settings, the built-in English messages and an empty preference store. At
// its end every window is closed and the cooperative threads have finished.

#include "support/TestProfile.h"

namespace testsupport {

class MainWindowProfile {
public:
    MainWindowProfile();
    ~MainWindowProfile();
    MainWindowProfile(const MainWindowProfile&) = delete;
    MainWindowProfile& operator=(const MainWindowProfile&) = delete;

private:
    TestProfile m_profile;
};

} // namespace testsupport
