#pragma once
#include <cstdint>
#include <memory>

#include "framework/Types.h"
#include "world/Effect2.h"

class Char;
class EffectCharPaint;

// An animation of the effect table played at a map position or on a character, for a number
// of passes or until a time. A world effect.
class ServerEffect : public Effect2 {
public:
    static constexpr int kFlashEffectId = 120;  // ending it ends the screen flash

    std::shared_ptr<EffectCharPaint> eff;  // GameScr::effectTable at the effect id
    int frameIndex = 0;
    int x = 0;  // followed from the character at every paint when there is one
    int y = 0;
    int dir = 1;              // 1 as drawn, -1 mirrored
    std::shared_ptr<Char> c;  // the character it plays on, null for a map position
    short loopCount = 0;      // passes still to play; 0 plays once, like 1
    int64_t endTime = 0;      // ms since 1970 until which it loops; 0: counted passes

    // A new effect appended to Effect2::effectList: on the character, at a point, facing dir.
    // An id outside the effect table (or a slot without an animation) adds none.
    static void addServerEffect(int id, const std::shared_ptr<Char>& c, int loops);
    static void addServerEffect(int id, int x, int y, int loops);
    static void addServerEffect(int id, int x, int y, int loops, sbyte dir);
    // On the character, looping until now + seconds.
    static void addServerEffectTimed(int id, const std::shared_ptr<Char>& c, int64_t seconds);

    void update() override;
    void paint(mGraphics& g) override;

private:
    // The effect of that id with its animation, or null when the table has none.
    static std::shared_ptr<ServerEffect> make(int id);
    void end();
};
