// The databases as the main window uses them: switching the user shows only that user's
// marks, and the rating stars show a rating only once it is stored.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "platform/Thread.h"
#include "store/RatingStars.h"
#include "store/Store.h"
#include "store/clsVideo.h"
#include "store/modTV.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestProfile.h"

#include <QFile>
#include <QtTest>
#include <memory>

namespace {

// The copy of the marks in the channel database, as the Favorites group, the home
// view and the "My Rating" column read it: "id|favourite|rating" per channel of the
// test's own (900001 and up, written as 1 and up).
QString marks(const QString& dbTV) {
    fw::Database db(dbTV);
    if (!db.Connect()) return "<no connection>";
    fw::RecordSet rs = db.SQLSelect(
        "select channel_id - 900000, channel_favorite, channel_myrating from tblChannels "
        "where channel_id > 900000 order by 1"); // the seed's channels left out
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext())
        out << QString("%1|%2|%3")
                   .arg(rs.IdxField(1).IntegerValue())
                   .arg(rs.IdxField(2).IntegerValue())
                   .arg(rs.IdxField(3).IntegerValue());
    return out.join(' ');
}

} // namespace

class TestStoreInMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;

private Q_SLOTS:
    void init() {
        modDoMarquel::doMarquel();
        modLanguages::setMessages();
        m_profile = std::make_unique<testsupport::TestProfile>();
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
    }
    void cleanup() {
        fw::shutdownThreads();
        for (fw::Window* w : fw::openWindows()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modPrefs::release();
        m_profile.reset();
    }

    void switchingTheUserShowsOnlyThatUsersMarks() {
        frmMain* w = frmMain::instance();
        QVERIFY(w);
        fw::runThreadsUntilIdle(); // the home view of an empty directory
        for (int id = 1; id <= 3; ++id)
            QVERIFY(modTV::dbAddUpdateChannel(w->dbTV(), 900000 + id, QString("C%1").arg(id), "TV", "", 0, 0,
                                              QDateTime::currentDateTime(), false, "", "", 0, "",
                                              false, false));
        QVERIFY(store::setFavorite(w->dbTVUSER(), 900001, true));
        QVERIFY(store::saveMyRating(w->databases(), 900002, 3));
        QVERIFY(w->MarkFavorites());
        QCOMPARE(marks(w->dbTV()), QString("1|1|0 2|0|3 3|0|0"));

        w->dbCreateDBTVUser("Anna");
        QCOMPARE(marks(w->dbTV()), QString("1|0|0 2|0|0 3|0|0"));
        QVERIFY(store::setFavorite(w->dbTVUSER(), 900003, true));
        QVERIFY(store::saveMyRating(w->databases(), 900003, 5));

        w->dbCreateDBTVUser("Default");
        QCOMPARE(marks(w->dbTV()), QString("1|1|0 2|0|3 3|0|0"));
        w->dbCreateDBTVUser("Anna");
        QCOMPARE(marks(w->dbTV()), QString("1|0|0 2|0|0 3|1|5"));
    }

    // A press on a star: shown once stored; with no channel chosen, or when it cannot be
    // stored, the stars keep what they showed.
    void starsShowARatingOnlyOnceStored() {
        frmMain* w = frmMain::instance();
        QVERIFY(w);
        fw::runThreadsUntilIdle();
        w->Stars->resize(w->Stars->sizeHint());
        w->Stars->setMyRating(2);
        auto press = [w](int star) {
            QTest::mousePress(w->Stars, Qt::LeftButton, {}, w->Stars->starRect(star).center());
        };

        w->objCurrentCam.reset();
        press(5);
        QCOMPARE(w->Stars->myRating(), 2);

        auto cam = std::make_shared<clsVideo>();
        cam->id = 9;
        w->objCurrentCam = cam;
        press(4);
        QCOMPARE(w->Stars->myRating(), 4);
        QCOMPARE(store::getMyRating(w->dbTVUSER(), 9), 4);
        QCOMPARE(cam->MyRating, 4);

        // The user's database is gone: nothing is stored, nothing new is shown.
        QVERIFY(QFile::remove(w->dbTVUSER()));
        press(1);
        QCOMPARE(w->Stars->myRating(), 4);
        QCOMPARE(cam->MyRating, 4);
    }
};

QTEST_MAIN(TestStoreInMainWindow)
#include "tst_StoreInMainWindow.moc"
