#pragma once
// Small images as blank pictures of their own, so that each texture a recording renderer saw
// names the image id it stands for. While an IconRecorder lives the icon table is empty (every
// id is a picture of its own, drawn only once made with icon()); it puts the table back and
// empties the picture cache when it goes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Part.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "support/RecordingRenderer.h"

class IconRecorder {
public:
    static constexpr int kW = 8, kH = 10;  // every picture's size
    struct Drawn {
        int id, x, y, transform;  // id -1: a texture that is no icon
        int w = kW, h = kH;       // as drawn (a quarter turn swaps them)
        int centreX() const { return x + w / 2; }
        int centreY() const { return y + h / 2; }
    };

    explicit IconRecorder(const RecordingRenderer& renderer) : renderer_(renderer), savedTable_(SmallImage::table) {
        SmallImage::table = std::vector<SmallImage::Row>{};
        SmallImage::cache.clear();
    }
    ~IconRecorder() {
        SmallImage::cache.clear();
        SmallImage::table = savedTable_;
    }
    IconRecorder(const IconRecorder&) = delete;
    IconRecorder& operator=(const IconRecorder&) = delete;

    // The picture of an id; made on first use.
    void icon(int id) {
        if (SmallImage::cache.containsKey(std::to_string(id))) return;
        auto e = std::make_shared<MyImage>();
        e->id = id;
        e->img = Image::createImage(kW, kH);
        ids_[e->img->texture.get()] = id;
        SmallImage::cache.put(std::to_string(id), e);
    }
    void icons(int from, int to) {
        for (int id = from; id <= to; ++id) icon(id);
    }

    // The textures drawn since the renderer was last cleared, in order.
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> out;
        for (const auto& call : renderer_.callsOf(RecordingRenderer::Op::DrawTexture)) {
            auto it = ids_.find(call.texture);
            out.push_back({it == ids_.end() ? -1 : it->second, call.rect.x, call.rect.y, call.transform, call.rect.w,
                           call.rect.h});
        }
        return out;
    }
    std::vector<int> drawnIds() const {
        std::vector<int> out;
        for (const auto& d : drawn()) out.push_back(d.id);
        return out;
    }
    // The part table of four parts, 0 to 3: head, body, leg, weapon; slot i of part p shows
    // image 5000 + 20 p + i.
    static void numberedParts() {
        GameScr::partTable.clear();
        for (int p = 0; p < 4; ++p) {
            auto part = std::make_shared<Part>(p);
            for (size_t i = 0; i < part->images.size(); ++i) part->images[i].id = static_cast<short>(5000 + 20 * p + i);
            GameScr::partTable.push_back(part);
        }
    }

    // The first drawing of an id.
    std::optional<Drawn> find(int id) const {
        for (const auto& d : drawn())
            if (d.id == id) return d;
        return std::nullopt;
    }

private:
    const RecordingRenderer& renderer_;
    std::optional<std::vector<SmallImage::Row>> savedTable_;
    std::map<const platform::Texture*, int> ids_;
};
