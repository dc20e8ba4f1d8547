#include "platform/App.h"
#include "platform/Thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Records its own destruction, and whether it happened inside a run.
struct Guard {
    bool* destroyed;
    bool* destroyedWithoutOwner = nullptr;
    ~Guard() {
        *destroyed = true;
        if (destroyedWithoutOwner) *destroyedWithoutOwner = fw::inThread() && !fw::currentThread();
    }
};

// A busy run of `steps` steps of 50 us, each logged as `tag` and ended by a switch point.
std::function<void()> busyRun(QString& turns, QChar tag, int steps) {
    return [&turns, tag, steps] {
        for (int i = 0; i < steps; ++i) {
            const auto end = std::chrono::steady_clock::now() + 50us;
            while (std::chrono::steady_clock::now() < end) {
            }
            turns += tag;
            fw::yieldPoint();
        }
    };
}

// Polls `cond` on a worker thread for up to `limit` (a guard against a hang, not a
// measure of time).
bool waitOnWorker(const std::function<bool()>& cond, std::chrono::seconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

class TestThread : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fw::setTimeSliceMicroseconds(0); }
    void cleanup() {
        fw::shutdownThreads();
        fw::setTimeSliceMicroseconds(-1);
        QCOMPARE(fw::liveRunCount(), 0);
    }

    void killStopsRun_data();
    void killStopsRun();
    void startAfterKillRunsNewRunWhileOldUnwinds();
    void threadsInterleaveAtSwitchPoints();
    void longLoopCompletesAndEventLoopRuns();
    void nestedLoopInFiberResumesNoOtherFiber();
    void switchInsideCatchBlockKeepsExceptionState();
    void blockingInFiberLetsOthersRun();
    void blockingOnMainRunsFibersButNoEvents();
    void killDuringBlockingCancelsAndDropsResult();
    void exceptionFromWorkReachesCaller_data();
    void exceptionFromWorkReachesCaller();
    void threadDestroyedWhileSuspended_data();
    void threadDestroyedWhileSuspended();
    void shutdownUnwindsRunsAndCancelsWork();
    void killedRunStopsAtItsNextSwitchPoint_data();
    void killedRunStopsAtItsNextSwitchPoint();
    void blockingWorkStartedWhileUnwindingIsCancelled_data();
    void blockingWorkStartedWhileUnwindingIsCancelled();
    void priorityLengthensTheTimeSlice();
    void aDispatchStartsNoSliceItCannotFinish();
    void blockingWorkKeepsToTheWorkerThreads();
    void piecesRunTogether_data();
    void piecesRunTogether();
};

// How the run is killed: from outside while it waits at a switch point, from inside
// itself, or before it ever got a turn.
void TestThread::killStopsRun_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("expectedSteps");
    QTest::addColumn<bool>("guardMade");
    QTest::newRow("outside, suspended") << "outside" << QStringList{"1"} << true;
    QTest::newRow("inside, next switch point") << "inside" << QStringList{"1", "2"} << true;
    QTest::newRow("before first turn") << "early" << QStringList{} << false;
}

void TestThread::killStopsRun() {
    QFETCH(QString, how);
    QFETCH(QStringList, expectedSteps);
    QFETCH(bool, guardMade);

    fw::Thread thread;
    QStringList steps;
    bool guardDestroyed = false;
    bool afterKill = false;
    const bool proceed = how == "inside"; // otherwise the run waits after step 1
    thread.Run = [&] {
        Guard guard{&guardDestroyed};
        steps << "1";
        do fw::yieldPoint();
        while (!proceed);
        steps << "2";
        if (how == "inside") {
            thread.Kill();
            afterKill = !thread.isRunning();
        }
        fw::yieldPoint();
        steps << "3";
        fw::yieldPoint();
        steps << "4";
    };
    thread.Start();
    if (how == "outside") {
        QTRY_COMPARE(steps, QStringList{"1"});
        thread.Kill();
    } else if (how == "early") {
        thread.Kill();
    }
    if (how != "inside") {
        QVERIFY(!thread.isRunning());
        thread.Start(); // a new run, not the old one continuing
        thread.Kill();
    }
    QVERIFY(fw::runThreadsUntilIdle());
    QCOMPARE(steps, expectedSteps);
    QCOMPARE(guardDestroyed, guardMade);
    QCOMPARE(afterKill, how == "inside");
    QVERIFY(!thread.isRunning());
}

void TestThread::startAfterKillRunsNewRunWhileOldUnwinds() {
    fw::Thread thread;
    QStringList log;
    int runNo = 0;
    std::atomic<bool> releaseOld{false};
    thread.Run = [&] {
        const int me = ++runNo;
        log << QStringLiteral("start %1").arg(me);
        if (me == 1) {
            struct Unwinder {
                QStringList& log;
                std::atomic<bool>& release;
                ~Unwinder() {
                    // Waits for blocking work while unwinding; the new run goes on meanwhile.
                    fw::runBlocking([this](const fw::CancelToken&) {
                        waitOnWorker([this] { return release.load(); });
                    });
                    log << "old unwound";
                }
            } unwinder{log, releaseOld};
            for (;;) fw::yieldPoint();
        }
        // The old run's exception in flight is its own, not this run's.
        if (std::uncaught_exceptions() != 0) log << "exception in flight";
        for (int i = 0; i < 3; ++i) {
            log << QStringLiteral("new %1").arg(i);
            fw::yieldPoint();
        }
        releaseOld = true;
    };
    thread.Start();
    QTRY_COMPARE(log, QStringList{"start 1"});
    thread.Kill();
    thread.Start();
    QVERIFY(thread.isRunning());
    QCOMPARE(fw::liveRunCount(), 2);
    QVERIFY(fw::runThreadsUntilIdle());
    QCOMPARE(log, (QStringList{"start 1", "start 2", "new 0", "new 1", "new 2", "old unwound"}));
}

void TestThread::threadsInterleaveAtSwitchPoints() {
    fw::Thread a, b;
    QStringList log;
    auto body = [&log](const QString& tag) {
        return [&log, tag] {
            for (int i = 1; i <= 3; ++i) {
                log << tag + QString::number(i);
                fw::yieldPoint();
            }
        };
    };
    a.Run = body("a");
    b.Run = body("b");
    a.Start();
    b.Start();
    QVERIFY(fw::runThreadsUntilIdle());
    QCOMPARE(log, (QStringList{"a1", "b1", "a2", "b2", "a3", "b3"}));

    // With a long slice the same switch points do not switch.
    log.clear();
    fw::setTimeSliceMicroseconds(10'000'000);
    a.Start();
    b.Start();
    QVERIFY(fw::runThreadsUntilIdle());
    QCOMPARE(log, (QStringList{"a1", "a2", "a3", "b1", "b2", "b3"}));
}

void TestThread::longLoopCompletesAndEventLoopRuns() {
    fw::setTimeSliceMicroseconds(-1);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();

    fw::Thread thread;
    long long iterations = 0;
    int ticksSeen = 0;
    bool done = false;
    thread.Run = [&] {
        QElapsedTimer clock;
        clock.start();
        for (long long i = 0; i < 2'000'000; ++i, ++iterations) fw::yieldPoint();
        // Keep yielding until the timer was seen firing while the loop runs.
        while (ticks < 3 && clock.elapsed() < 5000) {
            fw::yieldPoint();
            ++iterations;
        }
        ticksSeen = ticks;
        done = true;
    };
    thread.Start();
    QVERIFY(fw::runThreadsUntilIdle(30000));
    QVERIFY(done);
    QVERIFY(iterations >= 2'000'000);
    QVERIFY(ticksSeen >= 3);
}

void TestThread::nestedLoopInFiberResumesNoOtherFiber() {
    fw::Thread modal, other;
    int otherSteps = 0;
    int otherStepsWhenLoopEnded = -1;
    int timerCallsInLoop = 0;
    other.Run = [&] {
        for (int i = 0; i < 100; ++i) {
            ++otherSteps;
            fw::yieldPoint();
        }
    };
    modal.Run = [&] {
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // Runs on this fiber's stack inside the nested loop: must not switch.
            ++timerCallsInLoop;
            fw::yieldPoint();
            if (timerCallsInLoop == 5) loop.quit();
        });
        tick.start();
        loop.exec();
        otherStepsWhenLoopEnded = otherSteps;
    };
    modal.Start();
    other.Start();
    QVERIFY(fw::runThreadsUntilIdle());
    QCOMPARE(timerCallsInLoop, 5);
    QCOMPARE(otherStepsWhenLoopEnded, 0);
    QCOMPARE(otherSteps, 100);
}

void TestThread::switchInsideCatchBlockKeepsExceptionState() {
    // Both runs switch while handling their own exception; each must rethrow its own.
    fw::Thread a, b;
    QStringList rethrown;
    auto body = [&rethrown](const char* what) {
        return [&rethrown, what] {
            try {
                throw std::runtime_error(what);
            } catch (...) {
                fw::yieldPoint();
                try {
                    throw;
                } catch (const std::runtime_error& e) {
                    rethrown << QString::fromUtf8(e.what());
                }
            }
        };
    };
    a.Run = body("from a");
    b.Run = body("from b");
    a.Start();
    b.Start();
    QVERIFY(fw::runThreadsUntilIdle());
    QCOMPARE(rethrown, (QStringList{"from a", "from b"}));
}

void TestThread::blockingInFiberLetsOthersRun() {
    std::atomic<bool> otherRan{false}, timerFired{false};
    QTimer::singleShot(1, [&] { timerFired = true; });

    fw::Thread waiter, other;
    bool result = false;
    waiter.Run = [&] {
        result = fw::runBlocking([&](const fw::CancelToken&) {
            return waitOnWorker([&] { return otherRan && timerFired; });
        });
    };
    other.Run = [&] {
        fw::yieldPoint();
        otherRan = true;
    };
    waiter.Start();
    other.Start();
    QVERIFY(fw::runThreadsUntilIdle());
    QVERIFY(result);
}

void TestThread::blockingOnMainRunsFibersButNoEvents() {
    std::atomic<bool> fiberRan{false};
    bool eventDelivered = false, timerFired = false;
    QObject receiver;
    QMetaObject::invokeMethod(&receiver, [&] { eventDelivered = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, &receiver, [&] { timerFired = true; });

    fw::Thread thread;
    thread.Run = [&] {
        fw::yieldPoint();
        fiberRan = true;
    };
    thread.Start();
    const int answer = fw::runBlocking([&](const fw::CancelToken&) {
        return waitOnWorker([&] { return fiberRan.load(); }) ? 42 : 0;
    });
    QCOMPARE(answer, 42);
    QVERIFY(!eventDelivered);
    QVERIFY(!timerFired);
    QCOMPARE(fw::liveRunCount(), 0);
    QTRY_VERIFY(eventDelivered && timerFired);
}

void TestThread::killDuringBlockingCancelsAndDropsResult() {
    fw::Thread thread;
    std::atomic<bool> started{false}, cancelSeen{false}, release{false};
    bool guardDestroyed = false, resultSeen = false;
    thread.Run = [&] {
        Guard guard{&guardDestroyed};
        const QString text = fw::runBlocking([&](const fw::CancelToken& token) {
            started = true;
            waitOnWorker([&] { return token.isCancelled(); });
            cancelSeen = token.isCancelled();
            waitOnWorker([&] { return release.load(); });
            return QStringLiteral("late result");
        });
        resultSeen = true;
        (void)text;
    };
    thread.Start();
    QTRY_VERIFY(started);
    thread.Kill();
    // The run unwinds without waiting for the work to end.
    QVERIFY(fw::runThreadsUntilIdle());
    QVERIFY(guardDestroyed);
    QTRY_VERIFY(cancelSeen);
    release = true;
    fw::shutdownThreads(); // the worker finishes; its result goes nowhere
    QVERIFY(!resultSeen);
}

void TestThread::exceptionFromWorkReachesCaller_data() {
    QTest::addColumn<bool>("inFiber");
    QTest::newRow("fiber") << true;
    QTest::newRow("main context") << false;
}

void TestThread::exceptionFromWorkReachesCaller() {
    QFETCH(bool, inFiber);
    QString caught;
    auto call = [&] {
        try {
            fw::runBlocking([](const fw::CancelToken&) -> int { throw std::runtime_error("boom"); });
            caught = "nothing";
        } catch (const std::runtime_error& e) {
            caught = QString::fromUtf8(e.what());
        }
    };
    if (inFiber) {
        fw::Thread thread;
        thread.Run = call;
        thread.Start();
        QVERIFY(fw::runThreadsUntilIdle());
    } else {
        call();
    }
    QCOMPARE(caught, QStringLiteral("boom"));
}

void TestThread::threadDestroyedWhileSuspended_data() {
    QTest::addColumn<bool>("blocking");
    QTest::newRow("at a switch point") << false;
    QTest::newRow("waiting for blocking work") << true;
}

void TestThread::threadDestroyedWhileSuspended() {
    QFETCH(bool, blocking);
    auto* thread = new fw::Thread(nullptr, "doomed");
    bool started = false, guardDestroyed = false, ownerGone = false, finished = false;
    QString nameSeen;
    thread->Run = [&, blocking] {
        Guard guard{&guardDestroyed, &ownerGone};
        nameSeen = fw::currentThread()->name();
        started = true;
        if (blocking)
            fw::runBlocking([](const fw::CancelToken& t) { waitOnWorker([&] { return t.isCancelled(); }); });
        for (;;) fw::yieldPoint();
        finished = true;
    };
    thread->Start();
    QTRY_VERIFY(started);
    delete thread;
    QVERIFY(fw::runThreadsUntilIdle());
    QCOMPARE(nameSeen, QStringLiteral("doomed"));
    QVERIFY(guardDestroyed);
    QVERIFY(ownerGone);
    QVERIFY(!finished);
}

void TestThread::shutdownUnwindsRunsAndCancelsWork() {
    fw::Thread waiter, spinner;
    std::atomic<bool> started{false}, cancelSeen{false};
    bool waiterGuard = false, spinnerGuard = false;
    waiter.Run = [&] {
        Guard guard{&waiterGuard};
        fw::runBlocking([&](const fw::CancelToken& t) {
            started = true;
            cancelSeen = waitOnWorker([&] { return t.isCancelled(); });
        });
    };
    spinner.Run = [&] {
        Guard guard{&spinnerGuard};
        for (;;) fw::yieldPoint();
    };
    waiter.Start();
    spinner.Start();
    QTRY_VERIFY(started);
    fw::shutdownThreads();
    QCOMPARE(fw::liveRunCount(), 0);
    QVERIFY(waiterGuard);
    QVERIFY(spinnerGuard);
    QVERIFY(cancelSeen); // the worker was joined after seeing the cancel
    QVERIFY(!waiter.isRunning());
}

// Killed from inside itself, with a slice so long that no switch point switches: the
// run must still end at its next switch point, whatever kind it is.
void TestThread::killedRunStopsAtItsNextSwitchPoint_data() {
    QTest::addColumn<QString>("next");
    QTest::newRow("yield") << "yield";
    QTest::newRow("DoEvents") << "doevents";
    QTest::newRow("blocking work") << "blocking";
    QTest::newRow("unwinding swallowed, then a yield") << "swallow";
    QTest::newRow("killed inside a modal loop") << "modal";
    QTest::newRow("held by an open transaction") << "held";
}

void TestThread::killedRunStopsAtItsNextSwitchPoint() {
    QFETCH(QString, next);
    fw::setTimeSliceMicroseconds(10'000'000);
    fw::Thread thread;
    QStringList steps;
    bool workRan = false;
    auto switchPoint = [&] {
        if (next == "doevents") fw::Application::DoEvents();
        else if (next == "blocking")
            fw::runBlocking([&](const fw::CancelToken&) { workRan = true; });
        else fw::yieldPoint();
    };
    thread.Run = [&] {
        std::unique_ptr<fw::SwitchHold> hold;
        if (next == "held") hold = std::make_unique<fw::SwitchHold>();
        steps << "before";
        if (next == "modal") {
            // The kill comes from an event handled inside a modal loop on this run's
            // stack; the loop is not torn down by it.
            QEventLoop loop;
            QTimer::singleShot(0, [&] {
                thread.Kill();
                fw::yieldPoint();
                steps << "in loop";
                loop.quit();
            });
            loop.exec();
        } else {
            thread.Kill();
        }
        if (next == "swallow") {
            try {
                fw::yieldPoint();
            } catch (...) {
                steps << "swallowed";
            }
        }
        switchPoint();
        steps << "after";
    };
    thread.Start();
    QVERIFY(fw::runThreadsUntilIdle());
    QStringList expected{"before"};
    if (next == "modal") expected << "in loop";
    if (next == "swallow") expected << "swallowed";
    QCOMPARE(steps, expected);
    QVERIFY(!workRan);
}

// Cleanup code of a killed run that starts blocking work while the run unwinds: the
// work is handed a cancelled token, so it gives up at once instead of running on.
void TestThread::blockingWorkStartedWhileUnwindingIsCancelled_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("plain") << "plain";
    QTest::newRow("inside a modal loop") << "modal";
    QTest::newRow("held by an open transaction") << "held";
}

void TestThread::blockingWorkStartedWhileUnwindingIsCancelled() {
    QFETCH(QString, where);
    fw::Thread thread;
    int cancelledAtStart = -1;
    bool unwound = false;
    struct Cleanup {
        QString where;
        int& cancelledAtStart;
        bool& unwound;
        void work() {
            cancelledAtStart = fw::runBlocking([](const fw::CancelToken& t) { return t.isCancelled(); });
        }
        ~Cleanup() {
            if (where == "modal") {
                QEventLoop loop;
                QTimer::singleShot(0, [&] {
                    work();
                    loop.quit();
                });
                loop.exec();
            } else if (where == "held") {
                fw::SwitchHold hold;
                work();
            } else {
                work();
            }
            unwound = true;
        }
    };
    thread.Run = [&] {
        Cleanup cleanup{where, cancelledAtStart, unwound};
        for (;;) fw::yieldPoint();
    };
    thread.Start();
    QTRY_COMPARE(fw::liveRunCount(), 1);
    QVERIFY(!fw::runThreadsUntilIdle(20)); // it runs and waits at a switch point
    thread.Kill();
    QVERIFY(fw::runThreadsUntilIdle());
    QVERIFY(unwound);
    QCOMPARE(cancelledAtStart, 1);
}

// Two busy runs, priority 10 and 1: the first gets ten times the other's slice, so it
// makes many more steps in each turn. Counted in steps per turn, not in time.
void TestThread::priorityLengthensTheTimeSlice() {
    fw::setTimeSliceMicroseconds(2000);
    fw::Thread high, low;
    high.Priority = 10;
    low.Priority = 1;
    QString turns; // one letter per step
    high.Run = busyRun(turns, u'h', 400);
    low.Run = busyRun(turns, u'l', 400);
    high.Start();
    low.Start();
    QVERIFY(fw::runThreadsUntilIdle(30000));
    // Steps per turn while both ran.
    const qsizetype lastBoth = qMin(turns.lastIndexOf(u'h'), turns.lastIndexOf(u'l'));
    int runs[2] = {0, 0};
    int steps[2] = {0, 0};
    for (qsizetype i = 0; i <= lastBoth; ++i) {
        const int k = turns.at(i) == u'h' ? 0 : 1;
        ++steps[k];
        if (i == 0 || turns.at(i - 1) != turns.at(i)) ++runs[k];
    }
    QVERIFY2(runs[0] > 0 && runs[1] > 0, qPrintable(turns));
    const double highPerTurn = double(steps[0]) / runs[0];
    const double lowPerTurn = double(steps[1]) / runs[1];
    QVERIFY2(highPerTurn > 3 * lowPerTurn,
             qPrintable(QStringLiteral("%1 and %2 steps per turn").arg(highPerTurn).arg(lowPerTurn)));
}

// Two busy runs whose slices (4 ms each) do not both fit in one dispatch: the event
// loop gets control between them instead of waiting for both. A 0 ms timer marks the
// loop's turns; the steps between two marks belong to one run, seldom to both.
void TestThread::aDispatchStartsNoSliceItCannotFinish() {
    fw::setTimeSliceMicroseconds(2000);
    fw::Thread a, b;
    a.Priority = 10;
    b.Priority = 10;
    QString turns; // one letter per step, 'e' per turn of the event loop
    a.Run = busyRun(turns, u'a', 600);
    b.Run = busyRun(turns, u'b', 600);
    QTimer marks;
    marks.setInterval(0);
    QObject::connect(&marks, &QTimer::timeout, [&turns] { turns += u'e'; });
    marks.start();
    a.Start();
    b.Start();
    QElapsedTimer clock;
    clock.start();
    while ((a.isRunning() || b.isRunning()) && clock.elapsed() < 30000)
        QCoreApplication::processEvents();
    marks.stop();
    QVERIFY(!a.isRunning() && !b.isRunning());
    int between = 0, mixed = 0;
    for (const QString& part : turns.split(u'e', Qt::SkipEmptyParts)) {
        ++between;
        if (part.contains(u'a') && part.contains(u'b')) ++mixed;
    }
    QVERIFY2(between > 4, qPrintable(turns));
    QVERIFY2(mixed * 4 < between, qPrintable(QStringLiteral("%1 of %2 turns ran both").arg(mixed).arg(between)));
}

// Many runs waiting for blocking work at once share the fixed worker threads: the work
// beyond them waits its turn, and every piece of it is done.
void TestThread::blockingWorkKeepsToTheWorkerThreads() {
    const int runs = 2 * fw::MaxWorkerThreads;
    std::atomic<bool> release{false};
    std::atomic<int> running{0}, most{0}, done{0};
    int waiting = 0;
    std::vector<std::unique_ptr<fw::Thread>> threads;
    for (int i = 0; i < runs; ++i) {
        auto t = std::make_unique<fw::Thread>();
        t->Run = [&] {
            ++waiting;
            fw::runBlocking([&](const fw::CancelToken& token) {
                const int now = ++running;
                for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                waitOnWorker([&] { return release.load() || token.isCancelled(); });
                --running;
                ++done;
            });
        };
        t->Start();
        threads.push_back(std::move(t));
    }
    while (waiting < runs) QCoreApplication::processEvents();
    // Every run has handed its work over.
    QVERIFY(fw::workerThreadCount() <= fw::MaxWorkerThreads);
    release = true;
    QVERIFY(fw::runThreadsUntilIdle(30000));
    QCOMPARE(done.load(), runs);
    QVERIFY(most.load() <= fw::MaxWorkerThreads);
}

void TestThread::piecesRunTogether_data() {
    QTest::addColumn<int>("busy"); // workers kept busy meanwhile
    QTest::newRow("workers free") << 0;
    QTest::newRow("every worker busy") << fw::MaxWorkerThreads - 1;
}

// The pieces run at once where workers are free; where none is, the calling worker runs
// them itself rather than wait for one: it returns while every other worker is still
// held. Each piece gets the caller's token.
void TestThread::piecesRunTogether() {
    QFETCH(int, busy);
    std::atomic<bool> release{false};
    std::atomic<int> occupied{0}, ended{0};
    std::vector<std::unique_ptr<fw::Thread>> blockers;
    for (int i = 0; i < busy; ++i) {
        auto t = std::make_unique<fw::Thread>();
        t->Run = [&] {
            fw::runBlocking([&](const fw::CancelToken& token) {
                ++occupied;
                // Held until released; the limit only ends a caller that waits for them.
                waitOnWorker([&] { return release.load() || token.isCancelled(); }, 30s);
                ++ended;
            });
        };
        t->Start();
        blockers.push_back(std::move(t));
    }
    while (occupied < busy) QCoreApplication::processEvents();

    std::atomic<int> ran{0}, ranOnOtherWorkers{0}, endedWhenReturned{-1};
    std::atomic<bool> tokensShared{true};
    fw::Thread caller;
    caller.Run = [&] {
        fw::runBlocking([&](const fw::CancelToken& token) {
            const std::thread::id self = std::this_thread::get_id();
            std::vector<std::function<void(const fw::CancelToken&)>> pieces;
            for (int i = 0; i < 3; ++i)
                pieces.push_back([&, self](const fw::CancelToken& t) {
                    token.cancel(); // seen by every piece that shares the token
                    if (!t.isCancelled()) tokensShared = false;
                    if (std::this_thread::get_id() != self) ++ranOnOtherWorkers;
                    ++ran;
                });
            fw::runTogether(pieces, token);
            endedWhenReturned = ended.load();
        });
    };
    caller.Start();
    while (caller.isRunning()) QCoreApplication::processEvents();
    release = true;
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QCOMPARE(ran.load(), 3);
    QVERIFY(tokensShared.load());
    QCOMPARE(endedWhenReturned.load(), 0);
    if (busy == fw::MaxWorkerThreads - 1) QCOMPARE(ranOnOtherWorkers.load(), 0);
}

QTEST_GUILESS_MAIN(TestThread)
#include "tst_Thread.moc"
