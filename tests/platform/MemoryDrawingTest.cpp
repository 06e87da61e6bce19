#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SoftDraw.h"
#include "platform/TextCache.h"
#include "platform/Texture.h"
#include "support/ImageCompare.h"

using namespace platform;

namespace {

// Draws the same calls with the memory renderer and with SDL's software renderer and expects
// the very same pixels.
::testing::AssertionResult sameAsSdl(int w, int h, const std::function<void(Renderer&)>& draw, const std::string& name) {
    auto own = makeMemoryRenderer(w, h);
    auto sdl = makeReferenceMemoryRenderer(w, h);
    if (!own || !sdl) return ::testing::AssertionFailure() << "no renderer";
    for (Renderer* r : {own.get(), sdl.get()}) {
        r->beginFrame(Color{10, 20, 30, 255});
        draw(*r);
        r->endFrame();
    }
    auto a = own->readPixels(), b = sdl->readPixels();
    if (!a || !b) return ::testing::AssertionFailure() << "no pixels";
    return imagesMatch(*a, *b, name, 0, 0);
}

// An opaque background that differs in every channel of every pixel.
std::shared_ptr<Texture> background(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * size_t(w) + size_t(x)] = 0xFF000000u | uint32_t(y & 255) << 16 | uint32_t(x & 255) << 8 | uint32_t((x ^ y) & 255);
    return Texture::fromPixels(w, h, std::move(px));
}

}  // namespace

// Every source alpha over every pair of source and destination channel values, at full
// strength and under an alpha; every fill alpha over every destination value.
TEST(MemoryDrawing, EveryBlendGivesSdlsPixels) {
    auto bg = background(256, 256);
    for (int a = 0; a < 256; ++a) {
        std::vector<uint32_t> px(256 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) px[size_t(y) * 256 + size_t(x)] = uint32_t(a) << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x + y) & 255);
        auto pic = Texture::fromPixels(256, 256, std::move(px));
        const uint8_t strength = a % 3 == 0 ? 255 : uint8_t(a * 7 % 255);
        ASSERT_TRUE(sameAsSdl(256, 256, [&](Renderer& r) {
            r.drawTexture(*bg, Rect{0, 0, 256, 256}, Rect{0, 0, 256, 256}, TRANS_NONE);
            r.drawTexture(*pic, Rect{0, 0, 256, 256}, Rect{0, 0, 256, 256}, TRANS_NONE, 255);
            r.drawTexture(*pic, Rect{0, 0, 256, 256}, Rect{0, 0, 256, 256}, TRANS_ROT180, strength);
        }, "blend" + std::to_string(a)));
    }
    ASSERT_TRUE(sameAsSdl(256, 256, [&](Renderer& r) {
        r.drawTexture(*bg, Rect{0, 0, 256, 256}, Rect{0, 0, 256, 256}, TRANS_NONE);
        for (int a = 1; a < 256; ++a) r.fillRect(Rect{a, a, 1, 256 - a}, Color{uint8_t(a), uint8_t(255 - a), uint8_t(a * 5), uint8_t(a)});
        for (int a = 1; a < 256; ++a) r.fillRect(Rect{0, a, a, 1}, Color{uint8_t(a * 3), uint8_t(a), uint8_t(255 - a), uint8_t(256 - a)});
    }, "fills"));
}

// Pictures in every transform, cut by the clip and the screen, scaled or not; fills; text in
// several colours and strengths; lines.
TEST(MemoryDrawing, BusyFrameGivesSdlsPixels) {
    setResourceRoot(TEST_RES_DIR);
    auto font = Font::load("fonts/DejaVuSans.ttf", 15);
    ASSERT_TRUE(font);
    auto bg = background(160, 120);
    std::vector<uint32_t> px(37 * 23);
    std::mt19937 gen(7);
    for (uint32_t& p : px) {
        const uint32_t v = uint32_t(gen());
        const uint32_t a = v % 4 == 0 ? 0 : v % 4 == 1 ? 255 : (v >> 8) & 255;  // runs of clear and solid
        p = a << 24 | (v >> 8 & 0xFFFFFF);
    }
    auto pic = Texture::fromPixels(37, 23, std::move(px));
    const char* texts[] = {"Lê Văn Tám", "HP 1200/1500", "EỖẾ ffi", "W", "Tiếng Việt có dấu"};
    auto frame = [&](Renderer& r) {
        std::mt19937 rnd(11);
        auto pick = [&](int lo, int hi) { return lo + int(rnd() % uint32_t(hi - lo + 1)); };
        r.drawTexture(*bg, Rect{0, 0, 160, 120}, Rect{0, 0, 160, 120}, TRANS_NONE);
        for (int i = 0; i < 400; ++i) {
            switch (pick(0, 9)) {
                case 0: r.setClip(Rect{pick(-20, 150), pick(-20, 110), pick(0, 90), pick(1, 70)}); break;
                case 1: r.clearClip(); break;
                case 2: case 3: {
                    const Color c{uint8_t(rnd()), uint8_t(rnd()), uint8_t(rnd()), uint8_t(pick(0, 3) == 0 ? 255 : rnd())};
                    r.fillRect(Rect{pick(-30, 160), pick(-30, 120), pick(-2, 80), pick(-2, 60)}, c);
                    break;
                }
                case 4: case 5: case 6: {
                    const int t = pick(0, 8);  // 8 draws as 0
                    const Rect src{pick(-5, 30), pick(-5, 18), pick(1, 40), pick(1, 26)};
                    const bool turned = t >= 4 && t <= 7;
                    const bool scaled = pick(0, 5) == 0;
                    const int dw = scaled ? pick(1, 60) : turned ? src.h : src.w;
                    const int dh = scaled ? pick(1, 60) : turned ? src.w : src.h;
                    const uint8_t alpha = pick(0, 2) == 0 ? uint8_t(rnd()) : 255;
                    r.drawTexture(*pic, src, Rect{pick(-40, 160), pick(-40, 120), dw, dh}, t, alpha);
                    break;
                }
                case 7: case 8: {
                    const Color c{uint8_t(rnd()), uint8_t(rnd()), uint8_t(rnd()), uint8_t(pick(0, 3) == 0 ? rnd() : 255)};
                    r.drawText(*font, texts[pick(0, 4)], pick(-60, 150), pick(-20, 115), c, pick(0, 5) == 0 ? 2 : 1);
                    break;
                }
                default:
                    r.drawLine(pick(-10, 170), pick(-10, 130), pick(-10, 170), pick(-10, 130),
                               Color{uint8_t(rnd()), uint8_t(rnd()), uint8_t(rnd()), uint8_t(pick(0, 1) ? 255 : rnd())});
            }
        }
    };
    // With each width of row loops the machine runs.
    for (soft::Loops loops : {soft::Loops::Plain, soft::Loops::Sse2, soft::Loops::Avx2}) {
        if (loops > soft::widestLoops()) break;
        soft::useLoops(loops);
        EXPECT_TRUE(sameAsSdl(160, 120, frame, "busy_frame")) << "loops " << int(loops);
    }
    soft::useLoops(soft::widestLoops());
}

// New strings are composed from the face's cached glyphs, and give SDL_ttf's very pixels: kerned
// pairs, ligatures, combining and stacked marks, a first glyph reaching left of the pen, blanks,
// bad bytes and a NUL, in the game's faces at the sizes of every zoom, in several colours, plain
// and scaled.
TEST(MemoryDrawing, ComposedTextGivesSdlTtfsPixels) {
    setResourceRoot(TEST_RES_DIR);
    const std::string texts[] = {
        "AVAWAY To. Wa", "fi fl ffi ffl", "Tiếng Việt có dấu", "EỖẾ Ữ ộ", "e\xcc\x81 q\xcc\x83 i\xcc\xa3\xcc\x82",
        "jump j", "(HP 1200/1500)", " ", "  ", "7", "bad \xff\xc3 bytes", std::string("nul\0after", 9), "-12345%",
        "W.W,W;W'", "HP 1234567890", "Ωμέγα Привет €1", "中 x"};
    const char* faces[] = {"x2/normalFont0.ttf", "x2/normalFont1.ttf", "fonts/DejaVuSans-Bold.ttf"};
    for (const char* face : faces)
        for (int size : {10, 13, 20, 26, 33, 52}) {
            auto font = Font::load(face, size);
            ASSERT_TRUE(font) << face;
            auto own = makeMemoryRenderer(8, 8);
            EXPECT_TRUE(sameAsSdl(560, 4 * size, [&](Renderer& r) {
                int y = -2;
                for (size_t i = 0; i < std::size(texts); ++i) {
                    const Color c{uint8_t(40 * i), 255, uint8_t(255 - 30 * i), uint8_t(i % 3 == 0 ? 160 : 255)};
                    r.drawText(*font, texts[i], int(i % 4) * 130 + 3, y, c, i == 5 ? 2 : 1);
                    if (i % 4 == 3) y += size;
                }
            }, std::string("composed_") + std::to_string(size))) << face << " at " << size;
            for (const std::string& t : texts) own->drawText(*font, t, 0, 0, Color{255, 255, 255, 255});
            EXPECT_EQ(own->stats().textComposed, own->stats().textRasterised) << face << " at " << size;
        }
}

// Once the cache is full, a new string's picture reuses the buffers of the oldest, of another
// size: it still gives SDL_ttf's pixels.
TEST(MemoryDrawing, StringsInReusedPicturesGiveSdlTtfsPixels) {
    setResourceRoot(TEST_RES_DIR);
    auto font = Font::load("x2/normalFont0.ttf", 20);
    ASSERT_TRUE(font);
    EXPECT_TRUE(sameAsSdl(300, 70, [&](Renderer& r) {
        for (size_t i = 0; i < kTextCacheEntries; ++i)  // above the frame: only cached
            r.drawText(*font, std::string(i % 9 + 1, i % 2 ? 'W' : '.') + std::to_string(i), 0, -100, Color{255, 255, 255, 255});
        r.drawText(*font, "HP 12", 3, 2, Color{255, 200, 0, 255});
        r.drawText(*font, "Tiếng Việt có dấu 1234", 3, 24, Color{0, 255, 255, 255});
        r.drawText(*font, "j", 250, 46, Color{255, 255, 255, 200});
    }, "reused"));
}

namespace {
struct FakePicture {
    size_t size = 0;
    size_t bytes() const { return size; }
};
}  // namespace

TEST(TextCacheTest, DropsTheLeastRecentlyDrawnPastEitherLimit) {
    TextCache<FakePicture> cache(3, 100);
    using Key = TextCache<FakePicture>::Key;
    cache.insert(Key{1, 0xFF0000, "a"}, FakePicture{10});
    cache.insert(Key{1, 0x00FF00, "a"}, FakePicture{10});  // another colour: another picture
    cache.insert(Key{2, 0xFF0000, "a"}, FakePicture{10});  // another face
    std::string probe = "a";
    ASSERT_TRUE(cache.find(Key{1, 0xFF0000, probe}));      // found through a view of other storage
    cache.insert(Key{1, 0, "b"}, FakePicture{10});         // a fourth: the green "a" goes
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_FALSE(cache.find(Key{1, 0x00FF00, "a"}));
    EXPECT_TRUE(cache.find(Key{1, 0xFF0000, "a"}));
    EXPECT_TRUE(cache.find(Key{2, 0xFF0000, "a"}));

    cache.insert(Key{1, 0, "big"}, FakePicture{85});  // past the bytes: the oldest go until it fits
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 95u);
    EXPECT_TRUE(cache.find(Key{2, 0xFF0000, "a"}));
    EXPECT_FALSE(cache.find(Key{1, 0, "b"}));

    cache.insert(Key{1, 0, "huge"}, FakePicture{500});  // larger than the limit alone: kept by itself
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(cache.find(Key{1, 0, "huge"}));
}

// Many strings coming and going through a small cache (colliding in its index, wrapping round
// its end) keep the least-recently-drawn order of a plain list, and a spare picture is the
// oldest's.
TEST(TextCacheTest, KeepsTheOrderOfAListThroughManyEvictions) {
    constexpr size_t kMax = 37;
    TextCache<FakePicture> cache(kMax, 1000000);
    using Key = TextCache<FakePicture>::Key;
    std::vector<std::pair<std::string, size_t>> model;  // most recent first
    std::mt19937 rng(7);
    for (int step = 0; step < 20000; ++step) {
        const std::string text = std::to_string(rng() % 90);
        const Key key{int(text.size() % 2), 0, text};
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == text; });
        FakePicture* hit = cache.find(key);
        ASSERT_EQ(hit != nullptr, it != model.end()) << text << " at step " << step;
        if (hit) {
            ASSERT_EQ(hit->size, it->second);
            std::rotate(model.begin(), it, it + 1);
            continue;
        }
        FakePicture p = cache.spare();
        if (model.size() == kMax) {
            ASSERT_EQ(p.size, model.back().second);
            model.pop_back();
        } else {
            ASSERT_EQ(p.size, 0u);
        }
        const size_t size = 1 + size_t(step);
        cache.insert(key, FakePicture{size});
        model.insert(model.begin(), {text, size});
        if (model.size() > kMax) model.pop_back();
        ASSERT_EQ(cache.size(), model.size());
    }
}
