#include "support/DesktopScreen.h"

#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

void useDesktopScreen() {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    // Read when the application is made: the folder stays until the program ends.
    static QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                  "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

} // namespace testsupport
