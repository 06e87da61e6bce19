#pragma once
// The stand-in costume layers (assets/StandInLayers.h) as the tests use them: their definition
// bytes as the server sends them, seeded into GameData::effectData, blank in-memory sheets, and
// the reading of a traced layer's drawn pieces.
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../../assets/StandInLayers.h"
#include "framework/Image.h"
#include "framework/ImageIcon.h"
#include "net/myWriter.h"
#include "support/EffectCacheFixture.h"
#include "support/RecordingRenderer.h"
#include "world/EffectData.h"
#include "world/GameData.h"

inline std::vector<sbyte> layerBytes(const standin::LayerDef& d) {
    myWriter w;
    std::vector<std::array<int, 5>> regions;
    for (size_t r = 0; r < d.regions.size(); ++r) {
        const auto& g = d.regions[r];
        regions.push_back({static_cast<int>(r), g.x, g.y, g.w, g.h});
    }
    writeRegions(w, regions);
    writeFrames(w, d.frames);
    w.writeByte(static_cast<int>(d.sequence.size()));
    for (int e : d.sequence) w.writeShort(e);
    w.writeByte(0);                               // skipped
    for (int k = 0; k < 3; ++k) w.writeByte(0);  // no extra sequences
    return w.getData();
}

// The definition arrives as the server's answer stores it.
inline void seedLayer(const standin::LayerDef& d) {
    const std::string key = std::to_string(d.id);
    auto entry = GameData::effectData.get(key);
    if (!entry) {
        entry = std::make_shared<EffectData>();
        GameData::effectData.put(key, entry);
    }
    entry->setData(layerBytes(d));
}

// A blank sheet of the layer's size in the image cache.
inline void giveLayerSheet(const standin::LayerDef& d) {
    auto icon = std::make_shared<ImageIcon>();
    icon->img = Image::createImage(d.sheetW, d.sheetH);
    GameData::images.put(std::to_string(d.id), icon);
}

// A piece of a traced layer as drawn at zoom 1: its frame (-1 for one not traced), its pass,
// the point it was drawn about and whether mirrored.
struct TracedDraw {
    int frame = 0;
    bool over = false;
    int x = 0, y = 0;
    bool mirrored = false;
    bool operator==(const TracedDraw&) const = default;
    friend void PrintTo(const TracedDraw& d, std::ostream* os) {
        *os << "{frame " << d.frame << (d.over ? " over" : " under") << " at " << d.x << "," << d.y
            << (d.mirrored ? " mirrored}" : "}");
    }
};

inline std::optional<TracedDraw> tracedDraw(const RecordingRenderer::Call& c) {
    if (c.op != RecordingRenderer::Op::DrawTexture || c.src.w != standin::kTracedCell) return std::nullopt;
    const int region = c.src.y / standin::kTracedCell * standin::kTracedColumns + c.src.x / standin::kTracedCell;
    const bool mirrored = c.transform != 0;
    const int k = region % standin::kTracedOver;
    const int frame = region == standin::kTracedOther ? -1 : k / standin::kTracedPoses * 30 + k % standin::kTracedPoses;
    return TracedDraw{frame, region >= standin::kTracedOver && region != standin::kTracedOther,
                      mirrored ? c.rect.x + standin::kTracedCell : c.rect.x, c.rect.y, mirrored};
}

inline std::vector<TracedDraw> tracedDraws(const RecordingRenderer& r) {
    std::vector<TracedDraw> out;
    for (const auto& c : r.calls())
        if (auto d = tracedDraw(c)) out.push_back(*d);
    return out;
}
