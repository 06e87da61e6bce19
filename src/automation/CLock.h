#pragma once
#include <stop_token>

namespace platform {
class Monitor;
}

// Timed pauses of the quest task, keyed by the request it has just sent. Nothing signals a
// slot, so every wait lasts its full time; the world lock is let go meanwhile. A wait given the
// default token ends at once when the calling thread is asked to stop, and then throws
// platform::Stopped.
class CLock {
public:
    CLock() = default;

    // Waits ms on the slot of the request id; an id without a slot returns at once.
    static void waitFor(int requestId, int ms, std::stop_token st = {});
    // Waits ms on the general slot.
    static void waitGeneral(int ms, std::stop_token st = {});

private:
    static void waitOn(platform::Monitor& slot, int ms, std::stop_token st);
};
