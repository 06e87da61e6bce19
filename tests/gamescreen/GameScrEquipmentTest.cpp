// The status panel's Equipment, Mounts and beast tabs as the recording renderer sees them: the
// slot geometry of both pages, the stars, the value bars and levels, the mount pictures and
// the layer order of the standing preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../assets/StandInLayers.h"
#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Threads.h"
#include "support/IconPaintFixture.h"
#include "support/ItemFixture.h"
#include "support/LayerFixture.h"
#include "support/RequestCapture.h"
#include "net/Service.h"
#include "framework/mFont.h"
#include "ui/mResources.h"
#include "world/EffectCharPaint.h"
#include "world/GameData.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

using Op = RecordingRenderer::Op;
// The panel and cell measures SetUp puts into the GameScr statics, kept as constants so the
// expected positions can be worked out from them. The grid then starts at 105, 75.
constexpr int kPX = 100, kPY = 40, kPW = 175, kPH = 200, kCell = 28;
constexpr int kGridX = kPX + 5, kGridY = kPY + 35;
constexpr int kStar = 628;

// The colour as set: the context keeps colours as fractions, so each channel may be 1 off.
bool near(const platform::Color& c, int rgb) {
    const auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
    return close(c.r, rgb >> 16 & 0xFF) && close(c.g, rgb >> 8 & 0xFF) && close(c.b, rgb & 0xFF);
}

// The tests set GameScr statics and the viewed character, call paint and read the recorded calls.
// drawn and recorder give the icons; texts, textAt, centredTextAt and fillWidths read the raw
// calls. The positions are sums from the constants above, so a moved element fails its test.
class GameScrEquipmentTest : public IconPaintFixture {
protected:
    void SetUp() override {
        // The manual clock, the memory store and the capturing session come before the screen and
        // the character are made, so neither real time, saved data nor a connection takes part.
        platform::markMainThread();
        platform::setStore(platform::makeMemoryStore());
        platform::setClock(&clock);
        IconPaintFixture::SetUp();
        Service::getInstance().session = capture;
        mResources::setLanguage(mResources::ENGLISH, false);
        ItemTemplates::templates.clear();  // item() makes its own, whatever a test before left
        screen = std::make_shared<GameScr>();
        viewed = std::make_shared<Char>();
        viewed->status = Char::STATUS_STAND;
        GameScr::viewedChar = viewed;
        GameScr::charPanelOpen = true;
        GameScr::panelTab = 4;
        GameScr::listRowHeight = kCell;
        GameScr::popupX = kPX;
        GameScr::popupY = kPY;
        GameScr::popupWidth = kPW;
        GameScr::popupHeight = kPH;
        GameScr::halfViewWidth = kPX + kPW / 2;
        GameScr::halfViewHeight = kPY + kPH / 2;
        GameScr::gridX = kGridX;
        GameScr::gridY = kGridY;
        // The five slots as the status panel's opener lays them out.
        GameScr::mountSlotX = {kPX + 10, kPX + 10, kPX + 136, kPX + 136, kPX + 17 + kCell};
        // Slots 0 to 3 form two columns, at x 110 and 236 and y 110 and 145; slot 4 is the mount
        // or beast itself.
        GameScr::mountSlotY = {kPY + 70, kPY + 105, kPY + 70, kPY + 105, kPY + 65};
        GameScr::focusArea = 0;
        GameScr::selectedIndex = -1;
        GameScr::equipPageOffset = 0;
        GameScr::serverPanelTitle.clear();
        saved = {GameCanvas::isLargeScreen, GameCanvas::isTouch};
        GameCanvas::isLargeScreen = false;
        GameCanvas::isTouch = false;
        icons(kStar, kStar);
        icon(154);
    }
    // Empties the static tables and caches that tests fill, as they outlive the fixture. The clock
    // and store are detached after the base TearDown, and before the clock, a member, is
    // destroyed.
    void TearDown() override {
        GameCanvas::isLargeScreen = saved.first;
        GameCanvas::isTouch = saved.second;
        GameScr::viewedChar = nullptr;
        GameScr::charPanelOpen = false;
        GameScr::panelTab = 0;
        GameScr::equipPageOffset = 0;
        GameScr::mountSlotX = {};
        GameScr::mountSlotY = {};
        GameScr::itemOptionTemplates.clear();
        ItemTemplates::templates.clear();
        CharPartInfo::mountFrames.clear();
        Char::effDataCache.clear();
        GameData::images.clear();
        GameData::effectData.clear();
        IconPaintFixture::TearDown();
        platform::setClock(nullptr);
        platform::setStore(nullptr);
    }

    // All three painters are called whatever tab is set, so it is panelTab that decides which one
    // shows, and a tab that draws out of turn can be caught as well. Clearing first leaves only
    // the latest painting to read.
    void paint() {
        renderer.clear();
        screen->paintEquipmentTab(g);
        screen->paintMountTab(g);
        screen->paintBeastTab(g);
    }
    // An item of a new template (icon 100 + id) in a list slot, its icon drawable.
    ItemPtr item(short templateId, int listIndex, sbyte type = 1) {
        auto t = ItemTemplates::get(templateId);
        // A template id used before keeps its first template, so the type given here counts only
        // for the first item of that id.
        if (!t) t = addTemplate(templateId, type);
        icon(t->iconId);
        return makeItem(t, 5, listIndex);
    }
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
    // The text drawn with its left edge at (x, y); the fonts' passes and the centring may put
    // it a pixel to either side.
    std::optional<std::string> textAt(int x, int y) const {
        for (const auto& c : renderer.callsOf(Op::DrawText))
            if (c.rect.x - x <= 1 && x - c.rect.x <= 1 && c.rect.y == y) return c.text;
        return std::nullopt;
    }
    // The text drawn centred on x at y in that font; its pass offset and the rounding of the
    // centring may move it up to 2 px.
    std::optional<std::string> centredTextAt(int x, int y, const mFont& font) const {
        for (const auto& c : renderer.callsOf(Op::DrawText)) {
            const int centre = c.rect.x + font.getWidth(c.text) / 2;
            if (centre - x <= 2 && x - centre <= 2 && c.rect.y == y) return c.text;
        }
        return std::nullopt;
    }
    std::vector<int> xsOf(int id) const {
        std::vector<int> out;
        for (const auto& d : drawn())
            if (d.id == id) out.push_back(d.x);
        return out;
    }
    // The widths of the fills of one colour at (x, y).
    std::vector<int> fillWidths(int x, int y, int rgb) const {
        std::vector<int> out;
        // The corner has to match exactly, while height is ignored: the top and left edge of an
        // outline start at the same corner and both appear, in painting order.
        for (const auto& c : renderer.callsOf(Op::FillRect))
            if (c.rect.x == x && c.rect.y == y && near(c.color, rgb)) out.push_back(c.rect.w);
        return out;
    }
    void giveMount(short templateId, int stars, int upgrade = 0, sbyte type = 29) {
        auto m = item(templateId, 4, type);
        m->extraLevel = stars;
        m->upgrade = upgrade;
        viewed->arrItemMounts[4] = m;
    }

    // The viewed character of the preview tests: parts 0 to 3 as head, body, leg and weapon, the
    // accessory 420 (its back image 1635) and the cape 425 (1687 to 1691), and five traced
    // layers seeded to be set as its costume layers.
    static constexpr short kL0 = 7100, kL1 = 7101, kL2 = 7102, kL3 = 7103, kL4 = 7104;
    void givePreviewChar() {
        // A body of 32 empty slots rather than an empty list, which would show the wait text.
        viewed->arrItemBody.assign(32, nullptr);
        viewed->head = 0;
        viewed->body = 1;
        viewed->leg = 2;
        viewed->weapon = 3;
        viewed->gender = 1;
        viewed->accessoryTemplateId = 420;
        viewed->accessory2TemplateId = 425;
        // Part n has its images from 5000 + 20 * n, so this range covers the parts 0 to 3: the
        // leg, part 2, is drawn with 5041.
        icons(5000, 5079);
        icons(1635, 1637);
        icons(1687, 1691);
        for (short id : {kL0, kL1, kL2, kL3, kL4}) {
            auto d = standin::tracedLayer(id, 75);
            seedLayer(d);
            giveLayerSheet(d);
        }
    }
    // Every drawing of the preview named: "i<id>" for an icon, "L<n>u" / "L<n>o" for a layer's
    // under and over pass; the frame's other pictures (cells, stars) are left out.
    std::vector<std::string> previewDraws() const {
        std::vector<std::string> out;
        const auto icons = drawn();
        const auto calls = renderer.callsOf(Op::DrawTexture);
        // The two lists run side by side, one entry for each texture drawn, so icons[i] and
        // calls[i] are the same drawing. A negative id marks a texture that is not an icon and may
        // be a layer.
        for (size_t i = 0; i < calls.size(); ++i) {
            if (icons[i].id >= 0) {
                if (icons[i].id != 154) out.push_back("i" + std::to_string(icons[i].id));
                continue;
            }
            for (short id : {kL0, kL1, kL2, kL3, kL4}) {
                const auto sheet = GameData::images.get(std::to_string(id));
                if (!sheet || !sheet->img || sheet->img->texture.get() != calls[i].texture) continue;
                const auto d = tracedDraw(calls[i]);
                out.push_back("L" + std::to_string(id - kL0) + (d && d->over ? "o" : "u"));
            }
        }
        return out;
    }

    // The platform is handed a bare pointer to this clock, which is why TearDown sets it to null.
    platform::ManualClock clock;
    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    std::shared_ptr<GameScr> screen;
    std::shared_ptr<Char> viewed;
    std::pair<bool, bool> saved{};
};

// The top-left corner of the cell of page slot k.
struct Cell {
    int k, x, y;
};
// Slots 0 to 9 fill two columns, even numbers left and odd right, with rows 26 px apart; 10 to 15
// form the bottom row, 28 px apart. Slot 8 is row 4 on the left: y = 40 + 34 + 104 = 178.
const Cell kCells[] = {
    {0, kPX + 3, kPY + 34},
    {1, kPX + kPW - kCell - 4, kPY + 34},
    {8, kPX + 3, kPY + 34 + 26 * 4},
    {9, kPX + kPW - kCell - 4, kPY + 34 + 26 * 4},
    {10, kPX + 3, kPY + 34 + 26 * 5},
    {15, kPX + kCell * 5 + 3, kPY + 34 + 26 * 5},
};

TEST_F(GameScrEquipmentTest, BothPagesPlaceItemsByListIndexAndOnlyTheFirstHasCaptions) {
    viewed->arrItemBody.assign(32, nullptr);
    // Item i has template 1 + i and so icon 101 + i, which lets the icon tell the list index.
    for (int i = 0; i < 32; ++i) viewed->arrItemBody[static_cast<size_t>(i)] = item(static_cast<short>(1 + i), i);
    const std::string capCaption = mResources::slotNameTable[0][0];
    for (int page : {0, 1}) {
        GameScr::equipPageOffset = page * 16;
        paint();
        for (const Cell& c : kCells) {
            const int icon = 101 + page * 16 + c.k;
            const auto d = recorder.find(icon);
            ASSERT_TRUE(d) << "page " << page << " slot " << c.k;
            EXPECT_EQ(d->centreX(), c.x + kCell / 2) << "page " << page << " slot " << c.k;
            EXPECT_EQ(d->centreY(), c.y + kCell / 2) << "page " << page << " slot " << c.k;
            EXPECT_FALSE(recorder.find(101 + (1 - page) * 16 + c.k)) << "the other page's item " << c.k;
        }
        // All slots are filled here, so the caption depends on the page and not on an empty slot.
        EXPECT_EQ(drewText(capCaption), page == 0);
    }
}

TEST_F(GameScrEquipmentTest, CaptionsTakeOneOrTwoLinesBelowTheSquaresTop) {
    viewed->arrItemBody.assign(32, nullptr);
    paint();
    const auto& names = mResources::slotNameTable;
    // u, 26 px, is the side of a square and the distance between rows. The right column's centre
    // is 100 + 175 - 13 - 4 = 258, and the bottom row starts at 40 + 36 + 130 = 206.
    const int u = kCell - 2, right = kPX + kPW - u / 2 - 4, bottomRow = kPY + 36 + 5 * u;
    struct Case {
        std::string text;
        int centreX, y;
    };
    // Slot 0 (one line, left column), 1 (two lines, right column), 11 (bottom row, one line).
    const Case cases[] = {
        {names[0][0], kPX + 18, kPY + 36 + 7},
        {names[1][0], right, kPY + 36 + 2},
        {names[1][1], right, kPY + 36 + 11},
        {names[11][0], kPX + 5 + kCell + u / 2, bottomRow + 7},
    };
    // A caption of one line sits 7 px below the square's top, one of two lines at 2 and 11 px.
    for (const Case& k : cases) EXPECT_EQ(centredTextAt(k.centreX, k.y, *mFont::font12), k.text) << k.text;
}

TEST_F(GameScrEquipmentTest, AnItemWhoseListIndexLiesOutsideTheTwoPagesIsNotPlaced) {
    viewed->arrItemBody.assign(32, nullptr);
    // The place in arrItemBody is not what counts: items 1 and 2 sit at 0 and 1, but their list
    // indexes 32 and -1 miss the range 0 to 31. Item 3, with list index 2, shows on the first page
    // only.
    viewed->arrItemBody[0] = item(1, 32);
    viewed->arrItemBody[1] = item(2, -1);
    viewed->arrItemBody[2] = item(3, 2);
    for (int page : {0, 1}) {
        GameScr::equipPageOffset = page * 16;
        paint();
        EXPECT_FALSE(recorder.find(101));
        EXPECT_FALSE(recorder.find(102));
        EXPECT_EQ(recorder.find(103).has_value(), page == 0);
    }
}

TEST_F(GameScrEquipmentTest, AnEmptyBodyShowsTheWaitText) {
    paint();
    EXPECT_TRUE(drewText(mResources::pleaseWait));
    viewed->arrItemBody.assign(32, nullptr);
    paint();
    EXPECT_FALSE(drewText(mResources::pleaseWait));
}

TEST_F(GameScrEquipmentTest, AWornItemPlaysTheEffectTableEntryAndStepsEveryFourthTick) {
    auto effect = std::make_shared<EffectCharPaint>();
    effect->frames.resize(3);
    GameScr::effectTable.clear();
    // The table is filled up to index 56, the entry this worn item picks. Its three frames make
    // the wrap visible, and the other entries have none set.
    for (int i = 0; i < 57; ++i) GameScr::effectTable.add(i == 56 ? effect : std::make_shared<EffectCharPaint>());
    viewed->arrItemBody.assign(32, nullptr);
    const auto worn = item(1, 0);
    viewed->arrItemBody[0] = worn;
    std::vector<int> frames;
    for (int t = 1; t <= 12; ++t) {
        GameCanvas::gameTick = t;
        paint();
        frames.push_back(worn->effectFrame);
    }
    EXPECT_EQ(worn->effectPaint, effect);
    // The frame changes at ticks 4, 8 and 12, and the third change goes from frame 2 back to 0.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0}));
}

TEST_F(GameScrEquipmentTest, TheFocusedSlotIsOutlinedWhiteOnlyInsideThePanel) {
    viewed->arrItemBody.assign(32, nullptr);
    GameScr::selectedIndex = 3;  // right column, row 1: square at (kPX + kPW - kCell - 2, kPY + 36 + 26)
    // The outline starts one pixel outside the square: x = 100 + 175 - 28 - 2 - 1 = 244 and y = 40
    // + 36 + 26 - 1 = 101.
    const int x = kPX + kPW - kCell - 2 - 1, y = kPY + 36 + 26 - 1;
    for (int area : {0, 1}) {
        GameScr::focusArea = area;
        paint();
        EXPECT_EQ(fillWidths(x, y, 0xFFFFFF).size(), area == 1 ? 2u : 0u) << area;  // top and left edges
    }
}

TEST_F(GameScrEquipmentTest, ALargeScreenUsesTheShortPreviewFrame) {
    viewed->arrItemBody.assign(32, nullptr);
    for (bool large : {false, true}) {
        GameCanvas::isLargeScreen = large;
        paint();
        const int top = large ? kPY + 87 : kPY + 34, height = large ? 76 : 128;
        // The top edge is 175 - 67 = 108 px wide and the left edge 1 px, both from the same
        // corner. The bottom edge is one pixel longer, 109, and closes the right corner.
        EXPECT_EQ(fillWidths(kPX + 33, top, 0xCF9F38), (std::vector<int>{kPW - 67, 1})) << large;
        EXPECT_EQ(fillWidths(kPX + 33, top + height, 0xCF9F38), (std::vector<int>{kPW - 67 + 1})) << large;
    }
}

// ---- the standing preview

TEST_F(GameScrEquipmentTest, PartsAndLayersComeInTheirOrder) {
    givePreviewChar();
    struct Case {
        const char* name;
        bool layers;
        std::vector<std::string> want;
    };
    // Tick 0: the cape's frame 3 (1690); phase 0: weapon, leg, body image 1 and head image 0.
    const Case cases[] = {
        {"parts", false, {"i1635", "i1690", "i5061", "i5041", "i5021", "i5000", "i1690", "i1691"}},
        {"layers", true,
         {"L3u", "L4u", "i1690", "L2u", "L2o", "L1u", "L1o", "L0u", "L0o", "i1690", "i1691", "L4o", "L3o"}},
    };
    for (const Case& k : cases) {
        // -1 means no layer. With the five set, the weapon, leg, body and head icons and the
        // accessory's back image give way to them, while the cape stays. Layers 3 and 4 wrap the
        // whole figure, their under passes first and their over passes last; 2, 1 and 0 each draw
        // both passes at once.
        viewed->costumeEff0 = k.layers ? kL0 : -1;
        viewed->costumeEff1 = k.layers ? kL1 : -1;
        viewed->costumeEff2 = k.layers ? kL2 : -1;
        viewed->costumeEff3 = k.layers ? kL3 : -1;
        viewed->costumeEff4 = k.layers ? kL4 : -1;
        paint();
        EXPECT_EQ(previewDraws(), k.want) << k.name;
    }
}

TEST_F(GameScrEquipmentTest, TheIdlePhaseAndTheMaskChooseTheHead) {
    givePreviewChar();
    viewed->accessoryTemplateId = viewed->accessory2TemplateId = -1;
    // Phase 1 while the frame counter % 15 is above 4: the body one pixel higher.
    const int base = GameScr::halfViewHeight - 24 + 16;
    for (auto [count, phase] : {std::pair{4, 0}, std::pair{5, 1}, std::pair{19, 0}, std::pair{20, 1}}) {
        viewed->frameCount = count;
        paint();
        const auto body = recorder.find(5021);
        ASSERT_TRUE(body) << count;
        // base is 140 - 24 + 16 = 132; the body's offset in partFrames, row 2, is taken off it.
        EXPECT_EQ(body->y, base - Char::partFrames[static_cast<size_t>(phase)][2][2]) << count;
    }
    // A mask in body slot 11 names the head by its template's part.
    auto mask = std::make_shared<ItemTemplate>(static_cast<short>(50), static_cast<sbyte>(11));
    mask->partId = 0;
    mask->iconId = 150;
    ItemTemplates::add(mask);
    viewed->arrItemBody[11] = makeItem(mask, 5, 11);
    // With head 1 the image 5000 can come only from the mask, whose part is 0.
    viewed->head = 1;  // the body part
    paint();
    EXPECT_TRUE(recorder.find(5000));
}

TEST_F(GameScrEquipmentTest, AHeadWhoseImagesAreNotLoadedGivesWayToTheDefaultHead) {
    givePreviewChar();
    viewed->accessoryTemplateId = viewed->accessory2TemplateId = -1;
    viewed->head = 0;
    // Body part 0's images are not pictures yet; gender 1's default head is part 2 (images 5040..).
    SmallImage::cache.remove("5000");
    paint();
    EXPECT_FALSE(recorder.find(5000));
    // The leg is part 2 as well but uses 5041, so 5040 can only be the head.
    const auto head = recorder.find(5040);
    ASSERT_TRUE(head);
    const auto& r = Char::partFrames[0][0];
    EXPECT_EQ(head->y, GameScr::halfViewHeight - 24 + 16 - r[2]);
}

// ---- the mount and beast tabs

TEST_F(GameScrEquipmentTest, StarsCentreUnderTheName) {
    GameScr::panelTab = 5;
    struct Case {
        int stars;
        std::vector<int> xs;
    };
    // A row has one star more than the mount's stars, 12 px apart, and its first star moves 6 px
    // left for each: 184 - 3 * 6 = 166 for three.
    const Case cases[] = {{0, {kPX + 84}}, {3, {kPX + 66, kPX + 78, kPX + 90, kPX + 102}}};
    for (const Case& k : cases) {
        giveMount(700, k.stars);
        paint();
        EXPECT_EQ(xsOf(kStar), k.xs) << k.stars;
        for (const auto& d : drawn())
            if (d.id == kStar) {
                EXPECT_EQ(d.y, kGridY + 20);
            }
    }
    viewed->arrItemMounts[4] = nullptr;
    paint();
    EXPECT_TRUE(xsOf(kStar).empty());
    EXPECT_TRUE(drewText(mResources::mountName));
}

TEST_F(GameScrEquipmentTest, TheMountsBarsFillByTheirOptionOutOfAThousand) {
    GameScr::panelTab = 5;
    addOptionTemplates(70);
    struct Case {
        int value, width;
    };
    // The width is value * 85 / 1000 cut to a whole number and held between 0 and 85: 11 gives
    // 0.935 and so 0, 12 gives 1.02 and so 1. The text still shows the raw value, such as
    // 5000/1000.
    const Case cases[] = {{1000, 85}, {500, 42}, {11, 0}, {12, 1}, {5000, 85}, {-40, 0}};
    for (const Case& k : cases) {
        giveMount(700, 0);
        // The second bar gets the rest up to 1000, so mixing up the two options would show: -40
        // leaves 1040, a full bar.
        setOptions(*viewed->arrItemMounts[4], {{65, k.value}, {66, 1000 - k.value}});
        paint();
        const auto exp = fillWidths(kGridX + 75, kGridY + 127, 0x05AD0D);
        const auto vitality = fillWidths(kGridX + 75, kGridY + 144, 0xFF0000);
        EXPECT_EQ(exp.empty() ? 0 : exp[0], k.width) << k.value;
        EXPECT_TRUE(drewText(std::to_string(k.value) + "/1000")) << k.value;
        const int rest = std::clamp((1000 - k.value) * 85 / 1000, 0, 85);
        EXPECT_EQ(vitality.empty() ? 0 : vitality[0], rest) << k.value;
    }
}

TEST_F(GameScrEquipmentTest, TheBeastsLevelIsItsUpgradeAndTheMountsOneMore) {
    addOptionTemplates(152);
    struct Case {
        int tab;
        bool item;
        std::string level;
    };
    const Case cases[] = {{5, true, "4"}, {6, true, "3"}, {5, false, "0"}, {6, false, "0"}};
    for (const Case& k : cases) {
        GameScr::panelTab = k.tab;
        auto thing = item(701, 4, 29);
        thing->upgrade = 3;
        setOptions(*thing, {{150, 77}, {151, 88}});
        // The item goes only into the list of the tab under test; the empty cases have null in
        // both and expect 0.
        viewed->arrItemMounts[4] = k.tab == 5 && k.item ? thing : nullptr;
        viewed->arrItemOther[4] = k.tab == 6 && k.item ? thing : nullptr;
        paint();
        // The beast's numbers stand in one column, past the longest of its labels.
        int column = kGridX + 75;
        if (k.tab == 6)
            for (const auto& label : {mResources::levelCap, mResources::potentialNames.at(2), mResources::createShort})
                column = std::max(column, kGridX + 5 + mFont::font7->getWidth(label + ": "));
        // The same item with upgrade 3 reads 4 as a mount and 3 as a beast.
        EXPECT_EQ(textAt(column, kGridY + 112), k.level) << k.tab << " " << k.item;
        if (k.tab == 6) {
            EXPECT_EQ(textAt(column, kGridY + 127), k.item ? "77" : "0");
            EXPECT_EQ(textAt(column, kGridY + 144), k.item ? "88" : "0");
        }
    }
}

TEST_F(GameScrEquipmentTest, VehiclesAndKindBMountsPickTheirPictureByStarsAndTick) {
    GameScr::panelTab = 5;
    struct Case {
        short mount;
        int stars, tick, image;
    };
    // Stars choose between 1800 and 2063 for mount 485. Mount 443 also alternates with the tick:
    // at one star tick 16 gives 1801 and 15 gives 1802, and two stars move the pair to 2080 and
    // 2081.
    const Case cases[] = {
        {485, 1, 0, 1800},  {485, 2, 0, 2063},  {524, 1, 0, 2067},  {524, 2, 17, 2071},
        {443, 1, 16, 1801}, {443, 1, 15, 1802}, {443, 2, 16, 2080}, {443, 2, 0, 2081},
        {523, 0, 16, 2062}, {523, 3, 15, 2061},
    };
    icons(1800, 1802);
    icons(2061, 2081);
    // The picture's box starts at the right edge of the left slots, 110 + 28 = 138; the picture is
    // expected centred 52 px into it, at x 190.
    const int boxX = GameScr::mountSlotX[0] + kCell;
    for (const Case& k : cases) {
        giveMount(k.mount, k.stars);
        GameCanvas::gameTick = k.tick;
        paint();
        std::vector<int> mounts;
        for (const auto& d : drawn())
            if (d.id >= 1800 && d.id <= 2081) mounts.push_back(d.id);
        EXPECT_EQ(mounts, std::vector<int>{k.image}) << k.mount << " " << k.stars << " " << k.tick;
        const auto d = recorder.find(k.image);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->centreX(), boxX + 52);
        EXPECT_EQ(d->centreY(), GameScr::mountSlotY[0] + 30);
    }
}

TEST_F(GameScrEquipmentTest, APlainMountShowsItsStandPairAndNothingWithoutFrames) {
    GameScr::panelTab = 5;
    icons(3049, 3050);
    giveMount(700, 0);
    paint();
    EXPECT_TRUE(xsOf(3049).empty());  // no frames for template 700
    EXPECT_TRUE(xsOf(3050).empty());
    CharPartInfo::mountFrames.put(CharPartInfo::key(700), {{3049, 3050}, {3051}});
    for (auto [tick, image] : {std::pair{16, 3049}, std::pair{15, 3050}, std::pair{0, 3050}}) {
        GameCanvas::gameTick = tick;
        paint();
        const auto d = recorder.find(image);
        ASSERT_TRUE(d) << tick;
        EXPECT_EQ(d->centreX(), GameScr::mountSlotX[0] + kCell + 42);
    }
}

TEST_F(GameScrEquipmentTest, EmptyGearSlotsCaptionByMountKind) {
    struct Case {
        int tab;
        short mount;
        int firstCaption;
    };
    // firstCaption is a row of slotNameTable: 22 for the vehicle 485, 19 for a plain mount or
    // none, 24 on the beast tab. A mount of 0 stands for no mount.
    const Case cases[] = {{5, 485, 22}, {5, 700, 19}, {5, 0, 19}, {6, 0, 24}};
    for (const Case& k : cases) {
        GameScr::panelTab = k.tab;
        if (k.mount != 0) giveMount(k.mount, 0);
        else viewed->arrItemMounts[4] = nullptr;
        paint();
        const auto& caption = mResources::slotNameTable[static_cast<size_t>(k.firstCaption)][0];
        const int cx = GameScr::mountSlotX[0] + kCell / 2, cy = GameScr::mountSlotY[0] + kCell / 2;
        EXPECT_EQ(centredTextAt(cx, cy - 10, *mFont::font12), caption) << k.tab << " " << k.mount;
    }
}

}  // namespace
