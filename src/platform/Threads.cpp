#include "platform/Threads.h"

#include <pthread.h>

#include "platform/Clock.h"

namespace platform {

namespace {
thread_local std::string threadName;
// The process's first thread (static initialisation runs on it) until the host marks another.
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};

std::mutex worldMutex;
thread_local int worldDepth = 0;

// With a manual clock the operating system cannot time a wait, so waits run in short real
// slices and look at the installed clock in between.
constexpr auto kManualSlice = std::chrono::milliseconds(1);
}  // namespace

void setCurrentThreadName(const std::string& name) {
    threadName = name;
    // The kernel keeps at most 15 bytes; our own copy keeps the whole name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

std::string currentThreadName() {
    if (!threadName.empty()) return threadName;
    char buf[16] = {};
    if (pthread_getname_np(pthread_self(), buf, sizeof buf) == 0) return buf;
    return {};
}

void markMainThread() { mainThreadId.store(std::this_thread::get_id()); }

bool isMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }

void sleepMs(int64_t ms) { clock().sleepFor(ms, std::stop_token{}); }

Thread::Thread(std::string name, std::function<void(std::stop_token)> body)
    : t_([name = std::move(name), body = std::move(body)](std::stop_token st) {
          setCurrentThreadName(name);
          body(std::move(st));
      }) {}

bool Monitor::wait(std::unique_lock<std::mutex>& lock, int64_t ms) { return wait(lock, ms, std::stop_token{}); }

bool Monitor::wait(std::unique_lock<std::mutex>& lock, int64_t ms, std::stop_token st) {
    if (ms <= 0 || st.stop_requested()) return false;
    const uint64_t seen = pulses_.load();
    auto pulsed = [&] { return pulses_.load() != seen; };
    Clock& c = clock();
    if (c.realTime()) return cv_.wait_for(lock, st, std::chrono::milliseconds(ms), pulsed);
    const int64_t deadline = c.monotonicMs() + ms;
    while (true) {
        if (cv_.wait_for(lock, st, kManualSlice, pulsed)) return true;
        if (st.stop_requested() || c.monotonicMs() >= deadline) return false;
    }
}

void Monitor::pulse() {
    pulses_.fetch_add(1);
    cv_.notify_one();
}

void Monitor::pulseAll() {
    pulses_.fetch_add(1);
    cv_.notify_all();
}

WorldGuard::WorldGuard() {
    if (worldDepth == 0) worldMutex.lock();
    ++worldDepth;
}

WorldGuard::~WorldGuard() {
    if (--worldDepth == 0) worldMutex.unlock();
}

bool holdsWorldLock() { return worldDepth > 0; }

namespace {
// Lets go of the world lock for the length of wait() and takes it back as deep as it was.
template <class Wait>
bool releasingWorld(Wait wait, std::unique_lock<std::mutex>* monitorLock) {
    const int depth = worldDepth;
    if (depth > 0) {
        worldDepth = 0;
        worldMutex.unlock();
    }
    const bool ok = wait();
    if (depth > 0) {
        // Never wait for the world while holding the monitor: the world's holder may be about
        // to take the monitor to pulse it.
        if (monitorLock) monitorLock->unlock();
        worldMutex.lock();
        worldDepth = depth;
        if (monitorLock) monitorLock->lock();
    }
    return ok;
}
}  // namespace

bool waitReleasingWorld(int64_t ms, std::stop_token st) {
    return releasingWorld([&] { return clock().sleepFor(ms, st); }, nullptr);
}

bool waitReleasingWorld(Monitor& m, std::unique_lock<std::mutex>& lock, int64_t ms, std::stop_token st) {
    return releasingWorld([&] { return m.wait(lock, ms, st); }, &lock);
}

}  // namespace platform
