#include "platform/Threads.h"

#include <pthread.h>

#include <list>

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

thread_local std::stop_token currentToken;

// A world thread's wait, as the headless host sees it.
struct Parking {
    bool started = false;  // the body runs (until then the thread counts as busy)
    bool parked = false;   // inside a wait
    int64_t deadline = 0;  // on the installed clock
    const Monitor* monitor = nullptr;
    uint64_t seenPulses = 0;
    std::stop_token st;
};
// Never destroyed: a thread may still end while the process exits.
std::mutex& parkingMutex = *new std::mutex;
std::list<Parking>& parkings = *new std::list<Parking>;  // one per live world thread; nodes stay put
thread_local Parking* myParking = nullptr;
}  // namespace

struct MonitorPulses {
    static uint64_t of(const Monitor& m) { return m.pulses_.load(); }
};

namespace {
// Runs wait() marked as parked when the calling thread is a world thread. The caller of a
// monitor wait holds the monitor's mutex, so no pulse falls between the count read here and
// the one the wait reads.
// The wait must end at the same deadline: the clock may move between the two (the host moves it
// as soon as this thread counts as parked), and a wait timed from a later reading would still
// sleep when the host already sees it as due.
template <class Wait>
bool parked(int64_t deadline, const Monitor* monitor, const std::stop_token& st, Wait wait) {
    if (!myParking) return wait();
    {
        std::lock_guard lock(parkingMutex);
        myParking->parked = true;
        myParking->deadline = deadline;
        myParking->monitor = monitor;
        myParking->seenPulses = monitor ? MonitorPulses::of(*monitor) : 0;
        myParking->st = st;
    }
    struct Unpark {
        ~Unpark() {
            std::lock_guard lock(parkingMutex);
            myParking->parked = false;
        }
    } unpark;
    return wait();
}

const std::stop_token& orCurrent(const std::stop_token& st) { return st.stop_possible() ? st : currentToken; }
}  // namespace

std::stop_token currentStopToken() { return currentToken; }

std::stop_token noStop() {
    static std::stop_source never;
    return never.get_token();
}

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

void sleepMs(int64_t ms) {
    const std::stop_token never;
    const int64_t until = clock().monotonicMs() + (ms > 0 ? ms : 0);
    parked(until, nullptr, never, [&] { return clock().sleepUntil(until, never); });
}

Thread::Thread(std::string name, std::function<void(std::stop_token)> body, Kind kind) {
    // A world thread is counted from here, so that the host never sees it as not yet started.
    Parking* parking = nullptr;
    if (kind == Kind::World) {
        std::lock_guard lock(parkingMutex);
        parking = &parkings.emplace_back();
    }
    t_ = std::jthread([name = std::move(name), body = std::move(body), parking](std::stop_token st) {
        setCurrentThreadName(name);
        currentToken = st;
        if (parking) {
            std::lock_guard lock(parkingMutex);
            parking->started = true;
            myParking = parking;
        }
        struct Ended {
            Parking* parking;
            ~Ended() {
                if (!parking) return;
                std::lock_guard lock(parkingMutex);
                myParking = nullptr;
                parkings.remove_if([this](const Parking& p) { return &p == parking; });
            }
        } ended{parking};
        try {
            body(std::move(st));
        } catch (const Stopped&) {
        }
    });
}

bool Monitor::wait(std::unique_lock<std::mutex>& lock, int64_t ms) { return wait(lock, ms, std::stop_token{}); }

bool Monitor::wait(std::unique_lock<std::mutex>& lock, int64_t ms, std::stop_token st) {
    return waitUntil(lock, clock().monotonicMs() + ms, st);
}
bool Monitor::waitUntil(std::unique_lock<std::mutex>& lock, int64_t deadline, std::stop_token st) {
    Clock& c = clock();
    const int64_t ms = deadline - c.monotonicMs();
    if (ms <= 0 || st.stop_requested()) return false;
    const uint64_t seen = pulses_.load();
    auto pulsed = [&] { return pulses_.load() != seen; };
    if (c.realTime()) return cv_.wait_for(lock, st, std::chrono::milliseconds(ms), pulsed);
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

// A manual clock may run ahead while the world is held and be set back before the holder lets go
// (a test's gate lets the network catch up that way). A wait that woke in that stretch finds,
// with the world taken back, that its time has not come yet, and waits on.
bool setBackBeforeDue(int64_t until) {
    Clock& c = clock();
    return !c.realTime() && c.monotonicMs() < until;
}

bool waitReleasingWorld(int64_t ms, std::stop_token st) {
    const std::stop_token& token = orCurrent(st);
    const int64_t until = clock().monotonicMs() + (ms > 0 ? ms : 0);
    for (;;) {
        const bool ok = releasingWorld(
            [&] { return parked(until, nullptr, token, [&] { return clock().sleepUntil(until, token); }); }, nullptr);
        if (!ok || token.stop_requested() || !setBackBeforeDue(until)) return ok;
    }
}

bool waitReleasingWorld(Monitor& m, std::unique_lock<std::mutex>& lock, int64_t ms, std::stop_token st) {
    const std::stop_token& token = orCurrent(st);
    const int64_t until = clock().monotonicMs() + (ms > 0 ? ms : 0);
    const uint64_t seen = MonitorPulses::of(m);
    for (;;) {
        const bool pulsed = releasingWorld(
            [&] { return parked(until, &m, token, [&] { return m.waitUntil(lock, until, token); }); }, &lock);
        // A pulse while the world was taken back counts too.
        if (pulsed || MonitorPulses::of(m) != seen) return true;
        if (token.stop_requested() || !setBackBeforeDue(until)) return false;
    }
}

void runReleasingWorld(const std::function<void()>& fn) {
    struct Released {
        int depth = worldDepth;
        Released() {
            if (depth == 0) return;
            worldDepth = 0;
            worldMutex.unlock();
        }
        ~Released() {
            if (depth == 0) return;
            worldMutex.lock();
            worldDepth = depth;
        }
    } released;
    fn();
}

int worldThreadCount() {
    std::lock_guard lock(parkingMutex);
    return static_cast<int>(parkings.size());
}

bool awaitWorldThreadsParked(int64_t boundMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        {
            std::lock_guard lock(parkingMutex);
            const int64_t now = clock().monotonicMs();
            bool all = true;
            for (const Parking& p : parkings) {
                const bool due = p.st.stop_requested() || now >= p.deadline ||
                                 (p.monitor && MonitorPulses::of(*p.monitor) != p.seenPulses);
                if (!p.started || !p.parked || due) {
                    all = false;
                    break;
                }
            }
            if (all) return true;
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

}  // namespace platform
