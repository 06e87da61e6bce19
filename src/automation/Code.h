#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/Threads.h"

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
    // Starts the walk to that exit of the current map and the map change; returns at once.
    static void travelToWaypoint(int exitIndex);

    static inline int nextMapDelay = 1;  // ms between two steps of map travel
    // Sleeps the calling thread (letting go of the world lock meanwhile when it holds it); a
    // negative ms returns at once, and so does a stop request.
    static void sleep(int ms, std::stop_token st = {});

private:
    // The travel threads started, each with the flag it raises when its walk is over. Reached
    // under the world lock; finished ones are joined when the next one starts.
    struct TravelThread {
        platform::Thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    static inline std::vector<TravelThread> travelThreads;
    static void startTravel(std::function<void(std::stop_token)> walk);
};
