/*
 * Plays short sounds by slot number and keeps separate looping music, running and water players.
 * The main thread acts on the players directly; another thread posts one request and waits for the
 * shared status to return to Idle. init creates the players and loads the clips, so until it has
 * run, main-thread calls have no effect on any player. Muting blocks new sounds, while stop calls
 * still work.
 */
#include "framework/Sound.h"

#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "platform/Log.h"
#include "platform/Threads.h"

namespace {
// How many short sounds can overlap; one more cuts off a voice already playing.
constexpr int oneShotVoices = 8;

bool validSlot(int slot) { return slot >= 0 && slot < Sound::slotCount; }
}  // namespace

// A slot's name is its file name under the music folder, so slot 7 loads "7".
const std::array<std::string, Sound::slotCount> Sound::names = [] {
    std::array<std::string, slotCount> n;
    for (int i = 0; i < slotCount; ++i) n[static_cast<size_t>(i)] = std::to_string(i);
    n[20] = "29";  // slot 20 plays the same sound as slot 29
    return n;
}();

Sound::OneShotPlayer::OneShotPlayer(int voices) {
    for (int i = 0; i < voices; ++i) voices_.push_back(std::make_unique<platform::AudioPlayer>());
}

void Sound::OneShotPlayer::play(const platform::AudioClipPtr& clip, float volume) {
    // A clip that did not load is skipped before a voice is chosen, so it cuts nothing off. Beyond
    // this point at least one voice is needed, because the index is taken modulo their number.
    if (!clip) return;
    // A free voice, else the one used longest ago.
    size_t pick = next_;
    // With next_ at 6 of 8 and voices 6 and 7 busy, a free voice 0 is picked and next_ becomes 1.
    // If all are busy, voice 6 is reused.
    for (size_t i = 0; i < voices_.size(); ++i) {
        size_t k = (next_ + i) % voices_.size();
        if (!voices_[k]->isPlaying()) {
            pick = k;
            break;
        }
    }
    next_ = (pick + 1) % voices_.size();
    voices_[pick]->setVolume(volume);
    voices_[pick]->playOnce(clip);
}

void Sound::OneShotPlayer::stop() {
    for (auto& v : voices_) v->stop();
}

bool Sound::OneShotPlayer::isPlaying() const {
    for (const auto& v : voices_)
        if (v->isPlaying()) return true;
    return false;
}

std::string Sound::slotPath(int slot) {
    // The slot is not checked here; it must be within 0..slotCount - 1.
    return Main::res + "/music/" + names[static_cast<size_t>(slot)];
}

void Sound::init() {
    waterSource = std::make_shared<platform::AudioPlayer>();
    musicSource = std::make_shared<platform::AudioPlayer>();
    runningSource = std::make_shared<platform::AudioPlayer>();
    auto camera = std::make_shared<OneShotPlayer>(oneShotVoices);
    clips = {};
    slotObjects = {};
    for (int i = 0; i < slotCount; ++i) {
        stop(i);
        clips[static_cast<size_t>(i)] = platform::AudioClip::load(slotPath(i));
        // All slots share this one player, so stopping any slot silences every short sound and not
        // just its own.
        slotObjects[static_cast<size_t>(i)] = camera;
    }
    muted = Main::isIpod && mGraphics::zoomLevel == 1;
}

void Sound::playNow(int slot, float volume) {
    // Returns silently for a slot out of range; a player not yet created is passed over just as
    // quietly below.
    if (!validSlot(slot)) return;
    auto& player = slotObjects[static_cast<size_t>(slot)];
    if (player) player->play(clips[static_cast<size_t>(slot)], volume);
}

void Sound::stopNow(int slot) {
    if (!validSlot(slot)) return;
    auto& player = slotObjects[static_cast<size_t>(slot)];
    if (player) player->stop();
}

void Sound::post(Request request, int slot, float volume) {
    const char* busy = request == Start ? "CANNOT START AUDIO WHEN STARTING"
                                        : "CANNOT STOP AUDIO WHEN STOPPING";
    int expected = Idle;
    // Claims the single mailbox slot in one atomic step. If another request is pending, this one
    // is dropped and logged, not queued.
    if (!status.compare_exchange_strong(expected, request)) {
        platform::logError(busy);
        return;
    }
    requestVolume = volume;
    requestSlot = slot;
    for (int i = 0; i < maxPolls; ++i) {
        if (status.load() == Idle) {
            // The time logged counts the waits made, not the clock: three waits are reported as 3
            // * pollMs.
            platform::logInfo(std::string(request == Start ? "Start" : "Stop") + " Audio done in " +
                              std::to_string(pollMs * i) + "ms");
            return;
        }
        platform::waitReleasingWorld(pollMs, platform::noStop());  // the main thread may need the world meanwhile
    }
    // The request stays posted after a time-out, so further posts are refused until the status is
    // Idle again.
    platform::logError(request == Start ? "TOO LONG FOR START AUDIO" : "TOO LONG FOR STOP AUDIO");
}

void Sound::play(int slot, float volume) {
    if (muted) return;
    // Told before the slot is checked, so it also hears of slots that playNow ignores, but of
    // nothing while muted.
    if (playObserver) playObserver(slot, volume, false);
    if (Main::isMainThread())
        playNow(slot, volume);
    else
        post(Start, slot, volume);
}

void Sound::stop(int slot) {
    // Not subject to muted, which lets muteAll set the flag first and still stop the slots.
    if (Main::isMainThread())
        stopNow(slot);
    else
        post(Stop, slot, 0);
}

// Off the main thread the players are never looked at: the main thread owns them.
void Sound::playMusic(int slot, float volume) {
    // The slot is checked here because clips is indexed directly below.
    if (muted || !validSlot(slot)) return;
    if (playObserver) playObserver(slot, volume, true);
    if (!Main::isMainThread()) {
        post(Start, slot, volume);
        return;
    }
    if (!musicSource) return;
    musicSource->setVolume(volume);
    musicSource->playLoop(clips[static_cast<size_t>(slot)]);
    // When a record is present, isMusicPlaying answers from it and not from the player, so both
    // have to be updated together.
    if (musicRecord) {
        musicRecord->playing = true;
        musicRecord->slot = slot;
        ++musicRecord->starts;
    }
}

bool Sound::isMusicPlaying(int) {
    if (musicRecord) return musicRecord->playing;
    return musicSource && musicSource->isPlaying();
}

void Sound::stopPlayer(const std::shared_ptr<platform::AudioPlayer>& player) {
    if (!Main::isMainThread())
        post(Stop, 0, 0);
    else if (player)
        player->stop();
}

void Sound::stopMusic(int) {
    stopPlayer(musicSource);
    // Each main-thread call counts as a stop, even if no music was playing.
    if (musicRecord && Main::isMainThread()) {
        musicRecord->playing = false;
        ++musicRecord->stops;
    }
}
void Sound::stopRun() { stopPlayer(runningSource); }
void Sound::stopWater(int) { stopPlayer(waterSource); }

void Sound::stopAll() {
    // Off the main thread every one of these calls is a separate posted request, waited for in
    // turn, so the whole can take many polling periods.
    for (int i = 0; i < slotCount; ++i) stop(i);
    stopMusic(0);
    stopRun();
    stopWater(0);
}

void Sound::muteAll() {
    // Set before the stops, so that later play calls return early instead of restarting a slot
    // just silenced. The music, running and water players are not touched here.
    muted = true;
    for (int i = 0; i < slotCount; ++i) stop(i);
}
