// Travel between maps: the map graph, the route search and the walks to exits and NPCs.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "automation/Code.h"
#include "framework/Out.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

// Each map's exits in exit order; maps not named lead nowhere.
const std::vector<std::pair<short, std::vector<short>>> kMapExits = {
    {0, {27}}, {1, {2, 3, 27, 72, 91, 94, 105, 114, 125, 157, 139, 113, 80}}, {2, {6, 1}}, {3, {1, 4}},
    {4, {3, 5}}, {5, {7, 4}}, {6, {7, 2, 20, 21}}, {7, {6, 5, 8}},
    {8, {7, 9}}, {9, {8, 10}}, {10, {9, 11, 17, 22, 32, 38, 43, 48, 139}}, {11, {12, 10}},
    {12, {11, 57}}, {13, {57, 14}}, {14, {13, 15}}, {15, {14, 16}},
    {16, {15, 17}}, {17, {16, 18, 10, 22, 32, 38, 43, 48, 139}}, {18, {17, 19}}, {19, {18, 58}},
    {20, {6}}, {21, {22, 6}}, {22, {23, 21, 10, 17, 32, 38, 43, 48, 139}}, {23, {22, 69, 25}},
    {24, {59, 36}}, {25, {23, 26}}, {26, {27, 25}}, {27, {26, 28, 1, 72, 91, 94, 105, 114, 125, 157, 139, 113, 80}},
    {28, {27, 60}}, {29, {60, 30}}, {30, {29, 31}}, {31, {32, 30}},
    {32, {31, 61, 10, 17, 22, 38, 43, 48, 139}}, {33, {61, 34}}, {34, {35, 33}}, {35, {34, 66}},
    {36, {37, 24}}, {37, {36}}, {38, {67, 68, 10, 17, 22, 32, 43, 48, 139}}, {39, {72, 46, 40}},
    {40, {39, 65, 41}}, {41, {42, 40, 43}}, {42, {62, 41}}, {43, {41, 44, 10, 17, 22, 32, 38, 48, 139}},
    {44, {43, 45}}, {45, {44, 53}}, {46, {63, 39, 47}}, {47, {46, 48}},
    {48, {47, 50, 10, 17, 22, 32, 38, 43, 139}}, {49, {50, 51}}, {50, {48, 49}}, {51, {52, 49}},
    {52, {51, 64}}, {53, {54, 45}}, {54, {55, 53}}, {55, {54}},
    {56, {72}}, {57, {12, 13}}, {58, {19}}, {59, {68, 24}},
    {60, {28, 29}}, {61, {33, 32}}, {62, {42}}, {63, {46}},
    {64, {52}}, {65, {40}}, {66, {67, 35}}, {67, {66, 38}},
    {68, {59, 38}}, {69, {70, 23}}, {70, {69, 71}}, {71, {72, 70}},
    {72, {71, 39, 1, 27, 91, 94, 105, 114, 125, 157, 139, 113, 80}}, {73, {1}}, {80, {81, 82, 83}}, {81, {80, 84}},
    {82, {80, 85}}, {83, {80, 86}}, {84, {81, 87}}, {85, {82, 88}},
    {86, {83, 89}}, {87, {84, 90}}, {88, {85, 90}}, {89, {86, 90}},
    {91, {92}}, {92, {91, 93}}, {93, {92}}, {94, {95}},
    {95, {94, 96}}, {96, {95, 97}}, {97, {96}}, {98, {99}},
    {99, {98, 101, 100, 102}}, {100, {99, 103}}, {101, {99, 103}}, {102, {99, 103}},
    {103, {101, 102, 104, 100}}, {104, {103}}, {105, {107, 106, 108}}, {106, {105, 109}},
    {107, {105, 109}}, {108, {105, 109}}, {109, {106, 107, 108}}, {112, {113}},
    {113, {112}}, {114, {115}}, {115, {114, 116}}, {116, {115}},
    {125, {126}}, {126, {125, 127}}, {127, {126, 128}}, {128, {127}},
    {134, {138}}, {135, {138}}, {136, {138}}, {137, {138}},
    {138, {134, 135, 136, 137}}, {139, {140}}, {140, {139, 141}}, {141, {140, 142}},
    {142, {141, 143}}, {143, {142, 144}}, {144, {143, 145}}, {145, {144, 146}},
    {146, {145, 147}}, {147, {146, 148}}, {148, {147}}, {157, {158, 159}},
    {158, {157, 159}}, {159, {158, 157}},
};

// Maps that are not listed keep an empty vector, which the search treats as leading nowhere. The
// index is unchecked, so each map number in kMapExits has to be below kMapCount.
std::array<std::vector<short>, TileMap::kMapCount> buildMapGraph() {
    std::array<std::vector<short>, TileMap::kMapCount> graph;
    for (const auto& [map, exits] : kMapExits) graph[static_cast<size_t>(map)] = exits;
    return graph;
}

// The villages joined by the NPC-7 transfer, in its menu order.
constexpr std::array<int, 7> kTransferMenu = {10, 17, 22, 32, 38, 43, 48};
constexpr int kNoMap = -1;
constexpr int kHiddenNpc = 15;
constexpr int kSettleMs = 200;      // after reaching an exit, before asking to change map
constexpr int kStagingMs = 2000;
constexpr int kStagingNearMobMs = 1000;

bool inGraph(int map) { return map >= 0 && map < TileMap::kMapCount; }

// The level the character needs to enter map v (0: none) while its first info flag is set.
int levelToEnter(int v) {
    // The value is the lowest level that gets in: findRoute refuses a level below it, so level 6
    // may enter map 1 and level 5 may not.
    switch (v) {
        case 1: case 27: case 72: return 6;
        case 7: return 15;
        case 10: case 32: case 48: return 17;
        case 38: return 28;
        case 43: return 33;
        case 17: return 37;
        default: return 0;
    }
}

// The route entry of map d when the route goes on to map c.
int routeCode(int d, int c, int taskMap) {
    // The order of the tests decides which NPC is used: transfers between villages come first,
    // then steps between main villages, then the task map, then the fixed destinations. A pair
    // that no test matches, such as 10 to 11, ends as the plain map number, which walkRoute takes
    // as a walk to an exit.
    if (TileMap::isTransferVillage(d)) {
        if (TileMap::isTransferVillage(c) && c != d) {
            // The menu number is the place in kTransferMenu counted from 1: going to 17 finds
            // index 1 and gives 2. Map 138 counts as a transfer village without being in the menu,
            // so it falls back to 1.
            const auto* at = std::find(kTransferMenu.begin(), kTransferMenu.end(), c);
            const int menu = at == kTransferMenu.end() ? 1 : static_cast<int>(at - kTransferMenu.begin()) + 1;
            return TileMap::routeEntry(d, 7, menu, 0);
        }
        if (c == 139) return TileMap::routeEntry(d, 5, 2, 0);
    }
    if (TileMap::isMainVillage(d)) {
        if (TileMap::isMainVillage(c)) return TileMap::routeEntry(d, 8, c == 1 ? 0 : c == 27 ? 1 : 2, 0);
        // Tested before the switch, so a map that is also listed there, such as 94, is reached
        // through NPC 25 as long as it is the task map.
        if (c == taskMap) return TileMap::routeEntry(d, 25, 1, 3);
        switch (c) {
            case 80: return TileMap::routeEntry(d, 0, 1, 1);
            case 91: return TileMap::routeEntry(d, 0, 2, 1);
            case 94: return TileMap::routeEntry(d, 0, 2, 2);
            case 105: return TileMap::routeEntry(d, 0, 2, 3);
            case 114: return TileMap::routeEntry(d, 0, 2, 4);
            case 125: return TileMap::routeEntry(d, 0, 2, 5);
            case 157: return TileMap::routeEntry(d, 0, 2, 6);
            case 98: return TileMap::routeEntry(d, 25, 3, 0);
            case 113: return TileMap::routeEntry(d, 25, 4, 0);
            case 139: return TileMap::routeEntry(d, 5, 2, 0);
            default: break;
        }
    }
    return d;
}

}  // namespace

// Has to stay below kMapExits in this source file: globals are initialised in order of definition,
// and buildMapGraph reads that list.
const std::array<std::vector<short>, TileMap::kMapCount> TileMap::mapGraph = buildMapGraph();

bool TileMap::isTransferVillage(int map) {
    return map == 138 || std::find(kTransferMenu.begin(), kTransferMenu.end(), map) != kTransferMenu.end();
}

// Finds the route with the fewest steps by Dijkstra's method, each step costing 1. Each entry but
// the last says how to leave its map, by NPC or by exit; the last is the bare target number. An
// empty result means no route. If the start has exits and is also the target, the result is that
// one map and walkRoute has no step to make.
std::vector<int> TileMap::findRoute(int targetMapId) {
    const int start = mapID;
    if (!inGraph(start) || !inGraph(targetMapId) || mapGraph[static_cast<size_t>(start)].empty()) return {};
    const auto me = Char::myChar();
    const auto order = Char::findTaskOrder(0);
    // The task map comes from the server: one outside the graph is ignored.
    const int taskMap = order && inGraph(order->mapId) ? order->mapId : kNoMap;
    // These arrays are members and still hold the previous search, so they are reset first. In
    // travelDist, -1 means not reached yet.
    travelOpen.fill(true);
    travelDist.fill(-1);
    travelPrev.fill(-1);
    travelDist[static_cast<size_t>(start)] = 0;

    const auto relax = [&](int b, int v) {
        if (me->infoFlag1 && me->level < levelToEnter(v)) return;
        if (isMainVillage(b) && isMainVillage(v) && me->level < 9) return;
        auto& dist = travelDist[static_cast<size_t>(v)];
        const int via = travelDist[static_cast<size_t>(b)] + 1;
        // An equal distance does not replace the first one found. From 99 to 103 the maps 100, 101
        // and 102 are each one step away; 100 is closed first as the lowest number, so the route
        // goes through 100.
        if (dist == -1 || dist > via) {
            dist = via;
            travelPrev[static_cast<size_t>(v)] = static_cast<short>(b);
        }
    };
    while (travelOpen[static_cast<size_t>(targetMapId)]) {
        int b = kNoMap;
        for (int m = 0; m < kMapCount; ++m) {
            const int d = travelDist[static_cast<size_t>(m)];
            if (travelOpen[static_cast<size_t>(m)] && d != -1 && (b == kNoMap || d < travelDist[static_cast<size_t>(b)]))
                b = m;
        }
        if (b == kNoMap) return {};
        travelOpen[static_cast<size_t>(b)] = false;
        for (short v : mapGraph[static_cast<size_t>(b)])
            if (travelOpen[static_cast<size_t>(v)]) relax(b, v);
        // Adds steps that do not depend on the village's exit list. Map 98 needs no test for being
        // open: maps close in order of distance, so a closed 98 is no farther than b and relax
        // leaves it unchanged.
        if (isMainVillage(b)) {
            if (taskMap != kNoMap && travelOpen[static_cast<size_t>(taskMap)]) relax(b, taskMap);
            relax(b, 98);
        }
    }
    // Follows the predecessors back from the target, then reverses the list. Going from 11 to 17
    // through 10 yields 11, routeEntry(10, 7, 2, 0), 17.
    std::vector<int> route{targetMapId};
    for (int c = targetMapId; c != start && route.size() <= kMapCount;) {
        const int d = travelPrev[static_cast<size_t>(c)];
        if (!inGraph(d)) return {};
        route.push_back(routeCode(d, c, taskMap));
        c = d;
    }
    std::reverse(route.begin(), route.end());
    return route;
}

// Holds the world lock during both search and walk. walkToWaypoint takes the guard again on the
// same thread, so the lock has to be re-entrant.
bool TileMap::travelToMap(int targetMapId, std::stop_token st) {
    platform::WorldGuard world;
    travelTarget = targetMapId;
    const auto route = findRoute(targetMapId);
    if (route.empty()) {
        InfoMe::addInfo(mResources::cannotChangeMap);
        return false;
    }
    return walkRoute(route, targetMapId, st);
}

bool TileMap::walkRoute(const std::vector<int>& route, int targetMapId, std::stop_token st) {
    isTravelling = true;
    // The flag goes down on every way out, so that no other walk or tick waits on it for ever.
    struct EndWalk {
        ~EndWalk() { isTravelling = false; }
    } endWalk;
    try {
        int expected = mapID;
        for (size_t k = 1; k < route.size(); ++k) {
            // A step that failed shows up here: after a wait that timed out, mapID is still the
            // old map and differs from expected. Leaving the loop is not yet a failure, as the
            // result depends on the map the character is on.
            if (!isTravelling || mapID != expected || st.stop_requested()) break;
            const int e = route[k - 1];
            const int next = routeMap(route[k]);
            if (e & kNpcStep) {
                Char::talkToNpc(routeNpc(e), routeMenu(e), routeOption(e));
            } else if (e == 0 || e == 56 || e == 73) {
                talkToFirstNpc();
            } else {
                // The position in the exit list serves as the waypoint index: from 10 to 11 it is
                // 1. Exits reached on foot must therefore stand in the list at the index of their
                // waypoint.
                const auto& exits = mapGraph.at(static_cast<size_t>(e));
                const auto at = std::find(exits.begin(), exits.end(), next);
                if (at == exits.end()) {
                    InfoMe::addInfo(mResources::cannotChangeMap);
                    return false;
                }
                walkToWaypoint(static_cast<int>(at - exits.begin()), st);
            }
            // The world lock is held from the request to the wait, so the map cannot arrive unseen.
            if (next != mapID) waitMapChange(kMapChangeWaitMs, st);
            Code::sleep(Code::nextMapDelay, st);
            expected = next;
        }
        return mapID == targetMapId;
    } catch (const std::exception& ex) {
        Out::logError(std::string("TileMap.travelToMap: ") + ex.what());
        return false;
    }
}

// Moves to the NPC and focuses it before the three requests, which use the same template id. If
// the NPC is absent, hidden or without a template, no request goes out, and walkRoute finds the
// map unchanged after its wait.
void TileMap::talkToFirstNpc() {
    const auto npc = GameScr::npcs.get(0);
    if (!npc || npc->status == kHiddenNpc || !npc->template_) return;
    const int id = npc->template_->npcTemplateId;
    Char::moveTo(npc->x, npc->y);
    Char::myChar()->npcFocus = npc;
    auto& service = Service::getInstance();
    service.requestPanel(id);
    service.requestNpcMenuAction(0, id, 0, 0);
    service.requestNpcMenuConfirm(id, 0, 0);
}

std::array<int, 2> TileMap::waypointApproachPoint(int exitIndex) {
    const auto w = waypoints.get(exitIndex);
    if (!w) throw std::out_of_range("no exit " + std::to_string(exitIndex));
    const int W = pixelWidth, H = pixelHeight;
    std::array<int, 2> p{w->minX, w->minY};
    // An exit away from the top and bottom edges is approached from the side, 12 pixels before its
    // inner edge. On a map of 1200 x 480, the exit (1176, 300)-(1200, 360) gives (1164, 360).
    if (w->minY != 0 && w->maxY < H - 24) {
        if (w->maxX <= W / 2)
            p = {w->maxX + 12, w->maxY};
        else if (w->minX >= H / 2)  // the height, as the exits were laid out
            p = {w->minX - 12, w->maxY};
    } else if (w->maxY <= H / 2) {
        p = {(w->minX + w->maxX) / 2, w->maxY + 24};
    } else if (w->minY >= H / 2) {
        // On a map 480 high, the exit (500, 456)-(560, 480) gives (554, 432): 24 right of its
        // middle and 48 above its lower edge.
        p = {(w->minX + w->maxX) / 2 + 24, w->maxY - 48};
    }
    return p;
}

void TileMap::travelToWaypoint(int exitIndex, std::stop_token st) {
    platform::WorldGuard world;
    try {
        walkToExit(exitIndex, true, st);
    } catch (const std::exception& ex) {
        Out::logError(std::string("TileMap.travelToWaypoint: ") + ex.what());
    }
}

void TileMap::walkToWaypoint(int exitIndex, std::stop_token st) {
    platform::WorldGuard world;
    walkToExit(exitIndex, false, st);
}

void TileMap::walkToExit(int exitIndex, bool withStops, std::stop_token st) {
    const auto point = waypointApproachPoint(exitIndex);
    const int x = point[0], y = point[1];
    if (withStops) {
        const int W = pixelWidth;
        const auto distance = [&] { return std::abs(Char::myChar()->x - x); };
        const int dx = distance();
        // Very wide maps are crossed by thirds. At width 3600, going from x 3500 to 12 is 3488
        // pixels, more than 2400, so the first stop is at 2400; the 2388 left exceed 1200, so the
        // second is at 1200.
        if (W >= 3600 && dx > W / 3) {
            const int b = W / 3;
            const bool left = x < Char::myChar()->x;
            if (dx > 2 * b) stageAt(left ? 2 * b : b, left ? 2 * b : b, y, st);
            if (distance() > b) stageAt(left ? b : 2 * b, left ? b : 2 * b, y, st);
        } else if (W >= 2400 && dx > W / 2) {
            stageAt(W / 2 + 35, W / 2, y, st);
        }
    }
    const int id = mapID;
    if (id == 6)
        Char::moveTo(exitIndex <= 1 ? x - 12 : x, y);
    else if (id == 23)
        Char::moveTo(x - 12, y);
    else if (id >= 114 && id <= 116)
        stepWalkTo(x, y, st);
    else
        Char::moveTo(x, y);
    Code::sleep(kSettleMs, st);
    // The request names no exit, so the character has to be at the right one by now.
    Service::getInstance().requestChangeMap();
}

void TileMap::stageAt(int x, int searchX, int y, std::stop_token st) {
    Char::moveTo(x, findStagingY(searchX, y));
    waitAfterStaging(st);
}

// Callers have to test for -1 before looking at bits: it has every bit set and would otherwise
// pass as a surface.
int TileMap::typeAtOrNone(int px, int py) {
    if (px < 0 || px >= pixelWidth || py < 0 || py >= pixelHeight) return -1;
    return tileTypeAtPixel(px, py);
}

// Four passes in order of preference: a surface upwards, a surface downwards, an open cell
// upwards, an open cell downwards. A surface result is lifted by 2 pixels: from y0 240, a hit at
// 206 returns 204. If each pass fails, y0 comes back although it met no condition.
int TileMap::findStagingY(int x, int y) {
    constexpr int kSteps = 240, kStep = 17;
    const int y0 = tileYofPixel(y);
    // On map 7 the downward surface search is finer but shorter: its 240 tries end 478 pixels down
    // instead of 4063.
    const int downStep = mapID == 7 ? 2 : kStep;
    const auto usable = [&](int a) { return a >= 1 && a < pixelHeight && isClearOfMonsters(x, a); };
    const auto surface = [&](int a) {
        const int t = typeAtOrNone(x, a);
        return usable(a) && t != -1 && (t & T_TOP) == T_TOP;
    };
    const auto open = [&](int a) {
        const int t = typeAtOrNone(x, a);
        return usable(a) && t != -1 && t != 1000 && t != 12302 && t != 4110;
    };
    for (int k = 0; k < kSteps; ++k)
        if (surface(y0 - kStep * k)) return y0 - kStep * k - 2;
    for (int k = 0; k < kSteps; ++k)
        if (surface(y0 + downStep * k)) return y0 + downStep * k - 2;
    for (int k = 0; k < kSteps; ++k)
        if (open(y0 - kStep * k)) return y0 - kStep * k;
    for (int k = 0; k < kSteps; ++k)
        if (open(y0 + kStep * k)) return y0 + kStep * k;
    return y0;
}

bool TileMap::isClearOfMonsters(int x, int y) {
    for (const auto& mob : GameScr::mobs)
        if (mob && std::abs(mob->x - x) <= 80 && std::abs(mob->y - y) <= 120) return false;
    return true;
}

// Looks to both sides, whichever way the character faces, and counts monsters level with it or
// lower, as y grows downwards.
bool TileMap::isMonsterNearAhead() {
    const auto me = Char::myChar();
    for (const auto& mob : GameScr::mobs)
        if (mob && std::abs(mob->x - me->x) < 100 && mob->y >= me->y) return true;
    return false;
}

void TileMap::waitAfterStaging(std::stop_token st) {
    const auto me = Char::myChar();
    const int t = typeAtOrNone(me->x, me->y);
    const bool onSurface = t != -1 && (t & T_TOP) == T_TOP;
    Code::sleep(onSurface || !isMonsterNearAhead() ? kStagingMs : kStagingNearMobMs, st);
}

// Sends the moves itself, 50 pixels at a time across and then 10 at a time in height. From (100,
// 200) to (270, 145) it sends x 150, 200, 250 and 270 at y 200, then y 190, 180, 170, 160 and 150,
// then the exact point.
void TileMap::stepWalkTo(int x, int y, std::stop_token st) {
    const auto me = Char::myChar();
    auto& service = Service::getInstance();
    const int dx = std::abs(x - me->x), dy = std::abs(y - me->y);
    int walkY, steps;
    if (dy < 30) {
        service.requestMove("", me->x, y - 60);
        walkY = y - 60;
        steps = 3;
    } else {
        walkY = me->y;
        steps = dy / 10;
    }
    if (dx >= 50) {
        const int dir = x > me->x ? 1 : -1;
        for (int i = 1; i <= dx / 50; ++i) service.requestMove("", me->x + dir * 50 * i, walkY);
    }
    service.requestMove("", x, walkY);
    const int stepY = me->y < y ? 10 : -10;
    for (int i = 0; i < steps; ++i) {
        walkY += stepY;
        service.requestMove("", x, walkY);
    }
    service.requestMove("", x, y);
    // The own position changes only now, because the moves above are counted from the old one.
    me->x = me->cxSend = x;
    me->y = me->cySend = y;
    me->lastStandTime = mSystem::currentTimeMs();
    Code::sleep(kSettleMs, st);
}

// Call it with the world lock held; the lock is given up during the wait so that the map change
// can get in.
void TileMap::waitMapChange(int ms, std::stop_token st) {
    isWaitingMapChange = true;
    std::unique_lock<std::mutex> lock(mapChangeLock.mutex());
    // A stop request ends the wait like a wake-up; the walk then ends at its next step.
    platform::waitReleasingWorld(mapChangeLock, lock, ms, st);
    // A wait that timed out or was stopped is over too: the next map change wakes nobody.
    isWaitingMapChange = false;
}

void TileMap::notifyMapChanged() {
    // Reads and lowers the flag in one step, so a second map change in a row finds no waiter to
    // wake.
    if (!isWaitingMapChange.exchange(false)) return;
    std::lock_guard<std::mutex> lock(mapChangeLock.mutex());
    mapChangeLock.pulseAll();
}
