// The work panels: each panel's rules for items going into and out of its cells, the requests
// their "Start" sends, and what the stall, conversion, delivery and market panels show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/VardoUtil.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "support/DesktopFixture.h"
#include "support/ItemFixture.h"
#include "support/PanelFixture.h"
#include "support/CraftPanelGolden.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/ItemStands.h"

namespace {

using Op = RecordingRenderer::Op;

// Fixture for the panel rules: a bag of 30 empty cells, plenty of xu, and small point tables that
// can be summed by hand. The panels keep their state in GameScr statics, so a test that changes
// another static must see that it is reset as well.
class WorkPanelsTest : public PanelFixture {
protected:
    // The base set-up runs first because the lines after it already use me.
    void SetUp() override {
        PanelFixture::SetUp();
        me->arrItemBag.assign(30, nullptr);
        me->xu = 100000;
        addOptionTemplates(90);
        // Indexed by stone id: stone 0 is worth 1 point, stone 1 is worth 5 and stone 2 is worth
        // 25.
        GameScr::stoneLevelValues = {1, 5, 25};
        // The points for each upgrade step, added up to the item's level: armour at +3 has 10 + 20
        // + 40 = 70. Four entries mean that +4 is the highest level with a known value, which the
        // split test relies on.
        GameScr::upgradePointsArmour = {10, 20, 40, 80};
        GameScr::upgradePointsWeapon = {6, 8, 10, 12};
        GameScr::upgradePointsJewellery.clear();
    }
    // Statics outlive the fixture, so the tables, option templates and panel cells filled here are
    // emptied before the base tears down the rest.
    void TearDown() override {
        GameScr::stoneLevelValues.clear();
        GameScr::upgradePointsArmour.clear();
        GameScr::upgradePointsWeapon.clear();
        GameScr::itemOptionTemplates.clear();
        GameScr::convertSlots.clear();
        GameScr::priceStands.reset();
        PanelFixture::TearDown();
    }

    // Puts a new item into the bag and gives it the same slot as its own index, so a panel can
    // later return it there or send that index. It replaces whatever the slot held; slot must be 0
    // to 29, since the access is unchecked.
    std::shared_ptr<Item> inBag(const std::shared_ptr<ItemTemplate>& t, int slot, int upgrade = 0) {
        auto it = makeItem(t, 3, slot);
        it->upgrade = upgrade;
        me->arrItemBag[static_cast<size_t>(slot)] = it;
        return it;
    }
    // Selects the bag slot and runs the put-in.
    template <class F>
    void putIn(int slot, F handler) {
        // The put-in handlers take no argument; they read the bag slot from selectedIndex, so it
        // has to be set first.
        GameScr::selectedIndex = slot;
        handler();
    }
    // The message dialog's text with its wrapped lines joined by single spaces, so that it
    // compares with the unwrapped resource string. No dialog, a dialog of another type and the
    // "please wait" text all give "", so "" means that nothing was refused or asked.
    static std::string dialogText() {
        if (!GameCanvas::currentDialog || GameCanvas::currentDialog != GameCanvas::msgDlg) return "";
        std::string out;
        for (const auto& l : GameCanvas::msgDlg->lines) out += (out.empty() ? "" : " ") + l;
        return out == mResources::pleaseWait ? "" : out;
    }
    // Runs the dialog's left command, which is the "yes" of a question. The ASSERT leaves only
    // this helper when it fails; the calling test goes on.
    void pressYes() {
        ASSERT_TRUE(GameCanvas::msgDlg && GameCanvas::msgDlg->left);
        GameCanvas::msgDlg->left->execute();
    }
    // Resets between the cases of one test. The bag and the captured requests are cleared after
    // the panels close, so nothing that closing puts back or sends reaches the next case.
    void closeAll() {
        GameCanvas::closeDialog();
        screen->closePanels();
        me->arrItemBag.assign(30, nullptr);
        capture->sent.clear();
    }

    // One stone template for each entry of stoneLevelValues, with ids 0 to 2. As a member
    // initialiser this runs when the fixture is constructed, before SetUp.
    std::vector<std::shared_ptr<ItemTemplate>> stones = [] {
        std::vector<std::shared_ptr<ItemTemplate>> out;
        for (short id = 0; id < 3; ++id) out.push_back(addTemplate(id, 26));
        return out;
    }();
    // The three hats share a type and differ in level (5, 10, 20), which the conversion preview
    // depends on. The essences and the converter share type 27, so only their ids tell them apart.
    std::shared_ptr<ItemTemplate> hat = addTemplate(700, 0, 10), sword = addTemplate(701, 1, 10),
                                  ring = addTemplate(702, 5, 10), other = addTemplate(703, 12, 10),
                                  gem = addTemplate(704, 34), crystal = addTemplate(454, 27),
                                  common = addTemplate(455, 27), rare = addTemplate(456, 27), third = addTemplate(457, 27),
                                  converter = addTemplate(269, 27), potion = addTemplate(705, 16),
                                  lowHat = addTemplate(706, 0, 5), highHat = addTemplate(707, 0, 20);
};

// ---- the moves and refusals of each panel

TEST_F(WorkPanelsTest, ASecondCutOrRemovalItemSwapsTheFirstBack) {
    // Both panels share one handler, but panel 49 takes a gem as its main item and panel 50 a
    // piece of equipment.
    for (const auto& [panel, kind] : {std::pair{49, gem}, std::pair{50, hat}}) {
        SCOPED_TRACE(panel);
        screen->openPanel(panel);
        const auto first = inBag(kind, 3), second = inBag(kind, 4);
        inBag(potion, 5);
        putIn(3, [&] { screen->putInGemSlot(); });
        putIn(4, [&] { screen->putInGemSlot(); });
        putIn(5, [&] { screen->putInGemSlot(); });  // neither gem nor equipment: ignored
        EXPECT_EQ(GameScr::mainSlotItem, second);
        EXPECT_EQ(me->arrItemBag[3], first);
        EXPECT_EQ(me->arrItemBag[4], nullptr);
        EXPECT_NE(me->arrItemBag[5], nullptr);
        closeAll();
    }
}

// Checks both sides of the limit: 19 crystals stop the start, 20 are sent, and the 21st stays in
// the bag.
TEST_F(WorkPanelsTest, TheTransferTakesTwentyCrystalsNoFewerNoMore) {
    screen->openPanel(45);
    const auto piece = inBag(hat, 0, 12);
    putIn(0, [&] { screen->putInTransferPanel(); });
    ASSERT_EQ(GameScr::mainSlotItem, piece);
    EXPECT_EQ(requests(*capture), "42: 03 00");  // its details
    std::string indexes;
    // Slots 1 to 21 hold one crystal more than the panel takes; slot 0 belonged to the piece.
    for (int slot = 1; slot <= 21; ++slot) inBag(crystal, slot);
    for (int slot = 1; slot <= 19; ++slot) putIn(slot, [&] { screen->putInTransferPanel(); });
    // Drops the details request sent when the piece went in, so the emptiness check below sees
    // only what the start sends.
    capture->sent.clear();
    screen->startWorkPanel();
    EXPECT_EQ(dialogText(), mResources::notEnoughMaterial);
    EXPECT_TRUE(capture->sent.empty());
    // Closed so that the next dialogText() can only come from a later action.
    GameCanvas::closeDialog();

    putIn(20, [&] { screen->putInTransferPanel(); });
    putIn(21, [&] { screen->putInTransferPanel(); });
    EXPECT_EQ(dialogText(), mResources::amountFull);
    EXPECT_NE(me->arrItemBag[21], nullptr);
    GameCanvas::closeDialog();
    screen->startWorkPanel();
    ASSERT_EQ(capture->commands(), std::vector<int>{112});
    // The payload is the piece's bag index 0, followed by the crystals' indexes in the order they
    // went in: 21 bytes in all.
    std::vector<sbyte> expected{0};
    for (int slot = 1; slot <= 20; ++slot) expected.push_back(static_cast<sbyte>(slot));
    EXPECT_EQ(hex(capture->sent[0]->getData()), hex(expected));
}

// The preview takes half the summed upgrade points and repeatedly the largest stone that still
// fits. For armour at +3: 70 / 2 = 35, then 25 leaves 10, and 5 + 5 uses it up, giving stones 2,
// 1, 1.
TEST_F(WorkPanelsTest, TheSplitPreviewIsTheGreedySplitOfHalfThePoints) {
    struct Case {
        const char* name;
        std::shared_ptr<ItemTemplate> kind;
        int upgrade;
        // Expected template ids in cell order, largest stone first.
        std::vector<int> stoneIds;
    };
    // The weapon row uses its own table: (6 + 8) / 2 = 7, which is 5 + 1 + 1. The last row has a
    // type without points, yet the piece is still accepted; only the preview stays empty.
    const std::vector<Case> cases = {
        {"+1 armour: 5 points", hat, 1, {1}},
        {"+3 armour: 35 points", hat, 3, {2, 1, 1}},
        {"+2 weapon: 7 points", sword, 2, {1, 0, 0}},
        {"another kind: nothing back", other, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->openPanel(13);
        auto piece = inBag(c.kind, 0, c.upgrade);
        // A locked piece must give locked stones, which the loop over the cells checks.
        piece->locked = true;
        putIn(0, [&] { screen->putInSplitOrEnhance(); });
        ASSERT_EQ(GameScr::mainSlotItem, piece);
        // The grid keeps its full size and marks unused cells with null, hence the null test
        // before each id is read.
        ASSERT_EQ(GameScr::workSlots.size(), static_cast<size_t>(GameScr::WORK_SLOT_COUNT));
        std::vector<int> ids;
        for (const auto& s : GameScr::workSlots)
            if (s) {
                ids.push_back(s->template_->id);
                EXPECT_TRUE(s->locked);
            }
        EXPECT_EQ(ids, c.stoneIds);
        closeAll();
    }
    // A level past the points table: nothing moves, the fallback text shows.
    screen->openPanel(13);
    // At +5 the sum would need a fifth armour entry, and the table has four.
    inBag(hat, 0, 5);
    putIn(0, [&] { screen->putInSplitOrEnhance(); });
    EXPECT_EQ(GameScr::mainSlotItem, nullptr);
    EXPECT_EQ(dialogText(), mResources::cannotRefineItem);
}

// Three stones need four free slots: with exactly three free the start is refused, with four it
// asks for confirmation.
TEST_F(WorkPanelsTest, TheSplitNeedsOneBagSlotMoreThanItsStones) {
    for (const int spare : {0, 1}) {
        SCOPED_TRACE(spare);
        screen->openPanel(13);
        const auto piece = inBag(hat, 0, 3);  // three stones back
        putIn(0, [&] { screen->putInSplitOrEnhance(); });
        // Filled only after the piece has left the bag, so slot 0 gets a potion too. With spare 0,
        // 27 slots are taken and 3 are free; with spare 1, 26 are taken and 4 are free.
        for (int slot = 0; slot < 30 - 3 - spare; ++slot) inBag(potion, slot);
        screen->startWorkPanel();
        if (spare == 0) {
            EXPECT_EQ(dialogText(), mResources::inventoryFull);
        } else {
            EXPECT_EQ(dialogText(), mResources::askSplitItem);
            // Start only opens the question; the request goes out from the confirmed action,
            // carrying the piece's original index 0.
            EXPECT_EQ(GameCanvas::msgDlg->left->actionId, GameScr::kSplitConfirmedAction);
            pressYes();
            EXPECT_EQ(requests(*capture), "22: 00");
        }
        // The piece's own bag slot now holds a potion, so the main cell is emptied by hand before
        // the panels close.
        GameScr::mainSlotItem = nullptr;
        closeAll();
    }
}

TEST_F(WorkPanelsTest, EssencesAndEnhanceLevels) {
    // The third essence is for the enhance panel, not the crystal grid.
    screen->openPanel(43);
    // The essence is refused with a message and has to remain in its bag slot.
    inBag(third, 2);
    putIn(2, [&] { screen->putInCrystalRefine(); });
    EXPECT_EQ(dialogText(), mResources::crystalGradesOnly);
    EXPECT_NE(me->arrItemBag[2], nullptr);
    closeAll();

    screen->openPanel(44);
    const auto essence = inBag(third, 2);
    putIn(2, [&] { screen->putInSplitOrEnhance(); });
    EXPECT_EQ(GameScr::workSlots[0], essence);
    struct Case {
        int level;
        bool taken;
    };
    // The enhance level comes from the item's refine option, not from its upgrade. Level 8 can
    // still be raised; level 9 is the maximum and is refused.
    for (const auto& c : {Case{8, true}, Case{9, false}}) {
        SCOPED_TRACE(c.level);
        // Only the dialog and the main cell are reset between the two levels; the panel stays open
        // with the essence in it.
        GameCanvas::closeDialog();
        GameScr::mainSlotItem = nullptr;
        auto piece = inBag(hat, 4);
        setOptions(*piece, {{GameScr::kRefineOptionId, c.level}});
        putIn(4, [&] { screen->putInSplitOrEnhance(); });
        EXPECT_EQ(GameScr::mainSlotItem == piece, c.taken);
        EXPECT_EQ(dialogText(), c.taken ? "" : mResources::refinedMax);
    }
}

// Essences fill the cells from 0 and the stone has cell 12. The limit depends on that cell: nine
// essences without a stone, three with one.
TEST_F(WorkPanelsTest, TheCrystalGridTakesOneKindOfEssenceAndThreeBesideAStone) {
    // Ids 10 and 11 are high enough for the stone cell, while stones[2] in the table is too low.
    const auto stone11 = addTemplate(10, 26), stone12 = addTemplate(11, 26);
    using T = std::shared_ptr<ItemTemplate>;
    struct Case {
        const char* name;
        int essences;  // of the common kind, from cell 0
        T stoneCell;   // in cell 12, or none
        T added;
        std::string message;  // "" when it is taken
        int cell;             // where it goes when taken
    };
    // Each limit appears as a pair, the last essence accepted and the first refused, so moving a
    // limit by one in either direction breaks a row.
    const std::vector<Case> cases = {
        {"a third essence beside a stone", 2, stone11, common, "", 2},
        {"a fourth essence beside a stone", 3, stone11, common, mResources::tooManyCrystals, -1},
        {"a ninth essence", 8, nullptr, common, "", 8},
        {"a tenth essence", 9, nullptr, common, mResources::tooManyCrystals, -1},
        {"an essence of the other kind", 1, nullptr, rare, mResources::sameCrystalOnly, -1},
        {"the first essence of either kind", 0, nullptr, rare, "", 0},
        {"a stone takes the stone cell", 3, stone11, stone12, "", 12},
        {"a stone below level 11", 0, nullptr, stones[2], mResources::stoneLevelRequired, -1},
        {"the third essence", 0, nullptr, third, mResources::crystalGradesOnly, -1},
        {"anything else", 0, nullptr, potion, mResources::stoneAndCrystalOnly, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->openPanel(43);
        // The cells are filled directly, so the starting state does not depend on the handler
        // under test. The indexes 10 to 18 keep clear of the added item's slot 5 and the old
        // stone's slot 25.
        for (int i = 0; i < c.essences; ++i) GameScr::refineSlots[static_cast<size_t>(i)] = makeItem(common, 3, 10 + i);
        const auto oldStone = c.stoneCell ? makeItem(c.stoneCell, 3, 25) : nullptr;
        GameScr::refineSlots[12] = oldStone;
        // A copy of the pointers: the later comparison is by identity, so a refusal must leave the
        // very same items in the same cells.
        const auto before = GameScr::refineSlots;
        const auto item = inBag(c.added, 5);
        putIn(5, [&] { screen->putInCrystalRefine(); });
        EXPECT_EQ(dialogText(), c.message);
        if (c.cell < 0) {
            EXPECT_EQ(GameScr::refineSlots, before);
            EXPECT_EQ(me->arrItemBag[5], item);
        } else {
            EXPECT_EQ(GameScr::refineSlots[static_cast<size_t>(c.cell)], item);
            EXPECT_EQ(me->arrItemBag[5], nullptr);
            if (oldStone) {
                // Only a new stone pushes the old one out. When an essence is added, bag slot 25
                // stays empty because the stone keeps its cell.
                EXPECT_EQ(me->arrItemBag[25], c.cell == 12 ? oldStone : nullptr);  // back to its slot
            }
        }
        // The hand-placed items are dropped here before the panels close and the next row starts.
        GameScr::refineSlots.assign(24, nullptr);
        closeAll();
    }
}

// The cells are chosen by what the item is, not by the order of putting in: the +3 hat goes to
// cell 0, the +0 hat to cell 1 and the converter to cell 2.
TEST_F(WorkPanelsTest, ConversionCellsGoByUpgradeAndTheQuestionSendsTheThreeIndexes) {
    screen->openPanel(33);
    GameScr::focusArea = 1;
    inBag(hat, 5, 0);
    inBag(hat, 2, 3);
    inBag(converter, 7);
    // The +0 hat goes in first on purpose; filling in order of arrival would give 5, 2, 7 instead
    // of 2, 5, 7.
    for (int slot : {5, 2, 7}) {
        GameScr::selectedIndex = slot;
        screen->putInConvertPanel();
    }
    ASSERT_EQ(GameScr::convertSlots.size(), 3u);
    EXPECT_EQ(GameScr::convertSlots[0]->listIndex, 2);
    EXPECT_EQ(GameScr::convertSlots[1]->listIndex, 5);
    EXPECT_EQ(GameScr::convertSlots[2]->listIndex, 7);
    // The qualified name calls GameScr's own performAction, whatever a derived class declares
    // under that name.
    screen->GameScr::performAction(GameScr::kConvertStartAction, {});
    EXPECT_EQ(dialogText(), mResources::askConvert);
    pressYes();
    // After the leading byte come the bag indexes in cell order: source 2, target 5, converter 7.
    EXPECT_EQ(requests(*capture), "-28: A8 02 05 07");
}

TEST_F(WorkPanelsTest, AStallItemMustBeUnlockedAndWithoutAUseByDate) {
    struct Case {
        bool locked, expires, taken;
    };
    // Each refusing case has just one of the two obstacles, so both checks are tested on their
    // own.
    for (const auto& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(std::string(c.locked ? "locked" : "") + (c.expires ? " expires" : ""));
        screen->openPanel(36);
        auto it = inBag(hat, 3);
        it->locked = c.locked;
        it->expires = c.expires;
        putIn(3, [&] { screen->putInStallPanel(); });
        EXPECT_EQ(GameScr::stallItem == it, c.taken);
        EXPECT_EQ(dialogText(), c.taken ? "" : mResources::unlockedUnexpiredOnly);
        closeAll();
    }
}

// Items from bag slots 4, 9 and 12 fill cells 0 to 2. Once the middle one is out, the request is
// 04 0C: the empty cell sends nothing, not even a placeholder.
TEST_F(WorkPanelsTest, TheDeliverySendsOneBytePerFilledCell) {
    screen->openPanel(48);
    for (int slot : {4, 9, 12}) {
        inBag(potion, slot);
        putIn(slot, [&] { screen->putInDeliveryPanel(); });
    }
    // For taking out, selectedIndex counts the panel's cells, not bag slots: cell 1 holds the item
    // from slot 9.
    GameScr::selectedIndex = 1;
    screen->takeOutDeliveryItem();  // a gap in the cells
    EXPECT_NE(me->arrItemBag[9], nullptr);
    screen->sendDelivery();
    EXPECT_EQ(requests(*capture), "126: 04 0C");
}

// ---- what the panels show

class WorkPanelsPaintTest : public WorkPanelsTest {
protected:
    // Sends the drawing to the recorder and fixes the layout values, so the painted rows and
    // columns do not depend on what an earlier test left in the statics.
    void SetUp() override {
        WorkPanelsTest::SetUp();
        setUpDesktop(1, &renderer);
        GameScr::listRowHeight = 28;
        GameScr::gridColumns = 6;
        GameScr::viewWidth = 480;
        GameScr::serverPanelTitle.clear();
    }
    // The renderer is a member of this fixture and is destroyed with it, so mGraphics must let go
    // of the pointer first.
    void TearDown() override {
        mGraphics::setRenderer(nullptr);
        WorkPanelsTest::TearDown();
    }
    // Runs all four painters whichever panel is open, so an exact count in a test also catches
    // text drawn by a closed panel's painter. It returns the text calls only; the other calls stay
    // in renderer until the next paint.
    std::vector<RecordingRenderer::Call> paint() {
        renderer.clear();
        mGraphics g;
        screen->paintStallPanel(g);
        screen->paintMarketList(g);
        screen->paintConvertPanel(g);
        screen->paintDeliveryPanel(g);
        return renderer.callsOf(Op::DrawText);
    }
    // Counts calls whose whole text is equal; a longer string that merely contains it does not
    // count.
    static int count(const std::vector<RecordingRenderer::Call>& calls, const std::string& text) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.text == text; }));
    }
    // The colour of the first call with this exact text, or nullopt if it was not drawn, which
    // lets a test tell a missing line from a wrong colour.
    static std::optional<platform::Color> colour(const std::vector<RecordingRenderer::Call>& calls,
                                                 const std::string& text) {
        for (const auto& c : calls)
            if (c.text == text) return c.color;
        return std::nullopt;
    }
    RecordingRenderer renderer{480, 320};
};

TEST_F(WorkPanelsPaintTest, TheStallFeeLinesAreRedBelowFiveThousandXu) {
    screen->openPanel(36);
    // The fee and tax lines are compared with an ordinary label rather than a fixed colour: at
    // 4999 both must differ from it, at 5000 both must match.
    for (const int xu : {4999, 5000}) {
        SCOPED_TRACE(xu);
        me->xu = xu;
        const auto calls = paint();
        const auto fee = colour(calls, mResources::saleFee), tax = colour(calls, mResources::saleTax),
                   plain = colour(calls, mResources::priceInCoins);
        ASSERT_TRUE(fee && tax && plain);
        const auto same = [](const platform::Color& a, const platform::Color& b) {
            return a.r == b.r && a.g == b.g && a.b == b.b;
        };
        EXPECT_EQ(same(*fee, *plain), xu == 5000);
        EXPECT_EQ(same(*tax, *plain), xu == 5000);
    }
}

// The source is a level 10 hat at +7, the target is at +2. A target of the same type and of equal
// or higher level shows +7; a lower level or another type keeps showing its own +2.
TEST_F(WorkPanelsPaintTest, TheConversionTargetShowsTheUpgradeItWouldGet) {
    struct Case {
        std::shared_ptr<ItemTemplate> target;
        std::string label;
    };
    for (const auto& c : {Case{lowHat, "(+2)"}, Case{hat, "(+7)"}, Case{highHat, "(+7)"}, Case{ring, "(+2)"}}) {
        SCOPED_TRACE(c.target->level);
        screen->openPanel(33);
        GameScr::convertSlots[0] = makeItem(hat, 3, 1);
        GameScr::convertSlots[0]->upgrade = 7;
        GameScr::convertSlots[1] = makeItem(c.target, 3, 2);
        GameScr::convertSlots[1]->upgrade = 2;
        const auto calls = paint();
        // When the target would get +7 the text appears twice, once for each item; otherwise only
        // the source shows it.
        EXPECT_EQ(count(calls, "(+7)"), c.label == "(+7)" ? 2 : 1);  // the source's own label too
        EXPECT_EQ(count(calls, "(+2)"), c.label == "(+2)" ? 1 : 0);
        // The label is only a preview: painting must not write the new upgrade into the item.
        EXPECT_EQ(GameScr::convertSlots[1]->upgrade, 2);
        GameScr::convertSlots.assign(3, nullptr);
        screen->closePanels();
    }
}

// gridRows is worked out while painting, rounding up: with 6 columns, 30 cells make 5 rows and the
// 31st starts a sixth.
TEST_F(WorkPanelsPaintTest, ADeliveryOfThirtyOneItemsHasSixRows) {
    screen->openPanel(48);
    for (const int n : {30, 31}) {
        GameScr::workSlots.assign(static_cast<size_t>(n), nullptr);
        // Only the last cell is filled, so empty cells before it must still count towards the
        // rows.
        GameScr::workSlots.back() = makeItem(potion, 3, 0);
        paint();
        EXPECT_EQ(GameScr::gridRows, n == 30 ? 5 : 6);
    }
}

TEST_F(WorkPanelsPaintTest, OnALargeScreenTheMarketFramesTheWholePopupAndListsInItsLeftPart) {
    GameCanvas::isLargeScreen = true;
    screen->openPanel(37);
    // An empty list, which is not the same as an optional without a value.
    GameScr::priceStands = std::vector<std::shared_ptr<ItemStands>>{};
    paint();
    // Packs the three channels as 0xRRGGBB to compare them with the colour constants.
    const auto is = [](const platform::Color& c, int rgb) { return (c.r << 16 | c.g << 8 | c.b) == rgb; };
    // Read after painting, so these are the popup bounds that the recorded rectangles were drawn
    // with.
    const int x = GameScr::popupX, y = GameScr::popupY, w = GameScr::popupWidth;
    bool framed = false, listGround = false;
    // The list part is w / 2 + 20 wide and its ground 6 less: for a popup 400 wide, 220 and 214.
    // Each flag keeps the result of the last rectangle that matches its colour and corner.
    for (const auto& c : renderer.callsOf(Op::FillRect)) {
        // The frame's body over the rectangle it frames; the list's ground W - 6 wide.
        if (is(c.color, Paint::COLOR_1) && c.rect.x == x && c.rect.y == y)
            framed = c.rect.w == w && c.rect.h == GameScr::popupHeight;
        if (is(c.color, 0x001919) && c.rect.x == x + 3 && c.rect.y == y + 31) listGround = c.rect.w == w / 2 + 20 - 6;
    }
    EXPECT_TRUE(framed);
    EXPECT_TRUE(listGround);
}

TEST_F(WorkPanelsPaintTest, MarketOffersShowTheirTimeLeft) {
    const int now = static_cast<int>(platform::wallClockMs() / 1000);
    // Builds an offer from the seconds it had left on arrival and the arrival time. The time left
    // now is extra minus the seconds passed since receivedAt.
    const auto offer = [&](int seconds, int receivedAt) {
        auto s = std::make_shared<ItemStands>(makeItem(hat, 37, 0), "Lan", 12000);
        s->extra = seconds;
        s->receivedAt = receivedAt;
        return s;
    };
    screen->openPanel(37);
    GameScr::selectedIndex = 0;
    // The offers have 59, 60 and 60 - 61 = -1 seconds left. The first and the last get the
    // "nearly" wording, so a time that has run out reads like the final minute; exactly 60 already
    // shows as a remaining time.
    GameScr::priceStands = std::vector<std::shared_ptr<ItemStands>>{offer(59, now), offer(60, now), offer(60, now - 61)};
    const auto calls = paint();
    EXPECT_EQ(count(calls, mResources::nearlyWord), 2);
    EXPECT_EQ(count(calls, mResources::secondsWord), 2);
    EXPECT_EQ(count(calls, mResources::remainWord), 1);
    EXPECT_EQ(count(calls, VardoUtil::secondsToText(60)), 1);
    EXPECT_EQ(count(calls, mResources::sellerWord + ": Lan"), 3);
    EXPECT_GT(count(calls, "1/3"), 0);  // the footer

    // With no offers the panel shows its empty text and leaves the footer out, rather than
    // counting "1/0".
    GameScr::priceStands = std::vector<std::shared_ptr<ItemStands>>{};
    const auto empty = paint();
    EXPECT_EQ(count(empty, mResources::emptyInfo), 1);
    EXPECT_EQ(count(empty, "1/3"), 0);
    EXPECT_EQ(count(empty, "1/0"), 0);
}

// ---- golden pictures

class WorkPanelsGolden : public CraftPanelGolden {};

TEST_F(WorkPanelsGolden, TheStallWithAnItemAndAPrice) {
    open(36);
    // Above the 5000 xu limit, so the picture has the fee lines in their ordinary colour.
    me->xu = 80000;
    GameScr::stallItem = item(950, 3, 650, 0, 5);
    screen->inputField->setText("250000");
    check("work_stall", [&](mGraphics& g) { screen->paintStallPanel(g); });
}

TEST_F(WorkPanelsGolden, TheConversionWithBothItems) {
    open(33);
    // The cells are set directly, in the order the put-in would give them: source, target, then
    // the converter with its id 269.
    GameScr::convertSlots[0] = item(951, 0, 628, 0, 7, 20);
    GameScr::convertSlots[1] = item(952, 0, 629, 1, 0, 30);
    GameScr::convertSlots[2] = item(269, 27, 660, 2);
    check("work_convert", [&](mGraphics& g) { screen->paintConvertPanel(g); });
}

TEST_F(WorkPanelsGolden, TheDeliveryGrid) {
    open(48);
    // Seven items cycle through three templates (953, 954, 955, 953 and so on), and only the third
    // is locked, so the picture has locked and unlocked cells side by side.
    for (int i = 0; i < 7; ++i) {
        auto it = item(static_cast<short>(953 + i % 3), 23, static_cast<short>(670 + i % 3), i);
        it->locked = i == 2;
        // The index does not grow the vector, so opening the panel must already have made at least
        // seven cells.
        GameScr::workSlots[static_cast<size_t>(i)] = it;
    }
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 3;
    check("work_delivery", [&](mGraphics& g) { screen->paintDeliveryPanel(g); });
}

TEST_F(WorkPanelsGolden, TheMarketListWithThreeOffers) {
    open(37);
    GameScr::panelTab = 2;
    GameScr::selectedIndex = 1;
    const int now = static_cast<int>(platform::wallClockMs() / 1000);
    const char* sellers[] = {"Lan", "Minh", "Hùng"};
    // One offer below the 60 second limit, one of a little over an hour (4000 s) and one of more
    // than two days (200000 s), to show different lengths of time text.
    const int seconds[] = {30, 4000, 200000};
    std::vector<std::shared_ptr<ItemStands>> stands;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<ItemStands>(item(static_cast<short>(960 + i), 1, static_cast<short>(628 + i), i, 2 * i),
                                              sellers[i], 15000 * (i + 1));
        s->extra = seconds[i];
        s->receivedAt = now;
        stands.push_back(s);
    }
    GameScr::priceStands = stands;
    // The details belong to stands[1], the same row that selectedIndex highlights.
    screen->showItemInfo(37, stands[1]->item);
    // The details are painted after the list, so they lie on top wherever the two overlap.
    check("work_market", [&](mGraphics& g) {
        screen->paintMarketList(g);
        screen->paintItemInfo(g);
    });
}

}  // namespace
