#pragma once
#include <memory>

class Char;
class EffectCharPaint;
class Mob;

// One effect animation playing on a monster or a character hit by a skill.
class EffectPaint {
public:
    int index = 0;  // the current frame
    std::shared_ptr<Mob> targetMob;
    std::shared_ptr<Char> targetChar;
    std::shared_ptr<EffectCharPaint> effCharPaint;  // null: nothing is drawn
    bool isStarted = false;  // the first-frame actions on the target are done

    // The small image of the current frame; -1 when there is none.
    int getImageId() const;
};
