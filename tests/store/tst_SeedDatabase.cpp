// The seed channel database that the build makes in the Resources folder: it installs,
// and its rows are a usable starting directory.

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "store/Store.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QtTest>

class TestSeedDatabase : public QObject {
    Q_OBJECT

    testsupport::TestProfile m_profile;
    store::Databases m_dbs;

private Q_SLOTS:
    void initTestCase() {
        // A build without its seed is a broken build, never a reason to skip.
        QVERIFY2(QFileInfo::exists(QDir(fw::resourcesFolder()).filePath("TV.txt")),
                 "The build made no Resources/TV.txt: the seed database was not built");
        modMarquel::mqProgName = "Zentavo";
        QVERIFY(store::dbCreateDBTV(m_dbs, false));
    }

    void everyChannelTypeHasChannelsWithFeeds() {
        fw::Database db(m_dbs.dbTV);
        QVERIFY(db.Connect());
        fw::RecordSet rs =
            db.SQLSelect("select c.channel_type, count(distinct c.channel_id), count(f.feed_id), "
                         "sum(f.feed_id is null) from tblChannels c left join tblFeeds f on "
                         "f.channel_id=c.channel_id "
                         "group by c.channel_type order by 1");
        QStringList types;
        for (; !rs.EOF_(); rs.MoveNext()) {
            types << rs.IdxField(1).StringValue();
            QVERIFY(rs.IdxField(2).IntegerValue() >= 1);
            QCOMPARE(rs.IdxField(4).IntegerValue(), 0); // no channel without a feed
        }
        QCOMPARE(types, (QStringList{"App", "Radio", "Stream", "TV", "Video"}));
        const fw::RecordSet featured = db.SQLSelect(
            "select * from tblChannels where ((channel_featured) and (not channel_offline))");
        QVERIFY(featured.RecordCount() >= 1); // the home view has something to show
    }

    void feedsArePlayableAddresses() {
        fw::Database db(m_dbs.dbTV);
        QVERIFY(db.Connect());
        fw::RecordSet rs =
            db.SQLSelect("select feed_url, feed_video, feed_web, feed_locale, feed_offline, "
                         "(select count(*) from tblChannels c where c.channel_id=f.channel_id) "
                         "from tblFeeds f");
        QVERIFY(rs.RecordCount() >= 5);
        QSet<QString> urls;
        for (; !rs.EOF_(); rs.MoveNext()) {
            const QString url = rs.IdxField(1).StringValue();
            const QUrl parsed(url, QUrl::StrictMode);
            QVERIFY2(parsed.isValid() &&
                         (parsed.scheme() == "http" || parsed.scheme() == "https") &&
                         !parsed.host().isEmpty(),
                     qPrintable(url));
            QVERIFY2(!urls.contains(url), qPrintable(url));
            urls.insert(url);
            QVERIFY(rs.IdxField(2).BooleanValue() || rs.IdxField(3).BooleanValue());
            QVERIFY(!rs.IdxField(4).StringValue().isEmpty());
            QVERIFY(!rs.IdxField(5).BooleanValue());
            QCOMPARE(rs.IdxField(6).IntegerValue(), 1); // its channel exists, once
        }
    }

    void listFeedsHaveTheirSixDefinitions() {
        fw::Database db(m_dbs.dbTV);
        QVERIFY(db.Connect());
        fw::RecordSet rs =
            db.SQLSelect("select distinct feed_list_ident from tblFeeds f join tblChannels c "
                         "on c.channel_id=f.channel_id where feed_list or c.channel_type='App'");
        QVERIFY(rs.RecordCount() >= 1);
        for (; !rs.EOF_(); rs.MoveNext()) {
            const QString prefix = rs.IdxField(1).StringValue().toLower();
            QVERIFY(!prefix.isEmpty());
            for (const char* suffix : {"_videoURL", "_fileIdent", "_nameIdent", "_pageType",
                                       "_descrIdent", "_imageIdent"}) {
                const QString key = prefix + QLatin1String(suffix);
                QVERIFY2(store::getTVDBData(m_dbs, key, "<missing>") != "<missing>",
                         qPrintable(key));
            }
            for (const char* suffix : {"_fileIdent", "_nameIdent"}) {
                const QString script =
                    store::getTVDBData(m_dbs, prefix + QLatin1String(suffix), "");
                QVERIFY(fw::startsWith(script, "item=item|"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSeedDatabase)
#include "tst_SeedDatabase.moc"
