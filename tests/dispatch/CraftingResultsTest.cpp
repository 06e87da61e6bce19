/*
 * Drives the handlers for crafting results (stone refining, equipment upgrade and inlay,
 * splitting, gem operations) and checks what they leave in the panel slots, bag, money, ticker,
 * result effect, keys and wait dialog. A test arranges the GameScr statics, sends a message
 * through receive(), then compares the state. Messages that cannot be applied in full show how far
 * a handler got before stopping. WatchingScr is the screen instance: giveKeysAndDialog() sets up
 * keys and a dialog so that their clearing can be seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/ItemFixture.h"
#include "support/MessageBuilder.h"
#include "support/WatchingScr.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

// Every slot of the list holds an item; the list keeps its length.
std::vector<ItemPtr> filled(size_t n) {
    std::vector<ItemPtr> out;
    for (size_t i = 0; i < n; ++i) out.push_back(std::make_shared<Item>());
    return out;
}

// True for a list of length 0 as well, so several tests check size() alongside it.
bool allEmpty(const std::vector<ItemPtr>& slots) {
    for (const auto& s : slots)
        if (s) return false;
    return true;
}

class CraftingResultsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        // The expected texts name a template as T plus its id, such as T100. Id 99 stays
        // unregistered, which the split test uses as an unknown template.
        for (short id : {20, 21, 100, 101}) addTemplate(id, 26);
        // 70 entries make indexes 53 and 66 valid to set. The rest are null, so comparing pointers
        // tells which effect a handler picked.
        GameScr::effectTable = MyVector<std::shared_ptr<EffectCharPaint>>(
            std::vector<std::shared_ptr<EffectCharPaint>>(70, nullptr));
        GameScr::effectTable.set(effect53, 53);
        GameScr::effectTable.set(effect66, 66);
        GameScr::instance = scr;
        me = Char::myChar();
        // Held separately, so a test can still inspect an item after a handler has taken it out of
        // its slot.
        upgraded = GameScr::upgradeSlotItem;
        single = GameScr::mainSlotItem;
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        scr->giveKeysAndDialog();
    }
    void TearDown() override {
        GameScr::effectTable.clear();
        InfoMe::queue.clear();
        GameScr::clearInstance();
        DispatchFixture::TearDown();
    }
    bool dialogOpen() const {
        return GameCanvas::currentDialog == std::static_pointer_cast<Dialog>(GameCanvas::msgDlg);
    }
    // The one ticker line: text, hold time and font.
    void expectTicker(const std::string& text, int time, const std::shared_ptr<mFont>& font) const {
        // ASSERT keeps get(0) off an empty queue. It leaves only this helper; the calling test
        // goes on.
        ASSERT_EQ(InfoMe::queue.size(), 1);
        EXPECT_EQ(InfoMe::queue.get(0)->text, text);
        EXPECT_EQ(InfoMe::queue.get(0)->time, time);
        EXPECT_EQ(InfoMe::queue.get(0)->font, font);
    }
    // result, luong 1, xu 2, yen 3
    static MessageBuilder withMoney(sbyte command, int result) {
        // 13 bytes: the result and three 4-byte integers. The builder is returned open, so callers
        // can append a level or cut the message short.
        MessageBuilder b(command);
        b.byte(result).i32(1).i32(2).i32(3);
        return b;
    }
    void expectMoney() const {
        EXPECT_EQ(me->luong, 1);
        EXPECT_EQ(me->xu, 2);
        EXPECT_EQ(me->yen, 3);
    }

    std::shared_ptr<WatchingScr> scr = std::make_shared<WatchingScr>();
    std::shared_ptr<EffectCharPaint> effect53 = std::make_shared<EffectCharPaint>();
    std::shared_ptr<EffectCharPaint> effect66 = std::make_shared<EffectCharPaint>();
    std::shared_ptr<Char> me;
    ItemPtr upgraded, single;  // the fixture's upgrade slot and main slot items
};

TEST_F(CraftingResultsTest, ARefinedStoneLandsInTheFirstRefineSlotWithItsNews) {
    // The two commands carry their coins differently: REFINE_STONES ends with xu alone,
    // REFINE_STONES_ANY_COIN with yen and then xu. On failure the text names the template one
    // above the received one, 100 + 1 = T101, so 101 has to be registered as well.
    const struct {
        const char* name;
        std::shared_ptr<Message> m;
        int xu, yen;
        std::string text;
        int time;
        std::shared_ptr<mFont> font;
    } cases[] = {
        // result, bag slot 6, template 100, locked, expires, money
        {"failure names the next template",
         MessageBuilder(Cmd::REFINE_STONES).byte(0).byte(6).i16(100).boolean(true).boolean(false).i32(40).message(), 40,
         0, "Train T101 failure, you get T100", 25, mFont::font13},
        {"success in yen and xu",
         MessageBuilder(Cmd::REFINE_STONES_ANY_COIN).byte(1).byte(6).i16(100).boolean(true).boolean(false)
             .i32(300).i32(50).message(),
         50, 300, "Stone train successful, you get T100", 20, mFont::font10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first message carries no yen, so the 0 expected for it must be set here.
        me->yen = 0;
        GameScr::refineSlots = filled(24);
        GameScr::resultEffect = nullptr;
        GameScr::resultEffectFrame = 7;
        InfoMe::queue.clear();
        scr->giveKeysAndDialog();
        scr->panelKeys = 0;
        receive(c.m);
        const auto item = GameScr::refineSlots[0];
        ASSERT_TRUE(item);
        EXPECT_EQ(item->template_->id, 100);
        EXPECT_EQ(item->listIndex, 6);
        EXPECT_TRUE(item->locked);
        for (size_t i = 1; i < GameScr::refineSlots.size(); ++i) EXPECT_EQ(GameScr::refineSlots[i], nullptr) << i;
        EXPECT_EQ(me->xu, c.xu);
        EXPECT_EQ(me->yen, c.yen);
        EXPECT_EQ(GameScr::resultEffect, effect53);
        EXPECT_EQ(GameScr::resultEffectFrame, 0);
        EXPECT_TRUE(scr->keysCleared());
        EXPECT_EQ(scr->panelKeys, 1);
        EXPECT_FALSE(dialogOpen());
        expectTicker(c.text, c.time, c.font);
    }
    EXPECT_EQ(me->arrItemBag[6], nullptr);  // the stone waits in the panel
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CraftingResultsTest, AnUpgradeOrInlayResultSetsTheLevelAndTellsItsOutcome) {
    // Results 1, 0 and 9 concern an upgrade, 5 and 6 an inlay; the unlisted 9 is told like a
    // failed upgrade. The level in the message is applied in all five cases: an item at 4 that
    // gets result 0 with level 3 ends at 3.
    const struct {
        const char* name;
        int result, newLevel;
        bool animation, slotsCleared;
        std::string text;
        std::shared_ptr<mFont> font;
    } cases[] = {
        {"upgraded", 1, 5, true, false, "Success,  equipped with level up 5", mFont::font10},
        {"failed, lower level", 0, 3, false, false, "failed, return level of equipment3", mFont::font13},
        {"another result", 9, 2, false, false, "failed, return level of equipment2", mFont::font13},
        {"inlaid", 5, 4, false, true, "Success socketing4", mFont::font10},
        {"inlay failed", 6, 4, false, true, "Socketing has failed4", mFont::font13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is built anew for each case, so the character, templates and slot items of the
        // previous round have to be fetched again.
        WorldFixture::build();
        me = Char::myChar();
        for (short id : {20, 21, 100, 101}) addTemplate(id, 26);
        upgraded = GameScr::upgradeSlotItem;
        single = GameScr::mainSlotItem;
        upgraded->upgrade = 4;
        upgraded->expiryTime = 12345;
        GameScr::materialSlots = filled(18);
        GameScr::workSlots = filled(24);
        const auto work0 = GameScr::workSlots[0];
        InfoMe::queue.clear();
        scr->giveKeysAndDialog();
        scr->infoKeys = 0;
        receive(withMoney(Cmd::ITEM_UPGRADE, c.result).byte(c.newLevel).message());
        expectMoney();
        EXPECT_EQ(upgraded->upgrade, c.newLevel);
        // Locking and the reset of the expiry time do not depend on the outcome; a failed upgrade
        // does both.
        EXPECT_TRUE(upgraded->locked);
        EXPECT_EQ(upgraded->expiryTime, 0);
        EXPECT_EQ(GameScr::resultEffect, c.animation ? effect53 : nullptr);
        EXPECT_EQ(GameScr::materialSlots.size(), 18u);
        EXPECT_TRUE(allEmpty(GameScr::materialSlots));
        EXPECT_EQ(GameScr::upgradeSlotItem, upgraded);
        // Only the two inlay results empty the main slot and the work slots, while the material
        // slots are emptied in every case.
        if (c.slotsCleared) {
            EXPECT_EQ(GameScr::mainSlotItem, nullptr);
            EXPECT_EQ(GameScr::workSlots.size(), 24u);
            EXPECT_TRUE(allEmpty(GameScr::workSlots));
        } else {
            EXPECT_EQ(GameScr::mainSlotItem, single);
            EXPECT_EQ(GameScr::workSlots[0], work0);
        }
        EXPECT_TRUE(scr->keysCleared());
        EXPECT_EQ(scr->infoKeys, 1);
        EXPECT_FALSE(dialogOpen());
        expectTicker(c.text, 20, c.font);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CraftingResultsTest, AnInlayResultWithoutTheEquipmentIsDroppedAtItsNews) {
    // Without the equipment the handler still takes the money, empties the slots, clears the keys
    // and closes the dialog. It stops where the level and the ticker line need the item, and the
    // one guard line records that.
    GameScr::upgradeSlotItem = nullptr;
    GameScr::materialSlots = filled(18);
    GameScr::workSlots = filled(24);
    receive(withMoney(Cmd::ITEM_UPGRADE, 5).byte(1).message());
    expectMoney();
    EXPECT_TRUE(allEmpty(GameScr::materialSlots));
    EXPECT_TRUE(allEmpty(GameScr::workSlots));
    EXPECT_EQ(GameScr::mainSlotItem, nullptr);
    EXPECT_TRUE(scr->keysCleared());
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(InfoMe::queue.empty());
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(CraftingResultsTest, ASplitPutsThePartsIntoTheBagWithTheLockOfTheSplitItem) {
    single->locked = true;
    single->upgrade = 6;
    single->expiryTime = 999;
    GameScr::workSlots = filled(24);
    // Count 2, then a bag slot and a 2-byte template id per part: slot 3 gets 20, slot 4 gets 21.
    receive(MessageBuilder(Cmd::ITEM_SPLIT).byte(2).byte(3).i16(20).byte(4).i16(21).message());
    for (int slot : {3, 4}) {
        SCOPED_TRACE(slot);
        const auto& part = me->arrItemBag[static_cast<size_t>(slot)];
        ASSERT_TRUE(part);
        EXPECT_EQ(part->template_->id, 17 + slot);
        EXPECT_EQ(part->listKind, 3);
        EXPECT_EQ(part->listIndex, slot);
        // The parts carry -1 here, unlike the split item, whose expiry time becomes 0.
        EXPECT_EQ(part->expiryTime, -1);
        EXPECT_EQ(part->quantity, 1);
        EXPECT_TRUE(part->locked);
    }
    EXPECT_EQ(single->upgrade, 0);
    EXPECT_EQ(single->expiryTime, 0);
    EXPECT_EQ(GameScr::mainSlotItem, single);
    EXPECT_TRUE(allEmpty(GameScr::workSlots));
    EXPECT_EQ(GameScr::workSlots.size(), 24u);
    EXPECT_TRUE(scr->keysCleared());
    EXPECT_EQ(scr->panelKeys, 1);
    EXPECT_FALSE(dialogOpen());
    expectTicker("Equipment has been split, you get T20, T21", 20, mFont::font10);
    EXPECT_EQ(GameScr::resultEffect, effect66);
    EXPECT_EQ(GameScr::resultEffectFrame, 0);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CraftingResultsTest, ASplitIntoNothingStillResetsTheItemAndShowsTheTextWithoutNames) {
    single->upgrade = 6;
    // A count of 0 is a valid message: the effect plays, and the text ends at the space where the
    // names would follow.
    receive(Cmd::ITEM_SPLIT, {0});
    EXPECT_EQ(single->upgrade, 0);
    expectTicker("Equipment has been split, you get ", 20, mFont::font10);
    EXPECT_EQ(GameScr::resultEffect, effect66);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CraftingResultsTest, ASplitWithoutTheItemOrIntoASlotOutsideTheBagIsDropped) {
    // A payload is a count followed by slot and big-endian template id: {1, 3, 0, 20} is one part,
    // slot 3, template 20. Slot 12 lies outside the bag, and the cut payload ends right after the
    // second part's slot.
    const struct {
        const char* name;
        bool item;
        std::vector<sbyte> payload;
    } cases[] = {
        {"no item", false, {1, 3, 0, 20}},
        {"no item, no parts", false, {0}},
        {"slot outside", true, {1, 12, 0, 20}},
        {"unknown template", true, {1, 3, 0, 99}},
        {"cut", true, {2, 3, 0, 20, 4}},
    };
    size_t lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::mainSlotItem = c.item ? single : nullptr;
        single->upgrade = 6;
        InfoMe::queue.clear();
        receive(Cmd::ITEM_SPLIT, c.payload);
        EXPECT_EQ(me->arrItemBag[4], nullptr);
        // In the cut payload the first part is complete, so slot 3 may already be filled when
        // reading fails. That case has to stay last, because the bag is not reset between rounds
        // and the others expect slot 3 empty.
        if (c.name != std::string("cut")) {
            EXPECT_EQ(me->arrItemBag[3], nullptr);
        }
        // Level 6 surviving the cut payload shows that the item is reset only after the parts have
        // been read.
        EXPECT_EQ(single->upgrade, 6);
        EXPECT_TRUE(InfoMe::queue.empty());
        // The guard's lines add up over the loop, one for each dropped message.
        EXPECT_EQ(guardLines().size(), ++lines);
    }
    EXPECT_FALSE(scr->keysCleared());
    EXPECT_TRUE(dialogOpen());
}

TEST_F(CraftingResultsTest, TheGemOperationResultChangesTheMoneyAndByResultTheItemAndTheList) {
    // Result 1 sets the level, locks the item and plays the effect; 0 takes the item out of the
    // slot; 2 and 3 only empty the work list; 7 and -1 leave both item and list. A level left out
    // counts as 0. Result 1 without an item still empties the list, but plays no effect.
    const struct {
        const char* name;
        int result;
        bool item;
        std::vector<sbyte> tail;
        bool itemLeft, listEmptied;
        int level;
        bool locked, animation;
    } cases[] = {
        {"upgraded", 1, true, {5}, true, true, 5, true, true},
        {"upgraded, level left out", 1, true, {}, true, true, 0, true, true},
        {"upgraded, no item", 1, false, {5}, false, true, 4, false, false},
        {"failed", 0, true, {5}, false, true, 4, false, false},
        {"cut", 2, true, {5}, true, true, 4, false, false},
        {"removed", 3, true, {5}, true, true, 4, false, false},
        {"result 7", 7, true, {5}, true, false, 4, false, false},
        {"result 0xFF", -1, true, {5}, true, false, 4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        single->upgrade = 4;
        single->locked = false;
        single->expiryTime = 777;
        GameScr::mainSlotItem = c.item ? single : nullptr;
        GameScr::workSlots = filled(24);
        GameScr::materialSlots = filled(18);
        const auto work0 = GameScr::workSlots[0];
        GameScr::resultEffect = nullptr;
        GameScr::resultEffectFrame = 9;
        scr->giveKeysAndDialog();
        scr->infoKeys = 0;
        auto b = withMoney(Cmd::GEM_OPERATION, c.result);
        b.bytes(c.tail);
        receive(b.message());
        expectMoney();
        EXPECT_EQ(GameScr::mainSlotItem, c.itemLeft ? single : nullptr);
        EXPECT_EQ(single->upgrade, c.level);
        EXPECT_EQ(single->locked, c.locked);
        // Unlike ITEM_UPGRADE, this command leaves the expiry time alone.
        EXPECT_EQ(single->expiryTime, 777);
        EXPECT_EQ(GameScr::resultEffect, c.animation ? effect53 : nullptr);
        EXPECT_EQ(GameScr::resultEffectFrame, c.animation ? 0 : 9);
        EXPECT_EQ(GameScr::workSlots.size(), 24u);
        if (c.listEmptied)
            EXPECT_TRUE(allEmpty(GameScr::workSlots));
        else
            EXPECT_EQ(GameScr::workSlots[0], work0);
        EXPECT_EQ(GameScr::upgradeSlotItem, upgraded);
        EXPECT_FALSE(allEmpty(GameScr::materialSlots));
        EXPECT_TRUE(scr->keysCleared());
        EXPECT_EQ(scr->infoKeys, 1);
        EXPECT_FALSE(dialogOpen());
    }
    EXPECT_TRUE(InfoMe::queue.empty());
    // A missing level byte is not treated as an error, so nothing is logged even for the payload
    // that ends with the money.
    EXPECT_FALSE(log.contains("upgradeItem"));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CraftingResultsTest, AGemOperationResultEndingInsideTheMoneyLeavesThePanelAndTheWaitDialog) {
    me->luong = me->xu = me->yen = 0;
    GameScr::workSlots = filled(24);
    single->upgrade = 4;
    // Keeps 7 bytes: the result, the whole of luong and 2 of the 4 bytes of xu. An amount is
    // stored as soon as it is read, so luong becomes 1 while xu and yen stay 0.
    receive(withMoney(Cmd::GEM_OPERATION, 1).byte(5).cutTo(1 + 4 + 2));
    EXPECT_EQ(me->luong, 1);  // read before the cut
    EXPECT_EQ(me->xu, 0);
    EXPECT_EQ(me->yen, 0);
    EXPECT_EQ(single->upgrade, 4);
    EXPECT_FALSE(single->locked);
    EXPECT_FALSE(allEmpty(GameScr::workSlots));
    EXPECT_FALSE(scr->keysCleared());
    EXPECT_EQ(scr->infoKeys, 0);
    EXPECT_TRUE(dialogOpen());
    // Its own catch logs one line naming the command; the frame's guard sees nothing.
    const std::string text = log.text();
    const std::string line = "Controller.upgradeItem: command 124: ";
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(line, at + 1), std::string::npos);
    EXPECT_TRUE(guardLines().empty());

    // The next message is handled.
    receive(withMoney(Cmd::GEM_OPERATION, 2).message());
    // Result 2 empties the list and closes the dialog that the cut message had left open.
    EXPECT_TRUE(allEmpty(GameScr::workSlots));
    EXPECT_FALSE(dialogOpen());
}

}  // namespace
