// Panel navigation: the status panel's and the clan window's tabs, taps and keys, the quest,
// zone and message lists, and the crafting grids' cell taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/NClass.h"
#include "framework/Key.h"
#include "support/PanelFixture.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "world/ChatManager.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Item.h"

namespace {

// Drives the game screen's panel handlers with simulated taps and key presses, then checks the
// selection state they leave and the messages they send. Each test opens a panel by setting
// GameScr's static fields and runs one handler per event, so the tab, focus area and index carry
// over from one event to the next within a test. SetUp fixes the popup's corner at (150, 60) and
// the view's centre at (240, 160), and the tap positions are worked out from these. The watched
// counters tell how often the soft keys were refreshed, and capture holds the sent messages,
// compared as hex text.
class GameScrPanelKeysTest : public PanelFixture {
protected:
    void SetUp() override {
        watched->runsInfoKeys = true;  // only the soft-key refreshes are counted alone
        PanelFixture::SetUp();
        // The player's own panel is the default; openStatus replaces the viewed character only
        // when asked for another one.
        GameScr::viewedChar = me;
        // Bag rows are six cells wide, which the expected indices of the bag key test depend on.
        GameScr::gridColumns = 6;
        GameScr::listRowHeight = 28;
        GameScr::listScroll.clear();
        // Stale from the start, so the first move to the members tab in a test sends a request.
        GameScr::clanMembersStale = true;
        Char::clan = nullptr;
        GameCanvas::w = 480;
        GameCanvas::h = 320;
        GameScr::halfViewWidth = 240;
        GameScr::halfViewHeight = 160;  // the popup is centred on the view: its top stays at 60
        GameScr::popupX = 150;
        GameScr::popupY = 60;
        GameScr::popupWidth = 175;
        GameScr::popupHeight = 200;
    }
    void TearDown() override {
        // These statics outlive the fixture object, so they are cleared to keep one test's
        // character and clan out of the next.
        GameScr::viewedChar = nullptr;
        Char::clan = nullptr;
        PanelFixture::TearDown();
    }
    // A release at (x, y) that stayed a click.
    static void releaseAt(int x, int y, const std::function<void()>& step) {
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        GameCanvas::isPointerDown = false;
        // The handlers see a finished click only while both flags are set. They are dropped again
        // after the step, so that one tap cannot count for a later handler call.
        GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = true;
        step();
        GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = false;
    }
    // Runs one key through the status panel's handler. The panel, tab and viewed character must be
    // set up before, usually by openStatus.
    void charKey(int k) {
        press(k);
        screen->handleCharPanelKeys();
    }
    // With own set, viewedChar is left alone and stays the player from SetUp; otherwise a new
    // character with a different id takes its place, which limits the tabs on offer.
    void openStatus(int tab, bool own) {
        GameScr::charPanelOpen = true;
        GameScr::panelTab = tab;
        if (!own) {
            auto other = std::make_shared<Char>();
            other->charId = 99;
            GameScr::viewedChar = other;
        }
    }
    std::string sentBytes(size_t i) const { return hex(capture->sent.at(i)->getData()); }
};

}  // namespace

// ---- status panel by touch

TEST_F(GameScrPanelKeysTest, TabArrowsWrapOverTheTabsThePanelOffers) {
    // The arrows are placed from the view's centre, not from the popup's left edge: x is 180 for
    // previous and 280 for next, at y 70.
    const int prevX = GameScr::halfViewWidth - 60, nextX = GameScr::halfViewWidth + 40, y = GameScr::popupY + 10;
    openStatus(3, false);
    releaseAt(prevX, y, [&] { screen->handleStatusPanelPointer(); });
    // Another character's panel offers tabs 3 to 5 only, so going back from 3 wraps to 5 and going
    // on from 5 wraps to 3.
    EXPECT_EQ(GameScr::panelTab, 5);
    releaseAt(nextX, y, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::panelTab, 3);
    EXPECT_EQ(GameScr::focusArea, 1);
    // A tab change by touch leaves no cell picked: the focus is in the content area with index -1.
    EXPECT_EQ(GameScr::selectedIndex, -1);

    // The own panel offers the whole range, so the same arrows now wrap between 0 and
    // kStatusTabCount - 1.
    GameScr::viewedChar = me;
    GameScr::panelTab = GameScr::kStatusTabCount - 1;
    releaseAt(nextX, y, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::panelTab, 0);
    releaseAt(prevX, y, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::panelTab, GameScr::kStatusTabCount - 1);
}

TEST_F(GameScrPanelKeysTest, EquipmentTapsPickTheColumnSlotOrTheBottomCell) {
    openStatus(4, true);
    // The side columns hold the even cells on the left and the odd ones on the right. 60 px below
    // their top is row 2, so the left tap gives 2 * 2 = 4 and the right one 5.
    const int top = GameScr::popupY + 35;
    releaseAt(GameScr::popupX + 10, top + 60, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::selectedIndex, 4);
    releaseAt(GameScr::popupX + GameScr::popupWidth - 20, top + 60, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::selectedIndex, 5);
    // The bottom row starts at cell 10, 4 px in from the popup's edge, with cells 28 px wide. An
    // offset of 63 gives (63 - 4) / 28 = 2, hence cell 12; an offset of 10 gives column 0, hence
    // cell 10.
    releaseAt(GameScr::popupX + 4 + 2 * 28 + 3, GameScr::popupY + 170, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::selectedIndex, 12);
    releaseAt(GameScr::popupX + 10, GameScr::popupY + 170, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::selectedIndex, 10);
    EXPECT_EQ(GameScr::focusArea, 1);
    // Each of the four taps refreshes the soft keys exactly once.
    EXPECT_EQ(watched->statusKeys, 4);
}

TEST_F(GameScrPanelKeysTest, ASecondTapOnAPotentialRowConfirmsIt) {
    // A new menu starts out hidden, so the check after the first tap proves that this tap only
    // moved the focus.
    GameCanvas::menu = std::make_shared<Menu>();
    openStatus(2, true);
    const int rowY = GameScr::popupY + 52 + 27 + 5;  // row 2 on the desktop
    releaseAt(GameScr::popupX + 20, rowY, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_EQ(GameScr::focusArea, 2);
    EXPECT_FALSE(GameCanvas::menu->isShowing);
    // The same position again: the row already has the focus, so this tap opens the menu of
    // amounts, with the single point first.
    releaseAt(GameScr::popupX + 20, rowY, [&] { screen->handleStatusPanelPointer(); });
    EXPECT_TRUE(GameCanvas::menu->isShowing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    EXPECT_EQ(GameCanvas::menu->commands.get(0)->actionId, GameScr::kPlusOneAction);
}

TEST_F(GameScrPanelKeysTest, TheClanMembersAreAskedForOnceUntilTheListIsStale) {
    GameScr::isClanWindowOpen = true;
    GameScr::panelTab = 0;
    const int nextX = GameScr::halfViewWidth + 40, prevX = GameScr::halfViewWidth - 60, y = GameScr::popupY + 10;
    releaseAt(nextX, y, [&] { screen->handleClanWindowPointer(); });
    EXPECT_EQ(GameScr::panelTab, 1);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::GENERAL_SUB);
    EXPECT_EQ(sentBytes(0), "90");
    // Going to tab 0 and back sends nothing, because the first request cleared the stale mark.
    // Only setting the mark again brings a second request.
    releaseAt(prevX, y, [&] { screen->handleClanWindowPointer(); });
    releaseAt(nextX, y, [&] { screen->handleClanWindowPointer(); });
    EXPECT_EQ(capture->sent.size(), 1u);
    GameScr::clanMembersStale = true;
    releaseAt(prevX, y, [&] { screen->handleClanWindowPointer(); });
    releaseAt(nextX, y, [&] { screen->handleClanWindowPointer(); });
    ASSERT_EQ(capture->sent.size(), 2u);
    EXPECT_EQ(sentBytes(1), "90");
}

TEST_F(GameScrPanelKeysTest, ATapOnTheBeastRowSelectsTheBeastUnderIt) {
    for (int i = 0; i < 3; ++i) screen->clanBeasts.add(std::make_shared<Clan_ThanThu>());
    screen->beastRowX = 100;
    screen->beastRowY = 150;
    // Beasts lie 23 px apart and the tap is shifted by 9 px: (120 + 9 - 100) / 23 = 1.
    releaseAt(120, 150, [&] { screen->tapClanBeast(); });
    EXPECT_EQ(screen->selectedBeast, 1);
    releaseAt(140, 150, [&] { screen->tapClanBeast(); });
    EXPECT_EQ(screen->selectedBeast, 2);  // (140 + 9 - 100) / 23
    // (170 + 9 - 100) / 23 = 3, but three beasts end at index 2, so the earlier selection has to
    // stay.
    releaseAt(170, 150, [&] { screen->tapClanBeast(); });
    EXPECT_EQ(screen->selectedBeast, 2);  // past the row
}

// ---- status panel by keys

TEST_F(GameScrPanelKeysTest, AnotherCharactersPanelKeysStayOnTabs3To5) {
    openStatus(5, false);
    charKey(Key::NUM6);
    EXPECT_EQ(GameScr::panelTab, 3);
    // Code 23 works as a second left key here, next to NUM4, and wraps from 3 back to 5.
    charKey(23);
    EXPECT_EQ(GameScr::panelTab, 5);
    GameScr::viewedChar = me;
    GameScr::panelTab = 0;
    charKey(Key::NUM4);
    EXPECT_EQ(GameScr::panelTab, 6);
    // The handler must use up the key, or the next pass would change the tab once more.
    EXPECT_FALSE(GameCanvas::keysPressed[Key::NUM4]);
}

TEST_F(GameScrPanelKeysTest, BagKeysMoveByRowsOnlyToCellsThatExist) {
    openStatus(0, true);
    // Thirteen cells make two full rows and a third one holding only cell 12, so the step down
    // works from 6 but not from 7, where cell 13 is missing.
    me->arrItemBag.assign(13, nullptr);
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 6;
    charKey(Key::NUM8);
    EXPECT_EQ(GameScr::selectedIndex, 12);
    GameScr::selectedIndex = 7;
    charKey(Key::NUM8);
    EXPECT_EQ(GameScr::selectedIndex, 7);
    GameScr::selectedIndex = 12;
    // Left and right run through the cells in order and wrap at both ends: 12 to 0 and back.
    charKey(Key::NUM6);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    charKey(Key::NUM4);
    EXPECT_EQ(GameScr::selectedIndex, 12);
    // Up from the first row leaves the grid for the tab bar, and the index goes back to 0.
    GameScr::selectedIndex = 4;
    charKey(Key::NUM2);
    EXPECT_EQ(GameScr::focusArea, 0);
    EXPECT_EQ(GameScr::selectedIndex, 0);
}

TEST_F(GameScrPanelKeysTest, EquipmentCellsFollowTheirTable) {
    openStatus(4, true);
    const int up = Key::NUM2, down = Key::NUM8, left = Key::NUM4, right = Key::NUM6;
    // cell: {up, down, left, right}; -1 is the tab bar.
    const std::vector<std::array<int, 5>> table = {
        {0, -1, 2, 15, 1},  {1, -1, 3, 0, 2},   {2, 0, 4, 1, 3},    {3, 1, 5, 2, 4},    {4, 2, 6, 3, 5},
        {5, 3, 7, 4, 6},    {6, 4, 8, 5, 7},    {7, 5, 9, 6, 8},    {8, 6, 10, 7, 9},   {9, 7, 15, 8, 10},
        {10, 8, 11, 9, 11}, {11, 10, 12, 10, 12}, {12, 11, 13, 11, 13}, {13, 12, 14, 12, 14},
        {14, 13, 15, 13, 15}, {15, 9, 0, 14, 0},
    };
    // The keys stand in the order of the table's columns, so key k is checked against column k +
    // 1; column 0 is the starting cell.
    const int keys[] = {up, down, left, right};
    for (const auto& row : table)
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("cell " + std::to_string(row[0]) + " key " + std::to_string(k));
            // Focus and cell are set again for every key, since the key before has moved them.
            GameScr::focusArea = 1;
            GameScr::selectedIndex = row[0];
            charKey(keys[k]);
            const int want = row[static_cast<size_t>(k) + 1];
            if (want < 0) {
                EXPECT_EQ(GameScr::focusArea, 0);
                EXPECT_EQ(GameScr::selectedIndex, 0);
            } else {
                EXPECT_EQ(GameScr::focusArea, 1);
                EXPECT_EQ(GameScr::selectedIndex, want);
            }
        }
}

TEST_F(GameScrPanelKeysTest, MountSlotsGoThroughTheMountInTheMiddle) {
    openStatus(5, true);
    GameScr::focusArea = 1;
    // Sideways, slot 4 lies between the outer slots: 3 to 4 to 0 going left, then 0 to 4 to 2
    // going right. Down skips the middle and wraps, 2 to 3 to 0.
    GameScr::selectedIndex = 3;
    charKey(Key::NUM4);
    EXPECT_EQ(GameScr::selectedIndex, 4);
    charKey(Key::NUM4);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    charKey(Key::NUM6);
    EXPECT_EQ(GameScr::selectedIndex, 4);
    charKey(Key::NUM6);
    EXPECT_EQ(GameScr::selectedIndex, 2);
    charKey(Key::NUM8);
    EXPECT_EQ(GameScr::selectedIndex, 3);
    charKey(Key::NUM8);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    GameScr::selectedIndex = 2;
    charKey(24);  // up on the mount tab reads the number key alone
    EXPECT_EQ(GameScr::selectedIndex, 2);
    charKey(Key::NUM2);
    EXPECT_EQ(GameScr::selectedIndex, 1);
}

// ---- clan window by keys

TEST_F(GameScrPanelKeysTest, ClanTabKeysAskForEachTabsData) {
    // The new clan's warehouse is empty, which is what makes the step right to tab 2 send a
    // request.
    Char::clan = std::make_shared<Clan>();
    GameScr::isClanWindowOpen = true;
    GameScr::panelTab = 0;
    struct Step {
        int key;
        int tab;
        const char* bytes;  // the request, "" for none
    };
    const Step steps[] = {
        {Key::NUM6, 1, "90"},  // members, stale
        {Key::NUM6, 2, "91"},  // warehouse, empty
        {Key::NUM6, 3, "8E"},  // statistics
        {Key::NUM6, 4, "91"},  // guardian beasts come with the warehouse
        {Key::NUM6, 0, ""},
        {Key::NUM4, 4, "91"},
        {Key::NUM4, 3, "8E"},
        {Key::NUM4, 2, "91"},  // going left always asks
        {Key::NUM4, 1, ""},    // the member list is fresh
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tab);
        // Cleared before every step, so the size check counts this step's request alone.
        capture->sent.clear();
        press(s.key);
        screen->handleClanWindowKeys();
        EXPECT_EQ(GameScr::panelTab, s.tab);
        if (*s.bytes) {
            ASSERT_EQ(capture->sent.size(), 1u);
            EXPECT_EQ(sentBytes(0), s.bytes);
        } else {
            EXPECT_TRUE(capture->sent.empty());
        }
    }
    // One item is enough for the warehouse to count as loaded: the same step right from tab 1 to 2
    // now sends nothing.
    Char::clan->warehouse[3] = std::make_shared<Item>();
    capture->sent.clear();
    press(Key::NUM6);
    screen->handleClanWindowKeys();
    EXPECT_EQ(GameScr::panelTab, 2);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrPanelKeysTest, TheZoneListMovesBySixPerRow) {
    GameScr::isZoneListOpen = true;
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        Main::isPC = !phone;
        // Fifteen zones fill rows 0-5, 6-11 and 12-14. Down goes 2, 8, 14 and then stops, as 20
        // does not exist; right from the last zone wraps to 0, and up from the first row stays
        // put. Both layouts must agree.
        screen->zoneCounts.assign(15, 0);
        GameScr::selectedIndex = 2;
        press(Key::NUM8);
        screen->handleZoneListKeys();
        EXPECT_EQ(GameScr::selectedIndex, 8);
        press(Key::NUM8);
        screen->handleZoneListKeys();
        EXPECT_EQ(GameScr::selectedIndex, 14);
        press(Key::NUM8);
        screen->handleZoneListKeys();
        EXPECT_EQ(GameScr::selectedIndex, 14);
        press(Key::NUM6);
        screen->handleZoneListKeys();
        EXPECT_EQ(GameScr::selectedIndex, 0);
        press(Key::NUM2);
        screen->handleZoneListKeys();
        EXPECT_EQ(GameScr::selectedIndex, 0);
    }
}

// ---- message lines

TEST_F(GameScrPanelKeysTest, MessageLinesOfferTheNamedPlayerOrTheLink) {
    struct Case {
        const char* line;
        int center;
        const char* name;
        const char* url;
    };
    const Case cases[] = {
        {"c3hi @ABC there", GameScr::kPlayerSelectAction, "ABC", ""},
        {"c3@ABC", GameScr::kPlayerSelectAction, "ABC", ""},
        {"c3hi @me there", -1, "", ""},
        {"c3@Thông báo Server", -1, "", ""},
        {"c3@Thông", -1, "", ""},
        {"c3@ nobody", -1, "", ""},
        {"c0see http://x.y/z now", GameScr::kOpenLinkAction, "", "http://x.y/z now"},
        {"c0plain", -1, "", ""},
    };
    GameScr::isTextInfoOpen = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        screen->textLines = MyVector<std::string>();
        screen->textLines.add("c0first");
        screen->textLines.add(c.line);
        GameScr::listSelected = 0;
        // An old command is put in first, so a line that offers nothing must also remove it. The
        // name and link of the case before have to be cleared in the same way.
        screen->center = std::make_shared<Command>("old", 1);
        press(Key::NUM8);
        screen->handleMessageListKeys();
        EXPECT_EQ(GameScr::listSelected, 1);
        EXPECT_EQ(screen->center ? screen->center->actionId : -1, c.center);
        EXPECT_EQ(screen->linkName, c.name);
        EXPECT_EQ(screen->linkUrl, c.url);
        if (c.center == GameScr::kPlayerSelectAction) {
            EXPECT_EQ(screen->center->p.text(), c.name);
            // The chat field must hold the very same command object, not an equal copy.
            EXPECT_EQ(ChatTextField::getInstance()->center, screen->center);
        }
    }
}

// ---- crafting grids

TEST_F(GameScrPanelKeysTest, GridCellTapsSelectInsideThePaintedRows) {
    GameScr::isTradeOpen = true;
    GameScr::gridRows = 4;
    const int x = 100, y = 80;
    // The arguments after the origin are columns, rows and focus area. The tap falls in column 59
    // / 28 = 2 and row 87 / 28 = 3, so the cell is 3 * 3 + 2 = 11.
    releaseAt(x + 2 * 28 + 3, y + 3 * 28 + 3, [&] { screen->handleGridCellTap(x, y, 3, 4, 2); });
    EXPECT_EQ(GameScr::focusArea, 2);
    EXPECT_EQ(GameScr::selectedIndex, 11);
    releaseAt(x + 3, y + 28 + 3, [&] { screen->handleGridCellTap(x, y, 3, 4, 1); });
    EXPECT_EQ(GameScr::selectedIndex, 3);
    EXPECT_EQ(watched->panelKeys, 2);
    GameScr::isTradeOpen = false;

    GameScr::isStoneRefineOpen = true;
    GameScr::gridRows = 2;
    // The call allows four rows but gridRows is 2, so a tap on row 2 is ignored and this index
    // survives.
    GameScr::selectedIndex = 5;
    releaseAt(x + 3, y + 2 * 28 + 3, [&] { screen->handleGridCellTap(x, y, 6, 4, 1); });  // cell 12: row 2
    EXPECT_EQ(GameScr::selectedIndex, 5);
}

TEST_F(GameScrPanelKeysTest, TheStoneRefineSlotsAndTheirAcceptKey) {
    GameScr::isStoneRefineOpen = true;
    GameScr::refineSlots.assign(24, nullptr);
    screen->center = nullptr;
    // The two taps, 55 px apart, pick slot 0 and then slot 1. With all 24 refine slots empty,
    // neither of them offers a centre command.
    releaseAt(GameScr::popupX + 50, GameScr::popupY + 40, [&] { screen->handleGridTaps(); });
    EXPECT_EQ(GameScr::focusArea, 1);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    releaseAt(GameScr::popupX + 105, GameScr::popupY + 40, [&] { screen->handleGridTaps(); });
    EXPECT_EQ(GameScr::selectedIndex, 1);
    EXPECT_EQ(screen->center, nullptr);
    // A stone in any one cell is enough to offer the accept key; here it lies in slot 7, while the
    // tap is still on slot 1.
    GameScr::refineSlots[7] = std::make_shared<Item>();
    releaseAt(GameScr::popupX + 105, GameScr::popupY + 40, [&] { screen->handleGridTaps(); });
    ASSERT_TRUE(screen->center);
    EXPECT_EQ(screen->center->actionId, GameScr::kStoneRefineStartAction);
    EXPECT_EQ(screen->center->caption, mResources::accept);
}
