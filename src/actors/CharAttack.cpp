#include "actors/Char.h"
#include "actors/SkillPaint.h"
#include "framework/Sound.h"
#include "framework/VardoUtil.h"

namespace {
// The attack sound of a class; -1 for none.
int skillSoundOf(int classId, int skillPaintId) {
    switch (classId) {
        case 0:
            return 19;
        case 1: {
            constexpr int sounds[] = {20, 29, 30};
            return sounds[VardoUtil::randomInt(3)];
        }
        case 2:
            return 21;
        case 3:
            return 22;
        case 4: {
            constexpr int sounds[] = {23, 26, 33};
            return sounds[VardoUtil::randomInt(3)];
        }
        case 5:
            return skillPaintId == 41 ? 31 : skillPaintId == 45 ? 32 : 24;
        case 6:
            return 25;
        default:
            return -1;
    }
}
}  // namespace

void Char::playSkillSound(const SkillPaint& sp) {
    const int sound = skillSoundOf(classId(), sp.id);
    if (sound >= 0) Sound::play(sound, isMe ? 0.8f : 0.4f);
}

void Char::updateSkillPaint() {}
void Char::sendPosition() {}
void Char::restoreAttackSkill() {}
void Char::setAttack() {}
