// A channel's feed records from the channel database, the region rule that leaves feeds
// out, channel logos and the picture cache, and the page and picture utilities.

#include "core/modPrefs.h"
#include "feeds/FeedRecords.h"
#include "feeds/PictureCache.h"
#include "mainwindow/frmMain.h"
#include "platform/Canvas.h"
#include "platform/Database.h"
#include "support/MainWindowFixture.h"
#include "support/EncodedPicture.h"
#include "support/ScriptedHttpServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

namespace {


// One tblFeeds row: id, offline, list, list identifier, locale, address and the row's own
// six definitions (all "row").
void addFeed(const QString& db, int channel, int id, bool offline, bool list, const QString& ident,
             const QString& locale, const QString& url = QStringLiteral("http://x/a b")) {
    fw::Database d(db);
    QVERIFY(d.Connect());
    QVERIFY(d.SQLExecute(
        QStringLiteral("INSERT INTO tblFeeds (feed_id, channel_id, feed_url, feed_source, feed_offline, "
                       "feed_video, feed_web, feed_embed, feed_list, feed_list_ident, feed_catURL, "
                       "feed_VideoURL, feed_searchURL, feed_QuerySearch, feed_InputCat, feed_inputSearch, "
                       "feed_fileIdent, feed_nameIdent, feed_catList, feed_pagetype, feed_descrIdent, "
                       "feed_imageIdent, feed_locale, feed_noembed) VALUES (?, ?, ?, ?, ?, 1, 0, 0, ?, ?, "
                       "'cat/', 'rowV', 'search?', 'q=', 1, 1, 'rowF', 'rowN', 'A|a,B|b', 'rowP', 'rowD', "
                       "'rowI', ?, 0)"),
        {id, channel, url, QStringLiteral("Source %1").arg(id), offline ? 1 : 0, list ? 1 : 0, ident, locale}));
    d.Commit();
    d.Close();
}

} // namespace

class tst_FeedRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::MainWindowFixture> m_fixture;
    frmMain* w = nullptr;

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<testsupport::MainWindowFixture>();
        w = m_fixture->window();
    }
    void cleanup() {
        w = nullptr;
        m_fixture.reset();
    }

    void populateFeedsPacksUsableFeeds();
    void listFeedTakesItsSiteDefinitions();
    void channelWithoutFeeds();
    void regionHiddenFeedsAreLeftOut();
    void cacheFileNames_data();
    void cacheFileNames();
    void logoIsCachedWhenAsked_data();
    void logoIsCachedWhenAsked();
    void logoFallsBackToTheTypeIcon();
    void cacheFileThatIsNoPicture_data();
    void cacheFileThatIsNoPicture();
    void cachedPictureComesBack();
    void checkMatches();
    void snippets_data();
    void snippets();
    void shiftComesBack();
    void pictureCompare();
    void deleteAllFeeds();
};

void tst_FeedRecords::populateFeedsPacksUsableFeeds() {
    addFeed(w->dbTV(), 900, 1, false, false, {}, "All");
    addFeed(w->dbTV(), 900, 2, true, false, {}, "All");
    addFeed(w->dbTV(), 900, 3, false, false, {}, "All");
    auto channel = std::make_shared<clsVideo>();
    channel->id = 900;
    channel->Name = QStringLiteral("Nine Hundred");
    QVERIFY(w->PopulateFeeds(channel));
    QCOMPARE(channel->Feeds.size(), 4); // one slot per row and one more
    QVERIFY(channel->Feeds.at(0) && channel->Feeds.at(1));
    QVERIFY(!channel->Feeds.at(2) && !channel->Feeds.at(3));
    const clsFeed& f = *channel->Feeds.at(0);
    QCOMPARE(f.id, 1);
    QCOMPARE(channel->Feeds.at(1)->id, 3);
    QCOMPARE(f.Name, QStringLiteral("Nine Hundred"));
    QCOMPARE(f.URL, QStringLiteral("http://x/a%20b"));
    QCOMPARE(f.Source, QStringLiteral("Source 1"));
    QVERIFY(f.Video && !f.Web && !f.List && f.InputCat && f.InputSearch);
    QCOMPARE(f.NameIdent, QStringLiteral("rowN"));
    QCOMPARE(f.VideoURL, QStringLiteral("rowV"));
    QCOMPARE(f.CatList, QStringLiteral("A|a,B|b"));
    QCOMPARE(f.SearchURL, QStringLiteral("search?"));
    QCOMPARE(f.Locale, QStringLiteral("All"));
    QVERIFY(f.Description.isEmpty() && f.imageURL.isEmpty() && f.Names.isEmpty());
}

void tst_FeedRecords::listFeedTakesItsSiteDefinitions() {
    addFeed(w->dbTV(), 901, 10, false, true, "My Site", "All");
    w->saveTVDBData("my site_nameIdent", "item=item|tag=title");
    w->saveTVDBData("my site_fileIdent", "item=item|tag=link");
    w->saveTVDBData("my site_videoURL", "http://v/");
    auto channel = std::make_shared<clsVideo>();
    channel->id = 901;
    w->PopulateFeeds(channel);
    QVERIFY(!channel->Feeds.isEmpty() && channel->Feeds.at(0));
    const clsFeed& f = *channel->Feeds.at(0);
    QCOMPARE(f.NameIdent, QStringLiteral("item=item|tag=title"));
    QCOMPARE(f.FileIdent, QStringLiteral("item=item|tag=link"));
    QCOMPARE(f.VideoURL, QStringLiteral("http://v/"));
    // Definitions the site lacks are empty, never the row's.
    QCOMPARE(f.DescrIdent, QString());
    QCOMPARE(f.ImageIdent, QString());
    QCOMPARE(f.pageType, QString());
}

void tst_FeedRecords::channelWithoutFeeds() {
    auto channel = std::make_shared<clsVideo>();
    channel->id = 12345;
    QVERIFY(w->PopulateFeeds(channel));
    QCOMPARE(channel->Feeds.size(), 1);
    QVERIFY(!channel->Feeds.at(0));
    // No database at all: still one empty slot.
    const auto none = feeds::readFeeds(feeds::FeedReading{QStringLiteral("/nonexistent/db"), 1, {}, false, {}});
    QCOMPARE(none.size(), 1);
    QVERIFY(!none.at(0));
}

void tst_FeedRecords::regionHiddenFeedsAreLeftOut() {
    addFeed(w->dbTV(), 902, 20, false, false, {}, "US");
    addFeed(w->dbTV(), 902, 21, false, false, {}, "CA");
    addFeed(w->dbTV(), 902, 22, false, false, {}, "US, CA"); // the blank stays part of the code
    addFeed(w->dbTV(), 902, 23, false, false, {}, "all");
    feeds::FeedReading reading{w->dbTV(), 902, {}, true, QStringLiteral("CA")};
    const auto kept = feeds::readFeeds(reading);
    QCOMPARE(kept.size(), 5);
    QVERIFY(kept.at(0) && kept.at(1));
    QCOMPARE(kept.at(0)->id, 21);
    QCOMPARE(kept.at(1)->id, 23);
    QVERIFY(!kept.at(2) && !kept.at(3) && !kept.at(4));
}

void tst_FeedRecords::cacheFileNames_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("channel") << "chan42" << "chan42.tmp";
    QTest::newRow("twelve characters removed, case and - _ kept")
        << "Ch a.n:/\\'\",?;`~n-4_2" << "Chann-4_2.tmp";
    QTest::newRow("anything else is no cache file") << "../x*y" << "";
    QTest::newRow("only removed characters") << "./" << "";
}

void tst_FeedRecords::cacheFileNames() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    const QString file = w->getImageCacheFile(key);
    QCOMPARE(QFileInfo(file).fileName(), name);
    if (!name.isEmpty()) {
        QCOMPARE(QFileInfo(file).dir().dirName(), QStringLiteral("cache"));
        QVERIFY(QFileInfo(file).dir().exists());
    }
}

void tst_FeedRecords::logoIsCachedWhenAsked_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("wider than high: the box's width") << QSize(300, 100) << QByteArray("PNG");
    // Far larger than a logo needs, well within what a download decodes: what is cached
    // reads back under the same rule.
    QTest::newRow("square and large: the box's height") << QSize(4000, 4000) << QByteArray("JPEG");
}

void tst_FeedRecords::logoIsCachedWhenAsked() {
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    ScriptedHttpServer site;
    site.route("/logo", Reply::http(200, testsupport::encodedPicture(size.width(), size.height(), format)));
    modPrefs::savePrefsData("chkCacheAll", "True");
    auto channel = std::make_shared<clsVideo>();
    channel->id = 77;
    channel->Type = QStringLiteral("TV");
    channel->ImageURL = site.url("/logo");
    w->getCamImage(channel);
    QVERIFY(!channel->Image.isNull());
    if (size.width() > size.height()) QCOMPARE(channel->Image.width(), w->imgShow->width());
    else QCOMPARE(channel->Image.height(), w->imgShow->height());
    const QString file = w->getImageCacheFile("chan77");
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(site.requestCount(), 1);
    channel->Image = QImage();
    w->getCamImage(channel);
    QVERIFY(!channel->Image.isNull());
    QCOMPARE(site.requestCount(), 1); // from the cache

    // Without the preference every choice downloads again.
    modPrefs::savePrefsData("chkCacheAll", "False");
    w->getCamImage(channel);
    QCOMPARE(site.requestCount(), 2);
}

void tst_FeedRecords::logoFallsBackToTheTypeIcon() {
    modPrefs::savePrefsData("chkCacheAll", "True");
    auto channel = std::make_shared<clsVideo>();
    channel->id = 78;
    channel->Type = QStringLiteral("radio");
    channel->ImageURL = QStringLiteral("http://127.0.0.1:%1/none.png").arg(ScriptedHttpServer::freePort());
    w->getCamImage(channel);
    QCOMPARE(channel->Image, w->typeIcon("Radio"));
    QVERIFY(!channel->Image.isNull());
    QVERIFY(!QFileInfo::exists(w->getImageCacheFile("chan78")));
    channel->Type = QStringLiteral("Podcast");
    w->getCamImage(channel);
    QVERIFY(channel->Image.isNull());
}

void tst_FeedRecords::cacheFileThatIsNoPicture_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("damaged") << QByteArray("not a picture");
    // Small on disk, 36 megapixels once decoded: refused by its header.
    QImage huge(6000, 6000, QImage::Format_Mono);
    huge.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    huge.save(&buffer, "PNG");
    QTest::newRow("past the picture size rule") << png;
}

void tst_FeedRecords::cacheFileThatIsNoPicture() {
    QFETCH(QByteArray, content);
    const QString file = w->getImageCacheFile("feed5");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    auto feed = std::make_shared<clsFeed>();
    feed->id = 5;
    w->loadCachedPicture(feed);
    QCOMPARE(feed->imageCacheFile, file);
    QVERIFY(feed->Image.isNull());
}

void tst_FeedRecords::cachedPictureComesBack() {
    auto feed = std::make_shared<clsFeed>();
    feed->id = 6;
    w->loadCachedPicture(feed);
    QVERIFY(feed->Image.isNull());
    feed->Image = QImage(20, 10, QImage::Format_RGB32);
    feed->Image.fill(Qt::blue);
    w->saveImageCacheFile(feed);
    feed->Image = QImage();
    w->loadCachedPicture(feed);
    QCOMPARE(feed->Image.size(), QSize(20, 10));
}

void tst_FeedRecords::checkMatches() {
    QStringList a{"Big Red Dog", "red big", "big blue", "BIG RED", "red"};
    QStringList b{"1", "2", "3", ""};
    QStringList c{"c0", "c1"}, d;
    w->checkMatches(a, b, c, d, "VALUE=big|value=red|other=x|value");
    QCOMPARE(a, (QStringList{"Big Red Dog", "red big"}));
    QCOMPARE(b, (QStringList{"1", "2"}));
    QCOMPARE(c, (QStringList{"c0", "c1"}));
    QCOMPARE(d, (QStringList{"", ""}));
    QStringList a2{"x", "y"}, b2{"1", "2", "3"}, c2, d2;
    w->checkMatches(a2, b2, c2, d2, " value=x|v=y");
    QCOMPARE(a2, (QStringList{"x", "y"}));
    QCOMPARE(b2.size(), 3); // the extra entry stays
}

void tst_FeedRecords::snippets_data() {
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("image");
    QTest::newRow("anchor around an image") << "<a title='Show' href='/s'><img src='/i.jpg'></a>"
                                            << "Show" << "/i.jpg";
    QTest::newRow("anchor around a text") << "x<a href='/s'> Text </a>y" << "Text" << "";
    QTest::newRow("plain text") << "just words" << "" << "";
    QTest::newRow("data-src first") << "<IMG data-src='/d.jpg' src='/s.jpg'>" << "" << "/d.jpg";
    QTest::newRow("unquoted src ends the tag") << "<img src=/u.jpg>" << "" << "/u.jpg>";
}

void tst_FeedRecords::snippets() {
    QFETCH(QString, snippet);
    QFETCH(QString, title);
    QFETCH(QString, image);
    QCOMPARE(w->getTitle(snippet), title);
    QCOMPARE(w->getImage(snippet), image);
}

void tst_FeedRecords::shiftComesBack() {
    QString all;
    for (int c = 0; c <= 255; ++c) all += QChar(c);
    all += QStringLiteral("Straße 😀");
    QVERIFY(w->Encode(all) != all);
    QCOMPARE(w->decode(w->Encode(all)), all);
    QCOMPARE(w->Encode(QString()), QString());
}

void tst_FeedRecords::pictureCompare() {
    QImage a(2, 2, QImage::Format_RGB32);
    a.fill(Qt::white);
    QImage b = a;
    b.setPixel(1, 1, qRgb(0, 0, 0));
    QVERIFY(w->PictureCompare(&a, &a, 1, 0));
    QVERIFY(w->PictureCompare(nullptr, nullptr, 1, 0));
    QVERIFY(!w->PictureCompare(&a, nullptr, 1, 100));
    QImage same = a;
    QVERIFY(w->PictureCompare(&a, &same, 1, 0));
    QVERIFY(w->PictureCompare(&a, &b, 1, 25));  // one of four samples differs
    QVERIFY(!w->PictureCompare(&a, &b, 1, 24));
    QVERIFY(w->PictureCompare(&a, &b, 5, 100)); // only the bottom-right pixel: 100 %
    QVERIFY(!w->PictureCompare(&a, &b, 5, 99));
    QImage c(2, 2, QImage::Format_RGB32);
    c.fill(Qt::white);
    c.setPixel(0, 0, qRgb(1, 1, 1));
    QVERIFY(w->PictureCompare(&a, &c, 2, 0)); // the step skips the difference
    QImage big(3, 2, QImage::Format_RGB32);
    QVERIFY(!w->PictureCompare(&a, &big, 1, 100));
    QVERIFY(!w->PictureCompare(&a, &same, 0, 100)); // no step, no comparison
}

void tst_FeedRecords::deleteAllFeeds() {
    auto channel = std::make_shared<clsVideo>();
    channel->Feeds = {std::make_shared<clsFeed>(), nullptr};
    w->objCurrentFeed = channel->Feeds.at(0);
    w->deleteAllFeeds(channel);
    QVERIFY(channel->Feeds.isEmpty());
    QVERIFY(!w->objCurrentFeed);
    w->objCurrentFeed = std::make_shared<clsFeed>();
    w->deleteAllFeeds(std::make_shared<clsVideo>());
    QVERIFY(!w->objCurrentFeed);
}

QTEST_MAIN(tst_FeedRecords)
#include "tst_FeedRecords.moc"
