#pragma once
// The rows of the channel database as the upserts write them, and a writer that
// upserts many of them through one open connection. The one-call upserts of modTV and
// the key/value writer open a connection, write one row through a writer and commit;
// the directory update keeps one writer for a whole run and commits in batches. Both
// run the same statements with the same values.

#include "platform/Database.h"
#include "store/StoreDb.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace store {

// A tblChannels row: every column but channel_myrating, which the upserts never write.
// `Text` is QString, or QByteArrayView for UTF-8 text that a caller already holds;
// `Date` is QDateTime, or the "yyyy-MM-dd HH:mm:ss" text of a valid date (a null view
// for none).
template <typename Text, typename Date>
struct BasicChannelRow {
    qint32 id = 0;
    Text name, type, language;
    qint32 favorites = 0, rating = 0;
    Date adddate;
    bool featured = false;
    Text category, notes;
    qint32 votes = 0;
    Text image;
    bool offline = false;
    bool favorite = false;
};
using ChannelRow = BasicChannelRow<QString, QDateTime>;
using Utf8ChannelRow = BasicChannelRow<QByteArrayView, QByteArrayView>;

// A tblFeeds row, every column.
template <typename Text>
struct BasicFeedRow {
    qint32 feedId = 0, channelId = 0;
    Text url, source;
    bool offline = false, video = false, web = false, embed = false, list = false;
    Text listIdent, catURL, videoURL, searchURL, querySearch;
    bool inputCat = false, inputSearch = false;
    Text fileIdent, nameIdent, catList, pagetype, descrIdent, imageIdent, locale;
    bool noembed = false;
};
using FeedRow = BasicFeedRow<QString>;
using Utf8FeedRow = BasicFeedRow<QByteArrayView>;

// Upserts rows on an open connection; the statements are prepared on first use and
// kept. It neither commits nor closes: its owner does.
class RowWriter {
public:
    // `keepFavorites`: an update of an existing channel leaves its channel_favorite as
    // it is (a new channel still gets the row's flag).
    explicit RowWriter(fw::Database& db, bool keepFavorites = false);

    // For a run over many rows, on a connection that alone adds channels and feeds
    // meanwhile: the ids present are read once, and a new row goes in without a look-up.
    void expectManyRows() { m_manyRows = true; }

    // The row with that channel_id inserted, or every column of it but the id updated.
    bool writeChannel(const ChannelRow& row);
    bool writeChannel(const Utf8ChannelRow& row);
    // The row with that feed_id inserted, or every column of it but the id updated.
    bool writeFeed(const FeedRow& row);
    bool writeFeed(const Utf8FeedRow& row);
    // The value stored under the cleaned name (fixTVData) in tblData.
    bool writeData(const QString& name, const QString& value);

private:
    detail::Upsert& channels();
    detail::Upsert& feeds();

    fw::Database& m_db;
    bool m_keepFavorites;
    bool m_manyRows = false;
    std::optional<detail::Upsert> m_channels, m_feeds, m_data;
};

} // namespace store
