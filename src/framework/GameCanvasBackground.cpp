// The scene backgrounds of the canvas: the layered parallax backdrop of each background type,
// its sun and drifting clouds.
#include <algorithm>
#include <stdexcept>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/StaticObj.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/TileMap.h"

namespace {

// This and the three ids below are compared with TileMap::mapID, not with a background type: they
// switch single parts of a scene on or off for one map.
constexpr int kMapNoCloud = 20;
constexpr int kMapSingleFarLayer = 45;
constexpr int kMapNoMiddleLayer = 52;
constexpr int kMapDarkGround = 55;

// shifts[k] is how far the camera x is shifted right for layer k, so a larger shift makes a layer
// scroll more slowly. The offsets are pixels added to the y of layers 1, 2 and 3 when
// loadBackground stacks them: a positive one lowers the layer so that it overlaps the one beneath.
struct TypeLayout {
    std::array<int, 4> shifts;
    int offset1, offset2, offset3;
};

// Called for types 2 to 16; a type without its own case gets the plain 1-2-3-4 parallax and no
// overlap.
TypeLayout layoutOf(int t) {
    switch (t) {
        case 4: return {{1, 2, 3, 4}, 9, 6, 0};
        case 5:
        case 10: return {{1, 1, 1, 1}, 0, 0, 0};
        case 6: return {{1, 2, 3, 4}, 12, 0, 0};
        case 9: return {{1, 2, 3, 4}, 16, 10, 6};
        case 13: return {{1, 2, 3, 4}, 60, 0, 0};
        default: return {{1, 2, 3, 4}, 0, 0, 0};
    }
}

// loadBackground asks this once per load, while updateClouds asks again on each call, so clouds
// stop drifting as soon as a setting changes.
bool effectsOn() { return !GameCanvas::lowGraphics && !Main::isIpod && mGraphics::zoomLevel != 1; }

// The layer vector stays empty until a background is first loaded with effects on, so an index
// past its end answers null instead of reading out of range.
std::shared_ptr<Image> layerImage(int k) {
    const auto& layers = GameCanvas::bgLayerImages;
    return k < static_cast<int>(layers.size()) ? layers[static_cast<size_t>(k)] : nullptr;
}

// A layer that failed to load counts as absent, of height 0.
bool hasLayer(int k) { return layerImage(k) != nullptr; }
int layerHeight(int k) { return mGraphics::getImageHeight(layerImage(k)); }

// The layer vector must already be sized. The stored width becomes the tiling step of the layer,
// so it has to be set together with the image.
void setLayer(int k, const std::string& path) {
    auto img = GameCanvas::loadImage(path);
    GameCanvas::bgLayerImages[static_cast<size_t>(k)] = img;
    GameCanvas::bgLayerWidths[static_cast<size_t>(k)] = mGraphics::getImageWidth(img);
}

// The two numbers are joined without a separator: layer 3 with number 9 gives "/bg/bg39".
std::string layerPath(int k, int number) { return "/bg/bg" + std::to_string(k) + std::to_string(number); }

// Tiles layer k across the view at y: from x = -(s mod step), every step pixels, where s is the
// camera x shifted right by `shift`.
void tileLayer(mGraphics& g, int k, int y, int shift, int step) {
    auto img = layerImage(k);
    // A step of 0 would divide by zero in s % step, and a negative one would keep the loop from
    // ending.
    if (!img || step <= 0) return;
    // With camera x 100, shift 2 and step 24, s is 25 and the tiles start at -1, 23, 47 and so on,
    // so the first one begins just left of the view.
    int s = GameScr::cameraX >> shift;
    for (int x = -(s % step); x < GameScr::viewWidth; x += step) g.drawImage(img, x, y, StaticObj::TOP_LEFT);
}

// Steps by the image's own width, so that neighbouring copies touch without a gap.
void tileLayer(mGraphics& g, int k, int y) {
    tileLayer(g, k, y, GameCanvas::bgLayerShift[static_cast<size_t>(k)], GameCanvas::bgLayerWidths[static_cast<size_t>(k)]);
}

void paintSun(mGraphics& g) {
    if (GameCanvas::sunImage)
        g.drawImage(GameCanvas::sunImage, GameCanvas::sunX, GameCanvas::sunY, StaticObj::VCENTER_HCENTER);
}

// count is a wish: it is cut to the number of stored positions. lift raises the drawn clouds by
// that many pixels without changing those positions.
void paintClouds(mGraphics& g, size_t count, int lift) {
    if (!GameCanvas::cloudImage) return;
    count = std::min({count, GameCanvas::cloudX.size(), GameCanvas::cloudY.size()});
    for (size_t i = 0; i < count; ++i)
        g.drawImage(GameCanvas::cloudImage, GameCanvas::cloudX[i], GameCanvas::cloudY[i] - lift,
                    StaticObj::VCENTER_HCENTER);
}

}  // namespace

// Images are loaded inside the try block and positions are worked out after it, so a load that
// fails halfway still gets a layout from the layers that are there.
void GameCanvas::loadBackground(int type) {
    const int t = std::max(type, 0);
    if (t == loadedBgType) return;
    // Recorded before anything is loaded, so asking again for a type whose load failed returns at
    // once instead of trying on every call.
    loadedBgType = bgType = t;
    // Types outside 2 to 16 keep the shifts of the previous background; types 0 and 1 don't depend
    // on them, since paintBackground gives their shifts explicitly.
    TypeLayout layout{bgLayerShift, 0, 0, 0};
    if (t >= 2 && t <= 16) {
        layout = layoutOf(t);
        bgLayerShift = layout.shifts;
    }
    const bool effects = effectsOn();
    const int vw = GameScr::viewWidth, vh = GameScr::viewHeight;
    try {
        // Thrown into the catch below: an unknown type skips the colour and image tables, which
        // would be read out of range, and keeps the previous colour.
        if (t >= StaticObj::kBgTypes) throw std::out_of_range("background type");
        bgColor = StaticObj::bgColors[static_cast<size_t>(t)];
        if (effects) {
            // The slots are emptied first, so that a layer this type lacks doesn't show the image
            // of the previous type.
            if (!bgLayerImages.empty())
                std::fill(bgLayerImages.begin(), bgLayerImages.end(), nullptr);
            else
                bgLayerImages.resize(StaticObj::kBgLayers);
            bgLayerWidths = {};
            const auto& row = StaticObj::bgLayerTable[static_cast<size_t>(t)];
            // An entry of -1 means that the type has no such layer; its slot stays null.
            for (int k = 0; k < StaticObj::kBgLayers; ++k)
                if (row[static_cast<size_t>(k)] != -1) setLayer(k, layerPath(k, row[static_cast<size_t>(k)]));
            if (t == 10) {
                setLayer(1, "/bg/bg09");
                setLayer(2, "/bg/bg09");
            } else if (t == 12) {
                setLayer(3, "/bg/bg39");
            }
        }
        // Types 14 to 16 are left out of the stacking for types 2 to 13 further down, so their
        // layers 0 and 1 are placed here. For type 14 without touch, h 320, h0 100 and h1 60 give
        // 320 - 100 - 45 = 175 for layer 0 and 115 for layer 1.
        const int h0 = layerHeight(0), h1 = layerHeight(1);
        if (t == 14) {
            bgLayer0Y = isTouch ? h - h0 : h - h0 - 45;
            bgLayer1Y = bgLayer0Y - h1;
        } else if ((t == 15 || t == 16) && isTouch) {
            bgLayer0Y = h - h0;
            bgLayer1Y = h - h0 - h1 + 100;
        } else if (t == 16) {
            bgLayer0Y = h - h0 - 40;
            bgLayer1Y = h - h0 - h1 + 60;
        }
        // Cleared for each type, because the paint helpers take a null image as "no sun" or "no
        // clouds".
        cloudImage = nullptr;
        sunImage = nullptr;
        if (t <= 1) {
            cloudImage = loadImage("/bg/cl0");
            sunImage = loadImage("/bg/sun0");
        } else if (t == 2) {
            cloudImage = loadImage("/bg/cl1");
            sunImage = loadImage("/bg/sun1");
        } else if ((t == 7 || t == 11 || t == 12) && TileMap::mapID != kMapNoCloud) {
            cloudImage = loadImage("/bg/cl0");
        }
        if (type == 13 || type == 15) cloudImage = loadImage("/bg/cl2");
        if (t == 12) {
            bgMay0 = loadImage("/bg/may0");
            bgMay1 = loadImage("/bg/may1");
            bgCloud0 = loadImage("/bg/cloud0");
            bgCloud1 = loadImage("/bg/cloud1");
            bgCloud2 = loadImage("/bg/cloud2");
        }
    } catch (const std::exception&) {
        // The flat colour or the layers that did load stand.
    }

    // Layout.
    const int h0 = layerHeight(0), h1 = layerHeight(1), h2 = layerHeight(2), h3 = layerHeight(3);
    // While this is false, paintBackground fills the view with the flat colour and uses none of
    // the positions below.
    bgLayered = false;
    if (effects) {
        bgLayered = true;
        // The sky colour is filled down to here, 11 px into the top layer: a view of 300 with
        // heights 80, 60 and 50 gives 121.
        if (hasLayer(0) && hasLayer(1) && hasLayer(2)) bgSkyBottom = vh - h0 - h1 - h2 + 11;
        // The layers are stacked from the bottom up, each from the y of the one beneath, so the
        // order of these lines matters.
        if (hasLayer(0)) skyLayer0Y = vh - h0;
        if (hasLayer(1)) skyLayer1Y = skyLayer0Y - h1;
        if (hasLayer(2)) bgLayer2Y = skyLayer1Y - h2;
        if (hasLayer(3)) bgLayer3Y = skyLayer1Y - h3 - 10;
        // y climbs from the view's bottom. For type 4 (offsets 9, 6, 0), a view of 300 and heights
        // h0 80, h1 60, h2 50, h3 40, layer 0 is at 220, layer 1 at 220 + 9 - 60 = 169, layer 3 at
        // 129 and layer 2 at 6 + 169 - 50 = 125.
        if (t >= 2 && t <= 13) {
            int y = vh - h0;
            bgLayer0Y = y;
            if (hasLayer(1)) y += layout.offset1 - h1;
            bgLayer1Y = y;
            if (hasLayer(3)) {
                y += layout.offset3 - h3;
                bgLayer3Y = y;
                bgSkyBottom = y;
            }
            if (hasLayer(2)) bgLayer2Y = layout.offset2 + bgLayer1Y - h2;
            // Type 2 paints no layers, just sun and clouds, so its sky has to reach the bottom of
            // the canvas.
            if (t == 2) bgSkyBottom = h;
        }
    }
    // Push the scene down so that its upper layers sit no higher than two thirds of the view.
    const int reference = (t < 2 || t > 12) ? skyLayer1Y : bgLayer1Y;
    // With a view height of 300 the limit is 200: a reference of 169 pushes the scene down by 31,
    // one of 220 leaves it alone.
    const int l = std::max(0, 2 * vh / 3 - reference);
    bgSkyBottom += l;
    skyLayer0Y += l;
    skyLayer1Y += l;
    bgLayer2Y += l;
    bgLayer3Y += l;
    // bgLayer0Y isn't pushed at all, so the nearest layer stays on the bottom edge while the
    // others sink behind it.
    if (t >= 2 && t <= 6) bgLayer1Y += l;

    // Sun and clouds.
    sunX = 3 * vw / 4;
    // Type 2 gets five clouds and the other types two; paintBackground passes cloudX.size() for it
    // so that all five show.
    if (t == 2) {
        const int s = bgSkyBottom;
        sunY = s / 5;
        cloudX = {vw / 3, 3 * vw / 4, vw / 3 - 15, vw / 15, 2 * vw / 3 + 25};
        cloudY = {s / 3 - 35, s / 3 + 12, s / 3 + 12, s / 2 + 12, s / 3 + 12};
    } else {
        sunY = bgSkyBottom / 3;
        cloudX = {vw / 3, 2 * vw / 3};
        cloudY = {bgSkyBottom / 2 - 8, bgSkyBottom / 2 + 8};
    }

    if (effects) {
        // These positions are set after the push, so that it doesn't move them.
        if (t == 8) bgLayer0Y = bgLayer1Y = vh / 2 - 50;
        if (t == 10 && hasLayer(3)) bgLayer3Y = bgLayer2Y - h3;
        if (t == 11 || t == 12) bgLayer3Y = 0;
    }
}

void GameCanvas::paintBackground(mGraphics& g) {
    const int vw = GameScr::viewWidth, vh = GameScr::viewHeight;
    if (isFlashing) {
        // Of each ten ticks the first eight are black and the last two white.
        g.setColor(gameTick % 10 < 8 ? 0x000000 : 0xFFFFFF);
        g.fillRect(0, 0, vw, vh);
        return;
    }
    g.setColor(bgColor);
    // lowGraphics is tested again here because it can be switched on after the background was
    // loaded.
    if (!bgLayered || lowGraphics || bgLayerImages.empty()) {
        g.fillRect(0, 0, vw, vh);
        return;
    }
    g.fillRect(0, 0, vw, bgSkyBottom);
    const int t = bgType;
    if (t == 0 || t == 1) {
        // Types 0 and 1 tile with fixed steps instead of image widths. Layer 2 comes after the sun
        // and clouds, so it covers them where they overlap.
        tileLayer(g, 0, skyLayer0Y, 1, 24);
        tileLayer(g, 1, skyLayer1Y, 2, 24);
        tileLayer(g, 3, bgLayer3Y, 4, 64);
        paintSun(g);
        paintClouds(g, 2, 0);
        tileLayer(g, 2, bgLayer2Y, 3, 192);
    } else if (t >= 2 && t <= 6) {
        paintSun(g);
        paintClouds(g, cloudX.size(), 0);
        if (t == 2) return;
        tileLayer(g, 3, bgLayer3Y);
        tileLayer(g, 2, bgLayer2Y);
        tileLayer(g, 1, bgLayer1Y);
        tileLayer(g, 0, bgLayer0Y);
    } else if (t >= 7 && t <= 16) {
        // The whole view is filled, not just the part above bgSkyBottom, so a strip that the
        // layers leave open shows the background colour.
        g.fillRect(0, 0, vw, vh);
        if (t != 8) tileLayer(g, 3, (t == 11 || t == 12) ? vh - layerHeight(3) : bgLayer3Y);
        if (t != 8 && t != 11 && t != 12) {
            if (TileMap::mapID == kMapSingleFarLayer) {
                if (auto img = layerImage(2)) g.drawImage(img, vw, bgLayer2Y, StaticObj::TOP_LEFT);
            } else {
                tileLayer(g, 2, bgLayer2Y + (t == 14 ? 12 : 0));
            }
        }
        if (t != 11 && t != 12 && TileMap::mapID != kMapNoMiddleLayer) tileLayer(g, 1, bgLayer1Y);
        // The dark rectangle starts 20 px below the top of layer 0 and is painted before it, so it
        // shows where that layer leaves the ground open.
        if (TileMap::mapID == kMapSingleFarLayer || TileMap::mapID == kMapDarkGround) {
            g.setColor(0x110000);
            g.fillRect(0, bgLayer0Y + 20, vw, vh);
        }
        tileLayer(g, 0, bgLayer0Y);
        // Here the clouds come last and pass in front of the layers, unlike in types 0 to 6.
        paintClouds(g, 2, (t == 13 || t == 15) ? 130 : 0);
    }
}

void GameCanvas::updateClouds() {
    if (!effectsOn() || !cloudImage) return;
    const int half = mGraphics::getImageWidth(cloudImage) / 2;
    for (size_t i = 0; i < cloudX.size(); ++i) {
        // Cloud 0 moves one pixel every 16 ticks, cloud 1 every 24 and cloud 4 every 48, so the
        // clouds drift apart.
        if (gameTick % (16 + 8 * static_cast<int>(i)) != 0) continue;
        // Clouds are drawn centred, so one is out of sight when its centre is half a width past
        // the edge. With a view of 320 and a width of 60, it jumps from 351 to -30 and slides in
        // again from the left.
        if (++cloudX[i] > GameScr::viewWidth + half) cloudX[i] = -half;
    }
}
