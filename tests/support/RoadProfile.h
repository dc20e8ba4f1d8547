#pragma once
// A fresh profile for tests of the download road: its own XDG_DATA_HOME, the program's
// folder with an empty preference store, and the built-in English messages loaded.

#include "support/TestProfile.h"

#include <QString>

namespace testsupport {

class RoadProfile {
public:
    RoadProfile();
    ~RoadProfile();
    RoadProfile(const RoadProfile&) = delete;
    RoadProfile& operator=(const RoadProfile&) = delete;

    // Stores a preference.
    void set(const QString& name, const QString& value);
    // The program's folder.
    QString programFolder() const;
    // Whether a download spool file ("temp.txt") is in the program's folder.
    bool spoolFileLeft() const;

private:
    TestProfile m_profile;
    QString m_oldProgName;
};

} // namespace testsupport
