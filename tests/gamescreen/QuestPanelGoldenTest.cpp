// The quest panel over the world, in Vietnamese at zoom 2: the main quest with its steps and
// counts, and the side quests with the hidden quest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "gamescreen/GameScr.h"
#include "support/ImageCompare.h"
#include "support/WorldFrameGolden.h"
#include "world/Task.h"
#include "world/TaskOrder.h"

namespace {

class QuestPanelGolden : public WorldFrameGolden {
protected:
    void TearDown() override {
        Mob::arrMobTemplate.clear();
        WorldFrameGolden::TearDown();
    }

    // The frame with the quest list open on the tab.
    std::shared_ptr<platform::Texture> render(int tab) {
        Frame frame;
        frame.populate = [this] { giveQuests(); };
        frame.act = [this, tab] {
            screen->performAction(GameScr::kQuestListAction, {});
            if (tab == 1) screen->performAction(GameScr::kQuestTabAction, {});
        };
        return renderWorld(frame);
    }

    void giveQuests() {
        me->taskId = 4;
        me->taskMaint = std::make_shared<Task>(
            4, 1, "Thu thập thảo dược cho thầy thuốc ở làng", "Hãy mang thảo dược về cho thầy thuốc.",
            std::vector<std::string>{"Gặp thầy thuốc", "Thu thập thảo dược", "", "Trở về làng"},
            std::vector<short>{-1, 8, 4, -1}, 3);
        auto crab = std::make_shared<MobTemplate>();
        crab->name = "Cua đá";
        Mob::arrMobTemplate = {nullptr, crab};
        me->vTaskOrder.add(std::make_shared<TaskOrder>(0, 12, 20, "Nhiệm vụ hằng ngày", "Tiêu diệt cua đá ở bãi biển.",
                                                       1, 0));
        me->vTaskOrder.add(std::make_shared<TaskOrder>(6, 0, 1, "Trẻ lạc", "Đưa em bé về làng.", 0, 0));
        screen->hiddenQuest = 3;
    }
};

TEST_F(QuestPanelGolden, TheMainQuestWithItsStepsAndCounts) {
    auto pixels = render(0);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "quest_main_z2"));
}

TEST_F(QuestPanelGolden, TheSideQuestsAndTheHiddenQuest) {
    auto pixels = render(1);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "quest_sub_z2"));
}

}  // namespace
