#include "actors/Char.h"
#include "actors/SkillPaint.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"

void Char::setSkillPaint(const std::shared_ptr<SkillPaint>& paint, int variant) {
    skillPaint = paint;
    skillPaintVariant = variant;
    skillPaintFrame = 0;
    skillSprite0.reset();
    skillSprite1.reset();
    skillSprite2.reset();
    skillSprite0Frame = skillSprite0Dx = skillSprite0Dy = 0;
    skillSprite1Frame = skillSprite1Dx = skillSprite1Dy = 0;
    skillSprite2Frame = skillSprite2Dx = skillSprite2Dy = 0;
}
