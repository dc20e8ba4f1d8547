#include "support/ChannelDirectory.h"

#include "platform/Database.h"

namespace testsupport {

namespace {

const QString kChannelInsert = QStringLiteral(
    "insert into tblChannels (channel_id, channel_name, channel_type, channel_language, "
    "channel_favorites, channel_rating, channel_adddate, channel_featured, channel_category, "
    "channel_notes, channel_votes, channel_image, channel_offline, channel_favorite, "
    "channel_myrating) values (?, ?, ?, ?, ?, ?, '2024-01-01 00:00:00', ?, ?, ?, ?, '', ?, ?, ?)");
const QString kFeedInsert = QStringLiteral(
    "insert into tblFeeds (feed_id, channel_id, feed_url, feed_source, feed_offline, feed_video, "
    "feed_web, feed_embed, feed_list, feed_list_ident, feed_catURL, feed_VideoURL, "
    "feed_searchURL, feed_QuerySearch, feed_InputCat, feed_inputSearch, feed_fileIdent, "
    "feed_nameIdent, feed_catList, feed_pagetype, feed_descrIdent, feed_imageIdent, "
    "feed_locale, feed_noembed) values (?, ?, ?, 'Source', ?, 1, 0, 0, ?, ?, '', '', '', '', 0, "
    "0, '', '', '', '', '', '', ?, 0)");

QVariantList channelValues(const FixtureChannel& c) {
    return {c.id,       c.name,  c.type,  c.language, c.favorites, c.rating,  c.featured,
            c.category, c.notes, c.votes, c.offline,  c.favorite,  c.myRating};
}

QVariantList feedValues(const FixtureFeed& f) {
    return {f.id, f.channelId, f.url, f.offline, f.list, f.listIdent, f.locale};
}

template <typename Row, typename Values>
bool insertAll(const QString& dbTV, const QString& sql, const QVector<Row>& rows, Values values) {
    fw::Database db(dbTV);
    if (!db.Connect()) return false;
    for (const Row& r : rows)
        if (!db.SQLExecute(sql, values(r))) return false;
    return db.Commit();
}

} // namespace

bool addChannels(const QString& dbTV, const QVector<FixtureChannel>& channels) {
    return insertAll(dbTV, kChannelInsert, channels, channelValues);
}

bool addFeeds(const QString& dbTV, const QVector<FixtureFeed>& feeds) {
    return insertAll(dbTV, kFeedInsert, feeds, feedValues);
}

bool addChannelWithFeed(const QString& dbTV, const FixtureChannel& channel) {
    FixtureFeed feed;
    feed.id = channel.id * 10;
    feed.channelId = channel.id;
    return addChannels(dbTV, {channel}) && addFeeds(dbTV, {feed});
}

bool addLargeDirectory(const QString& dbTV, int channels, int feedsPerChannel) {
    static const char* const types[] = {"TV", "Radio", "Stream", "Video", "App"};
    static const char* const words[] = {"News", "Music", "Sport", "Movies", "Comedy", "Nature"};
    QVector<FixtureChannel> cs;
    QVector<FixtureFeed> fs;
    cs.reserve(channels);
    fs.reserve(channels * feedsPerChannel);
    int feedId = 1;
    for (int i = 1; i <= channels; ++i) {
        FixtureChannel c;
        c.id = i;
        const QChar first = i % 40 == 0 ? QChar(u'0' + i % 10) : QChar(u'A' + i % 26);
        c.name = QString(first) +
                 QStringLiteral("channel %1 %2").arg(i).arg(QLatin1String(words[i % 6]));
        c.type = QLatin1String(types[i % 5]);
        c.category = QLatin1String(words[(i / 7) % 6]);
        c.notes =
            QStringLiteral("Programme notes of channel %1, a little longer than a line.").arg(i);
        c.featured = i % 50 == 0;
        c.favorites = i % 1000;
        c.rating = i % 23;
        c.votes = i % 5;
        cs.append(c);
        for (int k = 0; k < feedsPerChannel; ++k) {
            FixtureFeed f;
            f.id = feedId++;
            f.channelId = i;
            f.locale = k % 3 == 2 ? QStringLiteral("US,GB") : QStringLiteral("All");
            f.offline = f.id % 20 == 0;
            f.url = QStringLiteral("http://media.example/%1/%2.m3u8").arg(i).arg(k);
            fs.append(f);
        }
    }
    return addChannels(dbTV, cs) && addFeeds(dbTV, fs);
}

} // namespace testsupport
