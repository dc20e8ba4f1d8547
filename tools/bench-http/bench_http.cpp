// Throughput of the download road against a scripted server on 127.0.0.1:
// requests per second for small pages and MB/s for one large body, both through the
// whole road (getURLSource: preference reads, socket, worker thread) and through the
// socket alone (fw::HttpSocket::perform on the calling thread).
//
//   bench_http [small-requests] [large-megabytes]     (defaults: 500 and 64)

#include "platform/HttpSocket.h"
#include "platform/Thread.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"
#include "web/modUsefulFunctions_web.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using testsupport::ScriptedHttpServer;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int small = argc > 1 ? std::atoi(argv[1]) : 500;
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : 64;

    testsupport::RoadProfile profile;
    ScriptedHttpServer server;
    const QByteArray page(2048, 'p');
    const QByteArray large(qsizetype(megabytes) * 1024 * 1024, 'L');
    server.route("/small", ScriptedHttpServer::Reply::http(200, page));
    server.route("/large", ScriptedHttpServer::Reply::http(200, large));

    auto requestsPerSecond = [&](const char* what, auto&& fetch) {
        QElapsedTimer t;
        t.start();
        int ok = 0;
        for (int i = 0; i < small; ++i) ok += fetch() == page.size();
        const double s = t.nsecsElapsed() / 1e9;
        std::printf("%-34s %8.0f requests/s  (%d of %d complete, 2 KiB each)\n", what, small / s, ok, small);
    };
    auto megabytesPerSecond = [&](const char* what, auto&& fetch) {
        QElapsedTimer t;
        t.start();
        const qsizetype got = fetch();
        const double s = t.nsecsElapsed() / 1e9;
        std::printf("%-34s %8.1f MB/s        (%lld of %lld bytes)\n", what, got / s / 1e6, (long long)got,
                    (long long)large.size());
    };

    // The large body is past the road's default bound, which a caller raises as the
    // directory update does.
    const qint64 bound = large.size() + 1;
    const fw::CancelToken never;
    fw::HttpSocket socket;
    socket.setRequestHeader("Accept", "*/*");
    requestsPerSecond("small page, socket alone", [&] {
        return fw::HttpSocket::perform(socket.request(server.url("/small"), 30), never).body.size();
    });
    requestsPerSecond("small page, getURLSource", [&] {
        return modUsefulFunctions::getURLSource(server.url("/small"), nullptr, 0, 30).size();
    });
    megabytesPerSecond("large body, socket alone", [&] {
        return fw::HttpSocket::perform(socket.request(server.url("/large"), 120, bound), never).body.size();
    });
    megabytesPerSecond("large body, getURLSource", [&] {
        return modUsefulFunctions::getURLSource(server.url("/large"), nullptr, 0, 120, nullptr, bound).size();
    });
    fw::shutdownThreads();
    return 0;
}
