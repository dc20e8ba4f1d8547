#include "support/TlsTestServer.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <chrono>
#include <deque>

namespace testsupport {

namespace {

// Keeps the accepted descriptors, so that each becomes a TLS socket rather than a plain one.
class Listener : public QTcpServer {
public:
    std::deque<qintptr> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted.push_back(descriptor); }
};

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

bool TlsTestServer::run(const QStringList& arguments) {
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2").arg(arguments.join(u' '), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

TlsTestServer::TlsTestServer() {
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    QFile ext(m_dir.filePath("server.ext"));
    ext.open(QIODevice::WriteOnly);
    ext.write("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    ext.close();
    if (!run(QStringList{"req", "-x509"} + ec +
             QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Zentavo Test CA",
                         "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                         "keyUsage=critical,keyCertSign,cRLSign"}) ||
        !run(QStringList{"req"} + ec + QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"}) ||
        !run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
              "server.pem", "-days", "2", "-extfile", "server.ext"}))
        return;
    if (!QSslSocket::supportsSsl()) {
        m_error = QStringLiteral("no TLS backend");
        return;
    }

    // 0: starting, 1: listening, -1: failed.
    std::atomic<int> state{0};
    m_thread = std::thread([this, &state] { serve(&state); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (state.load() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m_running = state.load() == 1;
    if (!m_running && m_error.isEmpty()) m_error = QStringLiteral("the TLS server did not start");
}

TlsTestServer::~TlsTestServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void TlsTestServer::serve(std::atomic<int>* state) {
    const QSslCertificate certificate(readFile(m_dir.filePath("server.pem")), QSsl::Pem);
    const QSslKey key(readFile(m_dir.filePath("server.key")), QSsl::Ec, QSsl::Pem);
    Listener listener;
    if (certificate.isNull() || key.isNull() || !listener.listen(QHostAddress::LocalHost, 0)) {
        m_error = QStringLiteral("TLS server: %1").arg(certificate.isNull() || key.isNull()
                                                           ? QStringLiteral("certificate or key unreadable")
                                                           : listener.errorString());
        state->store(-1);
        return;
    }
    m_port = listener.serverPort();
    state->store(1); // nothing touches `state` after this: the constructor stops waiting

    while (!m_stop.load()) {
        if (listener.accepted.empty() && !listener.waitForNewConnection(50)) continue;
        if (listener.accepted.empty()) continue;
        const qintptr descriptor = listener.accepted.front();
        listener.accepted.pop_front();

        QSslSocket socket;
        if (!socket.setSocketDescriptor(descriptor)) continue;
        socket.setLocalCertificate(certificate);
        socket.setPrivateKey(key);
        socket.startServerEncryption();
        if (!socket.waitForEncrypted(5000)) continue; // a client that does not trust us

        // The request may have come with the end of the handshake: take what is there
        // before waiting for more.
        QByteArray raw = socket.readAll();
        while (!raw.contains("\r\n\r\n") && !raw.contains("\n\n") && socket.waitForReadyRead(5000))
            raw += socket.readAll();
        const qsizetype end = raw.indexOf("\r\n\r\n");
        if (end >= 0) raw.truncate(end + 4);
        QByteArray target = raw.left(raw.indexOf('\n')).split(' ').value(1);
        QByteArray reply;
        {
            std::lock_guard lock(m_mutex);
            m_requests.append(raw);
            const QString name = QString::fromUtf8(target.mid(1));
            if (target.startsWith('/') && m_files.contains(name))
                reply = "HTTP/1.0 200 ok\r\nContent-type: text/html\r\n\r\n" + m_files.value(name);
            else
                reply = "HTTP/1.0 404 Not Found\r\nContent-type: text/plain\r\n\r\nnot found";
        }
        socket.write(reply);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
        }
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState) socket.waitForDisconnected(2000);
    }
}

QString TlsTestServer::caFile() const { return m_dir.filePath("ca.pem"); }

QString TlsTestServer::url(const QString& path) const {
    return QStringLiteral("https://localhost:%1").arg(m_port) + path;
}

void TlsTestServer::addFile(const QString& name, const QByteArray& content) {
    std::lock_guard lock(m_mutex);
    m_files.insert(name, content);
}

QList<QByteArray> TlsTestServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace testsupport
