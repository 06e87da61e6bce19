#include "actors/Npc.h"

#include "gamescreen/GameScr.h"

void Npc::clearTaskMarks() {
    for (const auto& npc : GameScr::npcs) {
        if (!npc) continue;
        npc->effectPaint2.reset();
        npc->effectPaint2Frame = -1;
    }
}
