/*
 * Provides the process-wide time source: the system's clocks by default, or an installed one. The
 * manual clock's sleepers wait on a condition variable until its time reaches their deadline or a
 * stop is requested.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

int64_t SystemClock::monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::wallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool SystemClock::sleepFor(int64_t ms, const std::stop_token& st) {
    if (ms > 0) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        // Nothing ever notifies cv except a stop request, so this returns at the deadline or on stop.
        cv.wait_for(lock, st, std::chrono::milliseconds(ms), [] { return false; });
    }
    // A zero or negative sleep returns at once but still reports a stop.
    return !st.stop_requested();
}

ManualClock::ManualClock(int64_t startWallMs) : wallBase_(startWallMs) {}

bool ManualClock::sleepFor(int64_t ms, const std::stop_token& st) {
    // The deadline is fixed on entry: at time 100, a sleep of 50 ends once the clock reads 150.
    return sleepUntil(mono_.load() + (ms > 0 ? ms : 0), st);
}

bool ManualClock::sleepUntil(int64_t monoMs, const std::stop_token& st) {
    std::unique_lock lock(m_);
    cv_.wait(lock, st, [&] { return mono_.load() >= monoMs; });
    return !st.stop_requested();
}

void ManualClock::advance(int64_t ms) {
    {
        // Changed under the sleepers' mutex; otherwise a sleeper between its check and its wait
        // could miss the wake-up.
        std::lock_guard lock(m_);
        mono_.fetch_add(ms);
    }
    cv_.notify_all();
}

void ManualClock::set(int64_t monoMs) {
    {
        std::lock_guard lock(m_);
        mono_.store(monoMs);
    }
    cv_.notify_all();
}

namespace {
SystemClock& systemClock() {
    static SystemClock c;
    return c;
}
std::atomic<Clock*> installed{nullptr};
}  // namespace

Clock& clock() {
    // Acquire pairs with the release in setClock, so a newly installed clock is seen fully
    // constructed.
    Clock* c = installed.load(std::memory_order_acquire);
    return c ? *c : systemClock();
}

void setClock(Clock* c) { installed.store(c, std::memory_order_release); }

}  // namespace platform
