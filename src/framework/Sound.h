#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "platform/Audio.h"

// The static sound manager: 34 numbered slots loaded at start and played as one-shot effects,
// a looping music player and two players for water and running. Main-thread calls act at
// once; calls from other threads post to a mailbox that nothing serves, wait and give up.
class Sound {
public:
    static constexpr int slotCount = 34;

    // The scene object that plays the one-shot slots: a few voices, so that effects overlap;
    // stopping it ends every effect in progress.
    class OneShotPlayer {
    public:
        explicit OneShotPlayer(int voices);
        void play(const platform::AudioClipPtr& clip, float volume);
        void stop();
        bool isPlaying() const;

    private:
        std::vector<std::unique_ptr<platform::AudioPlayer>> voices_;
        size_t next_ = 0;
    };

    static inline bool isEnabled = true;
    static inline std::atomic<bool> muted{false};  // play and playMusic do nothing while set
    static inline std::shared_ptr<platform::AudioPlayer> musicSource;
    static inline std::shared_ptr<platform::AudioPlayer> waterSource;
    static inline std::shared_ptr<platform::AudioPlayer> runningSource;
    static inline std::array<platform::AudioClipPtr, slotCount> clips{};
    static inline std::array<std::shared_ptr<OneShotPlayer>, slotCount> slotObjects{};
    static const std::array<std::string, slotCount> names;
    // Tests: told the slot and volume of every play and playMusic that is not muted (music
    // true for playMusic), on the calling thread, before the sound starts.
    static inline std::function<void(int slot, float volume, bool music)> playObserver;
    // Tests: the music source as the manager drives it, with or without an audio device. While
    // set, playMusic and stopMusic on the main thread write into it and isMusicPlaying answers
    // from it; the source's volume is its own (AudioPlayer::volume).
    struct MusicRecord {
        bool playing = false;
        int slot = -1;   // the loop started last
        int starts = 0;  // playMusic calls that started the loop
        int stops = 0;   // stopMusic calls
    };
    static inline std::shared_ptr<MusicRecord> musicRecord;

    static constexpr sbyte sound0 = 0, sound1 = 1, sound2 = 2, sound3 = 3, sound4 = 4, sound5 = 5,
                           sound6 = 6, sound7 = 7, sound8 = 8, sound9 = 9, sound10 = 10,
                           sound11 = 11, sound12 = 12, sound13 = 13, sound14 = 14, sound15 = 15,
                           sound16 = 16, sound17 = 17, sound18 = 18, sound19 = 19, sound20 = 20,
                           sound21 = 21, sound22 = 22, sound23 = 23, sound24 = 24, sound25 = 25,
                           sound26 = 26, sound27 = 27, sound28 = 28, sound29 = 29, sound30 = 30,
                           sound31 = 31, sound32 = 32, sound33 = 33;

    static void init();
    static void play(int slot, float volume);
    static void stop(int slot);
    static void playMusic(int slot, float volume);
    static bool isMusicPlaying(int slot);  // the slot is ignored
    static void stopMusic(int slot);       // the slot is ignored
    static void stopRun();
    static void stopWater(int slot);       // the slot is ignored
    static void stopAll();
    static void muteAll();
    static void update() {}
    // Tests: an empty mailbox, as at start (nothing else ever empties it).
    static void clearMailbox() { status = Idle; }

    // "res/music/<name>" of a slot.
    static std::string slotPath(int slot);

    static constexpr int pollMs = 5;
    static constexpr int maxPolls = 100;

private:
    enum Request { Idle = 0, Start = 3, Stop = 4 };
    static void playNow(int slot, float volume);
    static void stopNow(int slot);
    static void stopPlayer(const std::shared_ptr<platform::AudioPlayer>& player);
    // Posts a request from another thread and waits for an answer that never comes.
    static void post(Request request, int slot, float volume);
    static inline std::atomic<int> status{Idle};
    static inline std::atomic<int> requestSlot{0};
    static inline std::atomic<float> requestVolume{0};
};
