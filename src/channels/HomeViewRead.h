#pragma once
// Reading of the home view: the featured and favourite channels with their complete
// feed records, read in one piece of blocking work on a connection of its own; the
// records are then made on the home-view thread.

#include "channels/ChannelTable.h"
#include "channels/NameFixes.h"
#include "platform/Database.h"
#include "store/Store.h"

#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

struct clsVideo;
struct clsFeed;

namespace fw {
class CancelToken;
}

namespace channels {

// The home view's statement for the two preferences; empty when both are off.
QString homeStatement(bool featured, bool favorites);

struct HomeRows {
    bool fileMissing = false; // no channel database: nothing to show, nothing to report
    bool failed = false;      // the connection or the statement failed (errorCode, errorMessage)
    int errorCode = 0;
    QString errorMessage;
    fw::RecordSet channels;
    QVector<fw::RecordSet> feeds;    // every column of each channel row's feeds
    store::DataSnapshot definitions; // tblData of the channel database (list definitions)
};

HomeRows readHomeRows(const QString& dbTV, const QString& statement, const fw::CancelToken& token);

// A feed record from the current row of a tblFeeds record set: every column (the
// address with blanks as "%20"), named after the channel. A list feed's six list
// definitions are then taken from `definitions` under its lower-cased list identifier.
std::shared_ptr<clsFeed> feedFromRow(const fw::RecordSet& rs, const QString& channelName,
                                     const store::DataSnapshot& definitions);

struct HomeFilter {
    bool regional = false;
    QString regionCode;
    NameFixes fixes;
};

// Makes a record of every channel row that is not offline, keeps at least one feed
// with an address and has a name, and hands it to `add` in row order.
void buildHomeList(const HomeRows& rows, const HomeFilter& filter,
                   const std::function<void(std::shared_ptr<clsVideo>)>& add);

struct HomeResult {
    bool failed = false; // the connection or the statement failed (errorCode, errorMessage)
    int errorCode = 0;
    QString errorMessage;
    QList<std::shared_ptr<clsVideo>> cams;
    std::shared_ptr<const ChannelTable> table; // the same channels, for the list's rows
};

// The whole reading of the home view as one piece of blocking work, records included
// (made, and later freed, away from the window's thread). The name fixes are those of
// the channel database read.
HomeResult loadHomeView(const QString& dbTV, const QString& statement, HomeFilter filter,
                        const fw::CancelToken& token);

} // namespace channels
