#pragma once
// A local HTTPS server for tests on 127.0.0.1, with a certificate for "localhost" signed
// by a CA that the object makes (caFile(); nothing trusts it unless the test says so).
// It serves the files added to it and records every request it received, so that a test
// can check what reached the site (through a proxy's tunnel, for instance). It runs on an
// OS thread of its own, so it answers while the test's thread is blocked in a transfer.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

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
    // A file the server answers "GET /<name>" with (status 200); other paths get a 404.
    void addFile(const QString& name, const QByteArray& content);
    // Each request received over an established TLS session, raw, up to and including
    // the empty line.
    QList<QByteArray> requests() const;

private:
    bool run(const QStringList& arguments);
    void serve(std::atomic<int>* state);

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_error;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QMap<QString, QByteArray> m_files;
    QList<QByteArray> m_requests;
};

} // namespace testsupport
