#pragma once
#include <string>

#include "framework/Types.h"

// One kind of timed effect, as the game data sends it.
class EffectTemplate {
public:
    sbyte id = 0;    // also its index into Effect::templates
    sbyte type = 0;  // the kind the consumers switch on
    int iconId = 0;  // small image of the effect's icon
    std::string name;
};
