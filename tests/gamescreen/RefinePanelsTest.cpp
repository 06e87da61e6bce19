// What the refine panels (stone, crystal, gem) and the gem inlay, cut and removal panels show,
// and how often they ask for the details of an item whose options are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/ItemFixture.h"
#include "support/PanelFixture.h"
#include "support/CraftPanelGolden.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/mResources.h"

namespace {

using Op = RecordingRenderer::Op;

bool near(const platform::Color& c, int rgb) {
    const auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
    return close(c.r, rgb >> 16 & 0xFF) && close(c.g, rgb >> 8 & 0xFF) && close(c.b, rgb & 0xFF);
}

class RefinePanelsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        GameScr::listRowHeight = 28;
        GameScr::gridColumns = 6;
        GameScr::viewWidth = 480;
        GameScr::serverPanelTitle.clear();
        GameScr::detailsAskedItem.reset();
        GameScr::detailsAskedAt = 0;
        // Stone points by template id 0 to 4 (levels 1 to 5), refine prices by the result's id.
        GameScr::stoneLevelValues = {4, 10, 30, 100, 300};
        GameScr::stoneRefineCosts = {0, 1000, 2000, 3000, 4000};
        GameScr::upgradePointsWeapon = {100, 200};
        GameScr::upgradeChanceCap = {100, 80};
        addOptionTemplates(125);
        me->arrItemBag.assign(30, nullptr);
        me->xu = 100000;
        me->yen = 0;
    }
    void TearDown() override {
        for (auto* t : {&GameScr::stoneLevelValues, &GameScr::stoneRefineCosts, &GameScr::upgradePointsWeapon,
                        &GameScr::upgradeChanceCap})
            t->clear();
        GameScr::itemOptionTemplates.clear();
        GameScr::detailsAskedItem.reset();
        GameScr::isUpgradeGoldMode = false;
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    void paint() {
        renderer.clear();
        mGraphics g;
        screen->paintStoneRefinePanel(g);
        screen->paintCrystalRefinePanel(g);
        screen->paintGemRefinePanel(g);
        screen->paintGemInlayPanel(g);
        screen->paintGemCutPanel(g);
        screen->paintGemRemovePanel(g);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    bool drew(const std::string& text) const { return renderer.drewText(text); }
    bool drewStarting(const std::string& prefix) const {
        for (const auto& t : texts())
            if (t.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // The widths of the fills in a colour, in order.
    std::vector<int> fillWidths(int rgb) const {
        std::vector<int> out;
        for (const auto& f : renderer.callsOf(Op::FillRect))
            if (near(f.color, rgb)) out.push_back(f.rect.w);
        return out;
    }
    std::shared_ptr<Item> item(const std::shared_ptr<ItemTemplate>& t, int slot, int upgrade = 0, bool locked = false) {
        auto it = makeItem(t, 3, slot);
        it->upgrade = upgrade;
        it->locked = locked;
        return it;
    }

    RecordingRenderer renderer{480, 320};
    std::vector<std::shared_ptr<ItemTemplate>> stones = [] {
        std::vector<std::shared_ptr<ItemTemplate>> out;
        for (short id = 0; id < 5; ++id) out.push_back(addTemplate(id, 26));
        return out;
    }();
    std::shared_ptr<ItemTemplate> gem = addTemplate(600, 34), hat = addTemplate(601, 0, 10);
};

// ---- the stone refine panel

TEST_F(RefinePanelsTest, TheStoneRuleShowsTheLevelPriceAndChance) {
    struct Case {
        const char* name;
        int panel;
        std::vector<int> ids;
        bool locked;
        std::string level, price, chance;
    };
    const std::vector<Case> cases = {
        {"three level-1 stones make level 3", 11, {0, 0, 0}, false, "3 ", mResources::replace(mResources::needCoins, "2.000"),
         "40%"},
        {"points beyond the largest value stop at the last stone", 11, {4, 4}, false, "5 ",
         mResources::replace(mResources::needCoins, "4.000"), "200%"},
        {"a locked stone on type 11", 11, {0, 0, 0}, true, "3 " + mResources::lock,
         mResources::replace(mResources::needCoins, "2.000"), "40%"},
        {"type 12 locks unlocked stones too", 12, {0, 0, 0}, false, "3 " + mResources::lock,
         mResources::replace(mResources::needKin, "2.000"), "40%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->openPanel(c.panel);
        for (size_t i = 0; i < c.ids.size(); ++i)
            GameScr::refineSlots[i] = item(stones[static_cast<size_t>(c.ids[i])], static_cast<int>(i), 0, c.locked);
        paint();
        EXPECT_TRUE(drew(mResources::refineToLevel + " " + c.level)) << testing::PrintToString(texts());
        EXPECT_TRUE(drew(c.price));
        EXPECT_TRUE(drew(mResources::successRate + ": " + c.chance));
        screen->closePanels();
    }
}

TEST_F(RefinePanelsTest, OneStoneShowsTheHelpLinesAndNoPrice) {
    for (const int panel : {11, 12}) {
        SCOPED_TRACE(panel);
        screen->openPanel(panel);
        GameScr::refineSlots[0] = item(stones[3], 0);
        paint();
        EXPECT_EQ(drew(mResources::stoneRefineHints[0]), panel == 12);
        EXPECT_TRUE(drew(mResources::stoneRefineHints[1]));
        EXPECT_TRUE(drew(mResources::stoneRefineHints[2]));
        EXPECT_FALSE(drewStarting(mResources::refineToLevel));
        EXPECT_FALSE(drewStarting(mResources::successRate));
        screen->closePanels();
    }
}

TEST_F(RefinePanelsTest, TheCrystalRefineShowsItsRecipe) {
    screen->openPanel(43);
    paint();
    for (const auto& line : mResources::crystalRefineHints) EXPECT_TRUE(drew(line));
}

// ---- the gem refine panel's experience bar

TEST_F(RefinePanelsTest, TheExperienceBarStaysInsideItsSixtyPixels) {
    struct Case {
        const char* name;
        int level, have;
        std::vector<int> materials;  // material gem levels
        int green, blue;             // -1: no such part drawn wider than 0
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a level-0 gem", 0, 0, {3}, -1, -1, "50/0"},
        {"materials beyond the need stop at the end", 1, 100, {5, 5, 5}, 30, 30, "700/200"},
        {"experience beyond the need", 1, 500, {}, 60, 0, "500/200"},
        {"a negative experience", 1, -50, {1}, 0, 3, "-40/200"},
        {"a level past the table", 11, 0, {}, -1, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->openPanel(46);
        GameScr::mainSlotItem = item(gem, 1, c.level);
        setOptions(*GameScr::mainSlotItem, {{104, c.have}});
        for (size_t i = 0; i < c.materials.size(); ++i) GameScr::workSlots[i] = item(gem, 2 + static_cast<int>(i), c.materials[i]);
        paint();
        const auto green = fillWidths(0x00FF00), blue = fillWidths(0x0692A6);
        if (c.green < 0) {
            EXPECT_TRUE(green.empty());
            EXPECT_TRUE(blue.empty());
        } else {
            // A part of no width may or may not reach the renderer.
            EXPECT_EQ(green.empty() ? 0 : green[0], c.green);
            EXPECT_EQ(blue.empty() ? 0 : blue[0], c.blue);
            EXPECT_LE(green.size(), 1u);
            EXPECT_LE(blue.size(), 1u);
        }
        if (c.text.empty())
            EXPECT_FALSE(drewStarting("0/"));
        else
            EXPECT_TRUE(drew(c.text));
        screen->closePanels();
    }
}

// ---- the gem cut, removal and inlay panels

TEST_F(RefinePanelsTest, TheCutPriceGoesByTheGemLevelAndGatesStart) {
    struct Case {
        int level;
        std::string price;  // "" none
    };
    for (const auto& c : std::vector<Case>{{3, "135000"}, {10, "5000000"}, {0, "0"}, {11, ""}}) {
        SCOPED_TRACE(c.level);
        screen->openPanel(49);
        GameScr::mainSlotItem = item(gem, 1, c.level);
        paint();
        EXPECT_EQ(drew(c.price + mResources::coinWord), !c.price.empty());
        EXPECT_TRUE(drew(mResources::priceInCoins));
        screen->closePanels();
    }
    screen->openPanel(49);
    GameScr::mainSlotItem = item(gem, 1, 3);
    for (const int xu : {135000, 134999}) {
        SCOPED_TRACE(xu);
        me->xu = xu;
        screen->setItemPanelSoftKeys();
        const bool start = screen->left && screen->left->actionId == GameScr::kGemCutStartAction;
        EXPECT_EQ(start, xu == 135000);
    }
}

TEST_F(RefinePanelsTest, TheInlayShowsHelpUntilBothItemsAreInAndThenItsChance) {
    screen->openPanel(47);
    GameScr::mainSlotItem = item(gem, 1);
    setOptions(*GameScr::mainSlotItem, {{123, 7000}});
    paint();
    EXPECT_TRUE(drew(mResources::gemInlayHints[0]));
    EXPECT_TRUE(drew(mResources::gemInlayHints[1]));
    EXPECT_FALSE(drewStarting(mResources::successRate));

    GameScr::upgradeSlotItem = item(hat, 2);
    GameScr::materialSlots[0] = item(stones[3], 3);
    GameScr::materialSlots[1] = item(stones[3], 4);  // 200 points of a need of 100, cap 100
    GameScr::isUpgradeGoldMode = true;
    paint();
    EXPECT_TRUE(drew(mResources::replace(mResources::needKin, "7.000")));
    EXPECT_TRUE(drew(mResources::successRate + ": 150%"));
    EXPECT_FALSE(drew(mResources::gemInlayHints[1]));

    GameScr::mainSlotItem->upgrade = 2;  // past the weapon tables: the price stays, no chance
    paint();
    EXPECT_TRUE(drew(mResources::replace(mResources::needKin, "7.000")));
    EXPECT_FALSE(drewStarting(mResources::successRate));
}

TEST_F(RefinePanelsTest, MissingDetailsAreAskedForEveryTwoSecondsUntilTheyArrive) {
    struct Case {
        const char* name;
        int panel;
        std::string price;
    };
    for (const auto& c : std::vector<Case>{{"inlay", 47, mResources::replace(mResources::needKin, "0")},
                                           {"removal", 50, "0" + mResources::kinWord}}) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        screen->openPanel(c.panel);
        GameScr::mainSlotItem = item(gem, 5);
        GameScr::upgradeSlotItem = c.panel == 47 ? item(hat, 2) : nullptr;
        for (int t = 0; t < 10000; t += 20) {
            paint();
            clock.advance(20);
        }
        EXPECT_TRUE(drew(c.price));
        EXPECT_EQ(capture->commands(), std::vector<int>(5, 42));
        EXPECT_EQ(requests(*capture).substr(0, 9), "42: 03 05");
        setOptions(*GameScr::mainSlotItem, {});  // the answer arrived
        capture->sent.clear();
        for (int t = 0; t < 5000; t += 20) {
            paint();
            clock.advance(20);
        }
        EXPECT_TRUE(capture->sent.empty());
        GameScr::upgradeSlotItem = nullptr;
        screen->closePanels();
    }
}

// ---- golden pictures

class RefinePanelsGolden : public CraftPanelGolden {
protected:
    void SetUp() override {
        CraftPanelGolden::SetUp();
        GameScr::stoneLevelValues = {4, 10, 30, 100, 300};
        GameScr::stoneRefineCosts = {0, 20000, 50000, 120000, 300000};
        GameScr::upgradePointsWeapon = {100, 200, 400};
        GameScr::upgradeChanceCap = {100, 80, 60};
        addOptionTemplates(125);
        me->xu = 30000;
        me->yen = 10000;
        me->luong = 3;
    }
};

TEST_F(RefinePanelsGolden, TheStoneRefineWithItsResultAndARedPrice) {
    open(11);
    for (int i = 0; i < 4; ++i) {
        auto stone = item(1, 26, static_cast<short>(301 + i % 2), i);
        stone->locked = i == 3;
        GameScr::refineSlots[static_cast<size_t>(i)] = stone;
    }
    GameScr::focusArea = 2;
    GameScr::selectedIndex = 2;
    check("refine_stone", [&](mGraphics& g) { screen->paintStoneRefinePanel(g); });
}

TEST_F(RefinePanelsGolden, TheCrystalRefineRecipe) {
    open(43);
    for (int i = 0; i < 3; ++i) GameScr::refineSlots[static_cast<size_t>(i)] = item(455, 27, 400, i);
    GameScr::refineSlots[12] = item(10, 26, 310, 5);
    check("refine_crystal", [&](mGraphics& g) { screen->paintCrystalRefinePanel(g); });
}

TEST_F(RefinePanelsGolden, TheGemRefineWithItsBar) {
    open(46);
    GameScr::mainSlotItem = item(900, 34, 640, 0, 2);
    setOptions(*GameScr::mainSlotItem, {{104, 200}});
    for (int i = 0; i < 3; ++i) {
        auto m = item(900, 34, 640, 1 + i, 1 + i);
        m->quantity = i == 0 ? 3 : 1;
        GameScr::workSlots[static_cast<size_t>(i)] = m;
    }
    check("refine_gem", [&](mGraphics& g) { screen->paintGemRefinePanel(g); });
}

TEST_F(RefinePanelsGolden, TheGemInlayWithPriceAndChance) {
    open(47);
    GameScr::mainSlotItem = item(900, 34, 640, 0, 1);
    setOptions(*GameScr::mainSlotItem, {{123, 45000}});
    GameScr::upgradeSlotItem = item(901, 1, 628, 1, 5);
    for (int i = 0; i < 3; ++i) GameScr::materialSlots[static_cast<size_t>(i)] = item(2, 26, 302, 2 + i);
    check("refine_gem_inlay", [&](mGraphics& g) { screen->paintGemInlayPanel(g); });
}

TEST_F(RefinePanelsGolden, TheGemCutPanel) {
    open(49);
    GameScr::mainSlotItem = item(900, 34, 640, 0, 3);
    GameScr::focusArea = 1;
    check("refine_gem_cut", [&](mGraphics& g) { screen->paintGemCutPanel(g); });
}

}  // namespace
