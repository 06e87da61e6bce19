/*
 * Feeds CHAR_SUB messages to the dispatcher and checks what they do to NPC statuses, the loading
 * state, the notice boxes and the countdown. Each test builds a payload that starts with the
 * subcommand byte, passes it to receive and then reads the game's state. Much of that state is
 * static, so a test sets what it depends on before it sends. An empty guardLines means that no
 * message was reported as dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "framework/Lanterns.h"

namespace {

using Sub = Cmd::CharSub;
constexpr int kHidden = 15;

class NpcStatusTest : public DispatchFixture {
protected:
    // The base set-up has to run first: it supplies the NPC that get(0) returns. The lantern is
    // appended behind it and so gets index 1, and the status messages address the NPCs by these
    // positions.
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        // A second NPC, of the lantern template, at 80, 60.
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = Npc::LANTERN_TEMPLATE;
        lantern = std::make_shared<Npc>();
        lantern->template_ = t;
        lantern->x = 80;
        lantern->y = 60;
        GameScr::npcs.add(lantern);
        elder = GameScr::npcs.get(0);
        elder->status = lantern->status = Char::STATUS_STAND;
    }
    void TearDown() override {
        // This flag is static and one test raises it, so it is lowered here in case that test
        // fails before the message does so.
        GameCanvas::isLoading = false;
        DispatchFixture::TearDown();
    }
    static MessageBuilder sub(Sub s) { return MessageBuilder(Cmd::CHAR_SUB, s); }
    static std::vector<std::string> lanterns() {
        std::vector<std::string> out;
        for (const auto& l : GameScr::lanterns) out.push_back(std::to_string(l->x) + "," + std::to_string(l->y));
        return out;
    }

    std::shared_ptr<Npc> elder, lantern;
};

TEST_F(NpcStatusTest, HidingTheLanternTemplateLightsALanternAndAnotherNpcIsOnlyHidden) {
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::NPC_STATUS), 1, kHidden});
    EXPECT_EQ(lantern->status, kHidden);
    EXPECT_EQ(lanterns(), std::vector<std::string>{"80,60"});
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::NPC_STATUS), 0, kHidden});
    EXPECT_EQ(elder->status, kHidden);
    EXPECT_EQ(lanterns().size(), 1u);
    // Another status of the lantern template lights none.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::NPC_STATUS), 1, 1});
    EXPECT_EQ(lantern->status, 1);
    EXPECT_EQ(lanterns().size(), 1u);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcStatusTest, AnIndexPastTheListReadsAndDropsTheStatus) {
    const std::string before = WorldFixture::snapshot();
    // The list holds two NPCs, so 2 is the first index past its end and 127 the largest signed
    // byte. -1 travels as FF, which is outside the list whether it is read as -1 or as 255.
    for (sbyte index : {2, 127, -1}) receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::NPC_STATUS), index, kHidden});
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcStatusTest, AFailedEscortShowsTheFirstHiddenNpcAgainWithTheReasonsText) {
    struct Case {
        sbyte reason;
        std::vector<std::string> ticker;
    };
    const Case cases[] = {
        {1, {"Distance too far for escort, quest failed"}},
        {2, {"The escort was wounded, quest failed"}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        InfoMe::queue.clear();
        InfoMe::current.reset();
        // Both are hidden again in each pass, so the checks below show that only the first in list
        // order, index 0, gets up.
        elder->status = lantern->status = kHidden;
        receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ESCORT_FAILED), c.reason});
        EXPECT_EQ(elder->status, Char::STATUS_STAND);
        EXPECT_EQ(lantern->status, kHidden);
        EXPECT_EQ(ownTicker(), c.ticker);
    }
    // None hidden: only the text.
    elder->status = lantern->status = Char::STATUS_STAND;
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ESCORT_FAILED), 3});
    EXPECT_EQ(elder->status, Char::STATUS_STAND);
    EXPECT_EQ(lantern->status, Char::STATUS_STAND);
}

TEST_F(NpcStatusTest, TheNoticeEndsTheLoadingStateAndClosesTheDialogAndTheNoticeBoxEvenWhenCut) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        InfoMe::queue.clear();
        InfoMe::current.reset();
        GameCanvas::isLoading = true;
        GameCanvas::showOkDialog("open");
        InfoDlg::showWaitText("waiting");
        const auto b = sub(Sub::LOADING_NOTICE).utf("Done");
        // Four bytes end inside the text: its length still says 4, but not all letters of "Done"
        // arrive. The loading state and both boxes must be gone even so, which means they are
        // ended before the text is read.
        receive(cut ? b.cutTo(4) : b.message());
        EXPECT_FALSE(GameCanvas::isLoading);
        EXPECT_EQ(GameCanvas::currentDialog, nullptr);
        EXPECT_FALSE(InfoDlg::isShow);
        EXPECT_EQ(ownTicker(), cut ? std::vector<std::string>{} : std::vector<std::string>{"Done"});
    }
    // The cut one was dropped with its command named.
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command -30/-89"), std::string::npos) << guardLines()[0];
}

TEST_F(NpcStatusTest, TheWaitTextReplacesTheTextOfANoticeBoxAlreadyShown) {
    InfoDlg::show("Old", std::string("line"), 30);
    // The text is a two-byte length, high byte first, and then its letters: 0, 3 announces the
    // three of "New".
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::WAIT_TEXT), 0, 3, 'N', 'e', 'w'});
    EXPECT_TRUE(InfoDlg::isShow);
    EXPECT_TRUE(InfoDlg::isWait);
    EXPECT_EQ(InfoDlg::title, "New");
    EXPECT_EQ(InfoDlg::delay, InfoDlg::kWaitDelay);
}

TEST_F(NpcStatusTest, TheCountdownStartsNowAndZeroEndsIt) {
    const auto gs = GameScr::getInstance();
    clock.advance(5500);
    // The start is kept in whole seconds, so the division drops the rest. It is computed before
    // the message is sent, and the clock must not reach the next second in between.
    const int now = static_cast<int>(mSystem::millisSinceEpoch() / 1000);
    // The seconds are a four-byte number, high byte first: 0, 0, 0, 90 is 90.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::COUNTDOWN), 0, 0, 0, 90});
    EXPECT_EQ(gs->countdownSeconds, 90);
    EXPECT_EQ(gs->countdownStart, now);
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::COUNTDOWN), 0, 0, 0, 0});
    EXPECT_EQ(gs->countdownSeconds, 0);
}

}  // namespace
