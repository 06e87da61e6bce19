#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"

class DataSkillEff;
class mGraphics;

// Every actor of the map (characters, NPCs, monsters): carries the skill-effect animations
// attached to it.
class MainObject {
public:
    virtual ~MainObject() = default;

    // The attached animations, in the order they were added.
    MyVector<std::shared_ptr<DataSkillEff>> effects;

    // Attaches animation id for duration ms (-1: repeat without end, pausing pause ms after
    // each pass; 0: one pass). An animation with that id already attached is refreshed
    // instead: new end time, pause and play mode, same frame position.
    void addEffect(short id, int64_t duration, int pause, bool overhead);
    // Advances every animation and drops the finished ones; then drops them all for a dead
    // character (kind 0, status 14) or a monster that is gone (kind 1, status 0).
    void updateEffects(sbyte kind, int status);
    // The back pieces (first pass) or front pieces (second pass) of every animation, at (x, y),
    // or at (x, y + height + 4) for an animation drawn above the actor.
    void paintEffectsFirst(mGraphics& g, int x, int y, int height);
    void paintEffectsSecond(mGraphics& g, int x, int y, int height);
    // The height the monster painter hands to the second pass.
    int getOverheadOffset() const { return 0; }

    // The ten costume values; the base ignores them.
    virtual void setCostumeEffects(const std::vector<short>& values) { (void)values; }
};
