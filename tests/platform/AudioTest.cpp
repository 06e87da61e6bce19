#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempDir.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Resources.h"

using namespace platform;

namespace {

// One second of a quiet 440 Hz tone as a 16-bit mono WAV file.
std::vector<uint8_t> toneWav() {
    const uint32_t rate = 22050, samples = rate;
    std::vector<uint8_t> w;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w.push_back(uint8_t(v >> (8 * i)));
    };
    // Byte by byte: GCC 12 at -O2 takes the insert of a literal's range into a fresh vector for
    // a write past its first allocation (a false -Wstringop-overflow).
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF"); put(36 + samples * 2, 4); tag("WAVE");
    tag("fmt "); put(16, 4); put(1, 2); put(1, 2); put(rate, 4); put(rate * 2, 4); put(2, 2); put(16, 2);
    tag("data"); put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) put(uint32_t(int16_t((i / 25) % 2 ? 2000 : -2000)) & 0xFFFF, 2);
    return w;
}

}  // namespace

TEST(Audio, WithoutADeviceEverythingIsSilentAndHarmless) {
    ASSERT_FALSE(audioAvailable());
    setResourceRoot(TEST_RES_DIR);
    EXPECT_FALSE(AudioClip::load("fonts/DejaVuSans.ttf"));
    AudioPlayer p;
    p.playOnce(nullptr);
    p.playLoop(nullptr);
    p.setVolume(2.0f);
    EXPECT_FLOAT_EQ(p.volume(), 1.0f);
    EXPECT_FALSE(p.isPlaying());
    p.stop();
}

TEST(Audio, PlayersStartAndStopTheirOwnSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(openAudio());
    TempDir dir;
    ASSERT_TRUE(createDirectories(dir.file("music")));
    ASSERT_TRUE(writeFileBytes(dir.file("music/3"), toneWav()));
    setResourceRoot(dir.path());
    EXPECT_FALSE(AudioClip::load("music/4"));
    auto clip = AudioClip::load("music/3");
    ASSERT_TRUE(clip);
    {
        AudioPlayer effects, music;
        effects.playOnce(clip);
        effects.playOnce(clip);  // overlaps the first
        music.playLoop(clip);
        music.setVolume(0.25f);
        EXPECT_TRUE(effects.isPlaying());
        EXPECT_TRUE(music.isPlaying());
        effects.stop();
        EXPECT_FALSE(effects.isPlaying());
        EXPECT_TRUE(music.isPlaying());  // another source's sound goes on
        music.playLoop(clip);            // replaces its loop
        EXPECT_TRUE(music.isPlaying());
        clip.reset();                    // the playing sound keeps its clip alive
        EXPECT_TRUE(music.isPlaying());
        closeAudio();
        EXPECT_FALSE(audioAvailable());
        EXPECT_FALSE(music.isPlaying());
    }
}
