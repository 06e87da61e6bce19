// Skill-effect definitions: any bytes through the parser, as plain frames or as an action
// table (the first byte's low bit), then a few passes of play and every frame drawn both ways.
// Nothing crashes, no list holds more entries than the bytes could describe, and an unloaded
// object has stopped before its extra sequences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/Image.h"
#include "framework/ImageIcon.h"
#include "framework/mGraphics.h"
#include "world/DataSkillEff.h"
#include "world/FrameEff.h"
#include "world/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        // The sheet is at hand, so drawing asks nobody for it.
        auto sheet = std::make_shared<ImageIcon>();
        sheet->img = Image::createImage(64, 64);
        GameData::images.put("0", sheet);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::vector<sbyte> bytes(data + 1, data + size);
    DataSkillEff e;
    e.actionTable = (data[0] & 1) != 0;
    e.playMode = static_cast<sbyte>(1 + data[0] % 3);
    e.parse(bytes);

    const size_t n = bytes.size();
    if (e.images.size() > n || static_cast<size_t>(e.frames.size()) > n || e.sequence.size() > n) std::abort();
    size_t pieces = 0;
    for (const auto& f : e.frames) pieces += static_cast<size_t>(f->back.size() + f->front.size());
    if (pieces > n) std::abort();
    for (const auto& a : e.actions)
        if (a.size() > n) std::abort();

    if (!e.loaded) return 0;
    mGraphics g;  // no renderer: the pieces are looked up and clipped, not drawn
    for (int i = 0; i < 2 * static_cast<int>(e.sequence.size()) + 2; ++i) {
        e.update();
        e.paintBack(g, 10, 10);
        e.paintFront(g, 10, 10);
    }
    for (int f = -1; f <= e.frames.size(); ++f) {
        e.paintFrameBack(g, 10, 10, f, 2);
        e.paintFrameFront(g, 10, 10, f, 1);
    }
    return 0;
}
