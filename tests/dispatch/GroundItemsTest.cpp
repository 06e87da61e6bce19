/*
 * Sends server messages about items lying on the ground through the fixture's receive() and checks
 * what they do to GameScr::itemsOnGround, the own character, the other characters and the ticker.
 * The tests start from the fixture's world plus three extra ground items, then compare single
 * fields or a whole snapshot taken before and after the message. Payloads are mostly spelled out
 * as bytes, high byte first, so the tests also fix which fields are read and in what order.
 * guardLines() collects one line for a message that was dropped; where it is expected empty, the
 * message was accepted even if it ended early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Texture.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

// Beside the fixture's ground items 31 and 32: yen (template 5), silent yen (238) and a quest
// item "Letter" (template 7, type 25), each lying at x 100.
constexpr int kYen = 41, kSilentYen = 42, kLetter = 43;

class GroundItemsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // The expected ticker texts are English, so the language is set before a message can build
        // one.
        mResources::setLanguage(mResources::ENGLISH, false);
        // Both yen templates have type 19, so the silence of 238 can only depend on the template
        // id, not on the type.
        ItemTemplates::add(std::make_shared<ItemTemplate>(5, 19));
        ItemTemplates::add(std::make_shared<ItemTemplate>(238, 19));
        ItemTemplates::add(std::make_shared<ItemTemplate>(7, 25, 2, "Letter", "", 0, 0, 0, false));
        // Added in this order behind 31 and 32, which the expected id list of the removal test
        // relies on.
        for (auto [id, t] : {std::pair{kYen, 5}, std::pair{kSilentYen, 238}, std::pair{kLetter, 7}})
            GameScr::itemsOnGround.add(std::make_shared<ItemMap>(id, t, 100, 96));
        me = Char::myChar();
    }

    // Returns the first item with the id, so of two equal ids it finds the older one, and nullptr
    // when there is none. Callers that dereference the result directly rely on the item still
    // lying in the list.
    static std::shared_ptr<ItemMap> ground(int id) {
        for (const auto& it : GameScr::itemsOnGround)
            if (it->itemMapID == id) return it;
        return nullptr;
    }
    static std::vector<int> groundIds() {
        std::vector<int> out;
        for (const auto& it : GameScr::itemsOnGround) out.push_back(it->itemMapID);
        return out;
    }
    // Encodes a plain one-colour texture, giving bytes that really decode to a picture of a known
    // size. They are copied into signed bytes because payloads are built from those.
    static std::vector<sbyte> png(int w, int h) {
        auto bytes = platform::Texture::create(w, h, 0xFF336699)->encodePng();
        return std::vector<sbyte>(bytes->begin(), bytes->end());
    }

    std::shared_ptr<Char> me;
};

TEST_F(GroundItemsTest, ARemovedItemLeavesTheGroundFirstMatchOnly) {
    // The twin goes to the end of the list and lies at x 10. After the removal an id 31 is still
    // last and its x is 10, so it was the fixture's own item at the front that went.
    GameScr::itemsOnGround.add(std::make_shared<ItemMap>(31, 2, 10, 96));  // a second item 31
    receive(Cmd::In::ITEM_REMOVED, {0, 31});
    EXPECT_EQ(groundIds(), (std::vector<int>{32, kYen, kSilentYen, kLetter, 31}));
    EXPECT_EQ(GameScr::itemsOnGround.last()->x, 10);
    const std::string before = WorldFixture::snapshot();
    // An id that nobody has must leave the whole world as it was.
    receive(Cmd::In::ITEM_REMOVED, {0, 99});
    EXPECT_EQ(WorldFixture::snapshot(), before);
}

// Ids are signed shorts: 0xFFF6 is -10.
TEST_F(GroundItemsTest, ItemIdsAreSignedShorts) {
    GameScr::itemsOnGround.add(std::make_shared<ItemMap>(-10, 0, 10, 96));
    // The bytes are 0xFF and 0xF6. Read as unsigned they would give 65526, match nothing, and item
    // -10 would stay on the ground.
    receive(Cmd::In::ITEM_REMOVED, {-1, -10});
    EXPECT_EQ(ground(-10), nullptr);
}

TEST_F(GroundItemsTest, OwnPickUpOfAnUnknownIdOnlyClearsTheFocusAndReadsNoAmount) {
    me->itemFocus = ground(31);
    // Taken while the focus is set, yet equal after it is cleared: the snapshot does not cover
    // itemFocus, which is why that has its own check.
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::ITEM_PICKED_UP, {0, 99});  // no amount follows
    EXPECT_EQ(me->itemFocus, nullptr);
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GroundItemsTest, OwnPickUpFliesTheItemToTheOwnCharacterAndCountsYen) {
    me->yen = 7;
    // The cases share one world, so the yen column is a running total: 7 + 40000 = 40007, then + 3
    // = 40010, which the last two cases leave alone.
    const struct {
        const char* name;
        std::vector<sbyte> payload;
        int itemId;
        int yen;
        std::vector<std::string> ticker;
    } cases[] = {
        // the amount is unsigned: 0x9C40 is 40000
        {"yen", {0, kYen, static_cast<sbyte>(0x9C), 0x40}, kYen, 40007, {"You got 40000 Kin"}},
        {"silent yen", {0, kSilentYen, 0, 3}, kSilentYen, 40010, {}},
        {"other type", {0, 31}, 31, 40010, {}},
        {"quest item", {0, kLetter}, kLetter, 40010, {"You got Letter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the ticker holds only the line of the current message.
        InfoMe::queue.clear();
        me->itemFocus = ground(c.itemId);
        receive(Cmd::In::ITEM_PICKED_UP, c.payload);
        EXPECT_EQ(me->itemFocus, nullptr);
        // The item stays in the list while it flies; picking up only changes its status and
        // target.
        const auto item = ground(c.itemId);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->status, ItemMap::STATUS_FLYING);
        EXPECT_EQ(item->xEnd, me->x);
        EXPECT_EQ(item->yEnd, me->y - 10);
        EXPECT_EQ(me->yen, c.yen);
        EXPECT_EQ(ownTicker(), c.ticker);
    }
    // The queue was emptied before the last case, so this is the line for the quest item.
    EXPECT_EQ(InfoMe::queue.last()->time, 15);
    EXPECT_EQ(InfoMe::queue.last()->font, mFont::font11);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GroundItemsTest, OwnPickUpOfYenCutBeforeTheAmountLeavesTheYen) {
    me->yen = 7;
    // Only one byte of the two-byte amount is there. The flight starts before the amount is read,
    // so the item flies although the rest of the message is dropped and no yen are counted.
    receive(Cmd::In::ITEM_PICKED_UP, {0, kYen, 1});
    EXPECT_EQ(ground(kYen)->status, ItemMap::STATUS_FLYING);  // the flight has started
    EXPECT_EQ(me->yen, 7);
    EXPECT_TRUE(InfoMe::queue.empty());
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(GroundItemsTest, YenStopAtTheLargestInt) {
    me->yen = 2147483000;
    // The amount is 0xFFFF, 65535, while only 647 fit below the largest int. The sum must stop
    // there and not wrap to a negative number.
    receive(Cmd::In::ITEM_PICKED_UP, {0, kYen, -1, -1});
    EXPECT_EQ(me->yen, 2147483647);
}

// Item 31 lies at x 150; the characters stand at 200 (Ari) and 248 (Bo).
TEST_F(GroundItemsTest, PickUpByAnotherCharacterTurnsItTowardsTheItem) {
    // With equal x the direction is kept. It takes both starting directions to show this, since a
    // single one could not be told from a fixed result.
    const struct {
        const char* name;
        int itemX, dirBefore, dirAfter;
    } cases[] = {
        {"item on the left", 150, 1, -1},
        {"item on the right", 260, -1, 1},
        {"item exactly above", 200, -1, -1},
        {"item exactly above, facing right", 200, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message of the previous case left item 31 flying, so the world is built again, and
        // the character is looked up only afterwards.
        WorldFixture::build();
        const auto c2 = GameScr::findCharById(WorldFixture::kOtherIds[0]);
        c2->dir = c.dirBefore;
        ground(31)->x = c.itemX;
        receive(Cmd::In::ITEM_PICKED_BY_OTHER, {0, 31, 0, 0, 0x07, static_cast<sbyte>(0xD1)});  // char 2001
        EXPECT_EQ(c2->dir, c.dirAfter);
        EXPECT_EQ(ground(31)->status, ItemMap::STATUS_FLYING);
        EXPECT_EQ(ground(31)->xEnd, c2->x);
        EXPECT_EQ(ground(31)->yEnd, c2->y - 10);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GroundItemsTest, PickUpByAnotherCharacterOfAnUnknownItemOrCharacterChangesNothing) {
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::ITEM_PICKED_BY_OTHER, {0, 99});  // the character id is not read
    // Here the item exists but character 777 does not. The item must not start to fly towards
    // nobody, so its status is checked below.
    receive(MessageBuilder(Cmd::In::ITEM_PICKED_BY_OTHER).i16(31).i32(777).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_EQ(ground(31)->status, ItemMap::STATUS_RESTING);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GroundItemsTest, OwnDropEmptiesTheBagSlotEvenWhenTheItemLandsOffScreen) {
    // the fixture's bag slot 0, new id 77, landing at (30000, 90)
    ASSERT_TRUE(me->arrItemBag[WorldFixture::kBagSlot]);
    // Slot, new ground id, x 0x7530 = 30000, y 90. No template is sent: the dropped item takes
    // that of the item in the bag slot.
    receive(Cmd::In::ITEM_DROPPED, {WorldFixture::kBagSlot, 0, 77, 0x75, 0x30, 0, 90});
    EXPECT_EQ(me->arrItemBag[WorldFixture::kBagSlot], nullptr);
    const auto drop = GameScr::itemsOnGround.last();
    EXPECT_EQ(drop->itemMapID, 77);
    EXPECT_EQ(drop->template_, ItemTemplates::get(1));
    // Thrown from the own character: it pops up at its landing column at the own height.
    EXPECT_EQ(drop->x, 30000);
    EXPECT_EQ(drop->y, me->y);
    EXPECT_EQ(drop->yEnd, 90);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GroundItemsTest, OwnDropFromABadOrEmptySlotAddsNothing) {
    me->arrItemBag[3] = std::make_shared<Item>();  // no template
    const std::string before = WorldFixture::snapshot();
    // 12 lies past the end, -1 before the start, slot 1 is empty and slot 3 holds an item without
    // a template. Each is dropped with one guard line, and slot 3 keeps its item.
    for (sbyte slot : {sbyte{12}, sbyte{-1}, sbyte{1}, sbyte{3}}) {
        SCOPED_TRACE(slot);
        receive(Cmd::In::ITEM_DROPPED, {slot, 0, 77, 0, 10, 0, 90});
        EXPECT_EQ(WorldFixture::snapshot(), before);
    }
    EXPECT_NE(me->arrItemBag[3], nullptr);
    EXPECT_EQ(guardLines().size(), 4u);
}

TEST_F(GroundItemsTest, AnItemWithItsOwnPictureIsPlacedWithWhatDecodes) {
    // Sends the same header each time (id 60, template 2, x 140, y 96) and varies only the tail, a
    // four-byte length followed by the picture bytes.
    const auto placed = [](const std::vector<sbyte>& tail) {
        auto b = MessageBuilder(Cmd::In::ITEM_WITH_PICTURE).i16(60).i16(2).i16(140).i16(96);
        b.bytes(tail);
        receive(b.message());
        return GameScr::itemsOnGround.last();
    };
    const auto picture = png(6, 9);
    // The length is written by hand with only its lowest byte filled, which is why the size is
    // checked to be below 128.
    std::vector<sbyte> valid = {0, 0, 0, static_cast<sbyte>(picture.size())};
    valid.insert(valid.end(), picture.begin(), picture.end());
    ASSERT_LT(picture.size(), 128u);

    const auto none = placed({});  // the array left out
    EXPECT_EQ(none->picture, nullptr);
    const auto empty = placed({0, 0, 0, 0});
    EXPECT_EQ(empty->picture, nullptr);
    const auto cut = placed({0, 0, 0, 50, 1, 2});  // longer than what is left
    EXPECT_EQ(cut->picture, nullptr);
    // The length is right but the bytes are no image: a picture object is made and its img stays
    // null. A length of zero, or one longer than the rest, gives no picture object at all.
    const auto junk = placed({0, 0, 0, 3, 1, 2, 3});
    ASSERT_TRUE(junk->picture);
    EXPECT_EQ(junk->picture->img, nullptr);
    const auto good = placed(valid);
    ASSERT_TRUE(good->picture);
    ASSERT_TRUE(good->picture->img);
    EXPECT_EQ(good->picture->img->getWidth(), 6);
    EXPECT_EQ(good->itemMapID, 60);
    EXPECT_EQ(good->template_, ItemTemplates::get(2));
    EXPECT_EQ(good->x, 140);
    EXPECT_EQ(good->status, ItemMap::STATUS_RESTING);
    // Two items of the fixture, three from SetUp and five placed here, all five under id 60.
    EXPECT_EQ(GameScr::itemsOnGround.size(), 2 + 3 + 5);  // no duplicate check
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GroundItemsTest, ADropOfAnotherCharacter) {
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::ITEM_DROPPED_BY_OTHER, {0, 0, 0x03, 0x09});  // char 777 only: nothing more is read
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());

    const auto bo = GameScr::findCharById(WorldFixture::kOtherIds[1]);
    // Unlike the own drop, this message carries the template, between the ground id and the
    // landing point. The item starts at the dropping character's height and has the sent y as its
    // end.
    receive(MessageBuilder(Cmd::In::ITEM_DROPPED_BY_OTHER).i32(bo->charId).i16(78).i16(1).i16(230).i16(90).message());
    const auto drop = GameScr::itemsOnGround.last();
    EXPECT_EQ(drop->itemMapID, 78);
    EXPECT_EQ(drop->template_, ItemTemplates::get(1));
    EXPECT_EQ(drop->x, 230);
    EXPECT_EQ(drop->y, bo->y);
    EXPECT_EQ(drop->yEnd, 90);
}

}  // namespace
