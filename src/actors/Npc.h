#pragma once
#include <memory>
#include <vector>

#include "actors/Char.h"

class NpcTemplate;

// A non-player character of the map.
class Npc : public Char {
public:
    // Templates by id; replaced whole by the map-template data.
    static inline std::vector<std::shared_ptr<NpcTemplate>> arrNpcTemplate;

    std::shared_ptr<NpcTemplate> template_;

    // Clears the quest mark of every NPC of the map; the next update sets the marks again.
    static void clearTaskMarks();
};
