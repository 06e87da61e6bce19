/*
 * Plays decoded clips through SDL_mixer, whose functions are bound when the device is first
 * opened. Players share the mixer's channels: g_channels records which player started the sound on
 * a channel and holds its clip, while each player keeps the numbers of the channels it used.
 * Channels are reused, so a player checks that record before it halts or adjusts one. Loading and
 * playing need openAudio to have succeeded; until then they do nothing. There is no locking here.
 */
#include "platform/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/QuietStderr.h"
#include "platform/Resources.h"
#include "platform/SharedLibrary.h"

namespace platform {

namespace {

constexpr int kChannels = 64;

// Who started the sound on each mixer channel; the clip stays alive while it may play.
struct ChannelUse {
    const AudioPlayer* owner = nullptr;
    AudioClipPtr clip;
};
bool g_open = false;
std::vector<ChannelUse> g_channels;

// Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6 and gives 90, where plain truncation
// would give 89.
int mixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// SDL_mixer, opened with the audio device (a headless run never needs it and its decoders).
struct Mixer {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
};
Mixer mix{};  // set once the library is open

bool loadMixer() {
    // Tried once per process; a failure is remembered too, so later calls to openAudio fail at
    // once.
    static const bool loaded = [] {
        const std::optional<SharedLibrary> lib = SharedLibrary::open("libSDL2_mixer-2.0.so.0");
        return lib && lib->bind(mix.openAudio, "Mix_OpenAudio") && lib->bind(mix.closeAudio, "Mix_CloseAudio") &&
               lib->bind(mix.allocateChannels, "Mix_AllocateChannels") && lib->bind(mix.loadWav, "Mix_LoadWAV_RW") &&
               lib->bind(mix.freeChunk, "Mix_FreeChunk") && lib->bind(mix.playChannel, "Mix_PlayChannelTimed") &&
               lib->bind(mix.haltChannel, "Mix_HaltChannel") && lib->bind(mix.playing, "Mix_Playing") &&
               lib->bind(mix.volume, "Mix_Volume");
    }();
    return loaded;
}


}  // namespace

bool openAudio() {
    if (g_open) return true;
    QuietStderr quiet;
    if (!loadMixer()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the successful init above, so that a failed open leaves the audio subsystem's
        // count balanced.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix.allocateChannels(kChannels);
    g_channels.assign(kChannels, ChannelUse{});
    g_open = true;
    return true;
}

void closeAudio() {
    if (!g_open) return;
    // -1 halts all channels. This comes before the clips are released, as dropping the last
    // reference to a clip frees its samples.
    mix.haltChannel(-1);
    g_channels.clear();
    mix.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool audioAvailable() { return g_open; }

std::shared_ptr<AudioClip> AudioClip::load(const std::string& resourcePath) {
    if (!g_open) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = readResourceBytes(resourcePath);
    // SDL takes the size as an int, so a larger resource is refused before the cast below.
    if (!bytes || bytes->empty() || bytes->size() > size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    if (!rw) return nullptr;
    // The 1 makes the loader close rw itself, also when decoding fails.
    Mix_Chunk* chunk = mix.loadWav(rw, 1);  // decodes fully: the bytes may go
    if (!chunk) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->handle_ = chunk;
    return clip;
}

AudioClip::~AudioClip() {
    if (handle_) mix.freeChunk(static_cast<Mix_Chunk*>(handle_));  // made by the open library
}

AudioPlayer::AudioPlayer() = default;

// Also clears this player from g_channels, which would otherwise keep a pointer to a destroyed
// owner.
AudioPlayer::~AudioPlayer() { stop(); }

bool AudioPlayer::owns(int channel) const {
    // False for -1, after closeAudio, and once another player has taken over the channel.
    return g_open && channel >= 0 && channel < int(g_channels.size()) && g_channels[size_t(channel)].owner == this;
}

int AudioPlayer::start(const AudioClipPtr& clip, int loops) {
    if (!g_open || !clip || !clip->handle()) return -1;
    // Forgets ended sounds first. Otherwise the list would grow with each sound and could hold a
    // reused channel twice.
    std::erase_if(channels_, [this](int ch) { return !owns(ch) || !mix.playing(ch); });
    // The first -1 asks for any free channel and the last sets no time limit. With all channels
    // busy the result is -1 and the sound is dropped.
    int ch = mix.playChannel(-1, static_cast<Mix_Chunk*>(clip->handle()), loops, -1);
    if (ch < 0 || ch >= int(g_channels.size())) return -1;
    // A channel keeps the volume of its previous user, so it is set anew for each sound.
    mix.volume(ch, mixVolume(volume_));
    g_channels[size_t(ch)] = ChannelUse{this, clip};
    channels_.push_back(ch);
    return ch;
}

void AudioPlayer::playOnce(const AudioClipPtr& clip) { start(clip, 0); }

void AudioPlayer::playLoop(const AudioClipPtr& clip) {
    if (owns(loopChannel_)) {
        mix.haltChannel(loopChannel_);
        g_channels[size_t(loopChannel_)] = ChannelUse{};
    }
    // -1 loops without end. A failed start also returns -1, which owns rejects next time.
    loopChannel_ = start(clip, -1);
}

void AudioPlayer::stop() {
    for (int ch : channels_) {
        if (!owns(ch)) continue;
        mix.haltChannel(ch);
        g_channels[size_t(ch)] = ChannelUse{};
    }
    channels_.clear();
    loopChannel_ = -1;
}

bool AudioPlayer::isPlaying() const {
    return std::any_of(channels_.begin(), channels_.end(), [this](int ch) { return owns(ch) && mix.playing(ch); });
}

void AudioPlayer::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    for (int ch : channels_)
        if (owns(ch)) mix.volume(ch, mixVolume(volume_));
}

}  // namespace platform
