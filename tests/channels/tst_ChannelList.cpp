// The main window's channel list: the full-list load and the home view on their
// threads, the rows they write, the status line, loads that replace each other, the
// search box with its delay, the letter bar, and the routines nothing calls.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modIcons.h"
#include "mainwindow/modMainForm.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/ListBox.h"
#include "platform/ProgressWheel.h"
#include "platform/SegmentedControl.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/ToolBar.h"
#include "store/Store.h"
#include "support/ChannelDirectory.h"
#include "support/ListBoxText.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestProfile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <malloc.h>
#include <memory>

using testsupport::FixtureChannel;
using testsupport::FixtureFeed;

namespace {

FixtureChannel channel(qint32 id, const QString& name, const QString& type = "TV") {
    FixtureChannel c;
    c.id = id;
    c.name = name;
    c.type = type;
    return c;
}

FixtureFeed feed(qint32 id, qint32 channelId, const QString& locale = "All", bool offline = false) {
    FixtureFeed f;
    f.id = id;
    f.channelId = channelId;
    f.locale = locale;
    f.offline = offline;
    return f;
}

QStringList names(const fw::ListBox* list) {
    QStringList out;
    for (int r = 0; r < list->ListCount(); ++r)
        out << list->Cell(r, 0);
    return out;
}

// Every row's tag reaches the record the row was made from, in the list of the view.
bool tagsReachTheirRecords(const frmMain* w) {
    for (int r = 0; r < w->lstCams->ListCount(); ++r) {
        const std::shared_ptr<clsVideo> cam = w->camOfRow(r);
        if (!cam || cam->Name != w->lstCams->Cell(r, 0)) return false;
    }
    return true;
}

void settle() {
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QCoreApplication::processEvents();
}

// A line of the process's status ("VmRSS:", "VmHWM:") in kB.
qint64 statusKb(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Lets the memory freed so far go back to the system, then starts the peak of resident
// memory (VmHWM) afresh from what is resident now; false when the peak cannot be reset.
bool restAndResetPeakMemory() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    QFile refs("/proc/self/clear_refs");
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace

class tst_ChannelList : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    store::Databases m_dbs;

    // A fresh profile whose channel database holds the given rows (the window keeps it).
    void directory(const QVector<FixtureChannel>& channels, const QVector<FixtureFeed>& feeds) {
        QVERIFY(testsupport::addChannels(m_dbs.dbTV, channels));
        QVERIFY(testsupport::addFeeds(m_dbs.dbTV, feeds));
    }
    // Opens the window and lets the home view and the start-up load end.
    frmMain* openAndSettle() {
        frmMain* w = frmMain::instance();
        w->timStart->fire();
        fw::runThreadsUntilIdle(60000);
        QCoreApplication::processEvents();
        return w;
    }
    // A group command of the toolbar, with the letter bar on "All".
    void group(frmMain* w, const char* item) {
        w->segLetter = "All";
        w->tbMain->item(item)->trigger();
    }

private Q_SLOTS:
    void initTestCase() {
        modDoMarquel::doMarquel();
        modLanguages::setMessages();
        modMainForm::openUrlHook = [](const QUrl&) { return true; };
    }
    void init() {
        modDoMarquel::doMarquel();
        m_profile = std::make_unique<testsupport::TestProfile>();
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modLanguages::aLangData.clear();
        m_dbs = {};
        store::dbCreateDBTV(m_dbs, true);
        store::dbCreateDBTVUser(m_dbs, "Default");
    }
    void cleanup() {
        for (fw::Window* w : fw::openWindows())
            delete w;
        fw::runThreadsUntilIdle(10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        modIcons::releaseIcons();
        modPrefs::DBPrefs.clear();
        m_profile.reset();
    }

    void fullListLoadsBehindTheHomeView() {
        FixtureChannel featured = channel(1, "Beta"), radio = channel(3, "Gamma", "Radio");
        featured.featured = radio.featured = true;
        directory({featured, channel(2, "Alpha"), radio}, {feed(10, 1), feed(20, 2), feed(30, 3)});
        frmMain* w = openAndSettle();
        // The home view stays on screen; the full list (letter "A" at start) waits behind it.
        QCOMPARE(names(w->lstCams), (QStringList{"Beta", "Gamma"}));
        QCOMPARE(w->aCams.size(), 1);
        QCOMPARE(w->aCams[0]->Name, QString("Alpha"));
        // The status line speaks of the list on screen.
        QCOMPARE(w->txtStatus->text(), QString("Loaded 2 Channels"));
        QCOMPARE(w->windowTitle(), modMarquel::mqProgramTitle);
        QVERIFY(w->tbMain->itemEnabled("tiAll"));
        QVERIFY(!w->pbLoading->isVisible());
        QVERIFY(!w->bLoading);
        QVERIFY(!w->timStart->isActive());
        QVERIFY(tagsReachTheirRecords(w));

        group(w, "tiAll");
        settle();
        QCOMPARE(names(w->lstCams), (QStringList{"Alpha", "Beta", "Gamma"}));
        QVERIFY(tagsReachTheirRecords(w));
        QVERIFY(w->txtSearch->isEnabled());
        QVERIFY(w->picMain->isHidden());
        // A second load on the home view counts its channels once.
        modProgramSpecific::handleTbMainClick("tiHome");
        settle();
        w->loadCams("", "");
        settle();
        w->loadCams("", "");
        settle();
        QCOMPARE(w->aCams.size(), 3);
        QCOMPARE(names(w->lstCams), (QStringList{"Beta", "Gamma"}));
        QCOMPARE(w->txtStatus->text(), QString("Loaded 2 Channels"));
    }

    void feedsDecideWhichChannelsAreListed() {
        modPrefs::savePrefsData("chkHideContent", "True");
        modPrefs::savePrefsData("cmbCountry", "GB-United Kingdom");
        directory({channel(1, "All offline"), channel(2, "All elsewhere"), channel(3, "No feeds"),
                   channel(4, "Mixed"), channel(5, "List")},
                  {feed(10, 1, "All", true), feed(11, 1, "GB", true), feed(20, 2, "US"),
                   feed(21, 2, "US, GB"), feed(40, 4, "DE"), feed(41, 4, "DE", true),
                   feed(42, 4, "all"), feed(50, 5, "US,GB"), feed(51, 5, "gb")});
        frmMain* w = openAndSettle();
        group(w, "tiAll");
        settle();
        QCOMPARE(names(w->lstCams), (QStringList{"List", "Mixed"}));
        // Only feeds hidden by region count as skipped, not offline ones.
        QCOMPARE(w->txtStatus->text(),
                 QString("Loaded 2 Channels - Skipped 3 Feeds not available in your region"));
        // Kept feeds fill the slots from the front, one slot more than there are rows.
        const std::shared_ptr<clsVideo> mixed = w->camOfRow(1);
        QCOMPARE(mixed->Feeds.size(), 4);
        QVERIFY(mixed->Feeds[0]);
        QCOMPARE(mixed->Feeds[0]->id, 42);
        QCOMPARE(mixed->Feeds[0]->Locale, QString("all"));
        QVERIFY(!mixed->Feeds[1] && !mixed->Feeds[2] && !mixed->Feeds[3]);
        QCOMPARE(w->camOfRow(0)->Feeds[1]->id, 51);
    }

    // Hiding on, but no region to keep to: show all, no country stored, an empty code.
    void regionHidingWithoutARegion_data() {
        QTest::addColumn<QString>("country"); // "<none>": nothing stored
        QTest::newRow("show all") << "None-Show All";
        QTest::newRow("nothing stored") << "<none>";
        QTest::newRow("empty code") << "-Nowhere";
    }
    void regionHidingWithoutARegion() {
        QFETCH(QString, country);
        modPrefs::savePrefsData("chkHideContent", "True");
        if (country != "<none>") modPrefs::savePrefsData("cmbCountry", country);
        directory({channel(1, "Elsewhere"), channel(2, "Nowhere"), channel(3, "Everywhere")},
                  {feed(10, 1, "US, GB"), feed(20, 2, ""), feed(30, 3, "All")});
        frmMain* w = openAndSettle();
        group(w, "tiAll");
        settle();
        QCOMPARE(names(w->lstCams), (QStringList{"Elsewhere", "Everywhere", "Nowhere"}));
        QCOMPARE(w->txtStatus->text(), QString("Loaded 3 Channels"));
    }

    // A feed without a region (an empty or a NULL locale) beside the region texts that
    // follow it, on both roads of the feeds: the scan of every feed (letter "All") and
    // the lookup by channel (a letter). An empty text stands where the next text begins,
    // so the text after it is the one a decision kept by place would take for it.
    void regionHidingBesideAFeedWithoutARegion_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("locales"); // in channel order; "<null>": NULL
        const QStringList gbNext{"", "GB", "<null>", "all", "All", "DE"};
        const QStringList allNext{"<null>", "all", "", "GB", "All", "DE"};
        QTest::newRow("scan, GB after the empty one") << "All" << gbNext;
        QTest::newRow("scan, all after the NULL one") << "All" << allNext;
        QTest::newRow("lookup, GB after the empty one") << "A" << gbNext;
        QTest::newRow("lookup, all after the NULL one") << "A" << allNext;
    }
    void regionHidingBesideAFeedWithoutARegion() {
        QFETCH(QString, letter);
        QFETCH(QStringList, locales);
        modPrefs::savePrefsData("chkHideContent", "True");
        modPrefs::savePrefsData("cmbCountry", "GB-United Kingdom");
        QVector<FixtureChannel> channels;
        QVector<FixtureFeed> feeds;
        for (int i = 0; i < locales.size(); ++i) {
            FixtureChannel c = channel(i + 1, QStringLiteral("Alpha %1").arg(i + 1));
            c.category = "News"; // no empty channel text before the feeds' own
            channels << c;
            feeds << feed(10 * (i + 1), i + 1, locales.at(i) == "<null>" ? QString() : locales.at(i));
        }
        directory(channels, feeds);
        fw::Database db(m_dbs.dbTV);
        QVERIFY(db.Connect());
        QVERIFY(db.SQLExecute("update tblFeeds set feed_locale=NULL where feed_id=?",
                              {10 * (int(locales.indexOf("<null>")) + 1)}));
        QVERIFY(db.Commit());
        db.Close();
        frmMain* w = openAndSettle();
        w->segLetter = letter;
        w->tbMain->item("tiAll")->trigger();
        settle();
        QStringList shown;
        for (int r = 0; r < w->lstCams->ListCount(); ++r) shown << w->camOfRow(r)->Feeds.value(0)->Locale;
        shown.sort(Qt::CaseSensitive);
        QCOMPARE(shown, (QStringList{"All", "GB", "all"}));
        QCOMPARE(w->txtStatus->text(),
                 QString("Loaded 3 Channels - Skipped 3 Feeds not available in your region"));
    }

    void favoritesGroupKeepsTheUsersFavourites() {
        FixtureChannel mine = channel(1, "Mine"), other = channel(2, "Other");
        mine.favorite = other.favorite = true; // the channel database's copy
        directory({mine, other}, {feed(10, 1), feed(20, 2)});
        frmMain* w = frmMain::instance();
        QVERIFY(store::setFavorite(w->dbTVUSER(), 1, true));
        // The copy still names both: the user database decides per feed.
        fw::Database db(w->dbTV());
        QVERIFY(db.Connect());
        QVERIFY(db.SQLExecute("update tblChannels set channel_favorite=1"));
        QVERIFY(db.Commit());
        db.Close();
        w->timStart->fire();
        settle();
        group(w, "tiFavorites");
        settle();
        QCOMPARE(names(w->lstCams), QStringList{"Mine"});
        QVERIFY(w->bFavorite);
        QCOMPARE(w->txtStatus->text(), QString("Loaded 1 Channels"));
        QVERIFY(!w->picMain->isHidden());
    }

    void rowCells() {
        FixtureChannel c = channel(1, "Caf&eacute; One");
        c.category = "News";
        c.language = "French";
        c.favorites = 42;
        c.rating = 9;
        c.votes = 2;
        c.myRating = 4;
        c.notes = "Caf&eacute; notes";
        c.featured = true;
        directory({c, channel(2, "Seen")}, {feed(10, 1), feed(20, 2)});
        QVERIFY(store::saveData(m_dbs.dbTV, "BADCHARS", "&eacute;,e|"));
        QVERIFY(store::saveData(m_dbs.dbTVUSER, "Seen", "1"));
        QVERIFY(store::setMyRating(m_dbs.dbTVUSER, 1, 4)); // copied in when the window opens
        frmMain* w = openAndSettle();
        group(w, "tiTV");
        settle();
        QCOMPARE(w->lstCams->ListCount(), 2);
        QStringList cells;
        for (int col = 0; col < 9; ++col)
            cells << w->lstCams->Cell(0, col);
        QCOMPARE(cells, (QStringList{"Cafe One", "TV", "News", "French", "000042", "4.5", "4",
                                     "Cafe notes", "Yes"}));
        QVERIFY(w->lstCams->CellBold(0, 0)); // unseen
        QVERIFY(!w->lstCams->CellBold(0, 1));
        QVERIFY(!w->lstCams->CellBold(1, 0)); // seen
        QCOMPARE(w->lstCams->Cell(1, 8), QString());
        QCOMPARE(w->lstCams->RowTag(1).toString(), QString("1"));
        // Without a user database no row is bold.
        QVERIFY(QFile::remove(w->dbTVUSER()));
        w->loadCams("", "TV");
        settle();
        QVERIFY(!w->lstCams->CellBold(0, 0));
    }

    // The cells are made when a row is painted or read: both show the same texts.
    void paintedAndReadCells_data() {
        QTest::addColumn<int>("favorites");
        QTest::addColumn<int>("rating");
        QTest::addColumn<int>("votes");
        QTest::addColumn<int>("myRating");
        QTest::addColumn<bool>("featured");
        QTest::addColumn<QStringList>("cells");
        const QStringList base{"Tele", "TV", "News", "French"};
        QTest::newRow("two votes") << 42 << 9 << 2 << 4 << true
                                   << base + QStringList{"000042", "4.5", "4", "Notes", "Yes"};
        QTest::newRow("one vote") << 0 << 3 << 1 << 0 << false
                                  << base + QStringList{"000000", "3.0", "0", "Notes", ""};
        QTest::newRow("no votes") << 7 << 7 << 0 << 5 << false
                                  << base + QStringList{"000007", "0.0", "5", "Notes", ""};
        QTest::newRow("cut, not rounded") << 1234567 << 11 << 3 << 2 << true
                                          << base + QStringList{"1234567", "3.6", "2", "Notes", "Yes"};
    }
    void paintedAndReadCells() {
        QFETCH(int, favorites);
        QFETCH(int, rating);
        QFETCH(int, votes);
        QFETCH(int, myRating);
        QFETCH(bool, featured);
        QFETCH(QStringList, cells);
        FixtureChannel c = channel(1, "Tele");
        c.category = "News";
        c.language = "French";
        c.notes = "Notes";
        c.favorites = favorites;
        c.rating = rating;
        c.votes = votes;
        c.featured = featured;
        directory({c}, {feed(10, 1)});
        QVERIFY(store::setMyRating(m_dbs.dbTVUSER, 1, myRating)); // copied in when the window opens
        frmMain* w = openAndSettle();
        w->resize(1600, 700);
        group(w, "tiTV");
        settle();
        QCOMPARE(w->lstCams->ListCount(), 1);
        QStringList read;
        for (int col = 0; col < 9; ++col)
            read << w->lstCams->Cell(0, col);
        QCOMPARE(read, cells);
        // The favourites column is hidden: it paints nothing.
        QStringList painted = cells;
        painted[4] = QString();
        QCOMPARE(testsupport::paintedCells(w->lstCams, 0), painted);
    }

    // In every shipped language, at the size the window opens at, the short values of
    // the channel list (a type, a language) show whole however narrow their column's
    // share and its heading, and so does an episode's name; with the channel pane beside
    // the list too. Longer texts (details, descriptions) are cut.
    void shortValuesAndEpisodeNamesShowWhole_data() {
        QTest::addColumn<QString>("language");
        for (const char* name : {"English - English", "German - Deutsch", "French - Français", "Spanish - Español"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void shortValuesAndEpisodeNamesShowWhole() {
        QFETCH(QString, language);
        QFile::remove(modLanguages::programFile(modLanguages::kProgramLanguageFile));
        QVERIFY(QFile::copy(QDir(fw::resourcesFolder()).filePath("Localization.txt"),
                            modLanguages::programFile(modLanguages::kProgramLanguageFile)));
        modLanguages::LoadLang(language);
        QVERIFY(language.startsWith("English") || !modLanguages::aLangData.isEmpty());
        const QString details = QString("A long description of what the channel shows, day and night. ").repeated(3);
        QVector<FixtureChannel> channels;
        const QStringList types{"Stream", "Radio", "Video"}, languages{"English", "Portuguese", "German"};
        for (int i = 0; i < 3; ++i) {
            FixtureChannel c = channel(i + 1, QString("Channel %1").arg(i + 1), types.at(i));
            c.language = languages.at(i);
            c.notes = details;
            channels << c;
        }
        directory(channels, {feed(10, 1), feed(20, 2), feed(30, 3)});
        frmMain* w = openAndSettle();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        group(w, "tiAll");
        settle();
        QCOMPARE(w->lstCams->ListCount(), 3);
        auto channelCellsWhole = [&] {
            for (int r = 0; r < 3; ++r) {
                const QStringList painted = testsupport::paintedCells(w->lstCams, r);
                QCOMPARE(painted.at(1), types.at(r));
                QCOMPARE(painted.at(3), languages.at(r));
                QVERIFY(painted.at(7) != details); // the details column is not made room for
            }
        };
        channelCellsWhole();
        if (QTest::currentTestFailed()) return;

        // A channel chosen: the panes are beside the list, and the episodes are listed.
        w->lstCams->setListIndex(0);
        settle();
        QVERIFY(w->picMain->isVisible());
        channelCellsWhole();
        if (QTest::currentTestFailed()) return;
        const QStringList episodes{"Episode 12: The long road home", "Global News Podcast: Talks resume",
                                   "Short"};
        const QString description = QString("What the episode is about, at length. ").repeated(4);
        w->lstCamShows->DeleteAllRows();
        for (const QString& name : episodes) {
            w->lstCamShows->AddRow(QString());
            const int row = w->lstCamShows->LastIndex();
            w->lstCamShows->setCell(row, 2, name);
            w->lstCamShows->setCell(row, 3, description);
            w->lstCamShows->setCell(row, 4, "All");
        }
        QCoreApplication::processEvents();
        for (int r = 0; r < episodes.size(); ++r) {
            const QStringList painted = testsupport::paintedCells(w->lstCamShows, r);
            QVERIFY2(painted.at(2) == episodes.at(r),
                     qPrintable(QString("\"%1\" in %2 of %3 pixels").arg(painted.at(2)).arg(w->lstCamShows->ColumnWidth(2)).arg(w->lstCamShows->width())));
            QVERIFY(!painted.at(3).isEmpty() && painted.at(3) != description);
        }
    }

    // A language switch says the status line and the list's texts again in the new
    // language, without a new load.
    void aLanguageSwitchSaysTheListAgain() {
        FixtureChannel c = channel(1, "Tele");
        c.featured = true;
        directory({c}, {feed(10, 1)});
        frmMain* w = openAndSettle();
        w->resize(1600, 700);
        group(w, "tiTV");
        settle();
        QCOMPARE(w->txtStatus->text(), QString("Loaded 1 Channels"));
        QCOMPARE(w->lstCams->Cell(0, 8), QString("Yes"));
        modLanguages::aLangData = {"<MSG_YES>ja</MSG_YES>", "<MSG_LOAD01>geladen:</MSG_LOAD01>",
                                   "<MSG_LOAD02>Sender</MSG_LOAD02>"};
        modLanguages::translateForm(w, "FRMMAIN");
        QCOMPARE(w->txtStatus->text(), QString("Geladen: 1 Sender"));
        QCOMPARE(w->lstCams->Cell(0, 8), QString("Ja"));
        QCOMPARE(testsupport::paintedCells(w->lstCams, 0).at(8), QString("Ja"));
        // A status line that speaks of something else is left as it is.
        w->txtStatus->setText("Other words");
        modLanguages::translateForm(w, "FRMMAIN");
        QCOMPARE(w->txtStatus->text(), QString("Other words"));
    }

    void aLaterLoadReplacesTheOneRunning() {
        directory({channel(1, "Tele", "TV"), channel(2, "Wave", "Radio")},
                  {feed(10, 1), feed(20, 2)});
        frmMain* w = openAndSettle();
        w->bHome = false;
        w->loadCams("", "TV");
        w->loadCams("", "Radio");
        settle();
        QCOMPARE(names(w->lstCams), QStringList{"Wave"});
        QCOMPARE(w->sCat, QString("Radio"));
        QCOMPARE(w->txtStatus->text(), QString("Loaded 1 Channels"));
        QVERIFY(tagsReachTheirRecords(w));
    }

    // Home chosen, its rows not yet there: a click on a row of the full list still on
    // screen opens that row's channel, not the home view's entry of the same index.
    void aRowAfterHomeOpensItsOwnChannel() {
        FixtureChannel featured = channel(3, "Gamma");
        featured.featured = true;
        directory({channel(1, "Alpha"), channel(2, "Beta"), featured},
                  {feed(10, 1), feed(20, 2), feed(30, 3)});
        frmMain* w = openAndSettle();
        group(w, "tiAll");
        settle();
        QCOMPARE(names(w->lstCams), (QStringList{"Alpha", "Beta", "Gamma"}));
        modProgramSpecific::handleTbMainClick("tiHome");
        QVERIFY(w->bHome);
        QCOMPARE(w->aCamsLoading.size(), 1);
        w->lstCams->setListIndex(0);
        QVERIFY(w->objCurrentCam);
        QCOMPARE(w->objCurrentCam->Name, QString("Alpha"));
        settle();
        // Once the home view has replaced the rows, its rows reach its own records.
        QCOMPARE(names(w->lstCams), QStringList{"Gamma"});
        QVERIFY(tagsReachTheirRecords(w));
    }

    void homeWhileAGroupFillsTheList() {
        QVector<FixtureChannel> cs;
        QVector<FixtureFeed> fs;
        for (int i = 1; i <= 20000; ++i) {
            cs << channel(i, QString("Channel %1").arg(i, 5, 10, QChar('0')));
            cs.last().featured = i % 1000 == 0;
            fs << feed(i, i);
        }
        directory(cs, fs);
        frmMain* w = openAndSettle();
        group(w, "tiAll");
        // The group's load empties the list, then fills it: Home comes in the middle.
        while (w->threadLoad->isRunning() && w->lstCams->ListCount() > 0)
            QCoreApplication::processEvents();
        while (w->threadLoad->isRunning() && w->lstCams->ListCount() == 0)
            QCoreApplication::processEvents();
        QVERIFY2(w->lstCams->ListCount() < 20000,
                 qPrintable(QString::number(w->lstCams->ListCount())));
        modProgramSpecific::handleTbMainClick("tiHome");
        settle();
        QCOMPARE(w->lstCams->ListCount(), 20);
        QCOMPARE(w->lstCams->Cell(0, 0), QString("Channel 01000"));
        QVERIFY(tagsReachTheirRecords(w));
    }

    void aGroupWhileTheHomeViewFillsTheList() {
        QVector<FixtureChannel> cs;
        QVector<FixtureFeed> fs;
        for (int i = 1; i <= 20000; ++i) {
            cs << channel(i, QString("Home %1").arg(i), i % 2 ? "TV" : "Radio");
            cs.last().featured = true;
            fs << feed(i, i);
        }
        directory(cs, fs);
        frmMain* w = frmMain::instance();
        while (w->threadLoadLoading->isRunning() && w->lstCams->ListCount() == 0)
            QCoreApplication::processEvents();
        QVERIFY2(w->lstCams->ListCount() < 20000,
                 qPrintable(QString::number(w->lstCams->ListCount())));
        w->enableAllButtons(true);
        w->tbMain->item("tiRadio")->trigger();
        settle();
        QVERIFY(!w->threadLoadLoading->isRunning());
        QCOMPARE(w->lstCams->ListCount(), 10000);
        for (int r = 0; r < w->lstCams->ListCount(); r += 997)
            QCOMPARE(w->camOfRow(r)->Type, QString("Radio"));
        QVERIFY(tagsReachTheirRecords(w));
    }

    // Return held down in the search box: every load is stopped while it reads, and its
    // read stops with it, so the restarts hold no more memory than one load.
    void quickRestartsHoldNoMoreThanOneLoad() {
        QVERIFY(testsupport::addLargeDirectory(m_dbs.dbTV, 50000, 3));
        frmMain* w = openAndSettle();
        w->bHome = false;
        w->segLetter = "All";
        if (!restAndResetPeakMemory())
            QSKIP("the peak of resident memory cannot be started afresh here");
        const qint64 beforeOne = statusKb("VmRSS:");
        w->loadCams("", "");
        settle();
        const qint64 one = statusKb("VmHWM:") - beforeOne;
        QVERIFY(w->aCams.size() > 40000);

        QVERIFY(restAndResetPeakMemory());
        const qint64 beforeRestarts = statusKb("VmRSS:");
        for (int i = 0; i < 60; ++i) {
            w->loadCams("", "");
            // The next restart comes while this load waits for its read.
            while (w->threadLoad->isRunning() &&
                   !(w->threadLoad->isWaiting() && w->txtStatus->text() == "Loading Videos..."))
                QCoreApplication::processEvents();
        }
        settle();
        const qint64 restarts = statusKb("VmHWM:") - beforeRestarts;
        QVERIFY(w->aCams.size() > 40000);
        QVERIFY2(restarts * 2 <= one * 3,
                 qPrintable(QString("one load %1 kB, 60 restarts %2 kB").arg(one).arg(restarts)));
        QVERIFY(fw::workerThreadCount() <= fw::MaxWorkerThreads);
    }

    void missingDatabaseGivesAnEmptyList() {
        frmMain* w = frmMain::instance();
        settle();
        QVERIFY(QFile::remove(w->dbTV()));
        w->bHome = false;
        w->loadCams("", "");
        settle();
        QCOMPARE(w->lstCams->ListCount(), 0);
        QCOMPARE(w->txtStatus->text(), QString("Loaded 0 Channels"));
        QVERIFY(w->tbMain->itemEnabled("tiAll"));
        QCOMPARE(w->windowTitle(), modMarquel::mqProgramTitle);
    }

    void homeView_data() {
        QTest::addColumn<QString>("featured");
        QTest::addColumn<QString>("favorites");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("both") << "True"
                              << "true" << QStringList{"Star", "Fav"};
        QTest::newRow("featured only") << "True"
                                       << "False" << QStringList{"Star"};
        QTest::newRow("favourites only") << "no"
                                         << "TRUE" << QStringList{"Fav"};
        QTest::newRow("neither") << "False"
                                 << "False" << QStringList{};
    }
    void homeView() {
        QFETCH(QString, featured);
        QFETCH(QString, favorites);
        QFETCH(QStringList, listed);
        modPrefs::savePrefsData("chkFeatured", featured);
        modPrefs::savePrefsData("chkFavorites", favorites);
        FixtureChannel star = channel(1, "Star"), fav = channel(2, "Fav"),
                       empty = channel(3, "Empty");
        star.featured = empty.featured = true;
        fav.favorite = true;
        fav.myRating = 4;
        FixtureFeed listFeed = feed(20, 2);
        listFeed.list = true;
        listFeed.listIdent = "SiteX";
        FixtureFeed noAddress = feed(30, 3);
        noAddress.url = "";
        directory({star, fav, empty}, {feed(10, 1), listFeed, noAddress});
        QVERIFY(store::saveData(m_dbs.dbTV, "sitex_videoURL", "http://v.example/"));
        // The window copies the user's marks into the channel database when it opens.
        QVERIFY(store::setFavorite(m_dbs.dbTVUSER, 2, true));
        QVERIFY(store::setMyRating(m_dbs.dbTVUSER, 2, 4));
        frmMain* w = frmMain::instance();
        settle();
        QCOMPARE(names(w->lstCams), listed);
        QVERIFY(tagsReachTheirRecords(w));
        // The home view writes its own count when it ends.
        QCOMPARE(w->txtStatus->text(),
                 listed.isEmpty() ? QString() : QString("Loaded %1 Channels").arg(listed.size()));
        QCOMPARE(w->txtSearch->isEnabled(), !listed.isEmpty());
        if (listed.contains("Fav")) {
            const std::shared_ptr<clsVideo> cam = w->camOfRow(listed.indexOf("Fav"));
            QVERIFY(cam->Favorite);
            QCOMPARE(cam->MyRating, 4);
            const std::shared_ptr<clsFeed> f = cam->Feeds[0];
            QCOMPARE(f->Name, QString("Fav"));
            QCOMPARE(f->VideoURL, QString("http://v.example/"));
            QCOMPARE(f->FileIdent, QString());
            QCOMPARE(f->URL, QString("http://media.example/stream"));
        }
    }

    // The home view has no search or letter of its own: using them there lists All
    // Content, shows that list and counts it on the status line.
    void searchOrLetterOnTheHomeView_data() {
        QTest::addColumn<bool>("afterRadio"); // Home chosen after the Radio group
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("letter after Home") << true << "letter B" << QStringList{"Beta", "Bob Show", "Brian Talk"};
        QTest::newRow("letter at start-up") << false << "letter B" << QStringList{"Beta", "Bob Show", "Brian Talk"};
        QTest::newRow("Return at start-up") << false << "return Show" << QStringList{"Bob Show"};
        QTest::newRow("delayed search at start-up") << false << "delay Alp" << QStringList{"Alpha"};
    }
    void searchOrLetterOnTheHomeView() {
        QFETCH(bool, afterRadio);
        QFETCH(QString, action);
        QFETCH(QStringList, listed);
        FixtureChannel beta = channel(1, "Beta");
        beta.featured = true;
        directory({beta, channel(2, "Alpha"), channel(3, "Brian Talk", "Radio"), channel(4, "Bob Show", "Video")},
                  {feed(10, 1), feed(20, 2), feed(30, 3), feed(40, 4)});
        frmMain* w = openAndSettle();
        if (afterRadio) {
            group(w, "tiRadio");
            settle();
            modProgramSpecific::handleTbMainClick("tiHome");
            settle();
        }
        QVERIFY(w->bHome);
        QCOMPARE(names(w->lstCams), QStringList{"Beta"});
        const QString what = action.section(' ', 0, 0), text = action.section(' ', 1);
        if (what == "letter") {
            w->SC1_Action(text.at(0).unicode() - 'A');
        } else {
            w->txtSearch->setText(text);
            if (what == "return") QTest::keyClick(w->txtSearch, Qt::Key_Return);
            else for (int i = 0; i < 6; ++i) w->timSearch->fire();
        }
        settle();
        QVERIFY(!w->bHome);
        QCOMPARE(w->sCat, QString());
        QVERIFY(!w->SC1->isHidden() && !w->txtSearch->isHidden());
        QCOMPARE(names(w->lstCams), listed);
        QVERIFY(tagsReachTheirRecords(w));
        QCOMPARE(w->txtStatus->text(), QString("Loaded %1 Channels").arg(listed.size()));
    }

    void searchDelay() {
        frmMain* w = openAndSettle();
        w->bHome = false;
        w->sCat = "TV";
        int loads = 0;
        QString searched;
        w->threadLoad->Run = [&] {
            ++loads;
            searched = w->mSearch;
        };
        QCOMPARE(w->timSearch->period(), 250);
        w->txtSearch->setText("ne");
        w->timSearch->fire();
        w->timSearch->fire();
        w->txtSearch->setText("news"); // the delay starts again
        for (int i = 0; i < 5; ++i)
            w->timSearch->fire();
        settle();
        QCOMPARE(loads, 0);
        QCOMPARE(w->timSearch->mode(), fw::Timer::Multiple);
        w->timSearch->fire(); // the sixth tick after the last change
        settle();
        QCOMPARE(loads, 1);
        QCOMPARE(searched, QString("news"));
        QCOMPARE(w->mCat, QString("TV"));
        QVERIFY(!w->timSearch->isActive());

        // Return searches at once and drops the pending delayed search.
        w->txtSearch->setText("radio");
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        settle();
        QCOMPARE(loads, 2);
        QCOMPARE(searched, QString("radio"));
        QVERIFY(!w->timSearch->isActive());
        QVERIFY(!w->txtSearch_KeyDown("a"));

        // The clear button empties the box and searches after the delay, also when empty.
        w->txtSearch->clear();
        w->timSearch->setMode(fw::Timer::Off);
        w->cmdDelSearch_Action();
        QVERIFY(w->timSearch->isActive());
        for (int i = 0; i < 6; ++i)
            w->timSearch->fire();
        settle();
        QCOMPARE(loads, 3);
        QCOMPARE(searched, QString());
    }

    void letterBar_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letter");
        QTest::newRow("A") << 0 << "A";
        QTest::newRow("N") << 13 << "N";
        QTest::newRow("Z") << 25 << "Z";
        QTest::newRow("#") << 26 << "#";
        QTest::newRow("All") << 27 << "All";
        QTest::newRow("other") << 28 << "Q";
    }
    void letterBar() {
        QFETCH(int, index);
        QFETCH(QString, letter);
        frmMain* w = openAndSettle();
        w->bHome = false;
        w->segLetter = "Q";
        w->sCat = "TV";
        w->txtSearch->setText("kept");
        w->timSearch->setMode(fw::Timer::Off);
        w->SC1_Action(index);
        QCOMPARE(w->segLetter, letter);
        QCOMPARE(w->mSearch, QString());
        QCOMPARE(w->mCat, QString("TV"));
        QCOMPARE(w->txtSearch->text(), QString("kept"));
        QVERIFY(w->threadLoad->isRunning());
        settle();
    }

    // The letter bar shows the letter in force, from the start ("A") and after every
    // click; a segment that is no letter leaves both as they were.
    void letterBarShowsTheLetterInForce() {
        directory({channel(1, "Alpha"), channel(2, "Beta"), channel(3, "Anton", "Radio")},
                  {feed(10, 1), feed(20, 2), feed(30, 3)});
        frmMain* w = openAndSettle();
        QCOMPARE(w->segLetter, QString("A"));
        QCOMPARE(w->SC1->selectedIndex(), 0);
        QCOMPARE(w->SC1->caption(w->SC1->selectedIndex()), QString("A"));
        w->tbMain->item("tiAll")->trigger();
        settle();
        QVERIFY(!w->SC1->isHidden());
        QCOMPARE(w->SC1->caption(w->SC1->selectedIndex()), QString("A"));
        QCOMPARE(names(w->lstCams), (QStringList{"Alpha", "Anton"}));

        // A translated caption ("Alle") is still the segment of "All".
        w->SC1->setCaption(27, "Alle");
        struct Click {
            int index;
            const char* letter;
            int shown;
        };
        for (const Click& c : {Click{1, "B", 1}, Click{27, "All", 27}, Click{26, "#", 26},
                               Click{28, "#", 26}, Click{-1, "#", 26}}) {
            w->SC1_Action(c.index);
            settle();
            QCOMPARE(w->segLetter, QString(c.letter));
            QCOMPARE(w->SC1->selectedIndex(), c.shown);
        }
        // A click selects its segment before the handler runs; the handler keeps it.
        QTest::mouseClick(w->SC1, Qt::LeftButton, {}, w->SC1->segmentRect(13).center());
        settle();
        QCOMPARE(w->segLetter, QString("N"));
        QCOMPARE(w->SC1->selectedIndex(), 13);
    }

    void regionPreferences() {
        frmMain* w = openAndSettle();
        QVERIFY(!w->isContentRegional());
        QCOMPARE(w->getLocale(), QString("All"));
        modPrefs::savePrefsData("chkHideContent", "true");
        modPrefs::savePrefsData("cmbCountry", "None-Show All");
        QVERIFY(w->isContentRegional());
        QCOMPARE(w->getLocale(), QString("None"));
    }

    void routinesNothingCalls() {
        directory({channel(1, "Clip", "Video"), channel(2, "Tele", "TV")},
                  {feed(10, 1, "US"), feed(20, 2)});
        QVERIFY(store::saveData(m_dbs.dbTV, "BADCHARS", "Cl,Kl|"));
        frmMain* w = openAndSettle();
        group(w, "tiAll");
        settle();
        QCOMPARE(w->fixNames2("Clip"), QString("Klip"));
        QStringList texts{"Clip", "clip", "Tele"};
        w->fixNames(texts);
        QCOMPARE(texts, (QStringList{"Klip", "Klip", "Tele"}));

        // Master copy: shared records, refilled by group and text.
        w->makeCamCache();
        QCOMPARE(w->aCamCache.size(), 2);
        QCOMPARE(w->aCamCache[0].get(), w->aCams[0].get());
        w->makeCacheCopy("video", "");
        QCOMPARE(w->aCams.size(), 1);
        w->makeCacheCopy("", "ENGLISH");
        QCOMPARE(w->aCams.size(), 2);
        w->makeCacheCopy("TV", "nothing");
        QVERIFY(w->aCams.isEmpty());
        w->killCamCache();
        QVERIFY(w->aCamCache.isEmpty());

        // Video feeds listing: nothing without a current channel.
        w->loadCams("", "");
        settle();
        w->objCurrentCam.reset();
        w->displayAllVideoFeeds();
        QVERIFY(w->pbLoading->isVisible());
        QCOMPARE(w->lstCamShows->ListCount(), 0);
        w->objCurrentCam = w->aCams[0];
        w->aCams[0]->Feeds[0]->Name = "Clip feed";
        w->displayAllVideoFeeds();
        QCOMPARE(w->lstCamShows->ListCount(), 1);
        QCOMPARE(w->lstCamShows->Cell(0, 2), QString("Klip feed"));
        QCOMPARE(w->lstCamShows->Cell(0, 4), QString("US"));
        QCOMPARE(w->lstCamShows->RowTag(0).toString(), QString("0"));

        // Category captions only away from English.
        QCOMPARE(w->transCat("Comedy, Sports"), QString("Comedy, Sports"));
        const QString saved = modLanguages::strLang;
        modLanguages::strLang = "Deutsch - German";
        QCOMPARE(w->transCat("comedy, Sports"), QString("Comedy, Sports"));
        modLanguages::strLang = saved;

        w->resetCamDisplay();
        QCOMPARE(w->lstCamShows->ListCount(), 0);
        QVERIFY(!w->cmdFav1->isEnabled());
    }
};

QTEST_MAIN(tst_ChannelList)
#include "tst_ChannelList.moc"
