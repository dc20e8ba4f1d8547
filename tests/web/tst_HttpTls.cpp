#include "web/modUsefulFunctions_web.h"

#include "support/MsgBoxRecorder.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/TlsTestServer.h"

#include <QtTest>

#include <memory>

using testsupport::ScriptedHttpServer;

namespace {

// Sets or clears an environment variable for the object's lifetime.
class EnvVar {
public:
    EnvVar(const char* name, const QString& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)),
                                                     m_old(qgetenv(name)) {
        if (value.isEmpty()) qunsetenv(name);
        else qputenv(name, value.toLocal8Bit());
    }
    ~EnvVar() {
        if (m_had) qputenv(m_name, m_old);
        else qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// https addresses go over TLS with the certificate checked: against the system's CA
// store, or the file that SSL_CERT_FILE (else CURL_CA_BUNDLE) names.
class tst_HttpTls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_tls.reset(); }
    void fetch_data();
    void fetch();
    void redirectFromPlainToTls();

private:
    std::unique_ptr<testsupport::TlsTestServer> m_tls;
};

void tst_HttpTls::initTestCase() {
    m_tls = std::make_unique<testsupport::TlsTestServer>();
    QVERIFY2(m_tls->isRunning(), qPrintable(m_tls->error()));
    m_tls->addFile("page.html", "secure page");
}

void tst_HttpTls::fetch_data() {
    QTest::addColumn<QString>("sslCertFile"); // "ca": the test's CA, "": unset, else that path
    QTest::addColumn<QString>("curlCaBundle");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trusted through SSL_CERT_FILE") << "ca" << "" << "localhost" << "secure page";
    QTest::newRow("trusted through CURL_CA_BUNDLE") << "" << "ca" << "localhost" << "secure page";
    QTest::newRow("SSL_CERT_FILE before CURL_CA_BUNDLE") << "/etc/ssl/certs/ca-certificates.crt" << "ca"
                                                         << "localhost" << "Connection Error";
    QTest::newRow("not trusted: system store only") << "" << "" << "localhost" << "Connection Error";
    QTest::newRow("name not in the certificate") << "ca" << "" << "127.0.0.1" << "Connection Error";
}

void tst_HttpTls::fetch() {
    QFETCH(QString, sslCertFile);
    QFETCH(QString, curlCaBundle);
    QFETCH(QString, host);
    QFETCH(QString, expected);
    testsupport::RoadProfile profile;
    testsupport::MsgBoxRecorder boxes;
    EnvVar a("SSL_CERT_FILE", sslCertFile == "ca" ? m_tls->caFile() : sslCertFile);
    EnvVar b("CURL_CA_BUNDLE", curlCaBundle == "ca" ? m_tls->caFile() : curlCaBundle);
    QString address = m_tls->url("/page.html");
    address.replace("localhost", host);
    QCOMPARE(modUsefulFunctions::getURLSource(address, nullptr, 0, 5), expected);
    QCOMPARE(boxes.count(), 0);
}

void tst_HttpTls::redirectFromPlainToTls() {
    testsupport::RoadProfile profile;
    EnvVar a("SSL_CERT_FILE", m_tls->caFile());
    ScriptedHttpServer plain;
    plain.route("/go", ScriptedHttpServer::Reply::redirect(301, m_tls->url("/page.html").toUtf8()));
    QCOMPARE(modUsefulFunctions::getURLSource(plain.url("/go"), nullptr, 0, 5), QStringLiteral("secure page"));
}

QTEST_MAIN(tst_HttpTls)
#include "tst_HttpTls.moc"
