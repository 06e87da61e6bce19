// The player menu's actions, the friend, enemy, party and party-finder menus, the social list
// painters and their order, and the timed invitation's text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "actors/Ranked.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/PanelFixture.h"
#include "support/PanelGolden.h"
#include "support/RecordingRenderer.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;
using S = GameScr;

std::vector<std::string> menuCaptions() {
    std::vector<std::string> out;
    if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
    for (const auto& c : GameCanvas::menu->commands.raw()) out.push_back(c->caption);
    return out;
}

std::shared_ptr<Char> player(const std::string& name, int id, int level = 5) {
    auto c = std::make_shared<Char>();
    c->name = name;
    c->charId = id;
    c->level = level;
    return c;
}

std::vector<std::shared_ptr<Friend>> entries(const std::vector<std::pair<std::string, int>>& list) {
    std::vector<std::shared_ptr<Friend>> out;
    for (const auto& [name, kind] : list) out.push_back(std::make_shared<Friend>(name, static_cast<sbyte>(kind)));
    return out;
}

std::vector<std::pair<std::string, int>> namesAndKinds(const MyVector<std::shared_ptr<Friend>>& list) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& f : list.raw()) out.emplace_back(f->name, f->type);
    return out;
}

void clearSocial() {
    S::friends.clear();
    S::enemies.clear();
    S::friendRequests.clear();
    S::partyMembers.clear();
    S::partyFinderList.clear();
    S::arenaList.clear();
    S::rankingList.clear();
    S::showKind3Only = false;
    S::clanOnlineOnly = false;
    Char::isAReviveParty = false;
    Char::reviveCharId = 0;
    if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
}

class SocialListsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        clearSocial();
        S::listRowHeight = 28;
        S::listScroll.clear();
        S::viewWidth = 480;
        S::centerPopup(175, 200);
        GameCanvas::gameTick = 0;
    }
    void TearDown() override {
        clearSocial();
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    const RecordingRenderer::Call* textCall(const std::string& t) const {
        for (const auto& c : renderer.calls())
            if (c.op == Op::DrawText && c.text == t) return &c;
        return nullptr;
    }
    // The boxes of the rows painted: fills as wide as a row box.
    int rowBoxes() const {
        int n = 0;
        for (const auto& f : renderer.callsOf(Op::FillRect))
            if (f.rect.w == S::popupWidth - 15 && f.rect.h == S::listRowHeight - 4) ++n;
        return n;
    }
    static int rgb(const platform::Color& c) { return c.r << 16 | c.g << 8 | c.b; }
    // The colour as set: the context keeps colours as fractions, so each channel may be 1 off.
    static bool near(const platform::Color& c, int want) {
        const auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
        return close(c.r, want >> 16 & 0xFF) && close(c.g, want >> 8 & 0xFF) && close(c.b, want & 0xFF);
    }
    int colourOf(const std::shared_ptr<mFont>& font) {
        RecordingRenderer probe;
        mGraphics::setRenderer(&probe);
        mGraphics pg;
        font->drawString(pg, "x", 0, 0, mFont::LEFT);
        mGraphics::setRenderer(&renderer);
        const auto calls = probe.callsOf(Op::DrawText);
        return calls.empty() ? -1 : rgb(calls.back().color);
    }

    RecordingRenderer renderer{480, 320};
    mGraphics g;
};

// ---- the player menu

TEST_F(SocialListsTest, EachPlayerMenuActionSendsItsRequestForTheFocus) {
    const auto bo = player("Bo", 300);
    struct Case {
        int action;
        std::string sent;
    };
    const std::vector<Case> cases = {
        {S::kPartyInviteAction, "79: 00 02 42 6F"},
        {S::kTradeRequestAction, "43: 00 00 01 2C"},
        {S::kDuelAction, "65: 00 00 01 2C"},
        {S::kBerserkAction, "68: 00 00 01 2C"},
        {S::kReviveCharAction, "-30: B1 00 00 01 2C"},
        {S::kAddFriendAction, "59: 00 02 42 6F"},
        {S::kCharInfoAction, "93: 00 02 42 6F"},
        {S::kClanInviteAction, "-30: C1 00 00 01 2C"},
        {S::kClanJoinRequestAction, "-30: C3 00 00 01 2C"},
        {S::kAutoReviveToggleAction, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        capture->sent.clear();
        S::lastCharRequestTime = -100000;
        S::isFriendListOpen = true;
        me->charFocus = bo;
        screen->performAction(c.action, {});
        EXPECT_EQ(requests(*capture), c.sent);
        EXPECT_EQ(S::isFriendListOpen, c.action != S::kCharInfoAction);  // "Check info" closes the panels
    }
    // The revive is throttled: of two at once only the first goes out.
    capture->sent.clear();
    S::lastCharRequestTime = -100000;
    screen->performAction(S::kReviveCharAction, {});
    screen->performAction(S::kReviveCharAction, {});
    EXPECT_EQ(requests(*capture), "-30: B1 00 00 01 2C");
    capture->sent.clear();
    EXPECT_TRUE(Char::isAReviveParty);
    EXPECT_EQ(Char::reviveCharId, 300);

    // An action-locked focus, or none, takes no action.
    bo->actionLocked = true;
    screen->performAction(S::kAutoReviveToggleAction, {});
    screen->performAction(S::kTradeRequestAction, {});
    me->charFocus.reset();
    screen->performAction(S::kTradeRequestAction, {});
    EXPECT_EQ(requests(*capture), "");
    EXPECT_TRUE(Char::isAReviveParty);
}

// ---- friends, enemies and the party

TEST_F(SocialListsTest, TheOnlineOnlyEntryNamesTheSwitchesNextState) {
    for (const auto& [filter, state] : std::vector<std::pair<bool, std::string>>{{false, "On"}, {true, "Off"}}) {
        S::clanOnlineOnly = filter;
        screen->performAction(S::kFriendListMenuAction, {});
        EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Add", "Online only: " + state}));
        GameCanvas::menu->isShowing = false;
    }
}

TEST_F(SocialListsTest, DeletingAFriendDropsOnlyAWaitingEntryAndCancelSendsNothing) {
    S::friends = MyVector(entries({{"Bo", 1}, {"Bo", 4}, {"Cy", 4}}));
    S::friendRequests = MyVector(entries({{"Bo", 4}}));
    // The menus of a confirmed and a waiting entry.
    S::listSelected = 0;
    screen->performAction(S::kFriendSelectAction, {});
    EXPECT_EQ(menuCaptions(),
              (std::vector<std::string>{"Check info", "Chat", "Invite to team", "Move to", "Delete"}));
    GameCanvas::menu->isShowing = false;
    S::listSelected = 2;
    screen->performAction(S::kFriendSelectAction, {});
    EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Check info", "Chat", "Accept", "Cancel"}));

    screen->performAction(S::kRemoveFriendConfirmedAction, std::string("Bo"));
    EXPECT_EQ(requests(*capture), "-30: AD 00 02 42 6F");
    EXPECT_EQ(namesAndKinds(S::friends), (std::vector<std::pair<std::string, int>>{{"Bo", 1}, {"Cy", 4}}));
    EXPECT_TRUE(S::friendRequests.empty());

    capture->sent.clear();
    screen->performAction(S::kCancelFriendAction, std::string("Cy"));
    EXPECT_EQ(requests(*capture), "");
    EXPECT_EQ(namesAndKinds(S::friends), (std::vector<std::pair<std::string, int>>{{"Bo", 1}}));
}

TEST_F(SocialListsTest, TheFinderMenuOffersJoinOnlyOverEntries) {
    screen->performAction(S::kFindPartyMenuAction, {});
    EXPECT_EQ(menuCaptions(), std::vector<std::string>{"Refresh"});
    GameCanvas::menu->isShowing = false;
    S::partyFinderList.add(std::make_shared<Party>(static_cast<sbyte>(0), 30, std::string("Lan"), 3));
    screen->performAction(S::kFindPartyMenuAction, {});
    EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Refresh", "Ask to join party."}));
    S::listSelected = 0;
    screen->performAction(S::kJoinPartyAction, {});
    S::listSelected = 1;  // past the list
    screen->performAction(S::kJoinPartyAction, {});
    EXPECT_EQ(requests(*capture), "23: 00 03 4C 61 6E");
}

TEST_F(SocialListsTest, CheckInfoAsksOnlyForAnotherMemberInTheMap) {
    auto own = std::make_shared<Party>();
    own->charId = 7;
    own->name = "me";
    own->c = me;
    auto away = std::make_shared<Party>();
    away->name = "Away";
    auto here = std::make_shared<Party>();
    here->name = "Kim";
    here->c = player("Kim", 9);
    S::partyMembers = MyVector(std::vector<std::shared_ptr<Party>>{own, away, here});
    S::partyPanelOpen = true;
    for (int row : {0, 1, 5}) {
        S::listSelected = row;
        screen->performAction(S::kPartyMemberInfoAction, {});
    }
    EXPECT_EQ(requests(*capture), "");
    EXPECT_TRUE(S::partyPanelOpen);
    S::listSelected = 2;
    screen->performAction(S::kPartyMemberInfoAction, {});
    EXPECT_EQ(requests(*capture), "93: 00 03 4B 69 6D");
    EXPECT_FALSE(S::partyPanelOpen);
}

TEST_F(SocialListsTest, KickAndLeaderCarryTheSelectedRow) {
    S::listSelected = 2;
    screen->performAction(S::kPartyKickAction, {});
    screen->performAction(S::kMakeLeaderAction, {});
    EXPECT_EQ(requests(*capture), "-30: AA 02 | -30: A9 02");
}

// ---- the painters

TEST_F(SocialListsTest, FiveZonesStillGiveASixByFiveGrid) {
    S::isZoneListOpen = true;
    screen->zoneCounts = {3, 15, 20, 0, 19};
    screen->zoneMarks = {0, 1, 2, 0, 0};
    S::selectedIndex = 1;
    screen->paintZoneList(g);
    int outlines = 0;
    for (const auto& f : renderer.callsOf(Op::FillRect))
        if (near(f.color, 0xBB6611) && f.rect.h == 1 && f.rect.w == S::listRowHeight) ++outlines;
    EXPECT_EQ(outlines, 30);
    for (const std::string n : {"0", "1", "2", "3", "4"}) EXPECT_NE(textCall(n), nullptr) << n;
    EXPECT_EQ(textCall("5"), nullptr);
    EXPECT_EQ(S::gridRows, 5);
    EXPECT_NE(textCall("Population: 15, Party: 1"), nullptr);
    // The numbers' colours follow the population: 20 and more red, above 14 orange.
    EXPECT_EQ(rgb(textCall("2")->color), colourOf(mFont::font1));
    EXPECT_EQ(rgb(textCall("1")->color), colourOf(mFont::font4));
    EXPECT_EQ(rgb(textCall("0")->color), colourOf(mFont::font7));
}

TEST_F(SocialListsTest, AHiddenPlayerLeavesABlankRow) {
    S::isPlayerListOpen = true;
    auto hidden = player("Ghost", 2);
    hidden->status = Char::STATUS_HIDDEN;
    S::charsInMap = MyVector(std::vector<std::shared_ptr<Char>>{player("An", 1), hidden, player("Cy", 3)});
    S::listSelected = 0;
    screen->paintPlayerList(g);
    EXPECT_EQ(rowBoxes(), 3 - 1);
    EXPECT_EQ(textCall("Ghost - Level: 5"), nullptr);
    const auto cy = textCall("Cy - Level: 5");
    ASSERT_NE(cy, nullptr);
    EXPECT_EQ(cy->rect.y - textCall("An - Level: 5")->rect.y, 2 * S::listRowHeight);
    EXPECT_NE(textCall("1/3"), nullptr);
}

TEST_F(SocialListsTest, APartyMemberOutsideTheMapShowsItsNameAloneInGreen) {
    S::partyPanelOpen = true;
    auto leader = std::make_shared<Party>();
    leader->name = "Lead";
    leader->c = player("Lead", 4, 30);
    auto away = std::make_shared<Party>();
    away->name = "Away";
    auto here = std::make_shared<Party>();
    here->name = "Kim";
    here->c = player("Kim", 9, 12);
    S::partyMembers = MyVector(std::vector<std::shared_ptr<Party>>{leader, away, here});
    screen->paintPartyPanel(g);
    ASSERT_NE(textCall("Away"), nullptr);
    EXPECT_EQ(rgb(textCall("Away")->color), colourOf(mFont::font15));
    ASSERT_NE(textCall("Lead - Level: 30"), nullptr);
    EXPECT_EQ(rgb(textCall("Lead - Level: 30")->color), colourOf(mFont::font11));
    ASSERT_NE(textCall("Kim - Level: 12"), nullptr);
    EXPECT_EQ(rgb(textCall("Kim - Level: 12")->color), colourOf(mFont::font10));
}

TEST_F(SocialListsTest, TheChallengeRankingShowsNoFooterWhereTheArenaListDoes) {
    S::rankingList.add(std::make_shared<Ranked>(1, "An", 0, "10 wins"));
    S::rankingList.add(std::make_shared<Ranked>(2, "Bo", 0, "8 wins"));
    S::arenaList.add(std::make_shared<DunItem>(1, "An", "Bo"));
    S::arenaList.add(std::make_shared<DunItem>(2, "Cy", "Di"));
    S::listSelected = 0;
    S::isChallengeRankingOpen = true;
    screen->paintChallengeRanking(g);
    EXPECT_NE(textCall("rank: 2"), nullptr);
    EXPECT_EQ(textCall("1/2"), nullptr);
    S::isChallengeRankingOpen = false;
    renderer.clear();
    S::isArenaListOpen = true;
    screen->paintArenaList(g);
    EXPECT_NE(textCall(" vs "), nullptr);
    EXPECT_NE(textCall("1/2"), nullptr);
}

TEST_F(SocialListsTest, TheSocialOrderIsKindDescendingThenNamesInThePlayersOrder) {
    S::friends = MyVector(entries({{"Bảo", 1}, {"zed", 4}, {"Ánh", 1}, {"an", 1}, {"Yen", 3}, {"bao", 1}}));
    S::sortSocialList(0);
    EXPECT_EQ(namesAndKinds(S::friends), (std::vector<std::pair<std::string, int>>{
                                             {"zed", 4}, {"Yen", 3}, {"an", 1}, {"Ánh", 1}, {"bao", 1}, {"Bảo", 1}}));
    S::enemies = MyVector(entries({{"b", 0}, {"A", 0}}));
    S::sortSocialList(1);
    EXPECT_EQ(namesAndKinds(S::enemies), (std::vector<std::pair<std::string, int>>{{"A", 0}, {"b", 0}}));
}

TEST_F(SocialListsTest, WithTheKindThreeFilterShownEntriesKeepTheirRows) {
    S::isFriendListOpen = true;
    S::friends = MyVector(entries({{"a", 3}, {"b", 1}, {"c", 3}}));
    S::showKind3Only = true;
    S::listSelected = 0;
    screen->paintFriendList(g);
    EXPECT_EQ(textCall("b"), nullptr);
    ASSERT_NE(textCall("a"), nullptr);
    ASSERT_NE(textCall("c"), nullptr);
    EXPECT_EQ(textCall("c")->rect.y - textCall("a")->rect.y, 2 * S::listRowHeight);
    EXPECT_EQ(S::lineCount, 2);
    EXPECT_NE(textCall("1/2"), nullptr);
}

TEST_F(SocialListsTest, EachSocialListHasItsOwnEmptyText) {
    for (const bool friendsShown : {true, false}) {
        renderer.clear();
        S::isFriendListOpen = friendsShown;
        S::isEnemyListOpen = !friendsShown;
        screen->paintFriendList(g);
        EXPECT_EQ(textCall(mResources::noFriendsYet) != nullptr, friendsShown);
        EXPECT_EQ(textCall(mResources::noKillerYet) != nullptr, !friendsShown);
    }
}

TEST_F(SocialListsTest, AnInvitationWithoutAStakeShowsAnEmptyLineBeforeTheDescription) {
    screen->openInvitePopup("Draw", 120, "Lucky draw", 12, "5", 7, "Win coins", "", 2);
    EXPECT_TRUE(S::isInvitePopupOpen);
    const auto lines = screen->textLines.raw();
    EXPECT_EQ(lines, (std::vector<std::string>{"c3Lucky draw", "Players: 7", "", "", "c0Win coins"}));
    ASSERT_NE(screen->center, nullptr);
    EXPECT_EQ(screen->center->actionId, S::kLuckyDrawJoinAction);
    EXPECT_EQ(screen->right->actionId, S::kCloseInviteAction);
    EXPECT_EQ(screen->inviteCountdownText, "02:00");

    screen->openInvitePopup("Draw", 120, "Lucky draw", 12, "5", 7, "Win coins", "300", 2);
    EXPECT_EQ(screen->textLines.get(2), "Your coin: 300Coin");
    EXPECT_EQ(screen->textLines.get(3), "");
}

// ---- golden pictures

class SocialListsGolden : public PanelGolden {
protected:
    void SetUp() override {
        PanelGolden::SetUp();
        clearSocial();
        S::centerPopup(175, 200);
        centreOnPicture();
        S::listSelected = 1;
    }
    void TearDown() override {
        clearSocial();
        PanelGolden::TearDown();
    }
};

TEST_F(SocialListsGolden, TheFriendListWithAWaitingEntry) {
    S::isFriendListOpen = true;
    S::friends = MyVector(entries({{"Minh", 4}, {"Lan", 1}, {"Tuấn", 3}, {"Hoa", 0}}));
    check("friend_list_waiting", [&](mGraphics& g) { screen->paintFriendList(g); });
}

TEST_F(SocialListsGolden, ThePartyPanel) {
    S::partyPanelOpen = true;
    auto lead = std::make_shared<Party>(1, static_cast<sbyte>(0), "Lan", false);
    lead->c = player("Lan", 1, 32);
    auto away = std::make_shared<Party>(2, static_cast<sbyte>(3), "Minh", false);
    auto here = std::make_shared<Party>(3, static_cast<sbyte>(1), "Hoa", false);
    here->c = player("Hoa", 3, 28);
    S::partyMembers = MyVector(std::vector<std::shared_ptr<Party>>{lead, away, here});
    check("party_panel", [&](mGraphics& g) { screen->paintPartyPanel(g); });
}

TEST_F(SocialListsGolden, TheZoneGrid) {
    S::isZoneListOpen = true;
    screen->zoneCounts = {3, 15, 22, 0, 19, 8, 1, 25, 4};
    screen->zoneMarks = {0, 1, 3, 0, 2, 0, 0, 4, 1};
    S::selectedIndex = 7;
    check("zone_grid", [&](mGraphics& g) { screen->paintZoneList(g); });
}

TEST_F(SocialListsGolden, TheFindPartyList) {
    S::isFindPartyOpen = true;
    S::partyFinderList = MyVector(std::vector<std::shared_ptr<Party>>{
        std::make_shared<Party>(static_cast<sbyte>(0), 30, "Lan", 3),
        std::make_shared<Party>(static_cast<sbyte>(2), 45, "Tuấn", 5)});
    check("find_party_list", [&](mGraphics& g) { screen->paintFindPartyList(g); });
}

}  // namespace
