#pragma once
// Reading and filtering of the full channel list: the rows of the channel statement and
// the id and region of each channel's feeds are read in one piece of blocking work (its
// own connection, off the window's thread), straight into a compact channel table.

#include "channels/ChannelStatement.h"
#include "channels/ChannelTable.h"
#include "channels/NameFixes.h"
#include "platform/Database.h"
#include "store/Store.h"

#include <QList>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

struct clsVideo;

namespace fw {
class CancelToken;
}

namespace channels {

struct ListFilter {
    bool regional = false;      // hide feeds of other regions
    QString regionCode;         // the user's region
    bool favoritesOnly = false; // the Favorites group: only the user's favourites keep feeds
    store::FavoriteSnapshot favorites;
    NameFixes fixes;
};

struct ListCounts {
    int skipped = 0;      // feeds hidden by region
    int withoutFeeds = 0; // channels dropped for having no feed left
};

struct ListResult {
    // Every channel row that is not offline and keeps at least one feed, in row order;
    // null when the file is missing, does not open or the statement fails.
    std::shared_ptr<const ChannelTable> table;
    ListCounts counts;
};

// The rows of the channel statement that are not offline, in row order, before their
// feeds are known; name and notes through the name fixes.
struct ChannelRows {
    bool ok = false; // the file opened and the statement ran
    ChannelTable::Builder texts;
    std::vector<ChannelTable::Channel> channels;
};
ChannelRows readChannelRows(const QString& dbTV, const ChannelStatement& statement,
                            const NameFixes& fixes, const fw::CancelToken& token);

// Every feed of the directory (its channel, id, offline flag and region), grouped by
// channel in the order of the table, which is the order of a lookup by channel id.
struct FeedScan {
    struct Feed {
        qint32 channel = 0;
        qint32 id = 0;
        bool offline = false;
        ChannelTable::Text locale; // in `regions`
    };
    std::vector<Feed> feeds;
    ChannelTable::Builder regions;
};
FeedScan scanFeeds(const QString& dbTV, const fw::CancelToken& token);

// Whether the rows of this statement take their feeds from a scan of all feeds (a list
// of most of the directory) rather than from a lookup for each channel.
bool scansFeeds(const ChannelStatement& statement, std::size_t rows);

// The list made of the rows: each channel with the feeds it keeps (online, of the
// user's region, in the Favorites group only a favourite's), one slot more than it has
// feed rows, and without the channels that keep none. The feeds come from `scan`, or
// when it is null from a lookup by id in `dbTV`. A channel whose feed query fails has
// no feeds.
ListResult keepListedFeeds(ChannelRows rows, const FeedScan* scan, const QString& dbTV,
                           const ListFilter& filter, const fw::CancelToken& token);

// The whole reading of a full list as one piece of blocking work. Stops early, with no
// table, when the token is cancelled (its statements too, wherever they stand).
ListResult loadChannelList(const QString& dbTV, const ChannelStatement& statement,
                           const ListFilter& filter, const fw::CancelToken& token);

// The reading of a full list as one piece of blocking work that the calling cooperative
// thread waits for (the user's favourites, for the Favorites group, read from
// `userFile`). A list of most of the directory reads its channel rows and every feed
// side by side. A stopped run's reads stop where they stand.
ListResult waitForChannelList(const QString& dbTV, const QString& userFile,
                              const ChannelStatement& statement, ListFilter filter);

// The positions of named columns in a record set or a row, found once (names ignore
// case).
class Columns {
public:
    Columns(const fw::RecordSet& rs, std::initializer_list<const char*> names);
    Columns(const fw::RowView& row, std::initializer_list<const char*> names);
    // The field of the current row for the n-th name given (null when missing).
    fw::FieldValue at(const fw::RecordSet& rs, int n) const {
        return m_index[n] < 0 ? fw::FieldValue() : rs.IdxField(m_index[n] + 1);
    }
    qint64 integer(const fw::RowView& row, int n) const {
        return m_index[n] < 0 ? 0 : row.IntegerValue(m_index[n] + 1);
    }
    bool flag(const fw::RowView& row, int n) const {
        return m_index[n] >= 0 && row.BooleanValue(m_index[n] + 1);
    }
    // The 1-based position of the n-th name given, 0 when missing.
    int position(int n) const { return m_index[n] + 1; }

private:
    template <typename Set>
    void find(const Set& set, std::initializer_list<const char*> names);
    QVector<int> m_index;
};

// The columns of tblChannels that a channel record is made from.
Columns channelColumns(const fw::RecordSet& rs);
bool isOfflineChannel(const fw::RecordSet& rs, const Columns& col);
// A channel record from the current row: every field the row gives (name and notes
// through the name fixes) and the average rating, 0 without votes; its feeds are left
// to the caller.
std::shared_ptr<clsVideo> channelFromRow(const fw::RecordSet& rs, const Columns& col,
                                         const NameFixes& fixes);

} // namespace channels
