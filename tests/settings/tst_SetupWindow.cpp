// The settings window: its design and translation, what Open shows from the store,
// that every control stores its key at once and a new window shows it again, the
// country and hide switch that the next channel-list load reads, and the Software
// tab's checks of the media back end.

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainForm.h"
#include "platform/Canvas.h"
#include "settings/Countries.h"
#include "settings/MediaBackEnd.h"
#include "settings/frmSetup.h"
#include "support/TestProfile.h"
#include "support/WindowTests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using testsupport::kUnset;
using testsupport::pick;
using testsupport::pref;
using testsupport::settle;

namespace {

// Closes the window as its close box does and gives the next request a new one.
frmSetup* reopen(frmSetup* w) {
    w->Close();
    settle();
    return frmSetup::instance();
}

QCheckBox* box(frmSetup* w, const QString& name) {
    return qobject_cast<QCheckBox*>(w->control(name));
}

QImage picture(const ResourceItems::Picture& p) { return p ? *p : QImage(); }

} // namespace

class tst_SetupWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modLanguages::setMessages();
        modMainForm::openUrlHook = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modLanguages::aLangData.clear();
        m_opened.clear();
        mediabackend::setElementCheckForTesting({});
    }
    void cleanup() {
        for (fw::Window* w : fw::openWindows()) delete w;
        settle();
        modPrefs::DBPrefs.clear();
        m_profile.reset();
    }

    void design() {
        frmSetup* w = frmSetup::instance();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(w->minimumSize(), w->maximumSize()); // fixed size
        QVERIFY(w->width() >= 583 && w->height() >= 336);
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->TabPanel1->count(), 4);
        const QStringList tabs{"Location", "Options", "Users", "Software"};
        for (int t = 0; t < 4; ++t) QCOMPARE(w->TabPanel1->tabText(t), tabs.at(t));
        QCOMPARE(w->TabPanel1->currentIndex(), 0);
        QCOMPARE(w->grpLocation->title(), QStringLiteral("Country"));
        QCOMPARE(w->StaticText2->text(), QStringLiteral("Country Code:"));
        QCOMPARE(w->chkFullscreen->text(), QStringLiteral("Resize videos to fit my screen"));
        QCOMPARE(w->cmdOK1->text(), QStringLiteral("Delete"));
        QVERIFY(w->cmbCountry->isEditable() && !w->cmbCountry->completer());
        QCOMPARE(w->cmbCountry->count(), 253);
        // The Windows Media Player row is never seen.
        QVERIFY(w->cmdWMP->isHidden() && w->imgWMP->isHidden());
        QVERIFY(!w->cmdWMP->isEnabled());
        QVERIFY(!w->bLoading);
        for (const char* name :
             {"TabPanel1", "grpLocation", "lblBlock", "chkHideContent", "cmbCountry", "StaticText2",
              "GroupBox2", "lblVPN2", "lblVPNs", "PushButton1", "grpSoftware", "cmdAdobe", "cmdWMP",
              "cmdQuicktime", "cmdFilp4Mac", "imgFlip4Mac", "imgQuicktime", "imgWMP", "BevelButton1",
              "chkCacheAll", "chkCacheFav", "chkFavorites", "chkFeatured", "chkFullscreen2",
              "chkFullscreen", "cmdOK", "cmdOK1", "cmbUser", "txtAddUser", "StaticText3",
              "StaticText1", "Label1"})
            QVERIFY2(w->control(QString::fromLatin1(name)), name);
    }

    void translatedAndGrowsForLongerTexts() {
        const QString longText = QStringLiteral("Ein sehr langer Text ").repeated(6).trimmed();
        modLanguages::aLangData = QStringList{
            QStringLiteral("<FRMSETUP_CAPTION>Einstellungen</FRMSETUP_CAPTION>"),
            QStringLiteral("<FRMSETUP_TABPANEL12>Benutzer</FRMSETUP_TABPANEL12>"),
            QStringLiteral("<FRMSETUP_BEVELBUTTON1>Online prüfen</FRMSETUP_BEVELBUTTON1>"),
            QStringLiteral("<FRMSETUP_CHKFULLSCREEN>") + longText + QStringLiteral("</FRMSETUP_CHKFULLSCREEN>"),
            QStringLiteral("<MSG_SHOWALL>Keine - Alle anzeigen</MSG_SHOWALL>"),
        };
        frmSetup* w = frmSetup::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(w->TabPanel1->tabText(2), QStringLiteral("Benutzer"));
        QCOMPARE(w->BevelButton1->text(), QStringLiteral("Online prüfen"));
        QCOMPARE(w->chkFullscreen->text(), longText);
        QCOMPARE(w->cmdOK->text(), QStringLiteral("Add")); // no translation: kept
        QCOMPARE(w->cmbCountry->currentText(), QStringLiteral("Keine - Alle anzeigen"));
        // The long caption is not cut: the window grew to hold it.
        QVERIFY(w->width() >= w->chkFullscreen->sizeHint().width());
    }

    void openWithNothingStored() {
        frmSetup* w = frmSetup::instance();
        QVERIFY(w->chkFullscreen->isChecked());
        QVERIFY(w->chkFeatured->isChecked());
        QVERIFY(w->chkFavorites->isChecked());
        QVERIFY(w->chkCacheFav->isChecked());
        QVERIFY(!w->chkHideContent->isChecked());
        QVERIFY(!w->chkFullscreen2->isChecked());
        QVERIFY(!w->chkCacheAll->isChecked());
        QCOMPARE(w->cmbCountry->currentText(), QStringLiteral("None - Show All"));
        QCOMPARE(pref(QStringLiteral("cmbCountry")), kUnset); // opening stores no country
    }

    // Each box: the control, the key it stores (letter case as stored) and its default.
    void boxesStoreAndShowAgain_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("byDefault");
        QTest::newRow("hide blocked content") << "chkHideContent" << "chkHideContent" << false;
        QTest::newRow("resize videos") << "chkFullscreen" << "chkFullScreen" << true;
        QTest::newRow("full screen") << "chkFullscreen2" << "chkFullScreen2" << false;
        QTest::newRow("home featured") << "chkFeatured" << "chkFeatured" << true;
        QTest::newRow("home favourites") << "chkFavorites" << "chkFavorites" << true;
        QTest::newRow("cache favourites") << "chkCacheFav" << "chkCacheFav" << true;
        QTest::newRow("cache all") << "chkCacheAll" << "chkCacheAll" << false;
    }
    void boxesStoreAndShowAgain() {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(bool, byDefault);
        frmSetup* w = frmSetup::instance();
        QCOMPARE(box(w, control)->isChecked(), byDefault);
        box(w, control)->click();
        QCOMPARE(pref(key), byDefault ? QStringLiteral("False") : QStringLiteral("True"));
        w = reopen(w);
        QCOMPARE(box(w, control)->isChecked(), !byDefault);
        box(w, control)->click();
        QCOMPARE(pref(key), byDefault ? QStringLiteral("True") : QStringLiteral("False"));
        w = reopen(w);
        QCOMPARE(box(w, control)->isChecked(), byDefault);
    }

    void storedFlagsAreReadIgnoringCase_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("yes") << "yes" << false;
    }
    void storedFlagsAreReadIgnoringCase() {
        QFETCH(QString, value);
        QFETCH(bool, ticked);
        for (const char* key : {"chkHideContent", "chkFeatured", "chkFavorites", "chkFullScreen",
                                "chkFullScreen2", "chkCacheFav", "chkCacheAll"})
            modPrefs::savePrefsData(QString::fromLatin1(key), value);
        frmSetup* w = frmSetup::instance();
        for (QCheckBox* b : {w->chkHideContent, w->chkFeatured, w->chkFavorites, w->chkFullscreen,
                             w->chkFullscreen2, w->chkCacheFav, w->chkCacheAll})
            QCOMPARE(b->isChecked(), ticked);
        // A key stored under other letter case is another key.
        modPrefs::savePrefsData(QStringLiteral("chkFullscreen"), QStringLiteral("False"));
        w = reopen(w);
        QCOMPARE(w->chkFullscreen->isChecked(), ticked);
    }

    void storedCountryShown_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("show-all as stored") << "None-Show All" << "None - Show All";
        QTest::newRow("show-all default") << "None-Show all" << "None - Show All";
        QTest::newRow("older show-all") << "NONE-SHOW ALL CONTENT" << "None - Show All";
        QTest::newRow("a country") << "DE-Germany" << "DE-Germany";
        QTest::newRow("no row") << "Atlantis" << "Atlantis";
        QTest::newRow("apostrophe") << "CI-Cote D'Ivoire (Ivory Coast)" << "CI-Cote D'Ivoire (Ivory Coast)";
    }
    void storedCountryShown() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        modPrefs::savePrefsData(QStringLiteral("cmbCountry"), stored);
        frmSetup* w = frmSetup::instance();
        QCOMPARE(w->cmbCountry->currentText(), shown);
        QCOMPARE(pref(QStringLiteral("cmbCountry")), stored); // not stored again at Open
    }

    // What a change of the country stores, and so which region the next load uses; the
    // box then shows what was stored, as the next window does.
    void countryChoiceStored_data() {
        QTest::addColumn<int>("earlier");   // the row picked before
        QTest::addColumn<QString>("typed"); // "#n": pick row n
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("region");
        QTest::newRow("first row") << 5 << "#0" << "None-Show All" << "None";
        QTest::newRow("favourite at the top") << 5 << "#1" << "US-United States" << "US";
        QTest::newRow("last row") << 5 << "#252" << "Other-Not listed" << "Other";
        QTest::newRow("country in its place") << 5 << "#79" << "FR-France" << "FR";
        QTest::newRow("typed name that is no row") << 5 << "Germany" << "None-Show All" << "None";
        QTest::newRow("typed row in other case") << 5 << "gw-guinea-bissau" << "GW-Guinea-Bissau" << "GW";
        // The box's own selection is already that row: it has nothing to change.
        QTest::newRow("typed in other case the row picked before") << 79 << "fr-france" << "FR-France" << "FR";
        QTest::newRow("typed show-all text") << 79 << "none - show all" << "None-Show All" << "None";
    }
    void countryChoiceStored() {
        QFETCH(int, earlier);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, region);
        frmSetup* w = frmSetup::instance();
        w->cmbCountry->setCurrentIndex(earlier); // an earlier pick stays selected while typing
        if (typed.startsWith('#')) {
            pick(w->cmbCountry, typed.mid(1).toInt());
        } else {
            w->cmbCountry->lineEdit()->selectAll();
            QTest::keyClicks(w->cmbCountry->lineEdit(), typed);
            // A typed text is the country once its editing ends, not at each key.
            QCOMPARE(pref(QStringLiteral("cmbCountry")), kUnset);
            QTest::keyClick(w->cmbCountry->lineEdit(), Qt::Key_Return);
        }
        QCOMPARE(pref(QStringLiteral("cmbCountry")), stored);
        QCOMPARE(countries::regionCode(pref(QStringLiteral("cmbCountry"))), region);
        const QString shown = stored == countries::kShowAllValue ? QStringLiteral("None - Show All") : stored;
        QCOMPARE(w->cmbCountry->currentText(), shown);
        QCOMPARE(w->cmbCountry->itemText(w->cmbCountry->currentIndex()), shown);
        // Leaving the field stores nothing more.
        w->TabPanel1->setCurrentIndex(1);
        QCOMPARE(pref(QStringLiteral("cmbCountry")), stored);
        w = reopen(w);
        QCOMPARE(w->cmbCountry->currentText(), shown);
    }

    // The country is stored only when the user picks or types one: the box gives up
    // the focus (the user goes to another tab) and the window closes, and the stored
    // value is what it was.
    void countryNotStoredWithoutAChoice_data() {
        QTest::addColumn<QString>("stored"); // kUnset: nothing stored
        QTest::newRow("nothing stored") << kUnset;
        QTest::newRow("show-all") << "None-Show All";
        QTest::newRow("a country") << "DE-Germany";
        QTest::newRow("a country in other case") << "de-germany";
        QTest::newRow("no row") << "Atlantis";
    }
    void countryNotStoredWithoutAChoice() {
        QFETCH(QString, stored);
        if (stored != kUnset) modPrefs::savePrefsData(QStringLiteral("cmbCountry"), stored);
        frmSetup* w = frmSetup::instance();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->cmbCountry->setFocus();
        QTRY_VERIFY(w->cmbCountry->hasFocus());
        for (int tab : {1, 2, 3, 0}) w->TabPanel1->setCurrentIndex(tab);
        QVERIFY(!w->cmbCountry->lineEdit()->hasFocus() || w->TabPanel1->currentIndex() == 0);
        w->Close();
        settle();
        QCOMPARE(pref(QStringLiteral("cmbCountry")), stored);
    }

    void showAllStoredTheSameInEveryLanguage() {
        modLanguages::aLangData = QStringList{QStringLiteral("<MSG_SHOWALL>Aucun - Tout afficher</MSG_SHOWALL>")};
        frmSetup* w = frmSetup::instance();
        pick(w->cmbCountry, 3);
        pick(w->cmbCountry, 0);
        QCOMPARE(w->cmbCountry->currentText(), QStringLiteral("Aucun - Tout afficher"));
        QCOMPARE(pref(QStringLiteral("cmbCountry")), QStringLiteral("None-Show All"));
    }

    // The channel list reads these two keys when a load starts; the list on screen is
    // not reloaded. (The channel list's own region decision is tested with the list.)
    void regionSettingsReachTheNextLoad() {
        frmMain* main = frmMain::instance();
        frmSetup* w = frmSetup::instance();
        main->mCat = QStringLiteral("untouched"); // a load started now would replace it
        pick(w->cmbCountry, 4);                     // DE-Germany
        w->chkHideContent->click();
        QCOMPARE(pref(QStringLiteral("cmbCountry")), QStringLiteral("DE-Germany"));
        QCOMPARE(pref(QStringLiteral("chkHideContent")), QStringLiteral("True"));
        QCOMPARE(countries::regionCode(pref(QStringLiteral("cmbCountry"))), QStringLiteral("DE"));
        QCOMPARE(main->mCat, QStringLiteral("untouched"));
    }

    void softwareStatus_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("movieOk");
        QTest::addColumn<bool>("windowsMediaOk");
        QStringList all = mediabackend::moviePlayerElements() + mediabackend::windowsMediaElements();
        QTest::newRow("everything") << all << true << true;
        QTest::newRow("nothing") << QStringList() << false << false;
        QTest::newRow("movie player only") << mediabackend::moviePlayerElements() << true << false;
        QStringList noH264 = all;
        noH264.removeAll(QStringLiteral("avdec_h264"));
        QTest::newRow("no H.264 decoder") << noH264 << false << true;
    }
    void softwareStatus() {
        QFETCH(QStringList, installed);
        QFETCH(bool, movieOk);
        QFETCH(bool, windowsMediaOk);
        mediabackend::setElementCheckForTesting(
            [installed](const QString& name) { return installed.contains(name); });
        frmSetup* w = frmSetup::instance();
        QCOMPARE(w->imgQuicktime->Backdrop(), picture(movieOk ? v_1_0805() : v_1_09074()));
        QVERIFY(!w->imgQuicktime->Backdrop().isNull());
        // A missing extra shows no picture of its own.
        QCOMPARE(w->imgFlip4Mac->Backdrop(), windowsMediaOk ? picture(v_1_0805()) : QImage());
        if (!movieOk) QVERIFY(w->imgQuicktime->toolTip().contains(QStringLiteral("Missing")));
        QVERIFY(w->imgWMP->isHidden());
    }

    void theRegistryIsAsked() {
        // The back end's base plug-ins are among the program's packages.
        QVERIFY(mediabackend::hasElement(QStringLiteral("playbin")));
        QVERIFY(!mediabackend::hasElement(QStringLiteral("no-such-element-anywhere")));
        QVERIFY(!mediabackend::hasElement(QString()));
    }

    void softwareAndVpnButtonsOpenTheirPages() {
        frmSetup* w = frmSetup::instance();
        for (QPushButton* b : {w->PushButton1, w->cmdAdobe, w->BevelButton1, w->cmdFilp4Mac, w->cmdQuicktime})
            b->click();
        QCOMPARE(m_opened.size(), 5);
        QCOMPARE(m_opened.at(0).path(), QStringLiteral("/r.php"));
        QVERIFY(m_opened.at(0).query().startsWith(QStringLiteral("i=")));
        for (const QUrl& url : m_opened) QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(m_opened.at(4).host(), QStringLiteral("gstreamer.freedesktop.org"));
    }

    // Without a close box of the window manager the window still closes: by its Close
    // button, by Esc wherever the focus is, and by Ctrl+W; the next request makes a new
    // one.
    void closesWithoutTheCloseBox_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close button") << "button";
        QTest::newRow("Esc in the country box") << "esc";
        QTest::newRow("Esc on the Users tab") << "esc users";
        QTest::newRow("Ctrl+W") << "ctrl+w";
    }
    void closesWithoutTheCloseBox() {
        QFETCH(QString, how);
        modLanguages::aLangData = QStringList{QStringLiteral("<MSG_CLOSE>Schließen</MSG_CLOSE>")};
        frmSetup* w = frmSetup::instance();
        QVERIFY(w->cmdClose && w->cmdClose->isVisible());
        QCOMPARE(w->cmdClose->text(), QStringLiteral("Schließen"));
        QVERIFY(!w->control(QStringLiteral("cmdClose"))); // no control of the design
        QPointer<frmSetup> open(w);
        if (how == "button") {
            w->cmdClose->click();
        } else if (how == "esc") {
            QTest::keyClick(w->cmbCountry->lineEdit(), Qt::Key_Escape);
        } else if (how == "esc users") {
            w->TabPanel1->setCurrentIndex(2);
            QTest::keyClick(w->txtAddUser, Qt::Key_Escape);
        } else {
            QTest::keyClick(w->cmbCountry->lineEdit(), Qt::Key_W, Qt::ControlModifier);
        }
        QVERIFY(!frmSetup::isOpen());
        settle();
        QVERIFY(!open);
        QCOMPARE(pref(QStringLiteral("cmbCountry")), kUnset);
        QVERIFY(frmSetup::instance()->isVisible());
    }

    void openedFromTheMainWindowOnce() {
        frmMain* main = frmMain::instance();
        modProgramSpecific::handleTbMainClick(QStringLiteral("tiSettings"));
        frmSetup* w = frmSetup::existing();
        QVERIFY(w && w->isVisible());
        w->TabPanel1->setCurrentIndex(2);
        modProgramSpecific::handleMenu(QStringLiteral("mnuSetup"));
        main->showSetupWindow();
        QCOMPARE(frmSetup::existing(), w);
        QCOMPARE(w->TabPanel1->currentIndex(), 2); // brought forward, not opened again
    }
};

QTEST_MAIN(tst_SetupWindow)
#include "tst_SetupWindow.moc"
