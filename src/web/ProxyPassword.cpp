#include "web/ProxyPassword.h"

#include "core/modPrefs.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <optional>

namespace ProxyPassword {

namespace {

const QString kService = QStringLiteral("Zentavo");
const QString kKey = QStringLiteral("proxy");
const QString kPrefsKey = QStringLiteral("sProxyPass");

// A missing D-Bus service can stall a keychain call; this bounds every wait.
constexpr int kKeychainTimeoutMs = 10000;

enum class Availability { Unknown, Keychain, SessionOnly };

struct State {
    Availability availability = Availability::Unknown;
    // The password as this session knows it, for the store it belongs to.
    std::optional<QString> value;
    QString valueFor;
    bool migrating = false;
    Backend backend;
};

State& state() {
    static State s;
    return s;
}

// The cached value belongs to one preference store; another store (a test profile)
// starts without one.
void syncStore() {
    State& s = state();
    if (s.valueFor != modPrefs::DBPrefs) {
        s.value.reset();
        s.valueFor = modPrefs::DBPrefs;
    }
}

// Starts the job and waits for its end or the time-out; true when it ended. A job that
// did not end deletes itself whenever it does.
bool runJob(QKeychain::Job* job) {
    if (!QCoreApplication::instance()) {
        delete job;
        return false;
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never a plain-text file instead of the keychain
    job->setKey(kKey);
    QEventLoop loop;
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(kKeychainTimeoutMs);
    job->start();
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
    }
    return done;
}

ReadResult keychainRead(QString& password) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    if (!runJob(job)) return ReadResult::Unavailable;
    ReadResult result = ReadResult::Unavailable;
    if (job->error() == QKeychain::NoError) {
        password = job->textData();
        result = ReadResult::Found;
    } else if (job->error() == QKeychain::EntryNotFound) {
        result = ReadResult::NotFound;
    }
    delete job;
    return result;
}

bool keychainWrite(const QString& password) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setTextData(password);
    if (!runJob(job)) return false;
    const bool ok = job->error() == QKeychain::NoError;
    delete job;
    return ok;
}

ReadResult backendRead(QString& password) {
    const Backend& b = state().backend;
    return b.read ? b.read(password) : keychainRead(password);
}

bool backendWrite(const QString& password) {
    const Backend& b = state().backend;
    return b.write ? b.write(password) : keychainWrite(password);
}

} // namespace

void migrateFromPrefs() {
    State& s = state();
    const QString store = modPrefs::DBPrefs;
    if (store.isEmpty() || s.migrating || !QFileInfo::exists(store)) return;
    syncStore();
    fw::Database db(store);
    if (!db.Connect()) return;
    const fw::RecordSet rs =
        db.SQLSelect(QStringLiteral("select Value from prefs where Name=?"), {kPrefsKey});
    if (!rs.isValid()) return;
    if (rs.RecordCount() == 0) return;
    // The first row is the one the store's reader would have returned.
    const QString old = rs.Field(QStringLiteral("Value")).StringValue();
    s.migrating = true;
    write(old);
    s.migrating = false;
    db.SQLExecute(QStringLiteral("PRAGMA secure_delete=ON"));
    db.SQLExecute(QStringLiteral("delete from prefs where Name=?"), {kPrefsKey});
    db.Commit();
    db.Close();
}

QString read() {
    State& s = state();
    syncStore();
    // An old row wins over what the session knew: it is the newest value written.
    migrateFromPrefs();
    if (s.value) return *s.value;
    QString password;
    if (s.availability != Availability::SessionOnly) {
        switch (backendRead(password)) {
        case ReadResult::Found: s.availability = Availability::Keychain; break;
        case ReadResult::NotFound:
            s.availability = Availability::Keychain;
            password.clear();
            break;
        case ReadResult::Unavailable:
            s.availability = Availability::SessionOnly;
            password.clear();
            break;
        }
    }
    s.value = password;
    return password;
}

void write(const QString& password) {
    State& s = state();
    syncStore();
    s.value = password;
    if (s.availability == Availability::SessionOnly) return;
    s.availability = backendWrite(password) ? Availability::Keychain : Availability::SessionOnly;
}

bool isSessionOnly() { return state().availability == Availability::SessionOnly; }

QString sessionOnlyNotice() {
    return QStringLiteral("No system keychain is available: the password is kept for this "
                          "session only.");
}

void setBackendForTests(Backend backend) {
    state().backend = std::move(backend);
    resetSessionForTests();
}

void resetSessionForTests() {
    State& s = state();
    s.availability = Availability::Unknown;
    s.value.reset();
    s.valueFor.clear();
    s.migrating = false;
}

} // namespace ProxyPassword
