#include "support/RoadProfile.h"

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"

#include <QDir>
#include <QFile>

namespace testsupport {

RoadProfile::RoadProfile() : m_oldProgName(modMarquel::mqProgName) {
    if (modMarquel::mqProgName.isEmpty()) modMarquel::mqProgName = QStringLiteral("ZentavoTest");
    modPrefs::setDBPaths();
    modPrefs::createDatabase();
    if (modLanguages::aMessages.isEmpty()) modLanguages::setMessages();
}

RoadProfile::~RoadProfile() {
    modPrefs::DBPrefs.clear();
    modMarquel::mqProgName = m_oldProgName;
}

void RoadProfile::set(const QString& name, const QString& value) {
    modPrefs::savePrefsData(name, value);
}

QString RoadProfile::programFolder() const {
    return modUsefulFunctions::getProgramFolder();
}

bool RoadProfile::spoolFileLeft() const {
    return QFile::exists(QDir(programFolder()).filePath(QStringLiteral("temp.txt")));
}

} // namespace testsupport
