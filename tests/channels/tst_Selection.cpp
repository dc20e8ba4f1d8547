// Choosing a channel and its sources, the feed's category box and in-feed search, and the
// episode list's painting and clicks, on a channel directory whose list feed is served by
// a local feed site.

#include "mainwindow/frmMain.h"
#include "platform/Canvas.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/Thread.h"
#include "platform/ToolBar.h"
#include "store/Store.h"
#include "support/ChannelDirectory.h"
#include "support/ListBoxText.h"
#include "support/MainWindowFixture.h"
#include "support/EncodedPicture.h"
#include "support/ScriptedHttpServer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

using testsupport::FixtureChannel;
using testsupport::FixtureFeed;
using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

namespace {

const QByteArray kRss =
    "<rss><channel><item><title>First show</title><link>/v/one two.mp4</link>"
    "<description>One</description><enclosure url='/p/1.jpg'/></item>"
    "<item><title></title><link>/v/unnamed.mp4</link></item>"
    "<item><title>Third show</title><link>/v/3.mp4</link><description>Three</description>"
    "<enclosure url='/p/3.jpg'/></item></channel></rss>";


bool asked(const ScriptedHttpServer& site, const QByteArray& target) {
    for (const auto& r : site.requests())
        if (r.target == target) return true;
    return false;
}

} // namespace

class tst_Selection : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::MainWindowFixture> m_fixture;
    std::unique_ptr<ScriptedHttpServer> m_site;
    frmMain* w = nullptr;

    int rowOf(const QString& name) const {
        for (int r = 0; r < w->lstCams->ListCount(); ++r)
            if (w->lstCams->Cell(r, 0) == name) return r;
        return -1;
    }
    void choose(const QString& name) {
        const int row = rowOf(name);
        QVERIFY(row >= 0);
        w->lstCams->setListIndex(row);
        QVERIFY(fw::runThreadsUntilIdle(10000));
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<testsupport::MainWindowFixture>();
        m_site = std::make_unique<ScriptedHttpServer>();
        const QByteArray picture = testsupport::encodedPicture(160, 120);
        m_site->setHandler([picture](const ScriptedHttpServer::Request& r) {
            if (r.target.startsWith("/p/")) return Reply::http(200, picture);
            if (r.target.startsWith("/feed") || r.target.startsWith("/cat/") || r.target.startsWith("/search"))
                return Reply::http(200, kRss);
            return Reply::http(404, "none");
        });
        store::Databases dbs;
        store::dbCreateDBTV(dbs, true);
        QVERIFY(testsupport::addChannels(
            dbs.dbTV, {FixtureChannel{1, "Alpha News", "TV"}, FixtureChannel{2, "Beta Radio", "Radio"},
                       FixtureChannel{3, "Gamma Gone", "TV"}}));
        QVERIFY(testsupport::addFeeds(dbs.dbTV, {FixtureFeed{10, 1, "All", false, m_site->url("/feed"), true, "Site"},
                                                 FixtureFeed{20, 2, "All", false, "http://radio/a"},
                                                 FixtureFeed{21, 2, "All", false, "http://radio/b"},
                                                 FixtureFeed{30, 3, "All", false, "http://gone"}}));
        fw::Database db(dbs.dbTV);
        QVERIFY(db.Connect());
        QVERIFY(db.SQLExecute("UPDATE tblFeeds SET feed_source = 'Source ' || feed_id"));
        QVERIFY(db.Commit());
        db.Close();
        w = m_fixture->window();
        for (const auto& [key, value] :
             {std::pair{"site_nameIdent", "item=item|itemfirst=title|tagvalue="},
              std::pair{"site_fileIdent", "item=item|tag=link|tagvalue="},
              std::pair{"site_descrIdent", "item=item|itemfirst=description|tagvalue="},
              std::pair{"site_imageIdent", "item=item|var=url|addbefore=SITE"},
              std::pair{"site_videoURL", "http://media.site"}})
            w->saveTVDBData(key, QString::fromLatin1(value).replace("SITE", m_site->baseUrl()));
        w->reportHook = [](const QString&, const QString&, const QString&, const QString&) {};
        w->segLetter = "All";
        w->bHome = false;
        w->loadCams("", "");
        QVERIFY(fw::runThreadsUntilIdle(10000));
        QCOMPARE(w->lstCams->ListCount(), 3);
        // Channel 3's only feed went offline after the list was made.
        fw::Database again(w->dbTV());
        QVERIFY(again.Connect());
        QVERIFY(again.SQLExecute("UPDATE tblFeeds SET feed_offline = 1 WHERE feed_id = 30"));
        QVERIFY(again.Commit());
    }
    void cleanup() {
        w = nullptr;
        m_fixture.reset();
        m_site.reset();
    }

    void choosingAChannelShowsItsEpisodes();
    void choosingTheSameChannelAgainChangesNothing();
    void noSelectionChangesNothing();
    void sourcesListOffersTheFeeds();
    void channelWithoutUsableFeed();
    void categoryBoxLoadsTheCategoryPage();
    void searchEncodesTheTypedText();
    void playClickHandsOverTheFullAddress();
    void otherClicks();
    void paintingOfCells();
    void listLoadStopsTheEpisodeRun();
    void theListKeepsItsColumnsBesideThePanes();
};

void tst_Selection::choosingAChannelShowsItsEpisodes() {
    QVERIFY(w->lstCams->CellBold(rowOf("Alpha News"), 0));
    choose("Alpha News");
    QCOMPARE(w->objCurrentCam->id, 1);
    QVERIFY(!w->lstCams->CellBold(rowOf("Alpha News"), 0));
    QCOMPARE(w->getTVUserData("Alpha News", "0"), QStringLiteral("1"));
    QCOMPARE(w->lblCamName->text(), QStringLiteral("Alpha News"));
    QVERIFY(!w->picControls->isHidden() && !w->picMain->isHidden());
    QVERIFY(w->lstSource->isHidden());
    QCOMPARE(w->imgShow->Backdrop(), w->typeIcon("TV")); // no logo address
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2), (QStringList{"First show", "Third show"}));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 3), (QStringList{"One", "Three"}));
    const auto feed = w->objCurrentFeed;
    QCOMPARE(feed, w->objCurrentCam->Feeds.at(0));
    QCOMPARE(feed->VideoURL, QStringLiteral("http://media.site"));
    QCOMPARE(feed->Images.at(0).size(), QSize(120, 90));
    QVERIFY(feed->Images.at(1).isNull()); // no row, no thumbnail
    QCOMPARE(feed->Images.at(2).size(), QSize(120, 90));
}

void tst_Selection::choosingTheSameChannelAgainChangesNothing() {
    choose("Alpha News");
    const auto feeds = w->objCurrentCam->Feeds;
    const int requests = m_site->requestCount();
    w->lstCams->setListIndex(-1);
    choose("Alpha News");
    QCOMPARE(w->objCurrentCam->Feeds, feeds); // not read again
    QCOMPARE(m_site->requestCount(), requests);
}

void tst_Selection::noSelectionChangesNothing() {
    w->lstCams->setListIndex(-1);
    QVERIFY(!w->objCurrentCam);
    QVERIFY(w->picMain->isHidden());
}

void tst_Selection::sourcesListOffersTheFeeds() {
    choose("Beta Radio");
    QVERIFY(!w->lstSource->isHidden());
    QCOMPARE(testsupport::columnTexts(w->lstSource, 0), (QStringList{"Source 20", "Source 21"}));
    QCOMPARE(w->lstSource->ListIndex(), -1);
    QCOMPARE(w->lstCamShows->Cell(0, 2), QStringLiteral("Beta Radio")); // the feed is its own episode
    QCOMPARE(w->objCurrentFeed->id, 20);

    w->lstSource->setListIndex(1);
    QVERIFY(fw::runThreadsUntilIdle(5000));
    QCOMPARE(w->objCurrentFeed->id, 21);
    QCOMPARE(w->objCurrentCam->CurrentIndex, 1);

    // Chosen again, the channel shows feed 0, and its sources list says so.
    choose("Alpha News");
    choose("Beta Radio");
    QCOMPARE(w->objCurrentFeed->id, 20);
    QCOMPARE(w->objCurrentCam->CurrentIndex, 0);
    w->lstSource->setListIndex(1);
    QVERIFY(fw::runThreadsUntilIdle(5000));
    QCOMPARE(w->objCurrentFeed->id, 21);
}

void tst_Selection::channelWithoutUsableFeed() {
    choose("Alpha News");
    choose("Gamma Gone");
    QCOMPARE(w->objCurrentCam->id, 3);
    QVERIFY(!w->objCurrentFeed);
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"No videos found"});
    QVERIFY(w->cmbCat->isHidden() && w->txtAppSearch->isHidden() && w->lstSource->isHidden());
}

void tst_Selection::categoryBoxLoadsTheCategoryPage() {
    choose("Alpha News");
    const auto feed = w->objCurrentFeed;
    const QString pageAddress = feed->URL;
    feed->InputCat = true;
    feed->CatURL = m_site->url("/cat/");
    feed->CatList = QStringLiteral("News|news.html,Sport|sport page.html|x,sport|other.html,Plain");
    w->toggleFeedControls(true, QString(), false, true, feed->CatList, false);
    QCOMPARE(w->cmbCat->count(), 4); // Default, News, Sport, sport
    w->cmbCat->setCurrentIndex(2);
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(feed->URL, m_site->url("/cat/sport%20page.html"));
    QVERIFY(asked(*m_site, "/cat/sport%20page.html"));
    QCOMPARE(w->lstCamShows->ListCount(), 2);
    // "Default" goes back to the feed's own page.
    w->cmbCat->setCurrentIndex(0);
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(feed->URL, pageAddress);
}

void tst_Selection::searchEncodesTheTypedText() {
    choose("Alpha News");
    const auto feed = w->objCurrentFeed;
    feed->SearchURL = m_site->url("/search?site=a b");
    feed->QuerySearch = QStringLiteral("q=");
    w->txtAppSearch->setText(QStringLiteral("tom & jerry #1 ü"));
    w->cmdGoSearch->click();
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(feed->URL, m_site->url("/search?site=a%20b&q=tom%20%26%20jerry%20%231%20%C3%BC"));
    QCOMPARE(w->lstCamShows->ListCount(), 2);
    // Return searches as well; an empty field asks for the bare query.
    w->txtAppSearch->clear();
    QTest::keyClick(w->txtAppSearch, Qt::Key_Return);
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(feed->URL, m_site->url("/search?site=a%20b&q="));
    // Without a search page nothing is loaded.
    feed->SearchURL.clear();
    const int requests = m_site->requestCount();
    w->cmdGoSearch->click();
    QVERIFY(fw::runThreadsUntilIdle(5000));
    QCOMPARE(m_site->requestCount(), requests);
    QCOMPARE(w->lstCamShows->ListCount(), 2);
}

void tst_Selection::playClickHandsOverTheFullAddress() {
    choose("Alpha News");
    const auto feed = w->objCurrentFeed;
    const QString pageAddress = feed->URL;
    w->lstCamShows_CellClick(0, 1, 5, 5);
    QVERIFY(w->lastPlayRequest);
    QCOMPARE(w->lastPlayRequest->URL, QStringLiteral("http://media.site/v/one%20two.mp4"));
    QCOMPARE(w->lastPlayRequest->id, feed->id);
    QVERIFY(w->lastPlayRequest != feed);
    QCOMPARE(feed->URL, pageAddress); // the feed keeps its page
    w->lstCamShows_CellClick(0, 1, 5, 5);
    QCOMPARE(w->lastPlayRequest->URL, QStringLiteral("http://media.site/v/one%20two.mp4"));
    // The second row is item 2 (item 1 has no name).
    w->lstCamShows_CellClick(1, 1, 5, 5);
    QCOMPARE(w->lastPlayRequest->URL, QStringLiteral("http://media.site/v/3.mp4"));
    QCOMPARE(feed->CurrentIndex, 2);
    // The feed loads its own page again afterwards.
    w->displayFeed(0, false);
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(w->lstCamShows->ListCount(), 2);
}

void tst_Selection::otherClicks() {
    choose("Alpha News");
    w->lstCamShows_CellClick(1, 2, 5, 5); // the name column of item 2
    QVERIFY(!w->lastPlayRequest);
    QCOMPARE(w->lstCamShows->ListIndex(), 1);
    QCOMPARE(w->objCurrentFeed->CurrentIndex, 2);
    QCOMPARE(w->lblEpisode->text(), QStringLiteral("Third show"));
    QVERIFY(w->cmdFav1->isEnabled());

    // The no-episode row is selected and nothing else happens.
    w->objCurrentFeed->resetFeed();
    w->lstCamShows->DeleteAllRows();
    w->lstCamShows->AddRow(QStringLiteral("No videos found"));
    w->lstCamShows_CellClick(0, 1, 5, 5);
    QVERIFY(!w->lastPlayRequest);
    QCOMPARE(w->lstCamShows->ListIndex(), 0);
    QCOMPARE(w->objCurrentFeed->CurrentIndex, 2);
}

void tst_Selection::paintingOfCells() {
    choose("Alpha News");
    const QSize cell(120, 90);
    const auto paint = [&](int row, int col) {
        QImage canvas(cell, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        QPainter g(&canvas);
        const bool whole = w->lstCamShows_CellBackgroundPaint(g, cell, row, col);
        g.end();
        [&] { QVERIFY(whole); }();
        return canvas;
    };
    const QImage thumb = paint(0, 0);
    QCOMPARE(thumb.pixel(60, 45), w->objCurrentFeed->Images.at(0).pixel(60, 45));
    const QImage play = paint(0, 1);
    QCOMPARE(play.pixel(0, 0), qRgb(255, 255, 255)); // white ground around the symbol
    QCOMPARE(paint(0, 3).pixel(10, 10), qRgb(255, 255, 255));
    // An empty thumbnail slot paints nothing, not even the ground.
    w->objCurrentFeed->Images[0] = QImage();
    QCOMPARE(paint(0, 0).pixel(10, 10), QColor(Qt::magenta).rgb());
    // The no-episode row and rows past the end paint nothing.
    w->lstCamShows->AddRow(QStringLiteral("No videos found"));
    QCOMPARE(paint(2, 1).pixel(10, 10), QColor(Qt::magenta).rgb());
    QCOMPARE(paint(9, 3).pixel(10, 10), QColor(Qt::magenta).rgb());
}

void tst_Selection::listLoadStopsTheEpisodeRun() {
    choose("Alpha News");
    Reply slow = Reply::http(200, kRss);
    slow.stallMs = 400;
    m_site->route("/feed", slow);
    w->displayFeed(0, false);
    fw::runThreadsUntilIdle(50); // the run waits for its page
    w->loadCams("", "TV");
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(w->lstCamShows->ListCount(), 0);
    QVERIFY(!w->ThreadFeed->isRunning());
}

// The panes of a chosen channel narrow the list: its columns keep their widths and a
// horizontal scroll bar shows the rest; with the panes gone they fill the list again.
void tst_Selection::theListKeepsItsColumnsBesideThePanes() {
    w->resize(1400, 700);
    QTRY_VERIFY(w->lstCams->view()->viewport()->width() > 1200);
    QVector<int> wide;
    for (int c = 0; c < 9; ++c) wide << w->lstCams->ColumnWidth(c);
    choose("Beta Radio");
    QTRY_VERIFY(w->lstCams->view()->viewport()->width() < 900);
    QVector<int> beside;
    for (int c = 0; c < 9; ++c) beside << w->lstCams->ColumnWidth(c);
    QCOMPARE(beside, wide);
    QTRY_VERIFY(w->lstCams->view()->horizontalScrollBar()->isVisible());
    w->loadCams("", "");
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QTRY_VERIFY(w->lstCams->view()->viewport()->width() > 1200);
    QTRY_VERIFY(!w->lstCams->view()->horizontalScrollBar()->isVisible());
}

QTEST_MAIN(tst_Selection)
#include "tst_Selection.moc"
