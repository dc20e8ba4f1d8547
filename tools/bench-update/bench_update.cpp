// Timing of the directory update at directory size: a local service serves a reply of
// 50,000 channels and 150,000 feeds; the first update runs into an empty channel
// database, the second updates every row; both through the main window's update with
// its progress window (offscreen). The limit is a plain insert of the same rows in one
// transaction with the SQLite C API. The big case is a first update from a reply of
// 250 MB (the same kind of records, more of them) in a process of its own, which
// reports its peak resident memory. The service runs in a process of its own too, so
// that its copies of the replies count in no update's memory. Not a test: nothing is
// asserted.
//
//   bench_update [channels]

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Thread.h"
#include "support/DirectoryService.h"
#include "support/UpdateReplies.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFeedsPerChannel = 3;
constexpr qint64 kBigReplyBytes = 250LL * 1024 * 1024;

// The paths where the service process serves its replies.
const QByteArray kFirstPath = "/round1.asp";
const QByteArray kSecondPath = "/round2.asp";
const QByteArray kBigPath = "/big.asp";

void line(const char* name, int records, qint64 ms) {
    std::printf("case=%s records=%d ms=%lld\n", name, records, static_cast<long long>(ms));
    std::fflush(stdout);
}

qint64 timedUpdate(frmMain* w, const QString& address) {
    w->CamListURL = address;
    QElapsedTimer clock;
    clock.start();
    w->UpdateNow();
    fw::runThreadsUntilIdle(600000);
    return clock.elapsed();
}

// The same rows as the generated reply, inserted in one transaction with prepared
// statements: the floor under the update's writing.
qint64 plainInsert(const QString& file, int channels) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK) return -1;
    const char* channelSql =
        "insert into tblChannels (channel_id, channel_name, channel_type, channel_language, "
        "channel_favorites, channel_rating, channel_adddate, channel_featured, channel_category, "
        "channel_notes, channel_votes, channel_image, channel_offline, channel_favorite) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    const char* feedSql =
        "insert into tblFeeds (feed_id, channel_id, feed_url, feed_source, feed_offline, "
        "feed_video, feed_web, feed_embed, feed_list, feed_list_ident, feed_catURL, "
        "feed_VideoURL, feed_searchURL, feed_QuerySearch, feed_InputCat, feed_InputSearch, "
        "feed_fileIdent, feed_nameIdent, feed_catList, feed_pagetype, feed_descrIdent, "
        "feed_imageIdent, feed_locale, feed_noembed) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    sqlite3_stmt* ch = nullptr;
    sqlite3_stmt* fe = nullptr;
    sqlite3_prepare_v2(db, channelSql, -1, &ch, nullptr);
    sqlite3_prepare_v2(db, feedSql, -1, &fe, nullptr);
    auto text = [](sqlite3_stmt* s, int i, const std::string& t) {
        sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
    };
    QElapsedTimer clock;
    clock.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int feedId = 1;
    for (int c = 1; c <= channels; ++c) {
        sqlite3_reset(ch);
        sqlite3_bind_int(ch, 1, c);
        text(ch, 2, "Channel " + std::to_string(c) + " round 1");
        text(ch, 3, "TV");
        text(ch, 4, "English");
        sqlite3_bind_int(ch, 5, 3);
        sqlite3_bind_int(ch, 6, 12);
        text(ch, 7, "2011-05-01 10:20:30");
        sqlite3_bind_int(ch, 8, 0);
        text(ch, 9, "Music");
        text(ch, 10, "Notes of Channel " + std::to_string(c) + " round 1");
        sqlite3_bind_int(ch, 11, 4);
        text(ch, 12, "http://img.example/" + std::to_string(c) + ".png");
        sqlite3_bind_int(ch, 13, 0);
        sqlite3_bind_int(ch, 14, 0);
        sqlite3_step(ch);
        for (int f = 0; f < kFeedsPerChannel; ++f, ++feedId) {
            sqlite3_reset(fe);
            sqlite3_bind_int(fe, 1, feedId);
            sqlite3_bind_int(fe, 2, c);
            text(fe, 3, "http://media.example/" + std::to_string(feedId) + "/1.m3u8");
            text(fe, 4, "Source");
            for (int i : {5, 7, 8, 9, 15, 24}) sqlite3_bind_int(fe, i, 0);
            for (int i : {6, 16}) sqlite3_bind_int(fe, i, 1);
            text(fe, 10, "");
            text(fe, 11, "http://cat.example/");
            text(fe, 12, "http://video.example/");
            text(fe, 13, "http://search.example/");
            text(fe, 14, "q");
            text(fe, 17, "file script");
            text(fe, 18, "name script");
            text(fe, 19, "News|news,Sport|sport,");
            text(fe, 20, "html");
            text(fe, 21, "descr script");
            text(fe, 22, "image script");
            text(fe, 23, "All");
            sqlite3_step(fe);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const qint64 ms = clock.elapsed();
    sqlite3_finalize(ch);
    sqlite3_finalize(fe);
    sqlite3_close(db);
    return ms;
}

// The peak resident memory of this process in MB (VmHWM), or -1.
qint64 peakResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : status.readAll().split('\n')) {
        if (!l.startsWith("VmHWM:")) continue;
        return l.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

// A generated directory whose reply is a little under `bytes` long.
QByteArray directoryOfBytes(qint64 bytes) {
    int channels = 1000;
    QByteArray body = testsupport::generatedDirectory(channels, kFeedsPerChannel, 1);
    // Longer ids make later channels longer: two rounds of scaling come close enough.
    for (int round = 0; round < 2; ++round) {
        channels = int(double(channels) * double(bytes) / double(body.size()) * 0.998);
        body = testsupport::generatedDirectory(channels, kFeedsPerChannel, 1);
    }
    return body;
}

// The service process: serves the two rounds of `channels` channels and the big reply,
// prints its address, and runs until it is ended.
int serve(QApplication& app, int channels) {
    using testsupport::DirectoryService;
    DirectoryService service;
    const auto serveBody = [&](const QByteArray& path, const QByteArray& body) {
        const DirectoryService::Reply reply = DirectoryService::Reply::http(200, body);
        service.addPath(path, [reply](const DirectoryService::Call&) { return reply; });
    };
    serveBody(kFirstPath, testsupport::generatedDirectory(channels, kFeedsPerChannel, 1));
    serveBody(kSecondPath, testsupport::generatedDirectory(channels, kFeedsPerChannel, 2));
    QByteArray big = directoryOfBytes(kBigReplyBytes);
    serveBody(kBigPath, big);
    std::printf("%s %lld\n", qPrintable(service.baseUrl()), static_cast<long long>(big.size()));
    std::fflush(stdout);
    big = QByteArray();
    return app.exec();
}

void setUpProfile(const QTemporaryDir& data) {
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    modDoMarquel::doMarquel();
    modLanguages::setMessages();
    modPrefs::setDBPaths();
    modPrefs::createDatabase();
}

frmMain* mainWindowWithEmptyDatabase() {
    frmMain* w = frmMain::instance();
    fw::runThreadsUntilIdle(2000);
    QFile::remove(w->dbTV());
    w->dbCreateDBTV(true);
    return w;
}

// The big case, in a process of its own: a first update from the big reply.
int bigCase(const QString& address, qint64 replyBytes) {
    QTemporaryDir data;
    setUpProfile(data);
    frmMain* w = mainWindowWithEmptyDatabase();
    const qint64 ms = timedUpdate(w, address);
    std::printf("case=big reply_mb=%lld ms=%lld peak_rss_mb=%lld\n",
                static_cast<long long>(replyBytes / (1024 * 1024)), static_cast<long long>(ms),
                static_cast<long long>(peakResidentMb()));
    std::fflush(stdout);
    delete w;
    fw::runThreadsUntilIdle(2000);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--serve")) return serve(app, args.value(2).toInt());
    if (args.value(1) == QLatin1String("--big"))
        return bigCase(args.value(2), args.value(3).toLongLong());
    const int channels = argc > 1 ? qMax(1, std::atoi(argv[1])) : 50000;
    const int records = channels * (1 + kFeedsPerChannel);

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(app.applicationFilePath(),
                 {QStringLiteral("--serve"), QString::number(channels)});
    if (!server.waitForReadyRead(600000)) return 1;
    const QStringList served = QString::fromUtf8(server.readLine()).trimmed().split(u' ');
    const QString base = served.value(0);
    const qint64 bigBytes = served.value(1).toLongLong();

    QTemporaryDir data;
    setUpProfile(data);
    frmMain* w = mainWindowWithEmptyDatabase();
    const QString limitFile = data.path() + QStringLiteral("/limit.DAT");
    QFile::copy(w->dbTV(), limitFile);

    line("first", records, timedUpdate(w, base + QLatin1String(kFirstPath)));
    line("second", records, timedUpdate(w, base + QLatin1String(kSecondPath)));
    line("limit", records, plainInsert(limitFile, channels));
    delete w;
    fw::runThreadsUntilIdle(2000);

    QProcess big;
    big.setProcessChannelMode(QProcess::ForwardedChannels);
    big.start(app.applicationFilePath(), {QStringLiteral("--big"), base + QLatin1String(kBigPath),
                                          QString::number(bigBytes)});
    big.waitForFinished(-1);
    server.kill();
    server.waitForFinished();
    return 0;
}
