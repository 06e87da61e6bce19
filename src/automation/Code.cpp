/*
 * Runs the automation tasks on a worker thread, and the walks and the auto chat on threads of
 * their own, all under the world lock except while they wait. Tasks form a stack linked through
 * next, with currentTask on top; the worker reads the top anew for each step, so a task can be
 * started without a new thread. Beginning a task does not start the worker, which is startAuto's
 * part. Stopping is a request: the thread unwinds from its wait and raises its done flag, and its
 * Job is joined later.
 */
#include "automation/Code.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "automation/Auto.h"
#include "automation/AutoTask.h"
#include "automation/Buff.h"
#include "automation/TanSat.h"
#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "ui/ChatPopup.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {
constexpr int kStepMs = 100;            // worker period, start to start
constexpr int kChatPauseMs = 5000;      // between two auto-chat lines
constexpr size_t kChatReadMax = 64 * 1024;
constexpr size_t kChatLineMax = 32767;  // what a chat string can carry
constexpr int kSelfKillMap = 20;
constexpr int kZoneNpc = 13;
constexpr int kSelfKillItemA = 37, kSelfKillItemB = 35;
constexpr int kNpcReach = 200;  // px on each axis
constexpr int kGroundStep = 12, kGroundTests = 240;
// One bound for all threads together, not for each.
constexpr auto kJoinBound = std::chrono::seconds(3);

// For id 42 and "-isAHP" the key is "-42-isAHP".
std::string key(int id, const char* suffix) { return "-" + std::to_string(id) + suffix; }
}  // namespace

// One object per kind lets beginTask find a task on the stack by comparing pointers.
std::shared_ptr<TanSat> Code::tanSat() {
    static const auto task = std::make_shared<TanSat>();
    return task;
}

std::shared_ptr<AutoTask> Code::autoTask() {
    static const auto task = std::make_shared<AutoTask>();
    return task;
}

std::shared_ptr<Buff> Code::buff() {
    static const auto task = std::make_shared<Buff>();
    return task;
}

// ---- threads

Code::Job Code::startJob(const std::string& name, std::function<void(std::stop_token)> body) {
    // Shared, because the Job moves between lists while its thread still has to write the flag.
    auto done = std::make_shared<std::atomic<bool>>(false);
    platform::Thread thread(
        name,
        [body = std::move(body), done](std::stop_token st) {
            body(st);
            done->store(true);
        },
        platform::Thread::Kind::World);
    return {std::move(thread), done};
}

void Code::reap(std::vector<Job>& jobs) {
    // An ended thread has let go of the world lock, so joining it here cannot block on it.
    std::erase_if(jobs, [](Job& j) {
        if (!j.done->load()) return false;
        j.thread.join();
        return true;
    });
}

void Code::letWorkerGo() {
    // The worker may be waiting for the world lock that the caller holds: it is asked to stop
    // and kept until it has ended, never joined here.
    if (!worker) return;
    worker->thread.requestStop();
    stoppedWorkers.push_back(std::move(*worker));
    // A moved-from optional still counts as filled; reset is what empties it.
    worker.reset();
}

// The worker just let go has often not ended yet, so reap collects it on a later start. Old and
// new may overlap for a while, but the world lock keeps them from running game code at the same
// time.
void Code::startWorker() {
    letWorkerGo();
    reap(stoppedWorkers);
    worker = startJob("Auto", execute);
}

void Code::startAuto() {
    // The exchange tests and sets in one step, so only the call that finds the flag down starts a
    // worker.
    if (!isRunning.exchange(true)) startWorker();
    const int previous = charId.exchange(Char::myChar()->charId);
    // Must come before the load: the Char statics still hold the previous character's values. An
    // id of 0 means that there was none.
    if (previous != 0) saveAutoSettings(previous);
    loadAutoSettings();
}

void Code::execute(std::stop_token st) {
    platform::WorldGuard world;
    try {
        while (isRunning && !st.stop_requested()) {
            const int64_t t0 = platform::nowMs();
            // The copy keeps the task alive for the whole step, even if endAuto empties the stack
            // while the step sleeps.
            if (const auto task = currentTask) {
                try {
                    task->execute();
                } catch (const Stopped&) {
                    // Without this clause the catch-all below would swallow the stop and the loop
                    // would go on.
                    throw;
                } catch (const std::exception& e) {
                    Out::log(std::string("Code.execute: ") + e.what());
                } catch (...) {
                    Out::log("Code.execute: step failed");
                }
            }
            const int64_t t1 = platform::nowMs();
            // A step of 30 ms is followed by a pause of 70 ms, one of 130 ms by a pause of 0.
            sleep(platform::nowMs() - t0 > kStepMs - 1 ? 0 : static_cast<int>(kStepMs - (t1 - t0)));
        }
    } catch (const Stopped&) {
    }
}

void Code::beginTask(const std::shared_ptr<Auto>& task) {
    if (!task) return;
    // A task already on the stack moves to the top, so that the stack never loops.
    for (auto* link = &currentTask; *link; link = &(*link)->next)
        if (*link == task) {
            *link = task->next;
            break;
        }
    task->next = currentTask;
    currentTask = task;
}

void Code::startTanSat(int templateId, int value) {
    // The single instance is updated even when it is already on the stack, so a second start
    // overwrites the first one's values.
    tanSat()->update(templateId, value);
    beginTask(tanSat());
}

void Code::startAutoTask(const std::string& weaponKind, int levelLimit) {
    autoTask()->update(weaponKind, levelLimit);
    beginTask(autoTask());
}

void Code::startBuff(bool revive, bool buffs) {
    buff()->update(revive, buffs);
    beginTask(buff());
}

void Code::endAuto() {
    // Only the top pointer is dropped. The task objects keep their next links, which beginTask
    // overwrites when they start again.
    currentTask = nullptr;
    startWorker();  // which lets the old worker go
}

void Code::stopAuto() {
    isRunning = false;
    letWorkerGo();
    // No character has played yet: there are no settings of anyone to keep.
    if (charId != 0) saveAutoSettings(charId);
}

void Code::autoTick() {
    const auto me = Char::myChar();
    if (me && Auto::isDead(*me) && (TileMap::isTravelling || TileMap::travelTarget != TileMap::mapID))
        TileMap::notifyMapChanged();
}

void Code::stopThreads() {
    // The jobs are taken out under the world lock but waited for without it, since the threads
    // need that lock to unwind.
    std::vector<Job> jobs;
    {
        platform::WorldGuard world;
        isRunning = false;
        isAutoChat = false;
        if (worker) jobs.push_back(std::move(*worker));
        if (chatThread) jobs.push_back(std::move(*chatThread));
        if (focusWalk) jobs.push_back(std::move(*focusWalk));
        worker.reset();
        chatThread.reset();
        focusWalk.reset();
        for (auto* list : {&stoppedWorkers, &travelThreads})
            for (auto& j : *list) jobs.push_back(std::move(j));
        stoppedWorkers.clear();
        travelThreads.clear();
    }
    // All are asked before the first wait, so that they unwind side by side.
    for (auto& j : jobs) j.thread.requestStop();
    const auto until = std::chrono::steady_clock::now() + kJoinBound;
    for (auto& j : jobs) {
        // Polled because a join has no time limit. The deadline is shared: if the first thread
        // takes 2 s, 1 s is left for the rest.
        while (!j.done->load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (j.done->load()) {
            j.thread.join();
        } else {
            Out::logError("Code.stopThreads: an automation thread did not end");
            // Detached so that destroying the Job does not wait for the stuck thread after all.
            j.thread.detach();
        }
    }
}

// ---- settings

void Code::saveAutoSettings(int id) {
    lastZoneChangeTime = 0;
    RMS::saveBool(key(id, "-isAHP"), Char::isAHP);
    RMS::saveInt(key(id, "-aHpValue"), Char::aHpValue);
    RMS::saveBool(key(id, "-isAMP"), Char::isAMP);
    RMS::saveInt(key(id, "-aMpValue"), Char::aMpValue);
    RMS::saveBool(key(id, "-isAFood"), Char::isAFood);
    RMS::saveInt(key(id, "-aFoodValue"), Char::aFoodValue);
    RMS::saveBool(key(id, "-isABuff"), Char::isABuff);
    // Each save writes both place files, so a place put there by hand does not outlast it.
    for (const char* name : {"buffmap", "buffzone"}) {
        const auto path = platform::dataFilePath(name);
        if (!path || !platform::writeFileText(*path, "-2")) Out::logError(std::string("Code: cannot write ") + name);
    }
}

void Code::loadAutoSettings() {
    const int id = Char::myChar()->charId;
    const auto number = [&](const char* suffix, int fallback) {
        const int v = RMS::loadInt(key(id, suffix));
        // -1 stands for a missing record, so a stored -1 also gives the fallback.
        return v == -1 ? fallback : v;
    };
    Char::isAHP = RMS::loadBool(key(id, "-isAHP"));
    Char::aHpValue = number("-aHpValue", 20);
    Char::isAMP = RMS::loadBool(key(id, "-isAMP"));
    Char::aMpValue = number("-aMpValue", 20);
    Char::isAFood = RMS::loadBool(key(id, "-isAFood"));
    Char::aFoodValue = number("-aFoodValue", 70);
    Char::isABuff = RMS::loadBool(key(id, "-isABuff"));
}

// ---- replies and hooks

void Code::show(const std::string& text) { ChatPopup::addPagedPopup("[BOT] " + text, 300, Char::myChar()); }

void Code::paintAutoInfo(mGraphics&) {}

// ---- travel

void Code::travelToMap(int mapId) {
    startTravel([mapId](std::stop_token st) { TileMap::travelToMap(mapId, st); });
}

void Code::travelToWaypoint(int exitIndex) {
    startTravel([exitIndex](std::stop_token st) { TileMap::travelToWaypoint(exitIndex, st); });
}

void Code::stopTravel() {
    std::vector<Job> threads;
    {
        platform::WorldGuard world;
        // Swapped out under the lock and joined after it is released: a walk needs the lock to
        // unwind, so joining while holding it would deadlock.
        threads.swap(travelThreads);
    }
    threads.clear();  // each thread is asked to stop and joined
}

void Code::startTravel(std::function<void(std::stop_token)> walk) {
    platform::WorldGuard world;
    reap(travelThreads);
    travelThreads.push_back(startJob("Travel", [walk = std::move(walk)](std::stop_token st) {
        platform::WorldGuard world;
        // The dialog closes and the loading flag drops however the walk ends.
        struct Frame {
            Frame() { GameCanvas::showLoadingDialog(); }
            // The frame is declared after the guard and so destroyed before it: the dialog closes
            // with the world lock still held.
            ~Frame() {
                GameCanvas::closeDialog();
                GameCanvas::isLoading = false;
            }
        } frame;
        try {
            walk(st);
        } catch (const Stopped&) {
            return;
        } catch (const std::exception& e) {
            Out::logError(std::string("Code.travel: ") + e.what());
        }
        // A walk can also return normally after a stop request; the screen is then left alone.
        if (st.stop_requested()) return;
        const auto& session = Service::getInstance().session;
        try {
            if (session && session->isConnected()) GameScr::getInstance()->showScreen();
        } catch (const Stopped&) {
        } catch (const std::exception& e) {
            Out::logError(std::string("Code.travel: ") + e.what());
        }
    }));
}

void Code::sleep(int ms, std::stop_token st) {
    if (ms < 0) return;
    if (!platform::waitReleasingWorld(ms, st)) throw Stopped{};
}

// ---- self-kill

int Code::findGroundY(int x, int y) {
    const int y0 = TileMap::tileYofPixel(y);
    // Outside the map there is no tile column to test.
    if (x < 0 || x >= TileMap::pixelWidth) return y0;
    // The last test is 239 steps down, 2868 px below y0, unless the map's bottom comes first.
    for (int k = 0; k < kGroundTests; ++k) {
        const int py = y0 + kGroundStep * k;
        if (py >= TileMap::pixelHeight) break;
        // Rows above the map are passed over without a lookup, and the search goes on down into
        // it.
        if (py >= 0 && TileMap::tileTypeAt(x, py, TileMap::T_TOP)) return py;
    }
    return y0;
}

bool Code::hasItemInBag(int templateId) {
    for (const auto& item : Char::myChar()->arrItemBag)
        if (item && item->template_ && item->template_->id == templateId) return true;
    return false;
}

void Code::killSelf() {
    const auto me = Char::myChar();
    const int W = TileMap::pixelWidth, H = TileMap::pixelHeight;
    // The bottom right corner is the last pixel inside the map: a walk one past the grid would
    // look up a cell that is not there.
    const int cornerX = W - 1, cornerY = H - 1;
    if (TileMap::mapID == kSelfKillMap) {
        Char::moveTo(cornerX, cornerY);
        return;
    }
    const auto npc = Char::findNearestNpcByTemplate(kZoneNpc);
    // Carrying either item decides the way: with one, the walk goes to the bottom edge or the
    // corner and the method ends there; without one, it goes to the ground and the zone list is
    // requested.
    const bool hasItems = hasItemInBag(kSelfKillItemA) || hasItemInBag(kSelfKillItemB);
    const int x = me->x, y = me->y;
    if (npc && std::abs(npc->x - x) <= kNpcReach && std::abs(npc->y - y) <= kNpcReach) {
        if (hasItems) {
            Char::moveTo(x, H);
            return;
        }
        // Steps 200 px away from the NPC or, where the map ends, to 200 px on its other side. With
        // the NPC at 500 and the player at 600, a map 1000 px wide gives 800; one 700 px wide
        // gives 600 - 100 - 200 = 300.
        const int d = std::abs(x - npc->x);
        int tx;
        if (npc->x < x)
            tx = x + kNpcReach < W ? x + kNpcReach : x - d - kNpcReach;
        else
            tx = x - kNpcReach >= 1 ? x - kNpcReach : x + d + kNpcReach;
        Char::moveTo(tx, findGroundY(x + kNpcReach, y));
    } else if (hasItems) {
        if (npc)
            Char::moveTo(x, H);
        else
            Char::moveTo(cornerX, cornerY);
        return;
    }
    // Reads the position from the character again, since x and y date from before the sidestep.
    Char::moveTo(me->x, findGroundY(me->x, me->y));
    Service::getInstance().requestZoneList();  // command 36
}

// ---- auto chat

void Code::setAutoChat(bool on) {
    isAutoChat = on;
    // A running loop only needs the flag: switched off and on again within one pause, the same
    // thread carries on.
    if (!on || chatRunning) return;
    // Set here and not by the thread, so that a second call before the thread gets going does not
    // start another.
    chatRunning = true;
    if (chatThread) chatThread->thread.join();  // out of its loop: it holds the world lock no more
    chatThread = startJob("AutoChat", autoChatLoop);
}

void Code::autoChatLoop(std::stop_token) {
    platform::WorldGuard world;
    try {
        while (isAutoChat) {
            // A file that stalls (a FIFO, a hung disk) stalls this thread only.
            const std::string path = chatFilePath;
            std::optional<std::string> line;
            platform::runReleasingWorld([&] { line = readChatLine(path); });
            if (!isAutoChat) break;  // switched off meanwhile
            if (!line) {
                isAutoChat = false;
                Out::logError("Code.autoChatLoop: the chat file cannot be read");
                break;
            }
            // An empty file sends nothing but is read again after the pause; an unreadable one has
            // switched the chat off above.
            if (!line->empty()) Service::getInstance().sendChatPublic(*line);
            sleep(kChatPauseMs);
        }
    } catch (const Stopped&) {
    }
    // Reached after a stop as well as a normal end, with the lock still held, so setAutoChat can
    // rely on it before joining.
    chatRunning = false;
}

std::optional<std::string> Code::readChatLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string raw(kChatReadMax, '\0');
    in.read(raw.data(), static_cast<std::streamsize>(raw.size()));
    // A file shorter than the buffer sets eof and fail, which is normal here; only bad means a
    // read error.
    if (in.bad()) return std::nullopt;
    raw.resize(static_cast<size_t>(in.gcount()));

    std::string out;
    for (size_t i = 0; i < raw.size();) {
        // Moves i past the character it returns; the loop has no other step except the LF of a CR
        // LF pair.
        const char32_t cp = platform::nextCodePoint(raw, i);
        std::string piece;
        if (cp == U'\r') {
            if (i < raw.size() && raw[i] == '\n') ++i;  // CR LF is one line break
            piece = " ";
        } else if (cp == U'\n' || cp == U'\t') {
            piece = " ";
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            continue;
        } else {
            platform::appendUtf8(piece, cp);
        }
        // Tested per whole character, so the cut never splits a UTF-8 sequence: at 32,766 bytes a
        // two-byte character ends the line.
        if (out.size() + piece.size() > kChatLineMax) break;
        out += piece;
    }
    return out;
}
