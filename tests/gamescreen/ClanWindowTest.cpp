// The clan window's tabs and soft keys, the guardian refresh, the clan and member menus, the
// member order, the players list's choice, the dungeon and ranking keys and "Move to".
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Ranked.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/Service.h"
#include "support/DesktopFixture.h"
#include "support/PanelFixture.h"
#include "support/PanelGolden.h"
#include "support/RecordingRenderer.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/DunItem.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Member.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;
using S = GameScr;

// Tests the clan window and the lists beside it through the static state of GameScr: a test fills
// the members, the tab and the selected row, then paints or runs an action by its id. Results are
// read from the renderer's recorded calls, from the captured requests or from the captions of the
// open menu, where a closed menu reads as an empty list. ClanWindowTest checks single texts,
// places and bytes, while ClanWindowGolden paints whole tabs for comparison with pictures. The
// static state outlives a test, so both fixtures call clearClan before and after each one.
std::vector<std::string> menuCaptions() {
    std::vector<std::string> out;
    if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
    for (const auto& c : GameCanvas::menu->commands.raw()) out.push_back(c->caption);
    return out;
}

// The defaults give a plain member who is online, has given nothing and has level 10, so the row
// drawn reads "An - Level: 10". The roles used below are 4 for the master, 3 for the chief elder,
// 2 for an elder and 0 for a member.
std::shared_ptr<Member> member(const std::string& name, int role = 0, bool online = true, int contribution = 0,
                               int week = 0, int level = 10) {
    auto m = std::make_shared<Member>();
    m->name = name;
    m->role = role;
    m->online = online;
    m->contribution = contribution;
    m->weekContribution = week;
    m->level = level;
    return m;
}

std::vector<std::string> memberNames() {
    std::vector<std::string> out;
    for (const auto& m : S::clanMembers.raw()) out.push_back(m->name);
    return out;
}

// Resets what these tests change in static state. The map is part of it because the member menu
// words its invitation by the map, and the menu is closed because menuCaptions would otherwise
// read the captions of an earlier test.
void clearClan() {
    S::clanMembers.clear();
    S::clanOnlineOnly = S::clanByWeek = S::blockClanRequests = false;
    S::arenaList.clear();
    S::rankingList.clear();
    S::charsInMap.clear();
    Char::clan = nullptr;
    Char::isListFocus = false;
    TileMap::mapID = 0;
    if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
}

// The fixture owns the recording renderer that mGraphics draws through, and fixes the popup and
// row sizes so that the tests can work out where a row must lie.
class ClanWindowTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        clearClan();
        // A member row takes one and a half of this height: 28 + 14 = 42 px.
        S::listRowHeight = 28;
        S::listScroll.clear();
        S::viewWidth = 480;
        S::centerPopup(175, 200);
        S::focusArea = 0;
        S::panelTab = 0;
    }
    void TearDown() override {
        clearClan();
        screen->clanBeasts.clear();
        // mGraphics holds a bare pointer to the renderer, a member of this fixture, so it is taken
        // away before the fixture is destroyed.
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    // Finds the first text drawn that matches exactly, or null if there is none. The pointer leads
    // into the recorder's own list, so read it before the renderer is cleared or painted on again.
    const RecordingRenderer::Call* textCall(const std::string& t) const {
        for (const auto& c : renderer.calls())
            if (c.op == Op::DrawText && c.text == t) return &c;
        return nullptr;
    }
    // The top of the highlighted row's box (filled COLOR_2), or -1.
    int highlightedRowTop() const {
        // The width tells a row's box from other fills of that colour, and each channel compared
        // may be off by one to allow for rounding.
        for (const auto& f : renderer.callsOf(Op::FillRect))
            if (std::abs(f.color.r - 0x92) <= 1 && std::abs(f.color.g - 0x32) <= 1 && f.rect.w == S::popupWidth - 15)
                return f.rect.y;
        return -1;
    }
    // Sets the flags directly instead of calling openClanWindow, which also makes the cached texts
    // rebuild.
    void openMembersTab() {
        S::isClanWindowOpen = true;
        S::panelTab = 1;
    }

    RecordingRenderer renderer{480, 320};
    mGraphics g;
};

// ---- the painter

TEST_F(ClanWindowTest, TheInfoTabCountsMembersAgainstTheLevelsLimit) {
    auto clan = std::make_shared<Clan>();
    clan->name = "Rồng";
    clan->level = 3;
    clan->memberCount = 7;
    clan->budget = 1234567;
    Char::clan = clan;
    S::isClanWindowOpen = true;
    screen->paintClanWindow(g);
    // clanMembers is empty here, so the 7 can only come from the clan's own memberCount. The 60 is
    // the limit for level 3.
    EXPECT_NE(textCall("Member: 7/60"), nullptr);
    EXPECT_NE(textCall("Budget: 1.234.567 Coin"), nullptr);
    // The window can be open without a clan, and the painter must then show the empty text and not
    // read through the null pointer.
    Char::clan = nullptr;
    renderer.clear();
    screen->paintClanWindow(g);
    EXPECT_NE(textCall(mResources::emptyInfo), nullptr);
}

TEST_F(ClanWindowTest, WithTheOnlineFilterAnOfflineMemberLeavesNoGap) {
    S::clanMembers = MyVector(std::vector<std::shared_ptr<Member>>{member("An"), member("Bo", 0, false), member("Cy")});
    openMembersTab();
    S::clanOnlineOnly = true;
    screen->paintClanWindow(g);
    const auto an = textCall("An - Level: 10"), cy = textCall("Cy - Level: 10");
    ASSERT_TRUE(an && cy);
    EXPECT_EQ(textCall("Bo - Level: 10"), nullptr);
    // Cy is third in the list but second on screen, so it lies one row of 42 px below An. Counting
    // the hidden Bo would put it 84 px below.
    EXPECT_EQ(cy->rect.y - an->rect.y, S::listRowHeight + S::listRowHeight / 2);
    EXPECT_EQ(S::lineCount, 2);
}

TEST_F(ClanWindowTest, CheckInfoNamesTheShownMemberUnderTheOnlineFilter) {
    S::clanMembers = MyVector(std::vector<std::shared_ptr<Member>>{member("An", 0, false), member("Bo")});
    openMembersTab();
    S::clanOnlineOnly = true;
    S::listSelected = 0;  // the first row shown: Bo
    screen->performAction(S::kClanMemberInfoAction, {});
    // Row 0 of the unfiltered list is An, so using the row as a direct index would ask about the
    // wrong member. The bytes are the length 2 and "Bo".
    EXPECT_EQ(requests(*capture), "93: 00 02 42 6F");
    EXPECT_FALSE(S::isClanWindowOpen);
}

// A code on a line scrolled above the window still colours the lines after it.
TEST_F(ClanWindowTest, TheLogsColoursStayAsItScrolls) {
    auto clan = std::make_shared<Clan>();
    clan->name = "Rồng";
    clan->log = "x";
    Char::clan = clan;
    S::isClanWindowOpen = true;
    S::panelTab = 3;
    std::vector<std::string> lines = {"first", "c1gold"};
    for (int i = 2; i < 20; ++i) lines.push_back("l" + std::to_string(i));
    // The lines are put into the cache directly, so the test decides which line carries a colour
    // code. The "c1" is taken off before drawing, which is why the text looked up is "gold".
    screen->clanLogLines = lines;
    // Packs the colour into one number. A text that was not drawn gives -1, which no packed colour
    // can equal.
    const auto colourOf = [&](const std::string& text) {
        const auto c = textCall(text);
        return c ? (c->color.r << 16 | c->color.g << 8 | c->color.b) : -1;
    };
    S::listScroll.configure(20, 12, S::popupX, S::popupY + 35, S::popupWidth, S::popupHeight - 44, true, 1);
    screen->paintClanWindow(g);
    const int gold = colourOf("gold"), white = colourOf("first");
    ASSERT_NE(gold, -1);
    // If both colours were the same, the checks on "l10" would pass even with the code ignored.
    ASSERT_NE(gold, white);
    EXPECT_EQ(colourOf("l10"), gold);

    renderer.clear();
    S::listScroll.cmy = S::listScroll.cmtoY = 150;  // "gold" lies above the window
    screen->paintClanWindow(g);
    EXPECT_EQ(textCall("gold"), nullptr);
    EXPECT_EQ(colourOf("l10"), gold);
}

TEST_F(ClanWindowTest, ScrolledToTheEndEachRowSitsAtItsPlaceAndTheMenusNameTheHighlightedMember) {
    std::vector<std::shared_ptr<Member>> list;
    // Leaves M0, M2, M3, M4, M6, M7, M8, M10 and M11 shown, so row 7 is M10 while index 7 of the
    // full list is M7.
    for (int i = 0; i < 12; ++i) list.push_back(member("M" + std::to_string(i), 0, i % 4 != 1));  // 1, 5, 9 offline
    S::clanMembers = MyVector(list);
    S::clanOnlineOnly = true;  // nine shown
    openMembersTab();
    me->clanRole = 4;
    const int h = S::listRowHeight + S::listRowHeight / 2;
    S::listScroll.configure(9, h, 0, 0, 100, 5 * S::listRowHeight + 4, true, 1);
    S::listScroll.cmy = S::listScroll.cmtoY = S::listScroll.cmyLim;  // the end
    S::listSelected = 7;  // the eighth shown member: M10
    screen->paintClanWindow(g);
    const int gridY = S::popupY + 32;
    // Row 7 starts 7 * 42 = 294 px into the list. The box lies 2 px below that and the name 5 px,
    // both moved up by the scroll.
    EXPECT_EQ(highlightedRowTop(), gridY + 7 * h + 2 - S::listScroll.cmy);
    const auto m10 = textCall("M10 - Level: 10");
    ASSERT_NE(m10, nullptr);
    EXPECT_EQ(m10->rect.y, gridY + 7 * h + 5 - S::listScroll.cmy);

    screen->openClanMemberMenu();
    EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Appoint", "Invite to territory", "Expulsion", "Config"}));
    GameCanvas::menu->isShowing = false;
    screen->performAction(S::kAppointElderAction, {});
    screen->performAction(S::kExpelConfirmedAction, {});
    // Both requests carry the length 3 and "M10", so the actions find the member through the
    // filter as the painter does. A direct index would send "M7". The last byte of the first
    // request is the elder's role, 2.
    EXPECT_EQ(requests(*capture), "-28: A2 00 03 4D 31 30 02 | -28: A3 00 03 4D 31 30");
}

TEST_F(ClanWindowTest, SwitchingTabsKeepsTheCachedTextsAndReopeningRebuildsThem) {
    auto clan = std::make_shared<Clan>();
    clan->name = "Rồng";
    clan->notice = "c2Họp lúc 8 giờ";
    clan->log = "c0An đóng góp";
    Char::clan = clan;
    screen->openClanWindow();
    S::panelTab = 0;
    screen->paintClanWindow(g);
    S::panelTab = 3;
    screen->paintClanWindow(g);
    // Both caches must be filled before the texts change, or the check for the old notice would
    // not show that a cache was used.
    ASSERT_FALSE(screen->clanNoticeLines.empty());
    ASSERT_FALSE(screen->clanLogLines.empty());
    // Changing the clan alone does not touch the cached lines. Painting the tab again still shows
    // the old notice until openClanWindow is called.
    clan->notice = "c2Đổi giờ";
    clan->log = "c0Bo rút quỹ";
    renderer.clear();
    S::panelTab = 0;
    screen->paintClanWindow(g);
    EXPECT_NE(textCall("Họp lúc 8 giờ"), nullptr);  // green by the clan code, from the cache
    screen->openClanWindow();
    renderer.clear();
    S::panelTab = 0;
    screen->paintClanWindow(g);
    S::panelTab = 3;
    screen->paintClanWindow(g);
    EXPECT_NE(textCall("Đổi giờ"), nullptr);
    EXPECT_NE(textCall("Bo rút quỹ"), nullptr);
}

TEST_F(ClanWindowTest, AGrownGrowingBeastAsksAgainOnceThenEveryHundredFrames) {
    S::isClanWindowOpen = true;
    S::panelTab = 4;
    // The 3000 is the time left in milliseconds, measured against the fixture's clock, so the
    // beast is grown once that clock has moved on by 3000.
    auto beast = std::make_shared<Clan_ThanThu>("Kỳ lân", 2, 1, 2, 3000, "Còn", MyVector<std::string>{}, 0, 10);
    screen->clanBeasts.add(beast);
    // Command -28 carries many requests, told apart by their first byte. The test for empty data
    // comes first because that byte is then read.
    const auto refreshes = [&] {
        int n = 0;
        for (const auto& m : capture->sent)
            if (m->command == -28 && !m->getData().empty() && m->getData()[0] == static_cast<sbyte>(Cmd::GeneralSub::CLAN_WAREHOUSE)) ++n;
        return n;
    };
    screen->paintClanWindow(g);
    EXPECT_EQ(refreshes(), 0);
    EXPECT_FALSE(screen->beastTimeText.empty());
    clock.advance(3000);
    screen->paintClanWindow(g);
    EXPECT_EQ(refreshes(), 1);
    // The wait is counted in paints and not in time, as the clock stands still here. 99 more
    // paints ask nothing and the hundredth asks again.
    for (int i = 0; i < 99; ++i) screen->paintClanWindow(g);
    EXPECT_EQ(refreshes(), 1);
    screen->paintClanWindow(g);
    EXPECT_EQ(refreshes(), 2);
    // The answer: a grown beast asks nothing more.
    beast->readyInMs = -1;
    // 200 paints would bring two more requests if the count still ran, so an unchanged number
    // shows that it has stopped.
    for (int i = 0; i < 200; ++i) screen->paintClanWindow(g);
    EXPECT_EQ(refreshes(), 2);
}

// ---- the menus

TEST_F(ClanWindowTest, TheMemberMenuFollowsTheOwnRoleAndTheirs) {
    struct Case {
        const char* name;
        int ownRole, theirRole;
        std::string theirName;
        int map;
        std::vector<std::string> want;
    };
    // A master can appoint or dismiss and never gets "Left". A chief elder can only expel, and
    // only someone below. Another master, or oneself, leaves no action on the member. Maps 98 and
    // 104 turn the territory invitation into one to the clan war.
    const std::vector<Case> cases = {
        {"master on another master", 4, 4, "Bo", 0, {"Config"}},
        {"master on an elder", 4, 2, "Bo", 0, {"Dismiss", "Invite to territory", "Expulsion", "Config"}},
        {"master on a member, clan-war map 98", 4, 0, "Bo", 98, {"Appoint", "Invite to clan war", "Expulsion", "Config"}},
        {"master, map 104", 4, 1, "Bo", 104, {"Appoint", "Invite to clan war", "Expulsion", "Config"}},
        {"chief elder on a member", 3, 0, "Bo", 0, {"Expulsion", "Invite to territory", "Config", "Left"}},
        {"chief elder on the master", 3, 4, "Bo", 0, {"Config", "Left"}},
        {"chief elder on oneself", 3, 3, "me", 0, {"Config", "Left"}},
        {"member", 0, 0, "Bo", 0, {"Config", "Left"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me->clanRole = static_cast<sbyte>(c.ownRole);
        TileMap::mapID = static_cast<short>(c.map);
        S::clanMembers = MyVector(std::vector<std::shared_ptr<Member>>{member(c.theirName, c.theirRole)});
        S::listSelected = 0;
        screen->openClanMemberMenu();
        EXPECT_EQ(menuCaptions(), c.want);
        // menuCaptions reads whichever menu is showing, so an open one could pass for the next
        // case's result.
        GameCanvas::menu->isShowing = false;
    }
}

TEST_F(ClanWindowTest, ChoosingFromThePlayersList) {
    auto bo = std::make_shared<Char>();
    bo->name = "Bo";
    bo->charId = 30;
    auto guard = std::make_shared<Char>();
    guard->name = "Guard";
    guard->charId = 31;
    // This player can be listed but not chosen: selecting the row closes the list and leaves the
    // focus as it was.
    guard->isUntouchable = true;
    S::charsInMap = MyVector(std::vector<std::shared_ptr<Char>>{bo, guard});
    S::isPlayerListOpen = true;
    S::listSelected = 1;
    screen->performAction(S::kCharsInMapSelectAction, {});
    EXPECT_FALSE(S::isPlayerListOpen);  // closed, nothing chosen
    EXPECT_EQ(screen->pendingFocusCharId, -1);
    EXPECT_EQ(me->charFocus.lock(), nullptr);

    S::isPlayerListOpen = true;
    S::listSelected = 0;
    screen->performAction(S::kCharsInMapSelectAction, {});
    // A choice is kept in three places, the pending id, the player's focus and the list flag. The
    // uncheck below must clear them all, with -1 standing for no id.
    EXPECT_EQ(screen->pendingFocusCharId, 30);
    EXPECT_EQ(me->charFocus.lock(), bo);
    EXPECT_TRUE(Char::isListFocus);

    // The chosen player's row now offers "Uncheck", which drops the choice.
    S::isPlayerListOpen = true;
    S::listSelected = 0;
    // The soft keys depend on the selected row and on the current focus, so they are set again
    // after both are in place.
    screen->setCharsInMapSoftKeys();
    ASSERT_NE(screen->left, nullptr);
    EXPECT_EQ(screen->left->actionId, S::kCharsInMapUncheckAction);
    screen->performAction(S::kCharsInMapUncheckAction, {});
    EXPECT_EQ(screen->pendingFocusCharId, -1);
    EXPECT_EQ(me->charFocus.lock(), nullptr);
    EXPECT_FALSE(Char::isListFocus);
}

TEST_F(ClanWindowTest, TheClanLeadersMenuAndTheConfigSwitches) {
    me->clanRole = 4;
    S::focusArea = 1;
    screen->performAction(S::kClanMenuAction, {});
    EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Unlock", "Notice", "Upgrade", "Withdraw funds",
                                                        "Block request to joint clan: On"}));
    // The next check expects no menu at all, so the leader's menu has to be closed first or its
    // captions would be read again.
    GameCanvas::menu->isShowing = false;
    me->clanRole = 2;
    screen->performAction(S::kClanMenuAction, {});
    EXPECT_EQ(menuCaptions(), std::vector<std::string>{});
    GameCanvas::menu->isShowing = false;
    S::clanOnlineOnly = true;
    screen->performAction(S::kClanConfigMenuAction, {});
    // The captions name what a press will bring, not the present state: the filter is on, so the
    // entry offers "Off". In the same way the leader's menu above offers "On" while requests are
    // not blocked.
    EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Online only: Off", "Sort by dedicating week"}));
}

// ---- the member order

TEST_F(ClanWindowTest, TheMemberOrderByDefaultByWeekAndOnline) {
    struct Case {
        const char* name;
        bool byWeek, onlineOnly;
        std::vector<std::string> want;
    };
    // Role, contribution, week, level; "bảo" and "Bao" differ by accent and case only.
    const auto make = [] {
        return std::vector<std::shared_ptr<Member>>{member("cu", 0, false, 5, 9),  member("Bao", 0, true, 5, 1),
                                                    member("bảo", 0, true, 5, 1), member("an", 2, false, 1, 0),
                                                    member("Dê", 0, true, 5, 9),  member("ba", 0, false, 9, 0)};
    };
    const std::vector<Case> cases = {
        {"default", false, false, {"an", "ba", "cu", "Dê", "Bao", "bảo"}},
        {"by week", true, false, {"cu", "Dê", "Bao", "bảo", "ba", "an"}},
        // The exchanges move offline members past each other as they carry online ones forward.
        {"online only", false, true, {"Dê", "Bao", "bảo", "an", "cu", "ba"}},
        {"online only by week", true, true, {"Dê", "Bao", "bảo", "cu", "ba", "an"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        S::clanMembers = MyVector(make());
        S::clanByWeek = c.byWeek;
        S::clanOnlineOnly = c.onlineOnly;
        S::sortClanMembers();
        EXPECT_EQ(memberNames(), c.want);
    }
}

// ---- the list keys and "Move to"

TEST_F(ClanWindowTest, ARowOutsideTheDungeonOrRankingListSendsNothing) {
    S::arenaList.add(std::make_shared<DunItem>(7, "An", "Bo"));
    S::rankingList.add(std::make_shared<Ranked>(1, "An", 0, ""));
    // Each list holds one entry, so -1 is no selection and 1 is one past the end. Either must be
    // refused before the list is read.
    for (int row : {-1, 1}) {
        S::listSelected = row;
        screen->performAction(S::kArenaSelectAction, {});
        screen->performAction(S::kChallengeAction, {});
        screen->performAction(S::kChallengeInfoAction, {});
    }
    EXPECT_EQ(requests(*capture), "");
    S::listSelected = 0;
    S::isChallengeRankingOpen = true;
    screen->performAction(S::kArenaSelectAction, {});
    screen->performAction(S::kChallengeAction, {});
    // 07 is the id of the dungeon entry, and 00 02 41 6E is the length 2 and "An" from the ranking
    // entry. Sending the challenge also closes the ranking.
    EXPECT_EQ(requests(*capture), "100: 07 | 121: 01 00 02 41 6E");
    EXPECT_FALSE(S::isChallengeRankingOpen);
}

TEST_F(ClanWindowTest, MoveToNeedsATeleportCardOfAReachableLevel) {
    me->level = 20;
    auto card = std::make_shared<Item>();
    card->template_ = std::make_shared<ItemTemplate>(279, 0);
    card->template_->level = 30;
    // The empty first slot makes the search for the card pass over a null item.
    me->arrItemBag = {nullptr, card};
    screen->performAction(S::kMoveToAction, std::string("Bo"));
    EXPECT_EQ(requests(*capture), "");
    ASSERT_NE(GameCanvas::currentDialog, nullptr);
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    GameCanvas::closeDialog();
    // A card of the player's own level is enough: 20 against 20 sends the request, while 30
    // against 20 opened the message instead.
    card->template_->level = 20;
    screen->performAction(S::kMoveToAction, std::string("Bo"));
    EXPECT_EQ(requests(*capture), "92: 00 01 00 02 42 6F");
}

TEST_F(ClanWindowTest, TheSmallMenusAndTheInvitationKeys) {
    struct Case {
        int action;
        std::vector<std::string> want;
    };
    // The action ids are compared along with the captions, since "Sort" and "Buy" appear in
    // several menus with a different id in each.
    const std::vector<Case> cases = {
        {S::kBoxMenuAction, {"11048 Sort", "11049 Withdraw coins"}},
        {S::kBoxMenuBagAction, {"110221 Sort", "11050 Store coins"}},
        {S::kBuyShopList32Action, {"130021 Buy", "130022 Buy more"}},
        {S::kBuyShopList34Action, {"140191 Buy", "140192 Buy more"}},
        {S::kBuyTreasureAction, {"140221 Buy", "140222 Buy more"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        screen->performAction(c.action, {});
        std::vector<std::string> got;
        if (GameCanvas::menu && GameCanvas::menu->isShowing)
            for (const auto& e : GameCanvas::menu->commands.raw()) got.push_back(std::to_string(e->actionId) + " " + e->caption);
        EXPECT_EQ(got, c.want);
        GameCanvas::menu->isShowing = false;
    }
    screen->openInvitePopup("Draw", 60, "Lucky draw", 1, "0", 2, "", "", 1);
    screen->performAction(S::kCloseInviteAction, {});
    EXPECT_FALSE(S::isInvitePopupOpen);
    EXPECT_TRUE(screen->textLines.empty());
    // The centre key may be gone or belong to another panel. What must not remain is the join key,
    // which would still act on the closed popup.
    EXPECT_TRUE(!screen->center || screen->center->actionId != S::kLuckyDrawJoinAction);  // the panels' keys again
    EXPECT_EQ(requests(*capture), "");
}

// ---- golden pictures

class ClanWindowGolden : public PanelGolden {
protected:
    // Fills every clan value the tabs may draw with a fixed one, the founding date included, so
    // that the picture comes out the same on each run.
    void SetUp() override {
        PanelGolden::SetUp();
        clearClan();
        S::centerPopup(175, 200);
        centreOnPicture();
        S::isClanWindowOpen = true;
        auto clan = std::make_shared<Clan>();
        clan->name = "Rồng Lửa";
        clan->leader = "Lan";
        clan->level = 3;
        clan->memberCount = 12;
        clan->exp = 4500;
        clan->expNext = 10000;
        clan->budget = 2500000;
        clan->maintenanceFee = 50000;
        clan->upgradeFee = 1200000;
        clan->territoryEntriesLeft = 2;
        clan->cardUsesLeft = 1;
        clan->founded = "01/01/2026";
        clan->notice = "c2Họp gia tộc lúc 20 giờ";
        clan->unlockCount = 2;
        Char::clan = clan;
    }
    void TearDown() override {
        clearClan();
        screen->clanBeasts.clear();
        PanelGolden::TearDown();
    }
};

TEST_F(ClanWindowGolden, TheInfoTabWithItsStageCells) {
    S::panelTab = 0;
    // Puts the focus on the second cell, index 1, with two cells unlocked by the clan made in
    // SetUp.
    S::focusArea = 1;
    S::selectedIndex = 1;
    check("clan_info", [&](mGraphics& g) { screen->paintClanWindow(g); });
}

TEST_F(ClanWindowGolden, TheMembersTabWithRoleTagsAndOnlineAndOfflineRows) {
    S::panelTab = 1;
    S::clanMembers = MyVector(std::vector<std::shared_ptr<Member>>{
        member("Lan", 4, true, 900, 120, 45), member("Minh", 3, false, 700, 80, 40), member("Hoa", 1, true, 300, 20, 33)});
    // member() sets no icon, so all three rows are given the same one here.
    for (const auto& m : S::clanMembers.raw()) m->icon = 647;
    S::listSelected = 0;
    check("clan_members", [&](mGraphics& g) { screen->paintClanWindow(g); });
}

TEST_F(ClanWindowGolden, TheGuardianTab) {
    S::panelTab = 4;
    // The first beast is grown, marked by the time -1, and has two effect lines. The second still
    // has 90000 ms to go and no effects, so one picture covers both forms of the tab.
    screen->clanBeasts.add(std::make_shared<Clan_ThanThu>("Kỳ Lân", 3, 647, 1182, -1, "", 
                                                          MyVector<std::string>(std::vector<std::string>{"Tấn công +5%", "Phòng thủ +3%"}),
                                                          40, 100));
    screen->clanBeasts.add(std::make_shared<Clan_ThanThu>("Phượng", 1, 1181, 643, 90000, "Còn",
                                                          MyVector<std::string>{}, 0, 100));
    check("clan_guardian", [&](mGraphics& g) { screen->paintClanWindow(g); });
}

}  // namespace
