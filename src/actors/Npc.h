#pragma once
#include <memory>

#include "actors/Char.h"

class NpcTemplate;

// A non-player character of the map.
class Npc : public Char {
public:
    std::shared_ptr<NpcTemplate> template_;
};
