// The map's sounds: ambient clips by map, the waterfall loop on the music source and the
// village's sound on entry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Sound.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "platform/Threads.h"
#include "framework/mFont.h"
#include "support/GraphicsSetup.h"
#include "support/RecordingRenderer.h"
#include "ui/MapScr.h"
#include "world/TileMap.h"

namespace {

using T = TileMap;

// Steps TileMap::update and playMapMusic by hand, with no audio device, and checks what reaches
// Sound. The fixture hangs an observer on Sound that appends each reported play to a list;
// takeOneShots drains that list between steps, so a check sees just the plays since the last
// drain. The looping music is followed separately, through the start and stop counters of
// Sound::musicRecord and the volume of Sound::musicSource. The state under test is static and
// outlives a test, so SetUp must put it back to known values before each one.
struct Played {
    int slot;
    float volume;
    bool music;
};

// Without an audio device: the players exist and keep their volume, the record says what plays.
class TileMapSound : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setLogThreshold(platform::LogLevel::Error);
        Sound::init();
        Sound::muted = false;
        Sound::musicRecord = std::make_shared<Sound::MusicRecord>();
        // The lambda holds this, so it must not outlive the fixture object; TearDown clears it
        // first.
        Sound::playObserver = [this](int slot, float volume, bool music) { played.push_back({slot, volume, music}); };
        mGraphics::zoomLevel = 2;
        GameCanvas::lowGraphics = false;
        Main::isIpod = false;
        // Tick 1 is no multiple of 700 and map 5 has no ambient clip, so update() adds no one-shot
        // to the waterfall tests.
        GameCanvas::gameTick = 1;
        GameCanvas::w = 514;
        GameCanvas::h = 302;
        GameScr::cameraX = GameScr::cameraY = 0;
        Char::clearMyChar();
        T::waterfalls.clear();
        T::waterVolume = 0;
        T::isWaterFading = false;
        T::lastMusicMapId = 0;
        T::mapID = 5;
    }
    void TearDown() override {
        Sound::playObserver = nullptr;
        Sound::musicRecord = nullptr;
        Sound::musicSource.reset();
        Sound::waterSource.reset();
        Sound::runningSource.reset();
        Sound::slotObjects = {};
        Char::clearMyChar();
    }
    // The one-shot plays since the last look.
    std::vector<Played> takeOneShots() {
        std::vector<Played> out;
        for (const auto& p : played)
            if (!p.music) out.push_back(p);
        // Drops the music plays too: a test that wants to see them has to read played before
        // calling this.
        played.clear();
        return out;
    }
    // A waterfall cell in view, the own character beside it.
    void nearWaterfall(bool near) {
        // Emptied first, so that repeated calls leave one waterfall and not a growing list.
        T::waterfalls.clear();
        T::waterfalls.add(T::PosWater(240, 96));
        // The far x is 755, which is 515 px from the cell and one more than the screen width of
        // 514; the near one is 40 px away.
        Char::myChar()->x = near ? 200 : 240 + 514 + 1;
        Char::myChar()->y = 120;
    }
    // Dereferences the music source, so it can't be used once a test has reset that pointer.
    float volume() const { return Sound::musicSource->volume(); }

    std::vector<Played> played;
};

TEST_F(TileMapSound, EveryTickDivisibleBy700PlaysTheMapsAmbientClip) {
    struct Case {
        int map, clip;
    };
    // A clip of -1 marks a map that stays silent even on a tick divisible by 700.
    const std::vector<Case> cases = {
        {0, Sound::sound15}, {4, Sound::sound15}, {16, Sound::sound15}, {22, Sound::sound15}, {27, Sound::sound15},
        {38, Sound::sound15}, {75, Sound::sound15}, {81, Sound::sound15}, {39, Sound::sound12}, {47, Sound::sound12},
        {56, Sound::sound12}, {65, Sound::sound12}, {29, Sound::sound13}, {35, Sound::sound13}, {50, Sound::sound14},
        {52, Sound::sound14}, {5, -1}, {45, -1}, {53, -1}, {82, -1},
    };
    for (const auto& c : cases) {
        T::mapID = static_cast<short>(c.map);
        // 699 and 701 catch a clip that comes a tick early or late; 1400 shows that it repeats.
        for (int tick : {699, 700, 701, 1400}) {
            GameCanvas::gameTick = tick;
            T::update();
            // Drained on each tick, or the clip of tick 700 would be counted again at 701.
            const auto shots = takeOneShots();
            if (c.clip < 0 || tick % 700 != 0) {
                EXPECT_TRUE(shots.empty()) << "map " << c.map << " tick " << tick;
                continue;
            }
            ASSERT_EQ(shots.size(), 1u) << "map " << c.map << " tick " << tick;
            EXPECT_EQ(shots[0].slot, c.clip) << "map " << c.map;
            EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
        }
    }
}

TEST_F(TileMapSound, NoAmbientClipAtZoomOneInLowGraphicsOrOnTheOldestDevices) {
    T::mapID = 0;
    GameCanvas::gameTick = 700;
    // Each pass sets just one of the three conditions and puts the other two back, so a clip
    // suppressed for the wrong reason can't hide. Map 0 at tick 700 would otherwise play.
    for (int off = 0; off < 3; ++off) {
        mGraphics::zoomLevel = off == 0 ? 1 : 2;
        GameCanvas::lowGraphics = off == 1;
        Main::isIpod = off == 2;
        T::update();
        EXPECT_TRUE(takeOneShots().empty()) << off;
    }
}

TEST_F(TileMapSound, TheWaterfallLoopRisesToATenthNearAWaterfall) {
    nearWaterfall(true);
    ASSERT_TRUE(T::isWaterfallNear());
    for (int frame = 1; frame <= 14; ++frame) {
        T::update();
        // The volume climbs 0.01 a frame: 0.09 on frame 9, 0.1 on frame 10, then level up to frame
        // 14.
        const float want = frame < 10 ? 0.01f * frame : 0.1f;
        EXPECT_NEAR(T::waterVolume, want, 1e-5) << frame;
        EXPECT_FLOAT_EQ(volume(), T::waterVolume) << frame;
        EXPECT_LE(T::waterVolume, 0.1f);
    }
    EXPECT_FLOAT_EQ(T::waterVolume, 0.1f);
    // Started once, on the music source, with the volume of the first frame.
    EXPECT_EQ(Sound::musicRecord->starts, 1);
    EXPECT_EQ(Sound::musicRecord->slot, Sound::sound17);
    EXPECT_TRUE(Sound::musicRecord->playing);
    // One play for 14 frames: the later frames change the volume of the running loop and don't
    // start it anew.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].music);
    EXPECT_NEAR(played[0].volume, 0.01f, 1e-6);
}

TEST_F(TileMapSound, LeavingFadesToSilenceEvenIfTheWaterfallComesBack) {
    nearWaterfall(true);
    // Twelve frames are more than the ten the rise needs, so the fade starts from the full 0.1.
    for (int frame = 0; frame < 12; ++frame) T::update();
    nearWaterfall(false);
    T::update();
    EXPECT_TRUE(T::isWaterFading);
    EXPECT_NEAR(volume(), 0.09f, 1e-5);
    nearWaterfall(true);  // back in view: the fade goes on
    float last = volume();
    int frames = 1;
    // The bound of 20 ends the loop with a failed check, not a hang, if the music never stops.
    while (Sound::musicRecord->playing && frames < 20) {
        T::update();
        ++frames;
        EXPECT_LT(volume(), last);
        last = volume();
        // The fade lowers the volume of the source alone; waterVolume holds 0.1 until the stop and
        // drops to 0 with it.
        EXPECT_NEAR(T::waterVolume, Sound::musicRecord->playing ? 0.1f : 0.0f, 1e-6);
    }
    EXPECT_FALSE(Sound::musicRecord->playing);
    // Ten steps of 0.01 lead from 0.1 to silence, but float rounding can leave a tiny rest that
    // takes an eleventh.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(Sound::musicRecord->stops, 1);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    EXPECT_FALSE(T::isWaterFading);
    EXPECT_FLOAT_EQ(T::waterVolume, 0.0f);
    // The next frame starts the loop again.
    T::update();
    EXPECT_TRUE(Sound::musicRecord->playing);
    EXPECT_EQ(Sound::musicRecord->starts, 2);
    EXPECT_NEAR(volume(), 0.01f, 1e-6);
}

TEST_F(TileMapSound, AwayFromWaterfallsTheLoopRunsTheMusicSourceDownAndKeepsItStopped) {
    nearWaterfall(false);
    T::update();  // a fresh source is at full volume
    EXPECT_NEAR(volume(), 0.99f, 1e-6);
    EXPECT_TRUE(T::isWaterFading);
    // From 0.015 the first step leaves 0.005, still audible, so nothing stops; the second would
    // pass zero and stops the source.
    Sound::musicSource->setVolume(0.015f);
    T::update();
    EXPECT_EQ(Sound::musicRecord->stops, 0);
    T::update();
    EXPECT_EQ(Sound::musicRecord->stops, 1);
    EXPECT_FALSE(T::isWaterFading);
    for (int frame = 0; frame < 3; ++frame) T::update();
    // One stop from the fade and three from the frames after it: the stop is repeated though the
    // source is already silent.
    EXPECT_EQ(Sound::musicRecord->stops, 4);  // every frame
    EXPECT_EQ(Sound::musicRecord->starts, 0);
}

TEST_F(TileMapSound, AWaterfallIsNearWithinAScreenOfTheCharacterAndInsideTheView) {
    struct Case {
        // Two separate conditions, both with inclusive limits: the distance from the character to
        // the cell, and the cell's place in the camera's view. With camX -274 the right edge is
        // -274 + 514 = 240 and the cell still counts; with -275 it is 239 and it doesn't.
        int meX, meY, camX, camY;
        bool near;
    };
    // The waterfall cell at (240, 96); the screen is 514 x 302.
    const std::vector<Case> cases = {
        {240, 96, 0, 0, true},
        {754, 96, 0, 0, true},      // |dx| = w
        {755, 96, 0, 0, false},     // one past
        {240, 398, 0, 0, true},     // |dy| = h
        {240, 399, 0, 0, false},
        {240, 96, 240, 96, true},   // on the view's left and top edges
        {240, 96, 241, 0, false},
        {240, 96, 0, 97, false},
        {240, 96, -274, -206, true},  // on its right and bottom edges
        {240, 96, -275, 0, false},
    };
    T::waterfalls.add(T::PosWater(240, 96));
    for (const auto& c : cases) {
        Char::myChar()->x = c.meX;
        Char::myChar()->y = c.meY;
        GameScr::cameraX = c.camX;
        GameScr::cameraY = c.camY;
        EXPECT_EQ(T::isWaterfallNear(), c.near) << c.meX << "," << c.meY << " camera " << c.camX << "," << c.camY;
    }
    T::waterfalls.clear();
    EXPECT_FALSE(T::isWaterfallNear());
}

TEST_F(TileMapSound, WithoutAMusicSourceTheLoopDoesNothing) {
    Sound::musicSource.reset();
    nearWaterfall(true);
    T::update();
    // The rise doesn't run on unheard: waterVolume stays 0 although the waterfall is near.
    EXPECT_FLOAT_EQ(T::waterVolume, 0.0f);
    EXPECT_EQ(Sound::musicRecord->starts, 0);
}

TEST_F(TileMapSound, AVillagePlaysItsSoundOnEntryAndNotAgainBackFromTheWorldMap) {
    struct Case {
        int map, clip;
    };
    const std::vector<Case> cases = {
        {1, Sound::sound10}, {10, Sound::sound8}, {17, Sound::sound3}, {22, Sound::sound2}, {27, Sound::sound9},
        {32, Sound::sound5}, {38, Sound::sound4}, {43, Sound::sound7}, {48, Sound::sound6}, {72, Sound::sound11},
        {5, -1},
    };
    for (const auto& c : cases) {
        T::mapID = static_cast<short>(c.map);
        // The counter runs on through the cases, so each is compared with its own starting value.
        // Map 5 has no clip but still stops what was playing.
        const int stops = Sound::musicRecord->stops;
        T::playMapMusic();
        EXPECT_EQ(Sound::musicRecord->stops, stops + 1) << "everything stops first, map " << c.map;
        const auto shots = takeOneShots();
        if (c.clip < 0) {
            EXPECT_TRUE(shots.empty()) << c.map;
            continue;
        }
        ASSERT_EQ(shots.size(), 1u) << c.map;
        EXPECT_EQ(shots[0].slot, c.clip);
        EXPECT_FLOAT_EQ(shots[0].volume, 0.8f);
    }
}

TEST_F(TileMapSound, TheWorldMapScreenKeepsTheVillageSoundFromRestarting) {
    RecordingRenderer renderer{1024, 600};
    setUpScreen(2, &renderer);
    mFont::init();
    T::mapID = 22;
    T::playMapMusic();
    // Also drains the first play, so the empty list below speaks for the second call alone.
    ASSERT_EQ(takeOneShots().size(), 1u);
    MapScr::getInstance()->showScreen();
    // The world map screen notes the map it was opened from; playMapMusic skips its work while
    // that is still the current map.
    EXPECT_EQ(T::lastMusicMapId, 22);
    const int stops = Sound::musicRecord->stops;
    T::playMapMusic();  // the game screen shown again
    EXPECT_TRUE(takeOneShots().empty());
    // No stop either, so a village sound still running is not cut off.
    EXPECT_EQ(Sound::musicRecord->stops, stops);
    T::mapID = 1;  // the next map plays its own
    T::playMapMusic();
    EXPECT_EQ(takeOneShots().size(), 1u);
    // The renderer is a local of this test, so the static pointer to it has to go before it does.
    mGraphics::setRenderer(nullptr);
}

}  // namespace
