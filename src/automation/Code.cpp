#include "automation/Code.h"

#include <algorithm>
#include <utility>

#include "platform/Clock.h"
#include "world/TileMap.h"
#include "actors/Char.h"
#include "ui/ChatPopup.h"

void Code::startAuto() {
    isRunning = true;
    charId = Char::myChar()->charId;
}

void Code::show(const std::string& text) { ChatPopup::addPopup("[BOT] " + text, 300, Char::myChar()); }

void Code::killSelf() {}

void Code::paintAutoInfo(mGraphics&) {}

void Code::autoTick() {}
void Code::stopAuto() {}
bool Code::parseChatCommand(const std::string&) { return false; }
void Code::travelToMap(int mapId) {
    startTravel([mapId](std::stop_token st) { TileMap::travelToMap(mapId, st); });
}

void Code::travelToWaypoint(int exitIndex) {
    startTravel([exitIndex](std::stop_token st) { TileMap::travelToWaypoint(exitIndex, st); });
}

void Code::stopTravel() {
    std::vector<TravelThread> threads;
    {
        platform::WorldGuard world;
        threads.swap(travelThreads);
    }
    threads.clear();  // each thread is asked to stop and joined
}

void Code::startTravel(std::function<void(std::stop_token)> walk) {
    platform::WorldGuard world;
    // A finished thread has let go of the world lock, so joining it here cannot block on it.
    std::erase_if(travelThreads, [](TravelThread& t) {
        if (!t.done->load()) return false;
        t.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    travelThreads.push_back({platform::Thread("Travel", [walk = std::move(walk), done](std::stop_token st) {
                                 walk(st);
                                 done->store(true);
                             }),
                             done});
}

void Code::sleep(int ms, std::stop_token st) {
    if (ms < 0) return;
    if (platform::holdsWorldLock())
        platform::waitReleasingWorld(ms, st);
    else
        platform::clock().sleepFor(ms, st);
}
