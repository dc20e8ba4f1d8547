#pragma once
// The main window: the toolbar of channel groups and commands, the channel list on the
// left, the channel pane and the episode pane on the right, the letter bar, the search
// field and the status line; the program's shared run-time state lives in its
// properties. Methods that belong to other subsystems are declared here grouped by
// subsystem and defined in that subsystem's folder.

#include "platform/ToolBar.h"
#include "platform/Window.h"
#include "store/Store.h"
#include "store/clsFeed.h"
#include "store/clsVideo.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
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

    // Sets the column headings of the window's three lists from the message table;
    // window translation runs it after every translation of the window.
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
    // Points dbTVUSER at the named user's database, creating it when missing.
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
    // (filled by the channel-list subsystem)

    void loadCams(const QString& search, const QString& category);
    void killCamCache();
    void resetCamDisplay();
    QString fixNames2(const QString& text);
    bool isContentRegional();
    QString getLocale();
    void lstCams_Change();
    void lstSource_Change();
    void SC1_Action(int index);
    void txtSearch_TextChange();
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

    // ===== Feeds and episodes ========================================================
    // (filled by the feeds subsystem)

    void displayFeed(int feedIndex, bool search);
    void ThreadFeed_Run();

    // ===== Playback ==================================================================
    // (src/playback/frmMain_playback.cpp)

    // Plays the current feed's current episode, as a click in its play column would.
    void cmdPlay_Action();
    // Closes every open player window whose open flag is set, clearing the flag.
    void resetMovieplayer();

    // ===== Directory updates =========================================================
    // (filled by the updates subsystem)

    void UpdateNow();
    void SendData(const QString& channelId, const QString& feedId, const QString& action,
                  const QString& value);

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

    QList<std::shared_ptr<clsVideo>> aCams, aCamsLoading, aCamCache;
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
    // The administration step of Open.
    void openAdministration();

    store::Databases m_dbs;
};

// The main window's menu bar, one shared instance (menus File, Edit, Languages, Help).
fw::ItemMenuBar* MenuBar1();
// Releases the shared menu bar (finalisation pass).
void releaseMenuBar1();

#include "mainwindow/modMainForm.h"
