// The kill-all task, step by step on a world thread: its text, its filter, death and the way
// back, and the cleared maps that lead on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/MobTemplate.h"
#include "automation/TanSat.h"
#include "support/AutomationFixture.h"

namespace {

class KillAllTaskTest : public AutomationTest {
protected:
    std::shared_ptr<TanSat> tanSat = std::make_shared<TanSat>();

    void SetUp() override {
        AutomationTest::SetUp();
        for (int id = 0; id <= 5; ++id) {
            auto t = std::make_shared<MobTemplate>();
            t->mobTemplateId = static_cast<short>(id);
            t->name = "Sói " + std::to_string(id);
            t->imgs.emplace();  // its pictures asked for already
            Mob::arrMobTemplate.push_back(t);
        }
        own->mySkill->coolDown = 0;
    }
    StepResult step(const StepOptions& options = {}) {
        auto r = runStep([this] { tanSat->execute(); }, options);
        EXPECT_EQ(r.failure, "");
        return r;
    }
};

TEST_F(KillAllTaskTest, TheTextNamesTheTemplateAndFollowsThePremiumReviveSwitchAtOnce) {
    tanSat->update(-1, -1);
    EXPECT_EQ(tanSat->ToString(), "Tàn sát + HS lượng: Tắt");
    GameScr::autoReviveMode = true;
    EXPECT_EQ(tanSat->ToString(), "Tàn sát + HS lượng: Bật");
    spawn(1, 100, floorY(), 4);
    tanSat->update(4, -1);
    EXPECT_EQ(tanSat->ToString(), "Tàn sát: Sói 4 + HS lượng: Bật");
    GameScr::mobs.clear();  // its monsters have all left
    EXPECT_EQ(tanSat->ToString(), "Tàn sát:  + HS lượng: Bật");
}

TEST_F(KillAllTaskTest, WithATemplateFilterOtherKindsAreNeitherTargetsNorExtraTargets) {
    const int x = TileMapCells::x(12), y = floorY();
    spawn(1, x, y, 2);  // first in the list, of another kind
    spawn(2, x, y, 3);
    spawn(3, x + 10, y, 2);
    spawn(4, x + 20, y, 3);
    tanSat->update(3, -1);
    step();
    EXPECT_EQ(sentButMoves(), "41: 00 05 | 60: 02 04");
}

TEST_F(KillAllTaskTest, AtItsPlaceItUsesPotionsPicksUpAndFights) {
    Char::isAHP = true;
    putInBag(2, 20, 16, 1);
    own->hp = 10;
    onGround(6, 11, 5, own->x, own->y);
    spawn(1, own->x, own->y);
    tanSat->update(-1, -1);
    step();
    EXPECT_EQ(sentButMoves(), "11: 02 | -14: 00 06 | 41: 00 05 | 60: 01");
}

TEST_F(KillAllTaskTest, DyingOutsideAPartyReturnsToTheVillageTravelsBackAndFightsOn) {
    tanSat->update(-1, -1);  // map 40, zone 0
    own->hp = 0;
    own->status = Char::STATUS_DEAD;
    // The server answers the return with the village's map.
    const auto village = [this](int64_t) {
        for (const auto& m : capture->sent)
            if (m->command == -9 && TileMap::mapID != 22) {
                TileMap::mapID = 22;
                own->hp = 100;
                own->status = Char::STATUS_STAND;
                TileMap::notifyMapChanged();
            }
    };
    step({.between = village});
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{-9}));
    // Away from its place the task travels back to the remembered map.
    step();
    EXPECT_EQ(TileMap::travelTarget, kMapId);
    // Back there, it fights on.
    clearSent();
    TileMap::mapID = kMapId;
    spawn(1, own->x, own->y);
    step();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{41, 60}));
}

TEST_F(KillAllTaskTest, OnMapOneHundredFourteenAClearedMapLeadsToOneHundredFifteenThenSixteen) {
    Auto::Actions::changeMapWhenCleared = true;
    TileMap::mapID = 114;
    tanSat->update(-1, -1);
    step();
    EXPECT_EQ(tanSat->mapId, 115);
    step();
    EXPECT_EQ(TileMap::travelTarget, 115);
    TileMap::mapID = 115;  // arrived
    step();
    EXPECT_EQ(tanSat->mapId, 116);
    // On 116 a monster is fought.
    TileMap::mapID = 116;
    clearSent();
    spawn(1, own->x, own->y);
    step();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{41, 60}));
}

}  // namespace
