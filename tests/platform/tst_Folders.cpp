#include "platform/Folders.h"
#include "support/TestProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
// resourcesFolder() as found before the application object exists.
QString g_resourcesWithoutApp;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writePlain(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Limits the size of files this process may write, for the lifetime of the object.
// The limit binds root too, so it makes a write fail where permissions would not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};
} // namespace

class tst_Folders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataFoldersFollowXdgDataHome();
    void resourcesFolderBesideBin();
    void defaultFolderIsTheExecutablesWhereverStarted();
    void ensureFolder_data();
    void ensureFolder();
    void atomicWriteReplacesWhole();
    void atomicWriteFailsWhereParentIsAFile();
    void failedAtomicWriteKeepsOldFile();
};

void tst_Folders::dataFoldersFollowXdgDataHome() {
    QString first;
    {
        testsupport::TestProfile profile;
        first = fw::userDataFolder();
        QCOMPARE(QDir(first).canonicalPath(), QDir(profile.dataHome()).canonicalPath());
        QCOMPARE(fw::sharedDataFolder(), first);
    }
    testsupport::TestProfile other;
    QCOMPARE(QDir(fw::userDataFolder()).canonicalPath(), QDir(other.dataHome()).canonicalPath());
    QVERIFY(fw::userDataFolder() != first);
    QCOMPARE(fw::sharedDataFolder(), fw::userDataFolder());
}

void tst_Folders::resourcesFolderBesideBin() {
    // Tests are built in <build>/bin; the build puts the resources in <build>/Resources.
    const QDir bin(QCoreApplication::applicationDirPath());
    QCOMPARE(bin.dirName(), QStringLiteral("bin"));
    const QString expected = QDir::cleanPath(bin.absolutePath() + QStringLiteral("/../Resources"));
    QCOMPARE(fw::resourcesFolder(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(g_resourcesWithoutApp, expected);
}

void tst_Folders::defaultFolderIsTheExecutablesWhereverStarted() {
    const QString exeFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    const QString oldCwd = QDir::currentPath();
    for (const QString& start : {QStringLiteral("/"), QDir::tempPath()}) {
        QVERIFY(QDir::setCurrent(start));
        QCOMPARE(fw::defaultFolder(), exeFolder);
    }
    QVERIFY(QDir::setCurrent(oldCwd));
    // Two levels above it there is a folder (for the translator's "Files").
    QDir up(fw::defaultFolder());
    QVERIFY(up.cdUp() && up.cdUp());

    fw::setDefaultFolderForTesting(QStringLiteral("/elsewhere"));
    QCOMPARE(fw::defaultFolder(), QStringLiteral("/elsewhere"));
    fw::setDefaultFolderForTesting(QString());
    QCOMPARE(fw::defaultFolder(), exeFolder);
}

void tst_Folders::ensureFolder_data() {
    QTest::addColumn<QString>("relative"); // under the temporary folder
    QTest::addColumn<bool>("result");
    QTest::newRow("new") << "a" << true;
    QTest::newRow("nested") << "a/b/c" << true;
    QTest::newRow("existing") << "." << true;
    QTest::newRow("is a file") << "file" << false;
    QTest::newRow("under a file") << "file/sub" << false;
}

void tst_Folders::ensureFolder() {
    QFETCH(QString, relative);
    QFETCH(bool, result);
    QTemporaryDir dir;
    QVERIFY(writePlain(dir.filePath(QStringLiteral("file")), "x"));
    const QString path = dir.filePath(relative);
    QCOMPARE(fw::ensureFolder(path), result);
    QCOMPARE(QFileInfo(path).isDir(), result);
    QVERIFY(!fw::ensureFolder(QString()));
}

void tst_Folders::atomicWriteReplacesWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.txt"));
    QVERIFY(fw::writeFileAtomically(path, "first version, rather long"));
    QCOMPARE(readAll(path), QByteArray("first version, rather long"));
    QVERIFY(fw::writeFileAtomically(path, "short"));
    QCOMPARE(readAll(path), QByteArray("short"));
    QVERIFY(fw::writeFileAtomically(path, QByteArray()));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(readAll(path), QByteArray());
    // Nothing is left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"prefs.txt"});
}

void tst_Folders::atomicWriteFailsWhereParentIsAFile() {
    QTemporaryDir dir;
    const QString parent = dir.filePath(QStringLiteral("plain"));
    QVERIFY(writePlain(parent, "old"));
    QVERIFY(!fw::writeFileAtomically(parent + QStringLiteral("/child.txt"), "new"));
    QVERIFY(QFileInfo(parent).isFile());
    QCOMPARE(readAll(parent), QByteArray("old"));
    QVERIFY(!fw::writeFileAtomically(QString(), "new"));
}

void tst_Folders::failedAtomicWriteKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    const QByteArray old = "the old content";
    QVERIFY(writePlain(path, old));
    bool written = true;
    {
        // The new content is larger than this process may write.
        FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        written = fw::writeFileAtomically(path, QByteArray(1 << 20, 'n'));
    }
    QVERIFY(!written);
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
}

int main(int argc, char** argv) {
    g_resourcesWithoutApp = fw::resourcesFolder();
    QCoreApplication app(argc, argv);
    tst_Folders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Folders.moc"
