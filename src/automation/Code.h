#pragma once
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/Threads.h"

class Auto;
class AutoTask;
class Buff;
class TanSat;
class mGraphics;

// The automation controller: the task stack and its worker thread, the per-character
// settings, the travel and auto-chat threads.
//
// Threads: the worker, travel and auto-chat threads run game code under the world lock and
// wait only through Code::sleep and the platform's world waits; a stop request ends such a
// wait at once and Code::sleep then throws Stopped, which unwinds the thread without sending
// anything more. The thread lists and the task stack are touched under the world lock.
class Code {
public:
    // Thrown by sleep on a stopped thread; no std::exception, so that no step's catch takes it.
    using Stopped = platform::Stopped;

    static inline std::shared_ptr<Auto> currentTask;  // the running task, top of the stack
    // The only instances of the three task kinds; a start reuses its kind's.
    static std::shared_ptr<TanSat> tanSat();
    static std::shared_ptr<AutoTask> autoTask();
    static std::shared_ptr<Buff> buff();
    static inline std::vector<int> visitedZones;  // zones the zone-change steps have been to
    static inline int64_t lastZoneForgetTime = 0;  // ms: the last visited zone forgotten; 0 none yet

    // The speed chat command: while on, the own character moves at fakeSpeed.
    static inline bool fakeSpeedOn = false;
    static inline int fakeSpeed = 0;

    // The worker loop runs while set, and the own character whose settings are in memory.
    static inline std::atomic<bool> isRunning{false};
    static inline std::atomic<int> charId{0};
    // ms: the zone-change steps wait until 10 s after it; the map contents set it.
    static inline std::atomic<int64_t> lastZoneChangeTime{0};
    // The auto-chat thread repeats the chat file while set.
    static inline std::atomic<bool> isAutoChat{false};
    // The auto-chat text; a relative path is in the working folder.
    static inline std::string chatFilePath = "dolvarin.txt";

    // Starts the worker unless it runs; every call saves the settings of the character before
    // and loads those of the own character.
    static void startAuto();
    // The worker's body: one task step every 100 ms, start to start, while isRunning.
    static void execute(std::stop_token st);
    // Pushes the task on the stack.
    static void beginTask(const std::shared_ptr<Auto>& task);
    static void startTanSat(int templateId, int value);
    static void startAutoTask(const std::string& weaponKind, int levelLimit);
    static void startBuff(bool revive, bool buff);
    // Drops the task stack and replaces the worker by a new one (which ends at once after
    // stopAuto). Main thread: the old worker is asked to stop, not waited for.
    static void endAuto();
    // Stops the worker (the task stays) and saves the settings. Main thread, under the world
    // lock (the settings are the worker's too), no waiting.
    static void stopAuto();
    // Once per fixed step: a dead own character wakes a travel's wait for a map change.
    static void autoTick();

    // The seven automation settings under the character's keys; both buff files become "-2".
    static void saveAutoSettings(int id);
    // The own character's settings into the Char statics; a missing record gives the default.
    static void loadAutoSettings();

    // "[BOT] " and the text as a paged speech bubble over the own character for 300 ticks.
    static void show(const std::string& text);
    // The first line of the info column; nothing yet.
    static void paintAutoInfo(mGraphics& g);
    // True when a public-chat text was a chat command and was consumed (nothing is sent).
    // Main thread, under the world lock (CodeChat.cpp).
    static bool parseChatCommand(const std::string& text);
    // Starts the walk to the own character's focus on its own thread, unless one still runs.
    static void walkToFocus();
    // Starts the walk of the own character to the map; returns at once.
    static void travelToMap(int mapId);
    // Starts the walk to that exit of the current map and the map change; returns at once.
    static void travelToWaypoint(int exitIndex);
    // Asks every travel thread to stop and waits for it to end. Call without the world lock.
    static void stopTravel();
    // At quit, without the world lock: stops the worker, the chat and travel threads and waits
    // a bounded time for each to end.
    static void stopThreads();

    // Walks the own character where the server lets it die, and asks for it (command 36).
    static void killSelf();
    // The first standing surface at or below (x, y) in 12 px steps, down to the map's bottom;
    // without one the top of y's tile row.
    static int findGroundY(int x, int y);
    // Some item of the own bag has that template.
    static bool hasItemInBag(int templateId);

    // Switches the auto chat on (a thread starts unless one runs) or off.
    static void setAutoChat(bool on);
    // The auto-chat thread's body: the chat file as one public line every 5 s while isAutoChat.
    static void autoChatLoop(std::stop_token st);
    // The chat file made one sendable line: at most 64 KiB read, line breaks and tabs one
    // blank each, other control characters dropped, bad UTF-8 replaced, cut to 32,767 bytes.
    // nullopt when the file cannot be read.
    static std::optional<std::string> readChatLine(const std::string& path);

    // The record store's bool form: true is stored as 0.
    static bool isZero(int value) { return value == 0; }
    static int negate(bool value) { return value ? 0 : 1; }

    static inline int nextMapDelay = 1;  // ms between two steps of map travel
    // Sleeps the calling thread, letting go of the world lock meanwhile; a negative ms returns
    // at once. Throws Stopped when the thread (or st) is asked to stop.
    static void sleep(int ms, std::stop_token st = {});

private:
    // A thread with the flag it raises as the last thing it does, once it holds no world lock.
    struct Job {
        platform::Thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    static Job startJob(const std::string& name, std::function<void(std::stop_token)> body);
    // Joins the ended threads of the list.
    static void reap(std::vector<Job>& jobs);
    // Asks the worker to stop and keeps it in stoppedWorkers until it ends.
    static void letWorkerGo();
    static void startWorker();
    static void startTravel(std::function<void(std::stop_token)> walk);

    static inline std::optional<Job> worker;
    static inline std::vector<Job> stoppedWorkers;  // asked to stop, kept until they end
    static inline std::vector<Job> travelThreads;
    static inline std::optional<Job> chatThread;
    static inline std::optional<Job> focusWalk;
    static inline bool chatRunning = false;  // the chat thread is in its loop (world lock)
};
