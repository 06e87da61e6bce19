// The self-attack loop of the chat word "killme" on its own thread, with the manual clock: the
// test reads what the loop sent under the world lock, which the loop holds while it sends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Threads.h"
#include "support/GameScrFixture.h"
#include "ui/ChatPopup.h"

namespace {

using platform::WorldGuard;

class KillMeTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        me->charId = 0x0A0B;
        me->hp = 100;
    }

    // Polls pred under the world lock until it holds; false if it never does.
    static bool eventually(const std::function<bool()>& pred) {
        for (int i = 0; i < 100000; ++i) {
            {
                WorldGuard world;
                if (pred()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    size_t sentCount() const {
        WorldGuard world;
        return capture->sent.size();
    }

    std::vector<std::string> requests() const {
        WorldGuard world;
        std::vector<std::string> out;
        for (const auto& m : capture->sent) out.push_back(std::to_string(m->command) + ":" + hex(m->getData()));
        return out;
    }

    const std::string& publicTab() const { return mResources::publicChatLines.at(0); }
};

TEST_F(KillMeTest, TheWordAnywhereStartsOneLoopThatAttacksTheOwnCharacterUntilItsHitPointsAreGone) {
    screen->handleOwnChat("please killme now", publicTab());
    ASSERT_TRUE(me->chatPopup);
    ASSERT_FALSE(me->chatPopup->lines.empty());
    EXPECT_EQ(me->chatPopup->lines[0].rfind("[BOT] ", 0), 0u);
    ASSERT_TRUE(eventually([&] { return capture->sent.size() == 1; }));
    EXPECT_EQ(requests(), std::vector<std::string>{"61:00 00 0A 0B"}) << "the line itself is not sent";

    screen->handleOwnChat("killme", mResources::worldChatLines.at(0));  // a second loop does not start
    clock.advance(999);
    clock.advance(1);
    ASSERT_TRUE(eventually([&] { return capture->sent.size() == 2; }));

    {
        WorldGuard world;
        me->hp = 0;
    }
    clock.advance(1000);
    ASSERT_TRUE(eventually([] { return !GameScr::killMeRunning; }));
    EXPECT_EQ(sentCount(), 2u);

    // Once ended, the word starts a new loop.
    {
        WorldGuard world;
        me->hp = 10;
    }
    screen->handleOwnChat("killme", publicTab());
    ASSERT_TRUE(eventually([&] { return capture->sent.size() == 3; }));
    GameScr::stopKillMe();
    EXPECT_FALSE(GameScr::killMeRunning);
}

TEST_F(KillMeTest, TheReturnToTheLoginFlowEndsTheLoop) {
    screen->handleOwnChat("killme", publicTab());
    ASSERT_TRUE(eventually([&] { return capture->sent.size() == 1; }));
    {
        // The reset runs on the main thread under the world lock: the loop is only asked to end.
        WorldGuard world;
        GameScr::clearInstance();
    }
    ASSERT_TRUE(eventually([] { return !GameScr::killMeRunning; }));
    clock.advance(5000);
    EXPECT_EQ(sentCount(), 1u);
    screen = GameScr::getInstance();
}

}  // namespace
