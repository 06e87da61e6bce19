#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Threads.h"
#include "world/ItemMap.h"

// The automation's wait for a pick-up answer, on a real thread and the real clock.
namespace {

using platform::Thread;
using platform::WorldGuard;

TEST(ItemMapThreaded, ARefusalWakesTheWaiterAtOnce) {
    std::atomic<bool> requested{false};
    bool woken = false, held = false;
    Thread worker("automation", [&](std::stop_token st) {
        WorldGuard g;     // from the pick-up request ...
        requested = true;
        woken = ItemMap::waitPickUp(600000, st);  // ... into the wait
        held = platform::holdsWorldLock();
    });
    while (!requested) std::this_thread::yield();
    {
        // The dispatcher handles the refusal under the world lock, which it gets only once the
        // waiter waits: the wake cannot be lost.
        WorldGuard main;
        EXPECT_TRUE(ItemMap::pickWaiting);
        ItemMap::notifyPickUp();
        EXPECT_FALSE(ItemMap::pickWaiting);
    }
    worker.join();
    EXPECT_TRUE(woken);
    EXPECT_TRUE(held);
}

TEST(ItemMapThreaded, WithoutAnAnswerTheWaitEndsAtItsTimeOut) {
    bool woken = true;
    Thread worker("automation", [&](std::stop_token st) {
        WorldGuard g;
        woken = ItemMap::waitPickUp(1000, st);
    });
    worker.join();
    EXPECT_FALSE(woken);
    EXPECT_FALSE(ItemMap::pickWaiting);
}

TEST(ItemMapThreaded, AStopRequestEndsTheWait) {
    std::atomic<bool> requested{false};
    bool woken = true;
    Thread worker("automation", [&](std::stop_token st) {
        WorldGuard g;
        requested = true;
        woken = ItemMap::waitPickUp(600000, st);
    });
    while (!requested) std::this_thread::yield();
    {
        WorldGuard main;  // the waiter is in its wait
        worker.requestStop();
    }
    worker.join();
    EXPECT_FALSE(woken);
}

}  // namespace
