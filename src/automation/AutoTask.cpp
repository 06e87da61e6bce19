/*
 * Plays the quests numbered 0 to 12 for the character, one small action per call. A living
 * character is first prepared (food, sorting, equipment, potential points), then supplied with
 * food, and only then moved on by the branch for its current quest and step; a dead one is revived
 * instead. Little is remembered between calls: each one reads the quest, bag, body and box again,
 * so work that needs several stages, such as fetching an item and wearing it, is spread over
 * successive calls. Requests go out through Service and are followed by a wait that lets go of the
 * world lock, so the next call decides from whatever has changed by then.
 */
#include "automation/AutoTask.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "automation/CLock.h"
#include "automation/Code.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Threads.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace {

constexpr int kBoxNpc = 5, kFoodNpc = 4, kUpgradeNpc = 6;
constexpr int kFoodShop = 9, kBoxPanel = 4;
constexpr int kStartFood = 23;      // the first tier's food, which quest 3 asks for
constexpr int kStoneType = 26;      // upgrade stones
constexpr int kHomeMap = 27;
constexpr int kSortEveryMs = 9999;  // a sort goes out once more than this has passed
constexpr int kPanelWaitMs = 5000;
constexpr int kFriendRequests = 4;  // per map, while the friend list is not empty

// Nothing pulses these: a wait on them lasts its full time.
platform::Monitor& sleepLock() {
    static platform::Monitor m;
    return m;
}
platform::Monitor& signalLock() {
    static platform::Monitor m;
    return m;
}

// Waits on the monitor with the world lock released, so slot numbers and list contents read before
// the call may be out of date after it. The check at the end turns a stop request into Stopped,
// which keeps a stopped thread from going on to send the requests that follow the wait.
void waitOn(platform::Monitor& m, int ms) {
    const std::stop_token token = platform::currentStopToken();
    std::unique_lock lock(m.mutex());
    platform::waitReleasingWorld(m, lock, ms, token);
    if (token.stop_requested()) throw platform::Stopped{};
}

int64_t now() { return mSystem::currentTimeMs(); }

// Returns the slot of the first match, which is the number the item requests take, so empty slots
// are skipped but still counted: with slot 0 empty and the food in slots 1 and 2 the result is 1.
// -1 means not found and must be tested before it is used as an index.
int indexOf(const ItemArray& items, int templateId) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->template_ && items[i]->template_->id == templateId) return static_cast<int>(i);
    return -1;
}

int indexOfType(const ItemArray& items, int type) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->template_ && items[i]->template_->type == type) return static_cast<int>(i);
    return -1;
}

bool alive(const Char& c) { return c.hp > 0 && c.status != Char::STATUS_DEAD && c.status != Char::STATUS_DYING; }

// The current quest's step; -1 without a quest.
int questStepOf(const Char& c) { return c.taskMaint ? c.taskMaint->step : -1; }

bool isOneOf(int v, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

// Each test relies on the ones above having failed: level 35 is not below 30 but is below 40, so
// it gets {30, 26, 3}. Levels below 10 and from 130 up share the first row, which is why the last
// return covers 50 to 129 only.
AutoTask::Tier AutoTask::tierOf(int level) {
    if (level < 10 || level >= 130) return {1, 23, 0};
    if (level < 20) return {10, 24, 1};
    if (level < 30) return {20, 25, 2};
    if (level < 40) return {30, 26, 3};
    if (level < 50) return {40, 27, 4};
    return {50, 29, 28};
}

// Gives an item template id. Classes 5 and 6 share one weapon, and a class without a row, 0
// included, gets the quest item; prepare therefore tests for class 0 before it asks.
int AutoTask::classWeapon(int classId) {
    switch (classId) {
        case 1: return 94;
        case 2: return 65;
        case 3: return 99;
        case 4: return 109;
        case 5:
        case 6: return 119;
        default: return kQuestItem;
    }
}

int AutoTask::boxWeapon(int classId) {
    switch (classId) {
        case 4: return 67;
        case 1: return 40;
        case 6: return 85;
        case 3: return 58;
        default: return 0;
    }
}

// The remembered map and zone are dropped first, so a task started again does not head for the
// place of its last run. The weapon kind later decides which map and NPC startMapStep visits.
void AutoTask::update(const std::string& weaponKind_, int levelLimit_) {
    resetPlace();
    weaponKind = weaponKind_;
    levelLimit = levelLimit_;
}

std::string AutoTask::ToString() const {
    std::string s = "Auto nhiệm vụ: " + weaponKind;
    if (levelLimit != -1) s += " < or = " + std::to_string(levelLimit);
    return s;
}

void AutoTask::sleep(int ms) { waitOn(sleepLock(), ms); }
void AutoTask::waitSignal(int ms) { waitOn(signalLock(), ms); }

// Walks to the nearest NPC of the template on this map; with both flags false that is all it does.
// Without such an NPC nothing is sent and the caller is not told, so its following wait still
// runs. The option goes only with the menu action; the confirmation carries -1 in its place.
void AutoTask::goToNpc(int npcTemplateId, bool sendMenu, bool sendConfirm, int menu, int option) {
    const auto npc = Char::findNearestNpcByTemplate(npcTemplateId);
    if (!npc) return;
    Char::moveTo(npc->x, npc->y);
    if (sendMenu) Service::getInstance().requestNpcMenuAction(0, npcTemplateId, menu, option);
    if (sendConfirm) Service::getInstance().requestNpcMenuConfirm(npcTemplateId, menu, -1);
}

// Does not report whether the panel's contents came within the 5 seconds, so callers must look at
// the list again afterwards.
void AutoTask::requestAndWait(int panel) {
    Service::getInstance().requestPanel(panel);
    CLock::waitFor(panel, kPanelWaitMs);
}

void AutoTask::execute() {
    const auto me = Char::myChar();
    if (alive(*me)) {
        // The switches are static and shared with the other tasks. Setting them on each living
        // step keeps monsters of rank 1 and 2 from being chosen, whatever was switched on before.
        Actions::attackElite = false;
        Actions::attackBoss = false;
        prepare();
        supply();
        return;
    }
    handleDeath(true);
    sleep(500);
    // From quest 9 on the character goes back to map 27 after a death, unless it is already on 1,
    // 72 or 27: in quest 10 a death on map 46 leads back, in quest 8 it does not.
    if (me->taskId > 8 && !isOneOf(TileMap::mapID, {1, 72, kHomeMap})) returnToMap27();
}

// ---- preparation and supply

void AutoTask::prepare() {
    const auto me = Char::myChar();
    const Tier tier = tierOf(me->level);
    auto& service = Service::getInstance();

    // Only the effect of the current tier counts as fed. At level 25 that is effect 2, so food 25
    // is used even while the effect of a lower tier still runs.
    bool fed = false;
    for (int i = 0; i < me->vEff.size(); ++i) {
        const auto e = me->vEff.get(i);
        fed = fed || (e && e->template_ && e->template_->id == tier.foodEffect);
    }
    if (const int food = indexOf(me->arrItemBag, tier.food); !fed && food >= 0) service.requestUseItem(food);

    // The time is noted when the request goes out, so about 100 steps pass between two sorts. An
    // empty box list sends nothing and leaves its timer alone, so the box sort goes out as soon as
    // the list has been filled.
    if (now() - lastBagSortTime > kSortEveryMs) {
        service.requestBagSort();
        lastBagSortTime = now();
    }
    if (now() - lastBoxSortTime > kSortEveryMs && !me->arrItemBox.empty()) {
        service.requestBoxSort();
        lastBoxSortTime = now();
    }

    // Without a quest the step is -1 and fails the step tests below. Step 0 of quest 2 is left out
    // on purpose, because questStep itself takes the quest item out and puts it to use there.
    const int q = me->taskId, step = questStepOf(*me);
    if ((q >= 3 && q <= 7) || (q == 2 && step >= 1) || (q == 8 && (step == 0 || step == 1)))
        fetchAndWear(kQuestItem, 1000, 500, 400);
    // A character without a class has no class weapon: its 194 comes off for the start-map step.
    if (q >= 9 && !GameScr::isUpgradeOpen && me->classId() != 0) fetchAndWear(classWeapon(me->classId()), 200, 0, 1000);

    // Must be set before supply reaches basicStep, whose potion step also deals with food. The
    // value is the tier's starting level, for example 30 at level 35.
    Char::isAFood = true;
    Char::aFoodValue = tier.tier;
    spendPotentialPoints();
}

// Takes one stage per call: an item already worn needs nothing, one in the bag is used, and one in
// the box is only moved to the bag, to be worn on a later call. The results are not checked here;
// if a request had no effect, the next call finds the item where it was and tries again.
void AutoTask::fetchAndWear(int templateId, int wearMs, int killMs, int boxMs) {
    const auto me = Char::myChar();
    if (indexOf(me->arrItemBody, templateId) >= 0) return;
    if (const int bag = indexOf(me->arrItemBag, templateId); bag >= 0) {
        Service::getInstance().requestUseItem(bag);
        sleep(wearMs);
        return;
    }
    // Away from a village the way to the box starts with killSelf. When no box NPC is on the map
    // afterwards the call ends below, and a later step picks up from there. A killMs of 0 skips
    // the pause.
    if (!Char::isVillageMap()) {
        Code::killSelf();
        if (killMs > 0) sleep(killMs);
    }
    if (!Char::findNearestNpcByTemplate(kBoxNpc)) return;
    goToNpc(kBoxNpc, false, false, 0, 0);
    // An empty list is taken as not loaded yet, so a box that really is empty is asked for on each
    // visit. The lookup has to come after the wait, since the wait is what lets the list fill.
    if (me->arrItemBox.empty()) requestAndWait(kBoxPanel);
    if (const int box = indexOf(me->arrItemBox, templateId); box >= 0) {
        Service::getInstance().requestItemBoxToBag(box);
        sleep(boxMs);
    }
}

void AutoTask::spendPotentialPoints() {
    const auto me = Char::myChar();
    const int cls = me->classId();
    // Nothing here lowers potentialPoints, so the one-second gap keeps the next step, about 100 ms
    // later, from spending the same points twice. Classes other than 1, 3 and 6 keep their points.
    if (now() - lastAddPointTime < 1000 || !isOneOf(cls, {1, 3, 6}) || me->potentialPoints <= 0) return;
    const int cap = me->level <= 10 ? 35 : 50;
    // Points are held back during step 1 of quest 9, because step 2 is the one that waits for them
    // to be spent.
    if (me->level > 10 && me->taskId == 9 && questStepOf(*me) == 1) return;
    const int constitution = me->potentials[2];
    // Fills potential 2 up to the cap first. At level 10 with 30 there and 8 points, 5 go in now;
    // once it stands at 35 the other 3 go to potential 3 for class 6 or potential 0 for classes 1
    // and 3. Past the cap this count would be negative, but the branch below replaces it.
    int potential = 2, count = std::min(me->potentialPoints, cap - constitution);
    if (constitution >= cap) {
        potential = cls == 6 ? 3 : 0;
        count = me->potentialPoints;
    }
    Service::getInstance().requestAddPoint(potential, count);
    lastAddPointTime = now();
    sleep(100);
}

// True means only that a purchase was sent and waited for, not that the food arrived. The call
// that first asks for the shop list returns false even if the list comes in, so the purchase is
// made by a later call.
bool AutoTask::buyFood(int templateId, int count, bool quietWait) {
    if (!Char::findNearestNpcByTemplate(kFoodNpc)) return false;
    goToNpc(kFoodNpc, false, false, 0, 0);
    const auto& shop = GameScr::foodShop2Items;
    if (!shop || shop->empty()) {
        requestAndWait(kFoodShop);
        return false;
    }
    const int entry = indexOf(*shop, templateId);
    if (entry < 0) return false;
    Service::getInstance().requestBuyItem(kFoodShop, entry, count);
    // The quiet wait uses a monitor that nothing pulses and so lasts the full 4 seconds.
    if (quietWait)
        waitSignal(4000);
    else
        CLock::waitGeneral(4000);
    sleep(1000);
    return true;
}

void AutoTask::supply() {
    const auto me = Char::myChar();
    const Tier tier = tierOf(me->level);
    const int q = me->taskId, step = questStepOf(*me);
    // Food is needed from quest 3 on, except while quest 3 has not been accepted: then the step
    // goes straight on, so that questStep can talk to the NPC first.
    if (q >= 3 && indexOf(me->arrItemBag, tier.food) < 0 && !(q == 3 && !me->taskMaint)) {
        if (!Char::isVillageMap()) {
            Code::killSelf();
            return;
        }
        // A false result ends the step, so no potion or quest work is done until a purchase has
        // been sent. Two are bought at a time.
        if (!buyFood(tier.food, 2, q == 3 && step == 0)) return;
    }
    basicStep();
    questStep();
}

// ---- the quest steps

template <class F>
void AutoTask::atMap(int map, F action) {
    // A negative map means there is nowhere to go. A call either travels or acts, not both, so the
    // action waits for a later step that starts on the right map. It runs before atMap returns,
    // which is why the lambdas may capture the caller's locals by reference.
    if (map < 0) return;
    if (TileMap::mapID == map)
        action();
    else
        goToMapZone(map, -1, -1, -1);
}

// Sends only the confirmation of the given menu row, without a menu action before it;
// openQuestMenu does the opposite. The wait in both gives the quest step time to change, as the
// next call would otherwise send the same thing again.
void AutoTask::talk(int menu) {
    goToNpc(GameScr::getTaskNpcId(), false, true, menu, 0);
    waitSignal(1000);
}

void AutoTask::openQuestMenu() {
    goToNpc(GameScr::getTaskNpcId(), true, false, 0, 0);
    waitSignal(1000);
}

void AutoTask::fight(int templateId) { attackMobs(templateId, -1); }

// The quest and step are read once at the top and may be stale after a wait, so a branch does its
// action and returns instead of carrying on into the next quest step.
void AutoTask::questStep() {
    const auto me = Char::myChar();
    const int q = me->taskId, s = questStepOf(*me), n = GameScr::getTaskNpcId(), m = GameScr::getTaskMapId();
    const bool none = !me->taskMaint;
    const auto talkHere = [&](int k) { atMap(m, [&] { talk(k); }); };
    const auto openHere = [&] { atMap(m, [&] { openQuestMenu(); }); };
    // Quests 3 to 12 are all accepted the same way, by confirming row 0 at the task NPC on its
    // map. Quests 0 and 1 have their own opening below, without travel.
    if (none && q >= 3 && q <= 12) {
        talkHere(0);
        return;
    }
    switch (q) {
        case 0: {
            if (none) {
                goToNpc(n, false, true, 0, 0);
                sleep(200);
            } else if (s == 6) {
                goToNpc(n, true, false, 0, 0);
                waitSignal(2000);
            } else {
                // The menu entry to talk; without one nothing is sent.
                if (n < 0 || n >= static_cast<int>(Npc::arrNpcTemplate.size())) return;
                const auto t = Npc::arrNpcTemplate[static_cast<size_t>(n)];
                if (!t) return;
                int entry = -1;
                // The first row whose leading text matches wins. For NPC 12 only "Talk" counts;
                // for the others the Vietnamese text does too.
                for (size_t i = 0; i < t->menu.size() && entry < 0; ++i) {
                    const auto& row = t->menu[i];
                    if (!row.empty() && (row[0] == "Talk" || (n != 12 && row[0] == "Nói chuyện")))
                        entry = static_cast<int>(i);
                }
                if (entry < 0) return;
                goToNpc(n, true, false, entry, 0);
                waitSignal(500);
            }
            return;
        }
        // Only the menu row differs between the steps, and step 5 opens the quest menu instead.
        // There is no travel here, so away from the NPC nothing is sent.
        case 1:
            if (none) talk(0);
            else if (s == 0 || s == 2) talk(1);
            else if (s == 1 || s == 4) talk(0);
            else if (s == 3) talk(2);
            else if (s == 5) openQuestMenu();
            return;
        case 2:
            if (none) return;
            if (s == 0) {
                // Uses the quest item if it is in the bag; otherwise this call only brings it over
                // from the box and the next one uses it.
                if (const int bag = indexOf(me->arrItemBag, kQuestItem); bag >= 0) {
                    Service::getInstance().requestUseItem(bag);
                    waitSignal(1000);
                } else {
                    goToNpc(kBoxNpc, true, false, 0, 0);
                    if (const int box = indexOf(me->arrItemBox, kQuestItem); box >= 0)
                        Service::getInstance().requestItemBoxToBag(box);
                    sleep(1000);
                }
            } else if (s == 1) {
                fight(0);
            } else if (s == 2) {
                openQuestMenu();
            }
            return;
        case 3:
            if (s == 0) {
                // Buys two when the bag holds no start food and one when it does, since supply may
                // already have bought some in this same step.
                buyFood(tierOf(me->level).food, indexOf(me->arrItemBag, kStartFood) < 0 ? 2 : 1, true);
            } else if (s == 1) {
                if (const int bag = indexOf(me->arrItemBag, kStartFood); bag >= 0) {
                    Service::getInstance().requestUseItem(bag);
                    waitSignal(1000);
                } else {
                    goToNpc(kFoodNpc, true, false, 0, 0);
                    sleep(1000);
                    // Looked up only after the pause, because the list may be filled or replaced
                    // while the world lock is released. It can still be null, which gives -1 and
                    // no purchase.
                    const auto& shop = GameScr::foodShop2Items;
                    const int entry = shop ? indexOf(*shop, kStartFood) : -1;
                    if (GameScr::isFoodShop2Open && entry >= 0) {
                        Service::getInstance().requestBuyItem(kFoodShop, entry, 2);
                        waitSignal(1000);
                    }
                }
            } else if (s == 2) {
                atMap(m, [&] { fight(1); });
            } else if (s == 3) {
                atMap(m, [&] { fight(2); });
            } else if (s == 4) {
                openHere();
            }
            return;
        case 4:
            // The first step is fought on a fixed map, the later ones on the map the task names.
            // Ground items come before the fight, one per call, so dropped quest items are
            // collected between attacks.
            if (s == 0) atMap(23, [&] { fight(1); });
            else if (s == 1) atMap(m, [&] { pickQuestItems(); fight(3); });
            else if (s == 2) atMap(m, [&] { pickQuestItems(); fight(4); });
            else if (s == 3) openHere();
            return;
        case 5:
            if (s == 0) atMap(23, [&] { fight(1); });
            else if (s == 1) atMap(20, [&] { pickQuestItems(); fight(54); });
            else if (s == 2) openHere();
            return;
        case 6:
            if (s == 0) atMap(23, [&] { fight(-1); });
            else if (s >= 1 && s <= 3) atMap(m, [] {});
            else if (s == 4) openHere();
            return;
        case 7:
            if (s == 0) atMap(2, [&] { fight(-1); });
            else if (isOneOf(s, {1, 3, 4, 10, 12, 15})) talkHere(1);
            else if (isOneOf(s, {5, 6, 8, 9, 13, 14})) talkHere(2);
            else if (isOneOf(s, {2, 7, 11})) talkHere(0);
            else if (s == 16) openHere();
            return;
        case 8:
            if (s == 0) {
                atMap(2, [&] { fight(-1); });
            } else if (s >= 1 && s <= 3) {
                atMap(m, [&] {
                    goToNpc(n, true, false, 3, 0);
                    waitSignal(1000);
                });
            } else if (s == 4) {
                openHere();
            }
            return;
        case 9:
            // A character without a class goes through startMapStep first, whatever the step,
            // since the weapon lookups below depend on the class.
            if (me->classId() == 0) {
                startMapStep();
            } else if (s == 0) {
                atMap(72, [&] {
                    returnToMap27();
                    boxWeaponStep();
                });
            } else if (s == 1) {
                if (me->skillPoints > 0 && me->level > 10) skillPointStep();
                else atMap(28, [&] { fight(-1); });
            } else if (s == 2) {
                // While points are left nothing is done here, because prepare spends them at the
                // start of each step; the fight resumes once they are gone.
                if (me->potentialPoints <= 0) atMap(28, [&] { fight(-1); });
            } else if (s == 3) {
                openHere();
            }
            return;
        case 10:
            // The step selects the monster template directly: steps 0, 1 and 2 fight templates 5,
            // 6 and 7.
            if (s >= 0 && s <= 2) atMap(m, [&] { fight(5 + s); });
            else if (s == 3) openHere();
            return;
        case 11:
            if (s == 0) atMap(28, [&] { fight(-1); });
            else if (s == 1) friendStep();
            else if (s == 2) openHere();
            return;
        case 12:
            if (s == 0) {
                atMap(28, [&] { fight(-1); });
            } else if (s == 1) {
                // Adds up the worth of the stones in the bag, not their number: stones worth 30,
                // 30 and 20 reach the 80 that leads to the upgrade on map 22, while 79 still means
                // gathering on map 46.
                int recovery = 0;
                for (const auto& it : me->arrItemBag)
                    if (it && it->template_ && it->template_->type == kStoneType) recovery += it->getRecoveryValue(0);
                if (recovery >= 80)
                    atMap(22, [&] { upgradeStep(); });
                else
                    atMap(46, [&] {
                        pickItems11();
                        fight(-1);
                    });
            }
            return;
        default: return;
    }
}

// ---- the other steps

void AutoTask::friendStep() {
    // Visits both maps within a single step. The friend list is asked for again on each, because
    // addFriendsHere uses it to pass over characters already listed.
    for (const int map : {kHomeMap, 1}) {
        if (TileMap::mapID != map) {
            goToMapZone(map, -1, -1, -1);
            sleep(1000);
        }
        Service::getInstance().requestFriendList();
        sleep(1000);
        addFriendsHere();
    }
}

void AutoTask::addFriendsHere() {
    const auto screen = GameScr::getInstance();
    std::vector<std::shared_ptr<Char>> chars;  // the list may change while the lock is let go
    for (int i = 0; i < GameScr::charsInMap.size(); ++i)
        if (const auto c = GameScr::charsInMap.get(i)) chars.push_back(c);
    auto& service = Service::getInstance();
    // With no friends listed everyone on the map is asked at once, without a limit or pause.
    if (GameScr::friends.empty()) {
        for (const auto& c : chars) service.requestAddFriend(c->name);
        return;
    }
    // Counts requests sent, not characters looked at: with ten characters of whom three are
    // friends, four are asked and three are left for another visit.
    int sent = 0;
    for (const auto& c : chars) {
        if (sent >= kFriendRequests) return;
        if (!screen->isNotInFriendList(c->name)) continue;
        service.requestAddFriend(c->name);
        ++sent;
        sleep(500);
    }
}

// Makes one move per call, and a later stage is reached only when the earlier ones find nothing to
// move: the weapon from body to bag, the weapon into the upgrade slot, a stone into a material
// slot, and last the upgrade request.
void AutoTask::upgradeStep() {
    if (!Char::findNearestNpcByTemplate(kUpgradeNpc)) return;
    if (!GameScr::isUpgradeOpen) goToNpc(kUpgradeNpc, true, false, 0, 0);
    const auto me = Char::myChar();
    const int weapon = classWeapon(me->classId());
    auto& service = Service::getInstance();
    if (const int body = indexOf(me->arrItemBody, weapon); body >= 0) {
        service.requestItemBodyToBag(body);
        sleep(500);
        return;
    }
    if (const int bag = indexOf(me->arrItemBag, weapon); bag >= 0) {
        // The slot takes its reference before the bag entry is cleared, so the item keeps an owner
        // throughout. This changes only the local lists and sends nothing; the emptied entry is
        // skipped by the next lookup, which lets that call go on to the stones.
        GameScr::upgradeSlotItem = me->arrItemBag[static_cast<size_t>(bag)];
        me->arrItemBag[static_cast<size_t>(bag)] = nullptr;
        sleep(500);
        return;
    }
    auto& stones = GameScr::materialSlots;
    if (const int stone = indexOfType(me->arrItemBag, kStoneType); stone >= 0) {
        // A null entry marks a free material slot. The first one is filled, and with none free the
        // stone stays in the bag.
        const auto free = std::find(stones.begin(), stones.end(), nullptr);
        if (free == stones.end()) return;
        *free = me->arrItemBag[static_cast<size_t>(stone)];
        me->arrItemBag[static_cast<size_t>(stone)] = nullptr;
        return;
    }
    if (GameScr::upgradeSlotItem) service.requestItemUpgrade(GameScr::upgradeSlotItem, stones, GameScr::isUpgradeGoldMode);
}

void AutoTask::startMapStep() {
    const auto me = Char::myChar();
    // The quest item has to come off before the NPC is asked, so this is done ahead of any travel.
    if (const int worn = indexOf(me->arrItemBody, kQuestItem); worn >= 0) {
        Service::getInstance().requestItemBodyToBag(worn);
        sleep(1000);
    }
    // The defaults hold for any kind not named below. "kunai" gives map 72, NPC 10 and flag 0;
    // "cung" shares that map and NPC but keeps flag 1; "dao" stays with map 27 and NPC 11 and
    // changes only the flag, which is sent as the option of menu row 1.
    int map = kHomeMap, npc = 11, flag = 1;
    if (weaponKind == "kiem" || weaponKind == "tieu") map = 1, npc = 9;
    else if (weaponKind == "kunai" || weaponKind == "cung") map = 72, npc = 10;
    if (weaponKind == "kiem" || weaponKind == "dao" || weaponKind == "kunai") flag = 0;
    if (TileMap::mapID != map) {
        goToMapZone(map, -1, -1, -1);
        return;
    }
    goToNpc(npc, true, false, 1, flag);
    waitSignal(5000);
}

void AutoTask::returnToMap27() {
    if (TileMap::mapID != kHomeMap) {
        goToMapZone(kHomeMap, -1, -1, -1);
        sleep(1000);
    }
    // A map change can still be under way after the first pause, so up to 2 more seconds are
    // allowed before the box NPC is looked for on the current map.
    if (TileMap::mapID != kHomeMap) TileMap::waitMapChange(2000);
    goToNpc(kBoxNpc, true, false, 1, 0);
    sleep(1000);
    homeMap = kHomeMap;
}

// Works in stages like fetchAndWear, but does not look at the body: a weapon in the bag is used,
// and one in the box is moved to the bag for a later call to use.
void AutoTask::boxWeaponStep() {
    const auto me = Char::myChar();
    const int weapon = boxWeapon(me->classId());
    if (const int bag = indexOf(me->arrItemBag, weapon); bag >= 0) {
        Service::getInstance().requestUseItem(bag);
        waitSignal(1000);
        return;
    }
    if (!Char::isVillageMap()) {
        Code::killSelf();
        return;
    }
    if (!Char::findNearestNpcByTemplate(kBoxNpc)) return;
    goToNpc(kBoxNpc, false, false, 0, 0);
    if (me->arrItemBox.empty()) requestAndWait(kBoxPanel);
    if (const int box = indexOf(me->arrItemBox, weapon); box >= 0) {
        Service::getInstance().requestItemBoxToBag(box);
        sleep(400);
    }
}

void AutoTask::skillPointStep() {
    const int cls = Char::myChar()->classId();
    if (cls != 6 && cls != 3) return;
    // Spends one point per call, on skill 46 for class 6 and skill 19 for class 3; further points
    // follow on later steps.
    Service::getInstance().requestAddSkillPoint(cls == 6 ? 46 : 19, 1);
    waitSignal(1000);
}
