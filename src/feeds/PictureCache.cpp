#include "feeds/PictureCache.h"

#include "core/modUsefulFunctions.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace feeds {

QString cacheFileFor(const QString& key) {
    QString name = key;
    for (const QChar c : QStringLiteral(" .:/\\'\",?;`~")) name.remove(c);
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!safe.match(name).hasMatch()) return {};
    const QString program = modUsefulFunctions::getProgramFolder();
    if (program.isEmpty() || !QFileInfo(program).isDir()) return {};
    QDir folder(program);
    folder.mkpath(QStringLiteral("cache")); // a failure shows as a file that never opens
    return folder.filePath(QStringLiteral("cache/") + name + QStringLiteral(".tmp"));
}

QImage readCachedPicture(const QString& file) { return fw::readPictureFile(file); }

bool writeCachedPicture(const QImage& picture, const QString& file) {
    if (picture.isNull() || file.isEmpty()) return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (!picture.save(&out, "JPEG")) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace feeds
