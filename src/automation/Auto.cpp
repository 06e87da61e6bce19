#include "automation/Auto.h"

#include "actors/Char.h"
#include "automation/Code.h"

bool Auto::isDead(const Char& c) {
    return c.hp <= 0 || c.status == Char::STATUS_DYING || c.status == Char::STATUS_DEAD;
}

void Auto::resetPlace() {
    mapId = -1;
    zoneId = -1;
    Code::visitedZones.clear();
}
