/*
 * Checks what the own character focuses on: the automatic choice of the nearest target, the list
 * the player steps through, and the camera tests and lookups around them. Helpers put monsters,
 * NPCs, characters and items into the static lists of GameScr, then updateOwnChar() or
 * buildFocusList() picks from them and the tests read the focus fields. Char::isListFocus links
 * the two ways, as a focus picked from the list is kept by the automatic search while it stays in
 * view. Map, zone and focus settings are static as well, so they are put back between cases and
 * after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "support/MovementFixture.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

// A 400 x 300 view at the map's origin over a 400 x 340 screen with a 36 px HUD; the own
// character stands at (200, 100) with a skill reaching 60 x 40.
class CharFocusTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 400;
        GameScr::viewHeight = 300;
        GameScr::hudHeight = 36;
        GameCanvas::w = 400;
        GameCanvas::h = 340;
        TileMap::mapID = 0;
        TileMap::mapType = TileMap::MAP_TYPE0;
        Char::isListFocus = false;
    }

    // Statics outlive the fixture object, so whatever a test may have changed is put back here; a
    // leftover zone flag or map type would steer the focus in the next test. The base class cleans
    // up last, mirroring SetUp().
    void TearDown() override {
        GameScr::mobs.clear();
        GameScr::itemsOnGround.clear();
        GameScr::viewWidth = GameScr::viewHeight = GameScr::hudHeight = 0;
        GameScr::zoneOn = GameScr::zoneWholeMap = GameScr::autoFirePaused = false;
        GameScr::zoneDistX.clear();
        GameScr::zoneDistY.clear();
        GameScr::zoneLastIndex = 0;
        GameScr::zoneLastTime = 0;
        GameCanvas::w = GameCanvas::h = 0;
        TileMap::mapID = 0;
        TileMap::mapType = TileMap::MAP_TYPE0;
        Char::isListFocus = false;
        Mob::arrMobTemplate.clear();
        MovementTest::TearDown();
    }

    static std::shared_ptr<Char> own() {
        auto c = me(200, 100);
        c->mySkill = std::make_shared<Skill>();
        c->mySkill->template_ = std::make_shared<SkillTemplate>();
        c->mySkill->template_->type = SkillTemplate::TYPE_ATTACK;
        c->mySkill->dx = 60;
        c->mySkill->dy = 40;
        return c;
    }

    static std::shared_ptr<Mob> mob(int x, int y, int templateId = 0, int status = Mob::STATUS_STAND) {
        return mapMob(0, x, y, templateId, status);
    }

    // The template is needed for its id, which the lookup by template compares.
    static std::shared_ptr<Npc> npc(int x, int y, int templateId = 0) {
        auto n = std::make_shared<Npc>();
        n->x = x;
        n->y = y;
        n->template_ = std::make_shared<NpcTemplate>();
        n->template_->npcTemplateId = templateId;
        GameScr::npcs.add(n);
        return n;
    }

    // Adds the character to the map's list, where the focus search and the lookup by id find it. A
    // different charId matters, because ids decide who may be focused in an ordinary map.
    static std::shared_ptr<Char> character(int x, int y, int charId, int status = Char::STATUS_STAND) {
        auto c = other(x, y, status);
        c->charId = charId;
        GameScr::charsInMap.add(c);
        return c;
    }

    static std::shared_ptr<ItemMap> item(int x, int y, int type = 0) {
        auto it = std::make_shared<ItemMap>();
        it->x = x;
        it->y = y;
        it->template_ = std::make_shared<ItemTemplate>(1, static_cast<sbyte>(type));
        GameScr::itemsOnGround.add(it);
        return it;
    }

    // The focus as text: which kind is held and how many are.
    static std::string focusOf(const Char& c) {
        // Every kind held adds its word, so two at once would read "mob npc" and fail a comparison
        // with a single kind. That is how the tests prove that taking one focus drops the others.
        std::string out;
        if (c.mobFocus) out += "mob ";
        if (c.npcFocus) out += "npc ";
        // The character focus is a weak pointer and counts only while its character still exists.
        if (c.charFocus.lock()) out += "char ";
        if (c.itemFocus) out += "item ";
        // Cuts the space left behind the last word.
        return out.empty() ? "none" : out.substr(0, out.size() - 1);
    }

    // The payloads of the requests of one command, as hex.
    std::vector<std::string> payloads(int command) const {
        // Requests keep the order in which they were sent, and an empty result means that none of
        // this command went out.
        std::vector<std::string> out;
        for (const auto& m : capture->sent)
            if (m->command == command) out.push_back(hex(m->getData()));
        return out;
    }

    // Gives the next case of a table an empty ordinary map and no own character. It leaves the
    // zone, auto-fire and pick-up settings alone, so tests that change those reset them
    // themselves.
    void clearWorld() {
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::charsInMap.clear();
        GameScr::itemsOnGround.clear();
        TileMap::mapID = 0;
        TileMap::mapType = TileMap::MAP_TYPE0;
        Char::isListFocus = false;
        Char::clearMyChar();
    }
};

TEST_F(CharFocusTest, TheAutomaticFocusChoosesTheNearestEligible) {
    // The expected target is a pointer to void so that one column can hold a monster, an NPC, a
    // character or an item; it is compared by address.
    struct Case {
        const char* name;
        // Builds the world round the own character and returns what must be focused (null: nothing).
        std::function<std::shared_ptr<void>(Char& me)> setUp;
        const char* focus;
    };
    const Case cases[] = {
        {"two monsters at the same distance: the first",
         [](Char&) {
             // Both monsters are 20 px from the own character at x 200, so the order in the list
             // decides.
             auto first = mob(220, 100);
             mob(180, 100);
             return first;
         },
         "mob"},
        {"a monster and an NPC at 20: the monster",
         [](Char&) {
             // The NPC is added first and is just as far away, so the monster wins by its kind and
             // not by its place.
             npc(180, 100);
             return mob(220, 100);
         },
         "mob"},
        {"an item at 19 beats a monster and an NPC at 20",
         [](Char&) {
             npc(180, 100);
             mob(220, 100);
             return item(219, 100);
         },
         "item"},
        {"a held item inside the keep rectangle drops the others, a monster being nearer",
         [](Char& me) {
             // The item is 190 px away, while the monster and the NPC are at 10 and the character
             // is at 5. All four fields are filled at once, and the item still has to be the only
             // one left.
             auto held = item(390, 100);
             me.itemFocus = held;
             me.mobFocus = mob(210, 100);
             me.npcFocus = npc(190, 100);
             me.charFocus = character(205, 100, -5);
             return held;
         },
         "item"},
        {"an item 48 px to the right is taken", [](Char&) { return item(248, 100); }, "item"},
        {"an item 49 px to the right is not", [](Char&) { item(249, 100); return nullptr; }, "none"},
        {"the pick-up filter for yen skips other items",
         [](Char&) {
             // The item of type 16 is nearer, at 10 px against 30, so only the filter can explain
             // that the one of type 19 is taken. The flag is static and is cleared after each
             // case.
             Char::isAPickYen = true;
             item(210, 100, 16);
             return item(230, 100, 19);
         },
         "item"},
        {"team 5 never gets template 96",
         [](Char& me) {
             // Template 96 is barred for team 5 and template 198 for team 6; the next case shows
             // that team 6 may take 96. The monster is 20 px away, well in reach, so the distance
             // plays no part.
             me.typePk = 5;
             mob(220, 100, 96);
             return nullptr;
         },
         "none"},
        {"team 6 gets template 96",
         [](Char& me) {
             me.typePk = 6;
             return mob(220, 100, 96);
         },
         "mob"},
        {"team 6 never gets template 198",
         [](Char& me) {
             me.typePk = 6;
             mob(220, 100, 198);
             return nullptr;
         },
         "none"},
        {"in an ordinary map a character with id 5 is never focused",
         [](Char&) {
             // At 20 px the character is near enough, so its id is what rules it out. The two
             // cases that follow separate -3, which is accepted, from -1, which is not accepted
             // here because no character focus was dropped before.
             character(220, 100, 5);
             return nullptr;
         },
         "none"},
        {"in an ordinary map a character with id -3 is",
         [](Char&) { return character(220, 100, -3); },
         "char"},
        {"id -1 only once a character focus was dropped",
         [](Char&) {
             character(220, 100, -1);
             return nullptr;
         },
         "none"},
        {"NPCs are never focused in a map of type 1",
         [](Char&) {
             TileMap::mapType = TileMap::MAP_TYPE1;
             npc(210, 100);
             return nullptr;
         },
         "none"},
        {"the egg monster only in a PK map",
         [](Char&) {
             mob(210, 100, Mob::EGG_TEMPLATE);
             return nullptr;
         },
         "none"},
        {"a monster above the rectangle is left",
         [](Char&) {
             // The monster is straight above, 81 px higher than the own character, so only the
             // vertical limit can exclude it.
             mob(200, 19);
             return nullptr;
         },
         "none"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = own();
        const auto want = k.setUp(*c);
        c->updateOwnChar();
        EXPECT_EQ(focusOf(*c), k.focus);
        // Takes whichever focus is held as a plain pointer; with none held it ends at the null
        // item focus, which equals the null that such a case returns.
        const std::shared_ptr<void> got = c->mobFocus   ? std::shared_ptr<void>(c->mobFocus)
                                          : c->npcFocus  ? std::shared_ptr<void>(c->npcFocus)
                                          : c->charFocus.lock() ? std::shared_ptr<void>(c->charFocus.lock())
                                                         : std::shared_ptr<void>(c->itemFocus);
        EXPECT_EQ(got, want);
        // clearWorld() does not touch this flag, and the later item cases would inherit the
        // filter.
        Char::isAPickYen = false;
        clearWorld();
    }
}

TEST_F(CharFocusTest, TheAutomaticFocusRunsOnOddTicksAndKeepsAnAttackableCharacter) {
    auto c = own();
    auto m = mob(220, 100);
    // On an even tick the search is skipped, so the monster 20 px away stays unfocused until tick
    // 3.
    GameCanvas::gameTick = 2;
    c->updateOwnChar();
    EXPECT_EQ(c->mobFocus, nullptr);
    GameCanvas::gameTick = 3;
    // The rival is 100 px away and the monster only 20, so keeping the rival shows that an
    // attackable character outweighs a nearer target.
    auto rival = character(300, 100, 7);
    rival->typePk = 3;
    c->charFocus = rival;  // attackable: never replaced
    c->updateOwnChar();
    EXPECT_EQ(c->charFocus.lock(), rival);
    EXPECT_EQ(c->mobFocus, nullptr);
    // With type 0 the rival can no longer be attacked; the same update drops it and takes the
    // monster.
    rival->typePk = 0;
    c->updateOwnChar();
    EXPECT_EQ(c->mobFocus, m);
    EXPECT_EQ(c->charFocus.lock(), nullptr);
}

// The own character's update runs the auto-fight zone step on the ticks of the automatic focus,
// outside PK maps, while the zone and auto-fire are on and the fire key does not hold it: the
// character then jumps onto the spawn point of a monster far outside its focus reach.
TEST_F(CharFocusTest, TheOwnUpdateRunsTheZoneStep) {
    // The set function changes one condition on top of settings that allow the jump, so a case
    // without a jump is explained by that condition alone.
    struct Case { const char* name; std::function<void()> set; bool jumps; };
    const std::vector<Case> cases = {
        {"zone and auto-fire on", [] {}, true},
        {"the zone off", [] { GameScr::zoneOn = false; }, false},
        {"auto-fire off", [] { GameScr::autoFireState = 0; }, false},
        {"auto-fire held by the fire key", [] { GameScr::autoFirePaused = true; }, false},
        {"a PK map", [] { TileMap::mapType = TileMap::MAP_TYPE3; }, false},
        {"an even tick", [] { GameCanvas::gameTick = 1; }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The floor has to reach past the spawn point at x 610, and the character and the monster
        // both stand at y 96.
        buildTileMap({std::string(40, '.'), std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
                      std::string(40, '#')});
        auto c = own();
        // The position last sent is moved along with y, so that both start from the same height.
        c->y = c->cySend = 96;
        auto m = mob(600, 96);
        m->mobId = 9;
        // The spawn point differs from the monster's present x of 600, so landing on 610 proves
        // that the jump goes to the spawn point and not to the monster.
        m->xFirst = 610;
        m->yFirst = 96;
        GameScr::zoneOn = GameScr::zoneWholeMap = true;
        GameScr::zoneLastIndex = -1;
        GameScr::autoFireState = 1;
        GameScr::autoFirePaused = false;
        GameCanvas::gameTick = 2;  // the update runs on tick 3
        capture->sent.clear();
        // Has to come after the defaults above, which would otherwise overwrite the condition
        // under test.
        k.set();
        run(*c);
        if (k.jumps) {
            EXPECT_EQ(c->mobFocus, m);
            EXPECT_EQ(c->x, 610);
            // The jump also updates the position last sent, and the request carries the mobId 9 as
            // the byte 09.
            EXPECT_EQ(c->cxSend, 610);
            EXPECT_EQ(c->cySend, 96);
            EXPECT_EQ(payloads(Cmd::AUTO_TARGET), std::vector<std::string>{"09"});
        } else {
            EXPECT_EQ(c->mobFocus, nullptr);
            EXPECT_EQ(c->x, 200);
            EXPECT_TRUE(payloads(Cmd::AUTO_TARGET).empty());
        }
        // Reset inside the loop, because the zone's distances, index and time would carry over
        // into the next case.
        GameScr::zoneOn = GameScr::zoneWholeMap = false;
        GameScr::zoneDistX.clear();
        GameScr::zoneDistY.clear();
        GameScr::zoneLastIndex = 0;
        GameScr::zoneLastTime = 0;
        GameScr::autoFirePaused = false;
        GameScr::autoFireState = 0;
        clearWorld();
    }
}

TEST_F(CharFocusTest, AListFocusIsKeptWhileInViewAndDroppedOutsideIt) {
    auto c = own();
    // The held monster is 180 px away and the other one 10 px, so the automatic search would
    // switch if the list focus did not hold it.
    auto far = mob(380, 100);
    auto nearer = mob(210, 100);
    c->mobFocus = far;
    Char::isListFocus = true;
    c->updateOwnChar();
    EXPECT_EQ(c->mobFocus, far);
    far->x = 420;  // past the keep rectangle's right edge (410)
    // One update does both steps: it clears the list flag and then lets the automatic search take
    // the nearer monster.
    c->updateOwnChar();
    EXPECT_FALSE(Char::isListFocus);
    EXPECT_EQ(c->mobFocus, nearer);
}

TEST_F(CharFocusTest, TheFocusListWalksInOrderAndWraps) {
    auto c = own();
    // The objects are created in another order than the one expected, which shows that the list
    // goes by kind. Within a kind the order of the map's list counts: the monster at x 100 comes
    // before the nearer one at 150.
    auto npcA = npc(300, 100);
    auto mobA = mob(100, 100);
    auto mobB = mob(150, 100);
    auto it = item(50, 100);
    auto t = character(250, 100, 9);
    mob(150, 100, 0, Mob::STATUS_DYING);  // not listed
    mob(395, 100);                          // outside the list rectangle
    std::vector<std::string> walk;
    // Five entries and six steps: the last step wraps round to the item.
    for (int i = 0; i < 6; ++i) {
        c->buildFocusList();
        walk.push_back(focusOf(*c));
    }
    // Ordinary map: items, monsters, NPCs, characters.
    EXPECT_EQ(walk, (std::vector<std::string>{"item", "mob", "mob", "npc", "char", "item"}));
    EXPECT_TRUE(Char::isListFocus);
    // The two monsters left out would have made it seven.
    EXPECT_EQ(c->focusList.size(), 5);
    c->buildFocusList();
    EXPECT_EQ(c->mobFocus, mobA);
    c->buildFocusList();
    EXPECT_EQ(c->mobFocus, mobB);
    EXPECT_EQ(c->itemFocus, nullptr);
    (void)npcA;
    (void)it;
    (void)t;

    // A skill paint playing leaves the list alone.
    c->setSkillPaint(std::make_shared<SkillPaint>(), 0);
    c->buildFocusList();
    EXPECT_EQ(c->mobFocus, mobB);
    c->skillPaint = nullptr;

    // Nothing to list: no focus.
    clearWorld();
    auto d = own();
    // The monster is held by the focus but is gone from the map's list when the list is built, so
    // the old focus must be dropped together with the list flag.
    d->mobFocus = mob(395, 100);
    Char::isListFocus = true;
    GameScr::mobs.clear();
    d->buildFocusList();
    EXPECT_EQ(focusOf(*d), "none");
    EXPECT_FALSE(Char::isListFocus);
}

TEST_F(CharFocusTest, TheFocusListInPkMaps) {
    struct Case {
        const char* name;
        int mapId, mapType, ownType, ownClass;
        int targetType, targetStatus;
        bool listed;
    };
    const Case cases[] = {
        {"map 111, own type 0: the dead are listed", 111, 0, 0, 1, 4, Char::STATUS_DEAD, true},
        {"map 111, team 4: another team alive", 111, 0, 4, 1, 5, Char::STATUS_STAND, true},
        {"map 111, team 4: another team dead", 111, 0, 4, 1, 5, Char::STATUS_DEAD, false},
        {"map 111, team 4: the own team", 111, 0, 4, 1, 4, Char::STATUS_STAND, false},
        {"map 111, team 4: no team", 111, 0, 4, 1, 0, Char::STATUS_STAND, false},
        {"map 111, class 6: the own team only dead", 111, 0, 4, 6, 4, Char::STATUS_DEAD, true},
        {"map 111, class 6: the own team alive", 111, 0, 4, 6, 4, Char::STATUS_STAND, false},
        {"map 98: no further test", 98, 3, 4, 1, 4, Char::STATUS_DEAD, true},
        {"a type-3 map: the same type", 50, 3, 1, 1, 1, Char::STATUS_STAND, false},
        {"a type-3 map: another type", 50, 3, 1, 1, 0, Char::STATUS_STAND, true},
        {"an ordinary map: anyone", 50, 0, 1, 1, 1, Char::STATUS_DEAD, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TileMap::mapID = static_cast<short>(k.mapId);
        TileMap::mapType = static_cast<sbyte>(k.mapType);
        auto c = own();
        c->typePk = static_cast<sbyte>(k.ownType);
        c->nClass = std::make_shared<NClass>();
        c->nClass->classId = k.ownClass;
        auto t = character(250, 100, 9, k.targetStatus);
        t->typePk = static_cast<sbyte>(k.targetType);
        c->buildFocusList();
        // The target is the only candidate, so a single step decides: the focus is either the
        // target or null. Comparing the result with the flag covers both outcomes.
        EXPECT_EQ(c->charFocus.lock() == t, k.listed);
        clearWorld();
    }
    // In a PK map an NPC chosen from the list is the NPC focus; characters come first there.
    TileMap::mapType = TileMap::MAP_TYPE3;
    auto c = own();
    auto n = npc(300, 100);
    auto t = character(250, 100, 9);
    // A type other than the own one makes the character eligible in a map of type 3.
    t->typePk = 3;
    c->buildFocusList();
    EXPECT_EQ(c->charFocus.lock(), t);
    c->buildFocusList();
    EXPECT_EQ(c->npcFocus, n);
    // The step to the NPC also dropped the character focus.
    EXPECT_EQ(focusOf(*c), "npc");
}

TEST_F(CharFocusTest, CameraTestsAndLookups) {
    // The x of 400 lies on the right edge of the view, and the y of 330 is the last one accepted:
    // 300 + 30.
    auto c = other(400, 330);
    EXPECT_TRUE(c->isInCamera());  // 30 px more below the view
    c->y = 331;
    EXPECT_FALSE(c->isInCamera());
    c->y = 300;
    // The static test has limits of its own: here 300 passes and 9 is already too high up.
    EXPECT_TRUE(Char::isCharInCamera(*c));
    c->y = 9;
    EXPECT_FALSE(Char::isCharInCamera(*c));
    c->y = 100;
    c->isInvisible = true;
    EXPECT_FALSE(Char::isCharInCamera(*c));

    EXPECT_EQ(Char::findNearestNpcByTemplate(4), nullptr);
    // The distance is measured from the own character at x 200: 100 px for this NPC and 50 for the
    // next. The one at 210 is nearer still, but its template is 5.
    npc(300, 100, 4);
    auto nearest = npc(250, 100, 4);
    npc(210, 100, 5);
    own();
    EXPECT_EQ(Char::findNearestNpcByTemplate(4), nearest);

    character(10, 10, 8);
    // Two characters share id 9 at the indexes 1 and 2, and the lookup returns the first.
    character(10, 10, 9);
    character(10, 10, 9);
    EXPECT_EQ(Char::findCharIndexById(9), 1);
    EXPECT_EQ(Char::findCharIndexById(3), -1);
}

TEST_F(CharFocusTest, AMonsterIsInTheCameraWithItsImagesAndNotHidden) {
    auto t = std::make_shared<MobTemplate>();
    // Both frames exist but hold no image, which hides an ordinary monster. A boss is accepted
    // without one, as the next check shows.
    t->imgs = std::vector<std::shared_ptr<Image>>{nullptr, nullptr};
    Mob::arrMobTemplate.assign(203, t);
    auto m = mob(100, 100);
    EXPECT_FALSE(m->isInCamera());  // its frame has no image yet
    m->isBoss = true;
    EXPECT_TRUE(m->isInCamera());
    m->y = 331;
    EXPECT_FALSE(m->isInCamera());
    m->y = 100;
    m->status = Mob::STATUS_GONE;
    EXPECT_FALSE(m->isInCamera());
    // An empty template table hides even a boss that stands in view, so the lookup must cope with
    // a template id that has no entry.
    Mob::arrMobTemplate.clear();
    m->status = Mob::STATUS_STAND;
    EXPECT_FALSE(m->isInCamera());
}

}  // namespace
