/*
 * Moves and draws an item on the ground and lets another thread wait for a refused pick-up. A
 * dropped item starts at status 0, is lifted for a few frames, then rests and falls to its target;
 * setFlyTarget turns it into a flying item, which update removes once it has arrived. The waiting
 * side shares only pickLock and pickWaiting with the main thread.
 */
#include "world/ItemMap.h"

#include <algorithm>
#include <mutex>

#include "actors/Char.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {
constexpr int kFocusMarkIcon = 988;
constexpr int64_t kOldAfterMs = 14999;

// One step of a coordinate toward its target, clamped at the target.
void stepToward(int& v, int target, int step) {
    if (step == 0) v = target;
    if (v == target) return;
    v += step;
    if ((step > 0 && v > target) || (step < 0 && v < target)) v = target;
}
}  // namespace

ItemMap::ItemMap(int id, int templateId, int x, int y)
    : x(x),
      y(y),
      xEnd(x),
      yEnd(y),
      itemMapID(id),
      template_(ItemTemplates::get(static_cast<short>(templateId))),
      createdAt(mSystem::currentTimeMs()) {}

std::shared_ptr<ItemMap> ItemMap::dropFrom(int id, int templateId, int fromX, int fromY, int toX, int toY) {
    (void)fromX;  // the item pops up at its own column
    auto item = std::make_shared<ItemMap>(id, templateId, toX, fromY);
    item->yEnd = toY;
    item->vy = 5;
    item->status = 0;
    return item;
}

void ItemMap::update() {
    const sbyte s = status;
    // Tested before moving, so an arrived item is still there to be painted until the next update.
    // The caller must hold a share of the item, because this is still used after the list lets go
    // of it.
    if (s == STATUS_FLYING && x == xEnd && y == yEnd) {
        auto& list = GameScr::itemsOnGround.raw();
        list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& it) { return it.get() == this; }),
                   list.end());
        if (isFocused()) Char::myCharInstance->itemFocus.reset();
        return;
    }
    // The old status s decides: 0, -4 and -8 only count down, and the fourth frame, with s at -12,
    // ends the pop-up. Taking 12 from y keeps the height that paint showed through the negative
    // status, so the item does not jump before it falls.
    if (s <= 0) {
        status = static_cast<sbyte>(s - 4);
        if (s >= -124 && s <= -9) {
            status = STATUS_RESTING;
            y -= 12;
        }
    }
    if (s == STATUS_FLYING || s > 0) {
        stepToward(x, xEnd, vx);
        stepToward(y, yEnd, vy);
    }
}

void ItemMap::paint(mGraphics& g) {
    const int o = status < 0 ? status : 0;
    if (picture && picture->img) {
        g.drawImage(picture->img, x, y + o, mGraphics::HCENTER | mGraphics::BOTTOM);
        return;
    }
    if (!template_) return;
    SmallImage::drawSmallImage(g, template_->iconId, x, y + o, 0, mGraphics::HCENTER | mGraphics::BOTTOM);
    if (status != STATUS_FLYING && isFocused())
        SmallImage::drawSmallImage(g, kFocusMarkIcon, x, y - 20, 0, mGraphics::HCENTER | mGraphics::VCENTER);
}

void ItemMap::setFlyTarget(int toX, int toY) {
    xEnd = toX;
    yEnd = toY;
    status = STATUS_FLYING;
    // The shift rounds down: a distance of 10 gives steps of 2, a distance of 3 gives 0, which
    // jumps at once, and -3 gives -1.
    vx = (toX - x) >> 2;
    vy = (toY - y) >> 2;
}

bool ItemMap::isFocused() const {
    const auto& me = Char::myCharInstance;
    return me && me->itemFocus.get() == this;
}

// The comparison is strict, so an item counts as old from 15000 ms on.
bool ItemMap::isOld() const { return mSystem::currentTimeMs() - createdAt > kOldAfterMs; }

bool ItemMap::waitPickUp(int ms, std::stop_token st) {
    std::unique_lock<std::mutex> lock(pickLock.mutex());
    // Raised before the wait begins, since notifyPickUp does nothing while it is false.
    pickWaiting = true;
    const bool woken = platform::waitReleasingWorld(pickLock, lock, ms, st);
    pickWaiting = false;
    return woken;
}

void ItemMap::notifyPickUp() {
    if (!pickWaiting) return;
    {
        std::lock_guard<std::mutex> lock(pickLock.mutex());
        pickLock.pulseAll();
    }
    pickWaiting = false;
}
