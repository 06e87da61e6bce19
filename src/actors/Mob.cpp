#include "actors/Mob.h"

#include "actors/MobTemplate.h"
#include "net/Service.h"

Mob::Mob(short mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind, int templateId,
         int element, int hp, int level, int maxHp, short x, short y, sbyte status, sbyte levelBoss, bool isBoss,
         bool removeWhenDead)
    : hp(hp),
      maxHp(maxHp),
      x(x),
      y(y),
      status(status),
      xFirst(x),
      yFirst(y),
      mobId(mobId),
      isDisable(isDisable),
      isDontMove(isDontMove),
      isFire(isFire),
      isIce(isIce),
      isWind(isWind),
      templateId(templateId),
      pointX(x),
      pointY(y),
      element(element),
      levelBoss(levelBoss),
      level(static_cast<short>(level)),
      isBoss(isBoss),
      removeWhenDead(removeWhenDead) {
    // Each template's images are asked for once, by its first monster.
    auto t = getTemplate();
    if (t && !t->imgs) {
        t->imgs.emplace();
        Service::getInstance().requestMobImage(templateId);
    }
}

std::shared_ptr<MobTemplate> Mob::getTemplate() const {
    if (templateId < 0 || templateId >= static_cast<int>(arrMobTemplate.size())) return nullptr;
    return arrMobTemplate[static_cast<size_t>(templateId)];
}
