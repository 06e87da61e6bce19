#pragma once
#include <cstdint>
#include <string>

// The device location reader: the last known position as two texts, "" until one is known.
// Its two routines wait on the platform clock; Main resumes them each fixed step through tick.
class GPS {
public:
    static inline std::string Latitude;
    static inline std::string Longitude;

    static constexpr int64_t kStartWaitMs = 1000;  // between two looks at a starting service
    static constexpr int kStartWaits = 20;          // looks before giving up
    static constexpr int64_t kPollWaitMs = 5000;    // between two readings once running

    enum class Phase { Idle, Starting, Polling, Ended };

    // Once, when the client starts: runs startLocation.
    static void onStart();
    // Resumes the routine whose wait has passed.
    static void tick();
    static Phase phase() { return phase_; }
    // Back to before onStart with both texts "".
    static void reset();

private:
    // Starts the service, then looks at its status once a second until it leaves initialising
    // or the waits run out; a service that started (or stopped) gives the first position and
    // begins pollLocation.
    static void startLocation();
    static void lookAtStart();
    // Every 5 s: the position again while the service runs.
    static void pollLocation();
    static void storeLocation();

    static inline Phase phase_ = Phase::Idle;
    static inline int count_ = 0;
    static inline int64_t wakeAtMs_ = 0;
};
