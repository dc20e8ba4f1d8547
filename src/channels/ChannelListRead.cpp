#include "channels/ChannelListRead.h"

#include "channels/RegionFilter.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "store/StoreDb.h"
#include "store/clsVideo.h"

#include <QHash>

namespace channels {

namespace {

// Lists of more channels than this read all feeds in one pass; shorter ones look each
// channel's feeds up by its id.
constexpr int kScanFeedsFrom = 2000;

const QString kFeedsOfChannel =
    QStringLiteral("select feed_id, feed_offline, feed_locale from tblFeeds where channel_id=?");
const QString kAllFeeds =
    QStringLiteral("select channel_id, feed_id, feed_offline, feed_locale from tblFeeds");

FeedRow feedRow(const fw::RecordSet& rs, int first) {
    return FeedRow{qint32(rs.IdxField(first).IntegerValue()), rs.IdxField(first + 1).BooleanValue(),
                   rs.IdxField(first + 2).StringValue()};
}

} // namespace

Columns::Columns(const fw::RecordSet& rs, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        int found = -1;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (fw::equals(rs.columnName(i), QLatin1String(name))) {
                found = i;
                break;
            }
        }
        m_index.append(found);
    }
}

namespace {
enum ChannelColumn {
    Id,
    Name,
    Type,
    Category,
    Language,
    Favorites,
    Rating,
    Featured,
    Notes,
    Votes,
    Image,
    Favorite,
    MyRating,
    Offline
};
} // namespace

Columns channelColumns(const fw::RecordSet& rs) {
    return Columns(rs, {"channel_id", "channel_name", "channel_type", "channel_category",
                        "channel_language", "channel_favorites", "channel_rating",
                        "channel_featured", "channel_notes", "channel_votes", "channel_image",
                        "channel_favorite", "channel_myrating", "channel_offline"});
}

bool isOfflineChannel(const fw::RecordSet& rs, const Columns& col) {
    return col.at(rs, Offline).BooleanValue();
}

std::shared_ptr<clsVideo> channelFromRow(const fw::RecordSet& rs, const Columns& col,
                                         const NameFixes& fixes) {
    auto cam = std::make_shared<clsVideo>();
    cam->id = qint32(col.at(rs, Id).IntegerValue());
    cam->Name = fixes.apply(col.at(rs, Name).StringValue());
    cam->Type = col.at(rs, Type).StringValue();
    cam->Category = col.at(rs, Category).StringValue();
    cam->Language = col.at(rs, Language).StringValue();
    cam->Favorites = qint32(col.at(rs, Favorites).IntegerValue());
    cam->TotalRating = qint32(col.at(rs, Rating).IntegerValue());
    cam->Featured = col.at(rs, Featured).BooleanValue();
    cam->Description = fixes.apply(col.at(rs, Notes).StringValue());
    cam->TotalVotes = qint32(col.at(rs, Votes).IntegerValue());
    cam->ImageURL = col.at(rs, Image).StringValue();
    cam->Favorite = col.at(rs, Favorite).BooleanValue();
    cam->MyRating = qint32(col.at(rs, MyRating).IntegerValue());
    cam->Rating = cam->TotalVotes < 1 ? 0.0 : double(cam->TotalRating) / double(cam->TotalVotes);
    return cam;
}

ListRows readListRows(const QString& dbTV, const ChannelStatement& statement,
                      const fw::CancelToken& token) {
    ListRows out;
    fw::Database db;
    if (!store::detail::connectExisting(db, dbTV)) return out;
    out.channels = db.SQLSelect(statement.sql, statement.params);
    if (!out.channels.isValid()) return out;
    out.ok = true;
    const Columns col(out.channels, {"channel_id"});
    const int count = out.channels.RecordCount();
    out.feeds.resize(count);

    if (count > kScanFeedsFrom) {
        // One pass in table order keeps each channel's feeds in the order of the lookup
        // by id: by rowid.
        QHash<qint32, QVector<FeedRow>> byChannel;
        const fw::RecordSet all = db.SQLSelect(kAllFeeds);
        for (fw::RecordSet rs = all; rs.isValid() && !rs.EOF_(); rs.MoveNext())
            byChannel[qint32(rs.IdxField(1).IntegerValue())].append(feedRow(rs, 2));
        fw::RecordSet rs = out.channels;
        for (int i = 0; i < count && !token.isCancelled(); ++i, rs.MoveNext())
            out.feeds[i] = byChannel.value(qint32(col.at(rs, 0).IntegerValue()));
    } else {
        fw::RecordSet rs = out.channels;
        for (int i = 0; i < count && !token.isCancelled(); ++i, rs.MoveNext()) {
            fw::RecordSet feeds =
                db.SQLSelect(kFeedsOfChannel, {qint32(col.at(rs, 0).IntegerValue())});
            for (; feeds.isValid() && !feeds.EOF_(); feeds.MoveNext())
                out.feeds[i].append(feedRow(feeds, 1));
        }
    }
    db.Close();
    return out;
}

ListResult loadChannelList(const QString& dbTV, const ChannelStatement& statement,
                           const ListFilter& filter, const fw::CancelToken& token) {
    ListResult out;
    const ListRows rows = readListRows(dbTV, statement, token);
    if (token.isCancelled()) return out;
    out.counts = buildChannelList(
        rows, filter, [&out](std::shared_ptr<clsVideo> cam) { out.cams.append(std::move(cam)); });
    return out;
}

ListCounts buildChannelList(const ListRows& rows, const ListFilter& filter,
                            const std::function<void(std::shared_ptr<clsVideo>)>& add) {
    ListCounts counts;
    if (!rows.ok) return counts;
    const Columns col = channelColumns(rows.channels);
    fw::RecordSet rs = rows.channels;
    for (int i = 0; !rs.EOF_(); ++i, rs.MoveNext()) {
        const QVector<FeedRow>& feeds = rows.feeds.value(i);
        if (isOfflineChannel(rs, col)) continue;
        std::shared_ptr<clsVideo> cam = channelFromRow(rs, col, filter.fixes);

        // One slot more than there are feed rows; kept feeds fill it from the front.
        cam->Feeds = QList<std::shared_ptr<clsFeed>>(feeds.size() + 1);
        int kept = 0;
        for (const FeedRow& f : feeds) {
            if (!f.offline) {
                if (!isFeedShown(f.locale, filter.regional, filter.regionCode)) {
                    ++counts.skipped;
                } else if (!filter.favoritesOnly || filter.favorites.isFavorite(cam->id)) {
                    auto feed = std::make_shared<clsFeed>();
                    feed->id = f.id;
                    feed->Locale = f.locale;
                    cam->Feeds[kept++] = std::move(feed);
                }
            }
        }
        if (kept == 0) {
            ++counts.withoutFeeds;
            continue;
        }
        add(std::move(cam));
    }
    return counts;
}

} // namespace channels
