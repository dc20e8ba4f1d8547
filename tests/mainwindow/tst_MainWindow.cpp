// The main window shell: what its Open sets up (branding, databases, threads, start
// timer, administration panel), the toolbar's items and command dispatch, the pane
// toggles, the column headings under translation, the menu commands, and that closing
// the window quits.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/frmLangs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modIcons.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/SegmentedControl.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/ToolBar.h"
#include "store/RatingStars.h"
#include "support/DesktopScreen.h"
#include "support/TestProfile.h"
#include "web/frmProxy.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QScreen>
#include <QtTest>
#include <memory>

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QStringList items(const QList<QPair<QString, QString>>& pairs) {
    QStringList lines;
    for (const auto& p : pairs) lines << "<" + p.first + ">" + p.second + "</" + p.first + ">";
    return lines;
}

// Names of the toolbar's tool buttons, in order.
QStringList toolButtons(const fw::ItemToolBar* bar) {
    QStringList names;
    for (int i = 0; i < bar->itemCount(); ++i)
        if (fw::isToolButtonItem(bar->itemAt(i))) names << bar->itemAt(i)->objectName();
    return names;
}

const QStringList kStandardButtons = {"tiHome",      "tiAll",      "tiTV",    "tiStreams",
                                      "tiVideo",     "tiRadio",    "tiApps",  "tiFavorites",
                                      "tiFeatured",  "tiAdd",      "tiUpdate", "tiSettings"};
const QStringList kCommandButtons = {"tiAll",      "tiTV",    "tiStreams",  "tiVideo",
                                     "tiRadio",    "tiApps",  "tiFavorites", "tiFeatured",
                                     "tiAdd",      "tiUpdate", "tiSettings"};

bool shown(const QWidget* w) { return !w->isHidden(); }

} // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT

public:
    // Measured on a desktop's screen, where the main window's toolbar has room for all.
    static void initMain() { testsupport::useDesktopScreen(); }

private:
    std::unique_ptr<testsupport::TestProfile> m_profile;
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase() {
        modDoMarquel::doMarquel();
        modLanguages::setMessages();
        modMainForm::openUrlHook = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void init() {
        modDoMarquel::doMarquel(); // the set-up rewrites a few branding settings
        modMarquel::mqAWebCaptions.clear();
        modMarquel::mqAWebUrls.clear();
        m_profile = std::make_unique<testsupport::TestProfile>();
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modLanguages::aLangData.clear();
        modLanguages::strLangShort = QStringLiteral("en");
        m_opened.clear();
    }
    void cleanup() {
        for (fw::Window* w : fw::openWindows()) delete w;
        settle();
        modIcons::releaseIcons();
        modLanguages::aLangData.clear();
        modPrefs::DBPrefs.clear();
        m_profile.reset();
    }

    void openSetsUpTheWindow();
    void openOpensTheCurrentUsersDatabase();
    void administrationPanel_data();
    void administrationPanel();
    void toolbarItems_data();
    void toolbarItems();
    void iconOverrideReplacesAnIcon();
    void websiteButtonsOpenTheirAddresses();
    void groupCommands_data();
    void groupCommands();
    void homeCommandRestartsTheHomeView();
    void enableAllButtonsLeavesHomeAndWebsitesAlone();
    void channelControls();
    void feedControls_data();
    void feedControls();
    void hidingBothPanesGivesTheListTheWidth();
    void channelPaneCommands();
    void translationRenewsTheHeadings();
    void languageSwitchGivesTheSizeBack();
    void menuCommandsOpenTheirWindows();
    void editCommandsActOnTheFocusedField();
    void closingTheWindowQuits();
};

void tst_MainWindow::openSetsUpTheWindow() {
    frmMain* w = frmMain::instance();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Zentavo - Displaying Featured and Favorite channels "
                                              "while the main channel list loads"));
    // Databases of the running version in the shared program folder.
    QVERIFY(QFileInfo::exists(w->dbTV()));
    QCOMPARE(QFileInfo(w->dbTVUSER()).fileName(), QStringLiteral("USER.DAT"));
    QVERIFY(QFileInfo::exists(w->dbTVUSER()));
    // Threads and the start timer.
    QCOMPARE(w->threadLoadLoading->Priority, 10);
    QVERIFY(w->threadLoadLoading->isRunning());
    QCOMPARE(w->threadLoad->Priority, 7);
    QCOMPARE(w->ThreadFeed->Priority, 5);
    QVERIFY(w->timStart->isActive());
    QCOMPARE(w->timStart->mode(), fw::Timer::Single);
    QCOMPARE(w->timStart->period(), 500);
    QCOMPARE(w->timSearch->period(), 250);
    QVERIFY(!w->timSearch->isActive());
    // Controls as created.
    QVERIFY(!w->txtSearch->isEnabled());
    QVERIFY(!w->cmdDelSearch->isEnabled());
    QCOMPARE(w->cmdDelSearch->text(), QStringLiteral("X"));
    QVERIFY(!w->pbLoading->isVisible());
    QCOMPARE(w->pbLoading->maximum(), 100);
    QVERIFY(!w->cmdFav1->isEnabled());
    QCOMPARE(w->cmdFav1->text(), QStringLiteral("Add Video to Favorites"));
    QCOMPARE(w->SC1->segmentCount(), 28);
    QCOMPARE(w->SC1->caption(26), QStringLiteral("#"));
    QCOMPARE(w->SC1->caption(27), QStringLiteral("All"));
    QCOMPARE(w->SC1->caption(w->SC1->selectedIndex()), QStringLiteral("A")); // the letter in force
    QCOMPARE(w->lstCams->ColumnCount(), 9);
    QCOMPARE(w->lstCams->ColumnWidths(), QStringLiteral("25*,5*,20*,5*,0,5*,5*,30*,5*"));
    QVERIFY(w->lstCams->ColumnsResizable());
    QCOMPARE(w->lstCamShows->ColumnCount(), 5);
    QCOMPARE(w->lstCamShows->ColumnWidths(), QStringLiteral("120,48,20%,*,10%"));
    QCOMPARE(w->lstCamShows->DefaultRowHeight(), 90);
    QCOMPARE(w->lstSource->ColumnCount(), 1);
    // English headings from the message table.
    QCOMPARE(w->lstCams->Heading(0), QStringLiteral("Name"));
    QCOMPARE(w->lstCams->Heading(8), QStringLiteral("Featured"));
    const QStringList shows = {"Image", "Play", "Name", "Description", "Region"};
    for (int c = 0; c < 5; ++c) QCOMPARE(w->lstCamShows->Heading(c), shows.at(c));
    QCOMPARE(w->lstSource->Heading(0), QStringLiteral("Sources"));
    // Service addresses.
    QVERIFY(w->CamListURL.endsWith("/asp/getupdate2.asp"));
    QVERIFY(w->CamListURLBE.endsWith("/asp/getupdateBE.asp"));
    QVERIFY(w->CamListURLER.endsWith("/asp/getupdateER.asp"));
    // Every named control is in the registry, under its design name.
    for (const char* name : {"tbMain", "lstCams", "lstCamShows", "lstSource", "imgShow", "SC1",
                             "txtSearch", "cmdDelSearch", "txtStatus", "pbLoading", "pbSearch",
                             "cmdFav1", "lblEpisode", "cmbCat", "txtAppSearch", "cmdGoSearch",
                             "picControls", "picMain", "adminPanel", "timSearch", "timStart",
                             "threadLoad", "threadLoadLoading", "ThreadFeed", "cmdPlay"})
        QVERIFY2(w->control(QString::fromLatin1(name)), name);
    // The same window comes back.
    QCOMPARE(frmMain::instance(), w);
}

void tst_MainWindow::openOpensTheCurrentUsersDatabase() {
    modPrefs::savePrefsData(QStringLiteral("currUser"), QStringLiteral("Anna"));
    frmMain* w = frmMain::instance();
    QCOMPARE(QFileInfo(w->dbTVUSER()).fileName(), QStringLiteral("USERAnna.DAT"));
    QVERIFY(QFileInfo::exists(w->dbTVUSER()));
    QVERIFY(w->saveTVUserData(QStringLiteral("Some Channel"), QStringLiteral("1")));
    QCOMPARE(w->getTVUserData(QStringLiteral("Some Channel"), QStringLiteral("0")),
             QStringLiteral("1"));
    QCOMPARE(w->getTVDBData(QStringLiteral("absent"), QStringLiteral("dflt")), QStringLiteral("dflt"));
}

void tst_MainWindow::administrationPanel_data() {
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no marker file") << false << QByteArray();
    QTest::newRow("marker kept untrimmed") << true << QByteArray(" pass word\n");
    QTest::newRow("empty marker") << true << QByteArray();
}

void tst_MainWindow::administrationPanel() {
    QFETCH(bool, marker);
    QFETCH(QByteArray, text);
    if (marker) {
        QDir().mkpath(QFileInfo(frmMain::adminMarkerFile()).path());
        QFile f(frmMain::adminMarkerFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    frmMain* w = frmMain::instance();
    QCOMPARE(w->adminPanel->isVisible(), marker);
    QCOMPARE(w->adminpass, QString::fromUtf8(text));
    QCOMPARE(w->adminPanel->title(), QStringLiteral("AdminPanel"));
    // The design size, grown where the buttons' captions need more.
    QCOMPARE(w->adminPanel->minimumSize(), QSize(215, 105));
}

void tst_MainWindow::toolbarItems_data() {
    QTest::addColumn<QString>("progName");
    QTest::addColumn<bool>("appStore");
    QTest::addColumn<QString>("websiteCaption");
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("urls");
    QTest::addColumn<QStringList>("expected");

    const QStringList standard = kStandardButtons;
    QStringList noRadioAdd = standard;
    noRadioAdd.removeAll("tiRadio");
    noRadioAdd.removeAll("tiAdd");
    QStringList noAdd = standard;
    noAdd.removeAll("tiAdd");
    const QString site = "zentavo.example";

    QTest::newRow("this build") << "Zentavo" << false << site << "Forum" << "https://f.example/"
                                << standard + QStringList{"tbWebsite", "tbWebsite0"};
    QTest::newRow("the other build, any case")
        << modMainForm::kOtherBuildName.toUpper() << false << site << "Forum" << "https://f.example/"
        << noRadioAdd + QStringList{"tbWebsite", "tbWebsite0"};
    QTest::newRow("store edition") << "Zentavo" << true << site << "Forum" << "https://f.example/"
                                   << noAdd + QStringList{"tbWebsite", "tbWebsite0"};
    QTest::newRow("no website caption") << "Zentavo" << false << "" << "Forum" << "https://f.example/"
                                        << standard + QStringList{"tbWebsite0"};
    QTest::newRow("no secondary captions") << "Zentavo" << false << site << "" << "https://f.example/"
                                           << standard + QStringList{"tbWebsite"};
    QTest::newRow("no secondary addresses") << "Zentavo" << false << site << "Forum" << ""
                                            << standard + QStringList{"tbWebsite"};
    QTest::newRow("two websites")
        << "Zentavo" << false << site << "Forum, Blog" << "https://f.example/,https://b.example/"
        << standard + QStringList{"tbWebsite", "tbWebsite0", "tbWebsite1"};
    QTest::newRow("two websites, trailing commas")
        << "Zentavo" << false << site << "Forum,Blog," << "https://f.example/,https://b.example/,"
        << standard + QStringList{"tbWebsite", "tbWebsite0", "tbWebsite1"};
}

void tst_MainWindow::toolbarItems() {
    QFETCH(QString, progName);
    QFETCH(bool, appStore);
    QFETCH(QString, websiteCaption);
    QFETCH(QString, captions);
    QFETCH(QString, urls);
    QFETCH(QStringList, expected);
    modMarquel::mqProgName = progName;
    modMarquel::mqAppStore = appStore;
    modMarquel::mqWebsiteCaption = websiteCaption;
    modMarquel::mqSecondaryWebsites = captions;
    modMarquel::mqSecondaryURLs = urls;
    frmMain* w = frmMain::instance();
    modMarquel::mqAppStore = false;

    QCOMPARE(toolButtons(w->tbMain), expected);
    for (const QString& name : expected)
        QVERIFY2(!w->tbMain->itemIcon(name).isNull(), qPrintable(name));
    if (!websiteCaption.isEmpty())
        QCOMPARE(w->tbMain->itemCaption("tbWebsite"), websiteCaption);
    if (expected.contains("tbWebsite1")) {
        QCOMPARE(w->tbMain->itemCaption("tbWebsite0"), QStringLiteral("Forum"));
        QCOMPARE(w->tbMain->itemCaption("tbWebsite1"), QStringLiteral("Blog"));
        QCOMPARE(modMarquel::mqAWebUrls.mid(0, 2),
                 QStringList({"https://f.example/", "https://b.example/"}));
    }
    if (!expected.contains("tbWebsite0")) {
        QVERIFY(modMarquel::mqAWebCaptions.isEmpty());
        QVERIFY(modMarquel::mqAWebUrls.isEmpty());
    }
    // The title without the home view's suffix comes from the branding.
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("Zentavo - ")));
}

void tst_MainWindow::iconOverrideReplacesAnIcon() {
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    modIcons::aIconArray = {{QStringLiteral("TITV"), red}, {QStringLiteral("nothing"), red}};
    frmMain* w = frmMain::instance();
    QCOMPARE(w->tbMain->itemIcon("tiTV"), red);
    QVERIFY(w->tbMain->itemIcon("tiRadio") != red);
}

void tst_MainWindow::websiteButtonsOpenTheirAddresses() {
    modMarquel::mqSecondaryWebsites = QStringLiteral("Forum,Blog");
    modMarquel::mqSecondaryURLs = QStringLiteral("https://f.example/");
    frmMain* w = frmMain::instance();
    w->tbMain->item("tbWebsite")->trigger();
    w->tbMain->item("tbWebsite0")->trigger();
    // A caption without an address opens nothing.
    w->tbMain->item("tbWebsite1")->trigger();
    QCOMPARE(m_opened, QList<QUrl>({QUrl(modMarquel::mqWebsiteURL), QUrl("https://f.example/")}));

    m_opened.clear();
    modMarquel::mqWebsiteURL.clear();
    w->tbMain->item("tbWebsite")->trigger();
    QVERIFY(m_opened.isEmpty());
}

void tst_MainWindow::groupCommands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("letterBar");
    QTest::newRow("All Content") << "tiAll" << "" << true;
    QTest::newRow("TV") << "tiTV" << "TV" << true;
    QTest::newRow("Radio") << "tiRadio" << "Radio" << false;
    QTest::newRow("Streams") << "tiStreams" << "Stream" << false;
    QTest::newRow("Videos") << "tiVideo" << "Video" << false;
    QTest::newRow("Favorites") << "tiFavorites" << "Favorites" << false;
    QTest::newRow("Featured") << "tiFeatured" << "Featured" << false;
    QTest::newRow("Apps") << "tiApps" << "App" << false;
}

void tst_MainWindow::groupCommands() {
    QFETCH(QString, item);
    QFETCH(QString, group);
    QFETCH(bool, letterBar);
    frmMain* w = frmMain::instance();
    w->enableAllButtons(true);
    // From the home view, with the letter bar in the opposite state.
    modProgramSpecific::handleTbMainClick(QStringLiteral("tiHome"));
    w->SC1->setVisible(!letterBar);
    w->sCat = QStringLiteral("unset");
    w->mCat = QStringLiteral("unset");
    w->mSearch = QStringLiteral("unset");

    w->tbMain->item(item)->trigger();
    QCOMPARE(w->sCat, group);
    QVERIFY(!w->bHome);
    QCOMPARE(shown(w->SC1), letterBar);
    QVERIFY(shown(w->txtSearch));
    QVERIFY(shown(w->cmdDelSearch));
    // The list load gets the group and no search text.
    QCOMPARE(w->mCat, group);
    QCOMPARE(w->mSearch, QString());
}

void tst_MainWindow::homeCommandRestartsTheHomeView() {
    frmMain* w = frmMain::instance();
    w->enableAllButtons(true);
    w->tbMain->item("tiTV")->trigger();
    QVERIFY(fw::runThreadsUntilIdle());
    QVERIFY(!w->threadLoadLoading->isRunning());
    w->tbMain->item("tiHome")->trigger();
    QVERIFY(w->bHome);
    QVERIFY(!shown(w->txtSearch));
    QVERIFY(!shown(w->cmdDelSearch));
    QVERIFY(w->threadLoadLoading->isRunning());
    QCOMPARE(w->sCat, QStringLiteral("TV")); // the group stays
}

void tst_MainWindow::enableAllButtonsLeavesHomeAndWebsitesAlone() {
    frmMain* w = frmMain::instance();
    // Open leaves the commands off.
    for (const QString& name : kCommandButtons) QVERIFY2(!w->tbMain->itemEnabled(name), qPrintable(name));
    w->enableAllButtons(true);
    for (const QString& name : kCommandButtons) QVERIFY2(w->tbMain->itemEnabled(name), qPrintable(name));
    for (const char* keep : {"tiHome", "tbWebsite", "tbWebsite0"}) {
        w->tbMain->setItemEnabled(keep, false);
        w->enableAllButtons(true);
        QVERIFY2(!w->tbMain->itemEnabled(keep), qPrintable(keep));
        w->tbMain->setItemEnabled(keep, true);
        w->enableAllButtons(false);
        QVERIFY2(w->tbMain->itemEnabled(keep), qPrintable(keep));
    }
    for (const QString& name : kCommandButtons) QVERIFY(!w->tbMain->itemEnabled(name));
}

void tst_MainWindow::channelControls() {
    frmMain* w = frmMain::instance();
    w->toggleChannelControls(true, "Channel One", "Episode 4", false, true, 3);
    QVERIFY(shown(w->picControls));
    QCOMPARE(w->lblCamName->text(), QStringLiteral("Channel One"));
    QCOMPARE(w->lblEpisode->text(), QStringLiteral("Episode 4"));
    QVERIFY(w->cmdFav1->isEnabled());
    QCOMPARE(w->Stars->myRating(), 3);
    // An empty name keeps the one shown; the favourite argument changes nothing.
    const QString favCaption = w->cmdFav->text();
    w->toggleChannelControls(true, "", "", true, false, 0);
    QCOMPARE(w->lblCamName->text(), QStringLiteral("Channel One"));
    QCOMPARE(w->lblEpisode->text(), QString());
    QVERIFY(!w->cmdFav1->isEnabled());
    QCOMPARE(w->Stars->myRating(), 0);
    QCOMPARE(w->cmdFav->text(), favCaption);

    // Hiding clears the picture, re-arms the report button and empties the episode line.
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    w->imgShow->setBackdrop(logo);
    w->cmdReport->setText("Reported");
    w->cmdReport->setEnabled(false);
    w->lblEpisode->setText("something");
    w->toggleChannelControls(false, "Other", "Other episode", false, true, 5);
    QVERIFY(!shown(w->picControls));
    QVERIFY(w->imgShow->Backdrop().isNull());
    QCOMPARE(w->cmdReport->text(), QStringLiteral("Report Inactive"));
    QVERIFY(w->cmdReport->isEnabled());
    QCOMPARE(w->lblEpisode->text(), QString());
    QCOMPARE(w->lblCamName->text(), QStringLiteral("Channel One"));
    QVERIFY(!w->cmdFav1->isEnabled());
}

void tst_MainWindow::feedControls_data() {
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("categories");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("sources");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("categories with entries")
        << false << true << "News|/news,Junk,Sport|/s|x" << true
        << QStringList{"Default", "News", "Sport"};
    QTest::newRow("category list without a comma") << true << true << "News|/news" << false
                                                   << QStringList{};
    QTest::newRow("no categories offered") << true << false << "News|/n,Sport|/s" << true
                                           << QStringList{"old row"};
}

void tst_MainWindow::feedControls() {
    QFETCH(bool, search);
    QFETCH(bool, categories);
    QFETCH(QString, list);
    QFETCH(bool, sources);
    QFETCH(QStringList, rows);
    frmMain* w = frmMain::instance();
    w->cmbCat->addItem("old row");
    w->txtAppSearch->setText("typed");
    w->toggleFeedControls(true, "About this feed", search, categories, list, sources);
    QVERIFY(shown(w->picMain));
    QCOMPARE(shown(w->lblCategory), categories);
    QCOMPARE(shown(w->cmbCat), categories);
    QCOMPARE(shown(w->lblAppSearch), search);
    QCOMPARE(shown(w->txtAppSearch), search);
    QCOMPARE(shown(w->cmdGoSearch), search);
    QCOMPARE(w->txtAppSearch->text(), search ? QString() : QStringLiteral("typed"));
    QStringList got;
    for (int i = 0; i < w->cmbCat->count(); ++i) got << w->cmbCat->itemText(i);
    QCOMPARE(got, rows);
    if (rows.value(0) == "Default") QCOMPARE(w->cmbCat->currentText(), QStringLiteral("Default"));
    QCOMPARE(w->txtDescription->toPlainText(), QStringLiteral("About this feed"));
    QCOMPARE(shown(w->lstSource), sources);

    w->toggleFeedControls(false, "ignored", true, true, "A|a,B|b", !sources);
    QVERIFY(!shown(w->picMain));
    QCOMPARE(w->cmbCat->count(), 0);
    QCOMPARE(w->txtDescription->toPlainText(), QString());
    QCOMPARE(shown(w->lstSource), sources);
}

void tst_MainWindow::hidingBothPanesGivesTheListTheWidth() {
    frmMain* w = frmMain::instance();
    w->toggleChannelControls(false, "", "", false, false, 0);
    QVERIFY(shown(w->Splitter2));
    w->toggleFeedControls(false, "", false, false, "", false);
    QVERIFY(!shown(w->Splitter2));
    w->toggleFeedControls(true, "", false, false, "", false);
    QVERIFY(shown(w->Splitter2));
    QVERIFY(shown(w->picMain));
}

void tst_MainWindow::channelPaneCommands() {
    frmMain* w = frmMain::instance();
    // Without a current channel the buttons and stars store nothing.
    w->cmdFav->click();
    w->Stars_MouseDown(4);
    w->cmdReport->click();
    QVERIFY(w->cmdReport->isEnabled());
    QVERIFY(!store::isFavorite(w->dbTVUSER(), 42));

    auto cam = std::make_shared<clsVideo>();
    cam->id = 42;
    w->objCurrentCam = cam;
    w->cmdFav->click();
    QVERIFY(store::isFavorite(w->dbTVUSER(), 42));
    QVERIFY(cam->Favorite);
    QCOMPARE(w->cmdFav->text(), QStringLiteral("Remove Favorite"));
    w->cmdFav->click();
    QVERIFY(!store::isFavorite(w->dbTVUSER(), 42));
    QCOMPARE(w->cmdFav->text(), QStringLiteral("Add to Favorites"));

    w->Stars_MouseDown(4);
    QCOMPARE(store::getMyRating(w->dbTVUSER(), 42), 4);
    QCOMPARE(cam->MyRating, 4);

    w->cmdReport->click();
    QCOMPARE(w->cmdReport->text(), QStringLiteral("Reported"));
    QVERIFY(!w->cmdReport->isEnabled());
}

void tst_MainWindow::translationRenewsTheHeadings() {
    frmMain* w = frmMain::instance();
    modLanguages::aLangData = items({{"MSG_COL01", "Nom"},
                                     {"MSG_COL02", "Genre"},
                                     {"MSG_COL11", "Sources FR"},
                                     {"MSG_COL13", "Vignette"},
                                     {"FRMMAIN_tiHome", "Accueil"},
                                     {"FRMMAIN_mnuLanguages", "Langues"},
                                     {"FRMMAIN_mnuChangeLanguages", "Changer de langue"},
                                     {"FRMMAIN_cmdFav1", "Garder la video"}});
    modLanguages::translateForm(w, QStringLiteral("FRMMAIN"));
    QCOMPARE(w->lstCams->Heading(0), QStringLiteral("Nom"));
    QCOMPARE(w->lstCams->Heading(1), QStringLiteral("Genre"));
    QCOMPARE(w->lstCams->Heading(2), QStringLiteral("Category")); // English for the rest
    QCOMPARE(w->lstCamShows->Heading(0), QStringLiteral("Vignette"));
    QCOMPARE(w->lstCamShows->Heading(2), QStringLiteral("Nom"));
    QCOMPARE(w->lstSource->Heading(0), QStringLiteral("Sources FR"));
    QCOMPARE(w->tbMain->itemCaption("tiHome"), QStringLiteral("Accueil"));
    QCOMPARE(w->cmdFav1->text(), QStringLiteral("Garder la video"));
    QCOMPARE(MenuBar1()->menu("mnuLanguages")->title(), QStringLiteral("Langues"));
    QCOMPARE(MenuBar1()->itemCaption("mnuChangeLanguages"), QStringLiteral("Changer de langue"));

    // Back to English: the headings follow again.
    modLanguages::aLangData.clear();
    w->initListColumns();
    QCOMPARE(w->lstCams->Heading(0), QStringLiteral("Name"));
    QCOMPARE(w->lstSource->Heading(0), QStringLiteral("Sources"));
    MenuBar1()->setItemCaption("mnuLanguages", "Languages");
    MenuBar1()->setItemCaption("mnuChangeLanguages", "Change Language...");
}

// A language of longer texts grows the window as far as they need; back in the
// language before, the window has the size it had again.
void tst_MainWindow::languageSwitchGivesTheSizeBack() {
    frmMain* w = frmMain::instance();
    settle();
    modLanguages::ListLangs(); // the shipped language file in the program's folder
    const auto switchTo = [w](const QString& language) {
        modLanguages::LoadLang(language);
        modLanguages::translateForm(w, QStringLiteral("FRMMAIN"));
        settle();
    };
    const QRect area = w->screen()->availableGeometry();
    const auto onScreen = [w, area] {
        const QRect frame = w->frameGeometry();
        return frame.left() >= area.left() && frame.top() >= area.top() &&
               (frame.width() > area.width() || frame.right() <= area.right());
    };
    QVERIFY(onScreen());
    const QSize before = w->size();
    switchTo(QStringLiteral("Spanish - Español"));
    QVERIFY(w->width() > before.width()); // its toolbar is wider
    QVERIFY(onScreen());
    switchTo(modLanguages::kDefaultLanguage);
    QCOMPARE(w->size(), before);
    QVERIFY(onScreen());
}

void tst_MainWindow::menuCommandsOpenTheirWindows() {
    frmMain* w = frmMain::instance();
    MenuBar1()->item("mnuChangeLanguages")->trigger();
    QVERIFY(frmLangs::isOpen());
    QCOMPARE(modLanguages::frmCalling.data(), static_cast<fw::Window*>(w));
    QCOMPARE(modLanguages::frmCallingName, QStringLiteral("FRMMAIN"));

    QCOMPARE(MenuBar1()->itemCaption("mnuProxy"), QStringLiteral("Connection Settings"));
    MenuBar1()->item("mnuProxy")->trigger();
    QVERIFY(frmProxy::isOpen());
    QVERIFY(frmProxy::existing()->isVisible());

    // The player pages open in the browser, names in any case; others do nothing.
    modProgramSpecific::handleMenu(QStringLiteral("MNUQUICKTIME"));
    modProgramSpecific::handleMenu(QStringLiteral("mnuFlash"));
    modProgramSpecific::handleMenu(QStringLiteral("mnuNothing"));
    QCOMPARE(m_opened.size(), 2);
    QVERIFY(m_opened.at(0).path().endsWith("/quicktime/download/"));
    QVERIFY(m_opened.at(1).path().endsWith("/products/flashplayer/"));
    modLanguages::frmCalling = nullptr;
    modLanguages::frmCallingName.clear();
}

void tst_MainWindow::editCommandsActOnTheFocusedField() {
    frmMain* w = frmMain::instance();
    QApplication::setActiveWindow(w);
    w->txtAppSearch->setText("hello world");
    w->txtAppSearch->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtAppSearch));
    MenuBar1()->item("EditSelectAll")->trigger();
    QCOMPARE(w->txtAppSearch->selectedText(), QStringLiteral("hello world"));
    MenuBar1()->item("EditClear")->trigger();
    QCOMPARE(w->txtAppSearch->text(), QString());
    MenuBar1()->item("EditUndo")->trigger();
    QCOMPARE(w->txtAppSearch->text(), QStringLiteral("hello world"));
}

void tst_MainWindow::closingTheWindowQuits() {
    frmMain* w = frmMain::instance();
    // The keys that close a dialog do not end the program.
    QTest::keyClick(w->txtSearch, Qt::Key_Escape);
    QTest::keyClick(w->lstCams, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(frmMain::isOpen());
    QVERIFY(!fw::Application::quitRequested());
    QVERIFY(w->Close());
    QVERIFY(fw::Application::quitRequested());
    QVERIFY(!frmMain::isOpen());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
