#include "platform/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/QuietStderr.h"
#include "platform/Resources.h"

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

int mixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }


}  // namespace

bool openAudio() {
    if (g_open) return true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    g_channels.assign(kChannels, ChannelUse{});
    g_open = true;
    return true;
}

void closeAudio() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    g_channels.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool audioAvailable() { return g_open; }

std::shared_ptr<AudioClip> AudioClip::load(const std::string& resourcePath) {
    if (!g_open) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = readResourceBytes(resourcePath);
    if (!bytes || bytes->empty() || bytes->size() > size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    if (!rw) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // decodes fully: the bytes may go
    if (!chunk) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->handle_ = chunk;
    return clip;
}

AudioClip::~AudioClip() {
    if (handle_) Mix_FreeChunk(static_cast<Mix_Chunk*>(handle_));
}

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer() { stop(); }

bool AudioPlayer::owns(int channel) const {
    return g_open && channel >= 0 && channel < int(g_channels.size()) && g_channels[size_t(channel)].owner == this;
}

int AudioPlayer::start(const AudioClipPtr& clip, int loops) {
    if (!g_open || !clip || !clip->handle()) return -1;
    std::erase_if(channels_, [this](int ch) { return !owns(ch) || !Mix_Playing(ch); });
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->handle()), loops);
    if (ch < 0 || ch >= int(g_channels.size())) return -1;
    Mix_Volume(ch, mixVolume(volume_));
    g_channels[size_t(ch)] = ChannelUse{this, clip};
    channels_.push_back(ch);
    return ch;
}

void AudioPlayer::playOnce(const AudioClipPtr& clip) { start(clip, 0); }

void AudioPlayer::playLoop(const AudioClipPtr& clip) {
    if (owns(loopChannel_)) {
        Mix_HaltChannel(loopChannel_);
        g_channels[size_t(loopChannel_)] = ChannelUse{};
    }
    loopChannel_ = start(clip, -1);
}

void AudioPlayer::stop() {
    for (int ch : channels_) {
        if (!owns(ch)) continue;
        Mix_HaltChannel(ch);
        g_channels[size_t(ch)] = ChannelUse{};
    }
    channels_.clear();
    loopChannel_ = -1;
}

bool AudioPlayer::isPlaying() const {
    return std::any_of(channels_.begin(), channels_.end(), [this](int ch) { return owns(ch) && Mix_Playing(ch); });
}

void AudioPlayer::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    for (int ch : channels_)
        if (owns(ch)) Mix_Volume(ch, mixVolume(volume_));
}

}  // namespace platform
