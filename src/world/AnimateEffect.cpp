/*
 * Moves and draws the snow or grass particles that fill the view. The constructor scatters them
 * around the camera, update advances them one step per call, and paint turns them into screen
 * positions. Particle positions are tenths of a pixel while the camera is in whole pixels, so
 * camera values are multiplied by 10 when a particle is placed and positions divided by 10 when
 * compared or drawn. The pictures and frame strips are static: the first effect that needs them
 * makes them and later ones reuse them.
 */
#include "world/AnimateEffect.h"

#include <algorithm>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Res.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/FrameImage.h"

namespace {

// A start column on a 5 px grid from 20 px left of the view to about 15 px past its right edge.
int randomX() { return Res::random((GameCanvas::w + 40) / 5) * 50 + GameScr::cameraX * 10 - 200; }

}  // namespace

AnimateEffect::AnimateEffect(sbyte type, bool flag, int count, int extra)
    : type(type), flag(flag), count(count), extra(extra) {
    // Must come first: the strips below are cut from these pictures.
    loadImages();
    if (type == SNOW && !snowFrames) snowFrames = std::make_shared<FrameImage>(imgSnow, 5, 5);
    if (type == GRASS && !grassFrames) grassFrames = std::make_shared<FrameImage>(imgGrass, 16, 10);
    const int made = type == GRASS ? 10 : std::max(count, 0);
    for (int i = 0; i < made; ++i) {
        Position p;
        p.x = randomX();
        p.y = Res::random(GameCanvas::h / 5) * 50 + GameScr::cameraY * 10 - 200;
        p.layer = Res::random(type == SNOW ? 3 : 4);
        // Always a multiple of 4, so paintGrass can split the period into four equal parts.
        p.framePeriod = Res::random(3) * 4 + 16;
        p.vx = Res::randomRange(-1, 1);
        // A random starting tick keeps the blades from turning in step.
        p.frameTick = Res::random(p.framePeriod);
        particles.add(p);
    }
}

void AnimateEffect::loadImages() {
    if (!imgSnow) imgSnow = GameCanvas::loadImage("/u/tuyet");
    if (!imgGrass) imgGrass = GameCanvas::loadImage("/u/cobay");
}

// Grass with a count of 4 runs 4 of its 10 particles, with a count of 30 all 10. A negative count
// makes the loops run zero times.
int AnimateEffect::runCount() const { return std::min(count, particles.size()); }

// With cameraX at 600, layer 2 shifts by 0, layer 1 by 100 and layer 0 by 200 pixels.
int AnimateEffect::parallaxShift(int layer) { return GameScr::cameraX * (2 - layer) * 20 / 120; }

void AnimateEffect::update() {
    if (type == SNOW) updateSnow();
    else if (type == GRASS) updateGrass();
}

// Only place and layer are drawn anew; vx, framePeriod and frameTick carry on.
void AnimateEffect::respawn(Position& p) const {
    p.x = randomX();
    p.y = (GameScr::cameraY + Res::random(GameCanvas::h / 5) * 5 - GameCanvas::halfH) * 10;
    p.layer = Res::random(type == SNOW ? 3 : 4);
}

void AnimateEffect::wrapX(Position& p) {
    const int s = parallaxShift(p.layer);
    // The view plus 10 px on either side, in tenths. With w = 320, an unshifted flake at -11 px
    // comes back at 329, just inside the right limit of 330.
    const int span = GameCanvas::w * 10 + 200;
    if (p.x / 10 + s < GameScr::cameraX - 10) p.x += span;
    if (GameScr::cameraX + GameCanvas::w + 10 < s + p.x / 10) p.x -= span;
}

void AnimateEffect::updateSnow() {
    const int n = runCount();
    for (int i = 0; i < n; ++i) {
        Position& p = particles.raw()[static_cast<size_t>(i)];
        // Nearer layers move faster: layer 0 falls 0.5 px per update, layer 2 falls 1.5 px.
        const int a = p.layer + 1;
        p.x += 2 * a;
        p.y += 5 * a;
        if (p.y / 10 > p.layer * 30 + GameScr::cameraY + GameCanvas::h - 90) respawn(p);
        // Also needed right after a respawn, because randomX ignores the parallax shift.
        wrapX(p);
    }
}

void AnimateEffect::updateGrass() {
    const int n = runCount();
    for (int i = 0; i < n; ++i) {
        Position& p = particles.raw()[static_cast<size_t>(i)];
        p.x += p.vx * 10;
        p.y += 10;
        if (++p.frameTick >= p.framePeriod) p.frameTick = 0;
        const int px = p.x / 10;
        // The floor depends on the layer: layer 0 ends 120 px above the bottom of the view, layer
        // 3 at the bottom itself. Sideways, a blade may drift half a view out before it is
        // replaced.
        if (p.y / 10 > p.layer * 40 + GameScr::cameraY + GameCanvas::h - 120 ||
            px < GameScr::cameraX - GameCanvas::halfW || px > GameScr::cameraX + GameCanvas::w + GameCanvas::halfW)
            respawn(p);
    }
}

void AnimateEffect::paint(mGraphics& g) {
    if (type != GRASS && type != SNOW) return;
    // Drawn in screen coordinates; the context is handed back as it came.
    const int tx = g.getTranslateX(), ty = g.getTranslateY();
    g.translate(-tx, -ty);
    if (type == GRASS) paintGrass(g);
    else paintSnow(g);
    g.translate(tx, ty);
}

void AnimateEffect::paintGrass(mGraphics& g) {
    if (!grassFrames) return;
    const int n = runCount();
    for (int i = 0; i < n; ++i) {
        const Position& p = particles.raw()[static_cast<size_t>(i)];
        const int quarter = p.framePeriod / 4;
        // With a period of 20, ticks 0 to 4 show frame 0 and ticks 15 to 19 show frame 3.
        const int f = quarter > 0 ? p.frameTick / quarter : 0;
        grassFrames->drawFrame(f, p.x / 10 - GameScr::cameraX, p.y / 10 - GameScr::cameraY, 0,
                               mGraphics::HCENTER | mGraphics::VCENTER, g);
    }
}

void AnimateEffect::paintSnow(mGraphics& g) {
    if (!snowFrames) return;
    const int n = runCount();
    for (int i = 0; i < n; ++i) {
        const Position& p = particles.raw()[static_cast<size_t>(i)];
        if (p.layer <= 0) continue;  // the farthest flakes move but never show
        // The layer doubles as the frame index.
        snowFrames->drawFrame(p.layer, p.x / 10 + parallaxShift(p.layer) - GameScr::cameraX,
                              p.y / 10 - GameScr::cameraY, mGraphics::FLIP_HORIZONTAL, 0, g);
    }
}
