#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace platform {

// Thread names: the main thread is named "Main" by the application.
void setCurrentThreadName(const std::string& name);
std::string currentThreadName();
void markMainThread();   // called once by the host on the thread that runs the entry points
bool isMainThread();     // before markMainThread: the process's first thread

// Sleeps ms on the installed clock (a ManualClock sleeper wakes when time is advanced past it).
// Code that holds the world lock uses waitReleasingWorld instead.
void sleepMs(int64_t ms);

// The calling thread's stop token: a platform::Thread's own, else one that never stops.
std::stop_token currentStopToken();
// A token that can be stopped but never is: for a wait that its thread's stop must not cut
// short (a mailbox request, which would be left half-served).
std::stop_token noStop();

// Thrown by a wait helper's caller on a stopped thread to unwind it; no std::exception, so that
// no catch of failures takes it. A platform::Thread's body ends quietly on it.
struct Stopped {};

// A named thread with a stop token (std::jthread joins on destruction). Its token is the
// thread's current one. A world thread runs game code under the world lock and waits only
// through the helpers below; a headless run with a manual clock moves the clock only while
// every world thread is parked in such a wait or has ended.
class Thread {
public:
    enum class Kind { Plain, World };
    Thread() = default;
    Thread(std::string name, std::function<void(std::stop_token)> body, Kind kind = Kind::Plain);
    Thread(Thread&&) noexcept = default;
    Thread& operator=(Thread&&) noexcept = default;
    ~Thread() = default;
    void requestStop() { t_.request_stop(); }
    bool joinable() const { return t_.joinable(); }
    void join() { if (t_.joinable()) t_.join(); }
    void detach() { if (t_.joinable()) t_.detach(); }
    std::stop_token stopToken() const { return t_.get_stop_token(); }
private:
    std::jthread t_;
};

// A monitor: lock, wait with time-out, pulse and pulse-all. Time-outs follow the installed clock.
class Monitor {
public:
    std::mutex& mutex() { return m_; }
    // Waits up to ms (nothing when ms <= 0) for a pulse or a stop request; true when pulsed,
    // false on time-out or stop. The caller holds `lock` on mutex(); as with any monitor, a
    // waiter re-checks its condition after waking.
    bool wait(std::unique_lock<std::mutex>& lock, int64_t ms);
    bool wait(std::unique_lock<std::mutex>& lock, int64_t ms, std::stop_token st);
    // The same until the installed clock reaches deadline.
    bool waitUntil(std::unique_lock<std::mutex>& lock, int64_t deadline, std::stop_token st);
    // Pulse while holding mutex(), so that no waiter between its check and its wait misses it.
    void pulse();
    void pulseAll();
private:
    std::mutex m_;
    std::condition_variable_any cv_;
    std::atomic<uint64_t> pulses_{0};
    friend struct MonitorPulses;
};

// The world lock serialises game state between the main thread and the automation and
// travel threads. It is recursive so that nested game calls on one thread work.
class WorldGuard {
public:
    WorldGuard();   // takes the world lock; nests on one thread
    ~WorldGuard();
    WorldGuard(const WorldGuard&) = delete;
    WorldGuard& operator=(const WorldGuard&) = delete;
};
bool holdsWorldLock();  // the calling thread holds it at least once

// For a thread that holds the world lock: releases it fully, sleeps up to ms (returning early
// when the stop token is triggered), then takes it back as deep as before. A token that cannot
// stop (the default) stands for the calling thread's own. Returns false when stopped.
bool waitReleasingWorld(int64_t ms, std::stop_token st = {});
// The same around a monitor wait: the caller holds `lock` on m.mutex() (and perhaps the world
// lock); the world lock is let go for the wait and taken back before the monitor's mutex, so
// that a thread holding the world lock can take the monitor to pulse it. True when pulsed.
bool waitReleasingWorld(Monitor& m, std::unique_lock<std::mutex>& lock, int64_t ms, std::stop_token st = {});

// For a thread that may hold the world lock: lets go of it fully while fn runs (a file read
// that may block), then takes it back as deep as before, also when fn throws. fn touches no game
// state.
void runReleasingWorld(const std::function<void()>& fn);

// World threads started and not yet ended.
int worldThreadCount();
// Blocks (for at most boundMs of real time) until every world thread is parked in a wait that
// is not yet due (its time on the installed clock has not come, it has not been pulsed or
// stopped) or has ended. False when the bound ran out.
bool awaitWorldThreadsParked(int64_t boundMs);

}  // namespace platform
