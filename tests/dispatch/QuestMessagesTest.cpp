/*
 * Sends the client the server's messages about the main quest and the side quests and checks what
 * they leave on the own character, on a focused NPC and in the countdown. A main quest is built by
 * quest(), passed through receive and read back from taskMaint, while side quests live in
 * vTaskOrder. SetUp gives the static effect table entries with known ids, so the effect last shown
 * tells how the handler judged a message. The guard's lines tell the rest: they stay empty for a
 * message that was handled and gain one for a message that was dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/ItemFixture.h"
#include "support/MessageBuilder.h"
#include "ui/ChatPopup.h"
#include "world/EffectCharPaint.h"
#include "world/Task.h"
#include "world/TaskOrder.h"

namespace {

// Effect ids. The first appears when a quest arrives, moves on, finishes or is removed, the second
// when the last step or the maximum count is reached.
constexpr int kQuestChanged = 21, kCompleted = 61;

class QuestMessagesTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // Effects 0..61, each its own, so that the one shown can be told.
        GameScr::effectTable.clear();
        // Each id equals its index, so the id read back names the entry the handler picked. The
        // bound is inclusive because kCompleted itself is looked up.
        for (int i = 0; i <= kCompleted; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            GameScr::effectTable.add(e);
        }
        me = Char::myChar();
        // Taken after the base SetUp, and the world must hold at least one NPC by then.
        npc = GameScr::npcs.get(0);
    }
    void TearDown() override {
        GameScr::effectTable.clear();
        DispatchFixture::TearDown();
    }

    // The own character's effect shown last; -1 none.
    int shownEffect() const { return me->effectPaint2 ? me->effectPaint2->id : -1; }
    // A main quest with the step names given, on step 0.
    static MessageBuilder quest(const std::vector<std::string>& stepNames) {
        // The byte after the two texts is the number of steps. It governs both the names and the
        // counts at the end, which carry no length of their own.
        MessageBuilder b(Cmd::In::MAIN_QUEST);
        b.i16(7).byte(0).utf("Wolves").utf("Hunt the wolves").byte(static_cast<int>(stepNames.size()));
        for (const auto& s : stepNames) b.utf(s);
        // The count reached so far, 3, stands between the names and the counts of the steps. Those
        // are 10, 20, 30 and so on, all different, so a read that slips by one entry shows up.
        b.i16(3);
        for (size_t i = 0; i < stepNames.size(); ++i) b.i16(10 * static_cast<int>(i + 1));
        return b;
    }
    // The NPC shows a quest marker until the markers are cleared.
    void markNpc() { npc->effectPaint2 = GameScr::effectTable.get(1); }
    bool npcMarked() const { return npc->effectPaint2 != nullptr; }

    std::shared_ptr<Char> me;
    std::shared_ptr<Npc> npc;
};

TEST_F(QuestMessagesTest, TheMainQuestArrivesWholeWithItsStepsAndCounts) {
    receive(quest({"Talk", "", "Return"}).message());
    const auto& t = me->taskMaint;
    ASSERT_TRUE(t);
    EXPECT_EQ(t->taskId, 7);
    EXPECT_EQ(t->step, 0);
    EXPECT_EQ(t->stepNames, (std::vector<std::string>{"Talk", "", "Return"}));  // the empty name: no name
    EXPECT_EQ(t->counts, (std::vector<short>{10, 20, 30}));
    EXPECT_EQ(t->count, 3);
    EXPECT_FALSE(t->nameLines.empty());
    EXPECT_FALSE(t->detailLines.empty());
    // The countdown differs by message: 150 for a new quest, 100 for the next step and 50 for
    // progress.
    EXPECT_EQ(GameCanvas::countdownTicks, 150);
    EXPECT_EQ(shownEffect(), kQuestChanged);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(QuestMessagesTest, TheNpcMarkersAreClearedOnlyWhileAnNpcIsFocused) {
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused);
        markNpc();
        me->npcFocus = focused ? npc : nullptr;
        receive(quest({"Talk"}).message());
        EXPECT_EQ(npcMarked(), !focused);
        // Marked again, because the quest message may just have cleared the marker and each
        // message is to be judged alone.
        markNpc();
        // The two bytes are one big-endian short, 2. The quest arrived with a count of 3, so a
        // result of 2 shows that the count is replaced and not added to.
        receive(Cmd::In::QUEST_PROGRESS, {0, 2});
        EXPECT_EQ(me->taskMaint->count, 2);
        EXPECT_EQ(GameCanvas::countdownTicks, 50);
        EXPECT_EQ(npcMarked(), !focused);
    }
}

TEST_F(QuestMessagesTest, AQuestWithoutStepsCompletesAtTheNextStep) {
    receive(quest({}).message());
    ASSERT_TRUE(me->taskMaint);
    EXPECT_TRUE(me->taskMaint->stepNames.empty());
    EXPECT_TRUE(me->taskMaint->counts.empty());
    // With no steps at all, going from 0 to 1 is already past the end, so completion is shown and
    // no step is looked up in the empty lists.
    receive(Cmd::In::QUEST_NEXT_STEP, {});
    EXPECT_EQ(shownEffect(), kCompleted);
    EXPECT_EQ(me->taskMaint->step, 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(QuestMessagesTest, TheNextStepShowsCompletionOnlyOnTheLastAndDropsTheBubbleFromStepTwo) {
    receive(quest({"a", "b", "c", "d"}).message());
    me->npcFocus = npc;
    // Four steps have the indexes 0 to 3. Reaching 3, the last, shows completion, and so does a
    // further message that goes past the end to 4. The bubble survives the move to step 1 alone.
    const struct {
        int step, effect;
        bool bubbleKept;
    } steps[] = {{1, kQuestChanged, true}, {2, kQuestChanged, false}, {3, kCompleted, false}, {4, kCompleted, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // Bubble, count and marker are set anew in each round: a count already at 0 or a marker
        // already gone would prove nothing.
        npc->chatPopup = std::make_shared<ChatPopup>();
        me->taskMaint->count = 5;
        markNpc();
        receive(Cmd::In::QUEST_NEXT_STEP, {});
        EXPECT_EQ(me->taskMaint->step, s.step);
        EXPECT_EQ(me->taskMaint->count, 0);
        EXPECT_EQ(shownEffect(), s.effect);
        EXPECT_EQ(npc->chatPopup != nullptr, s.bubbleKept);
        EXPECT_FALSE(npcMarked());
        EXPECT_EQ(GameCanvas::countdownTicks, 100);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(QuestMessagesTest, StepsAndProgressWithoutAQuestChangeNothing) {
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::QUEST_NEXT_STEP, {});
    receive(Cmd::In::QUEST_PROGRESS, {0, 4});
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_EQ(GameCanvas::countdownTicks, 0);
    // An ASSERT, because the two lines are indexed next. They come in the order of sending: the
    // next step is command 48, the progress command 50.
    ASSERT_EQ(guardLines().size(), 2u);
    EXPECT_NE(guardLines()[0].find("command 48"), std::string::npos);
    EXPECT_NE(guardLines()[1].find("command 50"), std::string::npos);
}

TEST_F(QuestMessagesTest, TheFinishedQuestRaisesTheQuestNumberAndEndsTheTask) {
    receive(quest({"a"}).message());
    // The character's own quest number is separate from the id in taskMaint, which quest() sets to
    // 7. Finishing raises the former from 4 to 5.
    me->taskId = 4;
    addTemplate(40, 24);
    me->arrItemBag[3] = makeItem(ItemTemplates::get(40), 3, 3, 1);
    // The arrival of the quest has already shown kQuestChanged, so it is wiped to make sure the
    // later check sees the effect of finishing.
    me->effectPaint2 = nullptr;
    receive(Cmd::In::QUEST_FINISHED, {});
    EXPECT_EQ(me->taskId, 5);
    EXPECT_EQ(me->taskMaint, nullptr);
    EXPECT_EQ(me->arrItemBag[3], nullptr);  // the quest item goes
    EXPECT_EQ(shownEffect(), kQuestChanged);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(QuestMessagesTest, SideQuestsAreAddedCountedAndRemoved) {
    // kind -3, count 1, maximum 3, name, description, monster 200 and map 12 (unsigned)
    MessageBuilder add(Cmd::In::TASK_ORDER_ADDED);
    // 200 does not fit a signed byte and travels as -56, yet must be read back as 200, whereas the
    // kind -3 keeps its sign.
    add.byte(-3).i32(1).i32(3).utf("Slimes").utf("Kill slimes").byte(200).byte(12);
    receive(add.message());
    ASSERT_EQ(me->vTaskOrder.size(), 1);
    // Shares the listed object, so the progress messages below must change this very entry and not
    // put another in its place.
    const auto order = me->vTaskOrder.get(0);
    EXPECT_EQ(order->taskId, -3);
    EXPECT_EQ(order->count, 1);
    EXPECT_EQ(order->maxCount, 3);
    EXPECT_EQ(order->name, "Slimes");
    EXPECT_EQ(order->description, "Kill slimes");
    EXPECT_EQ(order->mobTemplateId, 200);
    EXPECT_EQ(order->mapId, 12);
    EXPECT_EQ(shownEffect(), kQuestChanged);

    me->effectPaint2 = nullptr;
    // The kind, then a big-endian 32-bit count. At 2 of 3 no effect is shown, which the wipe above
    // makes visible as -1.
    receive(Cmd::In::TASK_ORDER_PROGRESS, {-3, 0, 0, 0, 2});
    EXPECT_EQ(order->count, 2);
    EXPECT_EQ(shownEffect(), -1);
    receive(Cmd::In::TASK_ORDER_PROGRESS, {-3, 0, 0, 0, 3});  // the maximum reached
    EXPECT_EQ(order->count, 3);
    EXPECT_EQ(shownEffect(), kCompleted);

    receive(Cmd::In::TASK_ORDER_REMOVED, {-3});
    EXPECT_TRUE(me->vTaskOrder.empty());
    EXPECT_EQ(shownEffect(), kQuestChanged);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(QuestMessagesTest, AKindNotHeldReadsNothingMoreAndARemovalShowsTheChangeAnyway) {
    me->vTaskOrder.add(std::make_shared<TaskOrder>(2, 0, 5, "a", "b", 0, 0));
    // Only the kind: nothing after it is read, so nothing fails.
    receive(Cmd::In::TASK_ORDER_PROGRESS, {9});
    EXPECT_EQ(me->vTaskOrder.get(0)->count, 0);
    EXPECT_EQ(shownEffect(), -1);
    EXPECT_TRUE(guardLines().empty());
    // The one held entry has kind 2, so kind 9 removes nothing, but the change effect still
    // appears.
    receive(Cmd::In::TASK_ORDER_REMOVED, {9});
    EXPECT_EQ(me->vTaskOrder.size(), 1);
    EXPECT_EQ(shownEffect(), kQuestChanged);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(QuestMessagesTest, AMainQuestWithMoreStepsThanBytesIsDropped) {
    MessageBuilder b(Cmd::In::MAIN_QUEST);
    // Announces 100 steps but brings one name, so reading runs out at the second. The quest must
    // not be kept half filled: taskMaint stays null and the guard notes one line.
    b.i16(7).byte(0).utf("W").utf("H").byte(100).utf("only one");
    receive(b.message());
    EXPECT_EQ(me->taskMaint, nullptr);
    EXPECT_EQ(guardLines().size(), 1u);
}

}  // namespace
