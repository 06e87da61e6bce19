/*
 * Draws a character riding a mount of kind A or B and adds the entries of its trail to vDomsang,
 * which Char::paint draws. Each painter picks a mount image and a bob from the status, the mount
 * level and the game tick, then draws the mount and over it the rider's body, head and layer 8.
 * Costume layers 1 and 0 take the place of the body and head images. The counters are members of
 * Char, so they last from one paint to the next. Char::paintBody calls the painters and catches
 * what the checked lookups throw.
 */
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

#include "actors/Char.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/Domsang.h"

namespace {
constexpr int kMountA1 = 485, kMountA2 = 524, kMountB1 = 443;
constexpr int kBottomCenter = mGraphics::BOTTOM | mGraphics::HCENTER;
constexpr int kTopCenter = mGraphics::TOP | mGraphics::HCENTER;

int tick() { return GameCanvas::gameTick; }
bool isStill(const Char& c) { return c.status == Char::STATUS_STAND || c.status == Char::STATUS_IDLE; }
bool isRunning(const Char& c) { return c.status == Char::STATUS_RUN || c.status == Char::STATUS_SWIM; }
int facingTransform(const Char& c) { return c.dir == 1 ? mGraphics::NO_TRANSFORM : mGraphics::FLIP_HORIZONTAL; }

// A negative index becomes a huge size_t, so it throws like one past the end instead of reading
// outside the list. Char::paintBody catches the throw and ends the body paint for that frame.
template <typename V>
const typename V::value_type& at(const V& v, int i) {
    return v.at(static_cast<size_t>(i));
}

// The standing bob of a rider: 1 late in every 20 ticks, or the pose 0 or 1 itself while one of
// the layers that follow the pose is on.
int standingBob(const Char& c) {
    const bool layered = c.costumeEff4 >= 0 || c.costumeEff8 >= 0 || c.costumeEff3 >= 0 || c.costumeEff1 >= 0 ||
                         c.costumeEff0 >= 0;
    if (layered && (c.pose == 0 || c.pose == 1)) return c.pose;
    // Tick 33 gives 33 % 20 = 13, so the bob is 1 for the seven ticks from 13 to 19 and 0 for the
    // other thirteen.
    return tick() % 20 > 12 ? 1 : 0;
}

// The rider's head y: y + the dy of the head image of pose 0 + the head offset - pose 0's head dy.
int riderHeadY(const Char& c, const Part* headPart) {
    // Pose 0 is the reference whatever the current pose is, so the head keeps its height on the
    // mount and moves with headDy and the caller's bob. Without a head part the dy counts as 0.
    const auto& ref = Char::partFrames[0][0];
    const int dy = headPart ? at(headPart->images, ref[0]).dy : 0;
    return c.y + dy + c.headDy - ref[2];
}

// The kind-A mount image; -1: none in this status.
int mountAImage(const Char& c, int mount, int level, int bob) {
    const bool jump = c.status == Char::STATUS_JUMP;
    if (mount == kMountA1) {
        if (level < 2) return jump ? 1711 : bob == 0 ? 1709 : 1710;
        if (jump || c.isMountDash) return 2057;
        return bob == 0 ? 2056 : 2055;
    }
    if (level < 2) return jump ? 2066 : bob == 0 ? 2064 : 2065;
    if (jump) return 2070;
    const int s = c.status;
    // From level 2 on these statuses and the jump have an image; -1 for the rest makes the caller
    // draw the rider without a mount.
    if (s == 1 || s == 2 || s == 4 || s == 6 || s == 10) return bob == 0 ? 2068 : 2069;
    return -1;
}
}  // namespace

void Char::paintRiderKindA(mGraphics& g, const Part* headPart) {
    const int mount = getMountTemplateId(), level = getMountLevel();
    const int t = facingTransform(*this);
    const bool jump = status == STATUS_JUMP;
    const int k = isStill(*this) ? standingBob(*this) : isRunning(*this) ? (tick() % 6 > 3 ? 1 : 0) : 0;
    const int image = mountAImage(*this, mount, level, k);
    if (image >= 0) SmallImage::drawSmallImage(g, image, x, jump ? y + 2 : y, t, kBottomCenter);
    // In a jump the head image alone is pulled 5 px back against the facing.
    const int h = jump ? -5 * dir : 0;
    // The dash images behind a fine 485 or the wings of a fine 524; the list steps on every paint
    // (a frame left from another list starts it again).
    std::optional<std::array<int, 3>> dash;
    std::optional<std::array<int, 12>> wings;
    if (mount == kMountA1 && level >= 3) dash = getTrailFramesA();
    if (mount == kMountA2 && level >= 2) wings = getTrailFramesA2();
    const int count = dash ? static_cast<int>(dash->size()) : wings ? static_cast<int>(wings->size()) : 0;
    if (mountExtraFrame < 0 || mountExtraFrame >= count) mountExtraFrame = 0;
    if (dash && status == STATUS_RUN)
        SmallImage::drawSmallImage(g, at(*dash, mountExtraFrame), dir == 1 ? x - 25 : x + 25, y - 2, t, kBottomCenter);
    const int s = status;
    const bool level4 = wings && level >= 4, upright = s == 1 || s == 2 || s == 4 || s == 6 || s == 10;
    if (level4 && (jump || upright)) {
        const int wing = at(*wings, mountExtraFrame);
        // One image is drawn twice, ahead of and behind the rider. The left side isn't an exact
        // mirror of the right: in a jump the front one goes to x + 13 or x - 12, so each side has
        // its own numbers.
        std::array<std::array<int, 2>, 2> places;
        if (jump) places = dir == 1 ? std::array{std::array{x + 13, y - 17}, std::array{x - 24, y + 2}}
                                    : std::array{std::array{x - 12, y - 17}, std::array{x + 25, y + 3}};
        else places = dir == 1 ? std::array{std::array{x + 15, y}, std::array{x - 27, y}}
                               : std::array{std::array{x - 15, y}, std::array{x + 27, y}};
        for (const auto& [wx, wy] : places) SmallImage::drawSmallImage(g, wing, wx, wy, t, kBottomCenter);
    }
    if (count > 0) mountExtraFrame = mountExtraFrame + 1 >= count ? 0 : mountExtraFrame + 1;

    // The rider: body, head, then layer 8; a fine 485 in its dash leans back.
    const int legHeight = SmallImage::getHeight(getLegImageRiding());
    const bool lean = mount == kMountA1 && level >= 2 && isMountDash && dir == 1;
    const int lx = lean ? -3 : 0, ly = lean ? -1 : 0;
    const int bodyImage = getBodyImageRiding();
    if (costumeEff1 >= 0) paintCostumeEff1World(g, x, y - 8);
    else SmallImage::drawSmallImage(g, bodyImage, x + bodyDx * dir + lx, y + k + bodyDy - legHeight - 8 + ly, t,
                                    kBottomCenter);
    const int headImage = getHeadImageRiding();
    if (costumeEff0 >= 0) paintCostumeEff0World(g, x, y - 8);
    else SmallImage::drawSmallImage(g, headImage, x + h + headDx * dir + lx, riderHeadY(*this, headPart) + k - 12 + ly,
                                    t, kTopCenter);
    paintCostumeEff8World(g, x, y - 8);
}

namespace {
// The images of one kind-B mount. run is indexed by mountBFrame, 0 to 3, and riderLift is how many
// px above y the rider's costume layers are placed.
struct MountB {
    int still0, still1;
    std::array<int, 4> run;
    int jump, fall, riderLift;
};

MountB mountBImages(const Char& c, int mount, int level) {
    if (mount == kMountB1 && level < 3) return {1712, 1713, c.mountRunFrames, 1716, 1717, 14};
    if (mount == kMountB1) return {2073, 2072, {2075, 2078, 2074, 2079}, 2077, 2076, 15};
    return {2047, 2048, {2050, 2053, 2049, 2052}, 2051, 2052, 15};
}
}  // namespace

void Char::paintRiderKindB(mGraphics& g, const Part* weaponPart, const Part* headPart) {
    const int mount = getMountTemplateId(), level = getMountLevel();
    const int t = facingTransform(*this);
    if (isStill(*this)) {
        // The bob is stored negated: frame 1 gives mountBBob -1, and as the rider is drawn at y -
        // mountBBob it sinks by 1 px while the mount stays at y.
        mountBFrame = standingBob(*this);
        mountBBob = -mountBFrame;
    } else if (isRunning(*this)) {
        const int r = tick() % 12;
        if (r < 4) {
            mountBFrame = 0;
        } else {
            // At r = 8 the frame is 2 and the bob 4, so mount and rider are drawn 4 px higher;
            // frames 1 and 3 lift them by 2.
            mountBFrame = r < 7 ? 1 : r < 10 ? 2 : 3;
            mountBBob = r < 7 ? 2 : r < 10 ? 4 : 2;
        }
    }
    // Pulls the body and head images back against the facing. The value stays in the member, where
    // paintRiderKindC reads it too.
    riderShiftX = dir * (status == STATUS_JUMP ? -5 : -3);
    const auto& p = at(partFrames, pose);
    // The weapon comes before the mount, so the mount covers it.
    if (weaponPart) {
        const PoseRow& r = p[3];
        const PartImage& img = at(weaponPart->images, r[0]);
        const int wy = y + img.dy - r[2] - 10;
        if (dir == 1) SmallImage::drawSmallImage(g, img.id, x + r[1] + img.dx, wy, 0, 0);
        else SmallImage::drawSmallImage(g, img.id, x - r[1] - img.dx, wy, mGraphics::FLIP_HORIZONTAL,
                                        mGraphics::TOP | mGraphics::RIGHT);
    }
    const MountB m = mountBImages(*this, mount, level);
    int image = -1, my = y;
    if (isStill(*this)) image = mountBFrame == 0 ? m.still0 : m.still1;
    else if (isRunning(*this)) image = at(m.run, mountBFrame), my = y - mountBBob;
    else if (status == STATUS_JUMP) image = m.jump;
    else if (status == STATUS_FALL) image = m.fall;
    if (image >= 0) SmallImage::drawSmallImage(g, image, x, my, t, kBottomCenter);
    // The eye of a fine 443.
    if (mount == kMountB1 && level >= 3 && GameScr::imgMat) {
        int ex, ey;
        if (status == STATUS_JUMP) {
            ex = dir == 1 ? x + 21 : x - 23;
            ey = y - 30;
        } else if (isRunning(*this)) {
            static constexpr std::array<int, 4> right = {-22, -23, -22, -23}, left = {-22, -23, -22, -22};
            ex = dir == 1 ? x + 21 : x - 24;
            ey = y + at(dir == 1 ? right : left, mountBFrame);
        } else {
            ex = dir == 1 ? x + 21 : x - 24;
            ey = dir == 1 ? y - 19 : y - 20;
        }
        // The source is a vertical strip of 3 by 3 px cells: eyeFrame 2 starts at y 6.
        g.drawRegion(GameScr::imgMat, 0, 3 * eyeFrame, 3, 3, 0, ex, ey, 0);
    }
    // The rider: body, head, then layer 8.
    const int m2 = dir == 1 ? -2 : 2;
    const int riderY = y - m.riderLift;
    const int legHeight = SmallImage::getHeight(getLegImageRiding());
    const int bodyImage = getBodyImageRiding();
    if (costumeEff1 >= 0) paintCostumeEff1World(g, x + m2, riderY);
    else SmallImage::drawSmallImage(g, bodyImage, riderShiftX + x + bodyDx * dir,
                                    y + bodyDy - legHeight - mountBBob - 9, t, kBottomCenter);
    const int headImage = getHeadImageRiding();
    if (costumeEff0 >= 0) paintCostumeEff0World(g, x + m2, riderY);
    else SmallImage::drawSmallImage(g, headImage, riderShiftX + x + headDx * dir,
                                    riderHeadY(*this, headPart) - mountBBob - 12, t, kTopCenter);
    paintCostumeEff8World(g, x + m2, riderY);
}

void Char::addTrailKindB() {
    if (getMountTemplateId() != kMountB1 || getMountLevel() < 2) return;
    // This moves the stored point itself, so a second call without a new point would add its pair
    // 5 px higher still.
    trailPoint1Y -= 5;
    const int near = dir == 1 ? 1 : -1, far = dir == 1 ? 4 : -4;
    vDomsang.add(std::make_shared<Domsang>(trailPoint1X + far, trailPoint1Y, 0));
    vDomsang.add(std::make_shared<Domsang>(trailPoint1X + near, trailPoint1Y, 0));
}

void Char::addTrailKindA() {
    if (getMountTemplateId() != kMountA2 || getMountLevel() < 2) return;
    // The tick test thins the trail: of the ticks 30 to 35 only 30 and 33 add a pair, one entry at
    // each trail point.
    if (!isRunning(*this) || tick() % 3 != 0) return;
    vDomsang.add(std::make_shared<Domsang>(trailPoint1X, trailPoint1Y, 1));
    vDomsang.add(std::make_shared<Domsang>(trailPoint2X, trailPoint2Y, 1));
}
