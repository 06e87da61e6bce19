// The game screen's whole frame as the software renderer draws it, in Vietnamese on the desktop's
// touch layout: the screenshot map under the camera with monsters, characters, ground items and
// flying texts, a quest NPC out of view (the arrow), the touch HUD, the info and party columns,
// the minimap, the skill slots, the soft keys and the top ticker; the HUD at full hp and mp; and the
// loading page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "support/ImageCompare.h"
#include "support/MobArt.h"
#include "support/WorldFrameGolden.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "world/ChatManager.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

// Also the last index filled in arrMobTemplate, where a monster's template is found by its id.
constexpr int kPlainMob = 10;
constexpr int kQuestNpc = 3;

// The parameter is the zoom. A test calls render, which hands two callbacks to renderWorld:
// populate builds the world and act makes the last changes. The texture that comes back is
// compared with a golden picture whose name ends in the zoom.
class GameScrPaintGolden : public WorldFrameGolden, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        // All of this is static and would leak into the next test, which may run at the other
        // zoom; hence the image table, atlases and cache go as well. The base class tears down
        // last, after the world built on top of it is gone.
        Char::isChangingMap = false;
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::itemsOnGround.clear();
        GameScr::taskNpcTable.clear();
        GameScr::skillSlots = {};
        GameScr::hpPotionCount = GameScr::mpPotionCount = 0;
        GameScr::partTable.clear();
        Mob::arrMobTemplate.clear();
        ItemTemplates::templates.clear();
        Effect::templates.clear();
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        SmallImage::cache.clear();
        WorldFrameGolden::TearDown();
    }

    // The frame of the world below; `change` alters it before the paint.
    std::shared_ptr<platform::Texture> render(bool loading, const std::function<void()>& change = {}) {
        // The callbacks hold `change` by reference, which is enough because renderWorld is
        // finished before render returns. An empty `change` is skipped, since calling an empty
        // std::function throws.
        Frame frame;
        frame.zoom = GetParam();
        frame.touch = true;
        frame.populate = [this] {
            // the wide touch layout at full graphics
            GameCanvas::isWidth240 = true;
            GameCanvas::isSmallScreen = false;
            GameCanvas::lowGraphics = false;
            Main::isIpod = false;
            makeWorld();
        };
        frame.act = [this, loading, &change] {
            // Runs the minimap's scroll ahead, as a single frame is painted.
            for (int i = 0; i < 40; ++i) TileMap::scrollMiniMap();
            // Cleared before `change` runs, so a test that opens a panel there keeps the soft keys
            // it sets.
            screen->center = nullptr;
            Char::isChangingMap = loading;
            if (change) change();
        };
        return renderWorld(frame);
    }

    // A standing character at 70 of 100 hp. Gender, head, body and leg are chosen together so the
    // parts match; the class object is filled in because a new character is not given one here.
    static std::shared_ptr<Char> dressed(const std::string& name, int x, int y, int dir, bool female) {
        auto c = std::make_shared<Char>();
        c->name = name;
        c->x = x;
        c->y = y;
        c->dir = dir;
        c->gender = female ? 1 : 0;
        c->head = static_cast<short>(female ? 26 : 2);
        c->body = static_cast<short>(female ? 10 : 1);
        c->leg = static_cast<short>(female ? 9 : 0);
        c->weapon = 3;
        c->status = Char::STATUS_STAND;
        c->hp = 70;
        c->maxHp = 100;
        c->level = 15;
        c->nClass = std::make_shared<NClass>();
        c->nClass->classId = 1;
        return c;
    }

    void makeWorld() {
        // Row 6 of 24-pixel tiles gives y = 144, on which actors and items all stand.
        const int ground = 6 * 24;  // the grass row of the screenshot map
        auto& my = *me;  // hurt, with experience and points to spend
        my.hp = 620;
        my.mp = 150;
        my.exp = 4200;
        my.potentialPoints = 5;

        auto ari = dressed("Ari", 200, ground, -1, true);
        GameScr::charsInMap.add(ari);
        GameScr::charsInMap.add(dressed("Bo", 60, ground, 1, false));

        Mob::arrMobTemplate.clear();
        // Ids run from 0 without a gap so that index and id agree; just the last one, which both
        // monsters use, gets art.
        for (int id = 0; id <= kPlainMob; ++id) {
            auto t = std::make_shared<MobTemplate>();
            t->mobTemplateId = static_cast<short>(id);
            t->name = "Slime";
            t->imgs.emplace();
            Mob::arrMobTemplate.push_back(t);
        }
        usePlainMonsterArt(*Mob::arrMobTemplate[kPlainMob]);
        // The two stand at x 280 and 340 and differ in the value 60 or 90 set against 100, so
        // their bars are not alike.
        for (int i = 0; i < 2; ++i) {
            auto m = std::make_shared<Mob>(static_cast<short>(i), false, false, false, false, false, kPlainMob, 1,
                                           60 + 30 * i, 8, 100, static_cast<short>(280 + 60 * i), ground, 1, 0, false,
                                           false);
            m->status = Mob::STATUS_STAND;
            GameScr::mobs.add(m);
        }
        my.mobFocus = GameScr::mobs.get(0);

        // The arrow needs three things to agree: the NPC's template id, the same id in the task
        // table, and a taskId that points at that row. The table has one row, so taskId is 0. At x
        // 2000 the NPC is far outside the view.
        auto nt = std::make_shared<NpcTemplate>();
        nt->npcTemplateId = kQuestNpc;
        nt->name = "Elder";
        auto npc = std::make_shared<Npc>();
        npc->template_ = nt;
        npc->x = 2000;
        npc->y = ground;
        GameScr::npcs.add(npc);
        GameScr::taskNpcTable = {{static_cast<sbyte>(kQuestNpc)}};
        my.taskId = 0;

        for (int t = 0; t < 2; ++t) {
            // Templates 0 and 1 serve twice: for the items lying at x 160 and 184, and for the
            // trade offers, which look them up by id.
            auto it = std::make_shared<ItemTemplate>(static_cast<short>(t), static_cast<sbyte>(t));
            it->iconId = static_cast<short>(40 + t);
            ItemTemplates::add(it);
            auto ground_item = std::make_shared<ItemMap>(30 + t, t, 160 + 24 * t, ground);
            GameScr::itemsOnGround.add(ground_item);
        }

        // The first two float 40 pixels above the monsters at x 280 and 340. The second has no
        // text because style 4 draws a word of its own.
        GameScr::addFlyingText("-35", 280, ground - 40, 0, -1, 0);
        GameScr::addFlyingText("", 340, ground - 40, 0, -1, 4);
        GameScr::addFlyingText("+120", 120, ground - 50, 0, -1, 2);

        // One member is linked to a character in the map and the other is not, so both kinds of
        // party row appear.
        auto mate = std::make_shared<Party>();
        mate->name = "Ari";
        mate->c = ari;
        mate->classIconId = Party::classIcon(1);
        GameScr::partyMembers.add(mate);
        auto away = std::make_shared<Party>();
        away->name = "Kai";
        away->classIconId = Party::classIcon(4);
        GameScr::partyMembers.add(away);

        auto et = std::make_shared<EffectTemplate>();
        et->iconId = 301;
        Effect::templates = {et};
        // Start times are taken from the test clock, which keeps the figures the same in every
        // run: an effect begun 30 s ago for 120 s has 90 s left, and the countdown stands at its
        // full 95 s.
        const int now = static_cast<int>(clock.wallMs() / 1000);
        my.vEff.add(std::make_shared<Effect>(0, now - 30, 120 * 1000, 0));
        screen->countdownSeconds = 95;
        screen->countdownStart = now;
        ChatManager::getInstance()->addUnread("Bo");

        // Each skill goes both into a slot and into the character's list; the current one must be
        // an object from the slots for its slot to be marked.
        for (int i = 0; i < 3; ++i) {
            auto s = std::make_shared<Skill>();
            s->template_ = std::make_shared<SkillTemplate>();
            s->template_->iconId = static_cast<short>(1100 + i);
            GameScr::skillSlots[static_cast<size_t>(i)] = s;
            my.vSkill.add(s);
        }
        my.mySkill = GameScr::skillSlots[0];
        GameScr::hpPotionCount = 4;
        GameScr::mpPotionCount = 17;

        // The ticker is put straight into its holding state, past the queue, so the position and
        // the text width that go with it have to be set by hand.
        Info::current = std::make_shared<InfoItem>("Máy chủ bảo trì lúc 22 giờ", mFont::font10, 100);
        Info::state = Info::kHold;
        Info::x = Info::left + 2;
        Info::textWidth = mFont::font10->getWidth(Info::current->text);
    }
};

TEST_P(GameScrPaintGolden, TheMapWithItsActorsTheFullHudAndATicker) {
    auto pixels = render(false);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "game_frame_z" + std::to_string(GetParam())));
}

// Full hp and mp: both bars full and their figures whole beside the level.
TEST_P(GameScrPaintGolden, TheHudAtFullHpAndMp) {
    auto pixels = render(false, [this] {
        // The chained assignment keeps value and maximum equal, which is what makes the bars full.
        me->hp = me->maxHp = 500;
        me->mp = me->maxMp = 500;
    });
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "game_hud_full_z" + std::to_string(GetParam())));
}

TEST_P(GameScrPaintGolden, TheLoadingPage) {
    // The world is still built in full; the map-change flag alone turns the frame into the loading
    // page, and TearDown lowers it again.
    auto pixels = render(true);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "game_loading_z" + std::to_string(GetParam())));
}

// Each test runs once per zoom and has a golden picture for each, such as game_frame_z1 and
// game_frame_z2.
INSTANTIATE_TEST_SUITE_P(Zooms, GameScrPaintGolden, ::testing::Values(1, 2));

// The trade panel over the world: both offers during the countdown, both sides accepted, and the
// bag tab with its blinking hint.
class TradeInGameGolden : public GameScrPaintGolden {
protected:
    // Works only after makeWorld has registered templates 0 and 1, which holds inside `change`.
    // The slot is stored on the item as its listIndex, apart from its place in the offer array.
    std::shared_ptr<Item> offerItem(int templateId, int slot, int quantity = 1) {
        auto it = std::make_shared<Item>();
        it->template_ = ItemTemplates::get(static_cast<short>(templateId));
        it->listKind = 3;
        it->listIndex = slot;
        it->quantity = quantity;
        return it;
    }
    // Both sides locked at `own` and `partner`, with items and coins on both offers.
    void openTrade(int own, int partner) {
        screen->buildCommands();  // captioned in Vietnamese
        GameScr::gridColumns = 6;
        screen->tradePartnerName = "Minh";
        // Opened first and filled afterwards, so nothing that opening sets can overwrite the
        // offers, coins and states below.
        screen->openUITrade();
        GameScr::tradeOwnItems[0] = offerItem(0, 4);
        GameScr::tradeOwnItems[1] = offerItem(1, 9, 12);
        GameScr::tradeOwnItems[2] = offerItem(0, 2);
        GameScr::tradePartnerItems[0] = offerItem(1, 0, 3);
        GameScr::tradePartnerItems[1] = offerItem(0, 1);
        screen->tradeCoins = 12500;
        screen->tradePartnerCoins = 300;
        screen->tradeState = own;
        screen->tradePartnerState = partner;
        // Three seconds ahead of the test clock, so the countdown has a fixed time still to run.
        screen->tradeAcceptTime = static_cast<int>(clock.wallMs() / 1000) + 3;
        GameScr::focusArea = 1;
        GameScr::selectedIndex = 1;
    }
};

TEST_P(TradeInGameGolden, BothOffersDuringTheCountdown) {
    auto pixels = render(false, [this] { openTrade(1, 1); });
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "trade_countdown_z" + std::to_string(GetParam())));
}

TEST_P(TradeInGameGolden, BothSidesAccepted) {
    // Same offers, coins and accept time as in the countdown test; just the two states go from 1
    // to 2, so the pictures differ by state alone.
    auto pixels = render(false, [this] { openTrade(2, 2); });
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "trade_accepted_z" + std::to_string(GetParam())));
}

TEST_P(TradeInGameGolden, TheBagTabWithTheTradeHint) {
    auto pixels = render(false, [this] {
        openTrade(0, 0);
        // Thirty empty slots with items at 0 and 3. The index set below replaces the 1 from
        // openTrade and lands on the filled slot 3, past two empty ones.
        me->arrItemBag.assign(30, nullptr);
        me->arrItemBag[0] = offerItem(1, 0, 5);
        me->arrItemBag[3] = offerItem(0, 3);
        GameScr::panelTab = 1;
        GameScr::selectedIndex = 3;
    });
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "trade_bag_tab_z" + std::to_string(GetParam())));
}

// A derived fixture is a suite of its own: it does not repeat the base class's tests, and
// GoogleTest reports its tests as uninstantiated without this line.
INSTANTIATE_TEST_SUITE_P(Zoom2, TradeInGameGolden, ::testing::Values(2));

}  // namespace
