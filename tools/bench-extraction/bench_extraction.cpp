// Timing of the extraction scripts over generated feed pages, and of a 50-episode list
// whose thumbnails each take 200 ms to arrive. Not a test: nothing is asserted.
//
//   bench_extraction [runs]
//
// One line per case:
//   case=<page>_<size> scripts=4 items=N ms=T        the four scripts of a feed
//   case=fold_<size> ms=T                             one pass over the page (the floor)
//   case=episodes_50 rows_ms=T thumbs_ms=U            the episode list against a local server
//   case=picture_200ms ms=T                           one thumbnail download (the floor)

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "feeds/ExtractionScript.h"
#include "localisation/modLanguages.h"
#include "feeds/PageCuts.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "support/EncodedPicture.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestProfile.h"
#include "web/modUsefulFunctions_web.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

struct Scripts {
    QString name;
    QStringList four; // names, addresses, descriptions, pictures
};

// The list definitions shipped in the seed database, and a representative set for an
// HTML listing page.
QList<Scripts> scriptSets() {
    QList<Scripts> sets;
    fw::Database db(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/TV.txt"));
    if (db.Connect()) {
        for (const QString& ident : {QStringLiteral("rsspodcast"), QStringLiteral("rsslinks")}) {
            Scripts s{ident, {}};
            for (const char* suffix : {"_nameIdent", "_fileIdent", "_descrIdent", "_imageIdent"}) {
                fw::RecordSet rs = db.SQLSelect(QStringLiteral("SELECT value FROM tblData WHERE name = ?"),
                                                {ident + QLatin1String(suffix)});
                s.four << (rs.atEnd() ? QString() : rs.Field(QStringLiteral("value")).StringValue());
            }
            sets << s;
        }
        db.Close();
    }
    sets << Scripts{QStringLiteral("listing"),
                    {QStringLiteral("sourcebetween=<div class///equals\"list\">,</div><!--end-->|item=li|"
                                    "tag=h3|tagvalue=|trim="),
                     QStringLiteral("between=<a class///equals\"show\" href///equals\",\"|urlbefore="),
                     QStringLiteral("item=li|itemfirst=p|tagvalue=|cleanspaces=|trim="),
                     QStringLiteral("item=li|tag=img|var=data-src,src")}};
    return sets;
}

QString rssPage(qsizetype size) {
    QString page = QStringLiteral("<?xml version=\"1.0\"?>\r\n<rss><channel><title>Bench</title>"
                                  "<itunes:image href=\"http://img/show.jpg\"/><image><url>http://img/c.jpg</url></image>\r\n");
    for (int i = 0; page.size() < size; ++i) {
        const QString n = QString::number(i);
        page += QStringLiteral("<item>\r\n <title><![CDATA[Episode ") + n +
                QStringLiteral(" &amp; friends]]></title>\r\n <link>http://site/show/") + n +
                QStringLiteral(".html</link>\r\n <description>Some <b>bold</b> words  about episode ") +
                n + QStringLiteral(", padded   out a little.</description>\r\n <enclosure url=\"http://media/") +
                n + QStringLiteral(".mp3?a=1&amp;b=2\" type=\"audio/mpeg\"/>\r\n</item>\r\n");
    }
    return page + QStringLiteral("</channel></rss>\r\n");
}

QString htmlPage(qsizetype size) {
    QString page = QStringLiteral("<html><body><div class=\"nav\"><a href=\"/\">Home</a></div>"
                                  "<div class=\"list\"><ul>\n");
    for (int i = 0; page.size() < size; ++i) {
        const QString n = QString::number(i);
        page += QStringLiteral("<li><a class=\"show\" href=\"/watch/") + n +
                QStringLiteral("\"><img data-src=\"/t/") + n +
                QStringLiteral(".jpg\" src=\"/blank.gif\"></a><h3>Show ") + n +
                QStringLiteral("</h3><p>About   show ") + n + QStringLiteral(" and more.</p></li>\n");
    }
    return page + QStringLiteral("</ul></div><!--end--></body></html>\n");
}

double bestOf(int runs, const std::function<void()>& fn) {
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

void extractionCases(int runs) {
    const QList<Scripts> sets = scriptSets();
    for (const auto& [label, size] : {std::pair{"100kb", qsizetype(100 * 1024)},
                                      std::pair{"1mb", qsizetype(1024 * 1024)}}) {
        const QString pages[] = {rssPage(size), htmlPage(size)};
        for (const Scripts& s : sets) {
            const QString& page = s.name == QLatin1String("listing") ? pages[1] : pages[0];
            qsizetype items = 0;
            const double ms = bestOf(runs, [&] {
                const feeds::ExtractionPage p(page);
                const QStringList names = p.run(s.four.at(0), 0, QString());
                const QStringList urls = p.run(s.four.at(1), 0, QStringLiteral("http://site"));
                p.run(s.four.at(2), 0, QString());
                p.run(s.four.at(3), qint32(names.size()) - 1, QString());
                items = urls.size();
            });
            const char* kind = s.name == QLatin1String("listing") ? "html" : "rss";
            std::printf("case=%s_%s scripts=4 items=%lld ms=%.2f set=%s\n", kind, label,
                        static_cast<long long>(items), ms, qPrintable(s.name));
        }
        const double foldMs = bestOf(runs, [&] { feeds::PageCuts cuts(pages[0]); });
        std::printf("case=fold_%s ms=%.2f\n", label, foldMs);
    }
}


void episodesCase() {
    testsupport::TestProfile profile;
    modDoMarquel::doMarquel();
    modLanguages::setMessages();
    modPrefs::setDBPaths();
    modPrefs::createDatabase();
    testsupport::ScriptedHttpServer server;
    const QByteArray picture = testsupport::encodedPicture(160, 120);
    QString page = QStringLiteral("<rss><channel>");
    for (int i = 0; i < 50; ++i)
        page += QStringLiteral("<item><title>Episode %1</title><link>/v/%1.mp4</link>"
                               "<description>About %1</description><media url=\"%2/p/%1.jpg\"/></item>")
                    .arg(i)
                    .arg(server.baseUrl());
    page += QStringLiteral("</channel></rss>");
    server.route("/feed.rss", testsupport::ScriptedHttpServer::Reply::http(200, page.toUtf8()));
    server.setHandler([picture](const testsupport::ScriptedHttpServer::Request&) {
        auto reply = testsupport::ScriptedHttpServer::Reply::http(200, picture);
        reply.stallMs = 200;
        return reply;
    });

    QElapsedTimer one;
    one.start();
    modUsefulFunctions::getPictureSource(server.url(QStringLiteral("/p/x.jpg")), nullptr, 0, 3);
    std::printf("case=picture_200ms ms=%lld\n", static_cast<long long>(one.elapsed()));

    frmMain& w = *frmMain::instance();
    // The start-up loads would hide the episode pane they do not own; this case is the
    // episode run alone.
    w.timStart->setMode(fw::Timer::Off);
    w.threadLoadLoading->Kill();
    w.threadLoad->Kill();
    fw::runThreadsUntilIdle(5000);
    auto channel = std::make_shared<clsVideo>();
    channel->id = 7;
    channel->Name = QStringLiteral("Bench");
    channel->Type = QStringLiteral("TV");
    auto feed = std::make_shared<clsFeed>();
    feed->id = 70;
    feed->List = true;
    feed->URL = server.url(QStringLiteral("/feed.rss"));
    feed->NameIdent = QStringLiteral("item=item|tag=title|tagvalue=");
    feed->FileIdent = QStringLiteral("item=item|tag=link|tagvalue=");
    feed->DescrIdent = QStringLiteral("item=item|tag=description|tagvalue=");
    feed->ImageIdent = QStringLiteral("item=item|tag=media|var=url");
    channel->Feeds = {feed, nullptr};
    w.objCurrentCam = channel;
    w.bFavorite = false;

    QElapsedTimer clock;
    clock.start();
    w.displayFeed(0, false);
    qint64 rowsMs = -1, thumbsMs = -1;
    while (clock.elapsed() < 20000 && thumbsMs < 0) {
        fw::runThreadsUntilIdle(5);
        if (rowsMs < 0 && w.lstCamShows->ListCount() >= 50) rowsMs = clock.elapsed();
        if (rowsMs >= 0 && feed->Images.size() == 50 &&
            std::all_of(feed->Images.begin(), feed->Images.end(), [](const QImage& i) { return !i.isNull(); }))
            thumbsMs = clock.elapsed();
    }
    std::printf("case=episodes_50 rows_ms=%lld thumbs_ms=%lld\n", static_cast<long long>(rowsMs),
                static_cast<long long>(thumbsMs));
    w.ThreadFeed->Kill();
    fw::runThreadsUntilIdle(2000);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    extractionCases(runs);
    episodesCase();
    fw::shutdownThreads();
    return 0;
}
