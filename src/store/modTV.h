#pragma once
// Channel and feed upserts of the channel database and the user's favourite mark.
//
// Each function opens its own connection on the file it is given and closes it again.
// The upserts and addFavorite do nothing (and answer false) when the file is missing or
// does not open; a database error shows the message box "Error " + code + ": " +
// message, commits nothing and answers false.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace fw {
class Database;
}

namespace modTV {

// Inserts the tblChannels row with this channel_id, or updates every column of it
// but channel_id (channel_myrating is never written). True when committed.
bool dbAddUpdateChannel(const QString& dbTV, qint32 id, const QString& name, const QString& type,
                        const QString& language, qint32 favorites, qint32 rating,
                        const QDateTime& adddate, bool featured, const QString& category,
                        const QString& notes, qint32 votes, const QString& image, bool offline,
                        bool favorite);

// Inserts the tblFeeds row with this feed_id, or updates every column of it but
// feed_id. Arguments in the column order of tblFeeds. True when committed.
bool dbAddUpdateFeed(const QString& dbTV, qint32 feedId, qint32 channelId, const QString& url,
                     const QString& source, bool offline, bool video, bool web, bool embed,
                     bool list, const QString& listIdent, const QString& catURL,
                     const QString& videoURL, const QString& searchURL, const QString& querySearch,
                     bool inputCat, bool inputSearch, const QString& fileIdent,
                     const QString& nameIdent, const QString& catList, const QString& pagetype,
                     const QString& descrIdent, const QString& imageIdent, const QString& locale,
                     bool noembed);

// The same two writes on a connection the caller holds, inside the caller's
// transaction: nothing is committed and no message is shown, so that several rows can
// be written together (both or neither). False on a database error (the connection's
// error tells which).
bool dbAddUpdateChannel(fw::Database& db, qint32 id, const QString& name, const QString& type,
                        const QString& language, qint32 favorites, qint32 rating,
                        const QDateTime& adddate, bool featured, const QString& category,
                        const QString& notes, qint32 votes, const QString& image, bool offline,
                        bool favorite);
bool dbAddUpdateFeed(fw::Database& db, qint32 feedId, qint32 channelId, const QString& url,
                     const QString& source, bool offline, bool video, bool web, bool embed,
                     bool list, const QString& listIdent, const QString& catURL,
                     const QString& videoURL, const QString& searchURL, const QString& querySearch,
                     bool inputCat, bool inputSearch, const QString& fileIdent,
                     const QString& nameIdent, const QString& catList, const QString& pagetype,
                     const QString& descrIdent, const QString& imageIdent, const QString& locale,
                     bool noembed);

// Marks the channel (its id as decimal text, read with modUsefulFunctions::cInt) as a
// favourite in the user database `dbTVUSER`. True when committed.
bool addFavorite(const QString& dbTVUSER, const QString& channelId);

// The user's favourite flag of the channel (its id as decimal text, read with
// modUsefulFunctions::cInt); false when the file is missing, does not open or has no
// row for the channel.
bool isChannelFavorite(const QString& dbTVUSER, const QString& channelId);

} // namespace modTV
