#include "feeds/FeedRecords.h"

#include "channels/HomeViewRead.h"
#include "channels/RegionFilter.h"
#include "platform/Database.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "store/Store.h"
#include "store/StoreDb.h"

namespace feeds {

QList<std::shared_ptr<clsFeed>> readFeeds(const FeedReading& reading) {
    fw::Database db;
    if (!store::detail::connectExisting(db, reading.channelDatabase)) return {nullptr};
    fw::RecordSet rs = db.SQLSelect(QStringLiteral("SELECT * FROM tblFeeds WHERE channel_id = ?"),
                                    {qint64(reading.channelId)});
    db.Close();
    if (!rs.isValid()) return {nullptr};
    // The list sites' definitions, read once for all feeds of the channel, and only for a
    // channel that has a list feed.
    bool anyList = false;
    for (fw::RecordSet probe = rs; !probe.atEnd(); probe.MoveNext())
        anyList = anyList || probe.Field(QStringLiteral("feed_list")).BooleanValue();
    const store::DataSnapshot definitions =
        anyList ? store::DataSnapshot::read(reading.channelDatabase) : store::DataSnapshot();

    QList<std::shared_ptr<clsFeed>> feeds(rs.RecordCount() + 1);
    qsizetype next = 0;
    for (; !rs.atEnd(); rs.MoveNext()) {
        if (rs.Field(QStringLiteral("feed_offline")).BooleanValue()) continue;
        std::shared_ptr<clsFeed> f = channels::feedFromRow(rs, reading.channelName, definitions);
        if (!channels::isFeedShown(f->Locale, reading.hideOtherRegions, reading.region)) f->id = -1;
        if (f->id != -1) feeds[next++] = std::move(f);
        fw::yieldPoint();
    }
    return feeds;
}

} // namespace feeds
