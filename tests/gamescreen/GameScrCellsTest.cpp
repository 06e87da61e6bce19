// The crafting panels' shared pieces: item cells and their glow, the border walk, the bag grid
// and frame, the popup chrome, the slot panel's refine lines and the timed invitation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/ItemFixture.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/mResources.h"

namespace {

using Op = RecordingRenderer::Op;

// The colour as set: the context keeps colours as fractions, so each channel may be 1 off.
bool near(const platform::Color& c, int rgb) {
    // A shift binds tighter than &, so each channel is cut out before it is compared: 0x002F33
    // asks for red 0, green 47 and blue 51, and a green of 46 or 48 passes as well.
    const auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
    return close(c.r, rgb >> 16 & 0xFF) && close(c.g, rgb >> 8 & 0xFF) && close(c.b, rgb & 0xFF);
}

// Each test sets GameScr statics, paints through screen and then asks what reached the renderer:
// fills and texts read its raw calls, drawnOf reads the icons that recorder makes out of them.
// Calls pile up until renderer.clear(), so a test that paints more than once clears in between.
class GameScrCellsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        GameScr::listRowHeight = 28;
        GameScr::gridColumns = 6;
        GameScr::focusArea = 0;
        GameScr::selectedIndex = -1;
        GameScr::viewWidth = 480;
        GameScr::centerPopup(175, 200);
        GameScr::serverPanelTitle.clear();
        GameScr::listScroll.clear();
        GameCanvas::gameTick = 0;
        sword = addTemplate(3, 1);
        for (int id : {static_cast<int>(sword->iconId), 154, 989}) recorder->icon(id);
    }
    void TearDown() override {
        // The recorder was made over renderer and goes first; then the graphics let go of the
        // renderer, which is a member and ends with the fixture. The language is put back because
        // the enhance panel test switches it to Vietnamese.
        recorder.reset();
        mGraphics::setRenderer(nullptr);
        mResources::setLanguage(mResources::ENGLISH, false);
        PanelFixture::TearDown();
    }

    std::vector<RecordingRenderer::Call> fills() const { return renderer.callsOf(Op::FillRect); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    bool drewText(const std::string& t) const {
        for (const auto& s : texts())
            if (s == t) return true;
        return false;
    }
    // The glow's squares: fills of one of the five bands' colours.
    std::vector<RecordingRenderer::Call> glowSquares() const {
        std::vector<RecordingRenderer::Call> out;
        // A fill is added once for every palette entry it matches, and the width limit of 2 keeps
        // out the cell's ground and other broad fills that happen to share a colour.
        for (const auto& f : fills())
            for (const auto& band : GameScr::gradientColors)
                for (int c : band)
                    if (near(f.color, c) && f.rect.w <= 2) out.push_back(f);
        return out;
    }
    // The head colours of the comets drawn, in order, as band numbers.
    std::vector<int> cometHeads() const {
        std::vector<int> out;
        // Only a 2 px square in a band's first colour counts as a head; the rest of a comet's
        // squares are passed over. One entry comes out for each comet, in painting order, so {1,
        // 0} is a green comet followed by a blue one.
        for (const auto& f : glowSquares())
            if (f.rect.w == 2)
                for (int band = 0; band < 5; ++band)
                    if (near(f.color, GameScr::gradientColors[static_cast<size_t>(band)][0])) out.push_back(band);
        return out;
    }
    std::vector<IconRecorder::Drawn> drawnOf(int id) const {
        std::vector<IconRecorder::Drawn> out;
        for (const auto& d : recorder->drawn())
            if (d.id == id) out.push_back(d);
        return out;
    }
    std::shared_ptr<Item> itemAt(int upgrade, int slot = 0) {
        auto item = makeItem(sword, 3, slot);
        item->upgrade = upgrade;
        return item;
    }

    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
    std::shared_ptr<ItemTemplate> sword;
    mGraphics g;
};

constexpr int kBlue = 0, kGreen = 1, kRed = 4;  // bands of the glow colours

TEST_F(GameScrCellsTest, TheCellGroundAndCometsFollowTheUpgradeLevel) {
    struct Case {
        int upgrade;
        bool locked;
        int ground, side;
        std::vector<int> heads;
    };
    // side is the width of the ground: 26 px for the levels 0 and 3, 27 px for 4 and 17. The first
    // two rows differ only in the lock, which darkens the ground. Level 4 expects two comets of
    // different bands, level 17 four of the same.
    const std::vector<Case> cases = {
        {0, false, 0x002F33, 26, {}},
        {0, true, 0x001919, 26, {}},
        {3, false, 0x002F33, 26, {kBlue, kBlue, kBlue}},
        {4, false, 0x092B09, 27, {kGreen, kBlue}},
        {17, false, 0x66000A, 27, {kRed, kRed, kRed, kRed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("upgrade " + std::to_string(c.upgrade) + (c.locked ? " locked" : ""));
        renderer.clear();
        auto item = itemAt(c.upgrade);
        item->locked = c.locked;
        screen->paintItemCell(g, item, 100, 100, 0, 0);
        const auto f = fills();
        ASSERT_FALSE(f.empty());
        // The first fill has to be the ground, since whatever is painted before the ground would
        // be covered by it. It starts one pixel inside the cell, at 101 for a cell at 100.
        EXPECT_TRUE(near(f[0].color, c.ground));
        EXPECT_EQ(f[0].rect.x, 101);
        EXPECT_EQ(f[0].rect.w, c.side);
        EXPECT_EQ(cometHeads(), c.heads);
        const auto ids = recorder->drawnIds();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), sword->iconId);
    }
}

TEST_F(GameScrCellsTest, TheUpgradeBandsBeginAtFourEightTwelveAndFifteen) {
    // Each threshold is tried from both sides, such as 7 in band 1 and 8 in band 2. Level 30 shows
    // that the band stops at 4, which keeps it a valid index into the five rows of gradientColors.
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {1, 0},  {3, 0},  {4, 1},  {7, 1},  {8, 2},
                                                    {11, 2}, {12, 3}, {14, 3}, {15, 4}, {16, 4}, {30, 4}};
    for (const auto& [level, band] : cases) EXPECT_EQ(GameScr::upgradeBand(level), band) << "level " << level;
}

TEST_F(GameScrCellsTest, AfterTheTickWrapsTheCometsKeepToTheBorder) {
    // The border path is a square of 26 px centred in the 28 px cell at 100: the centre is 114, so
    // left and top are 114 - 13 = 101.
    const int a = 26, left = 114 - a / 2, top = 114 - a / 2;
    for (int tick : {0, 3, 9999}) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        renderer.clear();
        GameCanvas::gameTick = tick;
        screen->paintItemCell(g, itemAt(16), 100, 100, 0, 0);
        const auto squares = glowSquares();
        ASSERT_EQ(squares.size(), 24u);  // four comets of six squares
        for (const auto& s : squares) {
            // Halving the width gives the same point for both sizes: a square 2 px wide at x 100
            // and one 1 px wide at x 101 both have dx 0.
            const int dx = s.rect.x + s.rect.w / 2 - left, dy = s.rect.y + s.rect.w / 2 - top;
            const bool onSide = (dx == 0 || dx == a) ? dy >= 0 && dy <= a : (dy == 0 || dy == a) && dx >= 0 && dx <= a;
            EXPECT_TRUE(onSide) << dx << "," << dy;
        }
    }
}

TEST_F(GameScrCellsTest, BorderOffsetWalksRoundACellOfTwentyEight) {
    // The path has 4 * 26 = 104 steps. x grows along the top (0 to 25), stays 26 down the right
    // side (26 to 51), falls along the bottom (step 77 gives 26 - 25 = 1) and stays 0 up the left
    // side, until step 104 is step 0 again.
    const std::vector<std::pair<int, int>> steps = {{0, 0},   {25, 25}, {26, 26}, {51, 26}, {52, 26},
                                                    {77, 1},  {78, 0},  {103, 0}, {104, 0}};
    for (auto [step, x] : steps) EXPECT_EQ(GameScr::borderOffsetX(step), x) << "step " << step;
    // A negative step is taken modulo the path: one before the start is the last point of the left side.
    EXPECT_EQ(GameScr::borderOffsetX(-1), 0);
    EXPECT_EQ(GameScr::borderOffsetY(-1), 1);
}

TEST_F(GameScrCellsTest, ABagOfThirtyItemsHasFiveRowsAndShowsQuantitiesAboveOne) {
    // Twenty-seven of the thirty entries stay null, and they still count for the rows: 30 cells in
    // 6 columns make 5 rows.
    std::vector<std::shared_ptr<Item>> bag(30);
    bag[0] = itemAt(0, 0);
    bag[7] = itemAt(0, 7);
    bag[7]->quantity = 12;
    bag[29] = itemAt(0, 29);
    GameScr::gridX = 10;
    GameScr::gridY = 40;
    screen->paintBagGrid(g, bag);
    EXPECT_EQ(GameScr::gridRows, 5);
    const auto drawnTexts = texts();  // the font may draw a text in several passes
    ASSERT_FALSE(drawnTexts.empty());
    for (const auto& t : drawnTexts) EXPECT_EQ(t, "12");
    // The last item sits in the last cell of the fifth row.
    const auto icons = drawnOf(sword->iconId);
    ASSERT_FALSE(icons.empty());
    // Slot 29 is column 29 % 6 = 5 and row 29 / 6 = 4, so its centre is expected at x 10 + 140 +
    // 14 = 164 and y 40 + 112 + 14 = 166.
    EXPECT_EQ(icons.back().centreX(), 10 + 5 * 28 + 14);
    EXPECT_EQ(icons.back().centreY(), 40 + 4 * 28 + 14);
}

TEST_F(GameScrCellsTest, TheFooterShowsTheRowOfTheSelection) {
    GameScr::lineCount = 7;
    // The footer counts from 1, so row 2 reads 3/7. A selection of 9 lies past the 7 lines and is
    // held at the last, and -1 means no selection and draws nothing.
    for (auto [selected, text] : std::vector<std::pair<int, std::string>>{{9, "7/7"}, {2, "3/7"}, {-1, ""}}) {
        renderer.clear();
        GameScr::listSelected = selected;
        screen->paintIndexFooter(g);
        const std::vector<std::string> expected =
            text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text, text};  // over its shadow
        EXPECT_EQ(texts(), expected) << "selected " << selected;
    }
}

TEST_F(GameScrCellsTest, TheMessageScrollGoesToTheLastLine) {
    GameScr::listScroll.cmtoY = 50;
    screen->setupMessageScroll();
    EXPECT_EQ(GameScr::listSelected, -1);
    EXPECT_EQ(GameScr::lineCount, 0);
    EXPECT_EQ(GameScr::listScroll.cmtoY, 0);  // -12, held at the top

    for (int i = 0; i < 40; ++i) screen->textLines.add("line " + std::to_string(i));
    screen->setupMessageScroll();
    EXPECT_EQ(GameScr::listSelected, 39);
    EXPECT_EQ(GameScr::lineCount, 40);
    // The limit has to be above 0 first; if the 40 lines fitted the popup, the target would equal
    // a limit of 0 and the next check would prove nothing.
    EXPECT_GT(GameScr::listScroll.cmtoY, 0);
    EXPECT_EQ(GameScr::listScroll.cmtoY, GameScr::listScroll.cmyLim);
}

TEST_F(GameScrCellsTest, TitleArrowsBlinkOnTouchLayoutsWhileTheFocusIsInside) {
    constexpr int kArrow = 989;
    GameScr::focusArea = 1;
    struct Case {
        bool touch;
        int tick;
        int leftCentre;  // -1: no arrows
    };
    const int w = mFont::font16->getWidth("Nâng cấp"), cx = 240;
    // The title is centred on 240, half the view width. The left arrow's centre is 24 px left of
    // the title's edge at tick 0 and 22 px at tick 4, so the blink is a 2 px shift, with both
    // arrows drawn at either tick.
    for (const auto& c : std::vector<Case>{{true, 0, cx - w / 2 - 24}, {true, 4, cx - w / 2 - 22}, {false, 0, -1}}) {
        renderer.clear();
        GameCanvas::isTouch = c.touch;
        GameCanvas::gameTick = c.tick;
        screen->paintPopupTitle(g, "Nâng cấp", true);
        const auto arrows = drawnOf(kArrow);
        if (c.leftCentre < 0) {
            EXPECT_TRUE(arrows.empty());
            continue;
        }
        ASSERT_EQ(arrows.size(), 2u);
        EXPECT_EQ(arrows[0].centreX(), c.leftCentre) << "tick " << c.tick;
    }
}

TEST_F(GameScrCellsTest, TheTradeHintBlinksWhileTheGoldLineStays) {
    me->luong = 1500;
    const std::string gold = mResources::goldBar + ": 1.500";
    for (int tick = 0; tick < 10; ++tick) {
        GameCanvas::gameTick = tick;
        GameScr::isTradeOpen = true;
        renderer.clear();
        screen->paintBagFrame(g, mResources::tradeTabs, true);
        // Over these ten ticks the hint is absent at 0 to 4 and present at 5 to 9, while the gold
        // line in the second half must appear at each of them.
        EXPECT_EQ(drewText(mResources::chooseItemAndCoins), tick > 4) << "tick " << tick;
        GameScr::isTradeOpen = false;
        GameScr::isUpgradeOpen = true;
        renderer.clear();
        screen->paintBagFrame(g, mResources::upgradeTabs, true);
        EXPECT_TRUE(drewText(gold)) << "tick " << tick;
        GameScr::isUpgradeOpen = false;
    }
}

TEST_F(GameScrCellsTest, TheEnhancePanelShowsTheLevelLinesOfTheTable) {
    mResources::setLanguage(mResources::VIETNAMESE, false);
    addOptionTemplates(90);
    GameScr::isEnhanceOpen = true;
    GameScr::mainSlotItem = itemAt(0);
    // The lines describe the next step: an item at refine level 0 shows level 1, its 60% chance
    // and its cost.
    setOptions(*GameScr::mainSlotItem, {{GameScr::kRefineOptionId, 0}});
    screen->paintRefinePanel(g);
    EXPECT_TRUE(drewText("Độ tinh luyện: 1"));
    EXPECT_TRUE(drewText("(thành công 60%)"));
    EXPECT_TRUE(drewText("Cần: 150.000 Yên, 3 tử tinh thạch sơ"));

    // Level 9 lies past the table: no level lines, nor a failure.
    setOptions(*GameScr::mainSlotItem, {{GameScr::kRefineOptionId, 9}});
    renderer.clear();
    screen->paintRefinePanel(g);
    for (const auto& t : texts()) EXPECT_EQ(t.find("Độ tinh luyện"), std::string::npos) << t;
    EXPECT_FALSE(texts().empty());  // the title still shows
    GameScr::mainSlotItem = nullptr;
    GameScr::isEnhanceOpen = false;
}

TEST_F(GameScrCellsTest, CountdownTexts) {
    const int64_t now = clock.wallMs();
    struct Case {
        int64_t startMs;
        int seconds;
        std::string text;
    };
    // The time left is cut to whole seconds. From 60 s on it reads mm:ss, below that ss with an s,
    // and at 0 whole seconds it is empty: a 10 s countdown begun 1 ms ago has 9,999 ms left and
    // reads 09s, and 500 ms left gives no text.
    for (const auto& c : std::vector<Case>{{now, 65, "01:05"},
                                           {now, 600, "10:00"},
                                           {now, 12, "12s"},
                                           {now, 5, "05s"},
                                           {now - 500, 1, ""},
                                           {now, 60, "01:00"},
                                           {now - 1, 10, "09s"}})
        EXPECT_EQ(GameScr::formatCountdown(c.startMs, c.seconds), c.text) << c.seconds << " s";
}

TEST_F(GameScrCellsTest, TheInvitationAsksAgainOnceAndDropsTheJoinKey) {
    const auto refreshes = [&] {
        int n = 0;
        for (const auto& m : capture->sent)
            if (m->command == 92) ++n;
        return n;
    };
    screen->openInvitePopup("", 20, "", 0, "", 0, "", "", 4);
    screen->inviteRows = 2;
    screen->center = std::make_shared<Command>("join", GameScr::kLuckyDrawJoinAction);

    clock.advance(4000);  // 16 s left
    screen->updateInviteCountdown();
    EXPECT_EQ(refreshes(), 0);
    EXPECT_EQ(screen->inviteCountdownText, "16s");
    EXPECT_EQ(screen->inviteCountdownFont, mFont::font1);  // below 21 s

    clock.advance(1000);  // 15 s left
    screen->updateInviteCountdown();
    ASSERT_EQ(refreshes(), 1);
    EXPECT_EQ(hex(capture->sent.back()->getData()), "00 65 00 00 04");
    // With 10 s left the time is a multiple of five again, but this invitation has asked already,
    // so the count stays at 1.
    clock.advance(5000);
    screen->updateInviteCountdown();
    EXPECT_EQ(refreshes(), 1);

    // Opened again by the server with 11 s: the join key stays down to 11,000 ms.
    screen->openInvitePopup("", 11, "", 0, "", 0, "", "", 4);
    screen->updateInviteCountdown();
    EXPECT_NE(screen->center, nullptr);
    clock.advance(1);
    screen->updateInviteCountdown();
    EXPECT_EQ(screen->center, nullptr);
}

TEST_F(GameScrCellsTest, TheInvitationsRowsComeFromItsText) {
    // The text, the players, the stake line, an empty line and the description: five rows at least.
    screen->openInvitePopup("Săn boss", 30, "Đánh bại boss", 0, "", 12, "Phần thưởng lớn", "", 2);
    EXPECT_EQ(screen->inviteRows, 5);
    const int shortRows = screen->inviteRows;
    screen->openInvitePopup("Săn boss", 30, "Đánh bại boss", 0, "", 12,
                            "Phần thưởng lớn cho người chiến thắng sau cùng của cả ngày hôm nay", "500", 2);
    EXPECT_GT(screen->inviteRows, shortRows);  // a description that wraps takes more rows
    // With its rows the countdown runs without anything else set.
    clock.advance(2000);
    screen->updateInviteCountdown();
    EXPECT_EQ(screen->inviteCountdownText, "28s");
}

TEST_F(GameScrCellsTest, TheSideTextBoxStacksItsWrappedLines) {
    const std::string longLine = "Một dòng chữ rất dài cần xuống dòng trong hộp bên cạnh bảng";
    GameScr::popupX = 10;
    GameScr::popupY = 20;
    GameScr::popupWidth = 310;
    screen->isSideTextShown = false;
    screen->paintSideText(g, {"Một", longLine, "Hai"}, 6);
    EXPECT_TRUE(screen->isSideTextShown);
    // The box: black, outlined, its body 4 rows of cells plus the extra height.
    const int h = 6 + 4 * 28 - 3;
    bool box = false;
    for (const auto& f : fills())
        if (f.rect.x == 10 + 175 && f.rect.y == 20 + 33 && f.rect.w == 310 - 179 && f.rect.h == h) box = true;
    EXPECT_TRUE(box);
    // One line every 12 px from the top, a wrapped line pushing the next one down.
    std::vector<RecordingRenderer::Call> drawn;
    // A font may draw one line in several passes, so equal texts that follow each other are kept
    // once; without this the 12 px steps below would meet steps of about 0.
    for (const auto& c : renderer.callsOf(Op::DrawText))
        if (drawn.empty() || drawn.back().text != c.text) drawn.push_back(c);
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(drawn.front().text, "Một");
    EXPECT_EQ(drawn.back().text, "Hai");
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].rect.x, drawn[0].rect.x) << i;
        EXPECT_EQ(drawn[i].rect.y - drawn[i - 1].rect.y, 12) << i;
    }
    const auto colour = drawn.front().color;

    // The notes: nothing for no lines or while the item information shows; else in their font.
    for (const bool infoOpen : {false, true}) {
        renderer.clear();
        // Set to true first, so that false afterwards can only come from the call.
        screen->isSideTextShown = true;
        GameScr::isItemInfoOpen = infoOpen;
        screen->paintSideNotes(g, infoOpen ? std::vector<std::string>{"Ba"} : std::vector<std::string>{}, 0);
        EXPECT_FALSE(screen->isSideTextShown);
        EXPECT_TRUE(renderer.calls().empty());
    }
    GameScr::isItemInfoOpen = false;
    renderer.clear();
    screen->paintSideNotes(g, {"Ba"}, 0);
    EXPECT_TRUE(screen->isSideTextShown);
    ASSERT_TRUE(drewText("Ba"));
    EXPECT_FALSE(near(renderer.callsOf(Op::DrawText).back().color,
                      colour.r << 16 | colour.g << 8 | colour.b));  // font7, not the text's font11
}

TEST_F(GameScrCellsTest, OnPhonesTheSideTextKeepsTheItemInformationAway) {
    auto item = itemAt(3);
    item->expiryTime = -1;
    screen->showItemInfo(3, item);
    for (const bool pc : {true, false}) {
        Main::isPC = pc;
        renderer.clear();
        screen->isSideTextShown = true;
        screen->paintItemInfo(g);
        // The flag set above hides the item information on a phone only; on a desktop both may
        // show together.
        EXPECT_EQ(drewText("T3 +3"), pc) << (pc ? "desktop" : "phone");
    }
    Main::isPC = true;
}

TEST_F(GameScrCellsTest, TheWarningFontShowsBelowTwentyOneSeconds) {
    screen->openInvitePopup("", 21, "", 0, "", 0, "", "", 1);
    screen->inviteRows = 2;
    screen->updateInviteCountdown();
    EXPECT_EQ(screen->inviteCountdownFont, mFont::font4);  // orange
    clock.advance(1);
    screen->updateInviteCountdown();
    EXPECT_EQ(screen->inviteCountdownFont, mFont::font1);  // red
}

TEST_F(GameScrCellsTest, TheInvitationAsksAgainOnWholeFivesAboveNineSecondsAndWhenTimeIsUp) {
    struct Case {
        int leftMs;
        bool asks;
    };
    // The rule works on whole seconds: 10,999 ms counts as 10 and asks, 19,999 ms as 19 and does
    // not. 5 is a multiple of five but not above nine, and 999 ms counts as 0, when time is up.
    for (const Case& c : std::vector<Case>{{20000, true},
                                           {19999, false},
                                           {15000, true},
                                           {10999, true},
                                           {10000, true},
                                           {9999, false},
                                           {5999, false},
                                           {5000, false},
                                           {1000, false},
                                           {999, true}}) {
        SCOPED_TRACE(c.leftMs);
        capture->sent.clear();
        // Each case opens a new invitation of 30 s. The case of 19,999 ms follows one that asked,
        // so it also shows that opening clears isInviteRefreshAsked.
        screen->openInvitePopup("", 30, "", 0, "", 0, "", "", 1);
        screen->inviteRows = 2;
        clock.advance(30000 - c.leftMs);
        screen->updateInviteCountdown();
        EXPECT_EQ(screen->isInviteRefreshAsked, c.asks);
        EXPECT_EQ(capture->sent.size(), c.asks ? 1u : 0u);
    }
}

}  // namespace

namespace {

TEST_F(GameScrCellsTest, ACheckRowShowsItsCrossAndValueBoxOnlyWhenAsked) {
    struct Case {
        bool ticked;
        std::string value;
        int lines, valueOutline;  // valueOutline -1: no value box
    };
    // A tick is a cross of two lines. The box follows the value, not the tick: it is there for 50
    // in both states and absent when the value is empty.
    for (const auto& c : std::vector<Case>{{true, "50", 2, 0xFFFFFF}, {false, "50", 0, 0x000000}, {true, "", 2, -1}}) {
        SCOPED_TRACE(std::string(c.ticked ? "ticked" : "clear") + " value '" + c.value + "'");
        renderer.clear();
        screen->paintCheckRow(g, "HP", c.ticked, c.value, 20, 30);
        const auto lines = renderer.callsOf(Op::DrawLine);
        EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
        for (const auto& l : lines) EXPECT_TRUE(near(l.color, 0x93410A));
        bool boxed = false;
        for (const auto& f : fills())
            if (f.rect.x == 135 && f.rect.y == 27 && f.rect.w == 30 && f.rect.h == 20) boxed = true;
        EXPECT_EQ(boxed, c.valueOutline >= 0);
        EXPECT_EQ(drewText(c.value), !c.value.empty());
        EXPECT_TRUE(drewText("HP"));
    }
}

}  // namespace
