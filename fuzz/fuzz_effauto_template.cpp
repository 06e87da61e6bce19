// Auto-effect templates: any bytes through the template parser, then every position of the
// template's sequence drawn both ways. Nothing crashes, a template is null or whole (its
// sequence read), and no list holds more entries than the bytes could describe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/mGraphics.h"
#include "world/EffectAuto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<sbyte> bytes(data, data + size);
    const auto t = EffectAuto::parseTemplate(0, bytes);
    if (!t) return 0;
    if (!t->sequence) std::abort();
    const size_t n = bytes.size();
    if (t->images.size() > n || t->frames.size() > n || t->sequence->size() > n) std::abort();
    size_t pieces = 0;
    for (const auto& f : t->frames) {
        if (f.dx.size() != f.imageIndex.size() || f.dy.size() != f.imageIndex.size()) std::abort();
        pieces += f.imageIndex.size();
    }
    if (pieces > n) std::abort();

    static const auto image = [] {
        auto entry = std::make_shared<MyImage>();
        entry->img = Image::createImage(64, 64);
        return entry;
    }();
    EffectAuto::templates[0] = t;
    EffectAuto e;
    e.imageEntry = image;
    mGraphics g;  // no renderer: the regions are looked up, not drawn
    for (int i = -1; i <= static_cast<int>(t->sequence->size()); ++i) {
        e.frameIndex = i;
        e.facing = i & 1;
        e.paint(g);
    }
    EffectAuto::templates[0] = nullptr;
    return 0;
}
