#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"

class FrameEff;
class mGraphics;

// An animation defined by the server: frames of sheet pieces and the order they play in.
class DataSkillEff {
public:
    // An attached animation: time -1 repeats without end (pausing pauseMs between passes), 0
    // plays one pass, any other time repeats until now + time.
    DataSkillEff(short id, int64_t time, int pauseMs, bool overhead);

    static constexpr sbyte PLAY_ONCE = 1, PLAY_TIMED = 2, PLAY_REPEAT = 3;

    MyVector<std::shared_ptr<FrameEff>> frames;
    std::vector<sbyte> sequence;  // frame indexes in play order
    sbyte frame = 0;              // the frame drawn now
    sbyte position = 0;           // position in sequence
    bool loaded = false;
    short id = 0;
    sbyte playMode = 0;
    bool overhead = false;  // drawn above the actor
    int64_t endTime = 0;    // end of a timed play, ms
    int64_t pauseUntil = 0;
    int pauseMs = 0;
    bool finished = false;  // the owner drops it
    bool paused = false;

    // The play mode of a time, by the constructor's rule; the end time is the caller's.
    void setPlayTime(int64_t time);
    // One frame of play.
    void update();
    // The back or front pieces of the current frame at (x, y). Frames carry no pieces until a
    // definition has been read, so nothing is drawn so far.
    void paintBack(mGraphics& g, int x, int y);
    void paintFront(mGraphics& g, int x, int y);
};
