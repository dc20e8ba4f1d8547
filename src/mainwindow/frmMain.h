#pragma once
// The main window: the toolbar of channel groups and commands, the channel list on the
// left, the channel pane and the episode pane on the right, the letter bar, the search
// field and the status line; the program's shared run-time state lives in its
// properties. Methods that belong to other subsystems are declared here grouped by
// subsystem and defined in that subsystem's folder.

#include "channels/ChannelArray.h"
#include "platform/ToolBar.h"
#include "platform/Window.h"
#include "store/Store.h"
#include "store/clsFeed.h"
#include "store/clsVideo.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPainter;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QWidget;
class RatingStars;

namespace fw {
class Canvas;
class ListBox;
class ProgressWheel;
class SegmentedControl;
class Thread;
class Timer;
} // namespace fw

class frmMain : public fw::SingleWindow<frmMain> {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;
    static fw::WindowDesign windowDesign();

    // ===== Main window shell =====================================================

    void Event_Open() override;
    void Event_Close() override;
    // Closing the main window ends the program: Esc never does it.
    bool closesFromKeyboard() const override { return false; }

    // Sets the column headings of the window's three lists from the message table and
    // says the list's status and rows again in the language; window translation runs it
    // after every translation of the window.
    void initListColumns();
    // pbLoading: value and maximum 0, visible = show.
    void resetProgressBar(bool show);
    // Enables or disables the channel search field and its clear button together.
    void toggleMainSearch(bool enable);
    // Shows the channel pane with the channel's name (kept when empty), the episode
    // line, the episode button's state and the own rating; or hides it, removing the
    // channel picture, re-arming the report button and emptying the episode line.
    // `favourite` is not used (the favourite button has its own toggle).
    void toggleChannelControls(bool show, const QString& name, const QString& episode,
                               bool favourite, bool enableEpisodeButton, int myRating);
    // Shows the episode pane with the category box (when categories are offered), the
    // in-feed search (when search is offered), the description and the sources list
    // (when showSources); or hides it, emptying the category box and the description.
    void toggleFeedControls(bool show, const QString& description, bool offersSearch,
                            bool offersCategories, const QString& categoryList,
                            bool showSources);
    // Enables or disables the toolbar's group and command buttons; Home and the
    // website buttons keep their state.
    void enableAllButtons(bool enable);
    // Puts the panes in place after one of them was shown or hidden.
    void layoutPanes();

    // The window's administration marker file (a fixed path in the program's folder).
    static QString adminMarkerFile();

    // ===== Channel and user databases ==============================================
    // (src/mainwindow/frmMain_store.cpp)

    const QString& dbTV() const { return m_dbs.dbTV; }
    const QString& dbTVUSER() const { return m_dbs.dbTVUSER; }
    const store::Databases& databases() const { return m_dbs; }
    // Points dbTV at the channel database of the running version, installing the seed
    // (unless emptyOnly) or an empty database when it is missing. True when the seed
    // was installed.
    bool dbCreateDBTV(bool emptyOnly);
    // Points dbTVUSER at the named user's database, creating it when missing, and copies
    // that user's marks into the channel database (MarkFavorites).
    void dbCreateDBTVUser(const QString& userName);
    static QString fixTVData(const QString& name);
    QString getTVDBData(const QString& name, const QString& defaultValue) const;
    bool saveTVDBData(const QString& name, const QString& value) const;
    QString getTVUserData(const QString& name, const QString& defaultValue) const;
    bool saveTVUserData(const QString& name, const QString& value) const;
    // Copies the current user's favourite marks and own ratings into the channel database.
    bool MarkFavorites();
    // The favourite button's caption: "Remove Favorite" for a favourite, else "Add to
    // Favorites" (MSG_FAV02 / MSG_FAV01).
    void toggleChannelFavorite(bool favourite);
    void cmdFav_Action();
    // A mouse press on a rating star (1..5).
    void Stars_MouseDown(int stars);
    void cmdReport_Action();
    void cmdFav1_Action();
    void deleteAllFavoriteImages();
    void initFavoriteCam();

    // ===== Channel list ==============================================================
    // (src/channels/)
    //
    // Row tags of lstCams: a row's tag is the index of its channel in the array that
    // filled the list (aCamsLoading for the home view, else aCams) together with that
    // array's identity; it reads as the decimal text of the index. camOfRow reads a row's
    // record through the array the tag names, bounds-checked (null for no row, no such
    // entry, or an array that has been replaced since).
    std::shared_ptr<clsVideo> camOfRow(int row) const;

    // Starts the full-list load on threadLoad with these inputs, stopping a load in
    // progress (and, away from the home view, a home-view load still writing rows).
    void loadCams(const QString& search, const QString& category);
    // Empties the master copy of the channel list.
    void killCamCache();
    // The master copy becomes the current list (same records).
    void makeCamCache();
    // aCams becomes the channels of the master copy of the group ("" all, "Favorites",
    // "Featured", else a type) that hold the text in name, details, category or language.
    void makeCacheCopy(const QString& group, const QString& text);
    // Empties the episode pane: episode button disabled, episode line and list empty.
    void resetCamDisplay();
    // The name-fix table "BADCHARS" applied to a text (read at every call).
    QString fixNames2(const QString& text);
    // The same for every text of a list (the table read once).
    void fixNames(QStringList& texts);
    // English category names replaced by their captions in the chosen language.
    QString transCat(const QString& text);
    // Region filtering on ("chkHideContent") and the user's region code ("cmbCountry").
    bool isContentRegional();
    QString getLocale();
    void addCam(std::shared_ptr<clsVideo> cam);
    void addCamLoading(std::shared_ptr<clsVideo> cam);
    // Empties aCams, the current channel and lstCams.
    void deleteAllCams();
    // Appends a row per channel of aCams (full list) or aCamsLoading (home view).
    void displayCams(bool loadFav);
    void displayCamsLoading(bool unused);
    // Lists the first feed of every video channel of aCams in the episode list.
    void displayAllVideoFeeds();
    void lstCams_Change();
    void lstSource_Change();
    void SC1_Action(int index);
    void txtSearch_TextChange();
    // Enter (3) or Return (13) searches at once; the field still handles every key.
    bool txtSearch_KeyDown(const QString& key);
    void cmdDelSearch_Action();
    void timSearch_Action();
    void timStart_Action();
    void cmbCat_Change();
    void cmdGoSearch_Action();
    bool lstCamShows_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column);
    bool lstCamShows_CellTextPaint(QPainter& g, const QSize& cell, int row, int column, int x,
                                   int y);
    bool lstCamShows_CellClick(int row, int column, int x, int y);
    void threadLoad_Run();
    void threadLoadLoading_Run();

    // What the status line says of the list on screen: that it loads (the full list or
    // the home view), or how many channels it shows and how many feeds of other regions
    // it left out. Only the load whose list is shown writes it.
    struct ListStatus {
        enum Kind { Loading, LoadingHome, Loaded } kind = Loaded;
        int channels = 0;
        int skipped = 0;
    };
    void showListStatus(const ListStatus& status);
    // After a language switch: the status line says the same of the list in the new
    // language (when it still speaks of the list), and the list's rows are drawn again.
    void translateListTexts();

    // ===== Channel selection, feed category and search, episode list =================
    // (src/channels/frmMain_selection.cpp)

    // The row's channel of the list shown becomes current; false when it already was (by
    // id) or the index has no channel.
    bool setCurrentCam(int index);
    // The same for a record: it becomes current unless it already is (by id) or is none.
    bool chooseCam(const std::shared_ptr<clsVideo>& chosen);
    // One sources row per feed record of the channel.
    void displayFeedSources(const std::shared_ptr<clsVideo>& channel);
    // Reloads the shown feed from the site's search page for the typed text.
    void searchNow();
    // Return (13) or Enter (3) searches; the field still handles every key.
    bool txtAppSearch_KeyDown(const QString& key);

    // The page address of each feed of the current channel as read from the database (by
    // feed id): the category box's "Default" goes back to it.
    QHash<qint32, QString> feedPageAddresses;
    // The last play request handed to playback: a copy of the feed with the episode's
    // address, so the feed itself keeps its page address.
    std::shared_ptr<clsFeed> lastPlayRequest;

    // ===== Feeds and episodes ========================================================
    // (src/feeds/)

    // Runs an extraction script over a page (feeds/ExtractionScript.h); reads no state.
    QStringList returnHTMLRSSData(const QString& source, const QString& script, qint32 count,
                                  const QString& prefix);
    // Removes every item that holds none of the "*or*"-separated alternatives.
    void matchItem(QStringList& list, const QString& patterns);
    // Rebuilds the channel's Feeds from tblFeeds: usable feeds packed from slot 0, one
    // slot per row plus one, so at least the last slot stays empty. Always true.
    bool PopulateFeeds(const std::shared_ptr<clsVideo>& channel);
    // Abandons the episode run in progress and starts one for the current channel's feed.
    void displayFeed(int feedIndex, bool search);
    void ThreadFeed_Run();
    // The episode load without the thread (nothing calls it).
    void loadFeedNoThread();
    // Stops the episode run in progress, if any, before its list is emptied by others.
    void stopEpisodeLoad();
    // Fills the item's thumbnail when its slot is empty (picture or type icon), then
    // pumps events once.
    void getFeedImage(const std::shared_ptr<clsFeed>& feed, int item);
    // getFeedImage for every item, five seconds each (nothing calls it).
    void getFeedImages(const std::shared_ptr<clsFeed>& feed);
    // The picture-cache file for a key made of letters, digits, "-" and "_" (after the
    // characters file names cannot hold are taken out), or "" when there is none.
    QString getImageCacheFile(const QString& key);
    void loadCachedPicture(const std::shared_ptr<clsFeed>& feed);
    void saveImageCacheFile(const std::shared_ptr<clsFeed>& feed);
    // The channel's logo, its type's icon or nothing, into its Image.
    void getCamImage(const std::shared_ptr<clsVideo>& channel);
    void downloadFeedPicture(const std::shared_ptr<clsFeed>& feed);
    void resetPictures();
    // The icon of the toolbar button of a channel type, or none.
    QImage typeIcon(const QString& channelType) const;
    // Page and picture utilities (nothing calls them).
    void checkMatches(QStringList& first, QStringList& second, QStringList& third,
                      QStringList& fourth, const QString& rules);
    QString getTitle(const QString& snippet);
    QString getImage(const QString& snippet);
    QString Encode(const QString& text);
    QString decode(const QString& text);
    bool PictureCompare(const QImage* first, const QImage* second, qint32 step, qint32 tolerance);
    void deleteAllFeeds(const std::shared_ptr<clsVideo>& channel);

    // Where the episode load sends its reports (channel id, feed id, action, value); empty:
    // SendData. Tests observe the reports here.
    std::function<void(const QString&, const QString&, const QString&, const QString&)> reportHook;

    // ===== Playback ==================================================================
    // (src/playback/frmMain_playback.cpp)

    // Plays the current feed's current episode, as a click in its play column would.
    void cmdPlay_Action();
    // Closes every open player window whose open flag is set, clearing the flag.
    void resetMovieplayer();
    // thrFeed's run: the player choice for modTV::tempFeedThread, read once at its start.
    // Nothing in the program starts it.
    void thrFeed_Run();

    // ===== Directory updates =========================================================
    // (src/updates/frmMain_updates.cpp, src/updates/frmMain_admin.cpp)

    // The user's update, and the moderators' definitions and error updates. Each runs
    // on threadUpdate with the progress window; while one runs another is refused.
    void UpdateNow();
    void UpdateNowBE(const QString& justDefs);
    void UpdateNowER();
    bool isUpdating() const;
    void threadUpdate_Run();
    // Puts the counters into the progress window on every tenth call and on a forced one.
    void updateDLStatus(qint32 channels, qint32 feeds, qint32 other, qint32 replySize,
                        bool force);
    // Reports a user's action to the directory service. The report goes out from
    // threadReport, so the caller never waits for it; the reply is not read.
    void SendData(const QString& channelId, const QString& feedId, const QString& action,
                  const QString& value);
    void threadReport_Run();

    // Administration panel.
    void validateChannel(bool valid, qint32 channelId);
    void validateFeed(bool valid, qint32 feedId);
    void featureChan(bool feature, qint32 channelId);
    void changeRegion(qint32 feedId, const QString& region);
    void dbOutputAdmin();
    void cmdAdminVC_Action();
    void cmdAdminDC_Action();
    void cmdAdminVC1_Action();
    void cmdAdminVC11_Action();
    void cmdAdminVF_Action();
    void cmdAdminDF_Action();
    void cmdAdminVF1_Action();
    void cmdAuto_Action();
    void cmdAdminDB_Action();
    void cmdAdminBE_Action();
    void cmdAdminBEA_Action();
    void cmdAdminER_Action();
    void PushButton1_Action();
    // Where the key/value dump is written: "tempdata.txt" in the program's folder.
    static QString adminDumpFile();

    // ===== Settings, add content, help and about ====================================
    // (filled by those subsystems)

    void showSetupWindow();
    void showAddWindow();
    void showHelpWindow();
    void showAboutWindow();

    // ===== Controls ==================================================================

    fw::ItemToolBar* tbMain = nullptr;
    fw::SegmentedControl* SC1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdDelSearch = nullptr;
    fw::ProgressWheel* pbSearch = nullptr;
    fw::ListBox* lstCams = nullptr;
    QGroupBox* adminPanel = nullptr;
    QPushButton* cmdAdminDB = nullptr;
    QPushButton* cmdAdminER = nullptr;
    QPushButton* cmdAdminVC1 = nullptr;
    QPushButton* cmdAuto = nullptr;
    QPushButton* cmdAdminBE = nullptr;
    QPushButton* cmdAdminBEA = nullptr;
    QPushButton* cmdAdminVC11 = nullptr;
    QComboBox* cmbCountry = nullptr;
    QPushButton* cmdAdminVC = nullptr;
    QPushButton* cmdAdminVF = nullptr;
    QPushButton* cmdAdminVF1 = nullptr;
    QPushButton* cmdAdminDC = nullptr;
    QPushButton* cmdAdminDF = nullptr;
    QPushButton* PushButton1 = nullptr;

    // Channel pane.
    QWidget* picControls = nullptr;
    fw::Canvas* imgShow = nullptr;
    QLabel* lblCamName = nullptr;
    RatingStars* Stars = nullptr;
    QPushButton* cmdFav = nullptr;
    QPushButton* cmdReport = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    fw::ListBox* lstSource = nullptr;
    QPushButton* cmdFav1 = nullptr;
    QPushButton* cmdPlay = nullptr;
    QLabel* lblEpisode = nullptr;

    // Episode pane.
    QWidget* picMain = nullptr;
    QLabel* lblCategory = nullptr;
    QComboBox* cmbCat = nullptr;
    QLabel* lblAppSearch = nullptr;
    QLineEdit* txtAppSearch = nullptr;
    QPushButton* cmdGoSearch = nullptr;
    fw::ListBox* lstCamShows = nullptr;

    QSplitter* Splitter1 = nullptr; // channel list | panes
    QSplitter* Splitter2 = nullptr; // channel pane / episode pane

    fw::Canvas* imgBanner = nullptr;
    QLabel* txtStatus = nullptr;
    QProgressBar* pbLoading = nullptr;

    fw::Timer* timSearch = nullptr;
    fw::Timer* timStart = nullptr;
    fw::Timer* timBanner = nullptr;

    fw::Thread* threadLoad = nullptr;
    fw::Thread* threadLoadLoading = nullptr;
    fw::Thread* ThreadFeed = nullptr;
    fw::Thread* threadUpdate = nullptr;
    fw::Thread* threadReport = nullptr;
    fw::Thread* thrFeed = nullptr;

    // ===== Properties ================================================================

    QString adminpass;

    QString mSearch, mCat;
    QString sCat;
    QString segLetter = QStringLiteral("A");
    bool bHome = true;
    bool bLoading = false;
    bool bFavorite = false;
    qint32 iSearch = 0;
    qint32 mFeedi = 0;
    bool mBSearch = false;

    // The channels of the full list and of the home view, records made as they are read.
    channels::ChannelArray aCams, aCamsLoading;
    QList<std::shared_ptr<clsVideo>> aCamCache;
    std::shared_ptr<clsVideo> objCurrentCam;
    std::shared_ptr<clsFeed> objCurrentFeed;
    QList<QImage> aPictures;
    QList<QImage> favoriteImages;

    bool bCancelUpdate = false;
    bool bPlayerVideoOpen = false;
    bool bPlayerVideoQTOpen = false;
    bool bPlayerWebOpen = false;
    QString CamListURL, CamListURLBE, CamListURLER;
    QString htmlViewerSource;
    qint32 iUpdate = 0;

private:
    void buildControls();
    // The administration panel's controls and the update's and reports' threads
    // (src/updates/frmMain_admin.cpp).
    void buildUpdateControls();
    // The player choice's thread (src/playback/frmMain_playback.cpp).
    void buildPlaybackControls();
    // Verify Chan and Decline Chan.
    void decideChannel(bool valid);
    void startUpdate(const QString& address, const QString& dateKey, const QString& justDefs,
                     bool anyAddDates);
    // The address of the update threadUpdate runs next, and what tells it apart.
    QString m_updateAddress, m_updateDateKey, m_updateJustDefs;
    bool m_updateAnyAddDates = false;
    // Reports waiting for threadReport, oldest first.
    QStringList m_reports;
    ListStatus m_listStatus;
    QString m_listStatusText; // the status line as showListStatus left it
    // loadCams with the search text and the current group, from the search box or the
    // letter bar.
    void loadSearchOrLetter(const QString& search);
    // The letter bar shows segLetter chosen.
    void showLetterInForce();
    // The rows of one channel array, written only while its view is shown.
    void appendCamRows(const channels::ChannelArray& cams, bool home);
    // The administration step of Open.
    void openAdministration();

    store::Databases m_dbs;
};

// The main window's menu bar, one shared instance (menus File, Edit, Languages, Help).
fw::ItemMenuBar* MenuBar1();
// Releases the shared menu bar (finalisation pass).
void releaseMenuBar1();

#include "mainwindow/modMainForm.h"
