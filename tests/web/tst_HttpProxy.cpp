#include "web/modUsefulFunctions_web.h"

#include "localisation/modLanguages.h"
#include "platform/MsgBox.h"
#include "support/MsgBoxRecorder.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/TlsTestServer.h"

#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;
using namespace modUsefulFunctions;

namespace {

bool accepts(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// tinyproxy on 127.0.0.1 with Basic authentication, configured in a folder of its own.
class TinyProxy {
public:
    TinyProxy(const QString& user, const QString& password) {
        m_port = ScriptedHttpServer::freePort();
        QFile conf(m_dir.filePath("tinyproxy.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 15\nMaxClients 10\nLogLevel Info\n"
                                  "LogFile \"%2\"\nAllow 127.0.0.1\nBasicAuth %3 %4\nDisableViaHeader Yes\n"
                                  "XTinyproxy No\n")
                       .arg(m_port)
                       .arg(m_dir.filePath("tinyproxy.log"), user, password)
                       .toUtf8());
        conf.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start("tinyproxy", {"-d", "-c", conf.fileName()});
        m_process.waitForStarted(5000);
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning && !accepts(m_port))
            QThread::msleep(20);
        m_running = m_process.state() == QProcess::Running && accepts(m_port);
    }
    ~TinyProxy() {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    bool isRunning() const { return m_running; }
    quint16 port() const { return m_port; }
    // What went wrong, for a failed start.
    QString output() {
        QFile log(m_dir.filePath("tinyproxy.log"));
        log.open(QIODevice::ReadOnly);
        return m_process.errorString() + u'\n' + QString::fromLocal8Bit(m_process.readAll()) +
               QString::fromLocal8Bit(log.readAll());
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
};

QString caption(const char* key) { return modLanguages::getCaption(QString::fromLatin1(key)); }

} // namespace

class tst_HttpProxy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void requestThroughProxy_data();
    void requestThroughProxy();
    void tunnelAnswered407();
    void oneProxyBoxAtATime();
    void tinyproxy_data();
    void tinyproxy();
    void tlsThroughTinyproxy();

private:
    void useProxy(quint16 port, bool auth, const QString& user = {}, const QString& password = {});
    void expectProxyBox();

    std::unique_ptr<testsupport::RoadProfile> m_profile;
    std::unique_ptr<testsupport::MsgBoxRecorder> m_boxes;
    int m_hookCalls = 0;
};

void tst_HttpProxy::init() {
    m_profile = std::make_unique<testsupport::RoadProfile>();
    m_boxes = std::make_unique<testsupport::MsgBoxRecorder>();
    m_hookCalls = 0;
    onProxyAuthRequired = [this] { ++m_hookCalls; };
}

void tst_HttpProxy::cleanup() {
    onProxyAuthRequired = nullptr;
    QVERIFY(!m_profile->spoolFileLeft());
    m_boxes.reset();
    m_profile.reset();
}

void tst_HttpProxy::useProxy(quint16 port, bool auth, const QString& user, const QString& password) {
    m_profile->set("iProxy", "3");
    m_profile->set("sProxyServer", "127.0.0.1");
    m_profile->set("iProxyPort", QString::number(port));
    m_profile->set("bProxyAuth", auth ? "True" : "False");
    m_profile->set("sProxyUser", user);
    m_profile->set("sProxyPass", password);
}

// One box with the proxy text, the hook called once after it.
void tst_HttpProxy::expectProxyBox() {
    QCOMPARE(m_boxes->texts(), QStringList{caption("MSG_CONNECTION03")});
    QCOMPARE(caption("MSG_CONNECTION03"),
             QStringLiteral("Your proxy requires authentication.  Please configure your proxy settings and try again."));
    QCOMPARE(m_hookCalls, 1);
}

// The scripted server plays the proxy: the exact bytes it receives, and the log.
void tst_HttpProxy::requestThroughProxy_data() {
    QTest::addColumn<bool>("auth");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("credentials");
    QTest::newRow("no authentication") << false << "user" << "pass" << QByteArray();
    QTest::newRow("Basic") << true << "user" << "pass" << QByteArray("dXNlcjpwYXNz");
    // Longer than 57 bytes: still one line.
    const QString longUser(40, u'u'), longPass(30, u'p');
    QTest::newRow("long credentials, one line")
        << true << longUser << longPass << (longUser + ':' + longPass).toUtf8().toBase64();
    QTest::newRow("UTF-8 credentials") << true << QString::fromUtf8("j\xc3\xb6rg") << "pw"
                                       << QByteArray("asO2cmc6cHc=");
}

void tst_HttpProxy::requestThroughProxy() {
    QFETCH(bool, auth);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, credentials);
    ScriptedHttpServer proxy;
    proxy.setHandler([](const ScriptedHttpServer::Request&) { return Reply::http(200, "via proxy"); });
    useProxy(proxy.port(), auth, user, password);

    QPlainTextEdit log;
    QCOMPARE(getURLSource("http://site.example:8081/a b?q=1", &log, 0, 5), QStringLiteral("via proxy"));
    QByteArray expected = "GET http://site.example:8081/a%20b?q=1 HTTP/1.0\r\nHost: site.example:8081\r\n"
                          "Accept: */*\r\nAccept-Language: en\r\n";
    if (auth) expected += "Proxy-Authorization: Basic " + credentials + "\r\n";
    expected += "\r\n";
    QCOMPARE(proxy.lastRequest().raw, expected);

    QString expectedLog = QStringLiteral("Proxy Server: 127.0.0.1\nProxy Port: %1\n").arg(proxy.port());
    if (auth) expectedLog += "Proxy Authorization: Basic ********\n";
    expectedLog += "\n\nvia proxy\n";
    QCOMPARE(log.toPlainText(), expectedLog);
    QCOMPARE(m_boxes->count(), 0);

    // The picture road sends the address as it is, blanks included.
    QVERIFY(getPictureSource("http://site.example/p q.png", nullptr, 0, 5).isNull());
    QVERIFY(proxy.lastRequest().raw.startsWith("GET http://site.example/p q.png HTTP/1.0\r\n"));
}

// An https address goes through a CONNECT tunnel; the credentials go to the proxy only,
// and its 407 is the road's 407.
void tst_HttpProxy::tunnelAnswered407() {
    ScriptedHttpServer proxy;
    proxy.setHandler([](const ScriptedHttpServer::Request&) {
        return Reply::http(407, "login first", {{"Proxy-Authenticate", "Basic realm=\"x\""}});
    });
    useProxy(proxy.port(), true, "user", "pass");
    QCOMPARE(getURLSource("https://site.example/secret", nullptr, 0, 5), caption("MSG_CONNECTION04"));
    QCOMPARE(proxy.requestCount(), 1);
    const auto request = proxy.lastRequest();
    QCOMPARE(request.method, QByteArray("CONNECT"));
    QCOMPARE(request.target, QByteArray("site.example:443"));
    QCOMPARE(request.header("Proxy-Authorization"), QByteArray("Basic dXNlcjpwYXNz"));
    expectProxyBox();
}

// A download started while the box is up (a timer firing in the box's event loop, say)
// that meets the same 407 shows no second box.
void tst_HttpProxy::oneProxyBoxAtATime() {
    ScriptedHttpServer proxy;
    proxy.setHandler([](const ScriptedHttpServer::Request&) { return Reply::http(407, "login first"); });
    useProxy(proxy.port(), false);
    QStringList boxes, inner;
    fw::setMsgBoxAnswerer([&](const QString& text, fw::MsgBoxButtons) {
        boxes << text;
        if (boxes.size() == 1) inner << getURLSource("http://site.example/b", nullptr, 0, 5);
        return true;
    });
    const QString outer = getURLSource("http://site.example/a", nullptr, 0, 5);
    fw::setMsgBoxAnswerer({});
    QCOMPARE(outer, caption("MSG_CONNECTION04"));
    QCOMPARE(inner, QStringList{caption("MSG_CONNECTION04")});
    QCOMPARE(boxes, QStringList{caption("MSG_CONNECTION03")});
    QCOMPARE(m_hookCalls, 1);
    QCOMPARE(proxy.requestCount(), 2);

    // Once it is closed, the next 407 shows the box again.
    fw::setMsgBoxAnswerer([&](const QString& text, fw::MsgBoxButtons) { boxes << text; return true; });
    (void)getURLSource("http://site.example/c", nullptr, 0, 5);
    fw::setMsgBoxAnswerer({});
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(m_hookCalls, 2);
}

// A real proxy: the right credentials reach the site through it; wrong or missing ones
// give its 407, the box and the proxy window.
void tst_HttpProxy::tinyproxy_data() {
    QTest::addColumn<bool>("auth");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("right credentials") << true << "s3cret" << "site";
    QTest::newRow("no authentication") << false << "s3cret" << "407";
    // tinyproxy refuses wrong credentials with 401, which is a page like any other.
    QTest::newRow("wrong password") << true << "wrong" << "401";
}

void tst_HttpProxy::tinyproxy() {
    QFETCH(bool, auth);
    QFETCH(QString, password);
    QFETCH(QString, outcome);
    TinyProxy proxy("zuser", "s3cret");
    QVERIFY2(proxy.isRunning(), qPrintable(proxy.output()));
    ScriptedHttpServer site;
    site.route("/page?x=1", Reply::http(200, "site page"));
    useProxy(proxy.port(), auth, "zuser", password);

    QPlainTextEdit log;
    const QString result = getURLSource(site.url("/page?x=1"), &log, 0, 10);
    QVERIFY(!log.toPlainText().contains((QStringLiteral("zuser:") + password).toUtf8().toBase64()));
    QCOMPARE(site.requestCount(), outcome == "site" ? 1 : 0);
    if (outcome == "site") {
        QCOMPARE(result, QStringLiteral("site page"));
        QVERIFY(!site.lastRequest().hasHeader("Proxy-Authorization"));
    } else if (outcome == "401") {
        QVERIFY2(result.contains("401 Unauthorized"), qPrintable(result));
    }
    if (outcome != "407") {
        QCOMPARE(m_boxes->count(), 0);
        QCOMPARE(m_hookCalls, 0);
        return;
    }
    QCOMPARE(result, caption("MSG_CONNECTION04"));
    QCOMPARE(result, QStringLiteral("Authentication Required"));
    expectProxyBox();
    // The picture road: the box again, and no picture from the proxy's page.
    m_boxes->clear();
    m_hookCalls = 0;
    QVERIFY(getPictureSource(site.url("/page?x=1"), nullptr, 0, 10).isNull());
    expectProxyBox();
}

void tst_HttpProxy::tlsThroughTinyproxy() {
    testsupport::TlsTestServer tls;
    QVERIFY2(tls.isRunning(), qPrintable(tls.error()));
    tls.addFile("page.html", "secure page");
    qputenv("SSL_CERT_FILE", tls.caFile().toLocal8Bit());
    TinyProxy proxy("zuser", "s3cret");
    QVERIFY2(proxy.isRunning(), qPrintable(proxy.output()));
    useProxy(proxy.port(), true, "zuser", "s3cret");
    const QString result = getURLSource(tls.url("/page.html"), nullptr, 0, 10);
    qunsetenv("SSL_CERT_FILE");
    QCOMPARE(result, QStringLiteral("secure page"));
    QCOMPARE(m_boxes->count(), 0);
    // The credentials went to the proxy only: inside the tunnel the site got the plain
    // request and nothing of them.
    const QList<QByteArray> received = tls.requests();
    QCOMPARE(received.size(), 1);
    QVERIFY2(received.first().startsWith("GET /page.html HTTP/1.0\r\n"), received.first().constData());
    QVERIFY2(!received.first().toLower().contains("proxy-authorization"), received.first().constData());
    QVERIFY(!received.first().contains(QByteArray("zuser:s3cret").toBase64()));
}

QTEST_MAIN(tst_HttpProxy)
#include "tst_HttpProxy.moc"
