#pragma once
// A channel's feed records, read afresh from the channel database whenever the channel is
// chosen: every usable row of tblFeeds becomes a complete record, a list feed takes its
// site's six definitions from tblData, and feeds of other regions are left out when the
// user hides them (by the channel list's region rule).

#include "store/clsFeed.h"

#include <QList>
#include <QString>
#include <memory>

namespace feeds {

struct FeedReading {
    QString channelDatabase;
    qint32 channelId = 0;
    QString channelName;   // every record's Name (the seen mark's key)
    bool hideOtherRegions = false;
    QString region;        // the user's region code
};

// The Feeds list: the kept records from slot 0 in the rows' order, then empty slots, one
// slot per row plus one. A database that cannot be read gives one empty slot.
QList<std::shared_ptr<clsFeed>> readFeeds(const FeedReading& reading);

} // namespace feeds
