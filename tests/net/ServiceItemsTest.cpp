/*
 * Checks the bytes of requests that buy, sell, store, refine and use items, together with the
 * feedback each one puts on screen. Items are identified on the wire by their list index, while
 * their template id and type decide how a request treats them. A table row therefore holds both
 * the expected message and whether the wait dialog must be up afterwards. The dialogs and the bag
 * are static game state, so they are put into a known state before they are checked.
 */
#include <memory>

#include "support/RequestCapture.h"
#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "ui/InfoDlg.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {
// The index is what appears in the payloads, so item(5, 455) is expected as 05. The template id
// matters where a request filters its materials, and the type only in the test of item use.
ItemPtr item(int index, short templateId = 1, sbyte type = 0) {
    auto it = std::make_shared<Item>();
    it->listIndex = index;
    it->template_ = std::make_shared<ItemTemplate>(templateId, type);
    return it;
}

// Gives the crystals the indexes 0 to n - 1, so a correct payload simply counts upwards.
ItemArray crystals(int n) {
    ItemArray a;
    for (int i = 0; i < n; ++i) a.push_back(item(i, 454));
    return a;
}

constexpr int NOTHING = RequestCase::NOTHING;

// A request, its bytes, and whether it puts up the wait dialog.
struct ItemCase {
    RequestCase request;
    // Requests that are refused for a missing item expect false here: a wait dialog without a
    // message on its way would have no reply to close it.
    bool wait;
};
}  // namespace

class ServiceItemsTest : public RequestTest {
protected:
    // The base set-up runs first, then the dialog state is renewed. A fresh message dialog keeps
    // buttons and lines of an earlier test from leaking into this one.
    void SetUp() override {
        RequestTest::SetUp();
        // A fixed text, because the test with too few crystals compares the dialog's lines with
        // it.
        mResources::notEnoughMaterial = "Not enough material";
        GameCanvas::msgDlg = std::make_shared<MsgDlg>();
        GameCanvas::currentDialog.reset();
    }

    // The plain wait box: the shared message dialog, current, with no button.
    static bool waitShown() {
        const auto& d = GameCanvas::msgDlg;
        // Notices use the same dialog object, so being current is not enough. The shortage notice,
        // for example, has a centre button and must not pass as a wait box.
        return GameCanvas::currentDialog == d && !d->left && !d->center && !d->right;
    }

    // Runs the rows one at a time instead of handing over the whole table, because the dialog has
    // to be looked at after each request.
    void runItems(const std::vector<ItemCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.request.name);
            // The current dialog outlives a request. Without this reset, a row expecting no wait
            // box would fail after one that showed it.
            GameCanvas::currentDialog.reset();
            run({c.request});
            EXPECT_EQ(waitShown(), c.wait);
        }
    }
};

// A quantity of one is left out and a larger one is added as two bytes: buying 25 ends in 00 19,
// buying one stops after the index. Indexes fill one unsigned byte, so 130 is 82. A missing main
// item stops the request, yet a delivery panel with only empty slots still sends an empty message
// and shows the wait box.
TEST_F(ServiceItemsTest, EveryRequestWritesItsPayload) {
    // Empty slots between the stones are skipped without a placeholder, so this array is expected
    // as 03 04.
    const ItemArray stones{nullptr, item(3), nullptr, item(4)};
    runItems({
        {{"buy one", [&] { service.requestBuyItem(14, 3, 1); }, 13, "0E 03"}, true},
        {{"buy 25", [&] { service.requestBuyItem(14, 3, 25); }, 13, "0E 03 00 19"}, true},
        {{"sell one: the index alone", [&] { service.requestSellItem(6, 1); }, 14, "06"}, true},
        {{"sell two", [&] { service.requestSellItem(6, 2); }, 14, "06 00 02"}, true},
        {{"sell at price", [&] { service.requestSellAtPrice(item(2), 500); }, 102, "02 00 00 01 F4"}, false},
        {{"sell at price without an item", [&] { service.requestSellAtPrice(nullptr, 500); }, NOTHING, ""}, false},
        {{"buy from stall", [&] { service.requestBuyFromStall(1000); }, 105, "00 00 03 E8"}, false},
        {{"bag to box", [&] { service.requestItemBagToBox(130); }, 17, "82"}, false},
        {{"box to bag", [&] { service.requestItemBoxToBag(1); }, 16, "01"}, false},
        {{"body to bag", [&] { service.requestItemBodyToBag(17); }, 15, "11"}, false},
        {{"mount to bag", [&] { service.requestItemMonToBag(4); }, 108, "04"}, false},
        {{"bag sort", [&] { service.requestBagSort(); }, -30, "95"}, false},
        {{"box sort", [&] { service.requestBoxSort(); }, -30, "96"}, false},
        {{"store coins", [&] { service.requestStoreCoins(256); }, -30, "97 00 00 01 00"}, false},
        {{"withdraw coins", [&] { service.requestWithdrawCoins(1); }, -30, "98 00 00 00 01"}, false},
        {{"drop", [&] { service.requestDropItem(5); }, -12, "05"}, false},
        {{"pick up", [&] { service.requestPickItem(300); }, -14, "01 2C"}, false},
        {{"travel by item", [&] { service.requestTravelByItem(8, 4); }, 12, "08 04"}, false},
        {{"refine stones", [&] { service.requestRefineStones(stones); }, 19, "03 04"}, true},
        {{"refine stones, any coin", [&] { service.requestRefineStonesAnyCoin(stones); }, 20, "03 04"}, true},
        {{"upgrade", [&] { service.requestItemUpgrade(item(12), stones, true); }, 21, "01 0C 03 04"}, true},
        {{"upgrade without an item", [&] { service.requestItemUpgrade(nullptr, stones, true); }, NOTHING, ""}, false},
        {{"split", [&] { service.requestSplitItem(item(9)); }, 22, "09"}, true},
        {{"split without an item", [&] { service.requestSplitItem(nullptr); }, NOTHING, ""}, false},
        {{"split stack", [&] { service.requestSplitStack(5, 3); }, -28, "AB 05 00 00 00 03"}, false},
        {{"convert", [&] { service.requestConvertEquipment(1, 2, 3); }, -28, "A8 01 02 03"}, false},
        {{"enhance: only essences 455 to 457",
          [&] { service.requestEnhanceEquipment(item(1), {item(5, 455), item(6, 454), nullptr, item(8, 457)}); },
          111, "01 05 08"},
         true},
        {{"enhance without an item", [&] { service.requestEnhanceEquipment(nullptr, {item(5, 455)}); }, NOTHING, ""},
         false},
        {{"deliver", [&] { service.requestDeliverItems({item(2), nullptr, item(9)}); }, 126, "02 09"}, true},
        {{"deliver an all-empty panel", [&] { service.requestDeliverItems({nullptr, nullptr}); }, 126, ""}, true},
        {{"item info", [&] { service.requestItemInfo(3, 200); }, 42, "03 C8"}, false},
        {{"item of another player", [&] { service.requestItemPlayer(7, 2); }, 94, "00 00 00 07 02"}, false},
        {{"price-list item", [&] { service.requestPriceListItemInfo(-1); }, 104, "FF FF FF FF"}, false},
    });
}

// The stone is the first entry with template 10 or 11, and later stones are dropped. In the first
// row index 4 is that stone, the essences 9 and 7 follow in panel order, and stone 2 is not
// written. Entries of other templates, such as 3, are ignored, and the message goes out even if
// nothing is left to write.
TEST_F(ServiceItemsTest, EssenceOrderIsTheFirstStoneThenEveryEssence) {
    runItems({
        {{"stone 11, essence, stone 10, essence",
          [&] { service.requestUpgradeEssence({item(4, 11), item(9, 455), item(2, 10), item(7, 456)}); }, 110,
          "04 09 07"},
         true},
        {{"no stone", [&] { service.requestUpgradeEssence({item(9, 455), nullptr, item(7, 456)}); }, 110, "09 07"},
         true},
        {{"neither: still sent, empty", [&] { service.requestUpgradeEssence({item(1, 3), nullptr}); }, 110, ""}, true},
    });
}

// The count is checked before anything is sent, and it covers crystals of template 454 only.
TEST_F(ServiceItemsTest, TransferNeedsTwentyCrystals) {
    ItemArray twenty = crystals(20);
    twenty.push_back(item(30, 455));  // other materials are not written
    // The item comes first, 40 as 28, then the crystal indexes 00 to 13, which is 19 in decimal.
    // The extra material at index 30 would show up as 1E.
    runItems({
        {{"20 crystals", [&] { service.requestTransferEquipment(item(40), twenty); }, 112,
          "28 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"},
         true},
        {{"20 crystals, no item", [&] { service.requestTransferEquipment(nullptr, twenty); }, NOTHING, ""}, false},
    });

    // Messages from the rows above must go first, or the check for an empty list would say nothing
    // about the call with 19 crystals.
    capture->sent.clear();
    service.requestTransferEquipment(item(40), crystals(19));
    EXPECT_TRUE(capture->sent.empty());
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{mResources::notEnoughMaterial});
    EXPECT_TRUE(GameCanvas::msgDlg->center);  // its OK button
}

// Mode 0 needs equipment and writes it before the gem and the materials. Mode 1 writes the gem and
// the materials, and modes 2 and 3 the gem alone. The other modes tried write just their own byte,
// even when items are passed: mode -1 gives FF.
TEST_F(ServiceItemsTest, GemModesWriteWhatEachNeeds) {
    const ItemArray materials{item(6), nullptr, item(7)};
    runItems({
        {{"socketing", [&] { service.requestGemOperation(0, item(1), item(2), materials); }, 124, "00 01 02 06 07"},
         true},
        {{"socketing without equipment", [&] { service.requestGemOperation(0, nullptr, item(2), materials); },
          NOTHING, ""},
         false},
        {{"levelling", [&] { service.requestGemOperation(1, nullptr, item(2), materials); }, 124, "01 02 06 07"},
         true},
        {{"cutting", [&] { service.requestGemOperation(2, nullptr, item(5), {}); }, 124, "02 05"}, true},
        {{"extraction", [&] { service.requestGemOperation(3, nullptr, item(5), {}); }, 124, "03 05"}, true},
        {{"extraction without the gem", [&] { service.requestGemOperation(3, nullptr, nullptr, {}); }, NOTHING, ""},
         false},
        {{"mode 7 alone", [&] { service.requestGemOperation(7, nullptr, nullptr, {}); }, 124, "07"}, true},
        {{"mode -1 alone", [&] { service.requestGemOperation(-1, item(1), item(2), materials); }, 124, "FF"}, true},
    });
}

TEST_F(ServiceItemsTest, UsingAnItemOfType24ShowsTheWaitNotice) {
    // Each item sits in the bag slot that equals its index, since requestUseItem gets a slot
    // number and has to look up the type there. Only slot 2 holds type 24.
    Char::myChar()->arrItemBag = {nullptr, nullptr, item(2, 50, 24), item(3, 51, 1)};
    // The flag is static and stays set once raised, so the type 24 item is used last. Used
    // earlier, it would make the two checks for false fail.
    InfoDlg::isWait = false;

    service.requestUseItem(3);
    expectSent(11, "03");
    EXPECT_FALSE(InfoDlg::isWait);

    capture->sent.clear();
    // Slot 9 does not exist in this bag of four. The lookup must check the range before it reads a
    // type, but the request still goes out.
    service.requestUseItem(9);  // beyond the bag: sent, nothing more
    expectSent(11, "09");
    EXPECT_FALSE(InfoDlg::isWait);

    capture->sent.clear();
    service.requestUseItem(2);
    expectSent(11, "02");
    EXPECT_TRUE(InfoDlg::isWait);
}
