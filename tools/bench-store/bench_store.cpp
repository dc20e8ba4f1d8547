// Timing of the channel-database writes and reads at directory size: 10,000 channel
// and 30,000 feed upserts, one call (one connection, one commit) each, first as
// inserts and then as updates, and the read of one channel's feeds. Not a test:
// nothing is asserted. Runs in a temporary data folder.
//
//   bench_store [--no-index] [channels]

#include "core/modMarquel.h"
#include "platform/Database.h"
#include "store/Store.h"
#include "store/modTV.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr int FeedsPerChannel = 3;

bool upsertChannel(const QString& db, int id, int round) {
    return modTV::dbAddUpdateChannel(
        db, id, QStringLiteral("Channel %1 r%2").arg(id).arg(round), QStringLiteral("TV"),
        QStringLiteral("English"), 1, 10, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), id % 50 == 0,
        QStringLiteral("Music"), QStringLiteral("Some notes"), 3,
        QStringLiteral("http://img.example/%1.png").arg(id), false, false);
}

bool upsertFeed(const QString& db, int feedId, int channelId, int round) {
    const QString none = QStringLiteral("");
    return modTV::dbAddUpdateFeed(
        db, feedId, channelId,
        QStringLiteral("http://media.example/%1/%2.m3u8").arg(feedId).arg(round),
        QStringLiteral("Source"), false, true, false, false, feedId % 4 == 0,
        QStringLiteral("site"), none, none, none, none, false, false, none, none, none, none, none,
        none, QStringLiteral("All"), false);
}

void report(const char* what, qint64 ns, int calls) {
    std::printf("%-44s %9.1f ms total %9.1f us/call\n", what, double(ns) / 1e6,
                double(ns) / 1e3 / calls);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool indexes = true;
    int channels = 10000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-index") == 0)
            indexes = false;
        else
            channels = qMax(1, std::atoi(argv[i]));
    }
    const int feeds = channels * FeedsPerChannel;

    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    modMarquel::mqProgName = QStringLiteral("ZentavoBench");
    store::Databases dbs;
    store::dbCreateDBTV(dbs, true);
    if (!indexes) {
        fw::Database db(dbs.dbTV);
        db.Connect();
        db.SQLExecute(
            QStringLiteral("DROP INDEX idx_tblChannels_channel_id; DROP INDEX idx_tblFeeds_feed_id;"
                           "DROP INDEX idx_tblFeeds_channel_id; DROP INDEX idx_tblData_name;"));
        db.Commit();
    }
    std::printf("%d channels, %d feeds, lookup indexes %s\n", channels, feeds,
                indexes ? "on" : "off");

    QElapsedTimer t;
    int failures = 0;
    for (int round = 1; round <= 2; ++round) {
        t.start();
        for (int id = 1; id <= channels; ++id)
            failures += !upsertChannel(dbs.dbTV, id, round);
        report(round == 1 ? "channel upserts (insert)" : "channel upserts (update)",
               t.nsecsElapsed(), channels);
        t.start();
        // Feeds arrive interleaved over the channels, as an update reply lists them.
        for (int f = 1; f <= feeds; ++f)
            failures += !upsertFeed(dbs.dbTV, f, (f - 1) % channels + 1, round);
        report(round == 1 ? "feed upserts (insert)" : "feed upserts (update)", t.nsecsElapsed(),
               feeds);
    }

    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(1, channels);
    const int lookups = 2000;
    const QString feedQuery = QStringLiteral("select * from tblFeeds where channel_id=?");
    qint64 rows = 0;
    {
        fw::Database db(dbs.dbTV);
        db.Connect();
        t.start();
        for (int i = 0; i < lookups; ++i)
            rows += db.SQLSelect(feedQuery, {pick(rng)}).RecordCount();
        report("one channel's feeds, open connection", t.nsecsElapsed(), lookups);
    }
    t.start();
    for (int i = 0; i < lookups; ++i) {
        fw::Database db(dbs.dbTV);
        db.Connect();
        rows += db.SQLSelect(feedQuery, {pick(rng)}).RecordCount();
    }
    report("one channel's feeds, own connection", t.nsecsElapsed(), lookups);
    t.start();
    for (int i = 0; i < lookups; ++i)
        store::getTVDBData(dbs, QStringLiteral("site_fileIdent"), QString());
    report("getTVDBData (own connection)", t.nsecsElapsed(), lookups);

    std::printf("rows read %lld (expected %d), failed upserts %d\n", rows,
                2 * lookups * FeedsPerChannel, failures);
    return failures == 0 ? 0 : 1;
}
