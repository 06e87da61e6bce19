// The desktop HUD takes a click as its picture shows: a click on the centre of every key it draws
// (the "Menu" soft key, the chat key, the potion buttons and the skill slots) runs that key's
// action and nothing under it, in both desktop windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/GameScrFixture.h"
#include "support/ItemFixture.h"
#include "support/PaintSetup.h"
#include "support/RecordingRenderer.h"
#include "support/TileMapBuilder.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

constexpr int kHpPotion = 60, kMpPotion = 61, kHpSlot = 2, kMpSlot = 3;
constexpr int kSkillTemplates[] = {21, 22};

class DesktopHudClicksTest : public GameScrFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        const int zoom = GetParam();
        renderer = std::make_unique<RecordingRenderer>(zoom == 1 ? 480 : 1024, zoom == 1 ? 320 : 600);
        setUpPainting(zoom, renderer.get());  // the canvas and its pictures at this zoom
        mResources::setLanguage(mResources::ENGLISH, false);
        GameCanvas::isTouch = GameCanvas::isWidth240 = GameCanvas::isLargeScreen = true;
        GameCanvas::isSmallScreen = false;
        GameCanvas::currentScreen = nullptr;
        GameScr::clearInstance();
        acting = std::make_shared<RecordingGameScr>();
        GameScr::instance = acting;
        GameCanvas::currentScreen = acting;
        ChatTextField::getInstance()->listener = acting;

        std::vector<std::string> rows(14, std::string(40, '.'));
        rows.back() = std::string(40, '#');
        buildTileMap(rows);
        me = Char::myChar();
        me->x = 480;
        me->y = 200;
        me->taskId = 5;
        me->level = 10;
        me->hp = me->maxHp = me->mp = me->maxMp = 100;
        me->arrItemBag = ItemArray(10);
        addTemplate(kHpPotion, 16);
        addTemplate(kMpPotion, 17);
        me->arrItemBag[kHpSlot] = makeItem(ItemTemplates::get(kHpPotion), 3, kHpSlot, 4);
        me->arrItemBag[kMpSlot] = makeItem(ItemTemplates::get(kMpPotion), 3, kMpSlot, 2);
        for (size_t i = 0; i < std::size(kSkillTemplates); ++i) {
            auto s = std::make_shared<Skill>();
            s->template_ = std::make_shared<SkillTemplate>();
            s->template_->id = static_cast<sbyte>(kSkillTemplates[i]);
            s->template_->type = SkillTemplate::TYPE_ATTACK;
            me->vSkill.add(s);
            GameScr::skillSlots[i] = s;
        }
        GameScr::setupLayout(false);
        capture->sent.clear();
    }
    void TearDown() override {
        if (ChatTextField::instance) ChatTextField::instance->close();
        GameScr::skillSlots = {};
        GameScr::touchKeyX = {};
        GameScr::touchKeyY = {};
        GameScr::hudButtonX = GameScr::hudButtonY = 0;
        GameCanvas::currentScreen = nullptr;
        screen = acting;  // the fixture closes the panels of the screen in use
        mGraphics::setRenderer(nullptr);
        GameScrFixture::TearDown();
    }

    // The logical rectangles at which a picture was drawn in one paint of the screen, left to right.
    std::vector<platform::Rect> drawnAt(const std::shared_ptr<Image>& img) {
        std::vector<platform::Rect> out;
        if (!img) return out;
        const int z = GetParam();
        for (const auto& c : renderer->callsOf(RecordingRenderer::Op::DrawTexture))
            if (c.texture == img->texture.get())
                out.push_back({c.rect.x / z, c.rect.y / z, c.rect.w / z, c.rect.h / z});
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        return out;
    }

    // What a click on (x, y) did in one key tick: the actions the screen ran, the chat bar opened,
    // the requests sent.
    std::vector<std::string> clickAt(int x, int y) {
        acting->got.clear();
        capture->sent.clear();
        if (ChatTextField::instance) ChatTextField::instance->close();
        const auto c = GameCanvas::getInstance();
        c->pointerPressed(x, y);
        c->pointerReleased(x, y);
        acting->handleKeys();
        GameCanvas::clearKeyPressed();
        GameCanvas::isPointerClick = false;
        std::vector<std::string> out;
        for (const auto& a : acting->got) out.push_back("action " + std::to_string(a.id));
        if (ChatTextField::getInstance()->isShow) out.push_back("chat bar");
        for (const auto& m : capture->sent) {
            const auto d = m->getData();
            std::string s = "request " + std::to_string(m->command);
            for (sbyte b : d) s += " " + std::to_string(b);
            out.push_back(s);
        }
        return out;
    }

    // Paints the screen with that centre soft key once and clicks every key drawn, the centre key
    // put back before each click (a skill selected closes the panels and their keys).
    void clickEveryKey(const std::shared_ptr<Command>& centre);

    std::unique_ptr<RecordingRenderer> renderer;
    std::shared_ptr<RecordingGameScr> acting;
};

TEST_P(DesktopHudClicksTest, EveryDrawnKeyTakesTheClickOnItsCentreAndNothingUnderItDoes) {
    // Without a centre soft key, and with the next-skill key's, which has no caption and lies over
    // the skill slots.
    for (bool centre : {false, true}) {
        SCOPED_TRACE(centre ? "with the centre key" : "without a centre key");
        clickEveryKey(centre ? std::make_shared<Command>("", GameScr::kSelectSkillSlotAction) : nullptr);
    }
}

void DesktopHudClicksTest::clickEveryKey(const std::shared_ptr<Command>& centre) {
    acting->center = centre;
    mGraphics g;
    renderer->clear();
    acting->paint(g);

    struct Key {
        std::string name;
        platform::Rect at;
        std::vector<std::string> does;
    };
    std::vector<Key> keys;
    const auto menu = drawnAt(GameScr::imgSoftKey);
    ASSERT_EQ(menu.size(), 1u);  // the right soft key has no caption and no picture
    keys.push_back({"menu", menu[0], {"action " + std::to_string(GameScr::kMenuAction)}});
    const auto chat = drawnAt(GameScr::imgChat);
    ASSERT_EQ(chat.size(), 1u);
    keys.push_back({"chat", chat[0], {"chat bar"}});
    const auto potions = drawnAt(GameScr::imgButton);
    ASSERT_EQ(potions.size(), 2u);
    keys.push_back({"hp potion", potions[0], {"request " + std::to_string(Cmd::ITEM_USE) + " " + std::to_string(kHpSlot)}});
    keys.push_back({"mp potion", potions[1], {"request " + std::to_string(Cmd::ITEM_USE) + " " + std::to_string(kMpSlot)}});
    const auto slots = drawnAt(GameScr::imgSkill);
    ASSERT_EQ(slots.size(), GameScr::skillSlots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        std::vector<std::string> does;  // an empty slot does nothing
        if (i < std::size(kSkillTemplates))
            does = {"request " + std::to_string(Cmd::SKILL_SELECT) + " 0 " + std::to_string(kSkillTemplates[i])};
        keys.push_back({"skill slot " + std::to_string(i), slots[i], does});
    }

    // No two drawn keys overlap.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const auto &a = keys[i].at, &b = keys[j].at;
            EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
                << keys[i].name << " and " << keys[j].name << " overlap";
        }
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name + " at " + std::to_string(k.at.x) + "," + std::to_string(k.at.y));
        acting->center = centre;
        EXPECT_EQ(clickAt(k.at.x + k.at.w / 2, k.at.y + k.at.h / 2), k.does);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, DesktopHudClicksTest, ::testing::Values(1, 2));

}  // namespace
