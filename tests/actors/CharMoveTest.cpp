/*
 * Drives character movement on small text maps and checks two results: the requests the own
 * character sends and the place, speed and status a tick leaves. A test builds its map, then
 * creates a character with me() or other(). The static calls of Char act on the one made by me(),
 * and their requests collect in capture->sent, which tests empty between walks so that counts
 * cover one walk. Steps queued by goTo() or set by hand take effect in run(), so those tests
 * compare state after a set number of ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/MovePoint.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "support/MovementFixture.h"

namespace {

using Rows = std::vector<std::string>;

// 12 cells wide (288 px), ground at y 48.
const Rows kFloor = {"............", "............", "############"};

class CharMoveTest : public MovementTest {
protected:
    // The payloads of the requests of one command, as hex.
    std::vector<std::string> payloads(int command) const {
        // Other commands are filtered out here, so a test that must rule them out also checks
        // capture->commands() or capture->sent.
        std::vector<std::string> out;
        for (const auto& m : capture->sent)
            if (m->command == command) out.push_back(hex(m->getData()));
        return out;
    }

    // The payload of a move request: x, then y, each as two bytes with the high one first, spaced
    // as hex() prints them. move(100, 48) gives "00 64 00 30". The masks keep each part to two
    // digits, so the text is 11 characters and fits the buffer.
    static std::string move(int x, int y) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X", (x >> 8) & 0xFF, x & 0xFF, (y >> 8) & 0xFF, y & 0xFF);
        return buf;
    }

    static std::shared_ptr<Npc> npc(int templateId, int x, int y) {
        auto n = std::make_shared<Npc>();
        // The template carries the id that findNearestNpcByTemplate() is asked for, so it is set
        // before the NPC goes into a list.
        n->template_ = std::make_shared<NpcTemplate>();
        n->template_->npcTemplateId = templateId;
        n->x = x;
        n->y = y;
        return n;
    }
};

TEST_F(CharMoveTest, MoveToSendsAStepEveryFiftyPixelsThenTheTarget) {
    buildTileMap(kFloor);
    struct Case { int from, to; std::vector<int> steps; };
    // The first step is the starting point itself, and the target follows as a separate request:
    // 100 to 220 sends 100, 150, 200, then 220. A walk shorter than 50 px sends just start and
    // target.
    const Case cases[] = {
        {100, 220, {100, 150, 200}},
        {220, 100, {220, 170, 120}},
        {100, 130, {100}},
        {130, 100, {130}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " to " + std::to_string(k.to));
        Service::getInstance().onConnectionOpened();
        capture->sent.clear();
        auto c = me(k.from, 48);
        EXPECT_TRUE(Char::moveTo(k.to, 48));
        std::vector<std::string> want;
        for (int x : k.steps) want.push_back(move(x, 48));
        want.push_back(move(k.to, 48));
        EXPECT_EQ(payloads(Cmd::PLAYER_MOVE), want);
        // As many requests in total as moves, so the walk sent no other command.
        EXPECT_EQ(capture->commands().size(), want.size());
        EXPECT_EQ(c->x, k.to);
        EXPECT_EQ(c->cxSend, k.to);
        EXPECT_EQ(c->cySend, 48);
    }
}

// A walk of whole 50 px steps: no step is sent at the target itself, only the target, whichever
// way it goes. Under water the steps ask for the surface (y 48) and the target keeps its y (90),
// so a step at the target would be a request of its own.
TEST_F(CharMoveTest, AWalkOfWholeStepsSendsTheseBytes) {
    const std::string air(20, '.'), pool(20, '~'), floor(20, '#');
    struct Case { int from, to; std::vector<std::string> bytes; };
    // In the first row 00 FA is 250, 01 2C is 300 and 01 5E is 350, each with 00 30, y 48. The
    // target 01 90, 400, comes once, with 00 5A, y 90. A step at the target would show up as an
    // extra "01 90 00 30".
    const Case cases[] = {
        {250, 400, {"00 FA 00 30", "01 2C 00 30", "01 5E 00 30", "01 90 00 5A"}},
        {400, 250, {"01 90 00 30", "01 5E 00 30", "01 2C 00 30", "00 FA 00 5A"}},
        {300, 250, {"01 2C 00 30", "00 FA 00 5A"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " to " + std::to_string(k.to));
        buildTileMap({air, air, pool, pool, floor});
        Service::getInstance().onConnectionOpened();
        capture->sent.clear();
        me(k.from, 90);
        EXPECT_TRUE(Char::moveTo(k.to, 90));
        EXPECT_EQ(payloads(Cmd::PLAYER_MOVE), k.bytes);
        EXPECT_EQ(capture->commands(), std::vector<int>(k.bytes.size(), Cmd::PLAYER_MOVE));
    }
}

TEST_F(CharMoveTest, MoveToTheOwnPositionSendsNothing) {
    buildTileMap(kFloor);
    me(100, 48);
    EXPECT_FALSE(Char::moveTo(100, 48));
    // A coordinate of -1 stands for the own one, so these two calls also resolve to (100, 48),
    // where the character already is.
    EXPECT_FALSE(Char::moveTo(-1, -1));
    EXPECT_FALSE(Char::moveTo(-1, 48));
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(Char::moveTo(-1, 24));  // -1 keeps the own x
    EXPECT_EQ(Char::myChar()->x, 100);
    EXPECT_EQ(Char::myChar()->y, 24);
}

TEST_F(CharMoveTest, UnderWaterTheStepsAskForTheSurface) {
    // The steps' y comes from findOpenY above the water's surface row; the last request is the
    // target itself.
    buildTileMap({"............", "............", "~~~~~~~~~~~~", "~~~~~~~~~~~~", "############"});
    me(100, 60);
    EXPECT_TRUE(Char::moveTo(160, 90));
    const auto sent = payloads(Cmd::PLAYER_MOVE);
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], move(100, 48));  // snapped(90) - 24
    EXPECT_EQ(sent[1], move(150, 48));
    EXPECT_EQ(sent[2], move(160, 90));
}

TEST_F(CharMoveTest, MoveToNearestGroundWalksToAStandingPoint) {
    buildTileMap(kFloor);
    me(60, 48);
    EXPECT_TRUE(Char::moveToNearestGround(150, 30));  // the ground row, first of the columns tried
    // 102 is 48 px, two cells, left of the requested 150.
    EXPECT_EQ(Char::myChar()->x, 102);
    EXPECT_EQ(Char::myChar()->y, 48);
    // Without a ground row there is nowhere to stand: the call fails and must not send part of a
    // walk.
    buildTileMap({"............", "............", "............"});
    capture->sent.clear();
    EXPECT_FALSE(Char::moveToNearestGround(150, 30));
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(CharMoveTest, TalkToNpcWalksToTheNearestOfTheTemplate) {
    buildTileMap(kFloor);
    me(100, 48);
    auto far = npc(5, 250, 48);
    auto nearA = npc(5, 60, 48);
    auto nearB = npc(5, 140, 48);  // as near as nearA: the first in the list wins
    auto otherKind = npc(6, 100, 48);
    // nearA and nearB are both 40 px from x 100, so the order of this list decides between them.
    // otherKind stands on the character's own spot but has another template, and the null entry
    // must be skipped by the search.
    for (const auto& n : {far, nearA, otherKind, nearB}) GameScr::npcs.add(n);
    GameScr::npcs.add(nullptr);
    EXPECT_EQ(Char::findNearestNpcByTemplate(5), nearA);
    EXPECT_EQ(Char::findNearestNpcByTemplate(7), nullptr);
    Char::talkToNpc(5, 2, 3);
    EXPECT_EQ(Char::myChar()->npcFocus, nearA);
    EXPECT_EQ(Char::myChar()->x, 60);
    ASSERT_FALSE(capture->sent.empty());
    // The walk's requests come first and the menu request last. Its payload is the template id in
    // two bytes, then the two other arguments in one byte each.
    EXPECT_EQ(capture->sent.back()->command, Cmd::NPC_MENU_ACTION);
    EXPECT_EQ(hex(capture->sent.back()->getData()), "00 05 02 03");
    capture->sent.clear();
    Char::talkToNpc(7, 0, 0);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(CharMoveTest, GoToQueuesAStepByDirection) {
    buildTileMap({"............", "............", "~~~~~~~~~~~~", "############"});
    struct Case { int x, y; int type, dir; };
    const Case cases[] = {
        {60, 48, 1, 0},    // where it is
        {90, 70, 4, 1},    // below: fall
        {30, 20, 3, -1},   // above: jump
        {60, 20, 3, 0},
        {100, 48, 2, 1},   // level: run
        {20, 48, 2, -1},
    };
    for (const auto& k : cases) {
        // A new character for each case keeps the queue at one step. It starts out running so that
        // the change to idle by goTo() can be seen.
        auto c = other(60, 48, Char::STATUS_RUN);
        c->goTo(k.x, k.y);
        ASSERT_EQ(c->vMovePoints.size(), 1);
        const auto p = c->vMovePoints.first();
        EXPECT_EQ(p->type, k.type) << k.x << "," << k.y;
        EXPECT_EQ(p->dir, k.dir) << k.x << "," << k.y;
        EXPECT_EQ(p->x, k.x);
        EXPECT_EQ(p->y, k.y);
        EXPECT_EQ(c->status, Char::STATUS_IDLE);
    }
    // A level step after a queued step in water (9 px or more into its cell) swims.
    auto c = other(60, 48);
    // The water row starts at y 48, so 57 is 9 px into its cell and the next step becomes type 10.
    // At 56, 8 px in, the same call below still queues a run, type 2.
    c->vMovePoints.add(std::make_shared<MovePoint>(90, 57, 2, 1));
    c->goTo(100, 48);
    EXPECT_EQ(c->vMovePoints.last()->type, 10);
    auto shallow = other(60, 48);
    shallow->vMovePoints.add(std::make_shared<MovePoint>(90, 56, 2, 1));
    shallow->goTo(100, 48);
    EXPECT_EQ(shallow->vMovePoints.last()->type, 2);
}

TEST_F(CharMoveTest, QueuedStepsStartByTheirType) {
    buildTileMap(kFloor);
    struct Case { const char* name; int fromY; int x, y, type; int status, wantX, wantY, vx, vy; };
    // A tick both takes the step off the queue and makes the first movement. The run has gone 5
    // px; the jump has risen 10 px and its speed is already down to -9; the fall has moved 3 px
    // sideways and holds vy 1 but has not dropped yet.
    const Case cases[] = {
        {"run", 48, 120, 48, 2, Char::STATUS_RUN, 65, 48, 5, 0},
        {"jump", 48, 60, 0, 3, Char::STATUS_JUMP, 60, 38, 0, -9},
        {"fall", 0, 87, 30, 4, Char::STATUS_FALL, 63, 0, 3, 1},
        {"any other type: placed at the point", 48, 100, 48, 7, Char::STATUS_IDLE, 100, 48, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = other(60, k.fromY);
        c->vMovePoints.add(std::make_shared<MovePoint>(k.x, k.y, k.type, 1));
        run(*c);
        EXPECT_TRUE(c->vMovePoints.empty());
        EXPECT_EQ(c->status, k.status);
        EXPECT_EQ(c->x, k.wantX);
        EXPECT_EQ(c->y, k.wantY);
        EXPECT_EQ(c->vx, k.vx);
        EXPECT_EQ(c->vy, k.vy);
        EXPECT_EQ(c->dir, 1);
    }
}

TEST_F(CharMoveTest, SixQueuedStepsPlaceTheCharacterAtTheLastInOneTick) {
    buildTileMap(kFloor);
    auto c = other(60, 48);
    // The targets are 80, 100 and so on up to 180, so x 180 after one tick means the five before
    // it were passed over.
    for (int i = 1; i <= 6; ++i) c->goTo(60 + 20 * i, 48);
    run(*c);
    EXPECT_EQ(c->x, 180);
    EXPECT_EQ(c->y, 48);
    EXPECT_TRUE(c->vMovePoints.empty());
    EXPECT_EQ(c->currentMovePoint, nullptr);
    EXPECT_EQ(c->status, Char::STATUS_IDLE);

    auto five = other(60, 48);
    for (int i = 1; i <= 5; ++i) five->goTo(60 + 20 * i, 48);
    run(*five);
    EXPECT_EQ(five->vMovePoints.size(), 4);  // five steps are taken one by one
}

TEST_F(CharMoveTest, AFollowedStepIsApproachedHalfWayThenReached) {
    buildTileMap(kFloor);
    auto c = other(60, 48);
    c->currentMovePoint = std::make_shared<MovePoint>(100, 48, 2, 1);
    run(*c);
    EXPECT_EQ(c->x, 80);
    run(*c);
    EXPECT_EQ(c->x, 90);
    // The distance is halved in whole numbers: 10 gives 5, then 5 gives 2. Halving alone would go
    // on to 98 and 99 and stay there, since half of 1 is 0, so the last 3 px are covered at once.
    run(*c, 3);  // 95, 97, then within 3 px: placed at the point
    EXPECT_EQ(c->x, 100);
    EXPECT_EQ(c->currentMovePoint, nullptr);
    EXPECT_EQ(c->status, Char::STATUS_STAND);
}

TEST_F(CharMoveTest, AnotherCharacterRunningPastItsStepOrIntoAWallIdles) {
    buildTileMap({"..[.........", "..[.........", "############"});
    auto past = other(60, 48, Char::STATUS_RUN);
    past->vx = 5;
    past->currentMovePoint = std::make_shared<MovePoint>(62, 48, 2, 1);
    run(*past);
    EXPECT_EQ(past->status, Char::STATUS_IDLE);
    EXPECT_EQ(past->vx, 0);
    // The run still makes its full 5 px and ends beyond the step at 62. The step is kept, which
    // lets the next tick bring the character back.
    EXPECT_EQ(past->x, 65);
    run(*past);  // then follows the step back to it
    EXPECT_EQ(past->x, 62);
    EXPECT_EQ(past->status, Char::STATUS_STAND);

    auto toWall = other(33, 48, Char::STATUS_RUN);
    toWall->vx = 5;
    run(*toWall);
    EXPECT_EQ(toWall->status, Char::STATUS_IDLE);

    auto own = me(33, 48, Char::STATUS_RUN);
    own->vx = 5;
    run(*own);
    // The wall is column 2, so its edge is at x 48. A full step would reach 38; the character is
    // put at 37, 11 px before the edge.
    EXPECT_EQ(own->x, 48 - 11);  // the own character is pushed back instead
    EXPECT_EQ(own->status, Char::STATUS_STAND);
}

TEST_F(CharMoveTest, TheOwnCharacterJumpsAWallUnderAutoFire) {
    buildTileMap({"..[.........", "..[.........", "############"});
    // Start, speed and wall are the same as for the own character in the test before, so this
    // state alone turns the push back into a jump.
    GameScr::autoFireState = 1;
    auto own = me(33, 48, Char::STATUS_RUN);
    own->vx = 5;
    run(*own);
    EXPECT_EQ(own->status, Char::STATUS_JUMP);
    EXPECT_EQ(own->vy, -10);
}

TEST_F(CharMoveTest, SnapToGroundSettlesAFloatingCharacter) {
    buildTileMap({"............", "............", "############", "############", "............",
                  "############"});
    // Standing still in pose 12 inside the ground: halfway toward the first open cell below,
    // then onto the ground under it.
    auto stuck = other(60, 50, Char::STATUS_INERT);
    stuck->pose = 12;
    stuck->vMovePoints.add(std::make_shared<MovePoint>(60, 50, 2, 1));
    std::vector<int> ys;
    for (int i = 0; i < 4; ++i) {
        run(*stuck);
        ys.push_back(stuck->y);
    }
    // The first tick leaves y as it is. Then half the way to 120 is added: 70 / 2 makes 85, and 35
    // / 2 makes 102. That lies in the open row, y 96 to 119, and the next tick lands on the ground
    // at 120.
    EXPECT_EQ(ys, (std::vector<int>{50, 85, 102, 120}));
    EXPECT_EQ(stuck->status, Char::STATUS_STAND);
    EXPECT_EQ(stuck->groundSnapCount, 0);
    EXPECT_EQ(stuck->lastStandY, 120);
    EXPECT_TRUE(stuck->vMovePoints.empty());

    // Idle in the air: settles on the cell boundary below once its pose is 0 twice.
    auto floating = other(60, 30);
    // Ends at the first change of y, so the check for 48 also shows that it settles in one move.
    // The limit of 20 ticks keeps a character that never settles from looping forever.
    for (int i = 0; i < 20 && floating->y == 30; ++i) run(*floating);
    EXPECT_EQ(floating->y, 48);
    EXPECT_EQ(floating->status, Char::STATUS_STAND);

    // The own character is never snapped.
    auto own = me(60, 30, Char::STATUS_INERT);
    // The same status and pose that let the stuck character settle within four ticks.
    own->pose = 12;
    run(*own, 4);
    EXPECT_EQ(own->y, 30);
}

TEST_F(CharMoveTest, AnotherCharacterWithNothingQueuedGoesToTheServerPosition) {
    buildTileMap(kFloor);
    auto c = other(60, 48, Char::STATUS_INERT);
    c->serverX = 120;
    c->serverY = 48;
    // With no queued or followed step, a single tick covers the whole 60 px.
    run(*c);
    EXPECT_EQ(c->x, 120);
    EXPECT_EQ(c->status, Char::STATUS_IDLE);
    auto dead = other(60, 48, Char::STATUS_DEAD);
    dead->hp = 0;
    dead->serverX = 120;
    dead->serverY = 48;
    run(*dead);
    EXPECT_EQ(dead->x, 120);
    // A dead character is placed there too but keeps its status, where the one above turns idle.
    EXPECT_EQ(dead->status, Char::STATUS_DEAD);
}

}  // namespace
