#pragma once
#include <array>
#include <memory>

#include "framework/Types.h"

class Char;
class Arrowpaint;
class mGraphics;

// A skill's missile: flies from its owner's launch point to the owner's focus with an easing
// approach and runs the owner's attack when it arrives or its life runs out. Held by the owner
// in Char::arrow (at most one at a time).
class Arrow : public std::enable_shared_from_this<Arrow> {
public:
    // Direction bounds in degrees (counter-clockwise, y up): direction i spans
    // dirAngles[i]..dirAngles[i + 1]; 16 wraps to direction 0.
    static constexpr std::array<int, 18> dirAngles = {0,   15,  37,  52,  75,  105, 127, 142, 165,
                                                      195, 217, 232, 255, 285, 307, 322, 345, 370};
    // The image (0 along an axis, 1 off by 22.5 degrees, 2 diagonal) and drawing transform of
    // each direction; entries 16.. of frameOfDir continue the pattern and are never read.
    static constexpr std::array<sbyte, 25> frameOfDir = {0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0,
                                                         1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0};
    static constexpr std::array<int, 16> transformOfDir = {0, 0, 0, 7, 6, 6, 6, 2, 2, 3, 3, 4, 5, 5, 5, 1};
    static constexpr int kLaunchLife = 10;

    int life = 0;  // updates left
    int x = 0, y = 0;
    int targetX = 0, targetY = 0;        // the aim point of the last update
    int xRemainder = 0, yRemainder = 0;  // low bits of the easing sums
    std::weak_ptr<Char> owner;
    std::shared_ptr<Arrowpaint> arrowPaint;

    Arrow(const std::shared_ptr<Char>& owner, std::shared_ptr<Arrowpaint> arrowPaint);

    // One flight step; may finish the arrow.
    void update();
    void paint(mGraphics& g);
    // Ends the flight: the owner lets go of the arrow and runs its attack (the own character
    // also switches back to its attack skill).
    void finish();
    // The direction 0..15 of an angle in degrees; a bound shared by two directions belongs to
    // the lower one, anything outside 0..370 gives 0.
    static int findDirIndex(int angle);

private:
    // One axis of the easing step: jumps within 4 px, else moves by the shifted sum.
    static void ease(int& pos, int& remainder, int target, int shift);
};
