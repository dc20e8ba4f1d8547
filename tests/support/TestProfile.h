#pragma once
// A fresh, empty user profile for one test: XDG_DATA_HOME points at a temporary
// folder for the object's lifetime.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TestProfile {
public:
    TestProfile();
    ~TestProfile();
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;
    QString dataHome() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace testsupport
