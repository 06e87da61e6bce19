// The automation menu over the world, in Vietnamese at zoom 2, as the canvas paints the whole
// frame once the menu has risen.
#include <gtest/gtest.h>

#include <memory>

#include "automation/MenuAuto.h"
#include "framework/GameCanvas.h"
#include "support/ImageCompare.h"
#include "support/WorldFrameGolden.h"
#include "ui/Menu.h"
#include "ui/SelectServerScr.h"

namespace {

class MenuAutoGolden : public WorldFrameGolden {
protected:
    void TearDown() override {
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        SelectServerScr::account.clear();
        WorldFrameGolden::TearDown();
    }

    // The frame once the automation menu has risen.
    std::shared_ptr<platform::Texture> render() {
        Frame frame;
        frame.touch = true;
        frame.act = [this] {
            showMenuKey();
            SelectServerScr::account = "lan";
            GameCanvas::menu->isShowing = false;
            MenuAuto::showMainMenu();
            for (int i = 0; i < 60 && GameCanvas::menu->isAnimating(); ++i) GameCanvas::menu->updateMenu();
        };
        return renderWorld(frame);
    }
};

TEST_F(MenuAutoGolden, TheAutomationMenuOverTheWorld) {
    auto pixels = render();
    ASSERT_TRUE(pixels);
    ASSERT_TRUE(GameCanvas::menu->isShowing);
    EXPECT_TRUE(matchesGolden(*pixels, "menu_auto_z2"));
}

}  // namespace
