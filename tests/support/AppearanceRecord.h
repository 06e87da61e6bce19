#pragma once
// A plain character appearance record, as another character enters the map with it (command 3
// after the id): no clan, visible, the class's default parts, no pet, no timed effects, no look
// overrides, no costume layers (all ten -1, as a server sends them: a record that stops before
// them gives layer 0 everywhere, which hides the body) and no extra layer. Without GoogleTest:
// the play script sends it too.
#include <string>

#include "support/MessageBuilder.h"

struct AppearanceRecord {
    std::string name;
    int x = 0, y = 0;
    int hp = 300, maxHp = 300;
    int level = 10;
    int classId = 1;
    int gender = 1;
    int head = 23;

    MessageBuilder& appendTo(MessageBuilder& b) const {
        b.utf("").boolean(false).byte(0).byte(classId).byte(gender).i16(head).utf(name);
        b.i32(hp).i32(maxHp).byte(level);
        b.i16(-1).i16(-1).i16(-1).byte(-1);  // default weapon, body and leg; no pet
        b.i16(x).i16(y).i16(0).i16(0);       // position, regeneration
        b.byte(0);                           // no timed effects
        b.boolean(false).boolean(false);     // flags: not main, not untouchable
        for (int i = 0; i < 4; ++i) b.i16(-1);
        for (int i = 0; i < 10; ++i) b.i16(-1);  // costume layers
        b.i16(-1);                                // extra layer
        return b;
    }
};
