// The item-information popup: what opening it asks the server, what its painter draws, and the
// market list's sort and the automatic-use settings rows beside it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/PanelFixture.h"
#include "world/Item.h"

namespace {

using S = GameScr;

class GameScrItemInfoTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        me->arrItemBag.assign(30, nullptr);
        S::isConvertOpen = true;
        S::convertSlots.assign(3, nullptr);
    }
    void TearDown() override {
        S::convertSlots.clear();
        PanelFixture::TearDown();
    }
    std::shared_ptr<Item> putInBag(int slot) {
        auto it = bagItem(slot);
        me->arrItemBag[static_cast<size_t>(slot)] = it;
        return it;
    }
};

TEST_F(GameScrItemInfoTest, ConvertSlotTakesTheBagItemAndGivesTheOldOneBack) {
    const auto first = putInBag(4), second = putInBag(9);
    S::selectedIndex = 4;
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
    const auto held = putInBag(2);
    S::selectedIndex = 2;
    screen->putInConvertSlot(0);
    const auto other = putInBag(2);  // the server's bag list filled the cell meanwhile
    const auto incoming = putInBag(6);
    S::selectedIndex = 6;
    screen->putInConvertSlot(0);
    EXPECT_EQ(S::convertSlots[0], incoming);
    EXPECT_EQ(me->arrItemBag[2], other);
    EXPECT_EQ(me->arrItemBag[6], held);
    EXPECT_EQ(held->listIndex, 6);
}

}  // namespace
