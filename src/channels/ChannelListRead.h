#pragma once
// Reading and filtering of the full channel list: the channel statement's rows and the
// id and region of each channel's feeds are read in one piece of blocking work (its own
// connection, off the window's thread); the records are then made from them on the
// channel-list thread, row by row.

#include "channels/ChannelStatement.h"
#include "channels/NameFixes.h"
#include "platform/Database.h"
#include "store/Store.h"

#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

struct clsVideo;

namespace fw {
class CancelToken;
}

namespace channels {

struct FeedRow {
    qint32 id = 0;
    bool offline = false;
    QString locale;
};

struct ListRows {
    bool ok = false;                 // the channel statement ran
    fw::RecordSet channels;          // its rows, every column
    QVector<QVector<FeedRow>> feeds; // the feeds of each channel row, in row order
};

// Runs the statement on `dbTV` and reads the feeds of every channel row. Nothing when the
// file is missing, does not open or the statement fails; a channel whose feed query
// fails has no feeds. Stops early when the token is cancelled.
ListRows readListRows(const QString& dbTV, const ChannelStatement& statement,
                      const fw::CancelToken& token);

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

// Makes a record of every channel row that is not offline and keeps at least one feed,
// and hands it to `add`, in row order.
ListCounts buildChannelList(const ListRows& rows, const ListFilter& filter,
                            const std::function<void(std::shared_ptr<clsVideo>)>& add);

struct ListResult {
    QList<std::shared_ptr<clsVideo>> cams; // the channels to list, in row order
    ListCounts counts;
};

// The whole reading of a full list as one piece of blocking work: the rows, then the
// records made from them. The records are made where the rows were read, so that their
// memory is also given back there, away from the window's thread.
ListResult loadChannelList(const QString& dbTV, const ChannelStatement& statement,
                           const ListFilter& filter, const fw::CancelToken& token);

// The positions of named columns in a record set, found once (names ignore case).
class Columns {
public:
    Columns(const fw::RecordSet& rs, std::initializer_list<const char*> names);
    // The field of the current row for the n-th name given (null when missing).
    fw::FieldValue at(const fw::RecordSet& rs, int n) const {
        return m_index[n] < 0 ? fw::FieldValue() : rs.IdxField(m_index[n] + 1);
    }

private:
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
