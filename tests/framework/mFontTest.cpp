#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DesktopFixture.h"
#include "support/GraphicsSetup.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Text.h"
#include "support/RecordingRenderer.h"

namespace {

using Op = RecordingRenderer::Op;
using Lines = std::vector<std::string>;

class FontTest : public ::testing::Test {
protected:
    void use(int zoom) {
        setUpDesktop(zoom, &rec);
    }
    void SetUp() override { use(1); }
    void TearDown() override { mGraphics::setRenderer(nullptr); }
    // The (x, y, colour) of each text pass drawn since the last clear.
    std::vector<std::vector<int>> passes() const {
        std::vector<std::vector<int>> out;
        for (const auto& c : rec.callsOf(Op::DrawText))
            out.push_back({c.rect.x, c.rect.y, c.color.r, c.color.g, c.color.b});
        return out;
    }

    RecordingRenderer rec;
    mGraphics g;
};

// The sizes chosen for the typefaces: a text row of font15 + 6 is about 20 logical pixels and
// every zoom level lays out alike.
TEST_F(FontTest, HeightsAndWidthsOfTheChosenSizes) {
    struct Want { std::shared_ptr<mFont>* font; int height1, height2; };
    const Want wants[] = {
        {&mFont::font15, 14, 13}, {&mFont::font4, 15, 14}, {&mFont::font16, 15, 14},
        {&mFont::font20, 15, 14}, {&mFont::font25, 15, 14}, {&mFont::font30, 16, 15},
    };
    for (int zoom : {1, 2}) {
        use(zoom);
        for (const Want& w : wants) EXPECT_EQ((*w.font)->getHeight(), zoom == 1 ? w.height1 : w.height2) << zoom;
        // Widths are advance widths in logical pixels, within a pixel of each other across zooms.
        EXPECT_EQ(mFont::font15->getWidth("Hello world"), 56);
        EXPECT_NEAR(mFont::font16->getWidth("Tiếng Việt"), 59, 3);
        EXPECT_EQ(mFont::font15->getWidth(""), 0);
        EXPECT_EQ(mFont::font15->widthOfO, 6);
    }
}

TEST_F(FontTest, HeightIsMeasuredOnceAndKeptInPhysicalPixels) {
    use(2);
    mFont f(15);
    EXPECT_EQ(f.height, 0);
    EXPECT_EQ(f.getHeight(), 13);
    EXPECT_EQ(f.height, 26);
    f.height = 40;
    EXPECT_EQ(f.getHeight(), 20);
}

TEST_F(FontTest, StylesDrawTheirPassesInOrder) {
    const int grey = 85, amber[3] = {244, 155, 56};
    struct Case { std::shared_ptr<mFont>* font; std::vector<std::vector<int>> want; };
    const Case cases[] = {
        {&mFont::font0, {}},
        {&mFont::font1, {{99, 50, 255, 0, 0}}},
        {&mFont::font3, {{99, 50, 205, 0, 254}}},
        {&mFont::font11, {{99, 50, 255, 235, 4}}},
        {&mFont::font12, {{99, 50, grey, grey, grey}}},
        {&mFont::font21, {{98, 47, 0, 0, 0}, {97, 47, amber[0], amber[1], amber[2]}}},
        {&mFont::font23, {{99, 51, grey, grey, grey}, {99, 50, 255, 0, 0}}},
        {&mFont::font30, {{99, 51, 0, 0, 0}, {99, 50, 255, 235, 4}}},
    };
    for (const Case& c : cases) {
        rec.clear();
        (*c.font)->drawString(g, "Xin chào", 100, 50, mFont::LEFT);
        EXPECT_EQ(passes(), c.want) << "style " << int((*c.font)->styleId);
    }
    // The shadowed form: the shadow font's passes one pixel lower, then the font's own.
    rec.clear();
    mFont::font7->drawString(g, "Xin chào", 100, 50, mFont::LEFT, *mFont::font23);
    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{{99, 52, grey, grey, grey}, {99, 51, 255, 0, 0},
                                                       {99, 50, 255, 255, 255}}));
}

TEST_F(FontTest, ZoomFourDrawsTwoLogicalPixelsLower) {
    use(4);
    mFont f(7);
    rec.clear();
    f.drawString(g, "a", 10, 10, mFont::LEFT);
    ASSERT_EQ(passes().size(), 1u);
    EXPECT_EQ(passes()[0][1], 48);
}

TEST_F(FontTest, AlignmentPlacesTheTextInAScreenWideLabel) {
    for (int zoom : {1, 2}) {
        use(zoom);
        const std::string text = "Đăng nhập";
        const int w = mFont::font7->font->measure(text);
        auto xOf = [&](int align) {
            rec.clear();
            mFont::font7->drawString(g, text, 200, 40, align);
            return passes().at(0)[0];
        };
        const int x = 199 * zoom;
        EXPECT_EQ(xOf(mFont::LEFT), x);
        // The label starts one logical screen width (half of it when centred) to the left and is
        // as wide as the physical screen, so the logical margin shows at zoom 2.
        const int screen = zoom == 1 ? 480 : 1024;
        EXPECT_EQ(xOf(mFont::RIGHT), x - GameCanvas::w * zoom + screen - w);
        EXPECT_EQ(xOf(mFont::CENTER), x - GameCanvas::w / 2 * zoom + (screen - w) / 2);
        EXPECT_EQ(xOf(3), xOf(mFont::CENTER));
        EXPECT_EQ(xOf(7), 0);  // unknown alignments go to the corner
    }
}

TEST_F(FontTest, RepeatedStringsAreRasterisedOnce) {
    auto renderer = platform::makeMemoryRenderer(480, 320);
    ASSERT_TRUE(renderer);
    mGraphics::setRenderer(renderer.get());
    uint64_t afterFirst = 0;
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame({0, 0, 0, 255});
        mFont::font25->drawString(g, "Máu: 1200/1500", 10, 10, mFont::LEFT);
        mFont::font15->drawString(g, "Hello", 10, 30, mFont::CENTER);
        renderer->endFrame();
        if (frame == 0) afterFirst = renderer->stats().textRasterised;
    }
    EXPECT_GT(afterFirst, 0u);
    EXPECT_EQ(renderer->stats().textRasterised, afterFirst);
    mGraphics::setRenderer(nullptr);
}

// Lines of each wrapper, with a width given in characters of a fixed advance.
class WrapTest : public FontTest {
protected:
    // How many logical pixels n letters "o" take in font15.
    int oWidth(int n) const { return mFont::font15->getWidth(std::string(size_t(n), 'o')); }
};

TEST_F(WrapTest, MeasuringWrapperFollowsNewlinesAndSpaces) {
    const mFont& f = *mFont::font15;
    const int wide = 1000;
    EXPECT_EQ(f.wrapToArray("abc\n\ndef", wide), (Lines{"abc", "", "def"}));
    EXPECT_EQ(f.wrapToArray("abc\n", wide), (Lines{"abc"}));
    EXPECT_EQ(f.wrapToArray("    ", wide), Lines{});
    EXPECT_EQ(f.wrapToArray("", wide), Lines{});
    EXPECT_EQ(f.wrapToArray("  lead", wide), (Lines{"  lead"}));
    // A word that does not fit is cut before the letter that overflows.
    EXPECT_EQ(f.wrapToArray("oooooo", oWidth(4)), (Lines{"oooo", "oo"}));
    // The break drops the space it happens at.
    const int firstWordAndSpace = f.getWidth("ooooo ");
    EXPECT_EQ(f.wrapToArray("ooooo ooooo", firstWordAndSpace), (Lines{"ooooo", "ooooo"}));
    // A single character wider than the line gives an empty line and is skipped.
    EXPECT_EQ(f.wrapToArray("W", 2), (Lines{""}));
    EXPECT_EQ(f.wrapToVector("a b", wide).size(), 1);
}

TEST_F(WrapTest, MeasuringWrapperKeepsEveryLineWithinTheWidth) {
    const mFont& f = *mFont::font15;
    const std::string texts[] = {
        "The quick brown fox jumps over the lazy dog near the riverbank at dawn.",
        "Bạn có muốn thoát khỏi trò chơi không? Hãy lưu lại trước khi rời đi nhé.",
        "Nhiệm vụ: tiêu diệt quáivậtkhổnglồởvùngđấtphíabắc rồi quay về làng.",
    };
    for (const std::string& text : texts) {
        const int width = 120;
        Lines lines = f.wrapToArray(text, width);
        ASSERT_GT(lines.size(), 1u) << text;
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(f.getWidth(line), width) << line;
            EXPECT_FALSE(line.empty()) << text;
            joined += line;
        }
        // Only the spaces at the breaks are dropped; no character is lost or split.
        std::string compact;
        for (char c : text)
            if (c != ' ') compact += c;
        std::string joinedCompact;
        for (char c : joined)
            if (c != ' ') joinedCompact += c;
        EXPECT_EQ(joinedCompact, compact);
        EXPECT_TRUE(platform::isValidUtf8(joined));
    }
}

TEST_F(WrapTest, EstimatingWrapper) {
    const mFont& f = *mFont::font15;
    const int o = f.widthOfO;
    // Short texts are returned whole, unmeasured.
    EXPECT_EQ(f.wrapTextSafe("abcd", 0), (Lines{"abcd"}));
    // Breaks at the end of a word, dropping the spaces between.
    EXPECT_EQ(f.wrapTextSafe("hello world again", 8 * o), (Lines{"hello", "world", "again"}));
    // The last character is kept when it is left over on its own.
    EXPECT_EQ(f.wrapTextSafe("aaaa bbbb c", 9 * o), (Lines{"aaaa bbbb", "c"}));
    EXPECT_EQ(f.wrapTextSafe("aaaa bbbb  ", 9 * o), (Lines{"aaaa bbbb "}));
    // A word longer than the line is cut where the width ran out (one character past it).
    EXPECT_EQ(f.wrapTextSafe("abcdefghijkl", 4 * o), (Lines{"abcde", "fghij", "kl"}));
    // A newline ends a piece and is not part of any line.
    EXPECT_EQ(f.wrapTextSafe("ab cd\nef gh", 100 * o), (Lines{"ab cd", "ef gh"}));
    // Vietnamese counts characters, not bytes.
    EXPECT_EQ(f.wrapTextSafe("Tài khoản mật khẩu", 11 * o), (Lines{"Tài khoản", "mật khẩu"}));
    EXPECT_EQ(f.wrapTextSafe("Nhậpđúngmậtkhẩu", 5 * o), (Lines{"Nhậpđú", "ngmậtk", "hẩu"}));
    // Nothing is lost even for a width no character fits in.
    Lines tiny = f.wrapTextSafe("ab cd", 0);
    std::string all;
    for (const auto& l : tiny) all += l;
    EXPECT_EQ(all, "abcd");
}

// A block keeps the style's own face while wrapping between words fits the box, and takes the
// largest smaller face, with its rows closer, once it does not.
TEST_F(WrapTest, BlocksWrapThenShrinkIntoTheirBox) {
    mFont& f = *mFont::font15;
    const int word = f.getWidth("ooooo"), pair = f.getWidth("ooooo ooooo");
    struct Case {
        const char* what;
        Lines lines;
        int maxWidth, maxHeight;
        bool ownFace;
        Lines rows;
    } cases[] = {
        {"fits as it is", {"ooooo ooooo"}, pair, 12, true, {"ooooo ooooo"}},
        {"wraps in two rows", {"ooooo ooooo"}, pair - 1, 24, true, {"ooooo", "ooooo"}},
        {"no room to wrap: smaller", {"ooooo ooooo"}, pair - 1, 12, false, {"ooooo ooooo"}},
        {"a word too wide: smaller", {"ooooo"}, word - 1, 100, false, {"ooooo"}},
        {"two lines, two rows", {"ooooo", "ooooo"}, word, 24, true, {"ooooo", "ooooo"}},
    };
    for (const auto& c : cases) {
        const auto b = f.fittingBlock(c.lines, c.maxWidth, c.maxHeight, 12);
        ASSERT_TRUE(b.font) << c.what;
        EXPECT_EQ(b.font == &f, c.ownFace) << c.what;
        EXPECT_EQ(b.rows, c.rows) << c.what;
        for (const auto& row : b.rows) EXPECT_LE(b.font->getWidth(row), c.maxWidth) << c.what;
        EXPECT_LE(static_cast<int>(b.rows.size()) * b.rowStep, c.maxHeight) << c.what;
        if (!c.ownFace) EXPECT_LT(b.rowStep, 12) << c.what;
    }
    // Nothing fits even the smallest face: the smallest is taken all the same.
    const auto tiny = f.fittingBlock({"ooooo"}, 1, 1, 12);
    EXPECT_EQ(tiny.font, &f.fitting("ooooo", 1));
    // drawBlock draws those rows, a row step apart.
    rec.clear();
    f.drawBlock(g, {"ooooo ooooo"}, 10, 20, mFont::LEFT, pair - 1, 24, 12);
    const auto drawn = rec.callsOf(Op::DrawText);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].rect.y - drawn[0].rect.y, 12);
}

TEST(FontSplit, PiecesBetweenTheSeparators) {
    struct Case { const char* text; const char* sep; Lines want; };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"one", ",", {"one"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"xin|chào|bạn", "|", {"xin", "chào", "bạn"}},
    };
    for (const Case& c : cases) EXPECT_EQ(mFont::split(c.text, c.sep), c.want) << c.text;
}

}  // namespace
