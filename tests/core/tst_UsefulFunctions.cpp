// Conversions, dates, folders and picture scaling.

#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtTest>

using namespace modUsefulFunctions;

class TestUsefulFunctions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modMarquel::mqAppStore = false;
    }

    void cIntConverts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("port") << "80" << 80;
        QTest::newRow("max") << "2147483647" << 2147483647;
        QTest::newRow("min") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("word") << "abc" << 0;
        QTest::newRow("word after number") << "12abc" << 12;
        QTest::newRow("blank in front") << "  42" << 42;
        QTest::newRow("sign") << "-7" << -7;
        QTest::newRow("fraction cut") << "3.9" << 3;
        QTest::newRow("negative fraction cut") << "-3.9" << -3;
        QTest::newRow("exponent") << "1e3" << 1000;
        QTest::newRow("dangling exponent") << "5e" << 5;
        QTest::newRow("beyond range") << "99999999999" << 2147483647;
        QTest::newRow("below range") << "-99999999999" << int(-2147483647 - 1);
        QTest::newRow("huge exponent") << "1e400" << 2147483647;
        QTest::newRow("lone sign") << "-" << 0;
        QTest::newRow("lone point") << "." << 0;
    }
    void cIntConverts() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(cInt(text), expected);
    }

    void cBoolConverts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("blank in front") << " true" << false;
        QTest::newRow("blank after") << "true " << false;
        QTest::newRow("2") << "2" << false;
    }
    void cBoolConverts() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(cBool(text), expected);
    }

    // Year-first dates give that day; other texts give now (checked apart).
    void cDateYearFirst_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("dashes") << "2010-03-05" << QDate(2010, 3, 5);
        QTest::newRow("slashes") << "2010/03/05" << QDate(2010, 3, 5);
        QTest::newRow("dots") << "2010.03.05" << QDate(2010, 3, 5);
        QTest::newRow("one-digit parts") << "2010/3/5" << QDate(2010, 3, 5);
        QTest::newRow("with time") << "2010-03-05 14:07:09" << QDate(2010, 3, 5);
    }
    void cDateYearFirst() {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        for (const QDateTime& d : {cDate2(text), cDate(text)}) {
            QVERIFY(d.isValid());
            QCOMPARE(d.date(), day);
        }
    }

    void cDateOtherTextsGiveNow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("midnight"); // the current day rather than the current time
        QTest::newRow("day first") << "05-03-2010" << false;
        QTest::newRow("month first") << "03/05/2010" << false;
        QTest::newRow("word") << "soon" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("impossible day") << "2010-02-30" << false;
        QTest::newRow("Never") << "Never" << true;
        QTest::newRow("never") << "never" << true;
    }
    void cDateOtherTextsGiveNow() {
        QFETCH(QString, text);
        QFETCH(bool, midnight);
        const QDateTime before = Now();
        const QDateTime d = cDate2(text);
        const QDateTime after = Now();
        QVERIFY(d.isValid());
        if (midnight) {
            QVERIFY(d.date() == before.date() || d.date() == after.date());
            QCOMPARE(d.time(), QTime(0, 0));
        } else {
            QVERIFY(d >= before.addMSecs(-1) && d <= after);
        }
    }

    void sqlDateReads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: rejected
        QTest::newRow("date-time") << "2011-12-31 23:59:58"
                                   << QDateTime(QDate(2011, 12, 31), QTime(23, 59, 58));
        QTest::newRow("date only") << "2011-12-31" << QDateTime();
        QTest::newRow("slashes") << "2011/12/31 23:59:58" << QDateTime();
        QTest::newRow("no such month") << "2011-13-01 00:00:00" << QDateTime();
        QTest::newRow("no such hour") << "2011-12-01 24:00:00" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void sqlDateReads() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime d = sqlDate(text);
        QCOMPARE(d.isValid(), expected.isValid());
        if (expected.isValid()) QCOMPARE(d, expected);
    }

    void padZero_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one to three") << "7" << 3 << "007";
        QTest::newRow("as long") << "123" << 3 << "123";
        QTest::newRow("longer") << "1234" << 3 << "1234";
        QTest::newRow("empty") << "" << 2 << "00";
        QTest::newRow("width 0") << "5" << 0 << "5";
        QTest::newRow("negative width") << "5" << -4 << "5";
    }
    void padZero() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(PadZero(text, width), expected);
    }

    void folders() {
        testsupport::TestProfile profile;
        const QString home = QDir(profile.dataHome()).canonicalPath();
        auto canon = [](const QString& p) { return QFileInfo(p).canonicalFilePath(); };
        QCOMPARE(canon(getApplicationData()), home);
        QCOMPARE(canon(getPreferences()), home);
        const QString program = QDir(home).filePath(QStringLiteral("Zentavo"));
        QVERIFY(!QFileInfo::exists(program));
        QCOMPARE(getProgramFolder(), program);
        QVERIFY(QFileInfo(program).isDir());
        QCOMPARE(getProgramFolder(), program); // again: the same folder, nothing new
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Zentavo")});
        // The store edition keeps the shared files in the user's own folder.
        modMarquel::mqAppStore = true;
        QCOMPARE(canon(getSharedPreferences()), home);
        QCOMPARE(canon(getPreferences()), home);
    }

    void resizeImageSizes_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<QSize>("maxima");
        QTest::addColumn<QSize>("expected");
        const QSize none(0, 0);
        QTest::newRow("wide") << QSize(240, 200) << QSize(120, 90) << true << none << QSize(120, 100);
        QTest::newRow("tall") << QSize(64, 128) << QSize(120, 90) << true << none << QSize(45, 90);
        QTest::newRow("square") << QSize(128, 128) << QSize(120, 90) << true << none << QSize(90, 90);
        QTest::newRow("upscale") << QSize(12, 10) << QSize(120, 90) << true << none << QSize(120, 100);
        QTest::newRow("no aspect") << QSize(240, 200) << QSize(120, 90) << false << none << QSize(120, 90);
        QTest::newRow("very wide") << QSize(2000, 1) << QSize(120, 90) << true << none << QSize(120, 1);
        QTest::newRow("very tall") << QSize(1, 2000) << QSize(120, 90) << true << none << QSize(1, 90);
        QTest::newRow("zero target") << QSize(240, 200) << QSize(0, 0) << true << none << QSize(1, 1);
        QTest::newRow("negative target") << QSize(240, 200) << QSize(-5, 90) << false << none << QSize(1, 90);
        // Bounded sizes shrink until they fit, and the pass always ends.
        QTest::newRow("max fits already") << QSize(240, 200) << QSize(120, 90) << true << QSize(500, 500)
                                          << QSize(120, 100);
        QTest::newRow("max steps") << QSize(100, 100) << QSize(200, 200) << true << QSize(150, 150)
                                   << QSize(147, 147);
        QTest::newRow("max step below a pixel") << QSize(240, 200) << QSize(120, 90) << true
                                                << QSize(100, 100) << QSize(100, 83);
        QTest::newRow("max without aspect") << QSize(240, 200) << QSize(120, 90) << false << QSize(60, 60)
                                            << QSize(60, 45);
        QTest::newRow("one max only") << QSize(240, 200) << QSize(120, 90) << true << QSize(60, 0)
                                      << QSize(60, 49);
        QTest::newRow("tiny max") << QSize(2000, 1) << QSize(120, 90) << true << QSize(10, 10)
                                  << QSize(10, 1);
        QTest::newRow("step larger than side") << QSize(2, 2) << QSize(200, 200) << true
                                               << QSize(100, 100) << QSize(100, 100);
    }
    void resizeImageSizes() {
        QFETCH(QSize, source);
        QFETCH(QSize, target);
        QFETCH(bool, keepAspect);
        QFETCH(QSize, maxima);
        QFETCH(QSize, expected);
        QImage src(source, QImage::Format_RGB32);
        src.fill(Qt::red);
        const QImage out = resizeImage(src, target.width(), target.height(), keepAspect,
                                       maxima.width(), maxima.height());
        QCOMPARE(out.size(), expected);
        QCOMPARE(out.depth(), 32);
        if (maxima.width() > 0) QVERIFY(out.width() <= maxima.width());
        if (maxima.height() > 0) QVERIFY(out.height() <= maxima.height());
        QCOMPARE(src.size(), source); // the source is not changed
    }

    void resizeImageDrawsWholeSource() {
        // Four coloured quarters must land in the four quarters of the result.
        QImage src(240, 200, QImage::Format_RGB32);
        QPainter p(&src);
        p.fillRect(0, 0, 120, 100, Qt::red);
        p.fillRect(120, 0, 120, 100, Qt::green);
        p.fillRect(0, 100, 120, 100, Qt::blue);
        p.fillRect(120, 100, 120, 100, Qt::yellow);
        p.end();
        const QImage out = resizeImage(src, 120, 90, true, 0, 0);
        QCOMPARE(out.size(), QSize(120, 100));
        QCOMPARE(QColor(out.pixel(5, 5)), QColor(Qt::red));
        QCOMPARE(QColor(out.pixel(114, 5)), QColor(Qt::green));
        QCOMPARE(QColor(out.pixel(5, 94)), QColor(Qt::blue));
        QCOMPARE(QColor(out.pixel(114, 94)), QColor(Qt::yellow));
        QCOMPARE(QColor(src.pixel(5, 5)), QColor(Qt::red));
    }

    void resizeImageEmptySource_data() {
        QTest::addColumn<QImage>("source");
        QTest::newRow("null") << QImage();
        QTest::newRow("zero width") << QImage(0, 10, QImage::Format_RGB32);
        QTest::newRow("zero height") << QImage(10, 0, QImage::Format_RGB32);
    }
    void resizeImageEmptySource() {
        QFETCH(QImage, source);
        QVERIFY(resizeImage(source, 120, 90, true, 0, 0).isNull());
        QVERIFY(resizeImage(source, 120, 90, false, 50, 50).isNull());
    }
};

QTEST_MAIN(TestUsefulFunctions)
#include "tst_UsefulFunctions.moc"
