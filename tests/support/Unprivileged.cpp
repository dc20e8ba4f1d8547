#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

namespace testsupport {

Unprivileged runUnprivileged(QString* output) {
    if (::geteuid() != 0) return Unprivileged::Here;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) return Unprivileged::Unavailable;
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag(); tag && *tag)
        test += QLatin1Char(':') + QString::fromUtf8(tag);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QDir::tempPath());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // root's, not the child's
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QDir::tempPath());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                          QStringLiteral("--clear-groups"), QStringLiteral("--"),
                          QCoreApplication::applicationFilePath(), test});
    if (!child.waitForStarted()) return Unprivileged::Unavailable;
    child.waitForFinished(-1);
    const QString printed = QString::fromLocal8Bit(child.readAll());
    if (output) *output = printed;
    // The test program never ran (it lies where "nobody" cannot reach it).
    if (!printed.contains(QStringLiteral("Totals:"))) return Unprivileged::Unavailable;
    // The child could not make its case either.
    if (printed.contains(QStringLiteral("SKIP   :"))) return Unprivileged::Unavailable;
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? Unprivileged::Passed
                                                                                 : Unprivileged::Failed;
}

} // namespace testsupport
