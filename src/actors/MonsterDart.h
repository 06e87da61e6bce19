#pragma once
#include <memory>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "world/Arrow.h"
#include "world/Effect2.h"

class BuNhin;
class Char;
class Domsang;

// A monster's missile: homes on a character, or flies straight at a training dummy, and deals
// its blow on arrival. A world effect. Every dart in flight shares the level of the last
// character-aimed dart, the transform of the last homing move and one trail.
class MonsterDart : public Effect2 {
public:
    static constexpr short kSpeed = 0x3000;  // 12 px per move, in 1/1024 px
    static constexpr int kHitReach = 15;
    static constexpr int kMaxLife = 60;
    static constexpr int TARGET_CHAR = 0;
    static constexpr int TARGET_DUMMY = 1;

    static inline int level = 0;                               // set by fireAtChar only
    static inline MyVector<std::shared_ptr<Domsang>> trail;    // kept for the run
    static inline int transform = 0;                           // of the last homing move
    // The direction tables are the arrow's.
    static constexpr const auto& frameOfDir = Arrow::frameOfDir;
    static constexpr const auto& dirAngles = Arrow::dirAngles;
    static constexpr const auto& transformOfDir = Arrow::transformOfDir;
    static int findDirIndex(int angle) { return Arrow::findDirIndex(angle); }

    int angle = 0;  // heading in degrees, clockwise on the screen
    int vx = 0, vy = 0;  // in 1/1024 px per move
    short va = kSpeed;
    int x = 0, y = 0;
    int life = 0;  // counted up by each homing move and arrival test
    int damageHp = 0, damageMp = 0;
    int targetKind = TARGET_CHAR;
    std::shared_ptr<Char> c;
    std::shared_ptr<BuNhin> dummy;
    bool isBoss = false;  // drawn with the boss's own sprite; passed on to the hit
    int templateId = 0;
    int frame = 0;  // row of the dart sheet
    int index = 0;  // direction of the last homing move

    MonsterDart(int x, int y, std::shared_ptr<BuNhin> dummy);
    MonsterDart(int x, int y, bool isBoss, int templateId, int damageHp, int damageMp, std::shared_ptr<Char> c);

    // A new dart appended to Effect2::effectList.
    static void fireAtDummy(int x, int y, const std::shared_ptr<BuNhin>& dummy);
    static void fireAtChar(int x, int y, bool isBoss, short level, int templateId, int damageHp, int damageMp,
                           const std::shared_ptr<Char>& c);

    // The heading and the velocity along it.
    void setAngle(int a);
    // Turns the heading towards (dx, dy): straight onto it within 15 degrees, else by 15,
    // unless it is behind and near.
    void steer(int dx, int dy);
    // The homing move towards the target character's middle.
    void moveToTarget();

    void update() override;
    void paint(mGraphics& g) override;

    // A boss's dart sprite at a frame tick; -1 for none.
    static int bossImageId(int templateId, int tick);
};
