#pragma once
// Cooperative threads: each run is a stackful fiber executed on the GUI thread by
// a scheduler that the Qt event loop drives. One fiber runs at a time and switches
// only at switch points (YieldToNextThread, DoEvents, waits for blocking work), and
// only when its time slice is used up, so the code that runs in them needs no locks.
//
// Killing a run throws a private exception at its next switch point. It does not
// derive from std::exception, so `catch (const std::exception&)` lets it pass; a
// `catch (...)` in code that runs in a thread must end with `throw;`, otherwise the
// run goes on until its next switch point, where the exception is thrown again.
// While a killed run unwinds, its switch points neither throw nor switch (waits for
// blocking work still wait); a destructor that runs on an ordinary scope exit after a
// kill must not reach a switch point, since that would throw out of the destructor.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

class Thread : public QObject {
    Q_OBJECT
public:
    explicit Thread(QObject* parent = nullptr, const QString& name = {});
    ~Thread() override; // kills a run in progress

    // The run handler (the window's <thread>_Run method).
    std::function<void()> Run;

    // Larger runs longer before the next thread gets its turn; 5 is normal.
    int Priority = 5;

    // Starts a new run on a new fiber. Does nothing while a run is in progress.
    // The run begins when the scheduler next gets control, not inside Start.
    void Start();
    // Stops the current run: it unwinds (destructors run) at its next switch point and
    // none of its later steps run. A Start right after Kill begins a new run while the
    // old one is still unwinding.
    void Kill();
    bool isRunning() const;
    // True while the run waits for blocking work.
    bool isWaiting() const;

    QString name() const { return m_name; }

    struct Run_; // a run's state, shared by the thread and the scheduler

private:
    friend class Scheduler;
    QString m_name;
    std::shared_ptr<Run_> m_current;
};

// A switch point inside a fiber; does nothing on the main context.
void yieldPoint();

// Keeps the context that makes it (the running fiber, or the main context) from
// switching while it lives: its switch points do not switch, its waits for blocking
// work let no other fiber run, and on the main context the scheduler starts no fiber.
// A database connection holds one while its transaction is open: every fiber shares one
// OS thread, so another writer could never wait for that transaction to end. Made and
// released on the program's main OS thread; elsewhere it does nothing.
class SwitchHold {
public:
    SwitchHold();
    ~SwitchHold();
    SwitchHold(const SwitchHold&) = delete;
    SwitchHold& operator=(const SwitchHold&) = delete;

private:
    std::weak_ptr<Thread::Run_> m_run; // the fiber held, or empty
    bool m_main = false;               // the main context is held
};
// True while the calling context is held by a SwitchHold.
bool switchesHeld();
// True while code runs inside a cooperative thread.
bool inThread();
// The thread whose run is executing, or null on the main context (also null for a run
// whose Thread object has been destroyed while it unwinds).
Thread* currentThread();

// Cancellation flag handed to blocking work; set when the waiting run is killed
// or the program ends. Long work polls it and gives up early.
class CancelToken {
public:
    CancelToken() : m_flag(std::make_shared<std::atomic<bool>>(false)) {}
    bool isCancelled() const { return m_flag->load(std::memory_order_relaxed); }
    void cancel() const { m_flag->store(true, std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
};

namespace detail {
// Runs work on a worker OS thread and waits: inside a fiber only that fiber waits
// (the event loop and other fibers go on); on the main context it blocks, running
// other ready fibers but handling no window events. A killed fiber unwinds from here
// and the work's outcome is dropped. An exception thrown by the work is rethrown here.
void runBlockingImpl(std::function<void(const CancelToken&)> work);
} // namespace detail

// Runs `work(token)` on a worker OS thread and returns its result. The work must touch
// nothing but its own inputs and outputs (no widget, no program state).
template <typename F>
auto runBlocking(F&& work) -> decltype(work(std::declval<const CancelToken&>())) {
    using R = decltype(work(std::declval<const CancelToken&>()));
    if constexpr (std::is_void_v<R>) {
        detail::runBlockingImpl(std::forward<F>(work));
    } else {
        // The result lives in shared storage: a killed waiter's frame may be gone by
        // the time the worker finishes.
        auto slot = std::make_shared<std::optional<R>>();
        detail::runBlockingImpl(
            [slot, w = std::forward<F>(work)](const CancelToken& t) mutable { slot->emplace(w(t)); });
        return std::move(**slot);
    }
}

// Inside blocking work: runs the pieces at once, each on a worker of its own where one
// is free (the calling worker runs the first, and any that found none), and returns when
// all have ended. Every piece is handed `token`; an exception of a piece is rethrown.
void runTogether(const std::vector<std::function<void(const CancelToken&)>>& pieces,
                 const CancelToken& token);

// Blocking work runs on at most this many worker OS threads, made as work needs them and
// kept; work beyond them waits its turn. Enough for the downloads of an episode list side
// by side and the loads and downloads beside them.
constexpr int MaxWorkerThreads = 32;

// Runs every task on a cooperative thread of its own, at most `sideBySide` at a time,
// in their order, and returns when all have ended; the caller waits as for blocking
// work. Tasks that wait for blocking work (a download each) wait side by side. Killing
// the caller kills the tasks still running; the ones not yet begun never run.
// `urgent`, when given, is asked whenever a task is to begin for a range [first, last)
// of task indexes that go before the others (the rows on screen, say): its first task
// not yet begun begins next, and only when all of it has begun the earliest other one.
using TaskRange = std::pair<std::size_t, std::size_t>;
void runSideBySide(std::vector<std::function<void()>> tasks, int sideBySide,
                   std::function<TaskRange()> urgent = {});

// Test and shutdown helpers: drive the scheduler deterministically.
// Runs fibers and pending events until no thread is running or the time limit passes;
// returns true when idle was reached. Call it from the main context only.
bool runThreadsUntilIdle(int maxMilliseconds = 10000);
// Number of runs (including ones still unwinding after a kill).
int liveRunCount();
// Number of worker OS threads of blocking work.
int workerThreadCount();
// Kills every run and lets it unwind, cancels all blocking work and waits for the
// worker threads (used at exit, after the event loop has ended).
void shutdownThreads();
// Length of a time slice in microseconds for Priority 5 (0 makes every switch point
// switch); a negative value restores the default.
void setTimeSliceMicroseconds(int us);
int timeSliceMicroseconds();

} // namespace fw
