#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "actors/Char.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Threads.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "world/ItemMap.h"

// The notice that refuses a pick-up, handled on the main thread while the automation waits for
// the answer on its own.
namespace {

using PickUpNoticeThreadedTest = DispatchFixture;

TEST_F(PickUpNoticeThreadedTest, TheRefusalInsideALongerNoticeWakesTheWaitingPickUp) {
    const auto focused = GameScr::itemsOnGround.get(0);
    Char::myChar()->itemFocus = focused;
    std::atomic<bool> requested{false};
    bool woken = false;
    platform::Thread worker("automation", [&](std::stop_token st) {
        platform::WorldGuard g;  // from the pick-up request into the wait
        requested = true;
        woken = ItemMap::waitPickUp(600000, st);
    });
    while (!requested) std::this_thread::yield();
    {
        // The world lock comes free only once the waiter waits.
        platform::WorldGuard main;
        receive(MessageBuilder(Cmd::In::PERSONAL_NOTICE)
                    .utf("Không nhặt được. Vật phẩm của người khác, hãy thử lại sau 10 giây.")
                    .message());
        EXPECT_TRUE(focused->othersFlag);
    }
    worker.join();
    EXPECT_TRUE(woken);
    EXPECT_FALSE(ItemMap::pickWaiting);
}

}  // namespace
