#include "platform/Timer.h"

#include <QTimer>
#include <QtTest>

// The countdown of a timer control, read from the Qt timer that drives it.
static int remaining(const fw::Timer& t) {
    const auto* q = t.findChild<QTimer*>();
    return q ? q->remainingTime() : -2;
}

class tst_Timer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults() {
        fw::Timer t(nullptr, QStringLiteral("timSplash"));
        QCOMPARE(t.objectName(), QStringLiteral("timSplash"));
        QCOMPARE(t.mode(), fw::Timer::Off);
        QVERIFY(t.enabled());
        QVERIFY(!t.isActive());
        QCOMPARE(int(fw::Timer::Off), 0);
        QCOMPARE(int(fw::Timer::Single), 1);
        QCOMPARE(int(fw::Timer::Multiple), 2);
    }

    void singleFiresOnceThenOff() {
        fw::Timer t;
        int fired = 0;
        fw::Timer::Mode modeInAction = fw::Timer::Multiple;
        t.Action = [&] {
            ++fired;
            modeInAction = t.mode();
        };
        t.setPeriod(5);
        t.setMode(fw::Timer::Single);
        QVERIFY(t.isActive());
        QTRY_COMPARE(fired, 1);
        QCOMPARE(modeInAction, fw::Timer::Off); // already off while its Action runs
        QCOMPARE(t.mode(), fw::Timer::Off);
        QVERIFY(!t.isActive());
        QTest::qWait(40);
        QCOMPARE(fired, 1);
    }

    void singleRearmedFromItsAction() {
        fw::Timer t;
        int fired = 0;
        t.Action = [&] {
            if (++fired < 3) t.setMode(fw::Timer::Single);
        };
        t.setPeriod(1);
        t.setMode(fw::Timer::Single);
        QTRY_COMPARE(fired, 3);
        QTest::qWait(20);
        QCOMPARE(fired, 3);
        QCOMPARE(t.mode(), fw::Timer::Off);
    }

    void multipleRepeats() {
        fw::Timer t;
        int fired = 0;
        t.Action = [&] { ++fired; };
        t.setPeriod(2);
        t.setMode(fw::Timer::Multiple);
        QTRY_VERIFY(fired >= 3);
        QCOMPARE(t.mode(), fw::Timer::Multiple);
        QVERIFY(t.isActive());
        t.setMode(fw::Timer::Off);
        const int seen = fired;
        QTest::qWait(20);
        QCOMPARE(fired, seen);
    }

    void offNeverFires() {
        fw::Timer t;
        int fired = 0;
        t.Action = [&] { ++fired; };
        t.setPeriod(1);
        t.setEnabled(false);
        t.setEnabled(true); // enabling an Off timer starts nothing
        QVERIFY(!t.isActive());
        QTest::qWait(30);
        QCOMPARE(fired, 0);
    }

    void disabledDoesNotFireAndKeepsMode() {
        fw::Timer t;
        int fired = 0;
        t.Action = [&] { ++fired; };
        t.setPeriod(1);
        t.setEnabled(false);
        t.setMode(fw::Timer::Multiple); // a mode on a disabled timer starts nothing
        QVERIFY(!t.isActive());
        QTest::qWait(30);
        QCOMPARE(fired, 0);
        QCOMPARE(t.mode(), fw::Timer::Multiple);
        t.setEnabled(true);
        QVERIFY(t.isActive());
        QTRY_VERIFY(fired >= 1);
        t.setEnabled(false);
        QVERIFY(!t.isActive());
    }

    void periodChangeRestartsRunningTimer() {
        fw::Timer t;
        t.setPeriod(1000);
        t.setMode(fw::Timer::Multiple);
        QTest::qWait(300);
        QVERIFY(remaining(t) <= 700);
        t.setPeriod(1000);
        QVERIFY(remaining(t) > 900);
        t.setPeriod(5000);
        QVERIFY(remaining(t) > 4000);

        // A stopped timer keeps its new period and stays stopped.
        fw::Timer stopped;
        stopped.setPeriod(50);
        QCOMPARE(stopped.period(), 50);
        QVERIFY(!stopped.isActive());
    }

    void resetRestartsCountdown() {
        fw::Timer t;
        t.setPeriod(1000);
        t.setMode(fw::Timer::Single);
        QTest::qWait(300);
        QVERIFY(remaining(t) <= 700);
        t.reset();
        QVERIFY(remaining(t) > 900);
        QCOMPARE(t.mode(), fw::Timer::Single);

        fw::Timer off;
        off.reset(); // resetting a stopped timer starts nothing
        QVERIFY(!off.isActive());
    }

    void settingModeAgainRestarts() {
        fw::Timer t;
        t.setPeriod(1000);
        t.setMode(fw::Timer::Multiple);
        QTest::qWait(300);
        t.setMode(fw::Timer::Multiple);
        QVERIFY(remaining(t) > 900);
    }

    void fireForTests() {
        fw::Timer t;
        int fired = 0;
        t.Action = [&] { ++fired; };
        t.setPeriod(100000);
        t.setMode(fw::Timer::Single);
        t.fire();
        QCOMPARE(fired, 1);
        QCOMPARE(t.mode(), fw::Timer::Off);
        QVERIFY(!t.isActive());
        t.setMode(fw::Timer::Multiple);
        t.fire();
        QCOMPARE(fired, 2);
        QCOMPARE(t.mode(), fw::Timer::Multiple);
        QVERIFY(t.isActive());

        fw::Timer noAction;
        noAction.fire(); // nothing to run
    }
};

QTEST_MAIN(tst_Timer)
#include "tst_Timer.moc"
