/*
 * Walks the own character by sending the server a row of move requests, and queues path points for
 * a Char. moveTo writes the new place at once, after the last request, and moveToNearestGround and
 * talkToNpc build on it. goTo sends nothing and only adds to vMovePoints.
 */
#include <array>
#include <memory>

#include "actors/Char.h"
#include "actors/MovePoint.h"
#include "actors/Npc.h"
#include "net/Service.h"
#include "world/TileMap.h"

namespace {
constexpr int kWalkStep = 50;  // px between two move requests of a walk
constexpr int kTypeStay = 1, kTypeRun = 2, kTypeJump = 3, kTypeFall = 4, kTypeSwim = 10;

int sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
}  // namespace

bool Char::moveTo(int x, int y) {
    const auto me = myChar();
    if (x == -1) x = me->x;
    if (y == -1) y = me->y;
    if (x == me->x && y == me->y) return false;
    // Under water the server is told of the surface above it.
    const int requestY = TileMap::tileTypeAt(x, y - 12, TileMap::T_FLAG64) ? TileMap::tileYofPixel(y) - 24 : y;
    auto& service = Service::getInstance();
    const auto send = [&](int px) { service.requestMove("", px, TileMap::findOpenY(px, requestY)); };
    int px = me->x;
    if (x > me->x) {
        for (; px < x; px += kWalkStep) send(px);
    } else {
        // The body runs at least once, so a purely vertical move still sends its column. From 220
        // to 100 it sends 220, 170 and 120, and the exact target follows below.
        do {
            send(px);
            px -= kWalkStep;
        } while (px > x);
    }
    service.requestMove("", x, y);
    me->cxSend = me->x = x;
    me->cySend = me->y = y;
    return true;
}

bool Char::moveToNearestGround(int x, int y) {
    const auto me = myChar();
    if (x == -1) x = me->x;
    if (y == -1) y = me->y;
    std::array<int, 2> point{};
    if (!TileMap::findStandPoint(x, y, point)) return false;
    return moveTo(point[0], point[1]);
}

void Char::goTo(int tx, int ty) {
    const int dx = tx - x, dy = ty - y;
    int type = kTypeStay, stepDir = 0;
    if (dy != 0) {
        type = dy > 0 ? kTypeFall : kTypeJump;
        stepDir = sign(dx);
    } else if (dx != 0) {
        type = kTypeRun;
        // Swimming is judged by the last queued point, which must lie at least 9 px down its 24 px
        // tile, and not by the target.
        if (const auto last = vMovePoints.get(vMovePoints.size() - 1);
            last && last->y % 24 >= 9 && TileMap::tileTypeAt(last->x, last->y, TileMap::T_FLAG64))
            type = kTypeSwim;
        stepDir = sign(dx);
    }
    vMovePoints.add(std::make_shared<MovePoint>(tx, ty, type, stepDir));
    status = STATUS_IDLE;
}

void Char::talkToNpc(int templateId, int menu, int option) {
    const auto npc = findNearestNpcByTemplate(templateId);
    if (!npc) return;
    // The result is ignored, since false can also mean that the character already stands there.
    moveTo(npc->x, npc->y);
    myChar()->npcFocus = npc;
    Service::getInstance().requestNpcMenuAction(0, templateId, menu, option);
}
