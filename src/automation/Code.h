#pragma once
#include <memory>
#include <string>

class Auto;

// The automation controller.
class Code {
public:
    static inline std::shared_ptr<Auto> currentTask;  // the running task
    // The speed chat command: while on, the own character moves at fakeSpeed.
    static inline bool fakeSpeedOn = false;
    static inline int fakeSpeed = 0;

    // Once per fixed step, after everything else of the step.
    static void autoTick();
    // Stops the automation worker.
    static void stopAuto();
    // True when a public-chat text was a chat command and was consumed (nothing is sent).
    static bool parseChatCommand(const std::string& text);
    // Starts the walk of the own character to the map; returns at once.
    static void travelToMap(int mapId);
};
