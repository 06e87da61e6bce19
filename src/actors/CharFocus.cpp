#include "actors/Char.h"
#include "actors/Npc.h"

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
