#include "support/Unprivileged.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

namespace testsupport {

namespace {

// In the environment of the re-run: it is the unprivileged run of a root run.
const QString kRerunMark = QStringLiteral("ZENTAVO_UNPRIVILEGED_RERUN");

// Whether this user reads every file of the build's Resources folder, which the cases
// read (the seed directory, the shipped languages, the pictures). Starting the program
// proves nothing of it: in a home folder of mode 700 the program may start where its
// build cannot be read, and a single file may be its owner's alone.
bool readsTheBuild() {
    const QDir folder(fw::resourcesFolder());
    if (!folder.exists() || !folder.isReadable()) return false;
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) return false;
    }
    return true;
}

} // namespace

Unprivileged runUnprivileged(QString* output) {
    if (::geteuid() != 0) {
        // The re-run can make its case only where it reads what the build holds.
        if (qEnvironmentVariableIsSet(qPrintable(kRerunMark)) && !readsTheBuild())
            return Unprivileged::Unavailable;
        return Unprivileged::Here;
    }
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
    env.insert(kRerunMark, QStringLiteral("1"));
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
