#include "store/Store.h"

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "store/StoreDb.h"
#include "store/StoreWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <algorithm>

namespace store {

using detail::connectExisting;

namespace {

const QStringList& channelTables() {
    static const QStringList statements{
        QStringLiteral(
            "CREATE TABLE tblChannels (channel_id INTEGER, channel_name TEXT, channel_type TEXT, "
            "channel_language TEXT, channel_favorites INTEGER, channel_rating INTEGER, "
            "channel_adddate DATE, channel_featured BOOLEAN, channel_category TEXT, "
            "channel_notes TEXT, channel_votes INTEGER, channel_image TEXT, "
            "channel_offline BOOLEAN, channel_favorite BOOLEAN, channel_myrating INTEGER);"),
        QStringLiteral(
            "CREATE TABLE tblFeeds (feed_id INTEGER, channel_id INTEGER, feed_url TEXT, "
            "feed_source TEXT, feed_offline BOOLEAN, feed_video BOOLEAN, feed_web BOOLEAN, "
            "feed_embed BOOLEAN, feed_list BOOLEAN, feed_list_ident TEXT, feed_catURL TEXT, "
            "feed_VideoURL TEXT, feed_searchURL TEXT, feed_QuerySearch TEXT, "
            "feed_InputCat BOOLEAN, feed_inputSearch BOOLEAN, feed_fileIdent TEXT, "
            "feed_nameIdent TEXT, feed_catList TEXT, feed_pagetype TEXT, feed_descrIdent TEXT, "
            "feed_imageIdent TEXT, feed_locale TEXT, feed_noembed BOOLEAN);"),
        QStringLiteral("CREATE TABLE tblData (name TEXT, value TEXT);"),
    };
    return statements;
}

const QStringList& userTables() {
    static const QStringList statements{
        QStringLiteral("CREATE TABLE tblChannels (channel_id INTEGER, channel_favorite BOOLEAN, "
                       "channel_myrating INTEGER);"),
        QStringLiteral("CREATE TABLE tblData (name TEXT, value TEXT);"),
    };
    return statements;
}

// Lookup indexes; they change no table or column.
const QStringList& channelIndexes() {
    static const QStringList statements{
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_tblChannels_channel_id ON tblChannels (channel_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tblFeeds_feed_id ON tblFeeds (feed_id)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_tblFeeds_channel_id ON tblFeeds (channel_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tblData_name ON tblData (name)"),
    };
    return statements;
}

const QStringList& userIndexes() {
    static const QStringList statements{
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_tblChannels_channel_id ON tblChannels (channel_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tblData_name ON tblData (name)"),
    };
    return statements;
}

// Creates a database holding the tables beside `path` and renames it into place, so
// that no half-made file is ever left under the final name.
bool createDatabase(const QString& path, const QStringList& statements) {
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    fw::Database::removeSideFiles(temp);
    bool ok = false;
    {
        fw::Database db(temp);
        if (db.CreateDatabaseFile()) {
            ok = true;
            for (const QString& s : statements) {
                if (!db.SQLExecute(s)) {
                    ok = false;
                    break;
                }
            }
            ok = ok && db.Commit();
            db.Close();
        }
    }
    if (ok) ok = QFile::rename(temp, path);
    if (!ok) QFile::remove(temp);
    return ok;
}

// Makes the place of a database file ready for a new file when there is none that
// holds a database: a damaged file is set aside (its bytes kept), and journal files
// left by an earlier file go, so that SQLite cannot replay a hot journal onto the new
// one. True when a new file must be made.
bool needsNewFile(const QString& path) {
    if (fw::Database::isDamaged(path)) fw::Database::setAside(path);
    if (QFileInfo::exists(path)) return false;
    fw::Database::removeSideFiles(path);
    return true;
}

void addIndexes(const QString& path, const QStringList& statements) {
    fw::Database db;
    if (!connectExisting(db, path)) return;
    for (const QString& s : statements)
        db.SQLExecute(s); // a file without the table keeps going
    db.Commit();
    db.Close();
}

bool isSqliteDatabase(const QByteArray& bytes) {
    static const QByteArray header("SQLite format 3\0", 16);
    return bytes.startsWith(header);
}

QString folderFile(const QString& name) {
    return QDir::cleanPath(sharedProgramFolder() + QLatin1Char('/') + name);
}

} // namespace

QString sharedProgramFolder() {
    return QDir::cleanPath(modUsefulFunctions::getSharedPreferences() + QLatin1Char('/') +
                           modMarquel::mqProgName);
}

QString channelDatabaseFileName() {
    return QStringLiteral("TV%1.%2.DAT")
        .arg(fw::Application::MajorVersion())
        .arg(fw::Application::MinorVersion());
}

QString userDatabaseFileName(const QString& userName) {
    QString name = fw::equals(userName, QStringLiteral("Default")) ? QString() : userName;
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u == '%' || u == '/' || u == '\\' || u < 0x20 || u == 0x7f)
            safe += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            safe += c;
    }
    return QStringLiteral("USER") + safe + QStringLiteral(".DAT");
}

bool dbCreateDBTV(Databases& dbs, bool emptyOnly) {
    fw::ensureFolder(sharedProgramFolder());
    const QString path = folderFile(channelDatabaseFileName());
    dbs.dbTV = path;
    bool installed = false;
    if (needsNewFile(path)) {
        if (!emptyOnly) {
            const QByteArray seed = TV();
            if (isSqliteDatabase(seed)) installed = fw::writeFileAtomically(path, seed);
        }
        if (!installed) createDatabase(path, channelTables());
    }
    addIndexes(path, channelIndexes());
    return installed;
}

void dbCreateDBTVUser(Databases& dbs, const QString& userName) {
    fw::ensureFolder(sharedProgramFolder());
    const QString path = folderFile(userDatabaseFileName(userName));
    dbs.dbTVUSER = path;
    if (needsNewFile(path)) createDatabase(path, userTables());
    addIndexes(path, userIndexes());
    MarkFavorites(dbs);
}

QString fixTVData(const QString& name) {
    // One pass: the lists key every row by its name.
    auto dropped = [](QChar c) {
        return c == u'\'' || c == u' ' || c == u'"' || c == u';' || c == u'#' || c == u':';
    };
    if (std::none_of(name.cbegin(), name.cend(), dropped)) return name;
    QString key;
    key.reserve(name.size());
    for (const QChar c : name)
        if (!dropped(c)) key += c;
    return key;
}

QString getData(const QString& file, const QString& name, const QString& defaultValue) {
    fw::Database db;
    if (!connectExisting(db, file)) return QStringLiteral("");
    const fw::RecordSet rs =
        db.SQLSelect(QStringLiteral("select value from tblData where name=? limit 1"),
                     {detail::text(fixTVData(name))});
    db.Close();
    if (!rs.isValid()) return QStringLiteral("");
    if (rs.RecordCount() == 0) return defaultValue;
    return rs.IdxField(1).StringValue();
}

DataSnapshot DataSnapshot::read(const QString& file) {
    DataSnapshot snapshot;
    fw::Database db;
    if (!connectExisting(db, file)) return snapshot;
    // Rows in the order the keyed lookup meets them, so the first of equal keys wins.
    const fw::RecordSet rs =
        db.SQLSelect(QStringLiteral("select name, value from tblData order by name, rowid"));
    db.Close();
    if (!rs.isValid()) return snapshot;
    snapshot.m_readable = true;
    snapshot.m_values.reserve(rs.RecordCount());
    for (fw::RecordSet it = rs; !it.EOF_(); it.MoveNext()) {
        const QString key = it.IdxField(1).StringValue();
        if (!snapshot.m_values.contains(key)) snapshot.m_values.insert(key, it.IdxField(2).StringValue());
    }
    return snapshot;
}

QString DataSnapshot::value(const QString& name, const QString& defaultValue) const {
    if (!m_readable) return QStringLiteral("");
    const auto it = m_values.constFind(fixTVData(name));
    return it == m_values.constEnd() ? defaultValue : it.value();
}

FavoriteSnapshot FavoriteSnapshot::read(const QString& userFile) {
    FavoriteSnapshot snapshot;
    fw::Database db;
    if (!connectExisting(db, userFile)) return snapshot;
    const fw::RecordSet rs = db.SQLSelect(QStringLiteral(
        "select channel_id, channel_favorite from tblChannels order by channel_id, rowid"));
    db.Close();
    for (fw::RecordSet it = rs; rs.isValid() && !it.EOF_(); it.MoveNext()) {
        const qint32 id = qint32(it.IdxField(1).IntegerValue());
        if (!snapshot.m_favorite.contains(id)) snapshot.m_favorite.insert(id, it.IdxField(2).BooleanValue());
    }
    return snapshot;
}

bool saveData(const QString& file, const QString& name, const QString& value) {
    fw::Database db;
    if (!connectExisting(db, file)) return false;
    RowWriter writer(db);
    bool ok = writer.writeData(name, value);
    ok = ok && db.Commit();
    if (!ok) db.Rollback();
    db.Close();
    return ok;
}

bool setFavorite(const QString& userFile, qint32 channelId, bool favorite) {
    fw::Database db;
    if (!connectExisting(db, userFile)) return false;
    const bool ok =
        detail::upsertById(db, QStringLiteral("tblChannels"), QStringLiteral("channel_id"),
                           channelId, {QStringLiteral("channel_favorite")}, {favorite});
    return detail::finishWrite(db, ok);
}

bool isFavorite(const QString& userFile, qint32 channelId) {
    fw::Database db;
    if (!connectExisting(db, userFile)) return false;
    const fw::RecordSet rs = db.SQLSelect(
        QStringLiteral("select channel_favorite from tblChannels where channel_id=? limit 1"),
        {channelId});
    db.Close();
    return rs.isValid() && rs.RecordCount() > 0 && rs.IdxField(1).BooleanValue();
}

bool setMyRating(const QString& userFile, qint32 channelId, int rating) {
    fw::Database db;
    if (!connectExisting(db, userFile)) return false;
    const bool ok =
        detail::upsertById(db, QStringLiteral("tblChannels"), QStringLiteral("channel_id"),
                           channelId, {QStringLiteral("channel_myrating")}, {qBound(0, rating, 5)});
    return detail::finishWrite(db, ok);
}

int getMyRating(const QString& userFile, qint32 channelId) {
    fw::Database db;
    if (!connectExisting(db, userFile)) return 0;
    const fw::RecordSet rs = db.SQLSelect(
        QStringLiteral("select channel_myrating from tblChannels where channel_id=? limit 1"),
        {channelId});
    db.Close();
    if (!rs.isValid() || rs.RecordCount() == 0) return 0;
    return int(qBound(qint64(0), rs.IdxField(1).IntegerValue(), qint64(5)));
}

bool saveMyRating(const Databases& dbs, qint32 channelId, int rating) {
    if (!setMyRating(dbs.dbTVUSER, channelId, rating)) return false;
    fw::Database db;
    if (connectExisting(db, dbs.dbTV)) {
        if (db.SQLExecute(
                QStringLiteral("update tblChannels set channel_myrating=? where channel_id=?"),
                {qBound(0, rating, 5), channelId}))
            db.Commit();
        db.Close();
    }
    return true;
}

bool MarkFavorites(const Databases& dbs) {
    struct Mark {
        qint64 id;
        bool favorite;
        qint64 rating;
    };
    QVector<Mark> marks;
    if (!dbs.dbTVUSER.isEmpty() && QFileInfo(dbs.dbTVUSER).isFile()) {
        fw::Database user;
        if (!connectExisting(user, dbs.dbTVUSER)) return false;
        fw::RecordSet rs = user.SQLSelect(QStringLiteral(
            "select channel_id, channel_favorite, channel_myrating from tblChannels"));
        user.Close();
        if (!rs.isValid()) return false;
        marks.reserve(rs.RecordCount());
        for (; !rs.EOF_(); rs.MoveNext())
            marks.append(Mark{rs.IdxField(1).IntegerValue(), rs.IdxField(2).BooleanValue(),
                              qBound(qint64(0), rs.IdxField(3).IntegerValue(), qint64(5))});
    }
    fw::Database db;
    if (!connectExisting(db, dbs.dbTV)) return false;
    // Another user's marks must not stay behind.
    bool ok = db.SQLExecute(
        QStringLiteral("update tblChannels set channel_favorite=0, channel_myrating=0 "
                       "where channel_favorite<>0 or channel_myrating<>0"));
    for (const Mark& m : marks) {
        if (!ok) break;
        ok = db.SQLExecute(
            QStringLiteral(
                "update tblChannels set channel_favorite=?, channel_myrating=? where channel_id=?"),
            {m.favorite, m.rating, m.id});
    }
    ok = ok && db.Commit();
    if (!ok) db.Rollback();
    db.Close();
    return ok;
}

} // namespace store
