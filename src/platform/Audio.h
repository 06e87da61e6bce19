#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A decoded sound clip (SDL2_mixer). Loading fails quietly to nullptr (also with no audio device).
class AudioClip {
public:
    static std::shared_ptr<AudioClip> load(const std::string& resourcePath);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    void* handle() const { return handle_; }
private:
    AudioClip() = default;
    void* handle_ = nullptr;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// One audio source, used on the main thread. One-shot sounds overlap each other; a loop replaces
// the previous loop of this source. With no audio device every call is silent and harmless.
class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    void playOnce(const AudioClipPtr& clip);
    void playLoop(const AudioClipPtr& clip);
    void stop();              // every sound of this source
    bool isPlaying() const;
    void setVolume(float v);  // 0..1, applies to the sound that is playing too
    float volume() const { return volume_; }
private:
    int start(const AudioClipPtr& clip, int loops);
    bool owns(int channel) const;
    std::vector<int> channels_;  // mixer channels this source started
    int loopChannel_ = -1;
    float volume_ = 1.0f;
};

// Opens the audio device (the host does this for a window); false leaves audio silent.
bool openAudio();
void closeAudio();
bool audioAvailable();

}  // namespace platform
