#include <memory>
#include <utility>
#include <string>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "platform/Threads.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/ItemTemplate.h"

namespace {
constexpr int kHpPotionType = 16, kMpPotionType = 17;
constexpr int kPotionEffectTemplate = 21;  // an HP potion still working
constexpr int64_t kCharRequestInterval = 500;

bool bagHoldsType(const Char& me, int type) {
    for (const auto& item : me.arrItemBag)
        if (item && item->template_ && item->template_->type == type) return true;
    return false;
}

// The notice when no potion of the type was used: the level is too low for the one in the bag,
// or the bag holds none (not said while auto-fire runs).
void potionNotice(const Char& me, int type, const std::string& outOf) {
    if (bagHoldsType(me, type))
        InfoMe::addInfo(mResources::levelTooLowForItem);
    else if (GameScr::autoFireState != 1)
        InfoMe::addInfo(outOf);
}
}  // namespace

void GameScr::requestCharThrottled(int charId) {
    const int64_t now = mSystem::currentTimeMs();
    if (now - lastCharRequestTime < kCharRequestInterval) return;
    lastCharRequestTime = now;
    Service::getInstance().requestReviveChar(charId);
}

void GameScr::checkType16ItemNotice() {
    auto me = Char::myChar();
    const int64_t now = mSystem::currentTimeMs();
    for (const auto& e : me->vEff)
        if (e && e->template_ && e->template_->id == kPotionEffectTemplate && e->timeLeft(now) > 1) return;
    if (me->useItemOfType(kHpPotionType)) return;
    potionNotice(*me, kHpPotionType, mResources::outOfHp);
}

void GameScr::useMpPotion() {
    auto me = Char::myChar();
    if (me->useItemOfType(kMpPotionType)) return;
    potionNotice(*me, kMpPotionType, mResources::outOfMp);
}

void GameScr::sleepOnLock(int ms) {
    std::unique_lock<std::mutex> lock(lockObject.mutex());
    isWaitingOnLock = true;
    struct Done {
        ~Done() { isWaitingOnLock = false; }
    } done;
    // Nothing pulses the lock, but a wait may still wake early: it lasts its full time.
    const int64_t until = platform::nowMs() + ms;
    for (int64_t left = ms; left > 0; left = until - platform::nowMs()) {
        platform::waitReleasingWorld(lockObject, lock, left);
        if (platform::currentStopToken().stop_requested()) throw platform::Stopped{};
    }
}

bool GameScr::isEquipmentEmpty() {
    for (const auto& item : Char::myChar()->arrItemBody)
        if (item) return false;
    return true;
}

// ---- the own character's information

void GameScr::sortOwnSkills() {
    auto& skills = Char::myChar()->vSkill.raw();
    const auto templateId = [](const std::shared_ptr<Skill>& s) -> int {
        return s && s->template_ ? s->template_->id : 0;
    };
    // A swap whenever a later skill has a smaller template id than the one now in front.
    for (size_t a = 0; a + 1 < skills.size(); ++a)
        for (size_t b = a + 1; b < skills.size(); ++b)
            if (templateId(skills[b]) < templateId(skills[a])) std::swap(skills[a], skills[b]);
}

void GameScr::requestSkillShortcuts() {
    for (const char* key : {"KSkill", "OSkill", "CSkill"}) Service::getInstance().requestStoredRecord(key);
}

void GameScr::fetchSkillShortcuts() { requestSkillShortcuts(); }
