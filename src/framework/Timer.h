#pragma once
#include <cstdint>

class IActionListener;

// One delayed action for the game screen; a new schedule replaces the pending one.
class Timer {
public:
    static inline int actionId = 0;
    static inline int64_t dueTime = 0;  // platform tick count, ms
    static inline bool pending = false;

    // The listener is not kept: the action always goes to the game screen.
    static void schedule(IActionListener* listener, int actionId, int64_t delayMs);
    // Each canvas update: runs the action once its due time has passed.
    static void update();
};
