/*
 * Checks Sound's slots, muting, the hooks that report what was played, and its behaviour towards
 * threads. Calls on the main thread act on the players directly, while calls from other threads
 * are posted to a mailbox, wait there for a limited time and are refused or dropped if nobody
 * serves them. Sound keeps everything in static members, so the fixture opens the audio with a
 * dummy driver and clears that state after each test. Tests that need real playback are skipped
 * when no device opens; the others hold either way.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "framework/Main.h"
#include "framework/Sound.h"
#include "framework/mGraphics.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "platform/Threads.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    // The driver name must be in the environment before openAudio, which looks for a device. The
    // result is kept because clips exist only when one was opened.
    void SetUp() override {
        platform::markMainThread();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::setResourceRoot(TEST_RES_DIR);
        audio = platform::openAudio();
    }
    // Playback stops first, then the clips and players are released, and the device closes last,
    // after everything that used it. Clearing the mailbox keeps a request left by a thread from
    // reaching the next test.
    void TearDown() override {
        Sound::stopAll();
        Sound::slotObjects = {};
        Sound::clips = {};
        Sound::musicSource.reset();
        Sound::waterSource.reset();
        Sound::runningSource.reset();
        Sound::muted = false;
        Sound::clearMailbox();
        platform::closeAudio();
    }
    bool audio = false;
};

}  // namespace

TEST_F(SoundTest, SlotsLoadFromTheMusicFolderAndTwentySharesTwentyNine) {
    EXPECT_EQ(Sound::slotPath(0), "res/music/0");
    EXPECT_EQ(Sound::slotPath(33), "res/music/33");
    EXPECT_EQ(Sound::slotPath(20), "res/music/29");
    EXPECT_EQ(Sound::names[20], Sound::names[29]);
    Sound::init();
    ASSERT_TRUE(Sound::musicSource && Sound::waterSource && Sound::runningSource);
    for (int i = 0; i < Sound::slotCount; ++i) {
        // Slot objects are made even without a device; only the clips depend on one.
        EXPECT_TRUE(Sound::slotObjects[size_t(i)]) << i;
        if (audio) {
            EXPECT_TRUE(Sound::clips[size_t(i)]) << i;
        }
    }
}

TEST_F(SoundTest, StartsMutedOnASmallDeviceOfGenerationNine) {
    Main::isIpod = true;
    mGraphics::zoomLevel = 1;
    Sound::init();
    EXPECT_TRUE(Sound::muted);
    Main::isIpod = false;
    // init decides the muting anew each time, so it also clears a mute left by the call before.
    // Only the flag together with zoom 1 mutes.
    Sound::init();
    EXPECT_FALSE(Sound::muted);
    Main::isIpod = true;
    mGraphics::zoomLevel = 2;
    Sound::init();
    EXPECT_FALSE(Sound::muted);
}

TEST_F(SoundTest, MuteBlocksPlayingButNotStopping) {
    if (!audio) GTEST_SKIP() << "no audio device";
    Sound::init();
    Sound::playMusic(3, 0.5f);
    Sound::play(Sound::sound1, 0.5f);
    EXPECT_TRUE(Sound::isMusicPlaying(-7));  // the slot is ignored
    EXPECT_TRUE(Sound::slotObjects[1]->isPlaying());
    EXPECT_FLOAT_EQ(Sound::musicSource->volume(), 0.5f);
    Sound::musicSource->setVolume(0.2f);  // the map's fades set it while it plays
    EXPECT_TRUE(Sound::isMusicPlaying(0));

    Sound::muteAll();  // stops the one-shot slots; the music goes on until stopped
    EXPECT_TRUE(Sound::muted);
    EXPECT_FALSE(Sound::slotObjects[1]->isPlaying());
    Sound::play(2, 1.0f);
    EXPECT_FALSE(Sound::slotObjects[2]->isPlaying());
    // Stopping has to work while muted, or music started earlier could not be ended.
    Sound::stopMusic(0);
    EXPECT_FALSE(Sound::isMusicPlaying(0));
    Sound::playMusic(3, 1.0f);
    EXPECT_FALSE(Sound::isMusicPlaying(0));

    Sound::muted = false;
    Sound::play(2, 1.0f);
    Sound::play(5, 1.0f);  // one-shots overlap
    EXPECT_TRUE(Sound::slotObjects[2]->isPlaying());
    Sound::stop(5);  // ends every one-shot in progress
    EXPECT_FALSE(Sound::slotObjects[2]->isPlaying());
}

TEST_F(SoundTest, TheObserverSeesWhatIsPlayedButNothingWhileMuted) {
    Sound::init();
    struct Played { int slot; float volume; bool music; };
    std::vector<Played> played;
    Sound::playObserver = [&](int slot, float volume, bool music) { played.push_back({slot, volume, music}); };
    Sound::play(Sound::sound19, 0.8f);
    Sound::playMusic(3, 0.4f);
    Sound::muted = true;
    Sound::play(1, 1.0f);
    Sound::playMusic(2, 1.0f);
    Sound::muted = false;
    // The observer holds a reference to the local vector, so it must be removed before the test
    // returns.
    Sound::playObserver = nullptr;
    // Two of the four calls were made while muted and must not be seen. A wrong count ends the
    // test here, before the entries are indexed.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].slot, 19);
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    EXPECT_FALSE(played[0].music);
    EXPECT_EQ(played[1].slot, 3);
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_TRUE(played[1].music);
}

TEST_F(SoundTest, CallsFromOtherThreadsWaitOnceThenAreRefused) {
    Sound::init();
    platform::ManualClock clock;
    platform::setClock(&clock);
    LogCapture log("sound");
    std::atomic<bool> done{false};
    std::thread t([&] {
        Sound::play(1, 0.5f);  // nothing serves the request: it waits and is dropped
        done = true;
    });
    // The main thread only moves the clock and serves nothing, so the other thread's wait can end
    // only by reaching its time limit.
    while (!done) {
        clock.advance(Sound::pollMs);
        std::this_thread::yield();
    }
    t.join();
    EXPECT_TRUE(log.contains("TOO LONG FOR START AUDIO"));
    if (audio) {
        EXPECT_FALSE(Sound::slotObjects[1]->isPlaying());
    }

    // The clock stands still during this join, so a call that waited for its time limit would
    // never return.
    std::thread([] { Sound::stop(1); }).join();  // refused at once
    EXPECT_TRUE(log.contains("CANNOT STOP AUDIO WHEN STOPPING"));
    // The clock is a local variable, and the static pointer must not outlive it.
    platform::setClock(nullptr);
}

TEST_F(SoundTest, OtherThreadsLeaveThePlayersToTheMainThread) {
    platform::ManualClock clock;
    platform::setClock(&clock);
    LogCapture log("players");
    std::atomic<bool> done{false};
    std::thread t([&] {
        Sound::stopMusic(0);
        Sound::playMusic(3, 0.5f);
        Sound::stopRun();
        Sound::stopWater(0);
        done = true;
    });
    // The loop replaces the shared pointers while the other thread makes its calls. Touching a
    // player from that thread would be a data race, so those calls may only post requests.
    while (!done) {  // the main thread makes its players meanwhile, as at start
        Sound::musicSource = std::make_shared<platform::AudioPlayer>();
        Sound::runningSource = std::make_shared<platform::AudioPlayer>();
        Sound::waterSource = std::make_shared<platform::AudioPlayer>();
        clock.advance(Sound::pollMs);
        std::this_thread::yield();
    }
    t.join();
    EXPECT_TRUE(log.contains("CANNOT START AUDIO WHEN STARTING"));  // posted, as every call was
    platform::setClock(nullptr);
}

TEST_F(SoundTest, AThreadHoldingTheWorldLetsGoOfItWhileItWaits) {
    Sound::init();
    std::atomic<bool> holding{false}, done{false};
    std::thread t([&] {
        platform::WorldGuard world;  // as an automation thread does while it reads the world
        holding = true;
        Sound::play(1, 0.5f);
        done = true;
    });
    while (!holding) std::this_thread::yield();
    // The main thread gets the lock while play is still waiting only if play gives it up. Were it
    // kept, the lock would come free after the thread had set done, and the value read here would
    // be true.
    bool doneWhenLocked;
    {
        platform::WorldGuard world;  // the next fixed step
        doneWhenLocked = done;
    }
    t.join();
    EXPECT_FALSE(doneWhenLocked);
}

TEST_F(SoundTest, TheMusicRecordFollowsTheMusicSourceWithoutADevice) {
    Sound::init();
    auto record = std::make_shared<Sound::MusicRecord>();
    // With a record attached, playMusic notes the slot and counts a start, and stopAll counts a
    // stop. Whether music is playing can then be told without a device, so this test needs no
    // skip.
    Sound::musicRecord = record;
    EXPECT_FALSE(Sound::isMusicPlaying(0));
    Sound::playMusic(Sound::sound17, 0.05f);
    EXPECT_TRUE(Sound::isMusicPlaying(0));
    EXPECT_EQ(record->slot, Sound::sound17);
    EXPECT_FLOAT_EQ(Sound::musicSource->volume(), 0.05f);
    Sound::muted = true;
    Sound::playMusic(3, 1.0f);  // refused: nothing recorded
    Sound::muted = false;
    // Still one start and the old slot: the muted call must not overwrite what is really playing.
    EXPECT_EQ(record->starts, 1);
    EXPECT_EQ(record->slot, Sound::sound17);
    Sound::stopAll();
    EXPECT_FALSE(Sound::isMusicPlaying(0));
    EXPECT_EQ(record->stops, 1);
    Sound::musicRecord = nullptr;
}
