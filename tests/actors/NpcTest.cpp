// NPCs: creation from the template table, the quest marker chosen by the update, hiding, and
// the marks cleared when a quest ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "gamescreen/GameScr.h"
#include "support/MovementFixture.h"
#include "ui/ChatPopup.h"
#include "world/Task.h"

namespace {

// Each test gets a three-row map with a solid bottom row, twenty templates and an own character.
// The helpers set the two inputs the marker depends on here, the own character's quest and the
// answer of the quest lookup, so a test can vary one without the other.
class NpcTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        buildTileMap({"........", "........", "########"});
        Npc::arrNpcTemplate.clear();
        // Id and index agree for 0 to 19, so a test can name a template by its id and look it up
        // by position. 20 is the first index outside the table.
        for (int i = 0; i < 20; ++i) {
            auto t = std::make_shared<NpcTemplate>();
            t->npcTemplateId = i;
            t->name = "N" + std::to_string(i);
            Npc::arrNpcTemplate.push_back(t);
        }
        me(30, 48);
    }
    void TearDown() override {
        Npc::arrNpcTemplate.clear();
        // The lookup is static and would carry its answer into the next test;
        // WithoutLookupOrTemplateThereIsNoQuestNpc needs it unset.
        Npc::taskNpcIdSource = nullptr;
        MovementTest::TearDown();
    }

    // The NPC template the own character's quest step points to, as the quest lookup answers.
    static void questNpcIs(int templateId) {
        // The id is captured by value, since the lookup runs in later updates, after this call has
        // returned.
        Npc::taskNpcIdSource = [templateId] { return templateId; };
    }
    // The own character's class, quest index and main quest at a step of three (none: no quest).
    static void ownQuest(int classId, int taskId, std::optional<int> step) {
        // The quest index is set even when there is no quest, because the school cases depend on
        // the index alone. With three steps, step 2 is the last one.
        auto c = Char::myChar();
        c->nClass = std::make_shared<NClass>();
        c->nClass->classId = classId;
        c->taskId = taskId;
        c->taskMaint = step ? std::make_shared<Task>(static_cast<short>(taskId), static_cast<sbyte>(*step), "Q", "D",
                                                     std::vector<std::string>{"a", "b", "c"},
                                                     std::vector<short>{-1, -1, -1}, static_cast<short>(0))
                            : nullptr;
    }
    // Adds the NPC to GameScr::npcs as well as returning it. Its id is the list size before the
    // add, so NPCs get 0, 1 and so on in order of creation.
    static std::shared_ptr<Npc> npcOf(int templateId) {
        auto n = std::make_shared<Npc>(GameScr::npcs.size(), Char::STATUS_STAND, 100, 48, templateId);
        GameScr::npcs.add(n);
        return n;
    }
    // The marker entry shown after one update; -1 none.
    static int markAfterUpdate(Npc& n) {
        // The marker is recognised by pointer against the effect table. The null test comes first
        // so that an empty slot can't match an id the table has nothing for. -2 reports an effect
        // that is neither marker, which would otherwise pass for "none".
        n.update();
        for (int id : {Npc::MARK_TALK, Npc::MARK_FINISH})
            if (n.effectPaint2 && n.effectPaint2 == GameScr::effectTable.get(id)) return id;
        return n.effectPaint2 ? -2 : -1;
    }
};

TEST_F(NpcTest, TheConstructorTakesItsTemplateFromTheTable) {
    const Npc n(4, 2, 120, 96, 7);
    EXPECT_EQ(n.npcId, 4);
    EXPECT_EQ(n.status, 2);
    EXPECT_EQ(n.x, 120);
    EXPECT_EQ(n.y, 96);
    EXPECT_EQ(n.template_, Npc::arrNpcTemplate[7]);
    EXPECT_TRUE(n.flag);
    EXPECT_EQ(n.value, 0);
    // -1 and 20 lie just outside the twenty entries, 127 and -128 at the ends of a signed byte.
    // Each must leave the template empty and not read past the table.
    for (int bad : {-1, 20, 127, -128}) EXPECT_FALSE(Npc(0, 1, 0, 0, bad).template_) << bad;
}

TEST_F(NpcTest, MarkerChoice) {
    struct Case {
        const char* name;
        int classId, taskId;
        std::optional<int> step;  // of three
        int questNpc;             // what the quest lookup answers
        int templateId;
        int mark;
    };
    // On quests 9 and 10 the own school's NPC ignores the lookup: class 3 on quest 10 at step 2
    // marks template 10 as finished although the lookup answers -1, and at step 1 it marks nothing
    // although the lookup names 10. The other rows follow the lookup, with the finish mark at the
    // last step and the talk mark otherwise.
    const Case cases[] = {
        {"school NPC, quest at its last step", 3, 10, 2, -1, 10, Npc::MARK_FINISH},
        {"school NPC, quest before its last step", 3, 10, 1, 10, 10, -1},
        {"school NPC, no quest", 3, 10, std::nullopt, -1, 10, Npc::MARK_TALK},
        {"school NPC of classes 1 and 2 on quest 9", 2, 9, std::nullopt, -1, 9, Npc::MARK_TALK},
        {"school NPC of classes 5 and 6", 6, 9, 2, -1, 11, Npc::MARK_FINISH},
        {"another school's NPC follows the lookup", 3, 10, std::nullopt, 9, 9, Npc::MARK_TALK},
        {"class 0 on quest 9: the lookup alone, no quest", 0, 9, std::nullopt, 9, 9, Npc::MARK_TALK},
        {"class 0 on quest 9: the lookup alone, last step", 0, 9, 2, 9, 9, Npc::MARK_FINISH},
        {"class 0 on quest 9: the lookup alone, first step", 0, 9, 0, 9, 9, Npc::MARK_TALK},
        {"class 0 on quest 9: the lookup names another NPC", 0, 9, std::nullopt, 5, 9, -1},
        {"the school rule only on quests 9 and 10", 3, 11, 1, 10, 10, Npc::MARK_TALK},
        {"the lookup names this NPC", 1, 4, 1, 6, 6, Npc::MARK_TALK},
        {"the lookup names another NPC", 1, 4, 1, 6, 7, -1},
        {"no quest NPC", 1, 4, std::nullopt, -1, 6, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScr::npcs.clear();
        ownQuest(k.classId, k.taskId, k.step);
        questNpcIs(k.questNpc);
        auto n = npcOf(k.templateId);
        EXPECT_EQ(markAfterUpdate(*n), k.mark);
        if (k.mark != -1) {
            EXPECT_EQ(n->effectPaint2Frame, 0);
        }
    }
}

TEST_F(NpcTest, WithoutLookupOrTemplateThereIsNoQuestNpc) {
    ownQuest(0, 9, std::nullopt);
    auto n = npcOf(9);
    EXPECT_EQ(markAfterUpdate(*n), -1);
    questNpcIs(0);
    // This NPC has no template. The lookup answers 0 so that a missing template taken for id 0
    // would show up as a marker.
    auto bare = std::make_shared<Npc>();
    EXPECT_EQ(markAfterUpdate(*bare), -1);
}

TEST_F(NpcTest, TheMarkerStaysUntilTheMarksAreCleared) {
    ownQuest(0, 9, std::nullopt);
    questNpcIs(5);
    auto talk = npcOf(5);
    auto other = npcOf(6);
    ASSERT_EQ(markAfterUpdate(*talk), Npc::MARK_TALK);
    ASSERT_EQ(markAfterUpdate(*other), -1);
    // Choosing a marker sets the frame to 0, so a 3 that survives the next update proves the
    // marker was not chosen again.
    talk->effectPaint2Frame = 3;
    questNpcIs(6);  // the quest moved on: a marker stays, an empty slot is chosen again
    EXPECT_EQ(markAfterUpdate(*talk), Npc::MARK_TALK);
    EXPECT_EQ(talk->effectPaint2Frame, 3);
    EXPECT_EQ(markAfterUpdate(*other), Npc::MARK_TALK);
    other->effectPaint2Frame = 2;

    Npc::clearTaskMarks();
    for (const auto& n : {talk, other}) {
        EXPECT_FALSE(n->effectPaint2);
        EXPECT_EQ(n->effectPaint2Frame, -1);
    }
    // With its slot emptied the first NPC is judged afresh. The lookup names 6 by now, so template
    // 5 gets nothing and template 6 starts its marker again at frame 0.
    EXPECT_EQ(markAfterUpdate(*talk), -1);
    EXPECT_EQ(markAfterUpdate(*other), Npc::MARK_TALK);
    EXPECT_EQ(other->effectPaint2Frame, 0);
}

TEST_F(NpcTest, FinishingTheQuestClearsTheMarks) {
    ownQuest(0, 9, 2);
    questNpcIs(5);
    auto n = npcOf(5);
    ASSERT_EQ(markAfterUpdate(*n), Npc::MARK_FINISH);
    // The lookup still answers 5 after this, so the next update finds the same NPC without a quest
    // and the marker turns from finish to talk.
    Char::myChar()->finishTask();
    EXPECT_FALSE(n->effectPaint2);
    EXPECT_EQ(n->effectPaint2Frame, -1);
    EXPECT_EQ(markAfterUpdate(*n), Npc::MARK_TALK);  // no quest now
}

TEST_F(NpcTest, AMarkerMissingFromTheEffectTableShowsNothing) {
    GameScr::effectTable.clear();
    // With a filled table these values give the talk marker, as in MarkerChoice, so the empty slot
    // here comes from the table alone.
    ownQuest(3, 10, std::nullopt);
    auto n = npcOf(10);
    EXPECT_EQ(markAfterUpdate(*n), -1);
    EXPECT_EQ(markAfterUpdate(*n), -1);  // asked again while the slot is empty
}

TEST_F(NpcTest, HidingDropsTheBubbleAndTheNpcKeepsUpdating) {
    auto n = npcOf(3);
    ChatPopup::addPopup("hello", 100, n);
    ASSERT_TRUE(n->chatPopup);
    // Hiding changes the status and drops the bubble but does not stop the marker choice, which
    // the last update of this test shows.
    n->hide();
    EXPECT_FALSE(n->chatPopup);
    EXPECT_EQ(n->status, Char::STATUS_HIDDEN);
    ownQuest(0, 9, std::nullopt);
    questNpcIs(3);
    EXPECT_EQ(markAfterUpdate(*n), Npc::MARK_TALK);
}

}  // namespace
