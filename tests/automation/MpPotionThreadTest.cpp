// The MP-potion step as the automation worker runs it: on its own thread, holding the world lock,
// while the main thread changes the bag between the calls.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gamescreen/GameScr.h"
#include "platform/Threads.h"
#include "ui/InfoMe.h"
#include "support/MovementFixture.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

class MpPotionThreadTest : public MovementTest {};

// The level is the one thing callers vary, and it decides whether the own character, who is level
// 5 in this test, may use the potion. The quantity is 1.
std::shared_ptr<Item> potion(sbyte level) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>(static_cast<short>(30), static_cast<sbyte>(17));
    it->template_->level = level;
    it->quantity = 1;
    return it;
}

TEST_F(MpPotionThreadTest, WorkerUsesThePotionTheMainThreadLeftInTheBag) {
    mResources::setLanguage(mResources::ENGLISH, false);
    std::shared_ptr<Char> own;
    {
        platform::WorldGuard world;
        own = me(100, 24);
        own->level = 5;
        own->arrItemBag.assign(6, nullptr);
        GameScr::autoFireState = 0;
    }
    constexpr int kRounds = 30;
    // These two counters pace the threads. The main thread raises asked after it has filled the
    // bag, the worker answers with done after its call, and neither goes on to the next round
    // before the other has caught up.
    std::atomic<int> asked{0}, done{0};
    platform::Thread worker("mp-potion", [&](std::stop_token st) {
        for (int round = 1; round <= kRounds && !st.stop_requested(); ++round) {
            while (asked.load() < round) std::this_thread::yield();
            platform::WorldGuard world;
            GameScr::useMpPotion();
            // The lock is still held here, so the main thread may see the new value early. It then
            // waits at its own WorldGuard until this one is released.
            done = round;
        }
    });
    std::vector<std::string> want;
    for (int round = 1; round <= kRounds; ++round) {
        {
            platform::WorldGuard world;
            own->arrItemBag.assign(6, nullptr);
            capture->sent.clear();
            InfoMe::queue.clear();
            // A usable potion at a slot that moves, one above the level, or none.
            if (round % 3 == 0) own->arrItemBag[static_cast<size_t>(round % 6)] = potion(1);
            // Level 9 is above the character's 5. Rounds with remainder 2 put nothing in, so all
            // six slots stay null.
            if (round % 3 == 1) own->arrItemBag[2] = potion(9);
        }
        asked = round;
        while (done.load() < round) std::this_thread::yield();
        platform::WorldGuard world;
        SCOPED_TRACE(round);
        if (round % 3 == 0) {
            ASSERT_EQ(capture->sent.size(), 1U);
            EXPECT_EQ(capture->sent[0]->command, 11);
            // The payload is the bag slot of the potion: round 3 sends 3, round 6 sends 0.
            EXPECT_EQ(hex(capture->sent[0]->getData()), hex({static_cast<sbyte>(round % 6)}));
            EXPECT_TRUE(notices().empty());
        } else {
            EXPECT_TRUE(capture->sent.empty());
            EXPECT_EQ(notices(), std::vector<std::string>{round % 3 == 1 ? mResources::levelTooLowForItem
                                                                         : mResources::outOfMp});
        }
    }
    worker.join();
}

}  // namespace
