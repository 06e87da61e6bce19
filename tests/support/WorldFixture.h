#pragma once
// A small world for the dispatcher's tests and the message fuzz target, without GoogleTest:
// the own character, a few templates, and a map's other characters, monsters and NPCs in the
// game screen's lists. Handler tests build it, feed exact bytes through the dispatcher and
// look at what changed; snapshot() turns what a message may change into one text, so that
// "changes nothing" is one comparison.
//
// Extending it: a handler issue whose model is not here yet adds it to build() (a few entries,
// with the ids below), empties it in clear(), and adds the fields its handlers write to
// snapshot().
#include <string>

class WorldFixture {
public:
    // The own character.
    static constexpr int kOwnId = 1001;
    // Other characters of the map, in GameScr::charsInMap.
    static constexpr int kOtherIds[] = {2001, 2002};
    // Monster templates 0 and 1; monsters 0, 1 and 2 in GameScr::mobs (2 is a boss).
    static constexpr int kMobTemplates = 2;
    static constexpr int kMobs = 3;
    // One NPC of template 0 in GameScr::npcs.
    static constexpr int kNpcTemplateId = 0;
    // Item templates 0..2 in ItemTemplates.
    static constexpr int kItemTemplates = 3;
    // Ground items of templates 0 and 1 in GameScr::itemsOnGround.
    static constexpr int kGroundItemIds[] = {31, 32};
    // An item of template 1 in this slot of the own character's bag (12 slots).
    static constexpr int kBagSlot = 0;
    // And one of template 0 in this one.
    static constexpr int kSecondBagSlot = 5;
    // Character classes 0..2 in GameScr::classes.
    static constexpr int kClasses = 3;
    // The own character's worn items and storage box, all empty.
    static constexpr int kBodySlots = 32;
    static constexpr int kBoxSlots = 30;
    // ---- the work slots
    // The item in the upgrade panel (template 1) and the one in the one-item panels (template
    // 2), taken from these bag slots.
    static constexpr int kUpgradeItemBagSlot = 8, kMainItemBagSlot = 9;
    // ---- casts, map effects and skill effects
    // Skill paints 0..kSkillPaints-1 in GameScr::skillPaints.
    static constexpr int kSkillPaints = 5;
    // A map-effect template and a skill effect's frame data that were asked for (their cache
    // entries wait for the server's answer).
    static constexpr int kAskedAutoEffect = 3, kAskedSkillEffect = 3;
    // ---- item details
    // Item option templates 0..3 in GameScr::itemOptionTemplates.
    static constexpr int kOptionTemplates = 4;
    // The character whose information is on screen (GameScr::viewedChar) is the second other
    // character; it wears an item of template 1 in this body slot.
    static constexpr int kViewedBodySlot = 1;
    // ---- timed effects
    // Effect templates 0..9 in Effect::templates; template i is of type kEffectTypes[i].
    static constexpr int kEffectTypes[] = {0, 1, 2, 3, 4, 11, 12, 14, 23, 7};

    // Replaces the world with the fixture's (earlier contents are dropped first).
    static void build();
    // Empties everything build() fills, and the chat tabs, tickers, flying texts and world
    // effects that messages add.
    static void clear();
    // The model a message may change, as text: the current screen and dialog, the own
    // character, the map's lists, the templates, the chat tabs, the login fields and the record
    // store.
    static std::string snapshot();
};
