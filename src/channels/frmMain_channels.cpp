// The main window's channel list: the full-list load on threadLoad, the home view on
// threadLoadLoading, the rows of lstCams and the region preferences.
#include "mainwindow/frmMain.h"

#include "channels/ChannelListRead.h"
#include "channels/ChannelRows.h"
#include "channels/HomeViewRead.h"
#include "channels/NameFixes.h"
#include "channels/RegionFilter.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "platform/ListBox.h"
#include "platform/MsgBox.h"
#include "platform/ProgressWheel.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace {

QString caption(const char* key) {
    return modLanguages::getCaption(QString::fromLatin1(key));
}

// Records beyond this many are let go of on a worker thread.
constexpr qsizetype kReleaseHereUpTo = 2000;

// Lets go of a channel array. A table and a few records go at once; many whole records
// (the home view's, or a list whose records were all read) go on a worker thread, so
// that freeing them does not hold up the window.
void releaseAll(channels::ChannelArray& cams) {
    if (cams.isEmpty()) return;
    auto old = std::make_shared<channels::ChannelArray>();
    old->swap(cams); // emptied at once: no row tag meets a half-emptied array
    if (old->madeRecords() <= kReleaseHereUpTo) return;
    fw::runBlocking([old = std::move(old)](const fw::CancelToken&) mutable { old.reset(); });
}

// Moves a progress bar on without painting at once. A progress bar repaints itself on
// the spot whenever its value has moved far enough, and that paints every dirty part of
// the window with it: done inside a load's slice it holds the window up for several ms.
// With updates off for the moment the bar is only marked for the next paint.
void moveProgress(QProgressBar* bar, int value) {
    if (bar->value() == value) return;
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
}

} // namespace

// --- Region preference -------------------------------------------------------------

bool frmMain::isContentRegional() {
    return channels::regionalFromPreference(
        modPrefs::getPrefsData(QStringLiteral("chkHideContent"), QStringLiteral("False")));
}

QString frmMain::getLocale() {
    return channels::regionCodeFromPreference(modPrefs::getPrefsData(
        QStringLiteral("cmbCountry"), QStringLiteral("All-Show all content")));
}

// --- Name fixes ----------------------------------------------------------------------

QString frmMain::fixNames2(const QString& text) {
    return channels::NameFixes::fromTable(getTVDBData(QStringLiteral("BADCHARS"), QString()))
        .apply(text);
}

// --- Loads -------------------------------------------------------------------------------

void frmMain::loadCams(const QString& search, const QString& category) {
    mSearch = search;
    mCat = category;
    // A list of a group replaces the home view: the home load must not go on writing
    // its rows into it.
    if (!bHome && threadLoadLoading->isRunning()) threadLoadLoading->Kill();
    if (threadLoad->isRunning()) threadLoad->Kill();
    threadLoad->Priority = 7;
    threadLoad->Start();
}

void frmMain::timStart_Action() {
    loadCams(QString(), QString());
    timStart->setMode(fw::Timer::Off);
    timStart->setEnabled(false);
}

void frmMain::threadLoad_Run() {
    bLoading = true;
    const QString search = mSearch;
    sCat = mCat;
    bFavorite = fw::equals(sCat, QStringLiteral("Favorites"));
    if (!bHome) {
        deleteAllFavoriteImages();
        // The episode run of the channel that goes must not fill the emptied pane.
        stopEpisodeLoad();
        resetCamDisplay();
        deleteAllCams();
    } else {
        // The home view stays on screen; the list behind it starts afresh all the same,
        // so a second load there never counts its channels twice.
        releaseAll(aCams);
    }
    resetProgressBar(true);

    channels::ListFilter filter;
    filter.regional = isContentRegional();
    filter.regionCode = getLocale();
    // The status line speaks of the list on screen: a load behind the home view keeps
    // off it.
    if (!bHome) showListStatus({ListStatus::Loading});

    // What repeats per channel is read once for the run.
    filter.fixes =
        channels::NameFixes::fromTable(getTVDBData(QStringLiteral("BADCHARS"), QString()));
    filter.favoritesOnly = bFavorite;
    const channels::ChannelStatement statement =
        channels::channelStatement(search, sCat, segLetter);
    const QString file = dbTV();
    const QString userFile = dbTVUSER();
    channels::ListResult result = channels::waitForChannelList(file, userFile, statement, filter);
    // The records of the list are made from its table as they are read.
    aCams = channels::ChannelArray(std::move(result.table));
    const channels::ListCounts counts = result.counts;

    pbLoading->setMaximum(qMax(0, int(aCams.size()) - 1));
    if (!bHome) {
        showListStatus({ListStatus::Loaded, int(aCams.size()), counts.skipped});
        toggleChannelControls(false, QString(), QString(), false, false, 0);
        if (fw::equals(sCat, QStringLiteral("Favorites"))) {
            toggleFeedControls(true, QString(), false, false, QString(), false);
        } else {
            toggleFeedControls(false, QString(), false, false, QString(), false);
            toggleMainSearch(true);
        }
        displayCams(false);
    }

    moveProgress(pbLoading, 0); // so that the reset has nothing left to paint on the spot
    resetProgressBar(false);
    enableAllButtons(true);
    setWindowTitle(modMarquel::mqProgramTitle);
    pbSearch->setVisible(false);
    bLoading = false;
}

void frmMain::threadLoadLoading_Run() {
    if (bHome) lstCams->DeleteAllRows();
    releaseAll(aCamsLoading);

    const bool featured =
        fw::equals(modPrefs::getPrefsData(QStringLiteral("chkFeatured"), QStringLiteral("True")),
                   QStringLiteral("True"));
    const bool favorites =
        fw::equals(modPrefs::getPrefsData(QStringLiteral("chkFavorites"), QStringLiteral("True")),
                   QStringLiteral("True"));
    if (!featured && !favorites) return;

    channels::HomeFilter filter;
    filter.regional = isContentRegional();
    filter.regionCode = getLocale();
    if (bHome) showListStatus({ListStatus::LoadingHome});

    const QString file = dbTV();
    const QString statement = channels::homeStatement(featured, favorites);
    channels::HomeResult result =
        fw::runBlocking([file, statement, filter](const fw::CancelToken& token) {
            return channels::loadHomeView(file, statement, filter, token);
        });
    if (result.failed)
        fw::MsgBox(QString::number(result.errorCode) + QStringLiteral(" - ") + result.errorMessage);
    aCamsLoading = channels::ChannelArray(std::move(result.table), std::move(result.cams));

    // A group chosen meanwhile owns the list now.
    if (!bHome) return;
    stopEpisodeLoad(); // the episode pane goes with the channel pane
    toggleChannelControls(false, QString(), QString(), false, false, 0);
    toggleFeedControls(false, QString(), false, false, QString(), false);
    toggleMainSearch(true);
    displayCamsLoading(false);
    // The home view's own count replaces the word that it loads.
    if (bHome) showListStatus({ListStatus::Loaded, int(aCamsLoading.size())});
}

void frmMain::showListStatus(const ListStatus& status) {
    m_listStatus = status;
    switch (status.kind) {
    case ListStatus::Loading:
        m_listStatusText = caption("MSG_LOADING01") + QStringLiteral("...");
        break;
    case ListStatus::LoadingHome:
        m_listStatusText = caption("MSG_LOADING02") + QStringLiteral("...");
        break;
    case ListStatus::Loaded:
        m_listStatusText = caption("MSG_LOAD01") + u' ' + QString::number(status.channels) + u' ' +
                           caption("MSG_LOAD02");
        if (status.skipped > 0)
            m_listStatusText += QStringLiteral(" - ") + caption("MSG_LOAD03") + u' ' +
                                QString::number(status.skipped) + u' ' + caption("MSG_LOAD05");
        break;
    }
    txtStatus->setText(m_listStatusText);
}

void frmMain::translateListTexts() {
    if (!m_listStatusText.isEmpty() && txtStatus->text() == m_listStatusText)
        showListStatus(m_listStatus);
    // The rows make their texts when they are drawn.
    lstCams->view()->viewport()->update();
}

// --- Rows ---------------------------------------------------------------------------

std::shared_ptr<clsVideo> frmMain::camOfRow(int row) const {
    const std::optional<channels::ChannelRowTag> tag = channels::readChannelRowTag(lstCams->RowTag(row));
    if (!tag) return nullptr;
    for (const channels::ChannelArray* cams : {&aCamsLoading, &aCams})
        if (cams->identity() == tag->list) return cams->value(tag->index);
    return nullptr; // a row of an array that is gone
}

void frmMain::addCam(std::shared_ptr<clsVideo> cam) {
    aCams.append(std::move(cam));
}

void frmMain::addCamLoading(std::shared_ptr<clsVideo> cam) {
    aCamsLoading.append(std::move(cam));
}

void frmMain::deleteAllCams() {
    channels::ChannelArray old;
    old.swap(aCams);
    objCurrentCam.reset();
    lstCams->DeleteAllRows();
    releaseAll(old);
}

void frmMain::resetCamDisplay() {
    cmdFav1->setEnabled(false);
    lblEpisode->setText(QString());
    lstCamShows->DeleteAllRows();
}

void frmMain::displayCams(bool /*loadFav*/) {
    appendCamRows(aCams, false);
}

void frmMain::displayCamsLoading(bool /*unused*/) {
    appendCamRows(aCamsLoading, true);
}

void frmMain::appendCamRows(const channels::ChannelArray& cams, bool home) {
    // The fix table and the seen marks are read once for all rows.
    const channels::NameFixes fixes =
        channels::NameFixes::fromTable(getTVDBData(QStringLiteral("BADCHARS"), QString()));
    const QString userFile = dbTVUSER();
    const store::DataSnapshot seen = fw::runBlocking(
        [userFile](const fw::CancelToken&) { return store::DataSnapshot::read(userFile); });
    // The rows hold no texts: each cell is made from the channel's entry when it is
    // painted or read.
    const std::shared_ptr<const channels::ChannelTable> table = cams.rowTable();
    const std::shared_ptr<const fw::RowSource> source =
        channels::channelRowSource(table, fixes, [] { return caption("MSG_YES"); });
    const QString unseen = QStringLiteral("0");
    int counter = 0;

    for (int j = 0; j < cams.size() && j < table->size(); ++j) {
        // Rows go only into the view they were loaded for.
        if (bHome != home) return;
        lstCams->AddRow(source, j);
        const int row = lstCams->LastIndex();
        lstCams->setRowTag(row, channels::channelRowTag(cams.identity(), j));
        if (seen.value(table->text(table->at(j).name), unseen) == unseen)
            lstCams->setCellBold(row, channels::NameColumn, true);
        if (!home) {
            if (counter == 25) {
                moveProgress(pbLoading, j);
                fw::Application::DoEvents();
                counter = 0;
            } else {
                ++counter;
            }
        }
        fw::Application::YieldToNextThread();
    }
}
