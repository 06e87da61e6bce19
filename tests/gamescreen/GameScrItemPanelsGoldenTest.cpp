// Golden pictures of the trade panel's first tab and of a skill's detail lines, drawn directly
// at zoom 1 and 2.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/GameScrGolden.h"
#include "support/ItemFixture.h"

namespace {

// Runs each test once for each zoom passed as the parameter. Most of what a test draws sits in
// GameScr statics, so a test has to set the popup box, focus and selection it depends on before it
// calls check.
class ItemPanelsGolden : public GameScrGolden<240, 250>, public ::testing::WithParamInterface<int> {
protected:
    int zoom() const override { return GetParam(); }

    void SetUp() override {
        GameScrGolden::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so this one has to ask for
        // it and stop by itself.
        if (HasFatalFailure()) return;
        GameScr::viewWidth = kW;
        GameCanvas::gameTick = 1;
    }
    void TearDown() override {
        // The offers are static and would outlive the test, so they are dropped here, before the
        // base takes down its own part.
        GameScr::tradeOwnItems.clear();
        GameScr::tradePartnerItems.clear();
        GameScrGolden::TearDown();
    }
};

TEST_P(ItemPanelsGolden, TradeBodyWithBothOffersStepsAndTheCountdown) {
    Char::myChar()->name = "Lan";
    const auto stone = addTemplate(10, 26, 1, true), sword = addTemplate(3, 1);
    GameScr::tradeOwnItems.assign(12, nullptr);
    GameScr::tradeOwnItems[0] = makeItem(stone, 3, 0, 12);
    GameScr::tradeOwnItems[4] = makeItem(sword, 3, 1);
    GameScr::tradeOwnItems[4]->locked = true;
    GameScr::tradePartnerItems.assign(12, nullptr);
    GameScr::tradePartnerItems[2] = makeItem(sword, 30, 2);
    GameScr::tradePartnerItems[11] = makeItem(stone, 30, 11, 3);
    screen->tradePartnerName = "Minh";
    screen->tradeState = 1;
    screen->tradePartnerState = 1;
    screen->tradeCoins = 12500;
    screen->tradePartnerCoins = 300;
    // The accept time counts whole seconds, hence the division of the millisecond clock. Three
    // seconds ahead, with both sides at step 1, leaves the countdown in the picture.
    screen->tradeAcceptTime = static_cast<int>(clock.wallMs() / 1000) + 3;
    GameScr::focusArea = 2;
    GameScr::selectedIndex = 4;
    GameScr::popupX = 30;
    GameScr::popupY = 5;
    GameScr::popupWidth = 180;
    GameScr::popupHeight = 235;
    check("trade_body", [&](mGraphics& g) { screen->paintTradeBody(g, {"Giao dịch", "Hành trang"}); });
}

TEST_P(ItemPanelsGolden, SkillDetailsOfAPassiveAndAnActiveSkill) {
    Char::myChar()->level = 10;
    auto passive = std::make_shared<Skill>();
    passive->template_ = std::make_shared<SkillTemplate>();
    passive->level = 20;  // above the own level: red
    auto active = std::make_shared<Skill>();
    active->template_ = std::make_shared<SkillTemplate>();
    active->template_->type = 1;
    active->level = 5;
    active->maxFight = 3;
    active->manaUse = 12;
    active->dx = 60;
    GameScr::contentX = 20;
    GameScr::lineCount = 0;
    check("skill_details", [&](mGraphics& g) {
        g.setColor(0x642200);
        g.fillRect(10, 10, 220, 100);
        screen->textLineY = 10;
        screen->paintSkillDetails(g, passive);
        // The second skill starts 8 below wherever the first call left textLineY, so its place
        // depends on the first one's height.
        screen->textLineY += 8;
        screen->paintSkillDetails(g, active);
    });
    // Painting adds to lineCount and does not restart it: from the 0 set above, both skills
    // together make six lines.
    EXPECT_EQ(GameScr::lineCount, 1 + 5);
}

TEST_P(ItemPanelsGolden, TextPopupWithItsTitleWrappedLinesAndTheSelectedLine) {
    GameScr::focusArea = 0;  // the title tab outlined white
    GameScr::serverPanelTitle.clear();
    GameScr::listScroll.clear();
    screen->openTextInfo("Kết quả",
                         "Chúc mừng bạn đã vượt qua thử thách của trưởng làng.\n"
                         "Phần thưởng: 500 yên và 20 điểm kinh nghiệm.\nHẹn gặp lại!",
                         false);
    // The position must follow openTextInfo, which sets the size: (240 - 200) / 2 = 20 and (250 -
    // 176) / 2 = 37.
    GameScr::popupX = (kW - GameScr::popupWidth) / 2;  // centred on the picture, 200 x 176
    GameScr::popupY = (kH - GameScr::popupHeight) / 2;
    GameScr::listSelected = 1;
    check("text_popup", [&](mGraphics& g) { screen->paintColorLines(g); });
}

INSTANTIATE_TEST_SUITE_P(Zoom, ItemPanelsGolden, ::testing::Values(1, 2));

}  // namespace
