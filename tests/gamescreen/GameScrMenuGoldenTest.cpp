// The game menu and its Feature sub-menu over the world, in Vietnamese at zoom 2, as the canvas
// paints the whole frame once the menu has risen.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/ImageCompare.h"
#include "support/WorldFrameGolden.h"
#include "ui/Menu.h"
#include "ui/SelectServerScr.h"

namespace {

class GameScrMenuGolden : public WorldFrameGolden {
protected:
    void TearDown() override {
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        SelectServerScr::account.clear();
        WorldFrameGolden::TearDown();
    }

    // The frame after the actions open their menus one after the other.
    std::shared_ptr<platform::Texture> render(std::initializer_list<int> actions) {
        Frame frame;
        frame.touch = true;
        frame.act = [this, actions] {
            showMenuKey();
            SelectServerScr::account = "lan";
            for (int action : actions) {
                GameCanvas::menu->isShowing = false;  // the chosen entry's menu replaces the one shown
                screen->performAction(action, {});
            }
            for (int i = 0; i < 60 && GameCanvas::menu->isAnimating(); ++i) GameCanvas::menu->updateMenu();
        };
        return renderWorld(frame);
    }
};

TEST_F(GameScrMenuGolden, TheGameMenuOverTheWorld) {
    auto pixels = render({GameScr::kMenuAction});
    ASSERT_TRUE(pixels);
    ASSERT_TRUE(GameCanvas::menu->isShowing);
    EXPECT_TRUE(matchesGolden(*pixels, "game_menu_z2"));
}

TEST_F(GameScrMenuGolden, TheFeatureMenu) {
    auto pixels = render({GameScr::kMenuAction, GameScr::kFeatureMenuAction});
    ASSERT_TRUE(pixels);
    ASSERT_TRUE(GameCanvas::menu->isShowing);
    EXPECT_TRUE(matchesGolden(*pixels, "game_feature_menu_z2"));
}

}  // namespace
