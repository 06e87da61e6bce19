/*
 * Handles the cool-down of one skill level, its icon and the playing of its animation. show stamps
 * lastTimeUse, from which isCoolingDown and paint work out the time left, and then turns the
 * target lists in Auto into hit entries on the own character. Those lists must therefore be filled
 * before show is called.
 */
#include "actors/Skill.h"

#include <algorithm>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "automation/Auto.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "ui/Lightning.h"
#include "world/EPosition.h"
#include "world/EffectPaint.h"

namespace {

constexpr int kIconSize = 18;
constexpr int kMaxChainTargets = 6;  // further targets the bolt runs through

// Where the entry's target stands; null for an entry without one.
std::shared_ptr<EPosition> targetPosition(const EffectPaint& e) {
    if (e.targetMob) return std::make_shared<EPosition>(e.targetMob->x, e.targetMob->y);
    if (e.targetChar) return std::make_shared<EPosition>(e.targetChar->x, e.targetChar->y);
    return nullptr;
}

}  // namespace

bool Skill::isCoolingDown(int64_t extra) const {
    // With coolDown 1000 and extra 100, a skill used 1050 ms ago still counts as cooling down.
    return mSystem::currentTimeMs() - lastTimeUse < static_cast<int64_t>(coolDown) + extra;
}

std::string Skill::getCoolDownText() const {
    const int s = coolDown / 1000, r = coolDown % 1000;
    if (r == 0) return std::to_string(s);
    if (r % 100 == 0) return std::to_string(s) + "." + std::to_string(r / 100);
    return std::to_string(s) + "." + Res::twoDigits(r / 10);
}

void Skill::paint(int x, int y, mGraphics& g) {
    if (template_) SmallImage::drawSmallImage(g, template_->iconId, x, y, 0, StaticObj::VCENTER_HCENTER);
    const int64_t elapsed = mSystem::currentTimeMs() - lastTimeUse;
    if (elapsed >= coolDown) {
        paintCanNotUseSkill = false;
        return;
    }
    // A clock that stepped back must not divide by a cool-down of 0.
    if (coolDown <= 0) return;
    g.setColor(0x000000, 0.5f);
    // h is the part already uncovered: 500 ms into a cool-down of 1000 gives 9, so the lower 9 of
    // the 18 pixels stay dark.
    const int h = static_cast<int>(elapsed * kIconSize / coolDown);
    g.fillRect(x - kIconSize / 2, y - kIconSize / 2 + h, kIconSize, kIconSize - h);
}

void Skill::show(int variant) {
    auto me = Char::myChar();
    // Time and flag are set before the early returns, so the cool-down starts even when there is
    // no animation to play.
    lastTimeUse = mSystem::currentTimeMs();
    paintCanNotUseSkill = true;
    if (!template_) return;
    auto sp = GameScr::skillPaints.get(template_->paintedId());
    if (!sp) return;
    me->setSkillPaint(sp, variant);

    // One hit entry per target, the monsters first.
    const auto effect = GameScr::effectTable.get(sp->hitEffectId - 1);
    me->effectPaints.clear();
    for (const auto& mob : Auto::targetMobs) {
        auto e = std::make_shared<EffectPaint>();
        e->effCharPaint = effect;
        e->targetMob = mob;
        me->effectPaints.push_back(e);
    }
    for (const auto& c : Auto::targetChars) {
        auto e = std::make_shared<EffectPaint>();
        e->effCharPaint = effect;
        e->targetChar = c;
        me->effectPaints.push_back(e);
    }
    // A bolt needs two ends; a single target gets its hit entry only.
    if (me->effectPaints.size() < 2) return;

    // A chain bolt from the first target through the next ones.
    auto start = targetPosition(*me->effectPaints[0]);
    if (!start) return;
    Lightning::Points points;
    // Entry 0 is the bolt's start, so up to 6 more follow: 10 entries give last 6, and 3 entries
    // give last 2.
    const int last = std::min(static_cast<int>(me->effectPaints.size()) - 1, kMaxChainTargets);
    for (int i = 1; i <= last; ++i)
        if (auto p = targetPosition(*me->effectPaints[static_cast<size_t>(i)])) points.add(p);
    Lightning::addLightning(points, start, true, me->getClassColor());
}
