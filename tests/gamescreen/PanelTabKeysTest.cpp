// The tab bar of every tabbed panel by the keys: Right then Left comes back to the first tab, and
// Left then Right too, each key going to another tab.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/GameScrFixture.h"

namespace {

using S = GameScr;
constexpr int kLeft = -3, kRight = -4;

struct TabCase {
    const char* name;
    std::function<void()> open;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

void openStatus() {
    S::viewedChar = Char::myChar();
    S::panelTab = 0;
    S::instance->openStatusPanel();
}

const TabCase kTabbed[] = {
    {"StatusPanel", openStatus},
    {"ClanWindow", [] { S::instance->performAction(S::kClanInfoTabAction, {}); }},
    {"QuestList", [] { S::instance->performAction(S::kQuestListAction, {}); }},
    {"GeneralShop", [] { S::instance->openPanel(14); }},
    {"WeaponShop", [] { S::instance->openPanel(2); }},
    {"HatShop", [] { S::instance->openPanel(20); }},
    {"FoodShop", [] { S::instance->openPanel(8); }},
    {"Box", [] { S::instance->openPanel(4); }},
    {"Trade", [] { S::instance->openUITrade(); }},
    {"Upgrade", [] { S::instance->openPanel(10); }},
    {"StoneRefine", [] { S::instance->openPanel(11); }},
    {"StoneSplit", [] { S::instance->openPanel(13); }},
    {"Convert", [] { S::instance->openPanel(33); }},
    {"CrystalRefine", [] { S::instance->openPanel(43); }},
    {"Enhance", [] { S::instance->openPanel(44); }},
    {"Transfer", [] { S::instance->openPanel(45); }},
    {"GemRefine", [] { S::instance->openPanel(46); }},
    {"GemInlay", [] { S::instance->openPanel(47); }},
    {"Delivery", [] { S::instance->openPanel(48); }},
    {"GemCut", [] { S::instance->openPanel(49); }},
    {"GemRemove", [] { S::instance->openPanel(50); }},
    {"Stall", [] { S::instance->openPanel(36); }},
    {"StonePrices", [] { S::instance->openPanel(37); }},
};

class PanelTabKeys : public GameScrFixture, public ::testing::WithParamInterface<TabCase> {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        GameCanvas::currentScreen = screen;
        GameCanvas::gameKeysEnabled = true;
        S::gridColumns = 6;
    }
    void TearDown() override {
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameCanvas::currentScreen = nullptr;
        GameScrFixture::TearDown();
    }
    // A key as the player presses it, in the game screen's key step.
    void key(int code) {
        canvas->keyPressed(code);
        screen->handleKeys();
        canvas->keyReleased(code);
    }
};

TEST_P(PanelTabKeys, RightThenLeftAndLeftThenRightComeBackToTheFirstTab) {
    GetParam().open();
    ASSERT_TRUE(screen->isAnyPanelOpen());
    S::focusArea = 0;
    const int first = S::panelTab;
    for (const auto& [there, back] : {std::pair{kRight, kLeft}, std::pair{kLeft, kRight}}) {
        key(there);
        EXPECT_NE(S::panelTab, first) << (there == kRight ? "Right" : "Left") << " stayed on the tab";
        EXPECT_EQ(S::focusArea, 0);
        key(back);
        EXPECT_EQ(S::panelTab, first) << (back == kLeft ? "Left" : "Right") << " did not come back";
        EXPECT_TRUE(screen->isAnyPanelOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTabbedPanel, PanelTabKeys, ::testing::ValuesIn(kTabbed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
