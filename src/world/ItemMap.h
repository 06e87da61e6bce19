#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>

#include "framework/Types.h"
#include "platform/Threads.h"

class ItemTemplate;
class MyImage;
class mGraphics;

// An item lying on the ground of the current map (in GameScr::itemsOnGround): a short pop-up
// and fall when dropped, a flight to whoever picks it up. Only the main thread creates, moves,
// paints and removes them.
class ItemMap {
public:
    static constexpr sbyte STATUS_RESTING = 1;  // also falling to its target
    static constexpr sbyte STATUS_FLYING = 2;   // to the character who picked it up
    // 0, -4, -8, -12: the pop-up of a dropped item.

    ItemMap() = default;
    // An item at rest at (x, y); the template from the registry (none for an unknown id).
    ItemMap(int id, int templateId, int x, int y);
    // An item dropped at column toX: it pops up at height fromY and falls to toY.
    static std::shared_ptr<ItemMap> dropFrom(int id, int templateId, int fromX, int fromY, int toX, int toY);

    int x = 0, y = 0;  // bottom centre, map pixels
    int xEnd = 0, yEnd = 0;
    int vx = 0, vy = 0;  // step per frame; 0: jump to the target coordinate
    int itemMapID = 0;
    // `template` in the design (a C++ keyword).
    std::shared_ptr<ItemTemplate> template_;
    sbyte status = STATUS_RESTING;
    int size = 24;  // the side of the touch square
    std::shared_ptr<MyImage> picture;  // drawn instead of the icon once loaded
    bool othersFlag = false;  // the server refused a pick-up: another player's item
    int64_t createdAt = 0;    // ms of the wall clock

    // One frame of movement; a flying item that has arrived leaves the ground list (the caller
    // walks a copy of the list).
    void update();
    // An item without template and without picture draws nothing.
    void paint(mGraphics& g);
    // Flies to (x, y) in steps of a quarter of the distance.
    void setFlyTarget(int x, int y);
    // More than 15 s since it was created.
    bool isOld() const;

    // Waits up to ms for the answer that refuses a pick-up (or a stop request); true when woken.
    // Called on the automation's thread holding the world lock since the pick-up request, so
    // that the main thread's refusal cannot come before the wait.
    static bool waitPickUp(int ms, std::stop_token st = {});
    // Wakes the waiters of waitPickUp; nothing when none waits. Main thread.
    static void notifyPickUp();

    static inline platform::Monitor pickLock;
    static inline std::atomic<bool> pickWaiting{false};

private:
    bool isFocused() const;  // the own character's item focus
};
