// Timing of the extraction scripts over generated feed pages, and of a 50-episode list
// whose thumbnails each take 200 ms to arrive. Not a test: nothing is asserted.
//
//   bench_extraction [runs]
//
// One line per case:
//   case=<page>_<size> scripts=4 items=N ms=T        the four scripts of a feed
//   case=fold_<size> ms=T                             one pass over the page (the floor)
//   case=hostile_1mb kind=K ms=T longest_hold_ms=H    a crafted page: T the median run, H the
//                                                     longest stretch between two switch points
//   case=make_32mchars ms=T                           making the text a run over 1 MB may make
//                                                     before its work bound (the chain's floor)
//   case=episodes_50 rows_ms=T thumbs_ms=U first_screen_ms=S scrolled_ms=V
//                                                     the episode list against a local server:
//                                                     S until the rows on screen have their
//                                                     thumbnails; V the same after a scroll to
//                                                     the end as soon as the rows are listed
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
#include <QTreeView>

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
        std::fflush(stdout);
    }
}

// Pages made to hit each per-item cut where it could walk the rest of the item again at
// every opening marker, and a script that only piles up work.
struct Hostile {
    const char* kind;
    QString page;
    QString script;
};

QList<Hostile> hostileCases() {
    constexpr qsizetype size = 1024 * 1024;
    const auto repeat = [](const QString& bit, qsizetype chars) {
        QString s;
        s.reserve(chars + bit.size());
        while (s.size() < chars) s += bit;
        return s;
    };
    QList<Hostile> cases;
    // Openings of a tag that never closes, one ">" at the very end.
    cases << Hostile{"tag", QStringLiteral("<item>") + repeat(QStringLiteral("<title "), size) +
                                QStringLiteral("></item>"),
                     QStringLiteral("item=item|tag=title|tagvalue=")};
    // Openings whose one closing marker is at the very end.
    cases << Hostile{"itemfirst", QStringLiteral("<item>") + repeat(QStringLiteral("<title"), size) +
                                      QStringLiteral("</title></item>"),
                     QStringLiteral("item=item|itemfirst=title|tagvalue=")};
    // Elements nested as deep as the page goes.
    cases << Hostile{"nested", repeat(QStringLiteral("<div>"), size * 5 / 11) + QStringLiteral("x") +
                                   repeat(QStringLiteral("</div>"), size * 6 / 11),
                     QStringLiteral("item=div|tag=div|itemfirst=div|tagfirst=div|tagvalue=")};
    // One long line: a long first piece, then a great many pieces.
    cases << Hostile{"replacesplit", repeat(QStringLiteral("x"), size / 2) + repeat(QStringLiteral("-"), size / 2),
                     QStringLiteral("itemsplit=EndOfLine|replacesplit=-***[[2]].[[1]].[[0]]")};
    // Thirty thousand items made a thousand characters longer, then replaced again and again.
    QString chain = QStringLiteral("itemsplit=x|addbefore=") + repeat(QStringLiteral("a"), 1000);
    for (int i = 0; i < 250; ++i) chain += QStringLiteral("|replace=a***b");
    cases << Hostile{"chain", repeat(QStringLiteral("yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyx"), size), chain};
    return cases;
}

// The plain making of as much text as a run over a 1 MB page may make before its work
// bound ends it (32 characters per page character, in items of 1,032 like the chain's):
// the floor under the chain case.
double makingFloor(int runs) {
    const feeds::ScriptLimits limits;
    const qsizetype chars = limits.workPerPageChar * 1024 * 1024;
    const QString piece(1000, QLatin1Char('a'));
    const QString item(32, QLatin1Char('y'));
    QList<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        QStringList made;
        for (qsizetype n = 0; n < chars; n += piece.size() + item.size()) made << piece + item;
        made.clear();
        times << double(clock.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void hostileRuns(int runs) {
    for (const Hostile& h : hostileCases()) {
        QList<double> times;
        double longestHold = 0;
        qsizetype items = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer clock;
            clock.start();
            qint64 last = 0, longest = 0;
            const auto mark = [&] {
                const qint64 now = clock.nsecsElapsed();
                longest = std::max(longest, now - last);
                last = now;
            };
            const QStringList result = feeds::runExtractionScript(h.page, h.script, 0, QString(), [&] {
                mark();
                return true;
            });
            mark();
            items = result.size();
            times << double(clock.nsecsElapsed()) / 1e6;
            longestHold = std::max(longestHold, double(longest) / 1e6);
            if (times.last() > 5000) break; // slow enough to tell; one more run says nothing new
        }
        std::sort(times.begin(), times.end());
        std::printf("case=hostile_1mb kind=%s ms=%.2f longest_hold_ms=%.2f items=%lld runs=%lld\n", h.kind,
                    times.at(times.size() / 2), longestHold, static_cast<long long>(items),
                    static_cast<long long>(times.size()));
        std::fflush(stdout);
    }
    std::printf("case=make_32mchars ms=%.2f\n", makingFloor(runs));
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

    // The rows on screen have their thumbnails.
    fw::ListBox& list = *w.lstCamShows;
    const auto screenShown = [&] {
        if (list.ListCount() < 50) return false;
        const int first = list.ScrollPosition();
        const int shown = list.view()->viewport()->height() / std::max(1, list.RowHeight()) + 1;
        for (int row = first; row < std::min(list.ListCount(), first + shown); ++row) {
            const int item = list.RowTag(row).toInt();
            if (item >= feed->Images.size() || feed->Images.at(item).isNull()) return false;
        }
        return true;
    };
    const auto allShown = [&] {
        return feed->Images.size() == 50 &&
               std::all_of(feed->Images.begin(), feed->Images.end(), [](const QImage& i) { return !i.isNull(); });
    };
    for (const bool scrolled : {false, true}) {
        for (auto& i : feed->Images) i = QImage();
        QElapsedTimer clock;
        clock.start();
        w.displayFeed(0, false);
        qint64 rowsMs = -1, thumbsMs = -1, screenMs = -1, scrolledAt = -1;
        while (clock.elapsed() < 20000 && thumbsMs < 0) {
            fw::runThreadsUntilIdle(5);
            if (rowsMs < 0 && list.ListCount() >= 50) {
                rowsMs = clock.elapsed();
                if (scrolled) {
                    // As a user who goes straight to the end of the list.
                    list.setScrollPosition(49);
                    scrolledAt = clock.elapsed();
                }
            }
            if (rowsMs >= 0 && screenMs < 0 && screenShown()) screenMs = clock.elapsed();
            if (rowsMs >= 0 && allShown()) thumbsMs = clock.elapsed();
        }
        if (!scrolled)
            std::printf("case=episodes_50 rows_ms=%lld thumbs_ms=%lld first_screen_ms=%lld", static_cast<long long>(rowsMs),
                        static_cast<long long>(thumbsMs), static_cast<long long>(screenMs));
        else
            std::printf(" scrolled_ms=%lld rows_on_screen=%d\n", static_cast<long long>(screenMs - scrolledAt),
                        list.view()->viewport()->height() / std::max(1, list.RowHeight()) + 1);
        std::fflush(stdout);
        w.ThreadFeed->Kill();
        fw::runThreadsUntilIdle(2000);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    extractionCases(runs);
    hostileRuns(runs);
    episodesCase();
    fw::shutdownThreads();
    return 0;
}
