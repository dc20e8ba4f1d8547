#pragma once
// The rows of the channel database as the upserts write them, and a writer that
// upserts many of them through one open connection. The one-call upserts of modTV and
// the key/value writer open a connection, write one row through a writer and commit;
// the directory update keeps one writer for a whole run and commits in batches. Both
// run the same statements with the same values.

#include "platform/Database.h"
#include "store/StoreDb.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace store {

// A tblChannels row: every column but channel_myrating, which the upserts never write.
struct ChannelRow {
    qint32 id = 0;
    QString name, type, language;
    qint32 favorites = 0, rating = 0;
    QDateTime adddate;
    bool featured = false;
    QString category, notes;
    qint32 votes = 0;
    QString image;
    bool offline = false;
    bool favorite = false;
};

// A tblFeeds row, every column.
struct FeedRow {
    qint32 feedId = 0, channelId = 0;
    QString url, source;
    bool offline = false, video = false, web = false, embed = false, list = false;
    QString listIdent, catURL, videoURL, searchURL, querySearch;
    bool inputCat = false, inputSearch = false;
    QString fileIdent, nameIdent, catList, pagetype, descrIdent, imageIdent, locale;
    bool noembed = false;
};

// Upserts rows on an open connection; the statements are prepared on first use and
// kept. It neither commits nor closes: its owner does.
class RowWriter {
public:
    // `keepFavorites`: an update of an existing channel leaves its channel_favorite as
    // it is (a new channel still gets the row's flag).
    explicit RowWriter(fw::Database& db, bool keepFavorites = false);

    // The row with that channel_id inserted, or every column of it but the id updated.
    bool writeChannel(const ChannelRow& row);
    // The row with that feed_id inserted, or every column of it but the id updated.
    bool writeFeed(const FeedRow& row);
    // The value stored under the cleaned name (fixTVData) in tblData.
    bool writeData(const QString& name, const QString& value);

private:
    fw::Database& m_db;
    bool m_keepFavorites;
    std::optional<detail::Upsert> m_channels, m_feeds, m_data;
};

} // namespace store
