#pragma once
#include <memory>

#include "actors/Char.h"

class NpcTemplate;

// A non-player character of the map.
class Npc : public Char {
public:
    std::shared_ptr<NpcTemplate> template_;

    // Clears the quest mark of every NPC of the map; the next update sets the marks again.
    static void clearTaskMarks();
};
