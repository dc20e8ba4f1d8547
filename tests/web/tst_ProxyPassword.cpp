#include "web/ProxyPassword.h"

#include "core/modPrefs.h"
#include "platform/Database.h"
#include "support/RoadProfile.h"
#include "web/modUsefulFunctions_web.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// An in-memory keychain that answers, or one that does not.
struct FakeKeychain {
    bool available = true;
    std::optional<QString> stored;
    int reads = 0;
    int writes = 0;

    ProxyPassword::Backend backend() {
        return {[this](QString& password) {
                    ++reads;
                    if (!available) return ProxyPassword::ReadResult::Unavailable;
                    if (!stored) return ProxyPassword::ReadResult::NotFound;
                    password = *stored;
                    return ProxyPassword::ReadResult::Found;
                },
                [this](const QString& password) {
                    ++writes;
                    if (!available) return false;
                    stored = password;
                    return true;
                }};
    }
};

QByteArray storeBytes() {
    QFile f(modPrefs::DBPrefs);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

bool hasPrefsRow(const QString& name) {
    return modPrefs::getPrefsData(name, QStringLiteral("<no row>")) != QLatin1String("<no row>");
}

} // namespace

class tst_ProxyPassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::RoadProfile>();
        m_keychain = FakeKeychain{};
    }
    void cleanup() {
        ProxyPassword::setBackendForTests({});
        m_profile.reset();
    }

    void keptInKeychainNotInStore() {
        ProxyPassword::setBackendForTests(m_keychain.backend());
        ProxyPassword::write(QStringLiteral("s3cr3t-pw"));
        QCOMPARE(m_keychain.stored, std::optional<QString>(QStringLiteral("s3cr3t-pw")));
        QVERIFY(!ProxyPassword::isSessionOnly());
        QVERIFY(!hasPrefsRow(QStringLiteral("sProxyPass")));
        QVERIFY(!storeBytes().contains("s3cr3t-pw"));

        // A new session reads it back from the keychain; the road gets it.
        ProxyPassword::resetSessionForTests();
        QCOMPARE(ProxyPassword::read(), QStringLiteral("s3cr3t-pw"));
        QCOMPARE(modUsefulFunctions::proxyPassword(), QStringLiteral("s3cr3t-pw"));
        QCOMPARE(m_keychain.reads, 1); // the session keeps what it read
    }

    void emptyKeychainGivesEmptyPassword() {
        ProxyPassword::setBackendForTests(m_keychain.backend());
        QCOMPARE(ProxyPassword::read(), QString());
        QVERIFY(!ProxyPassword::isSessionOnly());
    }

    void sessionOnlyWithoutKeychain() {
        m_keychain.available = false;
        ProxyPassword::setBackendForTests(m_keychain.backend());
        QCOMPARE(ProxyPassword::read(), QString());
        QVERIFY(ProxyPassword::isSessionOnly());
        ProxyPassword::write(QStringLiteral("pw1"));
        ProxyPassword::write(QStringLiteral("pw2"));
        QCOMPARE(ProxyPassword::read(), QStringLiteral("pw2"));
        // Once it failed, the keychain is not asked again (a stalling one would stall
        // every download).
        QCOMPARE(m_keychain.reads + m_keychain.writes, 1);
        QVERIFY(!hasPrefsRow(QStringLiteral("sProxyPass")));
        QVERIFY(!storeBytes().contains("pw2"));
    }

    // The real QtKeychain on a machine without a usable Secret Service: it does not
    // hang, and the password lives for the session.
    void realKeychainWithoutService() {
        if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a D-Bus session is present; this checks the machine without one");
        QElapsedTimer clock;
        clock.start();
        ProxyPassword::write(QStringLiteral("session-pw"));
        QCOMPARE(ProxyPassword::read(), QStringLiteral("session-pw"));
        QVERIFY(ProxyPassword::isSessionOnly());
        QVERIFY(clock.elapsed() < 15000);
    }

    void oldStoreRowIsMoved_data() {
        QTest::addColumn<bool>("keychainAvailable");
        QTest::newRow("to the keychain") << true;
        QTest::newRow("to the session") << false;
    }
    void oldStoreRowIsMoved() {
        QFETCH(bool, keychainAvailable);
        m_keychain.available = keychainAvailable;
        m_keychain.stored = QStringLiteral("older-keychain-pw");
        ProxyPassword::setBackendForTests(m_keychain.backend());
        m_profile->set(QStringLiteral("sProxyPass"), QStringLiteral("old-plain-pw"));
        m_profile->set(QStringLiteral("sProxyUser"), QStringLiteral("bob"));

        QCOMPARE(modUsefulFunctions::proxyPassword(), QStringLiteral("old-plain-pw"));
        QVERIFY(!hasPrefsRow(QStringLiteral("sProxyPass")));
        QCOMPARE(modPrefs::getPrefsData(QStringLiteral("sProxyUser"), {}), QStringLiteral("bob"));
        // Secure delete: the old text does not linger in the file's free pages.
        QVERIFY(!storeBytes().contains("old-plain-pw"));
        QCOMPARE(ProxyPassword::isSessionOnly(), !keychainAvailable);
        if (keychainAvailable)
            QCOMPARE(m_keychain.stored, std::optional<QString>(QStringLiteral("old-plain-pw")));
    }

    void migrationWithoutStoreTouchesNothing() {
        ProxyPassword::setBackendForTests(m_keychain.backend());
        m_keychain.stored = QStringLiteral("kept");
        QFile::remove(modPrefs::DBPrefs);
        ProxyPassword::migrateFromPrefs();
        QCOMPARE(m_keychain.writes, 0);
        QCOMPARE(ProxyPassword::read(), QStringLiteral("kept"));
    }

private:
    std::unique_ptr<testsupport::RoadProfile> m_profile;
    FakeKeychain m_keychain;
};

QTEST_MAIN(tst_ProxyPassword)
#include "tst_ProxyPassword.moc"
