// The rating stars: they show the own rating and report a press on a star; the owner
// shows a new rating once it is stored.

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "store/RatingStars.h"
#include "store/Store.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stars drawn filled, by the colour at each star's centre.
QList<bool> filledStars(RatingStars& stars) {
    const QImage image = stars.grab().toImage();
    QList<bool> out;
    for (int n = 1; n <= RatingStars::StarCount; ++n) {
        const QColor c = image.pixelColor(stars.starRect(n).center());
        out << (c.red() > 200 && c.green() > 150 && c.blue() < 100);
    }
    return out;
}

QList<bool> firstFilled(int n) {
    QList<bool> out;
    for (int i = 1; i <= RatingStars::StarCount; ++i)
        out << (i <= n);
    return out;
}

} // namespace

class TestRatingStars : public QObject {
    Q_OBJECT

    QTemporaryDir m_noPictures; // drawn stars, whatever the build's Resources hold

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = "Zentavo";
        ResourceItems::setFolderForTesting(m_noPictures.path());
        ResourceItems::resetForTesting();
    }
    void cleanupTestCase() {
        ResourceItems::setFolderForTesting({});
        ResourceItems::resetForTesting();
    }

    void showsTheRating_data() {
        QTest::addColumn<int>("rating");
        QTest::addColumn<int>("shown");
        for (int n = 0; n <= 5; ++n)
            QTest::addRow("%d", n) << n << n;
        QTest::newRow("below") << -2 << 0;
        QTest::newRow("above") << 9 << 5;
    }
    void showsTheRating() {
        QFETCH(int, rating);
        QFETCH(int, shown);
        RatingStars stars;
        stars.resize(stars.sizeHint());
        QSignalSpy pressed(&stars, &RatingStars::starPressed);
        stars.setMyRating(rating);
        QCOMPARE(stars.myRating(), shown);
        QCOMPARE(filledStars(stars), firstFilled(shown));
        QCOMPARE(pressed.count(), 0); // showing is no press
    }

    void pressReportsEveryTimeAndShowsNothingByItself() {
        RatingStars stars;
        stars.resize(stars.sizeHint());
        stars.setMyRating(1);
        QSignalSpy pressed(&stars, &RatingStars::starPressed);
        QTest::mousePress(&stars, Qt::LeftButton, {}, stars.starRect(4).center());
        QCOMPARE(stars.myRating(), 1); // not stored by anyone yet
        QCOMPARE(filledStars(stars), firstFilled(1));
        QTest::mousePress(&stars, Qt::LeftButton, {}, stars.starRect(4).center());
        QTest::mousePress(&stars, Qt::LeftButton, {},
                          stars.starRect(1).topLeft() +
                              QPoint(1, 1)); // (0, 0) would mean the centre
        QTest::mousePress(&stars, Qt::LeftButton, {}, stars.starRect(5).bottomRight());
        QCOMPARE(pressed.count(), 4);
        QCOMPARE(pressed.at(0).at(0).toInt(), 4);
        QCOMPARE(pressed.at(1).at(0).toInt(), 4);
        QCOMPARE(pressed.at(2).at(0).toInt(), 1);
        QCOMPARE(pressed.at(3).at(0).toInt(), 5);
        QCOMPARE(stars.myRating(), 1);
    }

    void pressOutsideOrDisabledDoesNothing() {
        RatingStars stars;
        stars.resize(stars.sizeHint() + QSize(40, 10));
        stars.setMyRating(2);
        QSignalSpy pressed(&stars, &RatingStars::starPressed);
        QTest::mousePress(&stars, Qt::LeftButton, {}, QPoint(stars.sizeHint().width() + 10, 2));
        QTest::mousePress(&stars, Qt::RightButton, {}, stars.starRect(5).center());
        stars.setEnabled(false);
        QTest::mousePress(&stars, Qt::LeftButton, {}, stars.starRect(5).center());
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(stars.myRating(), 2);
    }

    void pressStoresTheOwnRating() {
        testsupport::TestProfile profile;
        store::Databases dbs;
        store::dbCreateDBTV(dbs, true);
        store::dbCreateDBTVUser(dbs, "Anna");
        RatingStars stars;
        stars.resize(stars.sizeHint());
        QObject::connect(&stars, &RatingStars::starPressed,
                         [&](int n) {
                             if (store::saveMyRating(dbs, 77, n)) stars.setMyRating(n);
                         });
        QTest::mousePress(&stars, Qt::LeftButton, {}, stars.starRect(3).center());
        QCOMPARE(store::getMyRating(dbs.dbTVUSER, 77), 3);
        QCOMPARE(filledStars(stars), firstFilled(3));

        // Shown again from the stored value, e.g. after switching users and back.
        store::dbCreateDBTVUser(dbs, "Ben");
        stars.setMyRating(store::getMyRating(dbs.dbTVUSER, 77));
        QCOMPARE(filledStars(stars), firstFilled(0));
        store::dbCreateDBTVUser(dbs, "Anna");
        stars.setMyRating(store::getMyRating(dbs.dbTVUSER, 77));
        QCOMPARE(filledStars(stars), firstFilled(3));
    }
};

QTEST_MAIN(TestRatingStars)
#include "tst_RatingStars.moc"
