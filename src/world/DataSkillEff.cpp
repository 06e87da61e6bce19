#include "world/DataSkillEff.h"

#include "framework/mSystem.h"

DataSkillEff::DataSkillEff(short id, int64_t time, int pauseMs, bool overhead)
    : id(id), overhead(overhead), pauseMs(pauseMs) {
    setPlayTime(time);
    if (playMode == PLAY_TIMED) endTime = mSystem::currentTimeMs() + time;
}

void DataSkillEff::setPlayTime(int64_t time) {
    playMode = time == -1 ? PLAY_REPEAT : time == 0 ? PLAY_ONCE : PLAY_TIMED;
}

void DataSkillEff::update() {
    if (frames.empty()) return;
    const int64_t now = mSystem::currentTimeMs();
    if (paused) {
        if (now > pauseUntil) paused = false;
        return;
    }
    const int length = static_cast<int>(sequence.size());
    position = static_cast<sbyte>(position + 1);
    if (playMode == PLAY_ONCE) {
        if (position >= length) {
            position = 0;
            finished = true;
        }
    } else if (playMode == PLAY_TIMED) {
        if (now > endTime) finished = true;
        if (position >= length) position = 0;
    } else if (playMode == PLAY_REPEAT) {
        if (position >= length) {
            position = 0;
            if (pauseMs >= 1) {
                paused = true;
                pauseUntil = now + pauseMs;
            }
        }
    }
    if (position >= 0 && position < length) frame = sequence[static_cast<size_t>(position)];
}

void DataSkillEff::paintBack(mGraphics&, int, int) {}

void DataSkillEff::paintFront(mGraphics&, int, int) {}
