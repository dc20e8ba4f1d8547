#pragma once
// The channel database and the per-user database: their files, creation and seeding,
// the key/value tables, the favourite marks and the own ratings.
//
// Every operation opens its own connection on the file it is given, commits what it
// wrote and closes again, so callers may switch files between calls. A missing file is
// never created by a reader or a writer: only dbCreateDBTV and dbCreateDBTVUser make
// files.

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace store {

// The two database files of the main window (frmMain.dbTV and frmMain.dbTVUSER).
struct Databases {
    QString dbTV;     // the channel database
    QString dbTVUSER; // the current user's database
};

// The folder named after the program in the shared application-data folder (created
// by the database creation functions, not here).
QString sharedProgramFolder();
// File name of the channel database of the running version, e.g. "TV1.0.DAT".
QString channelDatabaseFileName();
// File name of a user's database: "USER" + name + ".DAT". "Default" (any case) is the
// empty name. Characters a file name cannot hold safely (separators, control
// characters) and "%" are written as %XX, so no name reaches outside the folder and
// two different names never share a file.
QString userDatabaseFileName(const QString& userName);

// Points dbs.dbTV at the channel database of the running version in the shared program
// folder (the folder is made when missing). When the file is missing it installs the
// seed database of the resources (the resource item "TV"), unless emptyOnly is true or
// the resource holds no database; otherwise it creates an empty database with
// tblChannels, tblFeeds and tblData. An existing file is kept. Lookup indexes are added
// to the file. Input/output errors are ignored. True when the seed was installed (the
// favourite marks then need copying: MarkFavorites).
bool dbCreateDBTV(Databases& dbs, bool emptyOnly);

// Points dbs.dbTVUSER at the database of the named user in the shared program folder
// (the folder is made when missing) and creates it with its two tables when missing.
// Input/output errors are ignored.
void dbCreateDBTVUser(Databases& dbs, const QString& userName);

// The key cleaning of both key/value tables: every apostrophe, blank, double quote,
// ";", "#" and ":" removed.
QString fixTVData(const QString& name);

// The value stored under the cleaned name in the tblData of `file`; `defaultValue`
// when there is no such row; "" when the file is missing or cannot be read. Silent.
QString getData(const QString& file, const QString& name, const QString& defaultValue);
// Stores the value under the cleaned name in the tblData of `file` (adds the row, or
// updates it) and commits. Nothing happens when the file is missing or cannot be
// opened; failures are not reported. True when the value was stored.
bool saveData(const QString& file, const QString& name, const QString& value);

// The whole tblData of a file read once, for work that looks up many keys in a run
// (the seen marks of a channel list): value() answers exactly as getData would have
// answered at the time of reading.
class DataSnapshot {
public:
    static DataSnapshot read(const QString& file);
    QString value(const QString& name, const QString& defaultValue) const;

private:
    bool m_readable = false;
    QHash<QString, QString> m_values; // cleaned key -> the value getData finds first
};

// The user's favourite flags of every channel, read once (isFavorite for many ids).
class FavoriteSnapshot {
public:
    static FavoriteSnapshot read(const QString& userFile);
    bool isFavorite(qint32 channelId) const { return m_favorite.value(channelId, false); }

private:
    QHash<qint32, bool> m_favorite;
};

// The key/value functions of the main window, on the channel database and on the
// user database.
inline QString getTVDBData(const Databases& dbs, const QString& name, const QString& defaultValue) {
    return getData(dbs.dbTV, name, defaultValue);
}
inline bool saveTVDBData(const Databases& dbs, const QString& name, const QString& value) {
    return saveData(dbs.dbTV, name, value);
}
inline QString getTVUserData(const Databases& dbs, const QString& name,
                             const QString& defaultValue) {
    return getData(dbs.dbTVUSER, name, defaultValue);
}
inline bool saveTVUserData(const Databases& dbs, const QString& name, const QString& value) {
    return saveData(dbs.dbTVUSER, name, value);
}

// The user's favourite flag of a channel in the user database (row added when
// missing). A failed write shows "Error " code ": " message. Nothing happens when
// the file is missing or does not open. True when stored.
bool setFavorite(const QString& userFile, qint32 channelId, bool favorite);
// The user's favourite flag; false when the file is missing, does not open or holds
// no row for the channel.
bool isFavorite(const QString& userFile, qint32 channelId);

// The user's own rating of a channel (clamped to 0..5) in the user database, with the
// same file check and error box as setFavorite. True when stored.
bool setMyRating(const QString& userFile, qint32 channelId, int rating);
// The user's own rating, 0 when none is stored or the file cannot be read.
int getMyRating(const QString& userFile, qint32 channelId);

// Stores an own rating given on the rating stars: in the user database (setMyRating)
// and, once stored, in the channel database's copy (channel_myrating of that channel),
// so that the channel list shows it. True when stored in the user database.
bool saveMyRating(const Databases& dbs, qint32 channelId, int rating);

// Copies the current user's marks into the channel database: every channel's
// channel_favorite and channel_myrating are first reset, then each user-database row
// sets the copy of the channel with the same id. Run after the user changes, after a
// favourite is toggled and after a fresh channel database was installed. Nothing
// happens when the channel database is missing. Silent; true when copied.
bool MarkFavorites(const Databases& dbs);

} // namespace store
