#pragma once
// A local HTTPS server for tests: `openssl s_server -WWW` on 127.0.0.1, serving the
// files added to its folder, with a certificate for "localhost" signed by a CA that
// the object makes (caFile(); nothing trusts it unless the test says so).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TlsTestServer {
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool isRunning() const { return m_running; }
    QString error() const { return m_error; }
    QString caFile() const;
    quint16 port() const { return m_port; }
    // "https://localhost:<port>" + path
    QString url(const QString& path) const;
    // A file the server answers "GET /<name>" with (status 200).
    void addFile(const QString& name, const QByteArray& content);

private:
    bool run(const QStringList& arguments);

    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_error;
};

} // namespace testsupport
