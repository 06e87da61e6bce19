/*
 * Puts the client's global game state into a known condition for a test and prints that state as
 * text. build() starts by calling clear(), then fills the lists with a small world of fixed
 * numbers: the own character, others, monsters, an NPC, items and effects. snapshot() reads the
 * same statics and returns labelled lines, so a test can see what a handler changed by comparing
 * two texts. The state lives in statics of GameScr, Char, ChatManager and others, so it outlasts a
 * test until clear() or build() runs again. Constants such as kBagSlot tie the built world to the
 * tests that use it.
 */
#include "support/WorldFixture.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "actors/SkillPaint.h"
#include "world/Task.h"
#include "world/TaskOrder.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "ui/ChatPopup.h"
#include "ui/Dialog.h"
#include "ui/Info.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/ItemTree.h"
#include "ui/Menu.h"
#include "ui/SelectServerScr.h"
#include "ui/mScreen.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/EffAtutoTemp.h"
#include "world/Effect.h"
#include "world/Effect2.h"
#include "world/EffectAuto.h"
#include "world/EffectTemplate.h"
#include "world/EggMonters.h"
#include "world/Friend.h"
#include "world/GameData.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

// Empties the lists and sets flags and counters back, without building anything. Work slot lists
// end with length zero here, so indexing them is valid only after build() has sized them. The
// current screen, the current dialog, the login names and the stored records are not touched:
// snapshot() shows them as the caller left them.
void WorldFixture::clear() {
    // Reads the instance directly because it may be null before the first build(). The reference
    // adds no second owner, so the character is not kept alive by this function.
    if (const auto& me = Char::myCharInstance) {
        // The links to other characters are cut while the own character can still be reached, that
        // is before clearMyChar() below.
        me->charFocus.reset();
        me->attackChars.clear();
    }
    // Has to run before viewedChar is set to null further down; after that this function has no
    // pointer through which to reach the list.
    if (GameScr::viewedChar) GameScr::viewedChar->attackChars.clear();
    Char::clearMyChar();
    GameScr::charsInMap.clear();
    GameScr::mobs.clear();
    GameScr::npcs.clear();
    GameScr::itemsOnGround.clear();
    Mob::arrMobTemplate.clear();
    ItemTemplates::templates.clear();
    // Chat tabs, markers and the world effects (bubbles among them) that messages add.
    ChatManager::clear();
    // The chained assignment gives both flags the same value; the next line does the same for the
    // two unread marks that snapshot() prints.
    ChatManager::blockWorldChat = ChatManager::blockPrivateChat = false;
    ChatManager::partyUnread = ChatManager::clanUnread = false;
    Effect2::effectList.clear();
    Effect2::screenEffectList.clear();
    Effect2::removeList.clear();
    // The tickers and the flying texts.
    Info::queue.clear();
    Info::current.reset();
    Info::state = Info::kNext;
    InfoMe::queue.clear();
    InfoMe::current.reset();
    InfoMe::state = InfoMe::kNext;
    // A state of -1 marks a free slot. The strings and positions of old texts stay in their
    // arrays, but a reader such as WorldEffects::flyingTexts() skips a slot by its state.
    GameScr::flyTextState.fill(-1);
    // the own clan and its window, the souls and the card flip
    Char::clan = nullptr;
    GameScr::clanMembers.clear();
    GameScr::mobSouls.clear();
    GameScr::cardItems.clear();
    GameScr::cardAmounts.clear();
    GameScr::classes.clear();
    // the potion counters, the work slots and their animation
    GameScr::hpPotionCount = GameScr::mpPotionCount = 0;
    GameScr::refineSlots.clear();
    GameScr::materialSlots.clear();
    GameScr::workSlots.clear();
    // These two slots hold a single item each, so they go to null, while the slot lists above lose
    // their length as well.
    GameScr::upgradeSlotItem = GameScr::mainSlotItem = nullptr;
    GameScr::resultEffect = nullptr;
    GameScr::resultEffectFrame = 0;
    // casts, map effects and skill effects
    GameScr::skillPaints.clear();
    GameScr::dummies.clear();
    EffectAuto::templateCache.clear();
    EffectAuto::imageCache.clear();
    GameData::effectData.clear();
    GameData::images.clear();
    GameScr::viewedChar = nullptr;
    GameScr::zoneOn = GameScr::zoneWholeMap = false;
    GameScr::zoneRange = GameScr::zoneAnchorX = GameScr::zoneAnchorY = 0;
    GameScr::autoFireState = 0;
    TileMap::mapObjectImages.clear();
    GameScr::treesBehind.clear();
    GameScr::treesOverTiles.clear();
    GameScr::treesInFront.clear();
    Mob::eggList.clear();
    // ---- item lists, the market stand and the server's panels
    for (int kind = 0; kind <= 35; ++kind)
        if (auto* list = GameScr::shopList(kind)) list->reset();
    GameScr::tradePartnerItems.clear();
    GameScr::tradeOwnItems.clear();
    GameScr::convertSlots.clear();
    GameScr::stallItem = nullptr;
    GameScr::priceStands.reset();
    GameScr::itemOptionTemplates.clear();
    GameScr::serverPanelTitle.clear();
    GameScr::serverTakeOutCaption.clear();
    // the server's menus and the NPC's paged speech
    if (GameCanvas::menu) {
        // The menu object is kept and only closed and emptied, since other code may hold on to
        // GameCanvas::menu. The two flags and the commands go together, so no closed menu keeps
        // rows of an earlier test.
        GameCanvas::menu->isShowing = GameCanvas::menu->isNpcMenu = false;
        GameCanvas::menu->commands.clear();
    }
    ChatPopup::currentPaged = nullptr;
    // ---- timed effects, social lists and NPC status
    Effect::templates.clear();
    Char::isKeyLocked = false;
    GameCanvas::isFlashing = false;
    GameCanvas::flashTimer = 0;
    GameScr::partyMembers.clear();
    GameScr::partyFinderList.clear();
    GameScr::friends.clear();
    GameScr::enemies.clear();
    GameScr::friendRequests.clear();
    GameScr::lanterns.clear();
    // The countdown fields are members of the game screen and not statics, so they can be reset
    // only when a screen exists. A test may well run without one.
    if (GameScr::instance) GameScr::instance->countdownSeconds = GameScr::instance->countdownStart = 0;
    InfoDlg::hide();
    // ---- other characters and the own progress: the party revive trigger
    Char::isAReviveParty = false;
    Char::reviveCharId = 0;
    // ---- trade, party, friends, duels, challenge lists and quests
    GameScr::isTradeOpen = GameScr::isFriendListOpen = false;
    GameScr::isArenaListOpen = GameScr::isChallengeRankingOpen = GameScr::partyPanelOpen = false;
    GameScr::tradeOwnItems.clear();
    GameScr::tradePartnerItems.clear();
    GameScr::arenaList.clear();
    GameScr::rankingList.clear();
    Char::isListFocus = false;
    GameCanvas::countdownTicks = 0;
}

// Can be called again at any time, because clear() runs first and the lists do not grow from call
// to call. The order matters: templates are added before the monsters and items that use them, and
// the other characters before one of them is picked as the viewed character.
void WorldFixture::build() {
    clear();
    // clear() has just dropped the old character, so myChar() has to supply one here; it is used
    // without a null check.
    const auto me = Char::myChar();
    me->charId = kOwnId;
    me->name = "Hero";
    me->hp = 500;
    me->level = 12;
    me->xu = 1000;
    me->x = 120;
    me->y = 96;
    // Twelve empty slots, 0 to 11. kBagSlot and kSecondBagSlot, filled further down, must lie in
    // that range.
    me->arrItemBag = ItemArray(12);

    int n = 0;
    // The counter n is raised only in the line that sets x, after name and level have read it. The
    // first character is "Ari", level 10 at x 200; the second is "Bo", level 11 at x 248. A third
    // id would give another "Bo" at 296.
    for (int id : kOtherIds) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->name = n == 0 ? "Ari" : "Bo";
        c->hp = 300;
        c->level = 10 + n;
        c->x = 200 + 48 * n++;
        c->y = 96;
        GameScr::charsInMap.add(c);
    }

    // The id of a template equals its place in arrMobTemplate, so the vector must be empty when
    // this loop starts.
    for (int t = 0; t < kMobTemplates; ++t) {
        auto mt = std::make_shared<MobTemplate>();
        mt->mobTemplateId = static_cast<short>(t);
        mt->name = t == 0 ? "Slime" : "Wolf";
        mt->imgs.emplace();  // asked for already: building a monster sends nothing
        Mob::arrMobTemplate.push_back(mt);
    }
    // The templates are in place by now, with their images marked as asked for, so no request goes
    // out from here. Only the last monster gets the boss values. The numbers that grow with i keep
    // the monsters apart: 60 + 40 * i gives 60, 100, 140 and so on.
    for (int i = 0; i < kMobs; ++i) {
        const bool boss = i == kMobs - 1;
        GameScr::mobs.add(std::make_shared<Mob>(static_cast<short>(i), false, false, false, false, false,
                                                       boss ? 1 : 0, 0, 100, 5 + i, 100,
                                                       static_cast<short>(60 + 40 * i), 120, 5, 0, boss, false));
    }

    auto nt = std::make_shared<NpcTemplate>();
    nt->npcTemplateId = kNpcTemplateId;
    nt->name = "Elder";
    // Two menu rows of different shape: the first has only its own text, the second is followed by
    // two further entries. That covers a row with and without a submenu.
    nt->menu = {{"Talk"}, {"Shop", "Buy", "Sell"}};
    auto npc = std::make_shared<Npc>();
    npc->template_ = nt;
    npc->x = 300;
    npc->y = 96;
    GameScr::npcs.add(npc);

    for (int t = 0; t < kItemTemplates; ++t)
        ItemTemplates::add(std::make_shared<ItemTemplate>(static_cast<short>(t), static_cast<sbyte>(t)));
    // The two bag items leave listKind and listIndex at the defaults of Item, unlike those from
    // makeItem below. Their templates are 1 and 0, so a handler that mixes up the two slots shows
    // in the snapshot.
    auto bagItem = std::make_shared<Item>();
    bagItem->template_ = ItemTemplates::get(1);
    bagItem->quantity = 1;
    me->arrItemBag[kBagSlot] = bagItem;
    auto second = std::make_shared<Item>();
    second->template_ = ItemTemplates::get(0);
    second->quantity = 1;
    me->arrItemBag[kSecondBagSlot] = second;
    // the items of the work panels
    const auto makeItem = [](int templateId, int kind, int index) {
        // kind and index are what snapshot() prints after "at": makeItem(2, 3, 4) would show as
        // "at 3/4". The caller still has to put the item somewhere; the lambda adds it to no list.
        auto it = std::make_shared<Item>();
        it->template_ = ItemTemplates::get(static_cast<short>(templateId));
        it->listKind = kind;
        it->listIndex = index;
        it->quantity = 1;
        return it;
    };
    // The indexes name bag slots, but these objects are placed only in the work slots and not in
    // arrItemBag. Templates 1 and 2 are needed, so kItemTemplates must be at least 3.
    GameScr::upgradeSlotItem = makeItem(1, 3, kUpgradeItemBagSlot);
    GameScr::mainSlotItem = makeItem(2, 3, kMainItemBagSlot);
    // assign() gives the lists their full length with null items, so a slot can be written by
    // index. In the snapshot each empty slot shows as "[-]", 18 of them for the materials and 24
    // for each of the other two.
    GameScr::materialSlots.assign(18, nullptr);
    GameScr::workSlots.assign(24, nullptr);
    GameScr::refineSlots.assign(24, nullptr);
    // The counter starts again for the ground items, which lie 30 apart: the first at x 150, the
    // second at 180.
    n = 0;
    for (int id : kGroundItemIds) {
        GameScr::itemsOnGround.add(std::make_shared<ItemMap>(id, n, 150 + 30 * n, 96));
        ++n;
    }

    // The list was emptied by clear(), so the place of a class in it equals its classId.
    for (int c = 0; c < kClasses; ++c) {
        auto nc = std::make_shared<NClass>();
        nc->classId = c;
        GameScr::classes.add(nc);
    }
    // ---- own numbers: the worn items and the storage box
    me->arrItemBody = ItemArray(kBodySlots);
    me->arrItemBox = ItemArray(kBoxSlots);
    // ---- casts, map effects and skill effects
    for (int i = 0; i < kSkillPaints; ++i) {
        auto p = std::make_shared<SkillPaint>();
        p->id = i;
        GameScr::skillPaints.add(p);
    }
    // The key is the id as decimal text. The entry is an empty object: a lookup of this id finds
    // something, though no data has been filled in. The same goes for the skill effect in the next
    // line.
    EffectAuto::templateCache.put(std::to_string(kAskedAutoEffect), std::make_shared<EffAtutoTemp>());
    GameData::effectData.put(std::to_string(kAskedSkillEffect), std::make_shared<EffectData>());
    // ---- item details: option templates and the viewed character's worn item
    for (int id = 0; id < kOptionTemplates; ++id) {
        // Id and list place agree here too. Option 3, for example, is named "O3 #".
        auto t = std::make_shared<ItemOptionTemplate>();
        t->id = id;
        t->name = "O" + std::to_string(id) + " #";
        GameScr::itemOptionTemplates.add(t);
    }
    // This is the second character of the map, so kOtherIds needs at least two ids. It is the same
    // object as in charsInMap and not a copy: a change made through viewedChar is seen in the map
    // list as well.
    const auto viewed = GameScr::charsInMap.get(1);
    viewed->arrItemBody = ItemArray(kBodySlots);
    viewed->arrItemBody[kViewedBodySlot] = makeItem(1, 5, kViewedBodySlot);
    GameScr::viewedChar = viewed;
    // ---- timed effects
    for (sbyte type : kEffectTypes) {
        auto t = std::make_shared<EffectTemplate>();
        // The size is read before the push, so the first template gets id 0, the next 1, and the
        // id is also the index. An sbyte holds ids up to 127.
        t->id = static_cast<sbyte>(Effect::templates.size());
        t->type = type;
        t->name = "Effect " + std::to_string(t->id);
        Effect::templates.push_back(t);
    }
}

namespace {

// Dereferencing inside typeid gives the class of the object itself and not the pointer's declared
// type, provided the type has virtual functions. The spelling of name() depends on the compiler,
// so compare such texts only within one build.
template <typename T>
std::string nameOf(const std::shared_ptr<T>& p) {
    return p ? typeid(*p).name() : "none";
}

// An item of template 2, quantity 1, upgrade 0, not locked, listKind 3 and listIndex 4 gives "t2
// x1 +0 at 3/4". An empty slot gives "-", and a missing template "?" in place of its id.
std::string describe(const ItemPtr& it) {
    if (!it) return "-";
    return "t" + (it->template_ ? std::to_string(it->template_->id) : std::string("?")) + " x" +
           std::to_string(it->quantity) + " +" + std::to_string(it->upgrade) + (it->locked ? " locked" : "") +
           " at " + std::to_string(it->listKind) + "/" + std::to_string(it->listIndex);
}

// Empty slots are written too, so the position of an item can be read from the text: three slots
// with one item in the middle start with " [-] [t". The leading space lets callers put a bare
// label in front.
std::string describe(const ItemArray& items) {
    std::string s;
    for (const auto& it : items) s += " [" + describe(it) + "]";
    return s;
}

// Only the size of the bag appears here. The contents of bag, box and body are printed by
// snapshot() for the own character alone, so a change to another character's worn items does not
// show.
std::string describe(const Char& c) {
    return std::to_string(c.charId) + " " + c.name + " hp " + std::to_string(c.hp) + " lv " +
           std::to_string(c.level) + " xu " + std::to_string(c.xu) + " at " + std::to_string(c.x) + "," +
           std::to_string(c.y) + " bag " + std::to_string(c.arrItemBag.size());
}

}  // namespace

// Entries open with their own line break, which lets later code extend the last line when there is
// more to tell. Some objects appear in several passes under different labels, matched by their id.
// Tests compare the whole text, so a changed label, order or separator changes it even when the
// world is the same.
std::string WorldFixture::snapshot() {
    std::string s = "screen " + nameOf(GameCanvas::currentScreen) + "\ndialog " + nameOf(GameCanvas::currentDialog);
    // Reads myCharInstance and not myChar(), which build() relies on to supply a character; a
    // world without an own character is reported as "none".
    s += "\nme " + (Char::myCharInstance ? describe(*Char::myCharInstance) : std::string("none"));
    // A null entry among the characters is printed as "none". For monsters, NPCs and ground items
    // below a null entry is skipped and shows only as a missing line.
    for (const auto& c : GameScr::charsInMap) s += "\nchar " + (c ? describe(*c) : std::string("none"));
    for (const auto& m : GameScr::mobs)
        if (m)
            s += "\nmob " + std::to_string(m->mobId) + " t" + std::to_string(m->templateId) + " hp " +
                 std::to_string(m->hp) + "/" + std::to_string(m->maxHp) + " at " + std::to_string(m->x) + "," +
                 std::to_string(m->y) + " status " + std::to_string(m->status);
    // An NPC is passed to describe() as a Char. The template's name is put in front because
    // build() sets only template and position on the NPC itself.
    for (const auto& n : GameScr::npcs)
        if (n) s += "\nnpc " + (n->template_ ? n->template_->name : std::string("?")) + " " + describe(*n);
    for (const auto& it : GameScr::itemsOnGround)
        if (it)
            s += "\nground " + std::to_string(it->itemMapID) + " t" +
                 (it->template_ ? std::to_string(it->template_->id) : std::string("?")) + " at " +
                 std::to_string(it->x) + "," + std::to_string(it->y) + " status " + std::to_string(it->status);
    if (Char::myCharInstance) s += "\nme yen " + std::to_string(Char::myCharInstance->yen);
    for (const auto& m : GameScr::mobs)
        if (m)
            s += "\nmob " + std::to_string(m->mobId) + " element " + std::to_string(m->element) + " boss " +
                 std::to_string(m->levelBoss) + " damage " + std::to_string(m->damageHp) + "/" +
                 std::to_string(m->damageMp);
    // std::to_string on a comparison prints 1 or 0, so the text tells whether a picture is set but
    // not which one.
    for (const auto& it : GameScr::itemsOnGround)
        if (it)
            s += "\nground " + std::to_string(it->itemMapID) + " others " + std::to_string(it->othersFlag) +
                 " picture " + std::to_string(it->picture != nullptr);
    // Only the number of lines is printed, so replacing the text of a chat line leaves the
    // snapshot unchanged.
    for (const auto& tab : ChatManager::getInstance()->tabs)
        if (tab) s += "\nchat " + tab->name + " lines " + std::to_string(tab->lines.size());
    s += "\nchat unread party " + std::to_string(ChatManager::partyUnread) + " clan " +
         std::to_string(ChatManager::clanUnread) + " names " + std::to_string(ChatManager::getInstance()->unreadNames.size());
    if (const auto& me = Char::myCharInstance) {
        s += "\nbag" + describe(me->arrItemBag) + "\nbox" + describe(me->arrItemBox) + "\nbody" +
             describe(me->arrItemBody);
        s += "\nme luong " + std::to_string(me->luong) + " hp regen " + std::to_string(me->hpRegen);
    }
    s += "\npotions " + std::to_string(GameScr::hpPotionCount) + "/" + std::to_string(GameScr::mpPotionCount);
    s += "\nwork upgrade [" + describe(GameScr::upgradeSlotItem) + "] main [" + describe(GameScr::mainSlotItem) +
         "] refine" + describe(GameScr::refineSlots) + " materials" + describe(GameScr::materialSlots) + " work" +
         describe(GameScr::workSlots) + " effect " + std::to_string(GameScr::resultEffect != nullptr);
    s += "\ntemplates mob " + std::to_string(Mob::arrMobTemplate.size()) + " item " +
         std::to_string(ItemTemplates::templates.size());
    s += "\nlogin " + SelectServerScr::account + " / " + SelectServerScr::pendingAccount;
    // ---- own numbers and characters' looks
    const auto looks = [](const Char& c) {
        // The four riding flags are written without separators: "1000" means that only isRidingA
        // is set. Skills are given as two counts, vSkill before vSkillFight, and a missing mobMe
        // as "none".
        std::string t = std::to_string(c.charId) + " max " + std::to_string(c.maxHp) + "/" + std::to_string(c.maxMp) +
                        " mp " + std::to_string(c.mp) + " regen " + std::to_string(c.hpRegen) + "/" +
                        std::to_string(c.mpRegen) + " parts " + std::to_string(c.head) + "," + std::to_string(c.body) +
                        "," + std::to_string(c.leg) + "," + std::to_string(c.weapon) + " pk " +
                        std::to_string(c.typePk) + "/" + std::to_string(c.pkPoint) + " clan " + c.clanName + "/" +
                        std::to_string(c.clanRole) + " slot13 " + std::to_string(c.accessory2TemplateId) +
                        " status " + std::to_string(c.status) + " pet " +
                        (c.mobMe ? std::to_string(c.mobMe->templateId) : std::string("none")) + " riding " +
                        std::to_string(c.isRidingA) + std::to_string(c.isRidingB) + std::to_string(c.isRidingC) +
                        std::to_string(c.isRidingAOff) + " luong " + std::to_string(c.luong) + " box " +
                        std::to_string(c.xuInBox) + " skills " + std::to_string(c.vSkill.size()) + "/" +
                        std::to_string(c.vSkillFight.size()) + " points " + std::to_string(c.skillPoints) + "/" +
                        std::to_string(c.potentialPoints);
        // One mark for each mount slot, "m" for filled and "-" for empty; which item it is does
        // not appear.
        for (const auto& it : c.arrItemMounts) t += it ? " m" : " -";
        return t;
    };
    if (Char::myCharInstance) s += "\nlooks me " + looks(*Char::myCharInstance);
    for (const auto& c : GameScr::charsInMap)
        if (c) s += "\nlooks " + looks(*c);
    // ---- timed effects, social lists and NPC status
    const auto effects = [](const Char& c) {
        // An effect reads as template id, start, length and parameter: template 2 started at 1000
        // for 5000 with parameter 30 gives " 2@1000+5000/30". An effect that is null or has no
        // template gives " -", so the count and order stay visible. The start time is printed as
        // stored, so equal texts need equal clock values.
        std::string t = std::to_string(c.charId) + " effects";
        for (const auto& e : c.vEff)
            t += e && e->template_ ? " " + std::to_string(e->template_->id) + "@" + std::to_string(e->timeStart) + "+" +
                                         std::to_string(e->timeLength) + "/" + std::to_string(e->param)
                                   : " -";
        // The two lock flags are joined as well: "10" stands for moveLocked set and actionLocked
        // not set.
        return t + " locks " + std::to_string(c.moveLocked) + std::to_string(c.actionLocked) + " invisible " +
               std::to_string(c.isInvisible) + " server " + std::to_string(c.serverX) + "," +
               std::to_string(c.serverY);
    };
    if (Char::myCharInstance) s += "\ntimed " + effects(*Char::myCharInstance);
    for (const auto& c : GameScr::charsInMap)
        if (c) s += "\ntimed " + effects(*c);
    // Counts Effect2::effectList only; screenEffectList, which clear() empties as well, has no
    // entry in the text.
    s += "\nkeys locked " + std::to_string(Char::isKeyLocked) + " flash " + std::to_string(GameCanvas::isFlashing) +
         "/" + std::to_string(GameCanvas::flashTimer) + " world effects " + std::to_string(Effect2::effectList.size());
    const auto names = [](const MyVector<std::shared_ptr<Friend>>& list) {
        std::string t;
        for (const auto& f : list) t += f ? " " + f->name + "/" + std::to_string(f->type) : " -";
        return t;
    };
    s += "\nfriends" + names(GameScr::friends) + "\nenemies" + names(GameScr::enemies) + "\nrequests" +
         names(GameScr::friendRequests);
    s += "\nparty";
    for (const auto& p : GameScr::partyMembers)
        s += p ? " " + std::to_string(p->charId) + (p->flag ? " locked" : "") : " -";
    s += "\nfinder";
    for (const auto& p : GameScr::partyFinderList)
        s += p ? " " + p->name + "/" + std::to_string(p->level) + "/" + std::to_string(p->memberCount) : " -";
    s += "\nlist row " + std::to_string(GameScr::listSelected);
    for (const auto& n : GameScr::npcs)
        if (n) s += "\nnpc status " + std::to_string(n->status);
    s += "\nlanterns " + std::to_string(GameScr::lanterns.size()) + " loading " +
         std::to_string(GameCanvas::isLoading.load()) + " notice " + std::to_string(InfoDlg::isShow) + " " +
         InfoDlg::title;
    // Without a game screen the line is left out and not printed as zeros, so a screen made
    // between two snapshots adds lines to the second.
    if (GameScr::instance)
        s += "\ncountdown " + std::to_string(GameScr::instance->countdownSeconds) + " from " +
             std::to_string(GameScr::instance->countdownStart);
    // ---- other characters and the own progress
    const auto progress = [](const Char& c) {
        // Move points and targets are given as counts and skillPaint as set or not, so swapping
        // one target for another does not show here.
        std::string t = std::to_string(c.charId) + " exp " + std::to_string(c.exp) + "/" +
                        std::to_string(c.expExtra) + " yen " + std::to_string(c.yen) + " die " +
                        std::to_string(c.dieX) + "," + std::to_string(c.dieY) + " server " +
                        std::to_string(c.serverX) + "," + std::to_string(c.serverY) + " dir " +
                        std::to_string(c.dir) + " steps " + std::to_string(c.vMovePoints.size()) + " targets " +
                        std::to_string(c.attackMobs.size()) + "/" + std::to_string(c.attackChars.size()) +
                        " paint " + std::to_string(c.skillPaint != nullptr);
        // Printed only while a teleport is set. It then needs at least three elements, since those
        // at 1 and 2 are read; the element at 0 is not part of the text.
        if (c.teleport) t += " teleport " + std::to_string((*c.teleport)[1]) + "," + std::to_string((*c.teleport)[2]);
        return t;
    };
    if (Char::myCharInstance) s += "\nprogress me " + progress(*Char::myCharInstance);
    for (const auto& c : GameScr::charsInMap)
        if (c) s += "\nprogress " + progress(*c);
    s += "\nrevive party " + std::to_string(Char::isAReviveParty) + " wait " + std::to_string(Char::isWaitMapChange);
    auto& store = platform::store();
    // The records come in the order in which keys() returns them. A key for which get() yields no
    // value prints like one with an empty value.
    for (const auto& key : store.keys()) s += "\nrecord " + key + " = " + store.get(key).value_or("");
    // ---- trade, party, friends, duels, challenge lists and quests
    const auto duel = [](const Char& c) {
        // charFocus does not own its target, so it has to be locked before use. "none" stands both
        // for no focus and for a character that no longer exists.
        return std::to_string(c.charId) + " duel " + std::to_string(c.testCharId) + "/" + std::to_string(c.testCharId2) +
               " mark " + std::to_string(c.duelResultMark) + " focus " +
               (c.charFocus.lock() ? std::to_string(c.charFocus.lock()->charId) : std::string("none")) + " effect2 " +
               std::to_string(c.effectPaint2 != nullptr);
    };
    if (const auto& me = Char::myCharInstance) {
        // The own quest id is printed even without a running task. When taskMaint is set, its id,
        // step, count and number of steps continue the same line, and each order then gets a line
        // of its own.
        s += "\nduel me " + duel(*me) + "\nquest " + std::to_string(me->taskId);
        if (const auto& t = me->taskMaint)
            s += " " + std::to_string(t->taskId) + " step " + std::to_string(t->step) + " count " +
                 std::to_string(t->count) + " of " + std::to_string(t->stepNames.size());
        for (const auto& o : me->vTaskOrder)
            if (o) s += "\norder " + std::to_string(o->taskId) + " " + std::to_string(o->count) + "/" + std::to_string(o->maxCount);
    }
    for (const auto& c : GameScr::charsInMap)
        if (c) s += "\nduel " + duel(*c);
    // The label "countdown" occurs twice: this one is GameCanvas::countdownTicks, the earlier one
    // the seconds and start of the game screen.
    s += "\ncountdown " + std::to_string(GameCanvas::countdownTicks) + " list focus " + std::to_string(Char::isListFocus);
    // Friends, requests and party members were listed one by one above. The arena and ranking
    // lists appear only as counts, so a change within an entry of theirs is not seen.
    s += "\nsocial friends " + std::to_string(GameScr::friends.size()) + " requests " +
         std::to_string(GameScr::friendRequests.size()) + " party " + std::to_string(GameScr::partyMembers.size()) +
         " arena " + std::to_string(GameScr::arenaList.size()) + " ranking " + std::to_string(GameScr::rankingList.size());
    // isTradeOpen is a static, yet it is printed only when a game screen exists, because the rest
    // of the line comes from that screen. The traded items are not part of the text.
    if (const auto& scr = GameScr::instance)
        s += "\ntrade " + std::to_string(GameScr::isTradeOpen) + " " + std::to_string(scr->tradeState) + "/" +
             std::to_string(scr->tradePartnerState) + " coins " + std::to_string(scr->tradeCoins) + "/" +
             std::to_string(scr->tradePartnerCoins) + " focus " + std::to_string(scr->pendingFocusCharId) + "/" +
             std::to_string(scr->savedFocusCharId);
    return s;
}
