// runSideBySide: tasks that wait for blocking work wait together, at most as many as
// asked, all of them run, urgent ones begin first, and a killed caller stops the ones
// still waiting.

#include "platform/Thread.h"

#include <QtTest>
#include <atomic>
#include <thread>

namespace {

// Blocking work that records how many such works are in flight at once.
struct InFlight {
    std::atomic<int> now{0}, most{0};
    void wait(int ms) {
        fw::runBlocking([this, ms](const fw::CancelToken& token) {
            const int n = ++now;
            int m = most.load();
            while (n > m && !most.compare_exchange_weak(m, n)) {}
            for (int i = 0; i < ms / 5 && !token.isCancelled(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --now;
            return 0;
        });
    }
};

} // namespace

class tst_SideBySide : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tasksWaitTogether_data() {
        QTest::addColumn<bool>("fromThread");
        QTest::newRow("from a cooperative thread") << true;
        QTest::newRow("from the main context") << false;
    }
    void tasksWaitTogether() {
        QFETCH(bool, fromThread);
        InFlight flight;
        QList<int> done;
        const auto run = [&] {
            std::vector<std::function<void()>> tasks;
            for (int i = 0; i < 10; ++i)
                tasks.push_back([&, i] {
                    flight.wait(100);
                    done << i;
                });
            fw::runSideBySide(std::move(tasks), 4);
            done << -1; // the caller goes on only after every task
        };
        fw::Thread caller;
        if (fromThread) {
            caller.Run = run;
            caller.Start();
            QVERIFY(fw::runThreadsUntilIdle(10000));
        } else {
            run();
        }
        QCOMPARE(done.size(), 11);
        QCOMPARE(done.last(), -1);
        QCOMPARE(flight.most.load(), 4);
    }
    void killedCallerStopsItsTasks() {
        InFlight flight;
        int finished = 0;
        fw::Thread caller;
        caller.Run = [&] {
            std::vector<std::function<void()>> tasks;
            for (int i = 0; i < 6; ++i)
                tasks.push_back([&] {
                    flight.wait(2000);
                    ++finished;
                });
            fw::runSideBySide(std::move(tasks), 3);
            ++finished;
        };
        caller.Start();
        fw::runThreadsUntilIdle(100);
        QVERIFY(caller.isRunning());
        caller.Kill();
        QVERIFY(fw::runThreadsUntilIdle(5000));
        QCOMPARE(finished, 0);
        QCOMPARE(fw::liveRunCount(), 0);
    }
    void urgentTasksBeginFirst_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("movesWhen"); // the task whose beginning moves the range, or -1
        QTest::addColumn<int>("movedFirst");
        QTest::addColumn<int>("movedLast");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("none: in their order") << 0 << 0 << -1 << 0 << 0
                                              << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("a range, then the others in order")
            << 3 << 5 << -1 << 0 << 0 << QList<int>{3, 4, 0, 1, 2, 5, 6, 7, 8, 9};
        QTest::newRow("a range that moves, as a scroll moves the rows on screen")
            << 3 << 5 << 4 << 7 << 9 << QList<int>{3, 4, 7, 8, 0, 1, 2, 5, 6, 9};
        QTest::newRow("a range past the last task") << 8 << 50 << -1 << 0 << 0
                                                    << QList<int>{8, 9, 0, 1, 2, 3, 4, 5, 6, 7};
    }
    void urgentTasksBeginFirst() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, movesWhen);
        QFETCH(int, movedFirst);
        QFETCH(int, movedLast);
        QFETCH(QList<int>, order);
        InFlight flight;
        QList<int> begun;
        fw::TaskRange urgent{std::size_t(first), std::size_t(last)};
        std::vector<std::function<void()>> tasks;
        for (int i = 0; i < 10; ++i)
            tasks.push_back([&, i] {
                begun << i;
                if (i == movesWhen) urgent = {std::size_t(movedFirst), std::size_t(movedLast)};
                flight.wait(20);
            });
        fw::runSideBySide(std::move(tasks), 2, [&] { return urgent; });
        QCOMPARE(begun, order);
    }
    void noTasks() { fw::runSideBySide({}, 4); }
};

QTEST_GUILESS_MAIN(tst_SideBySide)
#include "tst_SideBySide.moc"
