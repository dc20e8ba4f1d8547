#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace fw {

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString sharedDataFolder() { return userDataFolder(); }

QString resourcesFolder() {
    QString exeFolder;
    if (QCoreApplication::instance()) {
        exeFolder = QCoreApplication::applicationDirPath();
    } else {
        const QFileInfo exe(QStringLiteral("/proc/self/exe"));
        exeFolder = QFileInfo(exe.canonicalFilePath()).absolutePath();
    }
    return QDir::cleanPath(exeFolder + QStringLiteral("/../Resources"));
}

bool ensureFolder(const QString& path) {
    if (path.isEmpty()) return false;
    if (QFileInfo(path).isDir()) return true;
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

bool writeFileAtomically(const QString& path, const QByteArray& data) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    // Never fall back to writing the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Without commit() the destructor removes the temporary file.
    if (file.write(data) != data.size()) return false;
    return file.commit();
}

} // namespace fw
