// The channel database, the user databases, their key/value tables, the channel and
// feed upserts, favourites and own ratings.

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "platform/Database.h"
#include "store/Favorites.h"
#include "store/Store.h"
#include "store/modTV.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using store::Databases;

namespace {

const QStringList kChannelColumns{
    "channel_id INTEGER",      "channel_name TEXT",         "channel_type TEXT",
    "channel_language TEXT",   "channel_favorites INTEGER", "channel_rating INTEGER",
    "channel_adddate DATE",    "channel_featured BOOLEAN",  "channel_category TEXT",
    "channel_notes TEXT",      "channel_votes INTEGER",     "channel_image TEXT",
    "channel_offline BOOLEAN", "channel_favorite BOOLEAN",  "channel_myrating INTEGER"};
const QStringList kFeedColumns{
    "feed_id INTEGER",          "channel_id INTEGER",    "feed_url TEXT",
    "feed_source TEXT",         "feed_offline BOOLEAN",  "feed_video BOOLEAN",
    "feed_web BOOLEAN",         "feed_embed BOOLEAN",    "feed_list BOOLEAN",
    "feed_list_ident TEXT",     "feed_catURL TEXT",      "feed_VideoURL TEXT",
    "feed_searchURL TEXT",      "feed_QuerySearch TEXT", "feed_InputCat BOOLEAN",
    "feed_inputSearch BOOLEAN", "feed_fileIdent TEXT",   "feed_nameIdent TEXT",
    "feed_catList TEXT",        "feed_pagetype TEXT",    "feed_descrIdent TEXT",
    "feed_imageIdent TEXT",     "feed_locale TEXT",      "feed_noembed BOOLEAN"};
const QStringList kDataColumns{"name TEXT", "value TEXT"};
const QStringList kUserChannelColumns{"channel_id INTEGER", "channel_favorite BOOLEAN",
                                      "channel_myrating INTEGER"};

// "name TYPE" of every column of a table, in order.
QStringList columnsOf(const QString& file, const QString& table) {
    fw::Database db(file);
    if (!db.Connect()) return {"<no connection>"};
    fw::RecordSet rs = db.SQLSelect("select name, type from pragma_table_info(?)", {table});
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext())
        out << rs.IdxField(1).StringValue() + ' ' + rs.IdxField(2).StringValue();
    return out;
}

QStringList tablesOf(const QString& file) {
    fw::Database db(file);
    if (!db.Connect()) return {"<no connection>"};
    fw::RecordSet rs =
        db.SQLSelect("select name from sqlite_master where type='table' order by name");
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext())
        out << rs.IdxField(1).StringValue();
    return out;
}

// One row of a query as texts joined by "|".
QString row(const QString& file, const QString& sql, const QVariantList& params = {}) {
    fw::Database db(file);
    if (!db.Connect()) return "<no connection>";
    fw::RecordSet rs = db.SQLSelect(sql, params);
    if (!rs.isValid()) return "<error " + db.ErrorMessage() + ">";
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 1; i <= rs.FieldCount(); ++i)
            fields << rs.IdxField(i).StringValue();
        out << fields.join('|');
    }
    return out.join('\n');
}

void exec(const QString& file, const QString& sql) {
    fw::Database db(file);
    QVERIFY(db.Connect());
    QVERIFY2(db.SQLExecute(sql), qPrintable(db.ErrorMessage()));
    QVERIFY(db.Commit());
}

bool channel(const QString& dbTV, qint32 id, const QString& name, bool favorite = false) {
    return modTV::dbAddUpdateChannel(dbTV, id, name, "TV", "English", 1, 2,
                                     QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), true, "Music",
                                     "notes", 3, "http://img/x.png", false, favorite);
}

} // namespace

class TestStore : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    std::unique_ptr<QTemporaryDir> m_resources;

    QString folder() const { return QDir(m_profile->dataHome()).filePath("Zentavo"); }

    // A seed database with one channel, written as the resource "TV.txt".
    void putSeed() {
        const QString path = QDir(m_resources->path()).filePath("seed.db");
        {
            fw::Database db(path);
            QVERIFY(db.CreateDatabaseFile());
            const auto create = [](const QString& table, const QStringList& columns) {
                return "CREATE TABLE " + table + " (" + columns.join(", ") + ");";
            };
            QVERIFY(db.SQLExecute(
                create("tblChannels", kChannelColumns) + create("tblFeeds", kFeedColumns) +
                create("tblData", kDataColumns) +
                "INSERT INTO tblChannels (channel_id, channel_name) VALUES (7, 'Seeded');"
                "INSERT INTO tblData VALUES ('site_fileIdent', 'item=item');"));
            QVERIFY(db.Commit());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        putResource(f.readAll());
    }
    void putResource(const QByteArray& bytes) {
        QFile out(QDir(m_resources->path()).filePath("TV.txt"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        ResourceItems::resetForTesting();
    }

    // Every file below the profile, relative to it.
    QStringList filesInProfile() const {
        QStringList out;
        QDirIterator it(m_profile->dataHome(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(m_profile->dataHome()).relativeFilePath(it.next());
        out.sort();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { modMarquel::mqProgName = "Zentavo"; }

    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        m_resources = std::make_unique<QTemporaryDir>();
        ResourceItems::setFolderForTesting(m_resources->path());
        ResourceItems::resetForTesting();
    }
    void cleanup() {
        ResourceItems::setFolderForTesting({});
        ResourceItems::resetForTesting();
        m_resources.reset();
        m_profile.reset();
    }

    // --- creation of the channel database ---

    void firstStartInstallsSeed() {
        putSeed();
        Databases dbs;
        QVERIFY(!QFileInfo::exists(folder()));
        QVERIFY(store::dbCreateDBTV(dbs, false));
        QCOMPARE(dbs.dbTV, QDir(folder()).filePath("TV1.0.DAT"));
        QCOMPARE(row(dbs.dbTV, "select channel_id, channel_name from tblChannels"),
                 QString("7|Seeded"));
        QCOMPARE(store::getTVDBData(dbs, "site_fileIdent", "none"), QString("item=item"));

        // Later starts keep the file, and what was written to it.
        QVERIFY(channel(dbs.dbTV, 8, "Added"));
        ResourceItems::resetForTesting();
        Databases again;
        QVERIFY(!store::dbCreateDBTV(again, false));
        QCOMPARE(again.dbTV, dbs.dbTV);
        QCOMPARE(row(dbs.dbTV, "select count(*) from tblChannels"), QString("2"));
        QCOMPARE(filesInProfile(), QStringList{"Zentavo/TV1.0.DAT"});
    }

    void emptyOnlyNeverInstallsSeed() {
        putSeed();
        Databases dbs;
        QVERIFY(!store::dbCreateDBTV(dbs, true));
        QCOMPARE(tablesOf(dbs.dbTV), (QStringList{"tblChannels", "tblData", "tblFeeds"}));
        QCOMPARE(columnsOf(dbs.dbTV, "tblChannels"), kChannelColumns);
        QCOMPARE(columnsOf(dbs.dbTV, "tblFeeds"), kFeedColumns);
        QCOMPARE(columnsOf(dbs.dbTV, "tblData"), kDataColumns);
        QCOMPARE(row(dbs.dbTV, "select count(*) from tblChannels"), QString("0"));

        // An existing file is left alone, even a seeded one.
        QVERIFY(channel(dbs.dbTV, 1, "Mine"));
        QVERIFY(!store::dbCreateDBTV(dbs, true));
        QCOMPARE(row(dbs.dbTV, "select channel_name from tblChannels"), QString("Mine"));
    }

    void unusableSeedGivesEmptyDatabase_data() {
        QTest::addColumn<QByteArray>("resource");
        QTest::addColumn<bool>("present");
        QTest::newRow("no resource") << QByteArray() << false;
        QTest::newRow("not a database") << QByteArray("plain text, not SQLite") << true;
    }
    void unusableSeedGivesEmptyDatabase() {
        QFETCH(QByteArray, resource);
        QFETCH(bool, present);
        if (present) putResource(resource);
        Databases dbs;
        QVERIFY(!store::dbCreateDBTV(dbs, false));
        QCOMPARE(tablesOf(dbs.dbTV), (QStringList{"tblChannels", "tblData", "tblFeeds"}));
        QCOMPARE(filesInProfile(), QStringList{"Zentavo/TV1.0.DAT"});
    }

    // --- the user databases ---

    void userDatabaseFiles_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("file");
        QTest::newRow("default") << "Default"
                                 << "USER.DAT";
        QTest::newRow("default any case") << "dEFAULT"
                                          << "USER.DAT";
        QTest::newRow("named") << "Anna"
                               << "USERAnna.DAT";
        QTest::newRow("blank and accents kept") << "Zoë M"
                                                << "USERZoë M.DAT";
        QTest::newRow("parent folder") << "../evil"
                                       << "USER..%2Fevil.DAT";
        QTest::newRow("absolute path") << "/etc/passwd"
                                       << "USER%2Fetc%2Fpasswd.DAT";
        QTest::newRow("backslash") << "..\\x"
                                   << "USER..%5Cx.DAT";
        QTest::newRow("percent kept apart") << "a%2Fb"
                                            << "USERa%252Fb.DAT";
    }
    void userDatabaseFiles() {
        QFETCH(QString, user);
        QFETCH(QString, file);
        Databases dbs;
        store::dbCreateDBTVUser(dbs, user);
        QCOMPARE(dbs.dbTVUSER, QDir(folder()).filePath(file));
        QCOMPARE(QFileInfo(dbs.dbTVUSER).absolutePath(), folder());
        QCOMPARE(filesInProfile(), QStringList{"Zentavo/" + file});
        QCOMPARE(tablesOf(dbs.dbTVUSER), (QStringList{"tblChannels", "tblData"}));
        QCOMPARE(columnsOf(dbs.dbTVUSER, "tblChannels"), kUserChannelColumns);
        QCOMPARE(columnsOf(dbs.dbTVUSER, "tblData"), kDataColumns);
    }

    void favouritesAndRatingsStayWithTheirUser() {
        Databases dbs;
        store::dbCreateDBTVUser(dbs, "Anna");
        QVERIFY(modTV::addFavorite(dbs.dbTVUSER, "42"));
        QVERIFY(store::setMyRating(dbs.dbTVUSER, 42, 3));
        QVERIFY(store::saveTVUserData(dbs, "News 24", "1"));

        store::dbCreateDBTVUser(dbs, "Ben");
        QVERIFY(!modTV::isChannelFavorite(dbs.dbTVUSER, "42"));
        QCOMPARE(store::getMyRating(dbs.dbTVUSER, 42), 0);
        QCOMPARE(store::getTVUserData(dbs, "News 24", "0"), QString("0"));
        QVERIFY(store::setMyRating(dbs.dbTVUSER, 42, 5));

        store::dbCreateDBTVUser(dbs, "Anna");
        QVERIFY(modTV::isChannelFavorite(dbs.dbTVUSER, "42"));
        QCOMPARE(store::getMyRating(dbs.dbTVUSER, 42), 3);
        QCOMPARE(store::getTVUserData(dbs, "News 24", "0"), QString("1"));

        // A rating keeps the favourite flag, and taking the favourite back keeps the rating.
        QVERIFY(store::setFavorite(dbs.dbTVUSER, 42, false));
        QVERIFY(!modTV::isChannelFavorite(dbs.dbTVUSER, "42"));
        QCOMPARE(store::getMyRating(dbs.dbTVUSER, 42), 3);
        QVERIFY(modTV::addFavorite(dbs.dbTVUSER, "42"));
        QCOMPARE(row(dbs.dbTVUSER,
                     "select channel_id, channel_favorite, channel_myrating from tblChannels"),
                 QString("42|1|3"));

        // Ratings outside the stars are clamped.
        QVERIFY(store::setMyRating(dbs.dbTVUSER, 43, 9));
        QCOMPARE(store::getMyRating(dbs.dbTVUSER, 43), 5);
    }

    void channelIdTextIsANumberNotSql() {
        Databases dbs;
        store::dbCreateDBTVUser(dbs, "Default");
        QVERIFY(modTV::addFavorite(dbs.dbTVUSER, "2"));
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(!modTV::isChannelFavorite(dbs.dbTVUSER, "1 or 1=1"));
        QVERIFY(modTV::addFavorite(dbs.dbTVUSER, "5; drop table tblChannels"));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(row(dbs.dbTVUSER, "select channel_id from tblChannels order by channel_id"),
                 QString("2\n5"));
    }

    // --- key/value tables ---

    void keyCleaningSharesOneRow_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blank") << "My Site_videoURL"
                               << "MySite_videoURL"
                               << "MySite_videoURL";
        QTest::newRow("quotes") << "Rock 'n' \"Roll\""
                                << "RocknRoll"
                                << "RocknRoll";
        QTest::newRow("; # :") << "a;b#c:d"
                               << "abcd"
                               << "abcd";
        QTest::newRow("only removed characters") << "' \";#:"
                                                 << ""
                                                 << "";
    }
    void keyCleaningSharesOneRow() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QFETCH(QString, stored);
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        store::dbCreateDBTVUser(dbs, "Default");
        for (const bool user : {false, true}) {
            const QString file = user ? dbs.dbTVUSER : dbs.dbTV;
            QVERIFY(store::saveData(file, written, "1"));
            QVERIFY(store::saveData(file, read, "2"));
            QCOMPARE(row(file, "select name, value from tblData"), stored + "|2");
            QCOMPARE(store::getData(file, written, "none"), QString("2"));
        }
        QCOMPARE(store::getTVDBData(dbs, read, "none"), QString("2"));
        QCOMPARE(store::getTVUserData(dbs, written, "none"), QString("2"));
    }

    void keysDifferingInOtherCharactersStayApart() {
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        QVERIFY(store::saveTVDBData(dbs, "a-b", "dash"));
        QVERIFY(store::saveTVDBData(dbs, "a_b", "underscore"));
        QCOMPARE(store::getTVDBData(dbs, "a-b", ""), QString("dash"));
        QCOMPARE(store::getTVDBData(dbs, "ab", "default"), QString("default"));
        QCOMPARE(store::getTVDBData(dbs, "A_B", "default"), QString("default"));
    }

    void missingDatabasesAnswerEmptyAndStayMissing() {
        Databases dbs{QDir(folder()).filePath("TV1.0.DAT"), QDir(folder()).filePath("USER.DAT")};
        testsupport::MsgBoxRecorder boxes;
        for (const Databases& d : {dbs, Databases{}}) {
            QCOMPARE(store::getTVDBData(d, "UpdateDate", "2010-01-01"), QString(""));
            QCOMPARE(store::getTVUserData(d, "News", "0"), QString(""));
            QVERIFY(!store::saveTVDBData(d, "UpdateDate", "x"));
            QVERIFY(!store::saveTVUserData(d, "News", "1"));
            QVERIFY(!channel(d.dbTV, 1, "A"));
            QVERIFY(!modTV::dbAddUpdateFeed(d.dbTV, 1, 1, "u", "s", false, true, false, false,
                                            false, "", "", "", "", "", false, false, "", "", "", "",
                                            "", "", "All", false));
            QVERIFY(!modTV::addFavorite(d.dbTVUSER, "1"));
            QVERIFY(!modTV::isChannelFavorite(d.dbTVUSER, "1"));
            QVERIFY(!store::setMyRating(d.dbTVUSER, 1, 4));
            QCOMPARE(store::getMyRating(d.dbTVUSER, 1), 0);
            QVERIFY(!store::MarkFavorites(d));
        }
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(filesInProfile(), QStringList());
    }

    void unreadableFileAnswersEmpty() {
        QVERIFY(QDir().mkpath(folder()));
        const QString junk = QDir(folder()).filePath("TV1.0.DAT");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        Databases dbs{junk, junk};
        QCOMPARE(store::getTVDBData(dbs, "BADCHARS", "none"), QString(""));
        QVERIFY(!store::saveTVUserData(dbs, "x", "1"));
        QVERIFY(!modTV::isChannelFavorite(dbs.dbTVUSER, "1"));
    }

    // --- upserts ---

    void channelUpsertInsertsThenUpdatesById() {
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(channel(dbs.dbTV, 5, "First"));
        QCOMPARE(row(dbs.dbTV, "select * from tblChannels"),
                 QString("5|First|TV|English|1|2|2024-05-06 "
                         "07:08:09|1|Music|notes|3|http://img/x.png|0|0|"));
        exec(dbs.dbTV, "update tblChannels set channel_myrating=4");

        QVERIFY(modTV::dbAddUpdateChannel(dbs.dbTV, 5, "Second", "Radio", "German", 10, 20,
                                          QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), false,
                                          "News", "it's \"quoted\"", 30, "", true, true));
        QVERIFY(channel(dbs.dbTV, 6, "Other"));
        QCOMPARE(row(dbs.dbTV, "select * from tblChannels where channel_id=5"),
                 QString("5|Second|Radio|German|10|20|2025-01-02 03:04:05|0|News|it's "
                         "\"quoted\"|30||1|1|4"));
        QCOMPARE(row(dbs.dbTV, "select count(*) from tblChannels"), QString("2"));
        QCOMPARE(boxes.count(), 0);
    }

    void feedUpsertInsertsThenUpdatesById() {
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(modTV::dbAddUpdateFeed(dbs.dbTV, 9, 5, "http://a b/", "src", true, true, false,
                                       true, false, "Site", "cat", "vid", "search", "q", true,
                                       false, "f", "n", "c1|x,c2|y", "RSS", "d", "i", "US,DE",
                                       true));
        QCOMPARE(
            row(dbs.dbTV, "select * from tblFeeds"),
            QString("9|5|http://a "
                    "b/|src|1|1|0|1|0|Site|cat|vid|search|q|1|0|f|n|c1|x,c2|y|RSS|d|i|US,DE|1"));
        QVERIFY(modTV::dbAddUpdateFeed(dbs.dbTV, 9, 6, "u2", "s2", false, false, true, false, true,
                                       "", "", "", "", "", false, true, "", "", "", "", "", "",
                                       "All", false));
        QCOMPARE(row(dbs.dbTV, "select * from tblFeeds"),
                 QString("9|6|u2|s2|0|0|1|0|1||||||0|1|||||||All|0"));
        QCOMPARE(boxes.count(), 0);
    }

    void upsertFailureShowsErrorAndCommitsNothing_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no table") << "DROP TABLE tblChannels; DROP TABLE tblFeeds"
                                  << "Error 1: no such table: tblChannels";
        QTest::newRow("insert refused") << "CREATE TRIGGER t1 BEFORE INSERT ON tblChannels BEGIN "
                                           "SELECT RAISE(ABORT, 'refused'); END;"
                                           "CREATE TRIGGER t2 BEFORE INSERT ON tblFeeds BEGIN "
                                           "SELECT RAISE(ABORT, 'refused'); END;"
                                        << "Error 19: refused";
    }
    void upsertFailureShowsErrorAndCommitsNothing() {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        store::dbCreateDBTVUser(dbs, "Default");
        exec(dbs.dbTV, setup);
        exec(dbs.dbTVUSER, QString(setup).replace("tblFeeds", "tblData"));
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(!channel(dbs.dbTV, 1, "A"));
        QVERIFY(!modTV::dbAddUpdateFeed(dbs.dbTV, 1, 1, "u", "s", false, true, false, false, false,
                                        "", "", "", "", "", false, false, "", "", "", "", "", "",
                                        "All", false));
        QVERIFY(!modTV::addFavorite(dbs.dbTVUSER, "1"));
        QVERIFY(!store::setMyRating(dbs.dbTVUSER, 1, 2));
        QString feedError = expected;
        feedError.replace("tblChannels", "tblFeeds");
        QCOMPARE(boxes.texts(), (QStringList{expected, feedError, expected, expected}));
        store::MarkFavorites(dbs); // the copy reports nothing
        QCOMPARE(boxes.count(), 4);
    }

    void failedUpdateLeavesTheRow() {
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        QVERIFY(channel(dbs.dbTV, 1, "Kept"));
        exec(dbs.dbTV, "CREATE TRIGGER t BEFORE UPDATE ON tblChannels BEGIN SELECT RAISE(ABORT, "
                       "'blocked'); END;");
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(!channel(dbs.dbTV, 1, "Changed"));
        QCOMPARE(boxes.texts(), QStringList{"Error 19: blocked"});
        QCOMPARE(row(dbs.dbTV, "select channel_name from tblChannels"), QString("Kept"));
    }

    // --- the favourite marks of the channel database ---

    void markFavoritesCopiesTheCurrentUsersMarks() {
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        for (int id = 1; id <= 3; ++id)
            QVERIFY(channel(dbs.dbTV, id, QString("C%1").arg(id)));

        store::dbCreateDBTVUser(dbs, "Anna");
        QVERIFY(modTV::addFavorite(dbs.dbTVUSER, "1"));
        QVERIFY(store::saveMyRating(dbs, 2, 4)); // also the channel database's copy
        QCOMPARE(row(dbs.dbTV, "select channel_myrating from tblChannels where channel_id=2"),
                 QString("4"));
        QVERIFY(store::MarkFavorites(dbs));
        const QString marks =
            "select channel_id, channel_favorite, channel_myrating from tblChannels order by 1";
        QCOMPARE(row(dbs.dbTV, marks), QString("1|1|0\n2|0|4\n3|0|"));

        // The next user does not inherit them.
        store::dbCreateDBTVUser(dbs, "Ben");
        QVERIFY(modTV::addFavorite(dbs.dbTVUSER, "3"));
        QVERIFY(store::MarkFavorites(dbs));
        QCOMPARE(row(dbs.dbTV, marks), QString("1|0|0\n2|0|0\n3|1|0"));

        // A directory update writes false; the copy puts the mark back.
        QVERIFY(channel(dbs.dbTV, 3, "C3", false));
        QVERIFY(store::MarkFavorites(dbs));
        QCOMPARE(row(dbs.dbTV, "select channel_favorite from tblChannels where channel_id=3"),
                 QString("1"));
    }

    void favouriteButtonStoresReportsAndCopies() {
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        store::dbCreateDBTVUser(dbs, "Default");
        QVERIFY(channel(dbs.dbTV, 4, "C4"));
        QStringList log;
        auto report = [&] {
            log << QString("report, stored=%1").arg(modTV::isChannelFavorite(dbs.dbTVUSER, "4"));
        };
        QVERIFY(store::changeFavorite(dbs, 4, true, report));
        QCOMPARE(row(dbs.dbTV, "select channel_favorite from tblChannels"), QString("1"));
        QVERIFY(store::changeFavorite(dbs, 4, false, report));
        QCOMPARE(row(dbs.dbTV, "select channel_favorite from tblChannels"), QString("0"));
        QVERIFY(store::changeFavorite(dbs, 4, true, report));
        QCOMPARE(log, (QStringList{"report, stored=1", "report, stored=1"}));
    }

    void episodeKeptAsOwnChannel() {
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        store::dbCreateDBTVUser(dbs, "Default");

        clsVideo cam;
        cam.Category = "Music";
        cam.Language = "English";
        clsFeed feed;
        feed.Name = "Show";
        feed.Video = true;
        feed.VideoURL = "http://media.example/";
        feed.Names = QStringList{"Ep 1", "Ep 2"};
        feed.URLs = QStringList{"1.mp3", "2.mp3"};
        feed.Descriptions = QStringList{"d1", "d2"};
        feed.ImageURLs = QStringList{"i1", "i2"};
        feed.CurrentIndex = 1;

        QCOMPARE(store::saveEpisodeAsFavorite(dbs, &cam, feed), 2147483646);
        QCOMPARE(modPrefs::getPrefsData("customChanID", ""), QString("2147483646"));
        QCOMPARE(row(dbs.dbTV,
                     "select channel_name, channel_type, channel_language, channel_category, "
                     "channel_notes, channel_image, channel_favorite from tblChannels"),
                 QString("Ep 2|Video|English|Music|d2|i2|1"));
        QCOMPARE(row(dbs.dbTV,
                     "select feed_id, channel_id, feed_url, feed_source, feed_video, feed_list, "
                     "feed_locale from tblFeeds"),
                 QString("2147483646|2147483646|http://media.example/2.mp3|User|1|0|All"));
        QVERIFY(modTV::isChannelFavorite(dbs.dbTVUSER, "2147483646"));

        feed.CurrentIndex = 0;
        QCOMPARE(store::saveEpisodeAsFavorite(dbs, nullptr, feed), 2147483645);
        feed.CurrentIndex = 2; // no such episode
        QCOMPARE(store::saveEpisodeAsFavorite(dbs, &cam, feed), 0);
        QCOMPARE(modPrefs::getPrefsData("customChanID", ""), QString("2147483645"));
        modPrefs::DBPrefs.clear();
    }

    // A write that fails part-way through keeping an episode leaves nothing behind.
    void episodeKeptInOneTransaction_data() {
        QTest::addColumn<QString>("broken");
        QTest::newRow("feed table missing") << "feeds";
        QTest::newRow("user table missing") << "user";
    }
    void episodeKeptInOneTransaction() {
        QFETCH(QString, broken);
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        store::dbCreateDBTVUser(dbs, "Default");
        if (broken == "feeds") exec(dbs.dbTV, "drop table tblFeeds");
        else exec(dbs.dbTVUSER, "drop table tblChannels");
        clsFeed feed;
        feed.Name = "Show";
        feed.URLs = QStringList{"1.mp3"};
        testsupport::MsgBoxRecorder boxes;
        QCOMPARE(store::saveEpisodeAsFavorite(dbs, nullptr, feed), 0);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.texts().first().startsWith("Error "));
        QCOMPARE(row(dbs.dbTV, "select count(*) from tblChannels"), QString("0"));
        if (broken != "feeds") QCOMPARE(row(dbs.dbTV, "select count(*) from tblFeeds"), QString("0"));
        // Both files are free again: the next write goes through.
        QVERIFY(channel(dbs.dbTV, 1, "After"));
        modPrefs::DBPrefs.clear();
    }

    // The channel database's copy of an own rating stays within 0..5, whether it comes
    // from the stars or from a user database that holds another number.
    void ownRatingCopyIsClamped_data() {
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("copy");
        QTest::newRow("above") << 9 << "5";
        QTest::newRow("below") << -3 << "0";
        QTest::newRow("within") << 4 << "4";
    }
    void ownRatingCopyIsClamped() {
        QFETCH(int, rating);
        QFETCH(QString, copy);
        Databases dbs;
        store::dbCreateDBTV(dbs, true);
        QVERIFY(channel(dbs.dbTV, 1, "C1"));
        store::dbCreateDBTVUser(dbs, "Default");
        const QString sql = "select channel_myrating from tblChannels where channel_id=1";
        QVERIFY(store::saveMyRating(dbs, 1, rating));
        QCOMPARE(row(dbs.dbTV, sql), copy);
        QCOMPARE(row(dbs.dbTVUSER, sql), copy);

        exec(dbs.dbTV, "update tblChannels set channel_myrating=NULL");
        exec(dbs.dbTVUSER, QString("update tblChannels set channel_myrating=%1").arg(rating));
        QVERIFY(store::MarkFavorites(dbs));
        QCOMPARE(row(dbs.dbTV, sql), copy);
    }

    // A file that holds no database where the channel database must be: kept aside with
    // its bytes, and the seed installed as for a missing file.
    void damagedChannelDatabaseIsReplacedBySeed_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("random bytes") << QByteArray("\x7f\x01 not SQLite \xff\xfe\x00 at all", 24);
    }
    void damagedChannelDatabaseIsReplacedBySeed() {
        QFETCH(QByteArray, content);
        putSeed();
        QVERIFY(QDir().mkpath(folder()));
        const QString file = QDir(folder()).filePath("TV1.0.DAT");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Databases dbs;
        QVERIFY(store::dbCreateDBTV(dbs, false));
        QCOMPARE(row(dbs.dbTV, "select channel_id, channel_name from tblChannels"), QString("7|Seeded"));
        QFile kept(file + ".damaged");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        QCOMPARE(filesInProfile(), (QStringList{"Zentavo/TV1.0.DAT", "Zentavo/TV1.0.DAT.damaged"}));
        // A sound file stays.
        QVERIFY(!store::dbCreateDBTV(dbs, false));
    }

    // The log of a connection that ended without folding it into its file is left behind
    // when that file goes; a new file in its place must not have it replayed onto it.
    void newChannelDatabaseNeverTakesAnOldLog() {
        putSeed();
        Databases dbs;
        QVERIFY(store::dbCreateDBTV(dbs, false));
        const QString file = dbs.dbTV;
        QStringList sides = fw::Database::sideFiles(file);
        {
            fw::Database db(file);
            QVERIFY(db.Connect());
            QVERIFY(db.SQLExecute("insert into tblChannels (channel_id, channel_name) values (8, 'Ghost')"));
            QVERIFY(db.Commit());
            // A copy of the log as a crash leaves it.
            for (const QString& side : sides)
                if (QFileInfo::exists(side)) QVERIFY(QFile::copy(side, side + ".crash"));
            db.Close();
        }
        QVERIFY(QFileInfo::exists(sides.at(1) + ".crash"));
        QVERIFY(QFile::remove(file));
        for (const QString& side : sides)
            if (QFileInfo::exists(side + ".crash")) QVERIFY(QFile::rename(side + ".crash", side));

        ResourceItems::resetForTesting();
        QVERIFY(store::dbCreateDBTV(dbs, false));
        QCOMPARE(row(dbs.dbTV, "select channel_id, channel_name from tblChannels order by 1"),
                 QString("7|Seeded"));
        QCOMPARE(row(dbs.dbTV, "pragma integrity_check"), QString("ok"));
    }

    void favoritesCamListsFirstFeedOfVideoChannels() {
        auto make = [](const QString& type, const QString& feedName) {
            auto c = std::make_shared<clsVideo>();
            c->Type = type;
            auto f = std::make_shared<clsFeed>();
            f->Name = feedName;
            f->URL = feedName + ".mp4";
            c->Feeds = {f, std::make_shared<clsFeed>(), nullptr};
            return c;
        };
        auto noFeeds = std::make_shared<clsVideo>();
        noFeeds->Type = "Video";
        const auto cam = store::makeFavoriteCam(
            {make("Video", "A"), make("TV", "B"), noFeeds, make("video", "C")});
        QCOMPARE(cam->Name, QString("Favorites"));
        QCOMPARE(cam->Feeds.size(), 2);
        QVERIFY(cam->Feeds[0] && !cam->Feeds[1]);
        QCOMPARE(cam->Feeds[0]->Names, (QStringList{"A", "C"}));
        QCOMPARE(cam->Feeds[0]->URLs, (QStringList{"A.mp4", "C.mp4"}));
        QCOMPARE(cam->Feeds[0]->Images.size(), 2);
    }

    void newRecordsAreEmpty() {
        clsVideo cam;
        QCOMPARE(cam.Feeds.size(), 1);
        QVERIFY(!cam.Feeds[0]);
        clsFeed feed;
        feed.Name = "kept";
        feed.Names << "a";
        feed.URLs << "b";
        feed.Images << QImage();
        feed.resetFeed();
        QVERIFY(feed.Names.isEmpty() && feed.URLs.isEmpty() && feed.Images.isEmpty());
        QCOMPARE(feed.Name, QString("kept"));
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_Store.moc"
