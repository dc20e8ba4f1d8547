#include "playback/modTV_playback.h"

#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Folders.h"
#include "platform/HTMLViewer.h"
#include "platform/Text.h"
#include "playback/DirectoryNetwork.h"
#include "playback/EmbedFilter.h"
#include "playback/EmbedPage.h"
#include "playback/PlayerChoice.h"
#include "playback/frmHTMLViewer.h"
#include "playback/frmPlayerVideoQT.h"
#include "playback/frmPlayerWeb.h"
#include "web/modUsefulFunctions_html.h"
#include "web/modUsefulFunctions_web.h"

#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QTimer>

#include <exception>

namespace modTV {

namespace {

constexpr int kDownloadTimeout = 30;
// The wait for the renderer: 600 pumps of up to 20 ms each, longer than its 5 s fallback.
constexpr int kRenderPumps = 600;
constexpr int kPumpMs = 20;

bool g_searching = false; // an object search waits for its render

QString badFlash() {
    return frmMain::instance()->getTVDBData(QStringLiteral("BADFLASH"), QString());
}

// Each player step below gives the player window that was given what it plays, or
// null when the player refused the address (and shows why).

fw::Window* playMovie(const clsFeed& feed) {
    frmPlayerVideoQT* player = frmPlayerVideoQT::instance();
    const bool taken = player->setMovieAddress(feed.URL);
    player->Show();
    player->setWindowTitle(feed.Name);
    frmMain::instance()->bPlayerVideoQTOpen = true;
    return taken ? frmPlayerVideoQT::existing() : nullptr;
}

fw::Window* handOffToWebPlayer(const std::shared_ptr<clsFeed>& feed, bool loadFirst) {
    frmPlayerWeb* player = frmPlayerWeb::instance();
    bool taken = false;
    if (loadFirst) {
        taken = player->loadAddress(feed->URL);
        player->tempFeed = feed;
        player->setWindowTitle(feed->Name);
    } else {
        player->setWindowTitle(feed->Name);
        player->tempFeed = feed;
        taken = player->loadAddress(feed->URL);
    }
    return taken ? frmPlayerWeb::existing() : nullptr;
}

fw::Window* showEmbedPage(const clsFeed& feed, bool windowsMedia) {
    CreateAndLoadPage(feed.URL, false, feed.Name, windowsMedia);
    return frmPlayerWeb::existing();
}

// The decision table's row carried out: the player window that shows the record, or
// null when no player plays it. The thread twin's hand-off always loads first.
fw::Window* choosePlayer(const std::shared_ptr<clsFeed>& feed, bool threadTwin) {
    switch (playback::playerRow(*feed)) {
    case playback::PlayerRow::Movie: return playMovie(*feed);
    case playback::PlayerRow::WindowsMediaPage: return showEmbedPage(*feed, true);
    case playback::PlayerRow::VideoHandOff: return handOffToWebPlayer(feed, true);
    case playback::PlayerRow::EmbedPage: return showEmbedPage(*feed, false);
    case playback::PlayerRow::PageHandOff: return handOffToWebPlayer(feed, threadTwin);
    case playback::PlayerRow::ObjectSearch:
        if (TryToLoadObject(feed->URL, feed->Name)) return frmPlayerWeb::existing();
        return handOffToWebPlayer(feed, threadTwin);
    case playback::PlayerRow::NoPlayer: return nullptr;
    }
    return nullptr;
}

// A viewing as it is recorded: taken when the play starts, so that the channel reported
// is the one selected then.
struct Viewing {
    QString channelId; // empty: no report
    QString feedId;
    QString name; // the seen mark's
};

Viewing viewingOf(const clsFeed& feed) {
    frmMain* main = frmMain::instance();
    Viewing v;
    v.feedId = QString::number(feed.id);
    v.name = feed.Name;
    // A record never stored (the add-content test) or without an address is not a
    // viewing of the channel that happens to be selected.
    if (main->objCurrentCam && feed.id != 0 && !feed.URL.trimmed().isEmpty())
        v.channelId = QString::number(main->objCurrentCam->id);
    return v;
}

void recordViewing(const Viewing& v) {
    frmMain* main = frmMain::existing();
    if (!main) return;
    if (!v.channelId.isEmpty()) {
        if (sendDataHook) sendDataHook(v.channelId, v.feedId, QStringLiteral("View"), QString());
        else main->SendData(v.channelId, v.feedId, QStringLiteral("View"), QString());
    }
    main->saveTVUserData(v.name, QStringLiteral("1"));
}

// A play that no player took is neither reported nor marked seen: the user is told.
void sayNotPlayed() {
    if (frmMain* main = frmMain::existing())
        main->txtStatus->setText(modLanguages::getCaption(QStringLiteral("MSG_NOPLAYER")));
}

// A play counts once the system has put its player on screen. A player that closes
// before that showed the user nothing; a play that the window is given before it comes
// on screen replaces the one waiting there, which it never showed.
void recordWhenOnScreen(fw::Window* player, const Viewing& viewing) {
    if (player->hasBeenOnScreen()) {
        recordViewing(viewing);
        return;
    }
    const QString waitingName = QStringLiteral("viewingWaitsForScreen");
    delete player->findChild<QObject*>(waitingName, Qt::FindDirectChildrenOnly);
    auto* waiting = new QObject(player);
    waiting->setObjectName(waitingName);
    const auto settle = [player, waiting] {
        QObject::disconnect(player, nullptr, waiting, nullptr);
        waiting->deleteLater();
    };
    QObject::connect(player, &fw::Window::ShownOnScreen, waiting, [viewing, settle] {
        settle();
        recordViewing(viewing);
    });
    QObject::connect(player, &fw::Window::Closed, waiting, [settle] {
        settle();
        sayNotPlayed();
    });
}

void play(const std::shared_ptr<clsFeed>& feed, bool threadTwin) {
    if (g_searching) { // a request while an object search waits is refused
        sayNotPlayed();
        return;
    }
    const Viewing viewing = viewingOf(*feed);
    fw::Window* player = nullptr;
    try {
        player = choosePlayer(feed, threadTwin);
    } catch (const std::exception&) {
        // A failure inside a player's set-up ends this play request, not the program.
        // (A cooperative thread's stop is no std::exception and passes.)
    }
    if (player) recordWhenOnScreen(player, viewing);
    else sayNotPlayed();
}

// Plays the first usable snippet of a list; false when the list is empty or, with the
// filter, its first snippet is still disqualified.
bool playList(QStringList snippets, const QString& base, const QString& title, bool filter) {
    if (snippets.isEmpty()) return false;
    guessFlashVideo(snippets);
    if (filter && !valFlashVideo(snippets.at(0))) return false;
    CreateAndLoadPage(correctFlashVideo(snippets.at(0), base), false, title, false, base);
    return true;
}

bool elementSearch(const QString& page, const QString& name, const QString& base,
                   const QString& title, bool filter) {
    QStringList list = modUsefulFunctions::extractHTMLTag(page, name, -1, QString());
    if (list.isEmpty()) list = modUsefulFunctions::extractHTMLTagSingle(page, name, QString());
    return playList(list, base, title, filter);
}

// The object, embed and video rules, in that order; the first marker found decides.
bool searchElements(const QString& page, const QString& base, const QString& title, bool filter,
                    const QString& address) {
    if (fw::contains(page, QStringLiteral("<object")))
        return elementSearch(page, QStringLiteral("object"), base, title, filter);
    if (!address.isEmpty() && fw::contains(address, kEmbedSiteToken)) {
        const QString embed =
            fw::replaceFirst(address, QStringLiteral("/videos"), QStringLiteral("/embed"));
        CreateAndLoadPage(QStringLiteral("<iframe src='") + playback::escapeAttribute(embed) +
                              QStringLiteral("?skipTo=0' width='420' height='382' scrolling='no' "
                                             "frameborder='0'></iframe>"),
                          false, title, false, base);
        return true;
    }
    if (fw::contains(page, QStringLiteral("<embed")))
        return elementSearch(page, QStringLiteral("embed"), base, title, filter);
    if (fw::contains(page, QStringLiteral("<video")))
        return elementSearch(page, QStringLiteral("video"), base, title, filter);
    return false;
}

bool hasMarker(const QString& page) {
    return fw::contains(page, QStringLiteral("<object")) ||
           fw::contains(page, QStringLiteral("<embed")) || fw::contains(page, QStringLiteral("<video"));
}

// The page as the renderer's engine fetched it, or "ERROR".
QString renderedSource(const QString& address) {
    frmMain* main = frmMain::instance();
    main->htmlViewerSource.clear();
    frmHTMLViewer* renderer = frmHTMLViewer::instance();
    int counter = renderer->HTMLViewer1->LoadURL(address) ? 0 : kRenderPumps;
    while (main->htmlViewerSource.isEmpty() && counter < kRenderPumps) {
        ++counter;
        QEventLoop pump;
        QTimer::singleShot(kPumpMs, &pump, &QEventLoop::quit);
        pump.exec();
    }
    if (main->htmlViewerSource.isEmpty()) main->htmlViewerSource = QStringLiteral("ERROR");
    if (frmHTMLViewer* open = frmHTMLViewer::existing()) open->Close();
    return main->htmlViewerSource;
}

} // namespace

void launchFeed(const std::shared_ptr<clsFeed>& feed) {
    if (feed) play(feed, false);
}

void launchFeedOnThread(const std::shared_ptr<clsFeed>& feed) {
    if (feed) play(feed, true);
}

void CreateAndLoadPage(const QString& content, bool isFlash, const QString& title,
                       bool isWindowsMedia, const QString& baseAddress) {
    // A media address goes into the templates' quoted attributes, escaped; the Flash
    // object itself is markup and goes into the Windows Media template as it is.
    QString body = content;
    if (isFlash) body = playback::flashTemplate(playback::escapeAttribute(content));
    if (isWindowsMedia)
        body = playback::windowsMediaTemplate(isFlash ? body : playback::escapeAttribute(content));
    if (fw::equals(modPrefs::getPrefsData(QStringLiteral("chkFullScreen"), QStringLiteral("True")),
                   QStringLiteral("True")))
        body = playback::sizeToPlaceholders(body);

    frmPlayerWeb* player = frmPlayerWeb::instance();
    player->tempFeed.reset();
    player->Show();
    frmMain::instance()->bPlayerWebOpen = true;
    if (playback::hasPlaceholders(body)) {
        if (QLayout* layout = player->layout()) layout->activate();
        body = playback::fillPlaceholders(body, player->HTMLViewer1->height());
    }

    const QString page = playback::embedPageText(body);
    // The page is kept on disk as before; a failed write changes nothing on screen,
    // since the viewer is given the same text.
    const QString folder = modUsefulFunctions::getProgramFolder();
    fw::ensureFolder(folder);
    fw::writeFileAtomically(QDir(folder).filePath(QStringLiteral("temp.html")), page.toUtf8());

    player->tempFeed.reset();
    const QString base =
        playback::embedPageBase(baseAddress.isEmpty() ? body : baseAddress + QLatin1Char('/'));
    // The page keeps its base for its relative addresses and for players that look at
    // their page's site; which network it may reach is the directory's.
    player->loadPageText(page, base, playback::directoryPagesArePublic());
    player->setWindowTitle(title);
}

bool TryToLoadObject(const QString& address, const QString& title) {
    const QString base = playback::correctionBase(address);
    const QString page = modUsefulFunctions::fixHTML(
        modUsefulFunctions::getURLSource(address, nullptr, 0, kDownloadTimeout));
    if (hasMarker(page) || fw::contains(address, kEmbedSiteToken))
        return searchElements(page, base, title, false, address);

    struct SearchGuard {
        SearchGuard() { g_searching = true; }
        ~SearchGuard() { g_searching = false; }
    };
    QString rendered;
    {
        SearchGuard guard;
        rendered = modUsefulFunctions::fixHTML(renderedSource(address));
    }
    return searchElements(rendered, base, title, true, QString());
}

bool valFlashVideo(const QString& snippet) { return playback::isSnippetClean(snippet, badFlash()); }

void guessFlashVideo(QStringList& snippets) { playback::moveCleanSnippetFirst(snippets, badFlash()); }

QString correctFlashVideo(const QString& snippet, const QString& baseAddress) {
    return playback::correctSnippetAddresses(snippet, baseAddress);
}

} // namespace modTV
