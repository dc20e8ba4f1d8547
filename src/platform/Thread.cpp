#include "platform/Thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <boost/context/fiber.hpp>
#include <boost/context/preallocated.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cxxabi.h>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(ZENTAVO_ASAN) || defined(__SANITIZE_ADDRESS__)
#define FW_FIBER_ASAN 1
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace ctx = boost::context;

namespace fw {

namespace {

using Clock = std::chrono::steady_clock;

// Thrown into a killed run at its switch point. Not a std::exception on purpose, so
// that program code catching std::exception does not stop the unwinding.
struct KillUnwind {};

constexpr int kDefaultSliceUs = 3000;
// How long one turn of the scheduler may run fibers before the event loop gets control
// again. A slice never reaches past the end of its turn, and a fiber whose whole slice
// no longer fits waits for the next turn, so the window waits at most this long (plus
// one step that overruns) however many fibers are ready and whatever their priority.
constexpr auto kDispatchBudget = std::chrono::milliseconds(5);
#ifdef FW_FIBER_ASAN
constexpr std::size_t kStackSize = 4 * 1024 * 1024; // instrumented frames are larger
#else
constexpr std::size_t kStackSize = 1024 * 1024; // pages are committed on first touch
#endif

// Fiber stacks with guard pages. Under AddressSanitizer a stack is unpoisoned when it is
// made and before it is unmapped: the frames of an ended fiber stay marked as out of
// scope, and memory mapped later at the same place (another stack, SQLite's buffers)
// would otherwise be reported as a stack error.
class FiberStack {
public:
    explicit FiberStack(std::size_t size) : m_stacks(size) {}
    ctx::stack_context allocate() {
        ctx::stack_context sc = m_stacks.allocate();
        unpoison(sc);
        return sc;
    }
    void deallocate(ctx::stack_context& sc) noexcept {
        unpoison(sc);
        m_stacks.deallocate(sc);
    }

private:
    static void unpoison([[maybe_unused]] const ctx::stack_context& sc) noexcept {
#ifdef FW_FIBER_ASAN
        __asan_unpoison_memory_region(static_cast<char*>(sc.sp) - sc.size, sc.size);
#endif
    }
    ctx::protected_fixedsize_stack m_stacks;
};

int g_sliceUs = kDefaultSliceUs;

// Blocks of this size and more are mapped on their own (see WorkerPool). A list's tables
// and a page are larger; below it, mapping every block costs more in page faults than
// the memory it gives back.
constexpr int kLargeBlockBytes = 4 * 1024 * 1024;

// Holds of the main context (see SwitchHold), and the OS thread that has the main
// context: static initialisation runs on the process's main thread.
int g_mainHolds = 0;
const std::thread::id g_mainThread = std::this_thread::get_id();

// The C++ runtime keeps the exceptions being handled and the count of exceptions in
// flight per OS thread. Every context (the main one and each fiber) needs its own,
// or a fiber that switches inside a catch block would corrupt another's; they are
// exchanged at every switch.
struct EhGlobals {
    void* caughtExceptions = nullptr;
    unsigned int uncaughtExceptions = 0;
};
EhGlobals* ehGlobals() { return reinterpret_cast<EhGlobals*>(abi::__cxa_get_globals()); }

} // namespace

struct BlockingJob {
    std::function<void(const CancelToken&)> work;
    CancelToken token;
    std::exception_ptr error;
    std::atomic<bool> done{false};
    std::weak_ptr<Thread::Run_> waiter; // empty when the main context waits
};

struct Thread::Run_ {
    enum class State { Ready, Running, Waiting, Done };

    std::function<void()> body;
    Thread* owner = nullptr;
    std::weak_ptr<Run_> self;
    int priority = 5;
    State state = State::Ready;
    bool started = false;
    bool killed = false;
    int holds = 0; // SwitchHolds of this run

    ctx::fiber cont;     // the fiber while it is suspended
    ctx::fiber mainCont; // the main context while the fiber runs
    ctx::stack_context stack{};
    EhGlobals eh;        // the fiber's exception state while it is suspended

    Clock::time_point sliceEnd;
    int baseLoopLevel = 0;
    std::shared_ptr<BlockingJob> job;
#ifdef FW_FIBER_ASAN
    void* fakeStack = nullptr;
#endif
};

using Run = Thread::Run_;
using RunPtr = std::shared_ptr<Run>;

namespace {

// ---------------------------------------------------------------------------
// Worker OS threads for blocking work.

class WorkerPool {
public:
    WorkerPool() {
#ifdef __GLIBC__
        // Blocking work makes and frees large buffers on the workers (a list's tables, a
        // page, a picture, a statement's sort). Left to itself the allocator would serve
        // later large blocks from each thread's heap once one was freed, and keep that
        // memory after it is freed; mapped on their own, large blocks go back whole.
        mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
    }

    std::shared_ptr<BlockingJob> submit(std::function<void(const CancelToken&)> work,
                                        std::weak_ptr<Run> waiter) {
        auto job = std::make_shared<BlockingJob>();
        job->work = std::move(work);
        job->waiter = std::move(waiter);
        std::lock_guard lock(m_mutex);
        m_queue.push_back(job);
        m_active.push_back(job);
        if (m_queue.size() > static_cast<std::size_t>(m_idle) &&
            m_workers.size() < static_cast<std::size_t>(MaxWorkerThreads))
            m_workers.emplace_back([this] { workerLoop(); });
        m_cv.notify_one();
        return job;
    }

    // Takes a job back that no worker has begun; true when it was still waiting.
    bool takeBack(const std::shared_ptr<BlockingJob>& job) {
        std::lock_guard lock(m_mutex);
        const auto queued = std::find(m_queue.begin(), m_queue.end(), job);
        if (queued == m_queue.end()) return false;
        m_queue.erase(queued);
        m_active.erase(std::remove(m_active.begin(), m_active.end(), job), m_active.end());
        return true;
    }

    int threadCount() {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_workers.size());
    }

    void cancelAll() {
        std::lock_guard lock(m_mutex);
        for (auto& job : m_active) job->token.cancel();
    }

    // Cancels everything and joins the workers; the pool can be used again afterwards.
    void stop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            for (auto& job : m_active) job->token.cancel();
            workers.swap(m_workers);
        }
        m_cv.notify_all();
        for (auto& w : workers) w.join();
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_idle = 0;
    }

    // Finished jobs not yet looked at by the GUI thread.
    std::vector<std::shared_ptr<BlockingJob>> takeCompleted() {
        std::vector<std::shared_ptr<BlockingJob>> jobs;
        std::lock_guard lock(m_doneMutex);
        jobs.swap(m_completed);
        return jobs;
    }

    // Blocks until some job has finished (or the timeout passes).
    void waitForCompletion(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_doneMutex);
        m_doneCv.wait_for(lock, timeout, [this] { return !m_completed.empty(); });
    }

    void waitFor(const std::shared_ptr<BlockingJob>& job) {
        std::unique_lock lock(m_doneMutex);
        m_doneCv.wait(lock, [&] { return job->done.load(std::memory_order_acquire); });
    }

    void setWakeTarget(QObject* target) {
        std::lock_guard lock(m_wakeMutex);
        m_wakeTarget = target;
        m_wakePending = false;
    }

    void clearWakePending() { m_wakePending = false; }

    std::function<void()> onWake; // runs on the GUI thread

private:
    void workerLoop() {
        for (;;) {
            std::shared_ptr<BlockingJob> job;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_cv.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                --m_idle;
                if (m_queue.empty()) return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            try {
                job->work(job->token);
            } catch (...) {
                job->error = std::current_exception();
            }
            job->work = nullptr;
            {
                std::lock_guard lock(m_mutex);
                m_active.erase(std::remove(m_active.begin(), m_active.end(), job), m_active.end());
            }
            {
                std::lock_guard lock(m_doneMutex);
                job->done.store(true, std::memory_order_release);
                m_completed.push_back(job);
            }
            m_doneCv.notify_all();
            wakeGui();
        }
    }

    void wakeGui() {
        if (m_wakePending.exchange(true)) return;
        std::lock_guard lock(m_wakeMutex);
        if (!m_wakeTarget) {
            m_wakePending = false;
            return;
        }
        QMetaObject::invokeMethod(
            m_wakeTarget, [this] { if (onWake) onWake(); }, Qt::QueuedConnection);
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::shared_ptr<BlockingJob>> m_queue;
    std::vector<std::shared_ptr<BlockingJob>> m_active;
    std::vector<std::thread> m_workers;
    int m_idle = 0;
    bool m_stopping = false;

    std::mutex m_doneMutex;
    std::condition_variable m_doneCv;
    std::vector<std::shared_ptr<BlockingJob>> m_completed;

    std::mutex m_wakeMutex;
    QObject* m_wakeTarget = nullptr;
    std::atomic<bool> m_wakePending{false};
};

// The object the event loop drives the scheduler through; a child of the application.
class SchedulerHost : public QObject {
public:
    explicit SchedulerHost(QObject* parent) : QObject(parent) {
        m_timer.setInterval(0);
    }
    ~SchedulerHost() override;
    QTimer m_timer;
};

// The run executing on this OS thread (only the GUI thread ever has one).
thread_local Run* t_current = nullptr;

} // namespace

// ---------------------------------------------------------------------------

class Scheduler {
public:
    static Scheduler& self() {
        // Never destroyed: suspended fibers must not be torn down during static
        // destruction, after Qt is gone.
        static Scheduler* s = new Scheduler;
        return *s;
    }

    Scheduler() {
        pool.onWake = [this] {
            pool.clearWakePending();
            drainCompleted();
            armTimer();
        };
    }

    RunPtr start(Thread* owner, std::function<void()> body, int priority) {
        auto r = std::make_shared<Run>();
        r->self = r;
        r->owner = owner;
        r->body = std::move(body);
        r->priority = priority;
        live.push_back(r);
        ready.push_back(r);
        armTimer();
        return r;
    }

    void kill(const RunPtr& r) {
        if (r->state == Run::State::Done || r->killed) return;
        r->killed = true;
        if (!r->started) {
            // Never ran: nothing to unwind.
            r->state = Run::State::Done;
            ready.erase(std::remove(ready.begin(), ready.end(), r), ready.end());
            finish(r.get());
            return;
        }
        if (r->state == Run::State::Waiting) {
            if (r->job) r->job->token.cancel();
            makeReady(r);
        }
        // Ready: already queued. Running: it is the caller; its next switch point throws.
    }

    void forgetOwner(Thread* owner) {
        for (auto& r : live)
            if (r->owner == owner) r->owner = nullptr;
    }

    void makeReady(const RunPtr& r) {
        r->state = Run::State::Ready;
        ready.push_back(r);
        armTimer();
    }

    int sliceUs(const Run* r) const {
        return static_cast<int>(static_cast<long long>(g_sliceUs) * std::max(1, r->priority) / 5);
    }

    // True while a nested event loop (a modal dialog, a message box) runs on the
    // current fiber's stack: no switch may happen then.
    static bool nestedLoop(const Run* r) {
        return QThread::currentThread()->loopLevel() > r->baseLoopLevel;
    }

    // --- switching ---------------------------------------------------------

    // Every switch between the main context and a fiber goes through here; it keeps
    // the C++ exception state and AddressSanitizer's idea of the stack in step.
    static ctx::fiber switchTo(ctx::fiber&& to, EhGlobals& fromEh, const EhGlobals& toEh,
                               const void* toStackBottom, std::size_t toStackSize,
                               void** fakeStackSave, bool toMain) {
        EhGlobals* eh = ehGlobals();
        fromEh = *eh;
        *eh = toEh;
#ifdef FW_FIBER_ASAN
        __sanitizer_start_switch_fiber(fakeStackSave, toStackBottom, toStackSize);
#else
        (void)toStackBottom;
        (void)toStackSize;
        (void)fakeStackSave;
        (void)toMain;
#endif
        ctx::fiber from = std::move(to).resume();
#ifdef FW_FIBER_ASAN
        const void* fromBottom = nullptr;
        std::size_t fromSize = 0;
        __sanitizer_finish_switch_fiber(fakeStackSave ? *fakeStackSave : nullptr, &fromBottom,
                                        &fromSize);
        if (toMain) { // back in the fiber: we came from the main context
            self().mainStackBottom = fromBottom;
            self().mainStackSize = fromSize;
        }
#endif
        return from;
    }

    // On a fiber's first entry, the counterpart of the finish in switchTo.
    void enteredFiber() {
#ifdef FW_FIBER_ASAN
        __sanitizer_finish_switch_fiber(nullptr, &mainStackBottom, &mainStackSize);
#endif
    }

    // The fiber is about to return to the main context for good.
    void leavingFiber(Run* r) {
        *ehGlobals() = mainEh;
        (void)r;
#ifdef FW_FIBER_ASAN
        // A null save slot lets ASan free the fiber's fake stack.
        __sanitizer_start_switch_fiber(nullptr, mainStackBottom, mainStackSize);
#endif
    }

    // Main context: runs `r` until it reaches a switch point that switches (at the
    // latest once `sliceEnd` has passed), or ends.
    void resume(const RunPtr& rp, Clock::time_point sliceEnd) {
        Run* r = rp.get();
        if (!r->started) {
            r->started = true;
            FiberStack salloc(kStackSize);
            r->stack = salloc.allocate();
            r->cont = ctx::fiber(std::allocator_arg,
                                 ctx::preallocated(r->stack.sp, r->stack.size, r->stack), salloc,
                                 [this, r](ctx::fiber&& main) {
                                     r->mainCont = std::move(main);
                                     enteredFiber();
                                     runBody(r);
                                     leavingFiber(r);
                                     return std::move(r->mainCont);
                                 });
        }
        r->state = Run::State::Running;
        r->sliceEnd = sliceEnd;
        r->baseLoopLevel = QThread::currentThread()->loopLevel();
        t_current = r;
        const char* stackTop = static_cast<const char*>(r->stack.sp);
        void* fake = nullptr;
        r->cont = switchTo(std::move(r->cont), mainEh, r->eh, stackTop - r->stack.size,
                           r->stack.size, &fake, false);
        t_current = nullptr;
        if (!r->cont) {
            r->state = Run::State::Done;
            finish(r);
        }
        armTimer();
    }

    // Fiber: gives control back to the main context; returns when resumed.
    void suspend(Run* r) {
#ifdef FW_FIBER_ASAN
        void** fake = &r->fakeStack;
#else
        void** fake = nullptr;
#endif
        r->mainCont = switchTo(std::move(r->mainCont), r->eh, mainEh, mainStackBottom,
                               mainStackSize, fake, true);
    }

    static void runBody(Run* r) {
        try {
            if (r->body) r->body();
        } catch (const KillUnwind&) {
        } catch (const ctx::detail::forced_unwind&) {
            throw;
        } catch (const std::exception& e) {
            qCritical("fw::Thread %s: run ended by an exception: %s",
                      qUtf8Printable(r->owner ? r->owner->name() : QString()), e.what());
        } catch (...) {
            qCritical("fw::Thread %s: run ended by an exception",
                      qUtf8Printable(r->owner ? r->owner->name() : QString()));
        }
    }

    void finish(Run* r) {
        r->body = nullptr; // its captures are destroyed on the main context
        r->job.reset();
        live.erase(std::remove_if(live.begin(), live.end(),
                                  [r](const RunPtr& p) { return p.get() == r; }),
                   live.end());
    }

    // Main context: runs the ready fibers in turn for one dispatch budget. The first
    // fiber always runs (its slice cut to the budget); a later one only while its whole
    // slice still fits, otherwise it stays first in line for the next dispatch, so that
    // priorities keep their share of time and the event loop never waits past the budget.
    void dispatch() {
        if (t_current || g_mainHolds > 0) return;
        const auto deadline = Clock::now() + kDispatchBudget;
        bool first = true;
        while (!ready.empty()) {
            const RunPtr& next = ready.front();
            if (next->state != Run::State::Ready) {
                ready.pop_front(); // killed before it was started, or queued twice
                continue;
            }
            const auto now = Clock::now();
            const auto sliceEnd = now + std::chrono::microseconds(sliceUs(next.get()));
            if (!first && sliceEnd > deadline) break;
            RunPtr r = std::move(ready.front());
            ready.pop_front();
            first = false;
            resume(r, std::min(sliceEnd, deadline));
        }
        armTimer();
    }

    void drainCompleted() {
        for (auto& job : pool.takeCompleted()) {
            RunPtr r = job->waiter.lock();
            if (r && r->job == job && r->state == Run::State::Waiting) makeReady(r);
        }
    }

    void ensureHost() {
        if (host) return;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) return;
        auto* h = new SchedulerHost(app);
        QObject::connect(&h->m_timer, &QTimer::timeout, h, [this] { onTimer(); });
        host = h;
        pool.setWakeTarget(h);
    }

    void onTimer() {
        if (t_current || g_mainHolds > 0) {
            // A nested event loop on a fiber's stack, or a held main context: no other
            // fiber may run now. The timer is armed again when that fiber gives control
            // back, or when the hold ends.
            if (host) host->m_timer.stop();
            return;
        }
        drainCompleted();
        dispatch();
    }

    void armTimer() {
        if (t_current) return;
        ensureHost();
        if (!host) return;
        if (ready.empty()) host->m_timer.stop();
        else if (!host->m_timer.isActive()) host->m_timer.start();
    }

    // --- blocking work -----------------------------------------------------

    void runBlocking(std::function<void(const CancelToken&)> work) {
        Run* r = t_current;
        std::shared_ptr<BlockingJob> job;
        if (!r) {
            // Main context: other fibers run meanwhile, the event queue is left alone.
            job = pool.submit(std::move(work), {});
            for (;;) {
                drainCompleted();
                if (job->done.load(std::memory_order_acquire)) break;
                if (!ready.empty() && g_mainHolds == 0) dispatch();
                else pool.waitForCompletion(std::chrono::milliseconds(50));
            }
            armTimer();
        } else if (nestedLoop(r) || r->holds > 0) {
            // Inside a modal loop on this fiber, or a held run: nothing else may run, so
            // just wait. No exception is thrown through a modal loop: a killed run gets
            // its work cancelled and unwinds at its first switch point after the loop.
            if (r->killed && std::uncaught_exceptions() == 0 && !nestedLoop(r)) throw KillUnwind{};
            job = pool.submit(std::move(work), {});
            if (r->killed) job->token.cancel();
            pool.waitFor(job);
        } else {
            const bool unwinding = r->killed;
            if (unwinding && std::uncaught_exceptions() == 0) throw KillUnwind{};
            job = pool.submit(std::move(work), r->self);
            if (unwinding) job->token.cancel();
            r->job = job;
            while (!job->done.load(std::memory_order_acquire)) {
                r->state = Run::State::Waiting;
                suspend(r);
                if (r->killed && !unwinding) {
                    job->token.cancel();
                    r->job.reset();
                    throw KillUnwind{};
                }
            }
            r->job.reset();
        }
        if (job->error) std::rethrow_exception(job->error);
    }

    std::deque<RunPtr> ready;
    std::vector<RunPtr> live;
    QPointer<SchedulerHost> host;
    WorkerPool pool;
    EhGlobals mainEh;
    const void* mainStackBottom = nullptr;
    std::size_t mainStackSize = 0;
};

SchedulerHost::~SchedulerHost() { Scheduler::self().pool.setWakeTarget(nullptr); }

// ---------------------------------------------------------------------------

Thread::Thread(QObject* parent, const QString& name) : QObject(parent), m_name(name) {}

Thread::~Thread() {
    Kill();
    Scheduler::self().forgetOwner(this);
}

void Thread::Start() {
    if (isRunning()) return;
    m_current = Scheduler::self().start(this, Run, Priority);
}

void Thread::Kill() {
    if (!m_current) return;
    RunPtr r = std::move(m_current);
    Scheduler::self().kill(r);
}

bool Thread::isRunning() const {
    return m_current && !m_current->killed && m_current->state != Run_::State::Done;
}

bool Thread::isWaiting() const { return isRunning() && m_current->state == Run_::State::Waiting; }

void yieldPoint() {
    Run* r = t_current;
    if (!r) return;
    if (r->killed) {
        // While the run unwinds, switch points neither throw nor switch.
        if (std::uncaught_exceptions() == 0 && !Scheduler::nestedLoop(r)) throw KillUnwind{};
        return;
    }
    if (g_sliceUs > 0 && Clock::now() < r->sliceEnd) return;
    if (Scheduler::nestedLoop(r) || r->holds > 0) return;
    Scheduler& s = Scheduler::self();
    r->state = Run::State::Ready;
    s.ready.push_back(r->self.lock());
    s.suspend(r);
    if (r->killed && std::uncaught_exceptions() == 0) throw KillUnwind{};
}

bool inThread() { return t_current != nullptr; }

SwitchHold::SwitchHold() {
    if (std::this_thread::get_id() != g_mainThread) return;
    if (Run* r = t_current) {
        ++r->holds;
        m_run = r->self;
    } else {
        ++g_mainHolds;
        m_main = true;
    }
}

SwitchHold::~SwitchHold() {
    if (m_main) {
        // Fibers held back may go on.
        if (--g_mainHolds == 0 && std::this_thread::get_id() == g_mainThread)
            Scheduler::self().armTimer();
    } else if (RunPtr r = m_run.lock()) {
        --r->holds;
    }
}

bool switchesHeld() {
    if (Run* r = t_current) return r->holds > 0;
    return std::this_thread::get_id() == g_mainThread && g_mainHolds > 0;
}

Thread* currentThread() { return t_current ? t_current->owner : nullptr; }

void detail::runBlockingImpl(std::function<void(const CancelToken&)> work) {
    Scheduler::self().runBlocking(std::move(work));
}

void runTogether(const std::vector<std::function<void(const CancelToken&)>>& pieces,
                 const CancelToken& token) {
    if (pieces.empty()) return;
    WorkerPool& pool = Scheduler::self().pool;
    std::vector<std::shared_ptr<BlockingJob>> others;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        others.push_back(pool.submit([&piece = pieces[i], token](const CancelToken&) { piece(token); }, {}));
    std::exception_ptr error;
    try {
        pieces.front()(token);
    } catch (...) {
        error = std::current_exception();
    }
    // A piece no worker has taken runs here: waiting for a free worker from inside one
    // could wait for ever.
    for (const auto& job : others) {
        if (pool.takeBack(job)) {
            try {
                job->work(token);
            } catch (...) {
                if (!error) error = std::current_exception();
            }
            job->work = nullptr;
        } else {
            pool.waitFor(job);
            if (job->error && !error) error = job->error;
        }
    }
    if (error) std::rethrow_exception(error);
}

int workerThreadCount() { return Scheduler::self().pool.threadCount(); }

void runSideBySide(std::vector<std::function<void()>> tasks, int sideBySide,
                   std::function<TaskRange()> urgent) {
    if (tasks.empty()) return;
    // Shared with the lanes: a killed caller's frame is gone before they have unwound.
    struct Lanes {
        std::vector<std::function<void()>> tasks;
        std::function<TaskRange()> urgent;
        // Touched on the GUI thread only.
        std::vector<bool> begun;
        std::size_t next = 0; // no task before it is still to begin
        std::mutex mutex;
        std::condition_variable ended;
        int running = 0;

        // The task to begin now, or tasks.size() when every one has begun.
        std::size_t take() {
            const std::size_t n = tasks.size();
            if (urgent) {
                const auto [first, last] = urgent();
                for (std::size_t i = first; i < std::min(last, n); ++i)
                    if (!begun[i]) return begin(i);
            }
            while (next < n && begun[next]) ++next;
            return next < n ? begin(next) : n;
        }
        std::size_t begin(std::size_t i) {
            begun[i] = true;
            return i;
        }
    };
    auto lanes = std::make_shared<Lanes>();
    lanes->tasks = std::move(tasks);
    lanes->urgent = std::move(urgent);
    lanes->begun.assign(lanes->tasks.size(), false);
    const int count = std::clamp(sideBySide, 1, static_cast<int>(lanes->tasks.size()));
    Thread* caller = currentThread();
    std::vector<std::unique_ptr<Thread>> threads;
    for (int k = 0; k < count; ++k) {
        auto t = std::make_unique<Thread>(nullptr, QStringLiteral("sideBySide"));
        t->Priority = caller ? caller->Priority : 5;
        t->Run = [lanes] {
            struct Ended {
                Lanes& l;
                ~Ended() {
                    std::lock_guard lock(l.mutex);
                    --l.running;
                    l.ended.notify_all();
                }
            } ended{*lanes};
            for (std::size_t i = lanes->take(); i < lanes->tasks.size(); i = lanes->take()) lanes->tasks[i]();
        };
        {
            std::lock_guard lock(lanes->mutex);
            ++lanes->running;
        }
        t->Start();
        threads.push_back(std::move(t));
    }
    // The wait is blocking work of its own, so the lanes run meanwhile; a kill cancels it.
    runBlocking([lanes](const CancelToken& token) {
        std::unique_lock lock(lanes->mutex);
        while (lanes->running > 0 && !token.isCancelled())
            lanes->ended.wait_for(lock, std::chrono::milliseconds(20));
    });
}

bool runThreadsUntilIdle(int maxMilliseconds) {
    if (t_current) return false;
    Scheduler& s = Scheduler::self();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        s.drainCompleted();
        s.dispatch();
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
        s.drainCompleted();
        if (s.live.empty()) return true;
        const qint64 left = maxMilliseconds - clock.elapsed();
        if (left <= 0) return false;
        if (s.ready.empty()) {
            if (QCoreApplication::instance()) {
                // Sleep until an event, a worker or the guard timer wakes the loop.
                QTimer guard;
                guard.setSingleShot(true);
                guard.start(static_cast<int>(std::min<qint64>(left, 10)));
                QCoreApplication::processEvents(QEventLoop::AllEvents |
                                                QEventLoop::WaitForMoreEvents);
            } else {
                s.pool.waitForCompletion(std::chrono::milliseconds(std::min<qint64>(left, 10)));
            }
        }
    }
}

int liveRunCount() { return static_cast<int>(Scheduler::self().live.size()); }

void shutdownThreads() {
    if (t_current) return; // only the main context can shut down
    Scheduler& s = Scheduler::self();
    s.pool.cancelAll();
    for (const RunPtr& r : std::vector<RunPtr>(s.live)) s.kill(r);
    // Let the killed runs unwind. A run that swallows the unwinding and keeps going is
    // given up on after a while.
    QElapsedTimer clock;
    clock.start();
    while (!s.live.empty() && clock.elapsed() < 3000) {
        s.drainCompleted();
        if (!s.ready.empty()) s.dispatch();
        else s.pool.waitForCompletion(std::chrono::milliseconds(10));
    }
    s.pool.stop();
    s.drainCompleted();
}

void setTimeSliceMicroseconds(int us) { g_sliceUs = us < 0 ? kDefaultSliceUs : us; }

int timeSliceMicroseconds() { return g_sliceUs; }

} // namespace fw
