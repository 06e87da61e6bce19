#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/MyVector.h"
#include "framework/SmallImage.h"
#include "framework/Types.h"

class FrameEff;
class PartFrame;
class mGraphics;
class myReader;

// An animation defined by the server: regions of the effect's sheet, frames of pieces of them
// in a back and a front layer, and the order the frames play in. The definition bytes are
// shared by id through GameData::effectData and asked of the server once.
class DataSkillEff {
public:
    static constexpr sbyte PLAY_ONCE = 1, PLAY_TIMED = 2, PLAY_REPEAT = 3;

    // Unloaded.
    DataSkillEff() = default;
    // From definition bytes, parsed at once.
    explicit DataSkillEff(const std::vector<sbyte>& bytes);
    // For a costume layer, which draws chosen frames; actionTable reads the sequence as an
    // action table.
    DataSkillEff(short id, bool actionTable);
    // An attached animation: time -1 repeats without end (pausing pauseMs between passes), 0
    // plays one pass, any other time repeats until now + time.
    DataSkillEff(short id, int64_t time, int pauseMs, bool overhead);

    int64_t lastUse = 0;  // for the characters' cache of costume layers
    MyVector<std::shared_ptr<FrameEff>> frames;
    std::vector<SmallImage> images;  // sheet regions
    std::array<std::vector<sbyte>, 4> actions;  // extra sequences at 0, 1 and 3; kept, no reader
    std::vector<sbyte> sequence;  // frame indexes in play order
    sbyte frame = 0;              // the frame drawn now
    int position = 0;             // position in sequence; a sequence holds up to 255 entries
    bool loaded = false;
    short id = 0;
    sbyte playMode = 0;
    std::array<sbyte, 4> hitFrames{};  // one per extra sequence; kept, no reader
    bool actionTable = false;
    bool overhead = false;  // drawn above the actor
    // The action table of a costume layer, taken from the sequence.
    std::vector<sbyte> bodyFrames, framesDefault, framesStatus2, framesStatus3, framesStatus4, offsetsX, offsetsY;
    sbyte framesPerDirection = 0, baseX = 0, baseY = 0;
    int64_t endTime = 0;  // end of a timed play, ms
    int64_t pauseUntil = 0;
    int pauseMs = 0;
    bool finished = false;  // the owner drops it
    bool paused = false;

    // Parses the cached bytes of the id; asks the server for them when nobody has.
    void loadData();
    // Reads a definition. A read past the end stops it, keeping what was read; the object is
    // loaded once the extra sequences are read (the three hit bytes after them are optional).
    void parse(const std::vector<sbyte>& bytes);

    // The play mode of a time, by the constructor's rule; the end time is the caller's.
    void setPlayTime(int64_t time);
    // One frame of play.
    void update();
    // The back or front pieces of the current frame at (x, y); nothing while paused.
    void paintBack(mGraphics& g, int x, int y);
    void paintFront(mGraphics& g, int x, int y);
    // The back or front pieces of frameIndex; direction 2 or 6 draws them mirrored.
    void paintFrameBack(mGraphics& g, int x, int y, int frameIndex, int direction);
    void paintFrameFront(mGraphics& g, int x, int y, int frameIndex, int direction);

private:
    void readBody(myReader& r);
    void buildActionTable();
    // The frame at index, or null when the index lies outside the frames.
    std::shared_ptr<FrameEff> frameAt(int index) const;
    // Loaded; an unloaded object loads its data instead.
    bool ready();
    using Layer = MyVector<PartFrame> FrameEff::*;
    // Draws the pieces of a layer of f (none for null) in order; a region index outside the
    // regions ends the drawing.
    void paintPieces(mGraphics& g, const std::shared_ptr<FrameEff>& f, Layer layer, int x, int y, bool mirrored);
};
