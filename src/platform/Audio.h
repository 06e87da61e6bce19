#pragma once
#include <memory>
#include <string>

namespace platform {

// A decoded sound clip (SDL2_mixer). Loading fails quietly to nullptr.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> load(const std::string& resourcePath);
    ~AudioClip();
    void* handle() const { return handle_; }
private:
    AudioClip() = default;
    void* handle_ = nullptr;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// One audio source. With no audio device every call is silent and harmless.
class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    void playOnce(const AudioClipPtr& clip);
    void playLoop(const AudioClipPtr& clip);
    void stop();
    bool isPlaying() const;
    void setVolume(float v);  // 0..1, applies to the sound that is playing too
    float volume() const { return volume_; }
private:
    int channel_ = -1;
    float volume_ = 1.0f;
    AudioClipPtr current_;
};

bool audioAvailable();

}  // namespace platform
