#pragma once
#include <memory>

class Auto;

// The automation controller.
class Code {
public:
    static inline std::shared_ptr<Auto> currentTask;  // the running task

    // Once per fixed step, after everything else of the step.
    static void autoTick();
    // Stops the automation worker.
    static void stopAuto();
};
