#pragma once
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/Threads.h"

class Auto;
class mGraphics;

// The automation controller.
class Code {
public:
    static inline std::shared_ptr<Auto> currentTask;  // the running task
    // The speed chat command: while on, the own character moves at fakeSpeed.
    static inline bool fakeSpeedOn = false;
    static inline int fakeSpeed = 0;

    // The worker has been started (once per run), and the own character it plays for.
    static inline std::atomic<bool> isRunning{false};
    static inline std::atomic<int> charId{0};
    // ms: the zone-change steps wait until 10 s after it; the map contents set it.
    static inline std::atomic<int64_t> lastZoneChangeTime{0};

    // Starts the worker the first time; every call takes the own character and its settings.
    static void startAuto();
    // "[BOT] " and the text as a speech bubble over the own character for 300 ticks.
    static void show(const std::string& text);
    // Ends the own character's life to return to the village. A forward piece: nothing yet.
    static void killSelf();
    // The first line of the info column; nothing yet.
    static void paintAutoInfo(mGraphics& g);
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
    // Asks every travel thread to stop and waits for it to end. Call without the world lock.
    static void stopTravel();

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
