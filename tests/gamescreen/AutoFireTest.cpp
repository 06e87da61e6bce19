// Firing on by a double press of the fire key, played through the host's key events and the
// canvas's ticks on the manual clock: press lengths and gaps as a player taps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "framework/Main.h"
#include "platform/Host.h"
#include "support/DesktopFixture.h"
#include "support/GameScrFixture.h"
#include "support/TileMapBuilder.h"
#include "world/Item.h"

namespace {

using platform::KeyCode;

constexpr int kTickMs = 20;

class AutoFireTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        setUpDesktop();  // the fonts the paint writes with
        GameCanvas::isTouch = true;
        Main::canvas = canvas;
        GameCanvas::currentScreen = screen;
        GameCanvas::gameKeysEnabled = true;
        ChatTextField::getInstance()->listener = screen;
        buildTileMap({std::string(40, '.'), std::string(40, '.'), std::string(40, '#')});
        TileMap::mapID = 1;
        me->x = 200;
        me->y = 48;
        me->status = Char::STATUS_STAND;
        me->dir = 1;
        me->hp = me->maxHp = me->mp = me->maxMp = 1000;
        me->arrItemBody = ItemArray(16);
        me->arrItemBody[1] = std::make_shared<Item>();  // a weapon
        screen->center = nullptr;
    }
    void TearDown() override {
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameScr::mobs.clear();
        GameScr::autoFireState = 0;
        GameScr::autoFirePaused = false;
        Mob::arrMobTemplate.clear();
        GameCanvas::currentScreen = nullptr;
        Main::canvas = nullptr;
        GameScrFixture::TearDown();
    }

    void key(KeyCode k, bool down) {
        platform::InputState in;
        in.anyKeyDownThisFrame = down;
        platform::GuiEvent e;
        e.type = down ? platform::GuiEventType::KeyDown : platform::GuiEventType::KeyUp;
        e.key = k;
        app.handleInput(in, e);
    }
        // One fixed step of the canvas and its paint (a skill's animation steps as it is painted),
    // 20 ms of the clock on.
    void tick() {
        clock.advance(kTickMs);
        canvas->update();
        canvas->paint(g);
        if (me->mySkill && me->mySkill->lastTimeUse != lastUse) {
            lastUse = me->mySkill->lastTimeUse;
            ++fires;
        }
    }
    void ticksFor(int ms) {
        for (int t = 0; t < ms; t += kTickMs) tick();
    }
    // A tap of Enter held for ms, the ticks of that time run.
    void tap(int ms) {
        key(KeyCode::Return, true);
        ticksFor(ms);
        key(KeyCode::Return, false);
    }

    // The attack skill with a cool-down and an animation of some frames, and a monster in reach.
    void fightSetUp(int coolDownMs, int frames) {
        auto s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->id = 3;
        s->template_->type = SkillTemplate::TYPE_ATTACK;
        s->dx = s->dy = 100;
        s->maxFight = 1;
        s->coolDown = coolDownMs;
        me->vSkill.add(s);
        me->vSkillFight.add(s);
        me->mySkill = s;
        while (GameScr::skillPaints.size() <= 3) GameScr::skillPaints.add(nullptr);
        auto p = std::make_shared<SkillPaint>();
        p->id = 3;
        p->standFrames.resize(static_cast<size_t>(frames));
        GameScr::skillPaints.set(p, 3);
        while (Mob::arrMobTemplate.size() < 2) Mob::arrMobTemplate.push_back(std::make_shared<MobTemplate>());
        auto m = std::make_shared<Mob>(7, false, false, false, false, false, 1, 0, 100000, 1, 100000, 240, 48,
                                       Mob::STATUS_STAND, 0, true, false);
        m->x = 240;
        m->y = 48;
        m->w = m->h = 40;
        GameScr::mobs.add(m);
        me->mobFocus = m;
    }
    Main app;
    int64_t lastUse = 0;
    int fires = 0;  // skill uses seen
};

TEST_F(AutoFireTest, TwoPressesWhoseKeyDownsLieWithin800MsArmFiring) {
    struct Case {
        int pressMs, gapMs;  // each press held this long; from the first release to the second press
        int usedMsAgo;       // the skill was used this long before the first press (-1: long ago)
        bool arms;
    };
    const Case cases[] = {
        // key-downs 500 ms apart, with short and longer taps
        {100, 400, -1, true}, {160, 340, -1, true},
        // 700 and 780 ms apart arm; 800 and 900 ms do not (the second press counts from the first's key-down)
        {160, 540, -1, true}, {160, 620, -1, true}, {160, 640, -1, false}, {160, 740, -1, false},
        // the first press finds the skill cooling down: it does not fire, and still counts
        {160, 340, 200, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("press " + std::to_string(k.pressMs) + " ms, gap " + std::to_string(k.gapMs) + " ms, used " +
                     std::to_string(k.usedMsAgo) + " ms before");
        GameScr::autoFireState = 0;
        GameScr::mobs.clear();
        me->vSkill.clear();
        me->vSkillFight.clear();
        fightSetUp(1000, 6);
        ticksFor(1000);
        if (k.usedMsAgo >= 0) me->mySkill->lastTimeUse = clock.wallMs() - k.usedMsAgo;
        lastUse = me->mySkill->lastTimeUse;
        fires = 0;
        tap(k.pressMs);
        ticksFor(k.gapMs);
        tap(k.pressMs);
        ticksFor(3000);
        EXPECT_EQ(GameScr::autoFireState != 0, k.arms);
        if (k.arms)
            EXPECT_GE(fires, 3);  // a use a second, as the cool-down lets it
        else
            EXPECT_LE(fires, 2);  // each press once at most
        // A movement key ends it.
        key(KeyCode::Left, true);
        tick();
        key(KeyCode::Left, false);
        EXPECT_EQ(GameScr::autoFireState, 0);
        ticksFor(2500);
    }
}

}  // namespace
