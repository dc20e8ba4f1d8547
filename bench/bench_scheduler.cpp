// Cost of the cooperative scheduler's switch points.
//   bench_scheduler [iterations]

#include "platform/Thread.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double nsPer(Clock::duration d, long long n) {
    return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(n);
}

// A switch point whose slice is not used up: it only checks the clock.
double nonSwitching(long long n) {
    fw::setTimeSliceMicroseconds(60'000'000);
    fw::Thread t;
    Clock::duration took{};
    t.Run = [&] {
        const auto start = Clock::now();
        for (long long i = 0; i < n; ++i) fw::yieldPoint();
        took = Clock::now() - start;
    };
    t.Start();
    fw::runThreadsUntilIdle(600000);
    return nsPer(took, n);
}

// A switch point on the main context (no run): the cheapest case.
double onMainContext(long long n) {
    const auto start = Clock::now();
    for (long long i = 0; i < n; ++i) fw::yieldPoint();
    return nsPer(Clock::now() - start, n);
}

// Two fibers ping-ponging with time slice 0: every switch point switches
// (fiber -> scheduler -> the other fiber).
double switching(long long n) {
    fw::setTimeSliceMicroseconds(0);
    fw::Thread a, b;
    auto body = [n] {
        for (long long i = 0; i < n; ++i) fw::yieldPoint();
    };
    a.Run = body;
    b.Run = body;
    const auto start = Clock::now();
    a.Start();
    b.Start();
    fw::runThreadsUntilIdle(600000);
    return nsPer(Clock::now() - start, 2 * n);
}

// Starting a run that returns at once (fiber and stack creation included).
double startRun(long long n) {
    fw::Thread t;
    t.Run = [] {};
    const auto start = Clock::now();
    for (long long i = 0; i < n; ++i) {
        t.Start();
        fw::runThreadsUntilIdle(600000);
    }
    return nsPer(Clock::now() - start, n);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long n = argc > 1 ? std::atoll(argv[1]) : 10'000'000;

    std::printf("switch point, main context:         %8.1f ns/op\n", onMainContext(n));
    std::printf("switch point, no switch (in fiber): %8.1f ns/op\n", nonSwitching(n));
    std::printf("switch point that switches:         %8.1f ns/op\n", switching(n / 10));
    std::printf("start + finish of an empty run:     %8.1f ns/op\n", startRun(n / 1000));
    fw::shutdownThreads();
    return 0;
}
