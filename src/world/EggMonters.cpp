#include "world/EggMonters.h"

#include "actors/Mob.h"
#include "gamescreen/GameScr.h"

EggMonters::EggMonters(int x, int y) : x(x), y(y) {
    const auto& list = GameScr::mobs.raw();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->templateId == Mob::EGG_TEMPLATE) {
            mob = it->get();
            break;
        }
}
