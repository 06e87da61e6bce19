// The dispatcher's hooks into the game screen: experience, lookup, the revive throttle, the
// zone list, the bag query, the party soft keys and the gem inlay request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Party.h"
#include "actors/SkillPaint.h"
#include "net/Message.h"
#include "net/myWriter.h"
#include "support/GameScrFixture.h"
#include "support/TileMapBuilder.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "world/Friend.h"

namespace {

// This fixture adds nothing of its own: screen, me, capture and clock come from GameScrFixture.
// Much of the state under test is static in GameScr and so does not belong to a single screen
// object.
class GameScrHooksTest : public GameScrFixture {};

std::shared_ptr<Char> charWithId(int id) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    return c;
}

}  // namespace

TEST_F(GameScrHooksTest, ExperienceSplitsIntoLevelAndRemainder) {
    // Each entry is the cost of one level, not a running total, so the levels begin at 100, 300
    // and 600.
    GameScr::expTable = {100, 200, 300};
    struct Case {
        int64_t total, level, rest;
    };
    // The totals sit on both sides of the thresholds: 599 is 299 into level 2, and 600 opens level
    // 3. Past the end of the table the level stays at 3 and the surplus is kept, so 700 leaves
    // 100.
    for (const auto& c : std::vector<Case>{{0, 0, 0}, {99, 0, 99}, {100, 1, 0}, {350, 2, 50}, {599, 2, 299},
                                           {600, 3, 0}, {700, 3, 100}}) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(GameScr::splitExp(c.total), (std::array<int64_t, 2>{c.level, c.rest}));
    }
    me->level = 9;
    // With false only the remainder is stored: 350 would be level 2, but the 9 stays and exp
    // becomes 350 - 300 = 50.
    GameScr::setOwnExp(350, false);
    EXPECT_EQ(me->level, 9);
    EXPECT_EQ(me->exp, 50);
    GameScr::setOwnExp(600, true);
    EXPECT_EQ(me->level, 3);
    EXPECT_EQ(me->exp, 0);

    // The index is inclusive, so index 1 sums 100 + 200. An index past the table gives the whole
    // sum instead of failing.
    EXPECT_EQ(GameScr::getTotalExp(0), 100);
    EXPECT_EQ(GameScr::getTotalExp(1), 300);
    EXPECT_EQ(GameScr::getTotalExp(2), 600);
    EXPECT_EQ(GameScr::getTotalExp(5), 600);
}

TEST_F(GameScrHooksTest, FindCharByIdGivesTheEarlierOfTwoWithOneId) {
    const auto first = charWithId(5), second = charWithId(5);
    GameScr::charsInMap.add(charWithId(4));
    GameScr::charsInMap.add(first);
    GameScr::charsInMap.add(second);
    // Both characters carry id 5, so only comparing the pointers can tell which one the search in
    // list order returned.
    EXPECT_EQ(GameScr::findCharById(5), first);
    EXPECT_EQ(GameScr::findCharById(6), nullptr);
}

TEST_F(GameScrHooksTest, ClearingTheMapEmptiesTheListsButKeepsThem) {
    GameScr::charsInMap.add(charWithId(1));
    // Null entries are enough here, as only the emptying counts, and clearing has to get past
    // them.
    GameScr::dummies.add(nullptr);
    me->vMovePoints.add(nullptr);
    const auto* list = &GameScr::charsInMap;
    GameScr::clearMapObjects();
    EXPECT_TRUE(GameScr::charsInMap.empty());
    EXPECT_TRUE(GameScr::dummies.empty());
    EXPECT_TRUE(me->vMovePoints.empty());
    EXPECT_EQ(list, &GameScr::charsInMap);
}

TEST_F(GameScrHooksTest, ClearingTheMapLetsGoOfCharactersThatTargetEachOther) {
    auto a = charWithId(1), b = charWithId(2);
    // The links form a cycle, b even lists itself, and the own character points at both. If these
    // links owned their targets, emptying the map would leave the pair alive.
    a->charFocus = b;
    a->attackChars = {b};
    b->charFocus = a;
    b->attackChars = {a, b};
    me->charFocus = a;
    me->attackChars = {b};
    me->focusList.add(a);
    GameScr::charsInMap.add(a);
    GameScr::charsInMap.add(b);
    // The weak pointers watch without owning. Once a and b are reset, only the game's own state
    // can keep the characters alive.
    const std::weak_ptr<Char> weakA = a, weakB = b;
    a.reset();
    b.reset();
    GameScr::clearMapObjects();
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
    EXPECT_TRUE(me->focusList.empty());
}

// The links between characters hold neither: one that leaves the map is freed at once.
TEST_F(GameScrHooksTest, ACharacterThatLeavesIsFreedThoughAnotherTargetsIt) {
    auto a = charWithId(1), b = charWithId(2);
    a->charFocus = b;
    a->attackChars = {b};
    b->charFocus = a;
    b->attackChars = {a};
    GameScr::charsInMap.add(a);
    GameScr::charsInMap.add(b);
    const std::weak_ptr<Char> weakA = a, weakB = b;
    // From here on the map list holds the only owning references, so removeAt alone decides when
    // each character dies.
    a.reset();
    b.reset();
    GameScr::charsInMap.removeAt(0);
    EXPECT_TRUE(weakA.expired());
    EXPECT_FALSE(weakB.expired());
    // The link from b to a is still set but weak, so it reads as expired and does not dangle.
    EXPECT_TRUE(weakB.lock()->charFocus.expired());
    // Index 0 again, because b moved up when a was removed.
    GameScr::charsInMap.removeAt(0);
    EXPECT_TRUE(weakB.expired());
}

TEST_F(GameScrHooksTest, TwoRevivesInsideHalfASecondSendOneRequestAndShowTheAnimationTwice) {
    auto paint = std::make_shared<SkillPaint>();
    // The null fillers take indexes 0 to 48, which puts the paint at index 49, where the revive
    // looks for it.
    for (int i = 0; i < 49; ++i) GameScr::skillPaints.add(nullptr);
    GameScr::skillPaints.add(paint);
    buildTileMap({"...", "###"});
    me->x = TileMapCells::x(1);
    me->y = TileMapCells::y(1);  // on the ground

    screen->requestReviveThrottled(1000);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, -30);
    // After the leading byte the argument follows as a big-endian int: 0x03E8 is 1000.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "B1 00 00 03 E8");
    EXPECT_EQ(me->skillPaint, paint);
    EXPECT_EQ(me->skillPaintVariant, 0);

    // Clearing the paint lets the second call prove that it sets it again. Moving up a row makes
    // the expected variant 1 instead of 0.
    me->skillPaint = nullptr;
    me->y = TileMapCells::y(0);  // in the air
    clock.advance(300);
    screen->requestReviveThrottled(1000);
    EXPECT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(me->skillPaint, paint);
    EXPECT_EQ(me->skillPaintVariant, 1);

    // This makes 300 + 201 = 501 ms since the request that was sent. The call held back at 300 ms
    // must not restart the wait, or only 201 ms would have passed and nothing would go out.
    clock.advance(201);
    screen->requestReviveThrottled(1000);
    EXPECT_EQ(capture->sent.size(), 2u);
}

TEST_F(GameScrHooksTest, AZoneListOfNoZonesChangesNothing) {
    screen->left = nullptr;
    // The payload is just a zone count of 0. The left key was nulled first, so a key set for the
    // empty list would show up.
    Message empty(sbyte{36}, std::vector<sbyte>{0});
    screen->openZoneList(empty);
    EXPECT_FALSE(GameScr::isZoneListOpen);
    EXPECT_TRUE(screen->zoneCounts.empty());
    EXPECT_EQ(screen->left, nullptr);

    TileMap::zoneID = 2;
    // A count of 3 is followed by one pair per zone, which the screen splits into zoneCounts and
    // zoneMarks: (10, 0), (20, 1), (30, 0).
    Message three(sbyte{36}, std::vector<sbyte>{3, 10, 0, 20, 1, 30, 0});
    screen->openZoneList(three);
    EXPECT_TRUE(GameScr::isZoneListOpen);
    EXPECT_EQ(screen->zoneCounts, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(screen->zoneMarks, (std::vector<int>{0, 1, 0}));
    // The selection starts on the zone the player is in, set to 2 above.
    EXPECT_EQ(GameScr::selectedIndex, 2);
    ASSERT_TRUE(screen->left && screen->center);
    EXPECT_EQ(screen->left->caption, "Select");
    EXPECT_EQ(screen->left->actionId, GameScr::kZoneSelectAction);
    EXPECT_EQ(screen->center->actionId, GameScr::kZoneSelectAction);
    EXPECT_EQ(screen->right, screen->cmdClose);
    EXPECT_EQ(GameScr::popupWidth, 175);
    EXPECT_EQ(GameScr::popupHeight, 200);
    TileMap::zoneID = 0;
}

TEST_F(GameScrHooksTest, BagAndFriendQueries) {
    me->arrItemBag.clear();
    // A bag without cells counts as full, since it has no null cell that could take an item.
    EXPECT_TRUE(screen->isBagFull());
    me->arrItemBag = {bagItem(0), nullptr};
    EXPECT_FALSE(screen->isBagFull());
    me->arrItemBag[1] = bagItem(1);
    EXPECT_TRUE(screen->isBagFull());

    GameScr::friends.add(std::make_shared<Friend>("Anna", 0));
    EXPECT_FALSE(screen->isNotInFriendList("Anna"));
    // Names are compared with their case, so "anna" is not the friend "Anna".
    EXPECT_TRUE(screen->isNotInFriendList("anna"));
}

TEST_F(GameScrHooksTest, PartySoftKeysByTheOwnRoleInTheParty) {
    // The role follows from the position of the own id 7: first in the list is the leader, further
    // down a member, and an empty list means no party.
    me->charId = 7;
    GameScr::partyPanelOpen = true;
    struct Case {
        const char* name;
        std::vector<int> members;
        const char* caption;
        int action;
    };
    for (const auto& c : std::vector<Case>{{"leader", {7, 8}, "Teamleader", GameScr::kPartyLeaderAction},
                                           {"member", {8, 7}, "Leave team", GameScr::kLeavePartyAction},
                                           {"no party", {}, "Menu", GameScr::kPartyMenuAction}}) {
        SCOPED_TRACE(c.name);
        GameScr::partyMembers.clear();
        for (const int id : c.members) {
            auto p = std::make_shared<Party>();
            p->charId = id;
            GameScr::partyMembers.add(p);
        }
        // The centre key and the selection get other values first, so the null and the 0 expected
        // below prove that the call resets them.
        screen->center = screen->cmdClose;
        GameScr::listSelected = 4;
        screen->setPartySoftKeys();
        ASSERT_TRUE(screen->left);
        EXPECT_EQ(screen->left->caption, c.caption);
        EXPECT_EQ(screen->left->actionId, c.action);
        EXPECT_EQ(screen->center, nullptr);
        EXPECT_EQ(GameScr::listSelected, 0);
    }
    GameScr::partyPanelOpen = false;
    screen->left = screen->cmdMenu;
    screen->setPartySoftKeys();
    EXPECT_EQ(screen->left, screen->cmdMenu);  // only while the party panel is open
}

TEST_F(GameScrHooksTest, TheGemInlaySendsALockedItemAtOnceAndAsksFirstForAnUnlockedOne) {
    GameScr::mainSlotItem = bagItem(2);
    // The gap in the middle must leave no byte in the request.
    GameScr::materialSlots = {bagItem(6), nullptr, bagItem(7)};

    GameScr::upgradeSlotItem = bagItem(1, true);
    screen->sendSlotPanelRequest();
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, 124);
    // After the leading 00 come the bag indexes of the upgrade item (1), the main item (2) and the
    // materials (6 and 7).
    EXPECT_EQ(hex(capture->sent[0]->getData()), "00 01 02 06 07");
    // The dialog is static state, closed here so that the one found below can only come from the
    // unlocked item.
    GameCanvas::closeDialog();
    InfoDlg::hide();

    capture->sent.clear();
    GameScr::upgradeSlotItem = bagItem(1, false);
    screen->sendSlotPanelRequest();
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_NE(GameCanvas::currentDialog, nullptr);

    GameCanvas::closeDialog();
    // Without a main item there is neither a request nor a question.
    GameScr::mainSlotItem = nullptr;
    screen->sendSlotPanelRequest();
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
}

TEST_F(GameScrHooksTest, ArenaAndRankingListsOpenAsPopupsWithOnlyTheCloseKey) {
    for (const bool ranking : {false, true}) {
        SCOPED_TRACE(ranking ? "ranking" : "arena");
        // The box starts open so that the check below shows that opening either list closes it.
        GameScr::isBoxOpen = true;
        if (ranking)
            screen->openChallengeRanking();
        else
            screen->openArenaList();
        EXPECT_FALSE(GameScr::isBoxOpen);
        EXPECT_EQ(ranking ? GameScr::isChallengeRankingOpen : GameScr::isArenaListOpen, true);
        EXPECT_TRUE(screen->isPopupShown);
        EXPECT_EQ(screen->right, screen->cmdClose);
        EXPECT_EQ(screen->left, nullptr);
        EXPECT_EQ(screen->center, nullptr);
        EXPECT_EQ(GameScr::listSelected, 0);
        // Closing the popup here keeps this round's flags out of the next one.
        screen->closePanels();
    }
}
