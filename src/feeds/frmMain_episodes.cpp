// The episode list of one feed of the current channel: the episode thread, its
// synchronous twin, and the report of a channel whose page shows no episodes.
#include "mainwindow/frmMain.h"

#include "channels/NameFixes.h"
#include "feeds/EpisodeItems.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "platform/ListBox.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "web/modUsefulFunctions_web.h"

#include <QLabel>
#include <QProgressBar>
#include <QTreeView>

namespace {

// How many thumbnails are fetched side by side.
constexpr int kThumbnailsSideBySide = 16;

struct LoadMode {
    bool threaded;       // the episode thread (else the caller's thread, pumping events)
    int pageTimeout;     // seconds
};

QString caption(const char* key) { return modLanguages::getCaption(QLatin1String(key)); }

// The feed record the load shows, or none: the requested slot may be empty or past the
// end, and favourites mode may have no current feed.
std::shared_ptr<clsFeed> feedToShow(const frmMain& w) {
    if (!w.objCurrentCam) return nullptr;
    if (w.bFavorite) return w.objCurrentFeed;
    const auto& feeds = w.objCurrentCam->Feeds;
    return w.mFeedi >= 0 && w.mFeedi < feeds.size() ? feeds.at(w.mFeedi) : nullptr;
}

// The episode rows on screen now, [first, last): asked again before every thumbnail, so
// a scroll brings the rows it shows to the front.
fw::TaskRange rowsOnScreen(const frmMain& w) {
    const fw::ListBox& list = *w.lstCamShows;
    const int first = qMax(0, list.ScrollPosition());
    const int shown = list.view()->viewport()->height() / qMax(1, list.RowHeight()) + 1;
    return {std::size_t(first), std::size_t(first + qMax(0, shown))};
}

// How the record's episode lists were made: only a page read whole, or a feed that is its
// own episode, can show the channel empty. A failed transfer says nothing about the
// channel, nor does a page the scripts stopped reading at one of their bounds.
enum class Prepared { Whole, NotFetched, TooLarge };

Prepared prepareEpisodes(frmMain& w, clsFeed& feed, const LoadMode& mode) {
    const bool listFeed = feed.List || fw::equals(w.objCurrentCam->Type, QStringLiteral("App"));
    if (!listFeed) {
        feeds::fillSingleEpisode(feed);
        return Prepared::Whole;
    }
    qint32 status = 0;
    feed.HTMLSource = modUsefulFunctions::getURLSource(feed.URL, nullptr, 0, mode.pageTimeout, &status);
    if (!modUsefulFunctions::isSuccessStatus(status)) {
        feed.resetFeed();
        return Prepared::NotFetched;
    }
    const QString prefix = mode.threaded ? feeds::addressPrefix(feed.URL) : QString();
    std::function<bool()> switchPoint;
    if (mode.threaded) switchPoint = [] {
        fw::yieldPoint();
        return true;
    };
    return feeds::fillFromPage(feed, feed.HTMLSource, prefix, switchPoint) ? Prepared::TooLarge
                                                                            : Prepared::Whole;
}

void loadEpisodes(frmMain& w, const LoadMode& mode) {
    if (!w.bLoading) {
        w.resetProgressBar(true);
        w.txtStatus->setText(caption("MSG_LOADING01"));
    }
    w.resetCamDisplay();

    const std::shared_ptr<clsVideo> channel = w.objCurrentCam;
    const std::shared_ptr<clsFeed> feed = feedToShow(w);
    Prepared prepared = Prepared::NotFetched;
    int rows = 0;
    if (feed) {
        prepared = w.bFavorite ? Prepared::Whole : prepareEpisodes(w, *feed, mode);
        if (!mode.threaded && !w.bFavorite) w.getFeedImages(feed);
        w.objCurrentFeed = feed;
        if (!w.bLoading) w.pbLoading->setMaximum(qMax(0, int(feed->URLs.size()) - 1));
        // The name fixes of fixNames2, read once for the run rather than twice a row.
        const channels::NameFixes fixes =
            channels::NameFixes::fromTable(w.getTVDBData(QStringLiteral("BADCHARS"), QString()));
        int step = 0;
        for (int i = 0; i < feed->URLs.size(); ++i) {
            if (!feed->Names.value(i).trimmed().isEmpty()) {
                w.lstCamShows->AddRow(QString());
                const int row = w.lstCamShows->LastIndex();
                w.lstCamShows->setRowTag(row, QString::number(i));
                w.lstCamShows->setCell(row, 2, fixes.apply(feed->Names.value(i)));
                w.lstCamShows->setCell(row, 3, fixes.apply(feed->Descriptions.value(i)));
                w.lstCamShows->setCell(row, 4, feed->Locale);
                ++rows;
            }
            if (mode.threaded) {
                w.pbLoading->setValue(i);
                fw::Application::YieldToNextThread();
            } else if (step >= 1) {
                w.pbLoading->setValue(i);
                step = 0;
                fw::Application::DoEvents();
            } else {
                ++step;
            }
        }
    }
    if (!w.bLoading)
        w.txtStatus->setText(caption("MSG_LOAD01") + QLatin1Char(' ') +
                             QString::number(w.lstCamShows->ListCount()) + QLatin1Char(' ') +
                             caption("MSG_LOAD06"));
    if (rows == 0) {
        if (!w.bLoading)
            w.txtStatus->setText(caption(prepared == Prepared::TooLarge ? "MSG_PAGETOOLARGE" : "MSG_EPISODES01"));
        w.lstCamShows->AddRow(caption("MSG_EPISODES02"));
    }
    if (feed && mode.threaded && rows > 0) {
        // The rows are there; their pictures arrive side by side, each painted as it comes,
        // those of the rows on screen first. One task a row, in row order.
        std::vector<std::function<void()>> thumbnails;
        for (int i = 0; i < feed->URLs.size(); ++i)
            if (!feed->Names.value(i).trimmed().isEmpty())
                thumbnails.push_back([&w, feed, i] {
                    if (feed->Images.value(i).isNull()) w.getFeedImage(feed, i);
                });
        fw::runSideBySide(std::move(thumbnails), kThumbnailsSideBySide, [&w] { return rowsOnScreen(w); });
    }
    if (!w.bLoading) w.resetProgressBar(false);
    // Reported last, so that the window never waits for the service.
    if (rows == 0 && channel && prepared == Prepared::Whole) {
        const QString id = QString::number(channel->id);
        if (w.reportHook) w.reportHook(id, QString(), QStringLiteral("Offline"), QString());
        else w.SendData(id, QString(), QStringLiteral("Offline"), QString());
    }
}

} // namespace

void frmMain::displayFeed(int feedIndex, bool search) {
    mFeedi = feedIndex;
    mBSearch = search;
    ThreadFeed->Kill();
    if (!ThreadFeed->isRunning()) ThreadFeed->Start();
}

void frmMain::ThreadFeed_Run() { loadEpisodes(*this, LoadMode{true, 3}); }

void frmMain::stopEpisodeLoad() { ThreadFeed->Kill(); }

void frmMain::loadFeedNoThread() {
    // Its event pumps could start it again; one load at a time.
    static bool running = false;
    if (running) return;
    running = true;
    struct Reset {
        ~Reset() { running = false; }
    } reset;
    loadEpisodes(*this, LoadMode{false, 30});
}
