// The item-information popup: what opening it asks the server, what its painter draws, and the
// market list's sort and the automatic-use settings rows beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/ItemFixture.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemStands.h"

namespace {

using S = GameScr;
using Op = RecordingRenderer::Op;

// The painter tests share one path: sword1 or makeItem builds an item, show opens the popup and
// drops the requests this causes, paint records a single frame, and lines, texts, find and marks
// read that recording.
class GameScrItemInfoTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        me->arrItemBag.assign(30, nullptr);
        S::convertSlots.assign(3, nullptr);
        S::viewedChar = nullptr;
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        // These ids are the upgrade marks, the same range that marks() lets through.
        recorder->icons(625, 642);
        recorder->icon(942);
        // Options 1 to 9 get the type of their own number, while option 10 shares type 8 with
        // option 8. An option number in the cases below can thus be read as its type, except for
        // 10.
        addOptionTemplates(12, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 8}});
        S::viewWidth = 480;
        S::viewHeight = 320;
        S::popupX = S::popupY = 10;  // the item panel's popup, whose list window the wrapped lines keep to
        S::popupWidth = 175;
        S::popupHeight = 200;
        S::listScroll.clear();
        S::infoScroll.clear();
        // The phase flips on ticks that are multiples of 5, so a clear phase together with tick 1
        // gives every test the same first frame.
        S::blinkPhase = false;
        GameCanvas::gameTick = 1;
        me->level = 10;
        me->gender = 1;
        S::classes.clear();
        // The names C0 to C6 carry the class id, so a painted class line shows which class was
        // looked up.
        for (int c = 0; c < 7; ++c) {
            auto k = std::make_shared<NClass>();
            k->classId = c;
            k->name = "C" + std::to_string(c);
            S::classes.add(k);
        }
        sword = addTemplate(40, 1, 10);
        sword->name = "Sword";
    }
    void TearDown() override {
        // The recorder was built on the renderer, so it goes first.
        recorder.reset();
        S::classes.clear();
        S::itemOptionTemplates.clear();
        Char::clan = nullptr;
        S::isClanWindowOpen = S::isCardFlipOpen = false;
        S::convertSlots.clear();
        S::viewedChar = nullptr;
        S::priceStands.reset();
        // The renderer is a member of this fixture, so the static pointer to it has to be cleared
        // before the fixture is destroyed.
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    std::shared_ptr<Item> putInBag(int slot) {
        auto it = bagItem(slot);
        me->arrItemBag[static_cast<size_t>(slot)] = it;
        return it;
    }
    // An item of the sword template in the bag, its details arrived unless told.
    std::shared_ptr<Item> sword1(int upgrade, long expiry = -1) {
        auto item = makeItem(sword, 3, 0);
        item->upgrade = upgrade;
        // An expiry of 0 means that the details have not arrived, -1 is a permanent item with its
        // details, and a positive value is a date.
        item->expiryTime = expiry;
        return item;
    }
    void show(const std::shared_ptr<Item>& item) {
        screen->showItemInfo(3, item);
        // The requests sent on opening have a test of their own, so they are dropped here.
        capture->sent.clear();
    }
    void paint() {
        // Without the clear, the readers below would mix the lines of several frames.
        renderer.clear();
        screen->paintItemInfo(g);
    }
    // The colour a font gives its text (its last pass).
    platform::Color colourOf(const std::shared_ptr<mFont>& font) {
        // This wipes the recording before and after its probe text, so it has to be called before
        // the paint whose lines are to be read, not between the two.
        renderer.clear();
        font->drawString(g, "x", 0, 0, mFont::LEFT);
        const auto c = renderer.callsOf(Op::DrawText).back().color;
        renderer.clear();
        return c;
    }
    // Each text drawn, with the colour of its last pass, in order.
    std::vector<RecordingRenderer::Call> lines() const {
        std::vector<RecordingRenderer::Call> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) {
            if (!out.empty() && out.back().text == c.text && out.back().rect.x == c.rect.x &&
                std::abs(out.back().rect.y - c.rect.y) <= 1)
                out.back() = c;  // a shadow pass under the same text
            else
                out.push_back(c);
        }
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : lines()) out.push_back(c.text);
        return out;
    }
    // The first text drawn that starts with the prefix.
    std::optional<RecordingRenderer::Call> find(const std::string& prefix) const {
        for (const auto& c : lines())
            if (c.text.rfind(prefix, 0) == 0) return c;
        return std::nullopt;
    }
    // Order and repeats are kept, because the number of marks is part of what is tested. Other
    // icons are left out.
    std::vector<int> marks() const {
        std::vector<int> out;
        for (int id : recorder->drawnIds())
            if (id >= 625 && id <= 642) out.push_back(id);
        return out;
    }

    // Declared before the recorder that uses it, since members are destroyed in reverse order.
    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
    std::shared_ptr<ItemTemplate> sword;
    mGraphics g;
};

TEST_F(GameScrItemInfoTest, ConvertSlotTakesTheBagItemAndGivesTheOldOneBack) {
    S::isConvertOpen = true;
    const auto first = putInBag(4), second = putInBag(9);
    S::selectedIndex = 4;
    // The keys are handed out first, so that finding them cleared afterwards is the work of the
    // call.
    watched->giveKeys();
    screen->putInConvertSlot(1);
    EXPECT_EQ(S::convertSlots[1], first);
    EXPECT_FALSE(me->arrItemBag[4]);
    EXPECT_TRUE(watched->keysCleared());
    EXPECT_EQ(watched->panelKeys, 1);

    S::selectedIndex = 9;  // a second item into the same cell: the first goes home to cell 4
    screen->putInConvertSlot(1);
    EXPECT_EQ(S::convertSlots[1], second);
    EXPECT_EQ(me->arrItemBag[4], first);
    EXPECT_FALSE(me->arrItemBag[9]);

    // A cell outside the three, an empty bag cell or a selection outside the bag move nothing.
    for (const auto& [slot, selected] : std::vector<std::pair<int, int>>{{3, 4}, {-1, 4}, {0, 5}, {0, 30}, {0, -1}}) {
        S::selectedIndex = selected;
        screen->putInConvertSlot(slot);
        EXPECT_FALSE(S::convertSlots[0]) << slot << " " << selected;
        EXPECT_EQ(me->arrItemBag[4], first) << slot << " " << selected;
    }
}

TEST_F(GameScrItemInfoTest, ConvertSlotItemWhoseCellIsTakenTakesTheEmptiedCell) {
    S::isConvertOpen = true;
    const auto held = putInBag(2);
    S::selectedIndex = 2;
    screen->putInConvertSlot(0);
    const auto other = putInBag(2);  // the server's bag list filled the cell meanwhile
    const auto incoming = putInBag(6);
    S::selectedIndex = 6;
    // The held item's home, cell 2, is taken by now. It goes to cell 6 instead, which the incoming
    // item has just left.
    screen->putInConvertSlot(0);
    EXPECT_EQ(S::convertSlots[0], incoming);
    EXPECT_EQ(me->arrItemBag[2], other);
    EXPECT_EQ(me->arrItemBag[6], held);
    // The index has to follow the item to its new cell, because detail requests name an item by
    // kind and index.
    EXPECT_EQ(held->listIndex, 6);
}

// ---- opening

TEST_F(GameScrItemInfoTest, OpeningAsksForTheDetailsThatHaveNotArrived) {
    auto other = std::make_shared<Char>();
    // Two different low bytes make the byte order visible: the request must carry 00 00 01 02.
    other->charId = 0x0102;
    struct Case {
        const char* name;
        long expiry;
        int kind, ownKind;
        bool otherPlayer, market, crafting;
        std::string sent;
    };
    // The item sits at list index 4 with server id 0x0A0B0C0D.
    const std::vector<Case> cases = {
        {"details arrived", -1, 3, 3, false, false, false, ""},
        {"expiry set", 1, 3, 3, true, true, true, ""},
        {"own item, the caller's kind", 0, 5, 3, false, false, false, "42: 05 04"},
        {"another player's item", 0, 5, 5, true, false, false, "94: 00 00 01 02 04"},
        {"market entry", 0, 3, 37, true, true, false, "104: 0A 0B 0C 0D"},
        {"crafting panel, its own kind first", 0, 3, 10, false, false, true, "42: 0A 04 | 42: 03 04"},
    };
    // The expiry decides first: with any value but 0 nothing is sent, even with all three flags
    // on. After that the market comes before the other player, so the fourth and fifth cases, both
    // with another player viewed, send 94 with character id and index and 104 with the server's
    // item id. The crafting panel asks twice, for the item's own kind 0A and then for the caller's
    // 03.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        S::viewedChar = c.otherPlayer ? other : me;
        S::isMarketOpen = c.market;
        S::isEnhanceOpen = c.crafting;
        auto item = bagItem(4);
        item->itemId = 0x0A0B0C0D;
        item->expiryTime = c.expiry;
        item->listKind = c.ownKind;
        screen->showItemInfo(c.kind, item);
        EXPECT_EQ(requests(*capture), c.sent);
        EXPECT_TRUE(S::isItemInfoOpen);
        EXPECT_EQ(screen->infoItem, item);
    }
    // These flags are static and would change what opening an item asks for in later tests.
    S::isMarketOpen = S::isEnhanceOpen = false;
}

TEST_F(GameScrItemInfoTest, OpeningGivesTheCloseKeyExceptBesideALargeScreensPanel) {
    // The commands have to exist before the check against cmdCloseItemInfo, which would mean
    // nothing if both sides were null.
    screen->buildCommands();
    auto item = bagItem(1);
    item->expiryTime = -1;
    watched->giveKeys();
    screen->showItemInfo(3, item);
    EXPECT_EQ(screen->center, screen->cmdCloseItemInfo);
    EXPECT_FALSE(screen->left);
    EXPECT_EQ(S::infoWidth, 120);
    EXPECT_EQ(S::infoHeight, 120);
    EXPECT_EQ(S::listSelected, 0);

    // On a large screen the box stands beside the panel, so the panel's keys have to survive the
    // opening. Only the height changes, from 120 to 138.
    GameCanvas::isLargeScreen = true;
    watched->giveKeys();
    const auto kept = screen->left;
    screen->showItemInfo(3, item);
    EXPECT_EQ(screen->left, kept);
    EXPECT_EQ(S::infoHeight, 138);
    screen->showItemInfo(3, nullptr);  // nothing to show: nothing changes
    EXPECT_EQ(screen->infoItem, item);
}

TEST_F(GameScrItemInfoTest, ThePanelsViewKeysShowTheItemInTheirFocus) {
    // The expiry of -1 keeps the opening from asking the server for details.
    const auto item = [](int kind) {
        auto it = std::make_shared<Item>();
        it->listKind = kind;
        it->expiryTime = -1;
        return it;
    };
    // Every source gets an item of its own, so comparing pointers shows a view key that reads from
    // the wrong place.
    const auto slot = item(3), work = item(3), converted = item(3), result = item(3), stall = item(3),
               partner = item(30), boxed = item(4), bagged = item(3);
    S::mainSlotItem = slot;
    S::workSlots.assign(24, nullptr);
    // The sources with cells hold their item at index 1, the selected one, so the action and the
    // focus alone decide what is shown. The convert result is the exception: it sits in cell 2.
    S::workSlots[1] = work;
    S::convertSlots = {nullptr, converted, result};
    S::stallItem = stall;
    S::tradePartnerItems.assign(12, nullptr);
    S::tradePartnerItems[1] = partner;
    me->arrItemBag[1] = bagged;
    me->arrItemBox.assign(30, nullptr);
    me->arrItemBox[1] = boxed;
    S::selectedIndex = 1;
    struct Case {
        int action, focus;
        std::shared_ptr<Item> shown;
    };
    // The result view adds 2 to the selection: index 1 leads to cell 3, which does not exist, so
    // nothing opens. The check after the loop repeats it with index 0.
    const std::vector<Case> cases = {
        {S::kSlotViewAction, 1, slot},        {S::kSlotViewAction, 2, work},
        {S::kConvertViewAction, 1, converted}, {S::kConvertResultViewAction, 2, nullptr},  // cell 3 lies past the three
        {S::kStallViewAction, 1, stall},      {S::kViewPartnerItemAction, 2, partner},
        {S::kViewBoxItemAction, 1, boxed},    {S::kViewBoxBagItemAction, 1, bagged},
        {S::kSpiritViewAction, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " focus " + std::to_string(c.focus));
        // Both are reset in each round, so a key that shows nothing cannot pass or fail on the
        // item of the round before.
        S::isItemInfoOpen = false;
        screen->infoItem = nullptr;
        S::focusArea = c.focus;
        // The qualified name calls GameScr's own version without virtual dispatch, so an override
        // in a derived screen would not step in.
        screen->GameScr::performAction(c.action, {});
        EXPECT_EQ(screen->infoItem, c.shown);
        EXPECT_EQ(S::isItemInfoOpen, c.shown != nullptr);
    }
    S::selectedIndex = 0;  // the result cell is convert cell 2
    screen->GameScr::performAction(S::kConvertResultViewAction, {});
    EXPECT_EQ(screen->infoItem, result);
    S::mainSlotItem = nullptr;
    S::stallItem = nullptr;
    S::workSlots.clear();
    S::tradePartnerItems.clear();
}

TEST_F(GameScrItemInfoTest, ACardWithoutResultsShowsNothing) {
    const auto t = addTemplate(12, 20);
    // With no cards at all even index 0 is out of range.
    S::cardItems.clear();
    S::selectedIndex = 0;
    screen->showCardItemInfo();
    EXPECT_FALSE(S::isItemInfoOpen);
    S::cardItems = {5, 12};
    S::selectedIndex = 2;  // past the cards
    screen->showCardItemInfo();
    EXPECT_FALSE(S::isItemInfoOpen);
    // Index 1 holds 12, the id of the template added above. The popup gets an item made for that
    // template, with list kind 38.
    S::selectedIndex = 1;
    screen->showCardItemInfo();
    ASSERT_TRUE(S::isItemInfoOpen);
    EXPECT_EQ(screen->infoItem->template_, t);
    EXPECT_EQ(screen->infoItem->listKind, 38);
    S::cardItems.clear();
}

// ---- the market list's sort

TEST_F(GameScrItemInfoTest, EachSortStepsThroughItsTwoDirections) {
    struct Offer {
        const char* name;
        int level, price;
    };
    // Price and level rank the offers in exactly opposite orders, so falling price equals rising
    // level. The first step tells the two sorts apart, because each starts with its highest value.
    // The names mix case and accents: sorting by plain bytes would put the accented capital after
    // the b.
    const std::vector<Offer> offers = {{"b\u1EA3o", 3, 50}, {"An", 9, 10}, {"\u00C1nh", 1, 90}, {"anh", 5, 30}};
    S::priceStands.emplace();
    short id = 700;
    for (const auto& o : offers) {
        auto t = addTemplate(id++, 0, static_cast<sbyte>(o.level));
        t->name = o.name;
        auto item = std::make_shared<Item>();
        item->template_ = t;
        S::priceStands->push_back(std::make_shared<ItemStands>(item, "seller", o.price));
    }
    // The sort works on the shared list itself, so the order is read back from there.
    const auto order = [] {
        std::string out;
        for (const auto& s : *S::priceStands) out += (out.empty() ? "" : ",") + s->item->template_->name;
        return out;
    };
    struct Step {
        int action;
        const char* order;
    };
    // The third step has to repeat the first, which shows that a sort alternates between two
    // directions and has no third, unsorted state. Price and level start from the highest, names
    // from A.
    const std::vector<std::pair<const char*, std::vector<Step>>> cycles = {
        {"by price", {{S::kSortByPriceAction, "\u00C1nh,b\u1EA3o,anh,An"},
                      {S::kSortByPriceAction, "An,anh,b\u1EA3o,\u00C1nh"},
                      {S::kSortByPriceAction, "\u00C1nh,b\u1EA3o,anh,An"}}},
        {"by name", {{S::kSortByNameAction, "An,anh,\u00C1nh,b\u1EA3o"},
                     {S::kSortByNameAction, "b\u1EA3o,\u00C1nh,anh,An"},
                     {S::kSortByNameAction, "An,anh,\u00C1nh,b\u1EA3o"}}},
        {"by level", {{S::kSortByLevelAction, "An,anh,b\u1EA3o,\u00C1nh"},
                      {S::kSortByLevelAction, "\u00C1nh,b\u1EA3o,anh,An"},
                      {S::kSortByLevelAction, "An,anh,b\u1EA3o,\u00C1nh"}}},
    };
    // The list is not put back between the sorts, so each one starts from the order the previous
    // one left.
    for (const auto& [name, steps] : cycles) {
        SCOPED_TRACE(name);
        for (const auto& s : steps) {
            screen->GameScr::performAction(s.action, {});
            EXPECT_EQ(order(), s.order);
        }
        // The other two sorts are off.
        EXPECT_EQ((screen->priceSortState != 0) + (screen->nameSortState != 0) + (screen->levelSortState != 0), 1);
    }
}

// ---- the automatic-use settings

TEST_F(GameScrItemInfoTest, SettingsRowsToggleByKeyAndByTap) {
    struct Step {
        int row;
        bool locked;
        // isAHP, isAMP, isAFood, isABuff, then the four pick-up modes, after the step
        std::string after;
        bool notice;
    };
    // The steps build on each other: each row starts from the state left by the one before. Rows 0
    // to 3 toggle on their own, while rows 4 to 7 exclude each other, and choosing the active one
    // again clears it, as row 6 shows. Under the lock rows 1 and 2 end up off with a notice, even
    // though row 2 was on, while rows 3 and 4 work as usual. Rows 8 and -1 lie outside the list.
    const std::vector<Step> steps = {
        {0, false, "1000 0000", false}, {2, false, "1010 0000", false}, {0, false, "0010 0000", false},
        {4, false, "0010 1000", false}, {6, false, "0010 0010", false}, {6, false, "0010 0000", false},
        {7, false, "0010 0001", false}, {5, false, "0010 0100", false}, {3, false, "0011 0100", false},
        {1, true, "0011 0100", true},   {2, true, "0001 0100", true},   {3, true, "0000 0100", false},
        {4, true, "0000 1000", false},  {8, false, "0000 1000", false}, {-1, false, "0000 1000", false},
    };
    // The flags are joined in row order, so character n of either group stands for a row and a
    // failure prints the whole state.
    const auto state = [] {
        std::string s;
        for (bool b : {Char::isAHP, Char::isAMP, Char::isAFood, Char::isABuff}) s += b ? '1' : '0';
        s += ' ';
        for (bool b : {Char::isAPickYen, Char::isAPickYenHpMp, Char::isAPickYenHpMpMaterial, Char::isAPickNone})
            s += b ? '1' : '0';
        return s;
    };
    // The flags are static, and the steps count on starting with all of them off. It runs before
    // each pass and once more at the end for the tests that follow.
    const auto reset = [] {
        Char::isAHP = Char::isAMP = Char::isAFood = Char::isABuff = false;
        Char::isAPickYen = Char::isAPickYenHpMp = Char::isAPickYenHpMpMaterial = Char::isAPickNone = false;
        S::accountProtectionState = 0;
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
    };
    S::isAutoSettingsOpen = true;
    // The same table runs through both inputs, so a tap and a key must give the same states and
    // notices.
    for (bool byTap : {false, true}) {
        SCOPED_TRACE(byTap ? "tap" : "key");
        reset();
        S::listScroll.clear();
        S::listScroll.xPos = 20;
        S::listScroll.yPos = 40;
        for (const auto& s : steps) {
            SCOPED_TRACE("row " + std::to_string(s.row));
            S::accountProtectionState = s.locked ? 1 : 0;
            // Emptying the queue makes its size below count the notices of this step alone.
            InfoMe::queue.clear();
            InfoMe::current = nullptr;
            if (byTap) {
                GameCanvas::pointerX = 20 + 16 + 8;
                // Rows are 30 pixels apart, and the last 8 moves the tap inside the row's box: row
                // 2 is tapped at 40 + 5 + 60 + 8 = 113. Row -1 gives 23, above the top of the list
                // at 40.
                GameCanvas::pointerY = 40 + 5 + 30 * s.row + 8;
                GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = true;
                screen->settingsTap();
            } else {
                S::listSelected = s.row;
                screen->GameScr::performAction(S::kAutoSettingSelectAction, {});
            }
            EXPECT_EQ(state(), s.after);
            // An assertion that stops the test, because the next check reads entry 0.
            ASSERT_EQ(InfoMe::queue.size(), s.notice ? 1 : 0);
            if (s.notice) {
                EXPECT_EQ(InfoMe::queue.get(0)->text, mResources::accountLocked);
            }
        }
    }
    reset();
    S::isAutoSettingsOpen = false;
}

// ---- the painter

bool sameColour(const platform::Color& a, const platform::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(GameScrItemInfoTest, OptionsAndExpiryWaitForTheDetails) {
    // The option is set from the start, but the expiry of 0 marks the details as not arrived, so
    // the first frame must leave it out.
    auto item = sword1(0, 0);
    setOptions(*item, {{1, 7}});
    show(item);
    paint();
    const std::vector<std::string> before = {"Sword",
                                             mResources::noLock,
                                             mResources::notUpgraded,
                                             mResources::genderLabels[1],
                                             mResources::requiresLevel + " 10",
                                             mResources::classLabel + " C1",
                                             mResources::replace(mResources::sellPriceKin, "0")};
    EXPECT_EQ(texts(), before);
    // An item without an upgrade still has one mark, 633, which is why the line count includes a
    // line for the marks.
    EXPECT_EQ(marks(), (std::vector<int>{633}));
    EXPECT_EQ(S::lineCount, 3 + 7);  // the name's three, the marks and six lines

    item->expiryTime = -1;  // the details arrive: a permanent item shows its option, still no expiry
    paint();
    auto after = before;
    after.push_back("O1 7");
    EXPECT_EQ(texts(), after);
    item->expiryTime = 1;  // an expiry comes before the price
    paint();
    const auto dated = texts();
    ASSERT_EQ(dated.size(), after.size() + 1);
    // Index 6 held the sell price in the first frame. The expiry takes its place and moves the
    // price to index 7.
    EXPECT_EQ(dated[6], mResources::expiry + ": " + item->getExpiryDateText());
}

TEST_F(GameScrItemInfoTest, ThePopupLeavesNeitherItsClipNorItsScroll) {
    auto item = sword1(3);
    setOptions(*item, {{1, 7}, {3, 8}});
    show(item);
    // The popup is painted once unscrolled and once scrolled, since a scroll offset adds a
    // translation that has to be undone as well.
    paint();
    S::infoScroll.cmy = 24;  // scrolled down two lines
    paint();
    // What paints next starts from the whole screen, untranslated.
    EXPECT_EQ(g.getTranslateX(), 0);
    EXPECT_EQ(g.getTranslateY(), 0);
    // The clip left behind starts 200 above the screen and, being 200 taller than it, ends exactly
    // at the bottom edge.
    EXPECT_EQ(g.clipY, -200);
    EXPECT_EQ(g.clipH, GameCanvas::h + 200);
}

TEST_F(GameScrItemInfoTest, MarksFollowTheUpgrade) {
    // From 2 on, an even upgrade shows half its number plus one marks, so 12 gives seven. An odd
    // one adds the picture ten ids higher: 9 is five times 628 and one 638. An upgrade of 1 has a
    // single mark and no extra.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {0, {633}}, {1, {625}}, {2, {625, 625}}, {3, {625, 625, 635}}, {4, {626, 626, 626}}, {5, {626, 626, 626, 636}},
        {9, {628, 628, 628, 628, 628, 638}}, {12, std::vector<int>(7, 630)}};
    for (const auto& [upgrade, expected] : cases) {
        SCOPED_TRACE("upgrade " + std::to_string(upgrade));
        show(sword1(upgrade));
        paint();
        EXPECT_EQ(marks(), expected);
    }
    // The marks of the upgrades from 8 blink between their two pictures.
    GameCanvas::gameTick = 5;
    // The box still holds the +12 sword of the last round. Tick 5 flips the phase, so its seven
    // marks change from 630 to 629.
    paint();
    EXPECT_EQ(marks(), (std::vector<int>(7, 629)));
}

TEST_F(GameScrItemInfoTest, TheHighestUpgradesBlinkWhiteAndRedFromTheFirstLine) {
    // Both colours are taken before the first paint, because colourOf clears the recording.
    const auto white = colourOf(mFont::font7), red = colourOf(mFont::font1);
    show(sword1(15));
    // The name is drawn red every frame and white over it on the frames where the phase is clear;
    // the phase flips on each tick that is a multiple of 5.
    std::string blinks;
    for (int tick = 1; tick <= 20; ++tick) {
        GameCanvas::gameTick = tick;
        paint();
        bool redName = false, whiteName = false;
        // The raw calls are read here, because lines() would fold the red pass into the white one
        // at the same place and hide it.
        for (const auto& c : renderer.callsOf(Op::DrawText)) {  // the white pass lies on the red one
            if (c.text != "Sword +15") continue;
            redName = redName || sameColour(c.color, red);
            whiteName = whiteName || sameColour(c.color, white);
        }
        EXPECT_TRUE(redName) << tick;
        blinks += whiteName ? 'W' : 'r';
    }
    // The phase starts clear, so ticks 1 to 4 are white. The flip at 5 gives five red frames, the
    // one at 10 five white ones, the one at 15 five red ones, and tick 20 is white again.
    EXPECT_EQ(blinks, "WWWWrrrrrWWWWWrrrrrW");

    // A name wider than the screen wraps, and is drawn again from its first line.
    sword->name = "A long sword whose name wraps over three lines of the box, as it is more than twice as wide as "
                  "the whole screen that the box may grow to, however wide that screen is";
    // The flip at tick 20 left the phase clear and 6 is no multiple of 5, so this frame has both
    // the red and the white pass.
    GameCanvas::gameTick = 6;
    paint();
    std::vector<RecordingRenderer::Call> redLines, whiteLines;
    for (const auto& c : renderer.callsOf(Op::DrawText)) {
        if (c.text.empty() || (sword->name + " +15").find(c.text) == std::string::npos) continue;  // the name's lines
        if (sameColour(c.color, red)) redLines.push_back(c);
        if (sameColour(c.color, white)) whiteLines.push_back(c);
    }
    ASSERT_EQ(redLines.size(), 3u);
    ASSERT_EQ(whiteLines.size(), redLines.size());
    // The white pass has to start on the same line as the red one. Starting a line lower would lay
    // two different texts over each other.
    EXPECT_EQ(whiteLines[0].rect.y, redLines[0].rect.y);
    EXPECT_EQ(whiteLines[0].text, redLines[0].text);
}

TEST_F(GameScrItemInfoTest, OptionColoursFollowTheirTypeAndTheUpgrade) {
    struct Case {
        int option, upgrade, listKind, active;
        std::shared_ptr<mFont> font;
    };
    // Types 3 to 7 turn from font12 to font15 once the upgrade is high enough: 4 and 8 for types 3
    // and 4, 14 and 16 for types 6 and 7, each tested on both sides, while type 5 is tested at 12
    // only. Type 2 ignores the upgrade and needs list kind 5 and an active option together, as
    // either alone stays font12. Types 0, 1, 8 and 9 show one colour each here.
    const std::vector<Case> cases = {
        {0, 0, 3, 0, mFont::font9},   {1, 0, 3, 0, mFont::font15},  {2, 0, 5, 1, mFont::font15},
        {2, 0, 3, 1, mFont::font12},  {2, 0, 5, 0, mFont::font12},  {3, 3, 3, 0, mFont::font12},
        {3, 4, 3, 0, mFont::font15},  {4, 7, 3, 0, mFont::font12},  {4, 8, 3, 0, mFont::font15},
        {5, 12, 3, 0, mFont::font15}, {6, 13, 3, 0, mFont::font12}, {6, 14, 3, 0, mFont::font15},
        {7, 15, 3, 0, mFont::font12}, {7, 16, 3, 0, mFont::font15}, {10, 0, 3, 0, mFont::font2},
        {9, 0, 3, 0, mFont::font12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option) + " upgrade " + std::to_string(c.upgrade) + " kind " +
                     std::to_string(c.listKind));
        // The probe clears the recording, so the expected colour is taken before the popup is
        // painted.
        const auto expected = colourOf(c.font);
        auto item = sword1(c.upgrade);
        item->listKind = c.listKind;
        setOptions(*item, {{c.option, 3}});
        auto options = *item->options;
        // This is a copy of the entry, so the change to isActive has no effect until the option is
        // put back with set.
        ItemOption o = options.get(0);
        o.isActive = static_cast<sbyte>(c.active);
        options.set(o, 0);
        item->options = options;
        show(item);
        paint();
        // The space at the end keeps a search for "O1" from matching the line of option 10.
        const auto line = find("O" + std::to_string(c.option) + " ");
        ASSERT_TRUE(line) << testing::PrintToString(texts());
        EXPECT_TRUE(sameColour(line->color, expected));
    }
}

TEST_F(GameScrItemInfoTest, TheHiddenActivationNamesTheTwoPartnersOfEachType) {
    // The item below has extraLevel 1, and for it each partner is expected with the element name
    // at index 1.
    const auto partner = [](int slot) {
        return mResources::equipSlotNames.at(static_cast<size_t>(slot)) + "(" + mResources::elementNames.at(1) + ")";
    };
    const std::string head = mResources::activationNames.at(0);
    const auto pair = [&](int a, int b) { return head + ": " + partner(a) + ", " + partner(b); };
    // The types form the groups 0, 5, 6 and 2, 7, 8 and 3, 4, 9, in which each one names the other
    // two, in an order that has to match exactly. Type 1 names only itself, and types 10 and 15
    // get the heading without partners.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, pair(6, 5)}, {1, head + ": " + partner(1)}, {2, pair(8, 7)}, {3, pair(4, 9)}, {4, pair(3, 9)},
        {5, pair(0, 6)}, {6, pair(0, 5)}, {7, pair(2, 8)},  {8, pair(2, 7)}, {9, pair(4, 3)},
        {10, head},      {15, head},
    };
    for (const auto& [type, header] : cases) {
        SCOPED_TRACE("type " + std::to_string(type));
        // An id of its own per type keeps the templates of the rounds apart.
        auto item = makeItem(addTemplate(static_cast<short>(600 + type), static_cast<sbyte>(type)), 3, 0);
        item->expiryTime = -1;
        item->extraLevel = 1;  // fire
        // Option 2 has type 2, the type that brings up the activation heading.
        setOptions(*item, {{2, 5}});
        show(item);
        paint();
        const auto line = find(head);
        ASSERT_TRUE(line) << testing::PrintToString(texts());
        EXPECT_EQ(line->text, header);
    }
}

// Types 29 to 33 have a row of marks that moves the lines below it; the scroll keeps its length.
TEST_F(GameScrItemInfoTest, TheMarksOfTypes29To33MoveTheLinesWithoutLengtheningTheScroll) {
    // Returns the line count and the y of the lock line, or -1 if that line was not drawn, which
    // the assertion below catches before the heights are compared.
    const auto shown = [&](sbyte type) {
        auto item = makeItem(addTemplate(static_cast<short>(620 + type), type), 3, 0);
        item->expiryTime = -1;
        item->extraLevel = 2;
        show(item);
        paint();
        const auto lock = find(mResources::noLock);
        return std::pair{S::lineCount, lock ? lock->rect.y : -1};
    };
    // Type 27 serves as the measure: the same kind of item without the row of marks.
    const auto [plainCount, plainY] = shown(27);  // no marks
    ASSERT_GE(plainY, 0);
    for (const sbyte type : {29, 33}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto [count, y] = shown(type);
        // The row of marks pushes the lock line down by one line of 12 pixels, yet the line count
        // stays the same.
        EXPECT_EQ(y, plainY + 12);
        EXPECT_EQ(count, plainCount);
    }
}

TEST_F(GameScrItemInfoTest, TheClassLineNamesTheWeaponsClass) {
    // The two fonts stand for a class that matches the own one and a class that does not.
    const auto fits = colourOf(mFont::font10), refused = colourOf(mFont::font13);
    auto own = std::make_shared<NClass>();
    own->classId = 3;
    me->nClass = own;
    // All templates have type 1, so the id alone decides the class, and 0 means that no class line
    // is expected. Several ids are neighbours on a boundary: 48 belongs to class 1 and 49 to class
    // 2, while 93 is still class 6 and 94 has none.
    const std::vector<std::pair<int, int>> cases = {{40, 1}, {48, 1}, {49, 2}, {58, 3}, {66, 3}, {377, 3}, {399, 3},
                                                    {560, 3}, {85, 6}, {563, 6}, {93, 6}, {94, 0}, {39, 0}, {317, 0}};
    for (auto [id, cls] : cases) {
        SCOPED_TRACE("template " + std::to_string(id));
        auto t = addTemplate(static_cast<short>(id), 1, 1);
        t->name = "W";
        auto item = makeItem(t, 3, 0);
        item->expiryTime = -1;
        show(item);
        paint();
        const std::string prefix = mResources::classLabel + " ";
        const auto line = find(prefix);
        if (cls == 0) {
            EXPECT_FALSE(line);
            continue;
        }
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, prefix + "C" + std::to_string(cls));
        // The own class is 3, so only the weapons of class 3 get the matching colour.
        EXPECT_TRUE(sameColour(line->color, cls == 3 ? fits : refused));
    }
}

TEST_F(GameScrItemInfoTest, OnALargeScreenTheBoxKeepsTheSideBoxGeometry) {
    GameCanvas::isLargeScreen = true;
    S::isBoxOpen = true;
    S::popupX = S::popupY = 40;
    S::popupWidth = 300;
    S::popupHeight = 240;
    auto item = sword1(3, 1);  // an expiry line wider than the box
    setOptions(*item, {{1, 7}, {2, 1}});
    item->template_->name = "A name far wider than the side box could ever hold on one line";
    show(item);
    // Several frames are painted to show that neither the long name nor the sizes left by one
    // frame change the box in the next. With this popup it stays at x 215 and y 73, and is 121
    // wide.
    for (int frame = 0; frame < 3; ++frame) {
        paint();
        EXPECT_EQ(S::infoX, S::popupX + 175);
        EXPECT_EQ(S::infoY, S::popupY + 33);
        EXPECT_EQ(S::infoWidth, S::popupWidth - 179);
        EXPECT_EQ(S::infoHeight, 138);
    }
    // Without an item the side box shows its hint.
    S::isItemInfoOpen = false;
    paint();
    // An assertion that stops the test, because the next line reads the first text.
    ASSERT_FALSE(texts().empty());
    // The hint wraps to the box width less 10, and its first line has to be the first text drawn.
    EXPECT_EQ(mFont::font10->wrapToArray(mResources::selectItemToView, S::infoWidth - 10)[0], texts()[0]);
    S::isBoxOpen = false;
}

TEST_F(GameScrItemInfoTest, TheClanWindowShowsTheNextStagesRequirements) {
    S::isClanWindowOpen = true;
    S::panelTab = 0;
    Char::clan = std::make_shared<Clan>();
    // An item is open as well, yet only the clan's texts are expected, so the clan window takes
    // the place of the item's lines.
    show(sword1(0));
    for (int stages : {0, 4}) {
        Char::clan->unlockCount = stages;
        paint();
        // The number of open stages is itself the index of the next one: with 4 open, row 4 is
        // shown.
        const auto& row = mResources::territoryUnlockTable[static_cast<size_t>(stages)];
        EXPECT_EQ(texts(), (std::vector<std::string>{row[0], row[1]})) << stages;
        // The box takes its width from the second text of the row plus 10, so it changes with the
        // stage.
        EXPECT_EQ(S::infoWidth, mFont::font10->getWidth(row[1]) + 10);
    }
    for (int stages : {5, 9, -1}) {  // every stage open, or a count past the table
        Char::clan->unlockCount = stages;
        paint();
        EXPECT_TRUE(texts().empty()) << stages;
    }
    // Without a clan the painter has no count to read, and the box has to stay empty and not fail.
    Char::clan = nullptr;
    paint();
    EXPECT_TRUE(texts().empty());
}

}  // namespace
