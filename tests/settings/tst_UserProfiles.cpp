// User profiles on the settings window's Users tab: the stored list, Add (trimmed,
// unique ignoring case, unsafe names refused), Delete (with its question, the named row
// only, never the default user), the switch on a pick and not on each keystroke, and
// that two profiles keep their favourites apart.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "settings/UserProfiles.h"
#include "settings/frmSetup.h"
#include "store/Store.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestProfile.h"
#include "support/WindowTests.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testsupport::kUnset;
using testsupport::pick;
using testsupport::pref;
using testsupport::settle;

namespace {

QStringList rows(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

void add(frmSetup* w, const QString& name) {
    w->txtAddUser->setText(name);
    w->cmdOK->click();
}

// The ids of the channels that the Favorites group lists from the channel database.
QList<qint64> favoritesGroup(const QString& dbTV) {
    fw::Database db(dbTV);
    if (!db.Connect()) return {};
    fw::RecordSet rs = db.SQLSelect(QStringLiteral(
        "select channel_id from tblChannels where channel_favorite and not channel_offline order by channel_id"));
    QList<qint64> ids;
    for (; !rs.EOF_(); rs.MoveNext()) ids << rs.Field(QStringLiteral("channel_id")).IntegerValue();
    return ids;
}

// Channels no favourite mark has reached yet, in a directory without other favourites.
void addChannels(const QString& dbTV, const QList<qint64>& ids) {
    fw::Database db(dbTV);
    QVERIFY(db.Connect());
    QVERIFY(db.SQLExecute(QStringLiteral("update tblChannels set channel_favorite=0")));
    for (qint64 id : ids)
        QVERIFY(db.InsertRecord(QStringLiteral("tblChannels"),
                                {QStringLiteral("channel_id"), QStringLiteral("channel_name"),
                                 QStringLiteral("channel_offline"), QStringLiteral("channel_favorite")},
                                {id, QStringLiteral("Channel %1").arg(id), false, false}));
    QVERIFY(db.Commit());
}

} // namespace

class tst_UserProfiles : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;

    frmSetup* reopen(frmSetup* w) {
        w->Close();
        settle();
        return frmSetup::instance();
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
    }
    void cleanup() {
        for (fw::Window* w : fw::openWindows()) delete w;
        settle();
        modPrefs::DBPrefs.clear();
        m_profile.reset();
    }

    void storedList_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("nothing") << "" << QStringList{"Default"};
        QTest::newRow("no separator") << "Anna" << QStringList{"Default"};
        QTest::newRow("two names") << "Anna|Ben|" << QStringList{"Default", "Anna", "Ben"};
        QTest::newRow("blank element left out") << "Anna| |Ben|" << QStringList{"Default", "Anna", "Ben"};
        QTest::newRow("blanks kept") << " Anna |" << QStringList{"Default", " Anna "};
    }
    void storedList() {
        QFETCH(QString, stored);
        QFETCH(QStringList, listed);
        QCOMPARE(userprofiles::rowsFromStored(stored, QStringLiteral("Default")), listed);
        modPrefs::savePrefsData(QStringLiteral("Users"), stored);
        frmSetup* w = frmSetup::instance();
        QCOMPARE(rows(w->cmbUser), listed);
        QCOMPARE(w->cmbUser->currentIndex(), 0); // no current user stored: the default
        QCOMPARE(pref(QStringLiteral("currUser")), kUnset); // filling switches nobody
    }

    // A new name is added, chosen as the current user, and the field is emptied; an
    // empty or listed name is passed over in silence; a name no profile can have
    // (its database file could not be made) is refused with a message.
    void addTakesTrimmedUniqueSafeNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("added"); // "" when nothing is added
        QTest::addColumn<bool>("refused");
        QTest::newRow("trimmed") << "  Carla  " << "Carla" << false;
        QTest::newRow("same name other case") << "anna" << "" << false;
        QTest::newRow("default user") << "DEFAULT" << "" << false;
        QTest::newRow("empty") << "   " << "" << false;
        QTest::newRow("separator") << "A|B" << "" << true;
        QTest::newRow("path") << "../x" << "" << true;
        QTest::newRow("slash") << "a/b" << "" << true;
        QTest::newRow("backslash") << "a\\b" << "" << true;
        QTest::newRow("colon") << "a:b" << "" << true;
        QTest::newRow("hidden file") << ".x" << "" << true;
        QTest::newRow("control character") << "a\tb" << "" << true;
        QTest::newRow("delete character") << QString("a") + QChar(0x7F) + "b" << "" << true;
        QTest::newRow("control character beyond ASCII") << QString("a") + QChar(0x85) + "b" << "" << true;
        QTest::newRow("no-break space is no control character")
            << QString("a") + QChar(0xA0) + "b" << QString("a") + QChar(0xA0) + "b" << false;
        QTest::newRow("letters beyond ASCII") << "Zoë Ñ" << "Zoë Ñ" << false;
        QTest::newRow("64 characters") << QString(64, u'é') << QString(64, u'é') << false;
        QTest::newRow("65 characters") << QString(65, u'n') << "" << true;
        QTest::newRow("1000 characters") << QString(1000, u'n') << "" << true;
    }
    void addTakesTrimmedUniqueSafeNames() {
        QFETCH(QString, typed);
        QFETCH(QString, added);
        QFETCH(bool, refused);
        testsupport::MsgBoxRecorder boxes;
        modPrefs::savePrefsData(QStringLiteral("Users"), QStringLiteral("Anna|"));
        frmMain* main = frmMain::instance();
        frmSetup* w = frmSetup::instance();
        add(w, typed);
        QStringList expected{"Default", "Anna"};
        if (!added.isEmpty()) expected << added;
        QCOMPARE(rows(w->cmbUser), expected);
        // Stored after every click, also when nothing was added.
        QCOMPARE(pref(QStringLiteral("Users")), added.isEmpty() ? QStringLiteral("Anna|") : "Anna|" + added + "|");
        QCOMPARE(boxes.texts(), refused ? QStringList{modLanguages::getCaption("MSG_USERNAME01")} : QStringList());
        if (added.isEmpty()) {
            QCOMPARE(w->txtAddUser->text(), typed); // kept, to be put right
            QCOMPARE(w->cmbUser->currentIndex(), 0);
            QCOMPARE(pref(QStringLiteral("currUser")), kUnset);
        } else {
            QVERIFY(w->txtAddUser->text().isEmpty());
            QCOMPARE(w->cmbUser->currentIndex(), 2);
            QCOMPARE(pref(QStringLiteral("currUser")), added);
            QCOMPARE(QFileInfo(main->dbTVUSER()).fileName(), "USER" + added + ".DAT");
            QVERIFY(QFileInfo::exists(main->dbTVUSER()));
        }
        w = reopen(w);
        QCOMPARE(rows(w->cmbUser), expected);
        QCOMPARE(w->cmbUser->currentText(), added.isEmpty() ? QStringLiteral("Default") : added);
    }

    void deleteRemovesTheNamedRowOnly() {
        testsupport::MsgBoxRecorder boxes;
        modPrefs::savePrefsData(QStringLiteral("Users"), QStringLiteral("Anna|Ben|Carla|"));
        frmSetup* w = frmSetup::instance();

        // The default user cannot go.
        w->cmdOK1->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("You cannot delete the default user.")});
        QCOMPARE(rows(w->cmbUser).size(), 4);

        // The row the box names goes, though another row is still selected.
        boxes.clear();
        w->cmbUser->setCurrentIndex(1);
        w->cmbUser->setEditText(QStringLiteral("ben"));
        boxes.answer(false);
        w->cmdOK1->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.boxes().first().text, QStringLiteral("Are you sure you want to delete ben?"));
        QCOMPARE(boxes.boxes().first().buttons, fw::MsgBoxButtons::OkCancel);
        QCOMPARE(rows(w->cmbUser).size(), 4); // Cancel: nothing

        boxes.answer(true);
        w->cmdOK1->click();
        QCOMPARE(rows(w->cmbUser), (QStringList{"Default", "Anna", "Carla"}));
        QCOMPARE(pref(QStringLiteral("Users")), QStringLiteral("Anna|Carla|"));

        // A typed name that is no row deletes nothing and asks nothing.
        boxes.clear();
        w->cmbUser->setEditText(QStringLiteral("Nobody"));
        w->cmdOK1->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(rows(w->cmbUser).size(), 3);

        // Row 0 never goes, whatever the box shows: a named user "Default" is no row
        // of its own while the default user's text is "Default".
        w->cmbUser->setCurrentIndex(0);
        w->cmbUser->setEditText(QStringLiteral("DEFAULT"));
        w->cmdOK1->click();
        QCOMPARE(rows(w->cmbUser).first(), QStringLiteral("Default"));
    }

    // Deleting the profile in use hands over to the default user first, its marks
    // copied into the channel list; deleting another profile leaves the current one.
    void deletingTheCurrentUserSwitchesToTheDefault_data() {
        QTest::addColumn<int>("current"); // row picked before the delete
        QTest::addColumn<QString>("currentAfter");
        QTest::addColumn<QList<qint64>>("favouritesAfter");
        QTest::newRow("the current user") << 1 << "Default" << QList<qint64>{900002};
        QTest::newRow("another user") << 2 << "Ben" << QList<qint64>{900003};
    }
    void deletingTheCurrentUserSwitchesToTheDefault() {
        QFETCH(int, current);
        QFETCH(QString, currentAfter);
        QFETCH(QList<qint64>, favouritesAfter);
        testsupport::MsgBoxRecorder boxes;
        modPrefs::savePrefsData(QStringLiteral("Users"), QStringLiteral("Anna|Ben|"));
        frmMain* main = frmMain::instance();
        addChannels(main->dbTV(), {900001, 900002, 900003});
        frmSetup* w = frmSetup::instance();
        // Each profile has a favourite of its own.
        QVERIFY(store::setFavorite(main->dbTVUSER(), 900002, true)); // the default user's
        pick(w->cmbUser, 1);
        QVERIFY(store::setFavorite(main->dbTVUSER(), 900001, true)); // Anna's
        pick(w->cmbUser, 2);
        QVERIFY(store::setFavorite(main->dbTVUSER(), 900003, true)); // Ben's
        pick(w->cmbUser, current);
        QVERIFY(main->MarkFavorites());

        w->cmbUser->setEditText(QStringLiteral("Anna"));
        boxes.answer(true);
        w->cmdOK1->click();
        QCOMPARE(rows(w->cmbUser), (QStringList{"Default", "Ben"}));
        QCOMPARE(pref(QStringLiteral("currUser")), currentAfter);
        QCOMPARE(QFileInfo(main->dbTVUSER()).fileName(),
                 currentAfter == "Default" ? QStringLiteral("USER.DAT") : "USER" + currentAfter + ".DAT");
        QCOMPARE(favoritesGroup(main->dbTV()), favouritesAfter);
        QCOMPARE(w->cmbUser->currentText(), currentAfter); // the list shows who is current
        QCOMPARE(reopen(w)->cmbUser->currentText(), currentAfter);
    }

    // A typed name that no profile can have switches nobody.
    void typedNameRefused() {
        testsupport::MsgBoxRecorder boxes;
        modPrefs::savePrefsData(QStringLiteral("Users"), QStringLiteral("Anna|"));
        frmMain* main = frmMain::instance();
        frmSetup* w = frmSetup::instance();
        pick(w->cmbUser, 1);
        QLineEdit* edit = w->cmbUser->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QString(200, u'x'));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{modLanguages::getCaption("MSG_USERNAME01")});
        QCOMPARE(pref(QStringLiteral("currUser")), QStringLiteral("Anna"));
        QCOMPARE(QFileInfo(main->dbTVUSER()).fileName(), QStringLiteral("USERAnna.DAT"));
        QCOMPARE(w->cmbUser->currentText(), QStringLiteral("Anna"));
    }

    // The longest name a profile may have shows whole in the users box, chosen there
    // by Add and at the next Open; a name wider still shows its start, not its end.
    void longestNameShowsWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        const QString words = QStringLiteral("Familie Weber, Wohnzimmer im Erdgeschoss, links neben der Treppe");
        QTest::newRow("64 characters of words") << words.left(userprofiles::kMaxNameLength) << true;
        QTest::newRow("64 wide letters") << QString(userprofiles::kMaxNameLength, u'W') << false;
    }
    void longestNameShowsWhole() {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        QCOMPARE(name.size(), userprofiles::kMaxNameLength);
        frmMain::instance();
        frmSetup* w = frmSetup::instance();
        w->TabPanel1->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        add(w, name);
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(w->cmbUser->currentText(), name);
            QLineEdit* edit = w->cmbUser->lineEdit();
            // Where the box draws the name's start: the cursor's place, less the name's
            // width before the cursor (below 0: the start is scrolled out of sight).
            const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() -
                              edit->fontMetrics().horizontalAdvance(name.left(edit->cursorPosition()));
            QVERIFY2(start >= 0, qPrintable(QStringLiteral("the name starts at %1 (%2)").arg(start).arg(pass ? "opened again" : "added")));
            const int end = start + edit->fontMetrics().horizontalAdvance(name);
            if (whole)
                QVERIFY2(end <= edit->width(), qPrintable(QStringLiteral("the name ends at %1 in a box of %2").arg(end).arg(edit->width())));
            w = reopen(w);
            w->TabPanel1->setCurrentIndex(2);
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
    }

    void switchOnAPickNotOnEachKey() {
        modPrefs::savePrefsData(QStringLiteral("Users"), QStringLiteral("Anna|"));
        frmMain* main = frmMain::instance();
        frmSetup* w = frmSetup::instance();
        const QDir folder = QFileInfo(main->dbTVUSER()).dir();

        pick(w->cmbUser, 1);
        QCOMPARE(pref(QStringLiteral("currUser")), QStringLiteral("Anna"));
        QCOMPARE(QFileInfo(main->dbTVUSER()).fileName(), QStringLiteral("USERAnna.DAT"));
        QVERIFY(QFileInfo::exists(main->dbTVUSER()));
        QCOMPARE(reopen(w)->cmbUser->currentIndex(), 1); // the next window shows Anna chosen
        w = frmSetup::instance();

        // Typing a name switches when the editing ends, not at each key.
        QLineEdit* edit = w->cmbUser->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Bob"));
        QCOMPARE(pref(QStringLiteral("currUser")), QStringLiteral("Anna"));
        QVERIFY(!folder.exists(QStringLiteral("USERB.DAT")));
        QVERIFY(!folder.exists(QStringLiteral("USERBo.DAT")));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(pref(QStringLiteral("currUser")), QStringLiteral("Bob"));
        QCOMPARE(QFileInfo(main->dbTVUSER()).fileName(), QStringLiteral("USERBob.DAT"));

        // The default user's row stores "Default", whatever the language shows.
        pick(w->cmbUser, 0);
        QCOMPARE(pref(QStringLiteral("currUser")), QStringLiteral("Default"));
        QCOMPARE(QFileInfo(main->dbTVUSER()).fileName(), QStringLiteral("USER.DAT"));
    }

    void defaultUserInAnotherLanguage() {
        modLanguages::aLangData = QStringList{QStringLiteral("<MSG_DEFAULTUSER>Standard</MSG_DEFAULTUSER>")};
        modPrefs::savePrefsData(QStringLiteral("Users"), QStringLiteral("Anna|"));
        frmMain* main = frmMain::instance();
        frmSetup* w = frmSetup::instance();
        QCOMPARE(rows(w->cmbUser), (QStringList{"Standard", "Anna"}));
        pick(w->cmbUser, 0);
        QCOMPARE(pref(QStringLiteral("currUser")), QStringLiteral("Default"));
        // A named user "Default" can be added here and shares the default database.
        add(w, QStringLiteral("Default"));
        QCOMPARE(pref(QStringLiteral("Users")), QStringLiteral("Anna|Default|"));
        pick(w->cmbUser, 2);
        QCOMPARE(pref(QStringLiteral("currUser")), QStringLiteral("Default"));
        QCOMPARE(QFileInfo(main->dbTVUSER()).fileName(), QStringLiteral("USER.DAT"));
        w = reopen(w);
        QCOMPARE(w->cmbUser->currentIndex(), 0);
    }

    // Each profile has its own favourites: the Favorites group shows the current
    // user's only once the user database's marks are copied (which a user switch does).
    void profilesKeepTheirFavouritesApart() {
        modPrefs::savePrefsData(QStringLiteral("Users"), QStringLiteral("Anna|Ben|"));
        frmMain* main = frmMain::instance();
        addChannels(main->dbTV(), {900001, 900002});
        frmSetup* w = frmSetup::instance();
        pick(w->cmbUser, 1); // Anna
        QVERIFY(store::setFavorite(main->dbTVUSER(), 900001, true));
        pick(w->cmbUser, 2); // Ben
        QVERIFY(store::setFavorite(main->dbTVUSER(), 900002, true));
        QVERIFY(!store::isFavorite(main->dbTVUSER(), 900001));

        pick(w->cmbUser, 1);
        main->MarkFavorites();
        QCOMPARE(favoritesGroup(main->dbTV()), QList<qint64>{900001});
        pick(w->cmbUser, 2);
        main->MarkFavorites();
        QCOMPARE(favoritesGroup(main->dbTV()), QList<qint64>{900002});
        pick(w->cmbUser, 0);
        main->MarkFavorites();
        QVERIFY(favoritesGroup(main->dbTV()).isEmpty());
    }
};

QTEST_MAIN(tst_UserProfiles)
#include "tst_UserProfiles.moc"
