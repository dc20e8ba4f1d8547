// Choosing a channel and one of its sources, and the feed's category box and in-feed
// search: each makes a feed the one the episode list shows and starts its episode run.
#include "mainwindow/frmMain.h"

#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/Text.h"
#include "playback/PlayerChoice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QUrl>

namespace {

QString withBlanksEscaped(const QString& address) {
    return fw::replaceAll(address, QStringLiteral(" "), QStringLiteral("%20"));
}

// The index of the feed record in the channel's list, or -1.
int feedIndexOf(const clsVideo& channel, const std::shared_ptr<clsFeed>& feed) {
    if (!feed) return -1;
    for (int i = 0; i < channel.Feeds.size(); ++i)
        if (channel.Feeds.at(i) == feed) return i;
    return -1;
}

} // namespace

bool frmMain::setCurrentCam(int index) {
    return chooseCam((bHome ? aCamsLoading : aCams).value(index));
}

bool frmMain::chooseCam(const std::shared_ptr<clsVideo>& chosen) {
    if (!chosen) return false;
    if (objCurrentCam && objCurrentCam->id == chosen->id) return false;
    getCamImage(chosen);
    objCurrentCam = chosen;
    return true;
}

void frmMain::lstCams_Change() {
    const int row = lstCams->ListIndex();
    if (row < 0) return;
    bFavorite = false;
    // The row's tag names its array as well as its index: a row is never read through
    // the other list.
    if (!chooseCam(camOfRow(row))) return;
    const std::shared_ptr<clsVideo> cam = objCurrentCam;

    PopulateFeeds(cam);
    feedPageAddresses.clear();
    for (const auto& f : cam->Feeds)
        if (f) feedPageAddresses.insert(f->id, f->URL);

    toggleChannelControls(true, cam->Name, QString(), cam->Favorite, false, cam->MyRating);
    // A channel without a logo or type icon shows none, not the previous channel's.
    imgShow->setBackdrop(cam->Image);
    saveTVUserData(cam->Name, QStringLiteral("1"));
    lstCams->setCellBold(row, 0, false);

    const bool hasSources = cam->Feeds.size() > 1 && cam->Feeds.at(1);
    if (hasSources) displayFeedSources(cam);
    // Feed 0 is shown: the sources list says so.
    cam->CurrentIndex = 0;
    lstSource->setListIndex(-1);

    const std::shared_ptr<clsFeed> first = cam->Feeds.value(0);
    objCurrentFeed = first;
    if (first) first->CurrentIndex = 0;
    toggleChannelFavorite(cam->Favorite);
    displayFeed(0, false);
    if (first)
        toggleFeedControls(true, cam->Description, first->InputSearch, first->InputCat, first->CatList,
                           hasSources);
    else // every feed went offline since the list was made: nothing to search or choose
        toggleFeedControls(true, cam->Description, false, false, QString(), false);
}

void frmMain::displayFeedSources(const std::shared_ptr<clsVideo>& channel) {
    lstSource->DeleteAllRows();
    if (!channel) return;
    for (const auto& f : channel->Feeds)
        if (f) lstSource->AddRow(f->Source);
}

void frmMain::lstSource_Change() {
    const int row = lstSource->ListIndex();
    if (row < 0 || !objCurrentCam) return;
    if (row == objCurrentCam->CurrentIndex) return;
    resetCamDisplay();
    objCurrentCam->CurrentIndex = row;
    displayFeed(row, false);
}

void frmMain::cmbCat_Change() {
    if (cmbCat->currentIndex() < 0 || !objCurrentCam) return;
    // The box was filled from the shown feed; it rewrites that feed and no other.
    const std::shared_ptr<clsFeed> feed = objCurrentFeed;
    const int index = objCurrentCam ? feedIndexOf(*objCurrentCam, feed) : -1;
    if (index < 0) return;
    const QString chosen = cmbCat->currentText();
    QString address = feed->CatURL;
    if (!fw::equals(chosen, modLanguages::getCaption(QStringLiteral("MSG_DEFAULT")))) {
        for (const QString& entry : fw::split(feed->CatList, QStringLiteral(","))) {
            if (!entry.contains(QLatin1Char('|'))) continue;
            const QStringList parts = fw::split(entry, QStringLiteral("|"));
            if (fw::equals(parts.value(0), chosen)) {
                address += parts.value(1);
                break;
            }
        }
    } else {
        // Back to the feed's own page, also after a category or a search was shown.
        address = feedPageAddresses.value(feed->id, feed->URL);
    }
    if (address.isEmpty()) return;
    stopEpisodeLoad();
    lstCamShows->DeleteAllRows();
    feed->resetFeed();
    feed->URL = playback::addressField(address, playback::holdsEmbedCode(*feed));
    displayFeed(index, false);
}

void frmMain::searchNow() {
    const std::shared_ptr<clsFeed> feed = objCurrentFeed;
    const int index = objCurrentCam ? feedIndexOf(*objCurrentCam, feed) : -1;
    if (index < 0 || feed->SearchURL.isEmpty()) return; // no search page to ask
    // The typed text is a query value: encoded as one, so "&", "#" or "=" in it stay text.
    const QString typed = QString::fromLatin1(QUrl::toPercentEncoding(txtAppSearch->text()));
    const QString address = withBlanksEscaped(feed->SearchURL + QLatin1Char('&') + feed->QuerySearch) + typed;
    stopEpisodeLoad();
    lstCamShows->DeleteAllRows();
    feed->resetFeed();
    feed->URL = address;
    displayFeed(index, true);
}

bool frmMain::txtAppSearch_KeyDown(const QString& key) {
    if (key == QString(QChar(13)) || key == QString(QChar(3))) searchNow();
    return false;
}

void frmMain::cmdGoSearch_Action() { searchNow(); }
