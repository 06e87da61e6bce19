#pragma once
#include <memory>
#include <vector>

#include "framework/Types.h"

class MobTemplate;

// A monster of the current map, or a pet that follows a character (mobId -1).
class Mob {
public:
    Mob(short mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind, int templateId,
        int element, int hp, int level, int maxHp, short x, short y, sbyte status, sbyte levelBoss, bool isBoss,
        bool removeWhenDead);

    // Templates by id.
    static inline std::vector<std::shared_ptr<MobTemplate>> arrMobTemplate;

    // The entry of arrMobTemplate at templateId, or null.
    std::shared_ptr<MobTemplate> getTemplate() const;

    int hp = 0;
    int maxHp = 0;
    int x = 0;
    int y = 0;
    int status = 0;
    int xFirst = 0;
    int yFirst = 0;
    short mobId = 0;
    bool isDisable = false;
    bool isDontMove = false;
    bool isFire = false;
    bool isIce = false;
    bool isWind = false;
    int templateId = 0;
    short pointX = 0;
    short pointY = 0;
    int element = 0;
    short levelBoss = 0;
    short level = 0;
    bool isBoss = false;
    bool removeWhenDead = false;
};
