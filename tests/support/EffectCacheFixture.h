#pragma once
// Effects that draw from the caches the server fills: a manual clock, the record store in
// memory, zoom 1 drawing into a recording renderer and the requests captured.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/mGraphics.h"
#include "net/Service.h"
#include "net/myWriter.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Texture.h"
#include "platform/Threads.h"
#include "support/GraphicsSetup.h"
#include "support/RecordingRenderer.h"
#include "support/RequestCapture.h"

// The regions of an effect's definition: a count byte, then five bytes per region.
inline void writeRegions(myWriter& w, const std::vector<std::array<int, 5>>& regions) {
    w.writeByte(static_cast<int>(regions.size()));
    for (const auto& r : regions)
        for (int v : r) w.writeByte(v);
}

// The frames of an effect's definition: a 16-bit count, then per frame a count byte and per
// piece dx and dy (16 bits), region, flip and list (0 first, else second) bytes.
template <typename Frames>
void writeFrames(myWriter& w, const Frames& frames) {
    w.writeShort(static_cast<int>(frames.size()));
    for (const auto& f : frames) {
        w.writeByte(static_cast<int>(f.size()));
        for (const auto& p : f) {
            w.writeShort(p.dx);
            w.writeShort(p.dy);
            w.writeByte(p.region);
            w.writeByte(p.flip);
            w.writeByte(p.list);
        }
    }
}

class EffectCacheFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setStore(platform::makeMemoryStore());
        platform::setClock(&clock);
        setUpScreen(1, &renderer);
        Service::getInstance().session = capture;
    }
    void TearDown() override {
        mGraphics::setRenderer(nullptr);
        platform::setClock(nullptr);
    }
    // The PNG bytes of a w x h picture.
    static std::vector<sbyte> png(int w, int h) {
        auto bytes = platform::Texture::create(w, h, 0xFF336699)->encodePng();
        return std::vector<sbyte>(bytes->begin(), bytes->end());
    }
    std::vector<RecordingRenderer::Call> draws() const { return renderer.callsOf(RecordingRenderer::Op::DrawTexture); }

    platform::ManualClock clock;
    RecordingRenderer renderer{480, 320};
    mGraphics g;
    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
};
