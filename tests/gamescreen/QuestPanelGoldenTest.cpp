// The quest panel over the world, in Vietnamese at zoom 2: the main quest with its steps and
// counts, and the side quests with the hidden quest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "support/GameScrFixture.h"
#include "support/ImageCompare.h"
#include "support/PaintSetup.h"
#include "support/StandInArt.h"
#include "ui/Info.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/Task.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace {

constexpr short kMap = 250;  // drawn with tile set 2
constexpr int kZoom = 2;

class QuestPanelGolden : public GameScrFixture {
protected:
    void TearDown() override {
        Info::current = nullptr;
        Info::queue.clear();
        ChatManager::clear();
        Mob::arrMobTemplate.clear();
        mGraphics::setRenderer(nullptr);
        GameScrFixture::TearDown();
    }

    // The frame with the quest list open on the tab.
    std::shared_ptr<platform::Texture> render(int tab) {
        auto r = platform::makeMemoryRenderer(1024, 600);
        if (!r) return nullptr;
        setUpPainting(kZoom, r.get());
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setStore(platform::makeMemoryStore());
        if (!loadStandInArt()) return nullptr;
        mResources::setLanguage(mResources::VIETNAMESE, false);
        GameScr::loadImages();
        GameCanvas::isTouch = false;
        GameCanvas::isLargeScreen = true;
        Main::isPC = true;
        GameCanvas::gameTick = 5;
        Info::barHeight = 20;

        for (auto& set : TileMap::miniTilePixels) set.clear();
        TileMap::imgWaterfall = TileMap::imgWaterfallTop = TileMap::imgWater = TileMap::imgWater4 = nullptr;
        TileMap::tileImages.clear();
        TileMap::loadBlackPixels();
        TileMap::mapID = kMap;
        TileMap::tileSetId = 2;
        TileMap::loadMapFile(kMap);
        TileMap::loadMap(2);
        TileMap::loadWaterImages();
        TileMap::mapNames.assign(kMap + 1, "");
        placeHero();
        giveQuests();
        GameScr::setupLayout(false);
        GameCanvas::loadedBgType = -10;
        GameCanvas::loadBackground(0);
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewTileX0 = GameScr::viewTileY0 = 0;
        GameScr::viewTileX1 = TileMap::width;
        GameScr::viewTileY1 = TileMap::height;
        TileMap::centerMiniMap();
        GameCanvas::currentScreen = screen;

        screen->performAction(GameScr::kQuestListAction, {});
        if (tab == 1) screen->performAction(GameScr::kQuestTabAction, {});

        r->beginFrame({0, 0, 0, 255});
        mGraphics g;
        GameCanvas::getInstance()->paint(g);
        g.reset();
        r->endFrame();
        auto pixels = r->readPixels();
        mGraphics::setRenderer(nullptr);
        return pixels;
    }

    void placeHero() {
        auto& my = *me;
        my.charId = 1;
        my.isMe = true;
        my.name = "Hero";
        my.x = 120;
        my.y = 6 * 24;
        my.head = 2;
        my.body = 1;
        my.leg = 0;
        my.weapon = 3;
        my.status = Char::STATUS_STAND;
        my.hp = my.maxHp = 1000;
        my.mp = my.maxMp = 300;
        my.level = 12;
        my.nClass = std::make_shared<NClass>();
        my.nClass->classId = 1;
        GameScr::expTable.assign(30, 10000);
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
