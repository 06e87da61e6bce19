#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "gamescreen/GameScr.h"

void Char::clearNpcFocus() {
    if (!isMe || !npcFocus) return;
    // The NPC's own character focus is its link back to the character that focused it.
    if (npcFocus->charFocus.get() == this) npcFocus->charFocus.reset();
    npcFocus.reset();
}

void Char::clearOtherFocus(int kind) {
    if (kind < 0 || kind > 3) return;
    if (kind != 0) mobFocus.reset();
    if (kind != 1) clearNpcFocus();
    if (kind != 2) charFocus.reset();
    if (kind != 3) itemFocus.reset();
}

void Char::updateOwnChar() {}

std::shared_ptr<Npc> Char::findNearestNpcByTemplate(int templateId) {
    const auto me = myChar();
    std::shared_ptr<Npc> nearest;
    int best = 0;
    for (const auto& npc : GameScr::npcs) {
        if (!npc || !npc->template_ || npc->template_->npcTemplateId != templateId) continue;
        const int d = distance(npc->x, npc->y, me->x, me->y);
        if (!nearest || d < best) {
            nearest = npc;
            best = d;
        }
    }
    return nearest;
}
