#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace fw {

namespace {

QString g_defaultFolderForTesting;

QString executableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.canonicalFilePath()).absolutePath();
}

} // namespace

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString sharedDataFolder() { return userDataFolder(); }

QString resourcesFolder() {
    return QDir::cleanPath(executableFolder() + QStringLiteral("/../Resources"));
}

QString defaultFolder() {
    if (!g_defaultFolderForTesting.isEmpty()) return g_defaultFolderForTesting;
    return executableFolder();
}

void setDefaultFolderForTesting(const QString& folder) { g_defaultFolderForTesting = folder; }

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
