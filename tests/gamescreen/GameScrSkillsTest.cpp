// The game screen's skills and the checks its input relies on: the shortcut slots and their
// records, which touch input counts, tap-to-focus, the direction marks, skill selection, firing
// and auto-fire.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/MovePoint.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "framework/Key.h"
#include "framework/mSystem.h"
#include "support/GameScrFixture.h"
#include "support/LogCapture.h"
#include "support/TileMapBuilder.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"

namespace {

using Bytes = std::optional<std::vector<sbyte>>;

// Sets up a living, standing character with full health and mana and a weapon, on map 1 with the
// camera at the origin, so that a plain attack is possible and each test spoils only what it is
// about. The helpers put targets on the map or skills in the character's hands; requests are read
// from the base fixture's capture.
class GameScrSkillsTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        savedPixelWidth_ = TileMap::pixelWidth;
        TileMap::pixelWidth = 10000;  // wider than the screen: the pointer maps straight into the world
        TileMap::mapID = 1;
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 480;
        GameScr::viewHeight = 320;
        // Monster templates are looked up by id, so the list is filled without gaps. The highest
        // id that the tests use is 144, which 150 entries cover.
        for (int id = 0; id < 150; ++id) {
            auto t = std::make_shared<MobTemplate>();
            t->mobTemplateId = static_cast<short>(id);
            Mob::arrMobTemplate.push_back(t);
        }
        // Not a multiple of ten, the ticks at which running auto-fire shoots, so a test that wants
        // a shot has to set the tick itself.
        GameCanvas::gameTick = 1;
        me->hp = me->maxHp = 100;
        me->mp = me->maxMp = 100;
        me->status = Char::STATUS_STAND;
        me->arrItemBody = ItemArray(16);
        me->arrItemBody[1] = std::make_shared<Item>();  // a weapon
    }

    // Most of this state is static and would leak into whichever test runs next, so it goes back
    // to empty or zero here. The base fixture comes last, after the world it set up is no longer
    // needed.
    void TearDown() override {
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::itemsOnGround.clear();
        GameScr::keySkills = {};
        GameScr::skillSlots = {};
        GameScr::autoFireState = 0;
        GameScr::autoFirePaused = false;
        GameScr::statusPointsPage = 0;
        GameScr::panelTab = 0;
        GameScr::cameraX = GameScr::cameraY = GameScr::viewWidth = GameScr::viewHeight = 0;
        GameScr::touchKeyX = {};
        GameScr::touchKeyY = {};
        Mob::arrMobTemplate.clear();
        Char::isListFocus = false;
        Char::isChangingMap = false;
        ChatPopup::currentPaged = nullptr;
        // The chat bar is created by the tests that need it, so it may still be null here.
        if (ChatTextField::instance) ChatTextField::instance->isShow = false;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        Effect2::effectList.clear();
        GameScr::effectTable.clear();
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameCanvas::isPointerJustReleased = GameCanvas::isPointerDown = false;
        GameCanvas::gameTick = 0;
        GameCanvas::isLargeScreen = false;
        TileMap::mapID = 0;
        // Taken from the value saved in SetUp, since the tile map's width was replaced by a very
        // large one.
        TileMap::pixelWidth = savedPixelWidth_;
        GameScrFixture::TearDown();
    }

    // A learnt skill of the own character.
    std::shared_ptr<Skill> learn(int templateId, int type = SkillTemplate::TYPE_ATTACK) {
        auto s = skill(templateId, type);
        // No check for duplicates: learning the same template id twice puts two separate skills
        // into the list, which the sorting test makes use of.
        me->vSkill.add(s);
        return s;
    }

    // Makes a skill with a template of its own, without adding it to the character. That allows
    // tests to tell a skill that merely exists from one that is learnt, which matters where
    // records are resolved through the learnt skills.
    static std::shared_ptr<Skill> skill(int templateId, int type = SkillTemplate::TYPE_ATTACK) {
        auto s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        // Ids are stored as signed bytes, so they have to lie between -128 and 127.
        s->template_->id = static_cast<sbyte>(templateId);
        s->template_->type = type;
        s->dx = s->dy = 50;  // a monster at the own position is in reach
        return s;
    }

    // A skill animation at skillPaints[id].
    static std::shared_ptr<SkillPaint> paintFor(int id) {
        while (GameScr::skillPaints.size() <= id) GameScr::skillPaints.add(nullptr);
        auto p = std::make_shared<SkillPaint>();
        p->id = id;
        // The table is indexed by id, and the gaps were filled with null above. paintFor(12) on an
        // empty table therefore leaves 0 to 11 as null entries.
        GameScr::skillPaints.set(p, id);
        return p;
    }

    // A monster of the map standing at (x, y), 40 x 40. Bosses are in the camera without images.
    static std::shared_ptr<Mob> mapMob(int templateId, int x, int y) {
        auto m = std::make_shared<Mob>(1, false, false, false, false, false, templateId, 0, 100, 1, 100,
                                       static_cast<short>(x), static_cast<short>(y), Mob::STATUS_STAND, 0, true,
                                       false);
        // The position is the middle of the target's lower edge: with a size of 40 x 40 at (100,
        // 120), the box runs from 80 to 120 both across and down.
        m->x = x;
        m->y = y;
        m->w = m->h = 40;
        GameScr::mobs.add(m);
        return m;
    }

    // Adds the character to the map list. Focus holds characters weakly, so this list is what
    // keeps them alive once the test's own pointer is gone.
    static std::shared_ptr<Char> mapChar(int id, int x, int y) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->x = x;
        c->y = y;
        GameScr::charsInMap.add(c);
        return c;
    }

    // Sets no size: the boxes that a tap is tested against for NPCs, characters and ground items
    // do not come from these helpers, unlike a monster's.
    static std::shared_ptr<Npc> mapNpc(int x, int y) {
        auto n = std::make_shared<Npc>();
        n->x = x;
        n->y = y;
        GameScr::npcs.add(n);
        return n;
    }

    // Like the other map helpers it returns the very object that was put on the map, so a test can
    // compare focus by pointer.
    static std::shared_ptr<ItemMap> groundItem(int x, int y) {
        auto it = std::make_shared<ItemMap>();
        it->x = x;
        it->y = y;
        GameScr::itemsOnGround.add(it);
        return it;
    }

    // A fire press handled by the auto-fire step, the pressed table cleared after it.
    void firePress() {
        // Clearing afterwards means that the next step sees no press, but it also hides whether
        // this one was consumed. Tests that care about that set the key and call updateAutoFire()
        // themselves.
        GameCanvas::keysPressed[5] = true;
        screen->updateAutoFire();
        GameCanvas::keysPressed.fill(false);
    }


    // A request that was not sent gives an empty string, so a missing one shows up as a failed
    // comparison and not as a read past the end.
    std::string payload(size_t i) const { return i < capture->sent.size() ? hex(capture->sent[i]->getData()) : ""; }

private:
    // The map width found at the start, restored in TearDown.
    int savedPixelWidth_ = 0;
};

// ---------------------------------------------------------------- shortcut slots

TEST_F(GameScrSkillsTest, ARecordFillsTheSlotsByTemplateIdAndSendsNothing) {
    const auto s12 = learn(12), s13 = learn(13);
    // Id 99 is not learnt, so its slot stays empty; the ids after it still land in their own slots
    // and do not move up.
    GameScr::setKeySkills(std::vector<sbyte>{12, 99, 13});
    EXPECT_EQ(GameScr::keySkills[0], s12);
    EXPECT_EQ(GameScr::keySkills[1], nullptr);
    EXPECT_EQ(GameScr::keySkills[2], s13);

    // The slots are made anew; ids past the fifth are not used, -1 is an empty slot.
    GameScr::skillSlots[4] = s12;
    GameScr::setOnScreenSkills(std::vector<sbyte>{13, -1, 12, 13, 99, 12, 12});
    // Read slot by slot: 13, then -1 as empty, 12, 13 again since a skill may sit in two slots,
    // and the unknown 99 as empty. The last slot held s12 before, so its null shows that old
    // content is not kept.
    EXPECT_EQ(GameScr::skillSlots, (std::array<std::shared_ptr<Skill>, 5>{s13, nullptr, s12, s13, nullptr}));
    // Reading a stored record must not save it again.
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrSkillsTest, NoRecordFillsTheDefaultsAndSavesThem) {
    // Learnt as 7 and then 3, and the defaults keep that order instead of sorting by id.
    learn(7);
    learn(3);
    GameScr::setOnScreenSkills(std::nullopt);
    EXPECT_EQ(GameScr::skillSlots[0], me->vSkill.get(0));
    EXPECT_EQ(GameScr::skillSlots[1], me->vSkill.get(1));
    EXPECT_EQ(GameScr::skillSlots[2], nullptr);
    // Changed between the two calls, so the last byte differs: 01 in the first request and 00 in
    // the second.
    me->infoFlag1 = true;  // the flag byte goes to 0
    GameScr::setKeySkills(std::nullopt);
    EXPECT_EQ(GameScr::keySkills[1], me->vSkill.get(1));
    ASSERT_EQ(capture->commands(), (std::vector<int>{Cmd::CHAR_SUB, Cmd::CHAR_SUB}));
    // After the slot count 05 come the template ids 07 and 03, then FF for each empty slot. The
    // second request has the same form with three slots.
    EXPECT_EQ(payload(0), "BD 00 06 4F 53 6B 69 6C 6C 00 00 00 05 07 03 FF FF FF 01");
    EXPECT_EQ(payload(1), "BD 00 06 4B 53 6B 69 6C 6C 00 00 00 03 07 03 FF 00");
}

TEST_F(GameScrSkillsTest, OwnSkillsSortByTheirSignedTemplateIds) {
    for (int id : {5, -2, 127, 0, -128, 5, 3}) learn(id);
    GameScr::sortOwnSkills();
    std::vector<int> ids;
    for (const auto& s : me->vSkill) ids.push_back(s->template_->id);
    // Compared as unsigned bytes, -2 and -128 would come after 127. Both skills with id 5 remain.
    EXPECT_EQ(ids, (std::vector<int>{-128, -2, 0, 3, 5, 5, 127}));
}

TEST_F(GameScrSkillsTest, APassiveSkillGetsNoShortcut) {
    // The slots are all free here, so it is the type alone that keeps the skill out; it does not
    // become the current one either, and nothing is saved.
    GameScr::addSkillShortcut(skill(5, SkillTemplate::TYPE_PASSIVE));
    EXPECT_EQ(GameScr::skillSlots, (std::array<std::shared_ptr<Skill>, 5>{}));
    EXPECT_EQ(GameScr::keySkills, (std::array<std::shared_ptr<Skill>, 3>{}));
    EXPECT_EQ(me->mySkill, nullptr);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrSkillsTest, ANewSkillTakesTheFirstFreePlacesAndBothSetsAreSaved) {
    const auto a = skill(1), b = skill(2), fresh = skill(9);
    // The two sets have their first gap at different places: index 1 on the screen and index 0
    // among the keys. Each is searched on its own.
    GameScr::skillSlots = {a, nullptr, b, nullptr, nullptr};
    GameScr::keySkills = {nullptr, a, nullptr};
    me->mySkill = a;
    GameScr::addSkillShortcut(fresh);
    EXPECT_EQ(GameScr::skillSlots, (std::array<std::shared_ptr<Skill>, 5>{a, fresh, b, nullptr, nullptr}));
    EXPECT_EQ(GameScr::keySkills, (std::array<std::shared_ptr<Skill>, 3>{fresh, a, nullptr}));
    // There was a current skill already, so the new one does not replace it.
    EXPECT_EQ(me->mySkill, a);
    ASSERT_EQ(capture->sent.size(), 2u);
    // The key slots go out first and the on-screen slots second. 09 is the new skill, in the place
    // where the gap was.
    EXPECT_EQ(payload(0), "BD 00 06 4B 53 6B 69 6C 6C 00 00 00 03 09 01 FF 01");
    EXPECT_EQ(payload(1), "BD 00 06 4F 53 6B 69 6C 6C 00 00 00 05 01 09 02 FF FF 01");
}

TEST_F(GameScrSkillsTest, WithEveryPlaceTakenANewSkillOnlyBecomesCurrentWhenThereWasNone) {
    const auto a = skill(1);
    // The slot sets are full in both rounds; what differs is whether the character had a current
    // skill. Only without one does the new skill become current.
    for (const bool hadSkill : {true, false}) {
        SCOPED_TRACE(hadSkill);
        capture->sent.clear();
        GameScr::skillSlots = {a, a, a, a, a};
        GameScr::keySkills = {a, a, a};
        me->mySkill = hadSkill ? a : nullptr;
        const auto fresh = skill(9);
        GameScr::addSkillShortcut(fresh);
        EXPECT_EQ(GameScr::skillSlots, (std::array<std::shared_ptr<Skill>, 5>{a, a, a, a, a}));
        EXPECT_EQ(GameScr::keySkills, (std::array<std::shared_ptr<Skill>, 3>{a, a, a}));
        EXPECT_EQ(me->mySkill, hadSkill ? a : fresh);
        // Both sets are sent although neither has changed.
        ASSERT_EQ(capture->sent.size(), 2u);
        EXPECT_EQ(payload(0), "BD 00 06 4B 53 6B 69 6C 6C 00 00 00 03 01 01 01 01");
        EXPECT_EQ(payload(1), "BD 00 06 4F 53 6B 69 6C 6C 00 00 00 05 01 01 01 01 01 01");
    }
}

TEST_F(GameScrSkillsTest, TheCurrentSkillComesFromTheRecordsFirstByte) {
    // `kept` and `attack` are not learnt, so they can stay current only by being left alone, not
    // by being found through a record.
    const auto s4 = learn(4), s6 = learn(6), kept = skill(8), attack = skill(20);
    struct Case {
        const char* name;
        Bytes bytes;
        std::shared_ptr<Skill> current, lastAttack;
        const char* sent;  // the select request's payload, "" none
    };
    // Only the first byte counts: {6, 4} selects 6. An id that is not learnt changes nothing,
    // whereas a missing or empty record falls back to the first learnt skill. The attack skill
    // changes only when the record names a learnt one.
    const Case cases[] = {
        {"a known id: current and attack skill", std::vector<sbyte>{6, 4}, s6, s6, "00 06"},
        {"an unknown id keeps both", std::vector<sbyte>{99}, kept, attack, "00 08"},
        {"no record: the first learnt skill", std::nullopt, s4, attack, "00 04"},
        {"an empty record: the first learnt skill", std::vector<sbyte>{}, s4, attack, "00 04"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        capture->sent.clear();
        me->mySkill = kept;
        me->lastAttackSkill = attack;
        GameScr::setCurrentSkillFromBytes(k.bytes);
        EXPECT_EQ(me->mySkill, k.current);
        EXPECT_EQ(me->lastAttackSkill, k.lastAttack);
        // One select request goes out in each case, even if the current skill stayed as it was; it
        // then names that skill, 8.
        ASSERT_EQ(capture->commands(), std::vector<int>{Cmd::SKILL_SELECT});
        EXPECT_EQ(payload(0), k.sent);
    }
    // Nothing learnt and no current skill: nothing to tell.
    capture->sent.clear();
    // The fallback has nothing to pick from and there is no skill to keep, so no request may be
    // built from a null skill.
    me->vSkill.clear();
    me->mySkill = nullptr;
    GameScr::setCurrentSkillFromBytes(std::nullopt);
    EXPECT_TRUE(capture->sent.empty());
}

// ---------------------------------------------------------------- input checks

TEST_F(GameScrSkillsTest, InputIsBlockedByEachOfItsConditions) {
    GameCanvas::isTouch = true;
    // Proves that input is free to begin with. Otherwise the cases would pass for a reason other
    // than their own.
    ASSERT_FALSE(screen->isInputBlocked());
    if (!ChatTextField::instance) ChatTextField::instance = std::make_shared<ChatTextField>();
    auto bar = ChatTextField::instance;
    struct Case {
        const char* name;
        std::function<void()> set;
        bool blocked;
    };
    // Each case sets one condition on the free state. The middle key for the dead blocks touch on
    // a large screen only, so that pair has one blocked and one free outcome.
    const std::vector<Case> cases = {
        {"no touch", [] { GameCanvas::isTouch = false; }, true},
        {"a map change", [] { Char::isChangingMap = true; }, true},
        {"the zone list", [] { GameScr::isZoneListOpen = true; }, true},
        {"the automation settings", [] { GameScr::isAutoSettingsOpen = true; }, true},
        {"the chat bar", [&] { bar->isShow = true; }, true},
        {"the dead key on a large screen",
         [&] {
             screen->center = screen->cmdDead;
             GameCanvas::isLargeScreen = true;
         },
         true},
        {"the dead key on a small screen", [&] { screen->center = screen->cmdDead; }, false},
        {"a dialog", [] { GameCanvas::currentDialog = std::make_shared<Dialog>(); }, true},
        {"a paged bubble", [] { ChatPopup::currentPaged = std::make_shared<ChatPopup>(); }, true},
        {"the popup menu", [] { GameCanvas::menu->isShowing = true; }, true},
        {"a panel", [] { GameScr::partyPanelOpen = true; }, true},
        {"a shop", [] { GameScr::isWeaponShopOpen = true; }, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        k.set();
        EXPECT_EQ(screen->isInputBlocked(), k.blocked);
        // Takes back whatever the case may have set, so that conditions do not add up.
        GameCanvas::isTouch = true;
        GameCanvas::isLargeScreen = false;
        Char::isChangingMap = false;
        bar->isShow = false;
        screen->center = nullptr;
        GameCanvas::currentDialog = nullptr;
        ChatPopup::currentPaged = nullptr;
        GameCanvas::menu->isShowing = false;
        // Also has to close the zone list and the automation settings, which have no reset of
        // their own above; left open, they would block the small-screen case, which expects free
        // input.
        screen->closePanels();
    }
}

TEST_F(GameScrSkillsTest, ATapFocusesByPriorityAndKeepsTheChoice) {
    struct Case {
        const char* name;
        bool mob, npc, ch, item;
        int want;  // 0 monster, 1 NPC, 2 character, 3 item, -1 nothing
    };
    // Where targets overlap, a monster or NPC wins over a character and a character over an item.
    // The tap at (100, 105) lies inside the box of all four kinds, so only the priority decides.
    const Case cases[] = {
        {"monster over a character", true, false, true, true, 0},
        {"NPC over a character", false, true, true, false, 1},
        {"character over an item", false, false, true, true, 2},
        {"item", false, false, false, true, 3},
        {"nothing under the tap", false, false, false, false, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::charsInMap.clear();
        GameScr::itemsOnGround.clear();
        // Far away from the tap: each focus kind set, to see which stay.
        const auto oldMob = mapMob(0, 400, 300);
        const auto oldChar = mapChar(7, 400, 300);
        const auto oldItem = groundItem(400, 300);
        // Old focuses of three kinds are set at once, to show that a hit clears the other kinds
        // and a miss clears none of them.
        me->mobFocus = oldMob;
        me->charFocus = oldChar;
        me->itemFocus = oldItem;
        Char::isListFocus = false;
        const auto m = k.mob ? mapMob(0, 100, 120) : nullptr;
        const auto n = k.npc ? mapNpc(100, 120) : nullptr;
        const auto c = k.ch ? mapChar(8, 100, 120) : nullptr;
        const auto it = k.item ? groundItem(100, 115) : nullptr;
        tap(100, 105);
        screen->tapToFocus();
        // A tap on empty ground leaves the choice alone and does not mark it as made by the user
        // either.
        if (k.want < 0) {
            EXPECT_EQ(me->mobFocus, oldMob);
            EXPECT_EQ(me->charFocus.lock(), oldChar);
            EXPECT_EQ(me->itemFocus, oldItem);
            EXPECT_FALSE(Char::isListFocus);
            continue;
        }
        // Exactly one of the four may be set. The old targets differ from the new ones as objects,
        // so a focus that was just left in place fails the comparison.
        EXPECT_EQ(me->mobFocus, k.want == 0 ? m : nullptr);
        EXPECT_EQ(me->npcFocus, k.want == 1 ? n : nullptr);
        EXPECT_EQ(me->charFocus.lock(), k.want == 2 ? c : nullptr);
        EXPECT_EQ(me->itemFocus, k.want == 3 ? it : nullptr);
        // Set on a hit, so the flag records that the focus was chosen by the tap.
        EXPECT_TRUE(Char::isListFocus);
    }
}

// The box of a target at (x, y), w x h, is (x - w/2, y - h, w, h), its edges inside: a tap on
// each corner focuses the target, a tap one pixel beyond each side does not.
TEST_F(GameScrSkillsTest, ATapFocusesInsideTheTargetsBoxAndNotOnePixelOutside) {
    constexpr int kX = 100, kY = 120;
    struct Kind { const char* name; int w, h; };
    // The monster's odd width tests the rounding: 41 / 2 is 20, so its box goes from 80 to 121,
    // not evenly around x = 100. The other sizes are those that the game uses for these kinds, as
    // the helpers set none.
    const Kind kinds[] = {{"monster", 41, 30}, {"NPC", 22, 32}, {"character", 22, 32}, {"item", 24, 24}};
    for (int kind = 0; kind < 4; ++kind) {
        const int w = kinds[kind].w, h = kinds[kind].h;
        // For the item: left 88, right 112, top 96 and bottom 120, each edge still a hit.
        const int left = kX - w / 2, right = left + w, top = kY - h, bottom = kY;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        struct Point { const char* name; int x, y; bool hits; };
        // The misses lie one pixel beyond one side and in the middle of the other axis, so each
        // tests a single edge.
        const Point points[] = {
            {"top left", left, top, true},       {"top right", right, top, true},
            {"bottom left", left, bottom, true}, {"bottom right", right, bottom, true},
            {"left of it", left - 1, midY, false}, {"right of it", right + 1, midY, false},
            {"above it", midX, top - 1, false},    {"below it", midX, bottom + 1, false},
        };
        for (const auto& p : points) {
            SCOPED_TRACE(std::string(kinds[kind].name) + ", " + p.name);
            GameScr::mobs.clear();
            GameScr::npcs.clear();
            GameScr::charsInMap.clear();
            GameScr::itemsOnGround.clear();
            // A miss keeps the former focus, so a hit from the previous point would look like a
            // hit here if the four were not cleared.
            me->mobFocus = nullptr;
            me->clearNpcFocus();
            me->charFocus.reset();
            me->itemFocus = nullptr;
            // A pointer to void lets one comparison serve four unrelated types; equality then
            // means the same object.
            std::shared_ptr<void> target;
            if (kind == 0) {
                auto m = mapMob(0, kX, kY);
                m->w = w;
                m->h = h;
                target = m;
            } else if (kind == 1) {
                target = mapNpc(kX, kY);
            } else if (kind == 2) {
                target = mapChar(8, kX, kY);
            } else {
                target = groundItem(kX, kY);
            }
            tap(p.x, p.y);
            screen->tapToFocus();
            const std::shared_ptr<void> focused[] = {me->mobFocus, me->npcFocus, me->charFocus.lock(), me->itemFocus};
            EXPECT_EQ(focused[kind], p.hits ? target : nullptr);
        }
    }
}

TEST_F(GameScrSkillsTest, OnMap111WithoutPkATapOnACharacterFocusesNothingNotEvenTheItemBehind) {
    // On this map the own PK type decides whether characters can be picked.
    TileMap::mapID = 111;
    struct Case {
        const char* name;
        sbyte typePk;
        bool untouchable;
        int want;  // 2 character, 3 item, -1 nothing
    };
    // The character and the item overlap at the tap. With PK type 0 the character still takes the
    // tap although it cannot be focused, so the item behind is not reached. An untouchable
    // character is passed over, and the tap goes on to the item.
    const Case cases[] = {
        {"PK type 0", 0, false, -1},
        {"PK type 1", 1, false, 2},
        {"an untouchable character does not count", 0, true, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScr::charsInMap.clear();
        GameScr::itemsOnGround.clear();
        me->charFocus.reset();
        me->itemFocus = nullptr;
        me->typePk = k.typePk;
        const auto c = mapChar(8, 100, 120);
        c->isUntouchable = k.untouchable;
        const auto it = groundItem(100, 115);
        tap(100, 105);
        screen->tapToFocus();
        EXPECT_EQ(me->charFocus.lock(), k.want == 2 ? c : nullptr);
        EXPECT_EQ(me->itemFocus, k.want == 3 ? it : nullptr);
    }
}

TEST_F(GameScrSkillsTest, OnlyAClickReleasedWithNoPanelOpenFocuses) {
    const auto m = mapMob(0, 100, 120);
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The drag starts at (100, 80), the upper edge of the monster's box, and ends inside it, so
    // position cannot be why it is ignored: what counts is that the pointer moved 25 pixels.
    const std::vector<Case> cases = {
        {"a drag", [&] { press(100, 80); drag(100, 105); release(100, 105); }},
        {"still held", [&] { press(100, 105); }},
        {"a panel open", [&] { GameScr::isFriendListOpen = true; tap(100, 105); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A release left over from the case before would turn a press that is still held into a
        // click.
        GameCanvas::isPointerJustReleased = false;
        k.act();
        screen->tapToFocus();
        EXPECT_EQ(me->mobFocus, nullptr);
        screen->closePanels();
    }
}

TEST_F(GameScrSkillsTest, MarksMoveUpAndEachIsSent) {
    // Seven marks for six places: the array moves up by one with each push, the newest goes to the
    // end, and the first 0 drops out.
    for (const sbyte m : {0, 1, 2, 0, 1, 2, 1}) screen->pushCharMark(m);
    EXPECT_EQ(screen->charMarks, (std::array<sbyte, 6>{1, 2, 0, 1, 2, 1}));
    ASSERT_EQ(capture->sent.size(), 7u);
    EXPECT_EQ(capture->sent[6]->command, Cmd::GENERAL_SUB);
    // The last byte is the mark itself. Each push sends its own request, also for the mark that
    // has already moved out of the array.
    EXPECT_EQ(payload(6), "7A 04 01");
}

TEST_F(GameScrSkillsTest, AReleaseOnADirectionKeyPushesItsMark) {
    // Only the three keys used as marks get a position: key 4 stands for mark 0, key 3 for 1 and
    // key 6 for 2.
    GameScr::touchKeyX[3] = 200, GameScr::touchKeyY[3] = 250;
    GameScr::touchKeyX[4] = 150, GameScr::touchKeyY[4] = 280;
    GameScr::touchKeyX[6] = 250, GameScr::touchKeyY[6] = 280;
    struct Case {
        const char* name;
        int x, y;
        bool release;
        int mark;  // -1: none
    };
    // The touch area reaches beyond the key's left edge: with key 6 at x = 250, a release at 245
    // still counts, while one at 286 is outside on the right.
    const Case cases[] = {
        {"key 4", 160, 290, true, 0},
        {"key 3", 233, 283, true, 1},
        {"5 px left of key 6", 245, 290, true, 2},
        {"right of key 6's box", 286, 290, true, -1},
        {"held, not released", 160, 290, false, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // -1 is none of the marks, so the last place tells whether a push happened. The held key
        // is set for the same purpose.
        screen->charMarks.fill(-1);
        GameCanvas::isPointerJustReleased = false;
        GameCanvas::keysHeld[4] = true;
        press(k.x, k.y);
        if (k.release) release(k.x, k.y);
        screen->touchDirectionMarks();
        EXPECT_EQ(screen->charMarks[5], k.mark);
        // A mark that was pushed also releases the held movement key, whichever of the three
        // direction keys was touched. Without a mark the key stays held and the character goes on
        // moving.
        EXPECT_EQ(GameCanvas::keysHeld[4], k.mark < 0);
    }
}

TEST_F(GameScrSkillsTest, WorkItemLimits) {
    // Builds a work item from its template id and type; the table uses type 26 for crystals and 27
    // for essences.
    const auto item = [](int templateId, int type) {
        auto i = std::make_shared<Item>();
        i->template_ = std::make_shared<ItemTemplate>(static_cast<short>(templateId), static_cast<sbyte>(type));
        return i;
    };
    struct Case {
        const char* name;
        int crystal, a, b;  // the crystal's template id (-1 none), essences 456 and 455
        bool over;
    };
    // Each essence is counted on its own: eight of both ids are sixteen items and still within the
    // limit, while nine of one id exceed it. With a crystal present the limit is lower for one
    // particular id: three of 455 are too many with crystal 10, but three of 456 are not; for
    // crystal 11 it is 456 that is limited.
    const Case cases[] = {
        {"crystal 10, three of 455", 10, 0, 3, true},
        {"crystal 10, three of 456, two of 455", 10, 3, 2, false},
        {"crystal 11, three of 456", 11, 3, 0, true},
        {"no crystal, eight of each", -1, 8, 8, false},
        {"no crystal, nine of 456", -1, 9, 0, true},
        {"no crystal, nine of 455", -1, 0, 9, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // All slots are emptied, as a case may use fewer than the one before it.
        GameScr::workSlots.assign(GameScr::WORK_SLOT_COUNT, nullptr);
        size_t n = 0;
        if (k.crystal >= 0) GameScr::workSlots[n++] = item(k.crystal, 26);
        for (int i = 0; i < k.a; ++i) GameScr::workSlots[n++] = item(456, 27);
        for (int i = 0; i < k.b; ++i) GameScr::workSlots[n++] = item(455, 27);
        EXPECT_EQ(GameScr::checkWorkItemLimits(), k.over);
    }
}

TEST_F(GameScrSkillsTest, WidePanels) {
    struct Case {
        const char* name;
        std::function<void()> open;
        bool wide;
    };
    // Being wide depends on window and tab together: tab 4 is wide in the character panel, tab 3
    // in the clan window. Tab 6 is narrow on its own page 0 and wide on a point page.
    const std::vector<Case> cases = {
        {"nothing open", [] {}, false},
        {"character panel, tab 0", [] { GameScr::charPanelOpen = true; }, false},
        {"character panel, tab 4", [] { GameScr::charPanelOpen = true; GameScr::panelTab = 4; }, true},
        {"character panel, tab 6 first view", [] { GameScr::charPanelOpen = true; GameScr::panelTab = 6; }, false},
        {"character panel, tab 6 second view",
         [] { GameScr::charPanelOpen = true; GameScr::panelTab = 6; GameScr::statusPointsPage = 1; }, true},
        {"clan window, tab 2", [] { GameScr::isClanWindowOpen = true; GameScr::panelTab = 2; }, false},
        {"clan window, tab 3", [] { GameScr::isClanWindowOpen = true; GameScr::panelTab = 3; }, true},
        {"party panel", [] { GameScr::partyPanelOpen = true; }, true},
        {"invitation", [] { GameScr::isInvitePopupOpen = true; }, true},
        {"a shop", [] { GameScr::isWeaponShopOpen = true; }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // closePanels() runs before the tab and page are reset, so each case starts with nothing
        // open and both values at 0, whatever closing does to them.
        screen->closePanels();
        GameScr::panelTab = 0;
        GameScr::statusPointsPage = 0;
        k.open();
        EXPECT_EQ(GameScr::isWidePanel(), k.wide);
    }
}

TEST_F(GameScrSkillsTest, SideMonstersAndTheTutorial) {
    struct Case {
        int templateId;
        sbyte typePk;
        bool side;
    };
    // Template 142 goes with PK type 4, and 143 with 5 or 6. Crossed pairs and the neighbouring
    // template 144 do not count.
    for (const auto& k : {Case{142, 4, true}, Case{142, 5, false}, Case{143, 5, true}, Case{143, 6, true},
                          Case{143, 4, false}, Case{144, 4, false}}) {
        SCOPED_TRACE(std::to_string(k.templateId) + " / " + std::to_string(k.typePk));
        me->mobFocus = mapMob(k.templateId, 100, 100);
        me->typePk = k.typePk;
        EXPECT_EQ(GameScr::isSideMobFocused(), k.side);
    }
    // Without a monster in focus the answer is no, so callers need not check for null first.
    me->mobFocus = nullptr;
    EXPECT_FALSE(GameScr::isSideMobFocused());

    EXPECT_TRUE(GameScr::isPastTutorial());  // the desktop build
    // Away from the desktop build the task decides: task 1 still belongs to the tutorial, task 2
    // is past it.
    Main::isPC = false;
    me->taskId = 1;
    EXPECT_FALSE(GameScr::isPastTutorial());
    me->taskId = 2;
    EXPECT_TRUE(GameScr::isPastTutorial());
}

// ---------------------------------------------------------------- selection and firing

TEST_F(GameScrSkillsTest, ReviveSkillsReviveADeadFocusWithoutFiring) {
    // Two animations exist: the one for reviving and the one at the skill's own id 30. A revive
    // has to show the first, not the second.
    const auto revive = paintFor(GameScr::kReviveSkillPaint);
    const auto own = paintFor(30);
    buildTileMap({"...", "###"});
    me->x = TileMapCells::x(1);
    me->y = TileMapCells::y(1);  // on the ground
    struct Case {
        const char* name;
        int status;
        bool untouchable;
        std::vector<int> sent;
        std::shared_ptr<SkillPaint> shown;
    };
    // Dead and dying targets are revived, with the revive request sent before the skill selection.
    // On a living target the skill is selected but shows nothing. An untouchable target stops the
    // call altogether, even when dead.
    const Case cases[] = {
        {"dead", Char::STATUS_DEAD, false, {Cmd::CHAR_SUB, Cmd::SKILL_SELECT}, revive},
        {"in the dying flight", Char::STATUS_DYING, false, {Cmd::CHAR_SUB, Cmd::SKILL_SELECT}, revive},
        {"alive", Char::STATUS_STAND, false, {Cmd::SKILL_SELECT}, nullptr},
        {"untouchable", Char::STATUS_DEAD, true, {}, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        capture->sent.clear();
        me->skillPaint = nullptr;
        me->mySkill = nullptr;
        // Opened so that it can be seen whether selectSkill() closes the panels; it does so unless
        // the target is untouchable.
        GameScr::partyPanelOpen = true;
        auto target = mapChar(77, 200, 100);
        target->status = k.status;
        target->isUntouchable = k.untouchable;
        me->charFocus = target;
        const auto s = skill(30, SkillTemplate::TYPE_REVIVE);
        screen->selectSkill(s, false, true);
        EXPECT_EQ(capture->commands(), k.sent);
        if (k.sent.size() == 2) {
            // The last four bytes are the target's character id: 4D is 77.
            EXPECT_EQ(payload(0), "B1 00 00 00 4D");
        }
        EXPECT_EQ(me->skillPaint, k.shown);
        // In the untouchable case the current skill stays null, which shows that the call ended
        // before it changed anything.
        EXPECT_EQ(me->mySkill, k.untouchable ? nullptr : s);
        EXPECT_EQ(GameScr::partyPanelOpen, k.untouchable);
        screen->closePanels();
    }
    EXPECT_NE(me->skillPaint, own);
}

TEST_F(GameScrSkillsTest, FiringPlaysTheSkillAndEndsRiding) {
    for (int i = 0; i <= 60; ++i) {  // effect 60 marks the end of a ride
        auto e = std::make_shared<EffectCharPaint>();
        e->id = i;
        GameScr::effectTable.add(e);
    }
    const auto p = paintFor(12);
    const auto s = learn(12);
    me->mobFocus = mapMob(1, me->x, me->y);  // the focus action lets the attack go
    // Puts an item of type 29 in mount slot 4; the template id tells the kinds of ride apart.
    const auto mount = [this](int templateId) {
        auto m = std::make_shared<Item>();
        m->template_ = std::make_shared<ItemTemplate>(static_cast<short>(templateId), static_cast<sbyte>(29));
        me->arrItemMounts[4] = m;
    };
    struct Case {
        const char* name;
        std::function<void()> ride;
        bool ridingB, ridingA, ridingC, parked;
        size_t effects;
    };
    // A shot ends the ride and adds one effect for it. Mounts from slot 4 are then marked as
    // parked, while riding B has no such mark. A ride that is parked already is left as it is, so
    // it gets no second effect.
    const std::vector<Case> cases = {
        {"no mount", [] {}, false, false, false, false, 0},
        {"riding B", [&] { me->isRidingB = true; }, false, false, false, false, 1},
        {"riding A", [&] { mount(485); me->isRidingA = true; }, false, false, false, true, 1},
        {"riding A already parked", [&] { mount(485); me->isRidingA = true; me->isRidingAOff = true; }, false, true,
         false, true, 0},
        {"a plain mount", [&] { mount(600); me->isRidingC = true; }, false, false, false, true, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        me->arrItemMounts[4] = nullptr;
        // The previous case changes these flags by firing, so they are cleared before the new ride
        // is set up.
        me->isRidingA = me->isRidingB = me->isRidingC = me->isRidingAOff = false;
        me->lastStandTime = 0;
        me->skillPaint = nullptr;
        me->lastAttackSkill = nullptr;
        Effect2::effectList.clear();
        me->mySkill = s;
        k.ride();
        clock.advance(1000);
        screen->fireCurrentSkill(false);
        EXPECT_EQ(me->skillPaint, p);
        EXPECT_EQ(me->skillPaintVariant, 0);
        EXPECT_FALSE(me->isSkillSwitchBack);
        EXPECT_EQ(me->lastAttackSkill, s);
        EXPECT_EQ(me->isRidingB, k.ridingB);
        EXPECT_EQ(me->isRidingA, k.ridingA);
        EXPECT_EQ(me->isRidingC, k.ridingC);
        EXPECT_EQ(me->isRidingAOff, k.parked);
        EXPECT_EQ(static_cast<size_t>(Effect2::effectList.size()), k.effects);
    }
    // Still 0 from the reset in the last case: ending a ride on a plain mount does not touch the
    // time. The lines below show that ending riding B sets it to the present.
    EXPECT_EQ(me->lastStandTime, 0);
    me->isRidingB = true;
    me->skillPaint = nullptr;
    screen->fireCurrentSkill(false);
    EXPECT_EQ(me->lastStandTime, mSystem::currentTimeMs());

    // From a key: the skill switches back afterwards and is not remembered as the attack skill.
    me->lastAttackSkill = nullptr;
    me->skillPaint = nullptr;
    // True means that the shot came from a shortcut key.
    screen->fireCurrentSkill(true);
    EXPECT_TRUE(me->isSkillSwitchBack);
    EXPECT_EQ(me->lastAttackSkill, nullptr);

    // In its cool-down the skill shows nothing and takes no mana.
    s->coolDown = 500;
    s->manaUse = 30;
    s->lastTimeUse = mSystem::currentTimeMs() - 100;
    me->skillPaint = nullptr;
    me->mp = 100;
    screen->fireCurrentSkill(false);
    EXPECT_EQ(me->skillPaint, nullptr);
    EXPECT_EQ(me->mp, 100);
}

TEST_F(GameScrSkillsTest, NothingFiresWithoutAnAnimationDeadOrAtAnEventMonster) {
    paintFor(12);
    struct Case {
        const char* name;
        std::function<void()> set;
        bool menu;
    };
    // Skills 13 and -3 have no animation, the second not even a possible index. The last two cases
    // open a menu in place of the shot.
    const std::vector<Case> cases = {
        {"no animation for the template", [&] { me->mySkill = learn(13); }, false},
        {"a negative template id", [&] { me->mySkill = learn(-3); }, false},
        {"dead", [&] { me->status = Char::STATUS_DEAD; }, false},
        {"a side monster", [&] { me->mobFocus = mapMob(143, me->x, me->y); me->typePk = 6; }, true},
        {"the candy monster on map 130", [&] { me->mobFocus = mapMob(144, me->x, me->y); TileMap::mapID = 130; }, true},
    };
    // Warnings are below the usual threshold and would not reach the capture. The threshold goes
    // back to Error at the end, as it is global.
    platform::setLogThreshold(platform::LogLevel::Warning);
    LogCapture log("skills");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Everything is first set so that the shot would go off; the case then spoils one thing,
        // which makes that thing the reason for the missing animation.
        me->mySkill = learn(12);
        me->skillPaint = nullptr;
        me->status = Char::STATUS_STAND;
        me->mobFocus = mapMob(1, me->x, me->y);  // in reach: the focus action agrees
        me->typePk = 0;
        TileMap::mapID = 1;
        GameCanvas::menu->isShowing = false;
        k.set();
        screen->fireCurrentSkill(false);
        EXPECT_EQ(me->skillPaint, nullptr);
        EXPECT_EQ(GameCanvas::menu->isShowing, k.menu);
        if (k.menu) {
            // Stops before the first entry is read if the menu does not have exactly one.
            ASSERT_EQ(GameCanvas::menu->commands.size(), 1);
            EXPECT_EQ(GameCanvas::menu->commands.get(0)->actionId, GameScr::kCandyMenuAction);
        }
    }
    // Both failed lookups leave a message with the template id, so the missing animation can be
    // found in the log.
    EXPECT_TRUE(log.contains("no animation for skill template 13"));
    EXPECT_TRUE(log.contains("no animation for skill template -3"));
    platform::setLogThreshold(platform::LogLevel::Error);
}

// ---------------------------------------------------------------- auto-fire

TEST_F(GameScrSkillsTest, TwoFirePressesWithin800MsArmAutoFire) {
    paintFor(12);
    me->mySkill = learn(12);
    struct Case {
        const char* name;
        int64_t gap;
        bool mob, item, usable;
        int map;
        bool armed;
    };
    // The limit itself is too late: 799 ms arm and 800 do not. The remaining rows use a short gap,
    // so that the focus, the skill or the map is what prevents it. An item can keep auto-fire
    // going later but cannot start it.
    const Case cases[] = {
        {"799 ms", 799, true, false, true, 1, true},
        {"800 ms", 800, true, false, true, 1, false},
        {"only an item in focus", 100, false, true, true, 1, false},
        {"the skill is not usable", 100, true, false, false, 1, false},
        {"map 130", 100, true, false, true, 130, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScr::autoFireState = 0;
        TileMap::mapID = static_cast<short>(k.map);
        me->mobFocus = k.mob ? mapMob(0, 100, 100) : nullptr;
        me->itemFocus = k.item ? groundItem(100, 100) : nullptr;
        // With a cost of 10, no mana makes the skill unusable.
        me->mp = k.usable ? 100 : 0;
        me->mySkill->manaUse = 10;
        // Ten seconds put the presses of the case before well outside the time limit, so the next
        // one counts as a first press.
        clock.advance(10000);
        firePress();
        clock.advance(k.gap);
        // Pressed directly and not through firePress(), which would clear the key before it can be
        // checked.
        GameCanvas::keysPressed[5] = true;
        screen->updateAutoFire();
        EXPECT_EQ(GameScr::autoFireState > 0, k.armed);
        EXPECT_EQ(GameCanvas::keysPressed[5], !k.armed);  // an arming press is consumed
        GameCanvas::keysPressed.fill(false);
    }
}

TEST_F(GameScrSkillsTest, ArmedAutoFireCountsDownToOneAndFiresEveryTenthTick) {
    paintFor(12);
    me->mySkill = learn(12);
    GameScr::autoFireState = 10;
    // At the own position and thus in reach, so that a missing shot is due to the tick and not to
    // the distance.
    me->mobFocus = mapMob(1, me->x, me->y);
    std::vector<int> firedAt;
    for (int tick = 1; tick <= 30; ++tick) {
        GameCanvas::gameTick = tick;
        // Cleared on every tick, so a non-null animation belongs to this tick and not to an
        // earlier shot.
        me->skillPaint = nullptr;
        screen->updateAutoFire();
        if (me->skillPaint) firedAt.push_back(tick);
    }
    EXPECT_EQ(firedAt, (std::vector<int>{10, 20, 30}));
    // After thirty ticks the countdown rests at 1: it stops there because 0 means that auto-fire
    // is off.
    EXPECT_EQ(GameScr::autoFireState, 1);

    // Running auto-fire also fires at an item: its focus action walks to it.
    me->mobFocus = nullptr;
    me->itemFocus = groundItem(me->x + 100, me->y);
    me->skillPaint = nullptr;
    // Ticks 40 and 50 are both multiples of ten, so a shot is due in each of them and the focus
    // alone makes the difference.
    GameCanvas::gameTick = 40;
    screen->updateAutoFire();
    ASSERT_NE(me->currentMovePoint, nullptr);
    EXPECT_EQ(me->currentMovePoint->x, me->x + 100);

    // Without a focus nothing fires.
    me->itemFocus = nullptr;
    me->currentMovePoint = nullptr;
    GameCanvas::gameTick = 50;
    me->skillPaint = nullptr;
    screen->updateAutoFire();
    EXPECT_EQ(me->skillPaint, nullptr);
}

TEST_F(GameScrSkillsTest, MovementKeysOtherThanDownCancelAutoFire) {
    if (!ChatTextField::instance) ChatTextField::instance = std::make_shared<ChatTextField>();
    auto bar = ChatTextField::instance;
    struct Case {
        const char* name;
        int key;
        bool chatOpen;
        bool cancels;
    };
    // Pressing down is the one direction that leaves auto-fire running. While the chat bar is open
    // no movement key cancels it, as the key then belongs to the text.
    const Case cases[] = {
        {"arrow down", 25, false, false},
        {"down key", Key::NUM8, false, false},
        {"arrow up", 24, false, true},
        {"arrow left", 23, false, true},
        {"arrow right", 22, false, true},
        {"up key", Key::NUM2, false, true},
        {"desktop jump left", 14, false, true},
        {"desktop jump right", 15, false, true},
        {"arrow up while chatting", 24, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScr::autoFireState = 1;
        // Starts from the held state, so that a cancel has to undo all four values: the state, the
        // pause, the hold and the movement lock.
        GameScr::autoFirePaused = screen->isHoldPosition = true;
        me->moveLocked = true;
        bar->isShow = k.chatOpen;
        // The key is set in the pressed table, not in the held one: a new press is what cancels.
        GameCanvas::keysPressed[static_cast<size_t>(k.key)] = true;
        screen->updateAutoFire();
        GameCanvas::keysPressed.fill(false);
        EXPECT_EQ(GameScr::autoFireState == 0, k.cancels);
        EXPECT_EQ(GameScr::autoFirePaused, !k.cancels);
        EXPECT_EQ(screen->isHoldPosition, !k.cancels);
        EXPECT_EQ(me->moveLocked, !k.cancels);
    }
}

TEST_F(GameScrSkillsTest, OnTheDesktopTheLetterKeysMoveAndCancel) {
    // The key codes are variables that mapDesktopKeys() overwrites for the whole program. They are
    // saved in this order and must be put back by the same indices.
    const int saved[] = {Key::NUM1, Key::NUM2, Key::NUM3, Key::NUM4, Key::NUM6, Key::NUM8};
    Key::mapDesktopKeys();
    const struct {
        char key;
        bool cancels;
    } cases[] = {{'w', true}, {'a', true}, {'d', true}, {'q', true}, {'e', true}, {'s', false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        GameScr::autoFireState = 1;
        GameCanvas::clearKeyPressed();
        // Goes through the canvas, so the way from the letter to the movement key is tested too.
        canvas->keyPressed(k.key);
        screen->updateAutoFire();
        EXPECT_EQ(GameScr::autoFireState == 0, k.cancels);
    }
    // The loop uses checks that do not end the test, so this restoring is reached even if a letter
    // fails.
    GameCanvas::clearKeyPressed();
    Key::NUM1 = saved[0], Key::NUM2 = saved[1], Key::NUM3 = saved[2];
    Key::NUM4 = saved[3], Key::NUM6 = saved[4], Key::NUM8 = saved[5];
}

TEST_F(GameScrSkillsTest, AFirePressWhileRunningHoldsTheCharacterAndASecondEndsAutoFire) {
    paintFor(12);
    me->mySkill = learn(12);
    me->mobFocus = mapMob(0, 100, 100);
    // Tick 10 would be one for a shot and a running countdown would go to 4. Both must fail to
    // happen, as the press uses up the whole tick.
    GameScr::autoFireState = 5;
    GameCanvas::gameTick = 10;

    firePress();
    EXPECT_EQ(GameScr::autoFireState, 5);  // no countdown and no fire in this tick
    EXPECT_EQ(me->skillPaint, nullptr);
    // The first press while running does not end auto-fire: it pauses it and holds the character
    // in place, with movement locked.
    EXPECT_TRUE(GameScr::autoFirePaused);
    EXPECT_TRUE(screen->isHoldPosition);
    EXPECT_TRUE(me->moveLocked);

    // The second press ends it; while chatting a held left key does not cancel first, and the
    // press clears the left and right keys.
    if (!ChatTextField::instance) ChatTextField::instance = std::make_shared<ChatTextField>();
    // With the bar closed the left key pressed below would cancel auto-fire by itself, and the
    // second fire press would not be what is tested.
    ChatTextField::instance->isShow = true;
    GameCanvas::gameTick = 11;
    GameCanvas::keysPressed[5] = true;
    GameCanvas::keysPressed[static_cast<size_t>(Key::NUM4)] = true;
    screen->updateAutoFire();
    // The fire press removes the left key as well, so the character does not walk off as soon as
    // the hold is released.
    EXPECT_FALSE(GameCanvas::keysPressed[static_cast<size_t>(Key::NUM4)]);
    GameCanvas::keysPressed.fill(false);
    ChatTextField::instance->isShow = false;
    EXPECT_EQ(GameScr::autoFireState, 0);
    EXPECT_FALSE(GameScr::autoFirePaused);
    EXPECT_FALSE(screen->isHoldPosition);
    EXPECT_FALSE(me->moveLocked);

    // Dead while it runs: the press ends it at once.
    GameScr::autoFireState = 1;
    // A dead character gets no hold first: a single press takes the state from 1 to 0.
    me->status = Char::STATUS_DEAD;
    firePress();
    EXPECT_EQ(GameScr::autoFireState, 0);
    EXPECT_FALSE(GameScr::autoFirePaused);

    // With a panel open the fire key is the panel's.
    GameScr::autoFireState = 1;
    me->status = Char::STATUS_STAND;
    // The state stays at 1 and no pause is set, so the step ignores the fire key as long as a
    // panel is open.
    GameScr::partyPanelOpen = true;
    firePress();
    EXPECT_EQ(GameScr::autoFireState, 1);
    EXPECT_FALSE(GameScr::autoFirePaused);
}

TEST_F(GameScrSkillsTest, StopAutoFireReleasesTheHold) {
    GameScr::autoFireState = 1;
    GameScr::autoFirePaused = screen->isHoldPosition = true;
    me->moveLocked = true;
    // Called directly, without a key, it has to leave the same state as a cancel does. If the
    // movement lock stayed on, the character could no longer be moved after auto-fire has ended.
    screen->stopAutoFire();
    EXPECT_EQ(GameScr::autoFireState, 0);
    EXPECT_FALSE(GameScr::autoFirePaused);
    EXPECT_FALSE(screen->isHoldPosition);
    EXPECT_FALSE(me->moveLocked);
}

}  // namespace
