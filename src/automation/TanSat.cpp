/*
 * Ties the fight to the place where update was called: each execute call either handles the own
 * death, runs one round of looting and attacking there, or heads back.
 */
#include "automation/TanSat.h"

#include "actors/Char.h"
#include "actors/Mob.h"
#include "gamescreen/GameScr.h"
#include "world/TileMap.h"

void TanSat::update(int templateId, int mobId_) {
    resetPlace();
    // Zone and map are taken from the current position, so call update only after arriving.
    zoneId = TileMap::zoneID;
    mobTemplateId = templateId;
    mobId = mobId_;
    mapId = TileMap::mapID;
}

std::string TanSat::ToString() const {
    const std::string state = GameScr::autoReviveMode ? "Bật" : "Tắt";
    if (mobTemplateId == -1) return "Tàn sát + HS lượng: " + state;
    return "Tàn sát: " + Mob::getTemplateName(mobTemplateId) + " + HS lượng: " + state;
}

void TanSat::execute() {
    if (isDead(*Char::myChar())) {
        handleDeath(true);
        return;
    }
    if (TileMap::mapID == mapId && TileMap::zoneID == zoneId) {
        basicStep();
        pickItems11();
        pickPotions();
        pickType27Items();
        attackMobs(mobTemplateId, mobId);
    } else {
        goToMapZone(mapId, zoneId, -1, -1);
    }
}
