/*
 * Loads a skill effect from its binary form and plays it as frames built from regions of one
 * sheet. loadData takes the bytes from the shared GameData::effectData or requests them, and parse
 * turns them into regions, frames, a play sequence and action sequences. update walks the sequence
 * to choose the current frame, which paintBack and paintFront draw in two layers; paintFrameBack
 * and paintFrameFront draw a frame the caller picks. While the data is missing, every paint call
 * tries to load it again through ready.
 */
#include "world/DataSkillEff.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "actors/PartFrame.h"
#include "framework/Image.h"
#include "framework/ImageIcon.h"
#include "framework/Out.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "net/Service.h"
#include "net/myReader.h"
#include "world/FrameEff.h"
#include "world/GameData.h"

namespace {

constexpr int kHitFrameBase = 7;
constexpr sbyte kSegmentEnd = -1;

std::vector<sbyte> readSequence(myReader& r) {
    const int count = r.readByteChecked();
    std::vector<sbyte> out;
    for (int i = 0; i < count; ++i) out.push_back(r.readByteChecked());
    return out;
}

bool isMirrored(int direction) { return direction == 2 || direction == 6; }

// The exception leaves readBody and is caught in parse, so a sequence too short for the header
// leaves the effect unloaded.
sbyte entryAt(const std::vector<sbyte>& sequence, size_t index) {
    if (index >= sequence.size()) throw std::out_of_range("action table header");
    return sequence[index];
}

}  // namespace

DataSkillEff::DataSkillEff(const std::vector<sbyte>& bytes) { parse(bytes); }

DataSkillEff::DataSkillEff(short id, bool actionTable) : id(id), actionTable(actionTable) { loadData(); }

DataSkillEff::DataSkillEff(short id, int64_t time, int pauseMs, bool overhead)
    : id(id), overhead(overhead), pauseMs(pauseMs) {
    setPlayTime(time);
    if (playMode == PLAY_TIMED) endTime = mSystem::currentTimeMs() + time;
    loadData();
}

void DataSkillEff::loadData() {
    const std::string key = std::to_string(id);
    if (const auto entry = GameData::effectData.get(key)) {
        if (entry->bytes) parse(*entry->bytes);
        return;  // without bytes the request is under way
    }
    // The empty entry marks the request as pending, so other effects with this id, and later tries
    // by this one, do not send it again.
    GameData::effectData.put(key, std::make_shared<EffectData>());
    Service::getInstance().requestSkillEffectData(id);
}

void DataSkillEff::parse(const std::vector<sbyte>& bytes) {
    myReader r(bytes);
    try {
        // An earlier attempt may have stopped halfway, so the lists are emptied before reading.
        frames.clear();
        images.clear();
        readBody(r);
    } catch (const std::exception& e) {
        Out::log(std::string("DataSkillEff.parse: ") + e.what());
        return;
    }
    // Set before the hit bytes are read, since the effect can be played without them.
    loaded = true;
    const auto extraLength = [&](size_t k) {
        return static_cast<sbyte>(static_cast<int>(actions[k].size()) - kHitFrameBase);
    };
    // Defaults come from the action lengths: 12 entries give 5, 4 entries give -3. Slots 2 and 3
    // both use action 3, as action 2 is never filled.
    hitFrames = {extraLength(0), extraLength(1), extraLength(3), extraLength(3)};
    try {
        // Each byte replaces its default as it is read, so data ending after the first one leaves
        // the other three slots at their computed values.
        hitFrames[0] = r.readByteChecked();
        hitFrames[1] = r.readByteChecked();
        hitFrames[2] = r.readByteChecked();
        hitFrames[3] = hitFrames[2];
    } catch (const ReadFailure&) {
        // The hit bytes are optional.
    }
}

void DataSkillEff::readBody(myReader& r) {
    const int regionCount = r.readByteChecked();
    for (int i = 0; i < regionCount; ++i) {
        int v[5];
        // The mask makes the byte unsigned: -56 becomes 200.
        for (int& b : v) b = r.readByteChecked() & 0xFF;
        images.emplace_back(v[0], v[1], v[2], v[3], v[4]);
    }
    const int frameCount = r.readShort();
    for (int i = 0; i < frameCount; ++i) {
        auto f = std::make_shared<FrameEff>();
        const int pieceCount = r.readByteChecked();
        for (int k = 0; k < pieceCount; ++k) {
            // Read into locals because C++ does not fix the order in which call arguments are
            // evaluated.
            const short dx = r.readShort();
            const short dy = r.readShort();
            PartFrame piece(dx, dy, r.readByteChecked());
            // A flag1 of 1 flips the piece when painted; flag2 picks the layer, 0 for back and
            // anything else for front.
            piece.flag1 = r.readByteChecked();
            piece.flag2 = r.readByteChecked();
            (piece.flag2 == 0 ? f->back : f->front).add(piece);
        }
        frames.add(f);
    }
    const int sequenceLength = r.readByteChecked() & 0xFF;
    sequence.clear();
    for (int i = 0; i < sequenceLength; ++i) sequence.push_back(static_cast<sbyte>(r.readShort()));
    if (actionTable) buildActionTable();
    // The value is dropped, but the byte must be consumed or the action sequences would be read
    // one byte off.
    r.readByteChecked();
    actions = {};
    actions[0] = readSequence(r);
    actions[1] = readSequence(r);
    actions[3] = readSequence(r);
}

// Splits the sequence at each -1 into segments and keeps segments 2 to 8. For 4, 0, 10, 20, -1, 7,
// -1, 1, 2, -1, 3 the header gives 4 frames per direction and base 10, 20; the 7 is skipped,
// bodyFrames gets 1 and 2, and framesDefault gets 3.
void DataSkillEff::buildActionTable() {
    framesPerDirection = entryAt(sequence, 0);
    baseX = entryAt(sequence, 2);
    baseY = entryAt(sequence, 3);
    std::vector<sbyte>* kept[] = {nullptr,        nullptr,        &bodyFrames, &framesDefault, &framesStatus2,
                                  &framesStatus3, &framesStatus4, &offsetsX,   &offsetsY};
    for (auto* table : kept)
        if (table) table->clear();
    size_t segment = 0;
    for (sbyte entry : sequence) {
        if (entry == kSegmentEnd) {
            ++segment;
        } else if (segment < std::size(kept) && kept[segment]) {
            kept[segment]->push_back(entry);
        }
    }
    // The lower bound of 0 keeps a negative count from turning into a huge size.
    const auto zeros = std::vector<sbyte>(static_cast<size_t>(std::max<int>(framesPerDirection, 0)), 0);
    if (offsetsX.empty()) offsetsX = zeros;
    if (offsetsY.empty()) offsetsY = zeros;
}

// Chooses the mode only; the timed constructor sets endTime itself.
void DataSkillEff::setPlayTime(int64_t time) {
    playMode = time == -1 ? PLAY_REPEAT : time == 0 ? PLAY_ONCE : PLAY_TIMED;
}

void DataSkillEff::update() {
    // The sequence is not used up while the data is still awaited.
    if (frames.empty()) return;
    const int64_t now = mSystem::currentTimeMs();
    if (paused) {
        if (now > pauseUntil) paused = false;
        // The update that ends a pause does not advance, so the first entry is shown before
        // position moves on.
        return;
    }
    const int length = static_cast<int>(sequence.size());
    ++position;
    if (playMode == PLAY_ONCE) {
        if (position >= length) {
            position = 0;
            // Only a flag: later updates go on looping through the sequence.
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
    // After a wrap this selects entry 0 even when a pause has just begun. The bounds test also
    // covers an empty sequence.
    if (position >= 0 && position < length) frame = sequence[static_cast<size_t>(position)];
}

std::shared_ptr<FrameEff> DataSkillEff::frameAt(int index) const {
    return index >= 0 && index < frames.size() ? frames.get(index) : nullptr;
}

bool DataSkillEff::ready() {
    if (loaded) return true;
    loadData();
    // False even if loadData has just succeeded, so drawing starts with the next paint call.
    return false;
}

void DataSkillEff::paintBack(mGraphics& g, int x, int y) {
    if (ready() && !paused) paintPieces(g, frameAt(frame), &FrameEff::back, x, y, false);
}

void DataSkillEff::paintFront(mGraphics& g, int x, int y) {
    if (ready() && !paused) paintPieces(g, frameAt(frame), &FrameEff::front, x, y, false);
}

// Takes no notice of a pause, unlike paintBack, since the caller controls the frame.
void DataSkillEff::paintFrameBack(mGraphics& g, int x, int y, int frameIndex, int direction) {
    if (ready()) paintPieces(g, frameAt(frameIndex), &FrameEff::back, x, y, isMirrored(direction));
}

void DataSkillEff::paintFrameFront(mGraphics& g, int x, int y, int frameIndex, int direction) {
    if (ready()) paintPieces(g, frameAt(frameIndex), &FrameEff::front, x, y, isMirrored(direction));
}

void DataSkillEff::paintPieces(mGraphics& g, const std::shared_ptr<FrameEff>& f, Layer layer, int x, int y,
                               bool mirrored) {
    if (!f) return;
    const MyVector<PartFrame>& pieces = (*f).*layer;
    if (pieces.empty()) return;
    try {
        const auto sheet = GameData::getImage(id);
        for (const PartFrame& piece : pieces) {
            // Checked before the sheet, so a bad index is logged even while the image is missing.
            // The throw also drops the remaining pieces of this layer.
            if (piece.idImg < 0 || piece.idImg >= static_cast<int>(images.size()))
                throw std::out_of_range("region " + std::to_string(piece.idImg));
            if (!sheet || !sheet->img) continue;
            const SmallImage& region = images[static_cast<size_t>(piece.idImg)];
            const int sheetW = sheet->img->getWidth(), sheetH = sheet->img->getHeight();
            // A region starting beyond the sheet is moved to 0, and one reaching past the edge is
            // cut: on a sheet 100 wide, x 80 with width 40 is drawn 20 wide.
            const int x0 = region.x > sheetW ? 0 : region.x;
            const int y0 = region.y > sheetH ? 0 : region.y;
            const int w = x0 + region.w > sheetW ? sheetW - x0 : region.w;
            const int h = y0 + region.h > sheetH ? sheetH - y0 : region.h;
            const bool flipped = piece.flag1 == 1;
            // Reflects the piece about x: with x = 100, dx = 10 and w = 20, the span 110 to 130
            // becomes 70 to 90. A piece that is already flipped is drawn plain, as two flips
            // cancel out.
            if (mirrored)
                g.drawRegion(sheet->img, x0, y0, w, h, flipped ? mGraphics::NO_TRANSFORM : mGraphics::FLIP_HORIZONTAL,
                             x - piece.dx - w, y + piece.dy, 0);
            else
                g.drawRegion(sheet->img, x0, y0, w, h, flipped ? mGraphics::FLIP_HORIZONTAL : mGraphics::NO_TRANSFORM,
                             x + piece.dx, y + piece.dy, 0);
        }
    } catch (const std::exception& e) {
        Out::log(std::string("DataSkillEff paint: ") + e.what());
    }
}
