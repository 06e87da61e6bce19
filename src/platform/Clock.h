#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

namespace platform {

// The one source of time. Tests and headless runs install a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t monotonicMs() = 0;  // platform tick count
    virtual int64_t wallMs() = 0;       // milliseconds since the Unix epoch (UTC)
    // Blocks until monotonicMs() has moved on by ms (or the token is stopped); false when stopped.
    virtual bool sleepFor(int64_t ms, const std::stop_token& st) = 0;
    // Blocks until monotonicMs() has reached monoMs (or the token is stopped); false when stopped.
    virtual bool sleepUntil(int64_t monoMs, const std::stop_token& st) { return sleepFor(monoMs - monotonicMs(), st); }
    // True when time runs by itself (waits may then use the operating system's timers).
    virtual bool realTime() const { return false; }
};

class SystemClock final : public Clock {
public:
    int64_t monotonicMs() override;
    int64_t wallMs() override;
    bool sleepFor(int64_t ms, const std::stop_token& st) override;
    bool realTime() const override { return true; }
};

// Time that moves only when told to; the wall clock starts at a fixed date.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startWallMs = 1767225600000LL);  // 2026-01-01 UTC
    int64_t monotonicMs() override { return mono_.load(); }
    int64_t wallMs() override { return wallBase_ + mono_.load(); }
    bool sleepFor(int64_t ms, const std::stop_token& st) override;
    bool sleepUntil(int64_t monoMs, const std::stop_token& st) override;
    void advance(int64_t ms);   // wakes sleepers whose time has come
    void set(int64_t monoMs);
private:
    std::atomic<int64_t> mono_{0};
    std::mutex m_;
    std::condition_variable_any cv_;
    int64_t wallBase_;
};

Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock* c);

inline int64_t nowMs() { return clock().monotonicMs(); }
inline int64_t wallClockMs() { return clock().wallMs(); }

}  // namespace platform
