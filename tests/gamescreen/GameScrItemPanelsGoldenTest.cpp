// Golden pictures of the trade panel's first tab and of a skill's detail lines, drawn directly
// at zoom 1 and 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/ImageCompare.h"
#include "support/ItemFixture.h"
#include "support/PaintSetup.h"

namespace {

constexpr int kW = 240, kH = 250;  // logical

class ItemPanelsGolden : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setClock(&clock);
        platform::setStore(platform::makeMemoryStore());
        renderer = platform::makeMemoryRenderer(kW * GetParam(), kH * GetParam());
        ASSERT_TRUE(renderer);
        Main::isPC = true;
        setUpPainting(GetParam(), renderer.get());
        const auto table = platform::readResourceBytes("img/kv_image");
        ASSERT_TRUE(table);
        RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
        SmallImage::loadAtlases();
        SmallImage::init();
        Char::clearMyChar();
        GameScr::clearInstance();
        screen = GameScr::getInstance();
        GameScr::viewWidth = kW;
        GameScr::listRowHeight = 28;
        GameCanvas::gameTick = 1;
    }
    void TearDown() override {
        GameScr::tradeOwnItems.clear();
        GameScr::tradePartnerItems.clear();
        GameScr::clearInstance();
        Char::clearMyChar();
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        mGraphics::setRenderer(nullptr);
        platform::setStore(nullptr);
        // The canvas connects to the stored server: when one answers (a local test server), the
        // session's threads sleep on this fixture's clock and must end before it goes.
        Session_ME::instance()->closeAndJoin();
        platform::setClock(nullptr);
    }

    template <class F>
    void check(const std::string& name, F paint) {
        renderer->beginFrame({24, 32, 40, 255});
        mGraphics g;
        paint(g);
        g.reset();
        renderer->endFrame();
        auto pixels = renderer->readPixels();
        ASSERT_TRUE(pixels);
        EXPECT_TRUE(matchesGolden(*pixels, name + "_z" + std::to_string(GetParam())));
    }

    platform::ManualClock clock;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<GameScr> screen;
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
        screen->textLineY += 8;
        screen->paintSkillDetails(g, active);
    });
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
    GameScr::popupX = (kW - GameScr::popupWidth) / 2;  // centred on the picture, 200 x 176
    GameScr::popupY = (kH - GameScr::popupHeight) / 2;
    GameScr::listSelected = 1;
    check("text_popup", [&](mGraphics& g) { screen->paintColorLines(g); });
}

INSTANTIATE_TEST_SUITE_P(Zoom, ItemPanelsGolden, ::testing::Values(1, 2));

}  // namespace
