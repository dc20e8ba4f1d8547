#include "support/TlsTestServer.h"

#include "support/ScriptedHttpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace testsupport {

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

    QDir(m_dir.path()).mkdir("www");
    for (int attempt = 0; attempt < 3 && !m_running; ++attempt) {
        m_port = ScriptedHttpServer::freePort();
        m_server.setWorkingDirectory(m_dir.filePath("www"));
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start("openssl", {"s_server", "-WWW", "-accept", QStringLiteral("127.0.0.1:%1").arg(m_port), "-cert",
                                   m_dir.filePath("server.pem"), "-key", m_dir.filePath("server.key")});
        QByteArray output;
        QDeadlineTimer deadline(10000);
        while (m_server.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            m_server.waitForReadyRead(100);
            output += m_server.readAll();
            if (output.contains("ACCEPT")) {
                m_running = true;
                break;
            }
        }
        if (!m_running) {
            m_error = QString::fromLocal8Bit(output);
            m_server.kill();
            m_server.waitForFinished(2000);
        }
    }
}

TlsTestServer::~TlsTestServer() {
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QString TlsTestServer::caFile() const { return m_dir.filePath("ca.pem"); }

QString TlsTestServer::url(const QString& path) const {
    return QStringLiteral("https://localhost:%1").arg(m_port) + path;
}

void TlsTestServer::addFile(const QString& name, const QByteArray& content) {
    QFile f(QDir(m_dir.filePath("www")).filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

} // namespace testsupport
