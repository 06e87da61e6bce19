/*
 * Starts the animation of a skill. useSkillPaint decides whether the skill may start and charges
 * the own character for it, then setSkillPaint stores the paint and rewinds it.
 */
#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "automation/Code.h"
#include "framework/mSystem.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"

void Char::setSkillPaint(const std::shared_ptr<SkillPaint>& paint, int variant) {
    skillPaint = paint;
    skillPaintVariant = variant;
    // The frame and the three sprites start over, so nothing of the previous skill is carried into
    // the new one.
    skillPaintFrame = 0;
    skillSprite0.reset();
    skillSprite1.reset();
    skillSprite2.reset();
    skillSprite0Frame = skillSprite0Dx = skillSprite0Dy = 0;
    skillSprite1Frame = skillSprite1Dx = skillSprite1Dy = 0;
    skillSprite2Frame = skillSprite2Dx = skillSprite2Dy = 0;
}

void Char::useSkillPaint(const std::shared_ptr<SkillPaint>& paint, int variant) {
    // The automation plays its skills with Skill::show.
    if (Code::currentTask) return;
    if (isMe) {
        if (const auto s = mySkill) {
            const int64_t now = mSystem::currentTimeMs();
            // A refused skill leaves the running animation, mana and lastTimeUse untouched.
            if (now - s->lastTimeUse < s->coolDown) {
                s->paintCanNotUseSkill = true;
                return;
            }
            s->lastTimeUse = now;
            // Mana stops at 0: 5 left with a cost of 8 gives 0, not -3.
            mp = mp - s->manaUse < 0 ? 0 : mp - s->manaUse;
        }
        if (paint) playSkillSound(*paint);
    } else if (paint && isCharInCamera(*this)) {
        playSkillSound(*paint);
    }
    setSkillPaint(paint, variant);
}
