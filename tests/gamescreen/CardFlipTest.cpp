// The card grid on the manual clock: the backs before the first deal, the flipped prize alone for
// a second after the answer, all nine afterwards, the stand-in template, the blinking outline of
// the flipped cell and the amount of the last flip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "dispatch/Controller.h"
#include "net/Cmd.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/Threads.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/ImageCompare.h"
#include "support/ItemFixture.h"
#include "support/MessageBuilder.h"
#include "support/PaintSetup.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "support/StandInArt.h"
#include "ui/Paint.h"
#include "world/ItemTemplates.h"

namespace {

using Op = RecordingRenderer::Op;
constexpr int kBack = 1414, kStandIn = 242;

// Lets each channel be off by one either way, since an exact match could fail on rounding alone.
// 0xCC9933, for example, is split into 204, 153 and 51.
bool near(const platform::Color& c, int rgb) {
    const auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
    return close(c.r, rgb >> 16 & 0xFF) && close(c.g, rgb >> 8 & 0xFF) && close(c.b, rgb & 0xFF);
}

// Tests deal through the real message handler and then read what was painted. The card state in
// GameScr is static, so TearDown empties it for the next test.
class CardFlipTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        GameScr::listRowHeight = 28;
        GameScr::viewWidth = 480;
        GameScr::serverPanelTitle.clear();
        GameCanvas::gameTick = 0;
        // Nine templates, 100 to 108, with icons 200 to 208, are registered so that the recorder
        // can tell each prize apart.
        for (short id = 100; id < 109; ++id) recorder->icon(addTemplate(id, 1)->iconId);
        recorder->icon(addTemplate(kStandIn, 1)->iconId);
        for (int id : {kBack, 154}) recorder->icon(id);
        screen->openPanel(38);
        // Set after the panel is opened, so this position holds whatever opening it assigned.
        GameScr::popupX = 150;
        GameScr::popupY = 60;
    }
    void TearDown() override {
        recorder.reset();
        ItemTemplates::templates.clear();
        GameScr::cardItems.clear();
        GameScr::cardAmounts.clear();
        GameScr::flippedIndex = 0;
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    // The server's answer to a flip, its nine template ids.
    void deal(std::vector<short> ids) {
        // The ids go in as 16-bit values without a check of how many there are, which lets a test
        // send a deal that is too short.
        auto b = MessageBuilder(Cmd::GENERAL_SUB, Cmd::GeneralSub::CELL_CHOICE);
        for (short id : ids) b.i16(id);
        Controller::getInstance()->handleMessage(b.message());
    }
    // Cell i holds template 100 + i and so shows icon 200 + i: an icon number read back tells its
    // cell.
    static std::vector<short> prizes() { return {100, 101, 102, 103, 104, 105, 106, 107, 108}; }

    // Each paint starts from an empty record and a fresh graphics context, so counts belong to one
    // frame and no state is carried over from the last.
    void paint() {
        renderer.clear();
        mGraphics g;
        screen->paintCardFlip(g);
    }
    // The prize icons drawn (not the backs, the empty cells or other pictures), in order.
    std::vector<int> prizeIcons() const {
        std::vector<int> out;
        for (int id : recorder->drawnIds())
            if (id >= 200 && id <= 100 + kStandIn) out.push_back(id);
        return out;
    }
    int count(int id) const {
        int n = 0;
        for (int d : recorder->drawnIds()) n += d == id;
        return n;
    }
    // The colour of the 29 x 29 outline at cell i's corner, -1 none.
    int outlineAt(int i) const {
        // Cells run row by row, three to a row, at the desktop pitch of 40. Cell 5 is column 2 of
        // row 1, so its corner is 80 right of the grid and 50 below its top.
        const int x = GameScr::gridX + i % 3 * 40, y = GameScr::gridY + i / 3 * 40 + 10;
        int last = -1;
        // Looks for the outline's top edge, a strip one pixel high. Several may be painted at the
        // same place, and the last known colour wins because it covers the earlier ones.
        for (const auto& c : renderer.callsOf(Op::FillRect))
            if (c.rect.x == x && c.rect.y == y && c.rect.w == 29 && c.rect.h == 1)
                for (int rgb : {0xFFFFFF, Paint::COLOR_2, 0xCC9933, 0x9C6531})
                    if (near(c.color, rgb)) last = rgb;
        return last;
    }

    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
};

TEST_F(CardFlipTest, BeforeTheFirstFlipAllNineShowTheirBacks) {
    paint();
    EXPECT_EQ(count(kBack), 9);
    EXPECT_TRUE(prizeIcons().empty());
}

// While the prize is alone, 17 backs are expected: nine that are also drawn when all prizes show,
// and one more for each of the eight cells still hidden.
TEST_F(CardFlipTest, TheFlippedPrizeShowsAloneForASecondThenAllNine) {
    GameScr::selectedIndex = GameScr::flippedIndex = 4;
    deal(prizes());
    struct Case {
        int64_t after;
        std::vector<int> icons;
        int backs;
    };
    const Case cases[] = {
        {0, {204}, 9 + 8},
        {999, {204}, 9 + 8},
        {1000, {200, 201, 202, 203, 204, 205, 206, 207, 208}, 9},
    };
    int64_t elapsed = 0;
    for (const Case& k : cases) {
        // The cases give times since the deal but the clock moves by steps, so it advances by 0,
        // 999 and then 1 ms, landing on both sides of the one-second limit.
        clock.advance(k.after - elapsed);
        elapsed = k.after;
        paint();
        EXPECT_EQ(prizeIcons(), k.icons) << k.after;
        EXPECT_EQ(count(kBack), k.backs) << k.after;
    }
}

TEST_F(CardFlipTest, ATemplateOutsideTheTableShowsTheStandInsIcon) {
    GameScr::flippedIndex = 1;
    deal({100, 999, 102, 103, 104, 105, 106, 107, 108});
    paint();
    EXPECT_EQ(prizeIcons(), std::vector<int>{100 + kStandIn});  // the flipped card first
    clock.advance(1000);
    paint();
    EXPECT_EQ(prizeIcons(), (std::vector<int>{200, 100 + kStandIn, 202, 203, 204, 205, 206, 207, 208}));
    // Without the stand-in either, that cell shows its empty ground.
    ItemTemplates::templates.remove(kStandIn);
    paint();
    EXPECT_EQ(prizeIcons().size(), 8u);
}

// The tick modulo 10 decides: 0 to 4 gives the plain colour, 5 to 9 gold, so 15 is gold again. The
// selected cell stays white throughout.
TEST_F(CardFlipTest, TheFlippedCellBlinksGoldEveryTenTicksWhileTheGridHasTheFocus) {
    GameScr::selectedIndex = 0;
    GameScr::flippedIndex = 2;
    deal(prizes());
    for (auto [tick, colour] : {std::pair{0, Paint::COLOR_2}, std::pair{4, Paint::COLOR_2}, std::pair{5, 0xCC9933},
                                std::pair{9, 0xCC9933}, std::pair{10, Paint::COLOR_2}, std::pair{15, 0xCC9933}}) {
        GameCanvas::gameTick = tick;
        paint();
        EXPECT_EQ(outlineAt(2), colour) << tick;
        EXPECT_EQ(outlineAt(0), 0xFFFFFF) << tick;  // the focused cell
        EXPECT_EQ(outlineAt(1), Paint::COLOR_2) << tick;
    }
    GameScr::focusArea = 0;
    GameCanvas::gameTick = 5;
    paint();
    EXPECT_EQ(outlineAt(2), 0x9C6531);  // only the card's rim
}

TEST_F(CardFlipTest, TheAmountOfTheLastFlipReplacesTheFlippedCellsText) {
    GameScr::flippedIndex = 3;
    deal(prizes());
    const auto before = GameScr::cardAmounts;
    paint();
    EXPECT_EQ(GameScr::cardAmounts, before);  // no amount known: the random picks stay
    // The deal does not carry this amount; the next paint writes it as plain digits into the
    // flipped cell's text, here index 3.
    screen->cardAmount = 75000;
    paint();
    auto want = before;
    want[3] = "75000";
    EXPECT_EQ(GameScr::cardAmounts, want);
}

// Taps are aimed at the rectangles the painter recorded, not at computed positions, so a change of
// pitch in the painter or the pointer code alone makes this fail.
TEST_F(CardFlipTest, ATapOnACardSelectsTheCardThePainterDrewThere) {
    deal(prizes());
    for (const bool pc : {true, false}) {  // pitches 40 and 37
        SCOPED_TRACE(pc ? "desktop" : "phone");
        Main::isPC = pc;
        paint();
        std::vector<platform::Rect> cards;  // the 29 x 29 card grounds, in cell order
        for (const auto& c : renderer.callsOf(Op::FillRect))
            if (c.rect.w == 29 && c.rect.h == 29 && near(c.color, Paint::COLOR_3)) cards.push_back(c.rect);
        ASSERT_EQ(cards.size(), 9u);
        for (const int i : {4, 0, 8, 2}) {
            SCOPED_TRACE(i);
            // Both are put back before each tap, so the values checked afterwards can only come
            // from this tap.
            GameScr::selectedIndex = -1;
            GameScr::focusArea = 0;
            // 14 is the middle of a 29-pixel card. Press and current position are equal, as in a
            // tap without movement.
            GameCanvas::pointerX = GameCanvas::pointerPressX = cards[static_cast<size_t>(i)].x + 14;
            GameCanvas::pointerY = GameCanvas::pointerPressY = cards[static_cast<size_t>(i)].y + 14;
            GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = true;
            screen->handleItemPanelPointer();
            EXPECT_EQ(GameScr::selectedIndex, i);
            EXPECT_EQ(GameScr::focusArea, 1);
        }
        // Above the grid nothing is chosen.
        GameScr::selectedIndex = -1;
        GameCanvas::pointerY = cards[0].y - 2;
        screen->handleItemPanelPointer();
        EXPECT_EQ(GameScr::selectedIndex, -1);
    }
    // The flag is static, and outlineAt counts on the desktop pitch.
    Main::isPC = true;
}

// Four ids fill 8 of the 18 bytes a deal needs. Prizes, amounts and flips left must all stay as
// they were, so nothing may be stored before the whole deal is read.
TEST_F(CardFlipTest, AShortDealKeepsTheLastPrizes) {
    deal(prizes());
    const auto items = GameScr::cardItems;
    const auto amounts = GameScr::cardAmounts;
    const int flips = screen->flipsLeft;
    deal({100, 101, 102, 103});  // four of the nine
    EXPECT_EQ(GameScr::cardItems, items);
    EXPECT_EQ(GameScr::cardAmounts, amounts);
    EXPECT_EQ(screen->flipsLeft, flips);
}

// ---- golden pictures: the grid face down, and with every prize shown on a large screen, where
// the grid takes the left half of the panel

class CardFlipGolden : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        // The platform is handed the address of a fixture member, so TearDown must take it back
        // before the fixture is destroyed.
        platform::setClock(&clock);
        platform::setStore(platform::makeMemoryStore());
        renderer = platform::makeMemoryRenderer(kW * kZoom, kH * kZoom);
        ASSERT_TRUE(renderer);
        Main::isPC = true;
        setUpPainting(kZoom, renderer.get());
        ASSERT_TRUE(loadStandInIcons());
        // The amounts on the cards are picked at random; a fixed seed makes them the same in each
        // run, as a picture comparison needs.
        Res::seedRandom(7);
        GameScr::clearInstance();
        screen = GameScr::getInstance();
        GameScr::viewWidth = kW;
        GameScr::listRowHeight = 28;
        GameScr::serverPanelTitle.clear();
        GameCanvas::gameTick = 3;
        // Gives the ids 0, 37, 74 and so on up to 296, all different. The deal in the test uses
        // the same formula and must keep doing so, or its ids would have no templates.
        for (short id = 0; id < 9; ++id) addTemplate(static_cast<short>(id * 37 % 300), 1);
        screen->openPanel(38);
        GameScr::popupX = (kW - 175) / 2;
        GameScr::popupY = (kH - 200) / 2;
        GameScr::selectedIndex = 4;
    }
    void TearDown() override {
        screen->closePanels();
        GameScr::cardItems.clear();
        GameScr::cardAmounts.clear();
        GameScr::flippedIndex = 0;
        GameScr::selectedIndex = 0;
        GameCanvas::isLargeScreen = false;
        ItemTemplates::templates.clear();
        GameScr::clearInstance();
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        SmallImage::cache.clear();
        mGraphics::setRenderer(nullptr);
        platform::setStore(nullptr);
        // The canvas connects to the stored server: its session's threads sleep on this clock.
        Session_ME::instance()->closeAndJoin();
        platform::setClock(nullptr);
    }

    void check(const std::string& name) {
        renderer->beginFrame({24, 32, 40, 255});
        mGraphics g;
        screen->paintCardFlip(g);
        g.reset();
        renderer->endFrame();
        auto pixels = renderer->readPixels();
        ASSERT_TRUE(pixels);
        EXPECT_TRUE(matchesGolden(*pixels, name + "_z" + std::to_string(kZoom)));
    }

    // Width and height are in logical pixels; the renderer is made 480 by 500 at this zoom, which
    // also ends the golden file's name.
    static constexpr int kZoom = 2, kW = 240, kH = 250;
    platform::ManualClock clock;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<GameScr> screen;
};

TEST_F(CardFlipGolden, FaceDownAndEveryPrizeShown) {
    screen->flipsLeft = 3;
    check("card_flip_face_down");
    GameScr::flippedIndex = 4;
    auto b = MessageBuilder(Cmd::GENERAL_SUB, Cmd::GeneralSub::CELL_CHOICE);
    for (int i = 0; i < 9; ++i) b.i16(static_cast<short>(i * 37 % 300));
    Controller::getInstance()->handleMessage(b.message());
    // A full second must pass, or only the flipped prize in cell 4 would be in the picture.
    clock.advance(1000);
    GameCanvas::isLargeScreen = true;
    GameScr::focusArea = 1;
    GameCanvas::gameTick = 6;  // the flipped cell's gold outline
    check("card_flip_prizes");
}

}  // namespace
