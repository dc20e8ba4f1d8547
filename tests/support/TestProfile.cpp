#include "support/TestProfile.h"

#include <QStandardPaths>
#include <QtGlobal>

namespace testsupport {

TestProfile::TestProfile() {
    m_hadPrevious = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
}

TestProfile::~TestProfile() {
    if (m_hadPrevious) qputenv("XDG_DATA_HOME", m_previous);
    else qunsetenv("XDG_DATA_HOME");
}

} // namespace testsupport
