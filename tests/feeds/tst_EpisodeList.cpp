// The episode list of a feed against a local feed site: list feeds of several page kinds
// with their thumbnails, a feed that is its own episode, failures and the "Offline"
// report, a run abandoned for the next, and the synchronous twin.

#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/Thread.h"
#include "store/StoreWriter.h"
#include "support/ListBoxText.h"
#include "support/MainWindowFixture.h"
#include "support/EncodedPicture.h"
#include "support/ScriptedHttpServer.h"
#include "updates/UpdateRecords.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QTreeView>
#include <QProgressBar>
#include <QtTest>

using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

namespace {

struct Report {
    QString channel, feed, action, value;
};

// The character references real feeds write in their titles and descriptions, each with
// the text it must show as: the XML ones, the typographic ones by name and number, the
// accented letters of the seed's languages, and the ones the name-fix table cannot
// hold or must not read twice.
QList<QPair<QString, QString>> referencesAndTheirTexts() {
    QList<QPair<QString, QString>> out = {
        {"&quot;", "\""}, {"&#34;", "\""}, {"&#x22;", "\""}, {"&apos;", "'"}, {"&#39;", "'"},
        {"&#039;", "'"}, {"&#x27;", "'"}, {"&lt;", "<"}, {"&#60;", "<"}, {"&#x3C;", "<"},
        {"&gt;", ">"}, {"&#62;", ">"}, {"&#x3E;", ">"}, {"&amp;", "&"}, {"&#38;", "&"},
        {"&#038;", "&"}, {"&#x26;", "&"}, {"&AMP;", "&"},
        // Read once: what "&amp;" makes is not read again.
        {"&amp;quot;", "&quot;"}, {"&amp;amp;", "&amp;"}, {"&amp;#8217;", "&#8217;"},
        {"&amp;eacute;", "&eacute;"},
        // Hexadecimal forms in either letter case.
        {"&#X2019;", "\u2019"}, {"&#xe9;", "\u00e9"},
        // A capital by name: letter case is ignored, so it is the small letter.
        {"&Eacute;", "\u00e9"}, {"&Auml;", "\u00e4"},
        // A pair cannot hold "," or "|".
        {"&#44;", "&#44;"}, {"&#124;", "&#124;"}, {"&comma;", "&comma;"},
    };
    const QList<QPair<QString, char16_t>> named = {
        {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
        {"bdquo", 0x201E}, {"laquo", 0xAB}, {"raquo", 0xBB}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
        {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026}, {"nbsp", 0xA0},
        {"auml", 0xE4}, {"ouml", 0xF6}, {"uuml", 0xFC}, {"szlig", 0xDF}, {"agrave", 0xE0},
        {"acirc", 0xE2}, {"aelig", 0xE6}, {"ccedil", 0xE7}, {"eacute", 0xE9}, {"egrave", 0xE8},
        {"ecirc", 0xEA}, {"euml", 0xEB}, {"icirc", 0xEE}, {"iuml", 0xEF}, {"ocirc", 0xF4},
        {"oelig", 0x153}, {"ugrave", 0xF9}, {"ucirc", 0xFB}, {"yuml", 0xFF}};
    const QList<char16_t> capitals = {0xC4, 0xD6, 0xDC, 0xC0, 0xC2, 0xC6, 0xC7, 0xC9, 0xC8, 0xCA,
                                      0xCB, 0xCE, 0xCF, 0xD4, 0x152, 0xD9, 0xDB, 0x178};
    const auto numbers = [&](char16_t c) {
        const QString text(QChar{c});
        out << qMakePair(QStringLiteral("&#%1;").arg(int(c)), text)
            << qMakePair(QStringLiteral("&#x%1;").arg(int(c), 0, 16).toUpper().replace("&#X", "&#x"), text);
    };
    for (const auto& [name, c] : named) {
        out << qMakePair("&" + name + ";", QString(QChar{c}));
        numbers(c);
    }
    for (const char16_t c : capitals) numbers(c);
    return out;
}

// A feed page of the kind the seed's list definitions read: one item per reference,
// its title and description each holding it.
QByteArray feedPageWith(const QList<QPair<QString, QString>>& references) {
    QByteArray page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
                      "<title>Feed</title>\n";
    for (int i = 0; i < references.size(); ++i) {
        const QByteArray ref = references.at(i).first.toUtf8(), n = QByteArray::number(i);
        page += "<item><title>T " + ref + " " + n + "</title><description>D " + ref + " " + n +
                "</description><link>http://media.example/" + n + "</link><enclosure url=\"http://media.example/" +
                n + ".mp3\" type=\"audio/mpeg\"/></item>\n";
    }
    // The example a reader of these feeds sees first, and a title in CDATA.
    page += "<item><title>Rock &amp; Roll&#8217;s &quot;Best&quot; &lt;Live&gt;</title>"
            "<description><![CDATA[Fish & Chips]]></description><link>http://media.example/r</link>"
            "<enclosure url=\"http://media.example/r.mp3?a=1&amp;b=2\"/></item>\n</channel></rss>\n";
    return page;
}



} // namespace

class tst_EpisodeList : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::MainWindowFixture> m_fixture;
    std::unique_ptr<ScriptedHttpServer> m_site;
    frmMain* w = nullptr;
    QList<Report> m_reports;

    std::shared_ptr<clsFeed> showFeed(const std::shared_ptr<clsFeed>& feed, const QString& type = "TV") {
        auto channel = std::make_shared<clsVideo>();
        channel->id = 42;
        channel->Name = QStringLiteral("Channel");
        channel->Type = type;
        channel->Feeds = {feed, nullptr};
        w->objCurrentCam = channel;
        w->bFavorite = false;
        w->displayFeed(0, false);
        [&] { QVERIFY(fw::runThreadsUntilIdle(15000)); }();
        return feed;
    }
    std::shared_ptr<clsFeed> listFeed(const QString& path, const QStringList& scripts) {
        auto f = std::make_shared<clsFeed>();
        f->id = 5;
        f->List = true;
        f->URL = m_site->url(path);
        f->Locale = QStringLiteral("US,CA");
        f->NameIdent = scripts.value(0);
        f->FileIdent = scripts.value(1);
        f->DescrIdent = scripts.value(2);
        f->ImageIdent = scripts.value(3);
        return f;
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<testsupport::MainWindowFixture>();
        m_site = std::make_unique<ScriptedHttpServer>();
        const QByteArray picture = testsupport::encodedPicture(400, 300);
        m_site->setHandler([picture](const ScriptedHttpServer::Request& r) {
            if (r.target.startsWith("/p/")) return Reply::http(200, picture);
            return Reply::http(404, "none");
        });
        w = m_fixture->window();
        m_reports.clear();
        w->reportHook = [this](const QString& c, const QString& f, const QString& a, const QString& v) {
            m_reports << Report{c, f, a, v};
        };
    }
    void cleanup() {
        w = nullptr;
        m_fixture.reset();
        m_site.reset();
    }

    void listFeedFillsTheList_data();
    void listFeedFillsTheList();
    void feedOfItsOwnIsOneRowWithoutDownload();
    void appChannelIsScrapedWithoutListFlag();
    void nameFixesApplyToTheRows();
    void transportFailureSendsNoReport();
    void pageWithoutEpisodesIsReported();
    void aRunEndedByABoundReportsNothing_data();
    void aRunEndedByABoundReportsNothing();
    void seedDefinitionsShowReferencesAsCharacters_data();
    void seedDefinitionsShowReferencesAsCharacters();
    void noCurrentChannelOrNoFeed_data();
    void noCurrentChannelOrNoFeed();
    void secondRequestLeavesOnlyItsRows();
    void whileTheListLoadsTheStatusIsLeftAlone();
    void favoritesShowTheCurrentFeedAsItStands();
    void thumbnailsFollowTheirAddresses();
    void longMessagesWrapInside();
    void synchronousTwin();
};

void tst_EpisodeList::listFeedFillsTheList_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("addresses");

    QTest::newRow("RSS")
        << "<rss><channel><title>Site</title>"
           "<item><title>One</title><link>/v/1</link><description>First</description>"
           "<enclosure url='/p/1.jpg'/></item>"
           "<item><title>Two</title><link>/v/2</link><description>Second</description>"
           "<enclosure url='/p/2.jpg'/></item></channel></rss>"
        << QStringList{"item=item|tag=title|tagvalue=", "item=item|tag=link|tagvalue=",
                       "item=item|tag=description|tagvalue=", "item=item|tag=enclosure|var=url|addbefore=SITE"}
        << "/feed.rss" << QStringList{"One", "Two"} << QStringList{"First", "Second"}
        << QStringList{"/v/1", "/v/2"};
    QTest::newRow("Atom")
        << "<feed><title>Site</title><entry><title>A</title><link href=\"/a\"/>"
           "<summary>About a</summary><media:thumbnail url=\"/p/a.jpg\"/></entry>"
           "<entry><title>B</title><link href=\"/b\"/><summary>About b</summary>"
           "<media:thumbnail url=\"/p/b.jpg\"/></entry></feed>"
        << QStringList{"item=entry|tag=title|tagvalue=", "item=entry|tag=link|var=href|urlbefore=",
                       "item=entry|tag=summary|tagvalue=", "item=entry|tag=media:thumbnail|var=url|addbefore=SITE"}
        << "/atom?vs=Full%20Episodes" << QStringList{"A", "B"} << QStringList{"About a", "About b"}
        << QStringList{"SITE/atom/a", "SITE/atom/b"};
    QTest::newRow("Atom, the suffix with a blank in any letter case")
        << "<feed><entry><title>A</title><link href=\"/a\"/><summary>About a</summary>"
           "<media:thumbnail url=\"/p/a.jpg\"/></entry><entry><title>B</title><link href=\"/b\"/>"
           "<summary>About b</summary><media:thumbnail url=\"/p/b.jpg\"/></entry></feed>"
        << QStringList{"item=entry|tag=title|tagvalue=", "item=entry|tag=link|var=href|urlbefore=",
                       "item=entry|tag=summary|tagvalue=", "item=entry|tag=media:thumbnail|var=url|addbefore=SITE"}
        << "/atom?VS=full episodes" << QStringList{"A", "B"} << QStringList{"About a", "About b"}
        << QStringList{"SITE/atom/a", "SITE/atom/b"};
    QTest::newRow("HTML listing")
        << "<html><div class=\"shows\"><ul>\n<li><a href=\"/w/1\"><img src=\"/p/1.jpg\"></a>"
           "<h3>Show 1</h3><p>About   one</p></li>\n<li><a href=\"/w/2\"><img src=\"/p/2.jpg\"></a>"
           "<h3>Show 2</h3><p>About two</p></li>\n</ul></div></html>"
        << QStringList{"item=li|tag=h3|tagvalue=", "between=<a href///equals\",\"",
                       "item=li|itemfirst=p|tagvalue=|cleanspaces=", "item=li|tag=img|var=src|addbefore=SITE"}
        << "/shows.html" << QStringList{"Show 1", "Show 2"} << QStringList{"About one", "About two"}
        << QStringList{"/w/1", "/w/2"};
}

void tst_EpisodeList::listFeedFillsTheList() {
    QFETCH(QString, page);
    QFETCH(QStringList, scripts);
    QFETCH(QString, path);
    QFETCH(QStringList, names);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, addresses);
    for (QString& s : scripts) s.replace("SITE", m_site->baseUrl());
    for (QString& a : addresses) a.replace("SITE", m_site->baseUrl());
    // Blanks go out as "%20".
    m_site->route(QString(path).replace(" ", "%20").toUtf8(), Reply::http(200, page.toUtf8()));

    const auto feed = showFeed(listFeed(path, scripts));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2), names);
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 3), descriptions);
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 4), (QStringList{"US,CA", "US,CA"}));
    QCOMPARE(testsupport::rowTags(w->lstCamShows), (QStringList{"0", "1"}));
    QCOMPARE(feed->URLs, addresses);
    QCOMPARE(w->objCurrentFeed, feed);
    QCOMPARE(feed->Images.size(), 2);
    for (const QImage& thumb : feed->Images) QCOMPARE(thumb.size(), QSize(120, 90));
    QCOMPARE(w->txtStatus->text(), QStringLiteral("Loaded 2 Videos"));
    QVERIFY(w->pbLoading->isHidden());
    QVERIFY(m_reports.isEmpty());
}

void tst_EpisodeList::feedOfItsOwnIsOneRowWithoutDownload() {
    auto f = std::make_shared<clsFeed>();
    f->Name = QStringLiteral("Live");
    f->URL = m_site->url("/live.m3u8");
    f->Description = QStringLiteral("Around the clock");
    f->Locale = QStringLiteral("All");
    showFeed(f, "Radio");
    QCOMPARE(w->lstCamShows->ListCount(), 1);
    QCOMPARE(w->lstCamShows->Cell(0, 2), QStringLiteral("Live"));
    QCOMPARE(w->lstCamShows->Cell(0, 3), QStringLiteral("Around the clock"));
    QCOMPARE(w->lstCamShows->Cell(0, 4), QStringLiteral("All"));
    QCOMPARE(m_site->requestCount(), 0);
    // No picture address: the type's icon.
    QCOMPARE(f->Images.value(0), w->typeIcon("Radio"));
    QVERIFY(!f->Images.value(0).isNull());
}

void tst_EpisodeList::appChannelIsScrapedWithoutListFlag() {
    m_site->route("/app", Reply::http(200, "<b>x</b><b>y</b>"));
    auto f = listFeed("/app", {"between=<b>,</b>", "between=<b>,</b>", "", ""});
    f->List = false;
    showFeed(f, "app");
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2), (QStringList{"x", "y"}));
    QCOMPARE(m_site->requestCount(), 1);
}

void tst_EpisodeList::nameFixesApplyToTheRows() {
    QVERIFY(w->saveTVDBData("BADCHARS", "&amp;,&|"));
    m_site->route("/fixes", Reply::http(200, "<b>Tom &amp; Jerry</b><i>Cat &amp; mouse</i>"));
    showFeed(listFeed("/fixes", {"between=<b>,</b>", "between=<b>,</b>", "between=<i>,</i>", ""}));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2), QStringList{"Tom & Jerry"});
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 3), QStringList{"Cat & mouse"});
}

void tst_EpisodeList::transportFailureSendsNoReport() {
    auto f = listFeed("/x", {"itemsplit=EndOfLine", "itemsplit=EndOfLine", "", ""});
    f->URL = QStringLiteral("http://127.0.0.1:%1/feed").arg(ScriptedHttpServer::freePort());
    showFeed(f);
    // The error text is not taken for a page: no episode is made of it.
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"No videos found"});
    QCOMPARE(w->txtStatus->text().left(24), QStringLiteral("No videos could be loade"));
    QVERIFY(m_reports.isEmpty());

    m_site->route("/gone", Reply::http(500, "Internal error"));
    showFeed(listFeed("/gone", {"itemsplit=EndOfLine", "itemsplit=EndOfLine", "", ""}));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"No videos found"});
    QVERIFY(m_reports.isEmpty());
}

void tst_EpisodeList::pageWithoutEpisodesIsReported() {
    m_site->route("/empty", Reply::http(200, "<rss></rss>"));
    showFeed(listFeed("/empty", {"item=item|tag=title|tagvalue=", "item=item|tag=link|tagvalue=", "", ""}));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"No videos found"});
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports[0].channel, QStringLiteral("42"));
    QCOMPARE(m_reports[0].feed, QString());
    QCOMPARE(m_reports[0].action, QStringLiteral("Offline"));
    QCOMPARE(m_reports[0].value, QString());

    // A blank name gives no row either.
    m_reports.clear();
    auto f = std::make_shared<clsFeed>();
    f->Name = QStringLiteral("  ");
    showFeed(f);
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"No videos found"});
    QCOMPARE(m_reports.size(), 1);
}

void tst_EpisodeList::aRunEndedByABoundReportsNothing_data() {
    QTest::addColumn<QString>("addressScript");
    QTest::addColumn<QStringList>("names"); // of the episode rows, or the message row's
    QTest::addColumn<QString>("status");
    QString nine = "item=rss";
    for (int i = 0; i < 9; ++i) nine += i % 2 ? "|replace=&#38;***&amp;" : "|replace=&amp;***&#38;";
    QString doubling = "item=item";
    for (int i = 0; i < 40; ++i) doubling += "|insertinto=[[INSERT]][[INSERT]]";
    // Nine steps that change a 600K page taken whole stay inside the bound.
    QTest::newRow("nine whole-page steps") << nine + "|tag=link|tagvalue=" << QStringList{"Ep 1"}
                                           << "Loaded 1 Videos";
    QTest::newRow("a script that piles up past the bound")
        << doubling << QStringList{"No videos found"} << "This feed's page is too large to be read.";
}

void tst_EpisodeList::aRunEndedByABoundReportsNothing() {
    QFETCH(QString, addressScript);
    QFETCH(QStringList, names);
    QFETCH(QString, status);
    QByteArray page = "<rss><item><title>Ep 1</title><link>/v/1</link></item>";
    while (page.size() < 600 * 1024) page += "<p>Rock &amp; Roll, part " + QByteArray::number(page.size()) + "</p>";
    page += "</rss>";
    m_site->route("/large", Reply::http(200, page));
    showFeed(listFeed("/large", {"item=item|tag=title|tagvalue=", addressScript, "", ""}));
    // Only a page read whole and found empty says anything of the channel.
    QCOMPARE(m_reports.size(), 0);
    QCOMPARE(w->txtStatus->text(), status);
    const bool episodes = w->lstCamShows->RowTag(0).isValid();
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, episodes ? 2 : 0), names);
}

void tst_EpisodeList::seedDefinitionsShowReferencesAsCharacters_data() {
    // A list feed of each of the seed's list definitions (the window installed the seed).
    QTest::addColumn<qint32>("channelId");
    QTest::addColumn<QString>("listIdent");
    QTest::newRow("podcast feed") << 3 << "RSSPodcast";
    QTest::newRow("feed of links") << 12 << "RSSLinks";
}

void tst_EpisodeList::seedDefinitionsShowReferencesAsCharacters() {
    QFETCH(qint32, channelId);
    QFETCH(QString, listIdent);
    const auto references = referencesAndTheirTexts();
    m_site->route("/seed.rss", Reply::http(200, feedPageWith(references)));
    auto channel = std::make_shared<clsVideo>();
    channel->id = channelId;
    channel->Name = QStringLiteral("Seed channel");
    channel->Type = channelId == 12 ? QStringLiteral("App") : QStringLiteral("Radio");
    const auto show = [&] {
        QVERIFY(w->PopulateFeeds(channel));
        const auto feed = channel->Feeds.value(0);
        QVERIFY(feed && feed->List);
        QCOMPARE(feed->ListIdent, listIdent);
        feed->URL = m_site->url("/seed.rss");
        w->objCurrentCam = channel;
        w->bFavorite = false;
        w->displayFeed(0, false);
        QVERIFY(fw::runThreadsUntilIdle(30000));
    };
    show();
    const QStringList names = testsupport::columnTexts(w->lstCamShows, 2);
    const QStringList descriptions = testsupport::columnTexts(w->lstCamShows, 3);
    QCOMPARE(names.size(), references.size() + 1);
    for (int i = 0; i < references.size(); ++i) {
        const auto& [ref, text] = references.at(i);
        const QString n = QString::number(i);
        QVERIFY2(names.at(i) == "T " + text + " " + n, qPrintable(ref + " gave " + names.at(i)));
        QVERIFY2(descriptions.at(i) == "D " + text + " " + n, qPrintable(ref + " gave " + descriptions.at(i)));
    }
    QCOMPARE(names.last(), QString::fromUtf8("Rock & Roll\u2019s \"Best\" <Live>"));
    QCOMPARE(descriptions.last(), QStringLiteral("Fish & Chips"));
    // Addresses do not go through the table; the address script reads "&amp;" itself.
    if (listIdent == "RSSPodcast")
        QCOMPARE(w->objCurrentFeed->URLs.last(), QStringLiteral("http://media.example/r.mp3?a=1&b=2"));

    // A directory update's table takes the seed's place: one row, and its pairs alone.
    fw::Database db(w->dbTV());
    QVERIFY(db.Connect());
    store::RowWriter writer(db, true);
    updates::RecordApplier applier(writer, updates::AddDateForm::SqlDateTime);
    updates::Counters counters;
    QVERIFY(applier.apply("BADCHARS^&amp;,and|", counters));
    QVERIFY(db.Commit());
    QCOMPARE(db.SQLSelect("select value from tblData where name='BADCHARS'").RecordCount(), 1);
    db.Close();
    show();
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2).last(),
             QStringLiteral("Rock and Roll&#8217;s &quot;Best&quot; &lt;Live&gt;"));
}

void tst_EpisodeList::noCurrentChannelOrNoFeed_data() {
    QTest::addColumn<int>("feedIndex");
    QTest::addColumn<bool>("channel");
    QTest::newRow("no current channel") << 0 << false;
    QTest::newRow("empty first slot") << 1 << true;
    QTest::newRow("index past the end") << 9 << true;
}

void tst_EpisodeList::noCurrentChannelOrNoFeed() {
    QFETCH(int, feedIndex);
    QFETCH(bool, channel);
    auto cam = std::make_shared<clsVideo>();
    cam->Feeds = {std::make_shared<clsFeed>(), nullptr};
    w->objCurrentCam = channel ? cam : nullptr;
    w->displayFeed(feedIndex, false);
    QVERIFY(fw::runThreadsUntilIdle(5000));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"No videos found"});
    QVERIFY(m_reports.isEmpty());
}

void tst_EpisodeList::secondRequestLeavesOnlyItsRows() {
    Reply slow = Reply::http(200, "<b>first</b>");
    slow.stallMs = 300;
    m_site->route("/first", slow);
    m_site->route("/second", Reply::http(200, "<b>second</b><b>again</b>"));
    auto channel = std::make_shared<clsVideo>();
    channel->id = 1;
    channel->Type = QStringLiteral("TV");
    channel->Feeds = {listFeed("/first", {"between=<b>,</b>", "between=<b>,</b>", "", ""}),
                      listFeed("/second", {"between=<b>,</b>", "between=<b>,</b>", "", ""}), nullptr};
    w->objCurrentCam = channel;
    w->displayFeed(0, false);
    fw::runThreadsUntilIdle(50); // the first run is waiting for its page
    w->displayFeed(1, false);
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2), (QStringList{"second", "again"}));
    QCOMPARE(w->objCurrentFeed, channel->Feeds.at(1));
    QVERIFY(m_reports.isEmpty());
}

void tst_EpisodeList::whileTheListLoadsTheStatusIsLeftAlone() {
    m_site->route("/empty", Reply::http(200, "<rss></rss>"));
    w->bLoading = true;
    w->txtStatus->setText(QStringLiteral("Loading Videos..."));
    w->pbLoading->setMaximum(77);
    showFeed(listFeed("/empty", {"item=item|tag=title", "item=item|tag=link", "", ""}));
    w->bLoading = false;
    QCOMPARE(w->txtStatus->text(), QStringLiteral("Loading Videos..."));
    QCOMPARE(w->pbLoading->maximum(), 77);
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"No videos found"});
    QCOMPARE(m_reports.size(), 1);
}

void tst_EpisodeList::favoritesShowTheCurrentFeedAsItStands() {
    auto f = listFeed("/never", {"x=y", "x=y", "", ""});
    f->Names = QStringList{"Kept", ""};
    f->URLs = QStringList{"/k", "/u"};
    f->Descriptions = QStringList{"As it was", ""};
    f->ImageURLs = QStringList{"", ""};
    f->Images = QList<QImage>{QImage(), QImage()};
    auto channel = std::make_shared<clsVideo>();
    channel->Type = QStringLiteral("Video");
    channel->Feeds = {nullptr};
    w->objCurrentCam = channel;
    w->objCurrentFeed = f;
    w->bFavorite = true;
    w->displayFeed(3, false); // the index is not used
    QVERIFY(fw::runThreadsUntilIdle(5000));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2), QStringList{"Kept"});
    QCOMPARE(m_site->requestCount(), 0);
    QCOMPARE(f->Images.at(0), w->typeIcon("Video"));
}

void tst_EpisodeList::thumbnailsFollowTheirAddresses() {
    // A picture that does not come gives the type's icon; a page whose items moved does
    // not keep the thumbnails of other items.
    QByteArray page = "<i>/p/1.jpg</i><i>/nothing.jpg</i>";
    m_site->route("/list", Reply::http(200, page));
    auto f = listFeed("/list", {"between=<i>,</i>", "between=<i>,</i>", "", "between=<i>,</i>|addbefore=SITE"});
    f->ImageIdent.replace("SITE", m_site->baseUrl());
    showFeed(f);
    QCOMPARE(f->Images.size(), 2);
    QCOMPARE(f->Images.at(0).size(), QSize(120, 90));
    QCOMPARE(f->Images.at(1), w->typeIcon("TV"));
    QVERIFY(!f->Images.at(1).isNull());

    m_site->route("/list", Reply::http(200, "<i>/other.jpg</i><i>/nothing.jpg</i>"));
    w->displayFeed(0, false);
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QCOMPARE(f->Images.at(0), w->typeIcon("TV")); // the new address gave no picture
}

void tst_EpisodeList::longMessagesWrapInside() {
    // Messages as long as some languages make them: the status line's half as long again
    // as the line is wide.
    w->layout()->activate();
    QString longer;
    while (w->txtStatus->fontMetrics().horizontalAdvance(longer) < w->txtStatus->width() * 3 / 2)
        longer += QStringLiteral("Nothing could be shown here for now. ");
    QFile file(modLanguages::programFile(modLanguages::kProgramLanguageFile));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LANGUAGE_GROUP xml:lang=\"xx\">\n"
               "<LANGUAGE_NAME>Long - Long</LANGUAGE_NAME>\n<TRANSLATION_ITEMS>\n"
               "<MSG_EPISODES01>" + longer.toUtf8() +
               "</MSG_EPISODES01>\n<MSG_EPISODES02>Nothing at all was found on this page</MSG_EPISODES02>\n"
               "</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n");
    file.close();
    modLanguages::LoadLang(QStringLiteral("Long - Long"));
    const auto english = qScopeGuard([] { modLanguages::LoadLang(modLanguages::kDefaultLanguage); });
    m_site->route("/empty", Reply::http(200, "<rss></rss>"));
    showFeed(listFeed("/empty", {"item=item|tag=title|tagvalue=", "item=item|tag=link|tagvalue=", "", ""}));
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 0), QStringList{"Nothing at all was found on this page"});
    w->layout()->activate();

    // The status line is tall enough for its text wrapped in its width, inside the window.
    const QLabel* status = w->txtStatus;
    const QRect needed = status->fontMetrics().boundingRect(QRect(0, 0, status->width(), 1 << 20),
                                                            Qt::TextWordWrap, status->text());
    QVERIFY(needed.height() > status->fontMetrics().height()); // more than one line's worth
    QVERIFY(needed.height() <= status->height());
    QVERIFY(status->mapTo(w, QPoint(status->width(), 0)).x() <= w->width());

    // The list's message takes more than one line of its cell.
    const QImage list = w->lstCamShows->view()->viewport()->grab().toImage();
    const int cellWidth = w->lstCamShows->ColumnWidth(0), rowHeight = w->lstCamShows->RowHeight();
    int top = rowHeight, bottom = -1;
    for (int y = 0; y < rowHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
            if (qGray(list.pixel(x, y)) < 128) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    QVERIFY(bottom - top > w->lstCamShows->fontMetrics().height());
}

void tst_EpisodeList::synchronousTwin() {
    m_site->route("/sync", Reply::http(200, "<b>a</b><b> </b><b>c</b>"));
    auto channel = std::make_shared<clsVideo>();
    channel->id = 3;
    channel->Type = QStringLiteral("TV");
    auto f = listFeed("/sync?vs=Full%20Episodes", {"between=<b>,</b>", "between=<b>,</b>|urlbefore=", "", ""});
    m_site->route("/sync?vs=Full%20Episodes", Reply::http(200, "<b>a</b><b> </b><b>c</b>"));
    channel->Feeds = {f, nullptr};
    w->objCurrentCam = channel;
    w->bFavorite = false;
    w->mFeedi = 0;
    w->loadFeedNoThread();
    QCOMPARE(testsupport::columnTexts(w->lstCamShows, 2), (QStringList{"a", "c"}));
    QCOMPARE(testsupport::rowTags(w->lstCamShows), (QStringList{"0", "2"}));
    // The twin hands the address script no prefix.
    QCOMPARE(f->URLs, (QStringList{"a", " ", "c"}));
    QCOMPARE(w->objCurrentFeed, f);
}

QTEST_MAIN(tst_EpisodeList)
#include "tst_EpisodeList.moc"
