#pragma once
#include <cstdint>
#include <memory>

#include "framework/Types.h"
#include "world/Effect2.h"

class Char;
class EffectCharPaint;

// An animation of the effect table played at a map position or on a character.
class ServerEffect : public Effect2 {
public:
    std::shared_ptr<EffectCharPaint> eff;  // GameScr::effectTable at the effect id; null: none
    int frameIndex = 0;
    int x = 0;
    int y = 0;
    int dir = 1;  // 1 as drawn, -1 mirrored
    std::shared_ptr<Char> c;  // the character it plays on, null for a map position
    short loopCount = 0;      // passes still to play
    int64_t endTime = 0;      // 0: loop mode

    // A new effect appended to Effect2::effectList: on the character, at a point, facing dir.
    static void addServerEffect(int id, const std::shared_ptr<Char>& c, int loops);
    static void addServerEffect(int id, int x, int y, int loops);
    static void addServerEffect(int id, int x, int y, int loops, sbyte dir);
};
