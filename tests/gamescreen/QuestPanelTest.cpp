// The quest panel: the main quest's name, steps and counts, the guidance without a quest, the
// side quests, and the map of the current quest step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/mResources.h"
#include "world/Task.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;

constexpr int kWhite = 0xFFFFFF, kYellow = 0xFFEB04, kGrey = 0x555555;

int rgb(const platform::Color& c) { return c.r << 16 | c.g << 8 | c.b; }

class QuestPanelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        GameScr::viewWidth = 480;
        GameScr::halfViewWidth = 240;
        GameScr::halfViewHeight = 160;
        GameScr::centerPopup(175, 200);
        GameScr::listScroll.clear();
        GameScr::isQuestListOpen = true;
        GameScr::focusArea = 0;
        me->nClass = std::make_shared<NClass>();
    }
    void TearDown() override {
        GameScr::taskNpcTable.clear();
        GameScr::taskMapTable.clear();
        Mob::arrMobTemplate.clear();
        GameScr::halfViewWidth = GameScr::halfViewHeight = 0;
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    struct Text {
        std::string text;
        int x, y, colour;
    };
    // The texts drawn below the title tab, in order.
    std::vector<Text> painted() {
        renderer.clear();
        screen->paintQuestList(g);
        std::vector<Text> out;
        for (const auto& c : renderer.callsOf(Op::DrawText))
            if (c.rect.y > GameScr::popupY + 30) out.push_back({c.text, c.rect.x, c.rect.y, rgb(c.color)});
        return out;
    }
    const Text* find(const std::vector<Text>& texts, const std::string& t) {
        for (const auto& x : texts)
            if (x.text == t) return &x;
        return nullptr;
    }

    RecordingRenderer renderer{480, 320};
    mGraphics g;
};

TEST_F(QuestPanelTest, AWrappedNamePaintsItsLinesTwelvePixelsApart) {
    me->taskMaint = std::make_shared<Task>(0, 0, "The long walk to the old well of the village", "",
                                           std::vector<std::string>{}, std::vector<short>{}, 0);
    ASSERT_EQ(me->taskMaint->nameLines.size(), 2u);
    const auto texts = painted();
    const auto* first = find(texts, me->taskMaint->nameLines[0]);
    const auto* second = find(texts, me->taskMaint->nameLines[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->y - first->y, 12);
    EXPECT_EQ(second->x, first->x);
}

TEST_F(QuestPanelTest, StepsAreWhiteWhenDoneYellowWhenCurrentAndGreyAfter) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<short> counts;
        int step, count;
        std::vector<std::pair<std::string, int>> lines;  // text and colour, in order
    };
    const std::vector<Case> cases = {
        {"steps without counts",
         {"Talk", "Walk", "Wait", "Rest"},
         {-1, -1, -1, -1},
         1,
         0,
         {{"- Talk", kWhite}, {"- Walk", kYellow}, {"- Wait", kGrey}, {"- Rest", kGrey}}},
        {"counted steps",
         {"Talk", "Hunt", "Bring"},
         {-1, 5, 3},
         1,
         2,
         {{"- Talk", kWhite}, {"- Hunt 2/5", kYellow}, {"- Bring 0/3", kGrey}}},
        {"the current count reached",
         {"Hunt", "Bring"},
         {4, 3},
         1,
         3,
         {{"- Hunt 4/4", kWhite}, {"- Bring 3/3", kWhite}}},
        {"a step without a name goes on the named line before it",
         {"Hunt", "", "Bring"},
         {4, 6, -1},
         1,
         2,
         {{"- Hunt 2/6", kYellow}, {"- Bring", kGrey}}},
        {"a group after the current step shows its named step",
         {"Talk", "Hunt", ""},
         {-1, 4, 6},
         0,
         0,
         {{"- Talk", kYellow}, {"- Hunt 0/4", kGrey}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        me->taskMaint = std::make_shared<Task>();
        me->taskMaint->nameLines = {"Quest"};
        me->taskMaint->stepNames = c.names;
        me->taskMaint->counts = c.counts;
        me->taskMaint->step = c.step;
        me->taskMaint->count = static_cast<short>(c.count);
        std::vector<std::pair<std::string, int>> lines;
        int lastY = 0;
        for (const auto& t : painted()) {
            if (t.text.rfind("- ", 0) != 0) continue;
            EXPECT_EQ(t.y - lastY, lastY ? 12 : t.y) << t.text;
            lastY = t.y;
            lines.emplace_back(t.text, t.colour);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(QuestPanelTest, WithoutAQuestTheGuidanceOrNothing) {
    mResources::setLanguage(mResources::VIETNAMESE, false);
    struct Case {
        const char* what;
        int classId, index;
        sbyte npc, map;  // the table entries of the quest
        std::string first;  // the first line painted; empty for an empty panel
    };
    const std::vector<Case> cases = {
        {"an NPC and a map", 1, 0, 0, 0, "Hãy đi tìm Elder ở"},
        {"past the table", 1, 2, 0, 0, "Bạn đã hoàn thành"},
        {"a negative NPC", 1, 0, -2, 0, ""},
        {"a negative map", 1, 0, 0, -2, ""},
        {"the class decides, no map for class 7", 7, 0, 0, -1, ""},
        {"class 0 at quest 9", 0, 1, -1, -1, "Sau khi gia nhập vào lớp học,"},
    };
    Npc::arrNpcTemplate.clear();
    auto elder = std::make_shared<NpcTemplate>();
    elder->name = "Elder";
    Npc::arrNpcTemplate.push_back(elder);
    TileMap::mapNames = {"Dunra"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        me->nClass->classId = c.classId;
        me->taskId = c.index == 1 ? 9 : c.index;
        GameScr::taskNpcTable.assign(10, {c.npc});
        GameScr::taskMapTable.assign(10, {c.map});
        if (c.index == 2) {
            GameScr::taskNpcTable.resize(1);
            GameScr::taskMapTable.resize(1);
        }
        const auto texts = painted();
        if (c.first.empty()) {
            EXPECT_TRUE(texts.empty()) << texts.front().text;
            EXPECT_EQ(GameScr::lineCount, 0);
        } else {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front().text.rfind(c.first, 0), 0u) << texts.front().text;
            EXPECT_EQ(GameScr::lineCount, static_cast<int>(texts.size()));
        }
    }
    Npc::arrNpcTemplate.clear();
    TileMap::mapNames.clear();
}

TEST_F(QuestPanelTest, SideQuestsShowTheirKindMonsterAndCount) {
    auto crab = std::make_shared<MobTemplate>();
    crab->name = "Crab";
    Mob::arrMobTemplate = {nullptr, crab};
    struct Case {
        int kind, done, needed;
        std::string line;
        int colour;
    };
    const std::vector<Case> cases = {
        {0, 1, 5, "Killed Crab 1/5", kYellow},   {4, 5, 5, "Kill Elitez Crab 5/5", kWhite},
        {2, 1, 3, "Invite friends 1/3", kYellow}, {6, 0, 1, "Protect the child", kYellow},
        {7, 2, 2, " 2/2", kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        me->vTaskOrder.clear();
        me->vTaskOrder.add(std::make_shared<TaskOrder>(c.kind, c.done, c.needed, "Order", "", 1, 0));
        GameScr::panelTab = 1;
        const auto texts = painted();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Order");
        EXPECT_EQ(texts[1].text, c.line);
        EXPECT_EQ(texts[1].colour, c.colour);
        EXPECT_EQ(texts[1].y - texts[0].y, 12);
    }
}

TEST_F(QuestPanelTest, TheHiddenQuestFollowsTheOrders) {
    struct Case {
        int goal;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {"Hidden quest", "- Get 1 aggressive point."}},
        {8, {"Hidden quest", "- Enjoy lucky card 3 times."}},
        {9, {"Hidden quest"}},
    };
    GameScr::panelTab = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal);
        screen->hiddenQuest = c.goal;
        std::vector<std::string> lines;
        for (const auto& t : painted()) lines.push_back(t.text);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(GameScr::lineCount, 1);
    }
}

TEST_F(QuestPanelTest, TheMapOfTheQuestStep) {
    struct Case {
        const char* what;
        int classId, index;
        bool withQuest;
        int step;
        sbyte expected;
    };
    // Quest 0 and 9 rows: before the quest map 5, step 0 map 6, step 1 decided by the class.
    const std::vector<Case> cases = {
        {"before the quest", 1, 0, false, 0, 5},
        {"at a step", 1, 0, true, 0, 6},
        {"the class decides: 0", 0, 0, true, 1, 1},
        {"the class decides: 2", 2, 0, true, 1, 1},
        {"the class decides: 4", 4, 0, true, 1, 72},
        {"the class decides: 5", 5, 0, true, 1, 27},
        {"the class decides: 7", 7, 0, true, 1, -1},
        {"class 0 at quest 9", 0, 9, true, 1, -2},
        {"class 1 at quest 9", 1, 9, true, 1, 1},
        {"a step past the row", 1, 0, true, 5, -1},
        {"past the table", 1, 10, false, 0, -3},
    };
    GameScr::taskMapTable.assign(10, {5, 6, -1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        me->nClass->classId = c.classId;
        me->taskId = c.index;
        me->taskMaint = nullptr;
        if (c.withQuest) {
            me->taskMaint = std::make_shared<Task>();
            me->taskMaint->step = c.step;
        }
        EXPECT_EQ(GameScr::getTaskMapId(), c.expected);
    }
}

}  // namespace
