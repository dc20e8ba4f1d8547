// The location chooser: its design, its translation, what it stores as the user
// changes it, and that leaving it by Next or by the close box opens the main window
// once and marks the choice as made.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "settings/frmLocation.h"
#include "support/TestProfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
const QString kUnset = QStringLiteral("<unset>");
QString pref(const QString& key) { return modPrefs::getPrefsData(key, kUnset); }

// Main windows made while a test runs.
int g_mainWindowsMade = 0;
} // namespace

class tst_LocationWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;

    // Lets deferred deletions of closed windows run.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modLanguages::setMessages();
    }
    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modLanguages::aLangData.clear();
        g_mainWindowsMade = 0;
    }
    void cleanup() {
        if (frmLocation* w = frmLocation::existing()) delete w;
        // Deleted rather than closed: closing the main window quits the program.
        if (frmMain* m = frmMain::existing()) delete m;
        settle();
        modPrefs::DBPrefs.clear();
        m_profile.reset();
    }

    void design() {
        frmLocation* w = frmLocation::instance();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Location Setting"));
        QCOMPARE(w->size(), QSize(624, 366));
        QCOMPARE(w->minimumSize(), w->maximumSize()); // fixed size
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);

        QCOMPARE(w->grpLocation->title(), QStringLiteral("Location"));
        QCOMPARE(w->grpVPN->title(), QStringLiteral("Virtual Private Network"));
        QCOMPARE(w->lblBlock->text(), QStringLiteral("Some content may be blocked in your area.  Select your "
                                                     "country to hide blocked content.\n"));
        QCOMPARE(w->StaticText2->text(), QStringLiteral("Country:"));
        QCOMPARE(w->chkHideContent->text(), QStringLiteral("Hide content that is blocked in my location"));
        QCOMPARE(w->lblSettings->text(),
                 QStringLiteral("You can change this setting at any time from the Settings window."));
        QCOMPARE(w->lblVPN2->text(), QStringLiteral("You may be able to access regionally blocked content "
                                                    "through the use of a VPN service."));
        QCOMPARE(w->lblVPN->text(), QStringLiteral("Recommended VPN:"));
        QCOMPARE(w->cmdVPN->text(), modProgramSpecific::vpnProviderName());
        QCOMPARE(w->cmdNext->text(), QStringLiteral("Next"));
        QVERIFY(!w->cmdNext->isDefault() && !w->cmdNext->autoDefault());
        QVERIFY(w->StaticText2->alignment() & Qt::AlignRight);
        QVERIFY(w->lblVPN->alignment() & Qt::AlignRight);
        for (QWidget* c : {static_cast<QWidget*>(w->lblBlock), static_cast<QWidget*>(w->StaticText2),
                           static_cast<QWidget*>(w->cmbCountry), static_cast<QWidget*>(w->chkHideContent),
                           static_cast<QWidget*>(w->lblSettings)})
            QVERIFY(w->grpLocation->isAncestorOf(c));
        for (QWidget* c : {static_cast<QWidget*>(w->lblVPN2), static_cast<QWidget*>(w->lblVPN),
                           static_cast<QWidget*>(w->cmdVPN)})
            QVERIFY(w->grpVPN->isAncestorOf(c));

        // The combo box: editable, without completion, filled and with nothing chosen.
        QVERIFY(w->cmbCountry->isEditable());
        QVERIFY(!w->cmbCountry->completer());
        QCOMPARE(w->cmbCountry->count(), 253);
        QCOMPARE(w->cmbCountry->currentIndex(), -1);
        QVERIFY(!w->chkHideContent->isChecked());
        QVERIFY(!w->bLoading);

        // Focus order, top to bottom.
        const QList<QWidget*> stops = {w->cmbCountry, w->chkHideContent, w->cmdVPN, w->cmdNext};
        QList<QWidget*> order;
        QWidget* at = w->cmbCountry;
        for (int i = 0; i < 200 && order.size() < stops.size(); ++i, at = at->nextInFocusChain())
            if (stops.contains(at) && !order.contains(at)) order << at;
        QCOMPARE(order, stops);

        // Every control is registered under its design name.
        for (const char* name : {"grpVPN", "lblVPN2", "lblVPN", "cmdVPN", "grpLocation", "lblBlock",
                                 "cmbCountry", "StaticText2", "lblSettings", "chkHideContent", "cmdNext"})
            QVERIFY2(w->control(QString::fromLatin1(name)), name);
    }

    void openStoresNothingAndReadsNothing() {
        modPrefs::savePrefsData(QStringLiteral("chkHideContent"), QStringLiteral("True"));
        modPrefs::savePrefsData(QStringLiteral("cmbCountry"), QStringLiteral("DE-Germany"));
        frmLocation* w = frmLocation::instance();
        QVERIFY(!w->chkHideContent->isChecked());
        QCOMPARE(w->cmbCountry->currentIndex(), -1);
        QVERIFY(w->cmbCountry->currentText().isEmpty());
        QCOMPARE(pref(QStringLiteral("cmbCountry")), QStringLiteral("DE-Germany"));
        QCOMPARE(pref(QStringLiteral("ChooseLocation")), kUnset);
    }

    void translated() {
        modLanguages::aLangData = QStringList{
            QStringLiteral("<FRMLOCATION_CAPTION>Standort</FRMLOCATION_CAPTION>"),
            QStringLiteral("<FRMLOCATION_cmdNext>Weiter</FRMLOCATION_cmdNext>"),
            QStringLiteral("<FRMLOCATION_GRPVPN>VPN</FRMLOCATION_GRPVPN>"),
            QStringLiteral("<FRMLOCATION_chkHideContent>Gesperrtes ausblenden</FRMLOCATION_chkHideContent>"),
            QStringLiteral("<MSG_SHOWALL>Keine - Alle zeigen</MSG_SHOWALL>"),
        };
        frmLocation* w = frmLocation::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Standort"));
        QCOMPARE(w->cmdNext->text(), QStringLiteral("Weiter"));
        QCOMPARE(w->grpVPN->title(), QStringLiteral("VPN"));
        QCOMPARE(w->chkHideContent->text(), QStringLiteral("Gesperrtes ausblenden"));
        QCOMPARE(w->lblVPN->text(), QStringLiteral("Recommended VPN:")); // no translation: kept
        QCOMPARE(w->cmbCountry->itemText(0), QStringLiteral("Keine - Alle zeigen"));

        // The show-all row is stored the same in every language.
        w->cmbCountry->setCurrentIndex(5);
        w->cmbCountry->setCurrentIndex(0);
        QCOMPARE(pref(QStringLiteral("cmbCountry")), QStringLiteral("None-Show All"));
    }

    void pickingARowStores_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("stored");
        QTest::newRow("show-all row") << 0 << "None-Show All";
        QTest::newRow("US at the top") << 1 << "US-United States";
        QTest::newRow("US in its place") << 233 << "US-United States";
        QTest::newRow("other") << 252 << "Other-Not listed";
        QTest::newRow("apostrophe") << 48 << "CI-Cote D'Ivoire (Ivory Coast)";
    }
    void pickingARowStores() {
        QFETCH(int, row);
        QFETCH(QString, stored);
        frmLocation* w = frmLocation::instance();
        QCOMPARE(w->cmbCountry->itemText(row).isEmpty(), false);
        if (row > 0) QCOMPARE(w->cmbCountry->itemText(row), stored);
        w->cmbCountry->setCurrentIndex(row);
        QCOMPARE(pref(QStringLiteral("cmbCountry")), stored);
    }

    void typingStores() {
        frmLocation* w = frmLocation::instance();
        // Nothing selected: typed text stores the show-all value.
        w->cmbCountry->setFocus();
        QTest::keyClicks(w->cmbCountry->lineEdit(), QStringLiteral("Narnia"));
        QCOMPARE(w->cmbCountry->count(), 253);
        QCOMPARE(pref(QStringLiteral("cmbCountry")), QStringLiteral("None-Show All"));
        QTest::keyClick(w->cmbCountry->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->cmbCountry->count(), 253); // typing never adds a row
        // After a picked country the combo box's text is stored.
        w->cmbCountry->setCurrentIndex(61);
        QCOMPARE(pref(QStringLiteral("cmbCountry")), QStringLiteral("DE-Germany"));
    }

    void checkBoxStoresEachClick() {
        frmLocation* w = frmLocation::instance();
        w->chkHideContent->click();
        QCOMPARE(pref(QStringLiteral("chkHideContent")), QStringLiteral("True"));
        w->chkHideContent->click();
        QCOMPARE(pref(QStringLiteral("chkHideContent")), QStringLiteral("False"));
    }

    void leavingOpensTheMainWindowOnce_data() {
        QTest::addColumn<bool>("byNext");
        QTest::newRow("Next") << true;
        QTest::newRow("close box") << false;
    }
    void leavingOpensTheMainWindowOnce() {
        QFETCH(bool, byNext);
        frmLocation* w = frmLocation::instance();
        QVERIFY(!frmMain::isOpen());
        QVector<frmMain*> seen;
        // Every main window made on the way is noted when it is shown.
        auto note = [&] {
            if (frmMain* m = frmMain::existing(); m && !seen.contains(m)) seen << m;
        };
        connect(w->cmdNext, &QPushButton::clicked, this, note); // after the handler ran
        if (byNext) {
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        } else {
            QVERIFY(w->close()); // as the close box does
        }
        note();
        settle();
        QVERIFY(!frmLocation::isOpen());
        QVERIFY(frmMain::isOpen());
        QVERIFY(frmMain::existing()->isVisible());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(fw::openWindows().count(frmMain::existing()), 1);
        int mains = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<frmMain*>(top)) ++mains;
        QCOMPARE(mains, 1);
        QCOMPARE(pref(QStringLiteral("ChooseLocation")), QStringLiteral("True"));
        // Nothing else is stored by leaving.
        QCOMPARE(pref(QStringLiteral("cmbCountry")), kUnset);
        QCOMPARE(pref(QStringLiteral("chkHideContent")), kUnset);
    }

    void leavingWithoutPreferenceStoreStillOpensTheMainWindow() {
        frmLocation* w = frmLocation::instance();
        modPrefs::DBPrefs = m_profile->dataHome() + QStringLiteral("/missing/prefs.rsd");
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        settle();
        QVERIFY(!frmLocation::isOpen());
        QVERIFY(frmMain::isOpen());
    }
};

QTEST_MAIN(tst_LocationWindow)
#include "tst_LocationWindow.moc"
