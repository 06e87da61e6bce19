/*
 * Plays table animations as world effects: the add functions build an effect through make and
 * append it to Effect2::effectList, update steps its frame and takes it off the list, and paint
 * draws the current frame. An effect runs either by counted passes or by the clock, depending on
 * whether endTime is set.
 */
#include "actors/ServerEffect.h"

#include <utility>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "world/EffectCharPaint.h"


std::shared_ptr<ServerEffect> ServerEffect::make(int id) {
    auto eff = GameScr::effectTable.get(id);
    if (!eff) return nullptr;
    auto e = std::make_shared<ServerEffect>();
    e->eff = std::move(eff);
    return e;
}

void ServerEffect::addServerEffect(int id, const std::shared_ptr<Char>& c, int loops) {
    auto e = make(id);
    if (!e) return;
    e->c = c;
    e->loopCount = static_cast<short>(loops);
    Effect2::effectList.add(e);
}

void ServerEffect::addServerEffect(int id, int x, int y, int loops) { addServerEffect(id, x, y, loops, 1); }

void ServerEffect::addServerEffect(int id, int x, int y, int loops, sbyte dir) {
    auto e = make(id);
    if (!e) return;
    e->x = x;
    e->y = y;
    e->dir = dir;
    e->loopCount = static_cast<short>(loops);
    Effect2::effectList.add(e);
}

void ServerEffect::addServerEffectTimed(int id, const std::shared_ptr<Char>& c, int64_t seconds) {
    auto e = make(id);
    if (!e) return;
    e->c = c;
    e->endTime = mSystem::currentTimeMs() + seconds * 1000;
    Effect2::effectList.add(e);
}

void ServerEffect::end() {
    Effect2::removeFrom(Effect2::effectList, this);
    if (eff->id == kFlashEffectId) GameCanvas::isFlashing = false;
}

void ServerEffect::update() {
    // With 3 frames, frameIndex goes 1, 2 and then 3, one past the end, which marks the pass as
    // over.
    const bool more = ++frameIndex < static_cast<int>(eff->frames.size());
    if (endTime != 0) {
        if (!more) frameIndex = 0;
        if (mSystem::currentTimeMs() > endTime) end();
    } else if (!more) {
        // The count drops before the test, so 2 gives two passes, while 0 and 1 both end after the
        // first.
        loopCount = static_cast<short>(loopCount - 1);
        if (loopCount <= 0) end();
        else frameIndex = 0;
    }
    // A character that left the map takes its effects with it.
    if (GameCanvas::gameTick % 11 == 0 && c && c != Char::myCharInstance && !GameScr::charsInMap.contains(c))
        Effect2::removeFrom(Effect2::effectList, this);
}

void ServerEffect::paint(mGraphics& g) {
    if (c) {
        x = c->x;
        y = c->y;
    }
    // After the last pass frameIndex stays at the frame count, so an effect painted once more
    // draws nothing.
    if (frameIndex < 0 || frameIndex >= static_cast<int>(eff->frames.size())) return;
    const auto& f = eff->frames[static_cast<size_t>(frameIndex)];
    // dir mirrors the horizontal offset along with the image: dx 5 at x 100 lands at 95 when dir
    // is -1.
    const int px = x + f.dx * dir, py = y + f.dy;
    if (!GameCanvas::isVisible(px, py)) return;
    SmallImage::drawSmallImage(g, f.imageId, px, py, dir == 1 ? 0 : mGraphics::FLIP_HORIZONTAL,
                               mGraphics::HCENTER | mGraphics::VCENTER);
}
