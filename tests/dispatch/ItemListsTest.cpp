/*
 * Feeds the client hand-built server messages about items and checks what they leave behind in the
 * item lists of the box, shops, bag, body, clan store and market stand. A test first puts items
 * into the shared static state of GameScr, Char and InfoMe, then passes a built message to receive
 * and reads that state back. Messages that must be dropped are checked twice: a text snapshot
 * taken before and after stays equal, and guardLines grows by one. List messages create the
 * entries, while detail messages only fill entries that already exist, so the detail tests set up
 * their items first. The state outlives a single test, which is why TearDown resets it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Texture.h"
#include "support/DispatchFixture.h"
#include "support/ItemFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"

namespace {

// The type given in SetUp decides which bytes a message carries for an item: equipment has an
// upgrade byte, an extra level and option pairs, the other types here do not.
constexpr short kWeapon = 10;    // type 1: equipment
constexpr short kTicket = 11;    // type 40: no level, no options
constexpr short kPotion = 12;    // type 16: an HP potion
// Shares type 40 with kTicket, yet its details carry a picture, so the template id makes the
// difference and not the type.
constexpr short kPicture = 234;  // type 40, with a picture in its details

using Options = std::vector<std::pair<int, int>>;

// An item with no option list and one with an empty list both give an empty result, so tests that
// care about the difference look at options directly. An option without a template shows as id -1.
Options optionsOf(const Item& it) {
    Options out;
    if (it.options)
        for (const auto& o : *it.options) out.emplace_back(o.template_ ? o.template_->id : -1, o.param);
    return out;
}

// Every list the list messages may write, as text.
std::string allLists() {
    // Writes the size and then one mark per slot: a list of a weapon and an empty slot gives "2:
    // t10 -". An item whose template is missing shows as t-1, which keeps it apart from an empty
    // slot.
    const auto describe = [](const std::vector<ItemPtr>& list) {
        std::string s = std::to_string(list.size()) + ":";
        for (const auto& it : list)
            s += it ? " t" + std::to_string(it->template_ ? it->template_->id : -1) : std::string(" -");
        return s;
    };
    std::string s;
    // Kinds for which shopList gives a null pointer are left out of the text. A shop list that was
    // never received reads "none", while a received empty one reads "0:", so a change between the
    // two is noticed too.
    for (int kind = 0; kind <= 52; ++kind)
        if (const auto* list = GameScr::shopList(kind))
            s += "\nshop " + std::to_string(kind) + " " + (*list ? describe(**list) : std::string("none"));
    const auto me = Char::myChar();
    s += "\ntrade " + describe(GameScr::tradePartnerItems) + "\nbag " + describe(me->arrItemBag) + "\nbox " +
         describe(me->arrItemBox) + "\nbody " + describe(me->arrItemBody);
    return s;
}

// Keeps the four templates as shared pointers, so a test can compare an item's template_ by
// identity and not just by id.
class ItemListsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // The notice text in AcceptedStandItemLeavesTheBag is compared with its English wording,
        // so the language must be fixed here.
        mResources::setLanguage(mResources::ENGLISH, false);
        weapon = addTemplate(kWeapon, 1);
        ticket = addTemplate(kTicket, 40);
        potion = addTemplate(kPotion, 16);
        picture = addTemplate(kPicture, 40);
        // Option template 3 counts from upgrade 4 when worn.
        addOptionTemplates(4, {{3, 3}});
        me = Char::myChar();
        // The notice queue is static; a notice left by an earlier test would break the checks on
        // its size.
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
    }
    // Clears the static state that the tests change before the base fixture takes its own part
    // down.
    void TearDown() override {
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        Char::clan = nullptr;
        GameScr::selectedIndex = 0;
        GameScr::panelTab = 0;
        GameScr::clearInstance();
        DispatchFixture::TearDown();
    }
    // The details of an item: kind, index, then the record.
    static MessageBuilder details(int kind, int index, int64_t expiry) {
        // Stops after the expiry because the rest depends on the entry: the caller appends the
        // prices, level and options, or a picture, that its case needs.
        MessageBuilder b(Cmd::ITEM_INFO);
        b.byte(kind).byte(index).i64(expiry);
        return b;
    }
    // One stand entry of the list message.
    static void standEntry(MessageBuilder& b, int itemId, int seconds, int quantity, const std::string& seller,
                           int price, short templateId) {
        // The order of the calls is the wire order: item id, seconds, quantity, seller, price,
        // template id. The quantity takes only two bytes.
        b.i32(itemId).i32(seconds).i16(quantity).utf(seller).i32(price).i16(templateId);
    }

    std::shared_ptr<ItemTemplate> weapon, ticket, potion, picture;
    std::shared_ptr<Char> me;
};

// ---- box and shop lists

TEST_F(ItemListsTest, BoxContentsFillTheBoxWithEmptySlotsForMinusOne) {
    // The coins in the box come first, then the number of slots. A slot is its template id, the
    // locked flag, an upgrade byte for equipment only, the expires flag and a two-byte quantity.
    // Reading an upgrade byte for the potion would shift its remaining fields.
    auto b = MessageBuilder(Cmd::In::BOX_CONTENTS).i32(777).byte(3);
    b.i16(kWeapon).boolean(true).byte(5).boolean(true).i16(1);  // upgrade byte: equipment
    b.i16(-1);                                                 // empty: nothing else sent
    b.i16(kPotion).boolean(false).boolean(false).i16(40);      // no upgrade byte
    receive(b.message());
    EXPECT_TRUE(guardLines().empty());
    EXPECT_EQ(me->xuInBox, 777);
    ASSERT_EQ(me->arrItemBox.size(), 3u);
    const auto& first = me->arrItemBox[0];
    ASSERT_TRUE(first);
    EXPECT_EQ(first->template_, weapon);
    // The list kind and index are not in the message: the reader sets kind 4 for the box and takes
    // the index from the slot's position.
    EXPECT_EQ(first->listKind, 4);
    EXPECT_EQ(first->listIndex, 0);
    EXPECT_TRUE(first->locked);
    EXPECT_EQ(first->upgrade, 5);
    EXPECT_TRUE(first->expires);
    EXPECT_EQ(first->quantity, 1);
    EXPECT_FALSE(me->arrItemBox[1]);
    const auto& third = me->arrItemBox[2];
    ASSERT_TRUE(third);
    // The empty slot still counts, so the third entry has index 2 and not 1.
    EXPECT_EQ(third->listIndex, 2);
    EXPECT_FALSE(third->locked);
    EXPECT_EQ(third->upgrade, 0);
    EXPECT_EQ(third->quantity, 40);
}

TEST_F(ItemListsTest, ShopListsByKind) {
    // kind, two entries: slot 4 of the weapon, slot 9 of the ticket
    const auto list = [](int kind) {
        // Here an entry brings its own index, so listIndex becomes 4 and 9 although the entries
        // sit at positions 0 and 1 of the list.
        return MessageBuilder(Cmd::In::LIST_CONTENTS).byte(kind).byte(2).byte(4).i16(kWeapon).byte(9).i16(kTicket);
    };
    // Kinds this message must not write, among them the bag (3), box (4), body (5) and the trade
    // partner's offer (30). They are passed over quietly: the check at the end of the test expects
    // no guard line for them.
    for (int kind : {3, 4, 5, 30, 40, 52, -1}) {
        SCOPED_TRACE(kind);
        const std::string before = allLists();
        receive(list(kind).message());
        EXPECT_EQ(allLists(), before);
    }
    // The message has no locked flag, so the expected value follows from the kind alone: locked
    // for 7 and 9, unlocked for the other four.
    const struct {
        int kind;
        GameScr::ShopItems* list;
        bool locked;
    } cases[] = {
        {7, &GameScr::medicineShopItems, true},  {9, &GameScr::foodShop2Items, true},
        {8, &GameScr::foodShopItems, false},     {2, &GameScr::weaponShopItems, false},
        {32, &GameScr::shopItems32, false},      {35, &GameScr::treasureShopItems, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        receive(list(c.kind).message());
        ASSERT_TRUE(*c.list);
        ASSERT_EQ((*c.list)->size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto& it = (**c.list)[i];
            ASSERT_TRUE(it);
            EXPECT_EQ(it->listKind, c.kind);
            EXPECT_EQ(it->listIndex, i == 0 ? 4 : 9);
            EXPECT_EQ(it->template_, i == 0 ? weapon : ticket);
            EXPECT_EQ(it->locked, c.locked);
        }
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(ItemListsTest, ShopListWithANegativeCountKeepsTheOldListAndACutOneEndsInEmptyEntries) {
    receive(MessageBuilder(Cmd::In::LIST_CONTENTS).byte(8).byte(1).byte(0).i16(kWeapon).message());
    // Copied before the next message, so the comparison shows that the same entries are still
    // there and not equal-looking new ones.
    const auto old = GameScr::foodShopItems;
    receive(MessageBuilder(Cmd::In::LIST_CONTENTS).byte(8).byte(-1).message());
    EXPECT_EQ(GameScr::foodShopItems, old);
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 33"), std::string::npos);
    // Announces three entries but ends after the index byte of the second. The list is sized by
    // the count and replaces the old one; the half-sent entry and the one after it stay null.
    receive(MessageBuilder(Cmd::In::LIST_CONTENTS).byte(8).byte(3).byte(0).i16(kTicket).byte(1).message());
    ASSERT_TRUE(GameScr::foodShopItems);
    ASSERT_EQ(GameScr::foodShopItems->size(), 3u);
    EXPECT_EQ((*GameScr::foodShopItems)[0]->template_, ticket);
    EXPECT_FALSE((*GameScr::foodShopItems)[1]);
    EXPECT_FALSE((*GameScr::foodShopItems)[2]);
}

// ---- item details

TEST_F(ItemListsTest, DetailsReadThePricesOfTheEntrysListKind) {
    GameScr::weaponShopItems = ItemArray{makeItem(weapon, 2, 0)};
    // The trade partner's offer: entries of list kind 3.
    GameScr::tradePartnerItems = ItemArray(12);
    // The item says kind 3 although the message will address the list as kind 30. The message's
    // kind finds the list, and the entry's own kind picks the price layout.
    GameScr::tradePartnerItems[1] = makeItem(weapon, 3, 1);
    GameScr::treasureShopItems = ItemArray{makeItem(ticket, 35, 0)};

    // Kind 2 carries three prices: 11, 22 and 33 go to xu, yen and luong. Then come the extra
    // level 7 and the option pairs (1, 100) and (2, 200), which run to the end of the message
    // without a count.
    receive(details(2, 0, 5000).i32(11).i32(22).i32(33).byte(7).byte(1).i32(100).byte(2).i32(200).message());
    const auto& shop = *(*GameScr::weaponShopItems)[0];
    EXPECT_EQ(shop.expiryTime, 5000);
    EXPECT_EQ(shop.priceXu, 11);
    EXPECT_EQ(shop.priceYen, 22);
    EXPECT_EQ(shop.priceLuong, 33);
    EXPECT_EQ(shop.salePriceYen, 0);
    EXPECT_EQ(shop.extraLevel, 7);
    EXPECT_EQ(optionsOf(shop), (Options{{1, 100}, {2, 200}}));

    // An entry of kind 3 has a single price, so 44 is the sale price, 2 the extra level and (0, 9)
    // the only option. Read with the layout of kind 2, the same bytes would end up in the wrong
    // fields.
    receive(details(30, 1, 6000).i32(44).byte(2).byte(0).i32(9).message());
    const auto& offered = *GameScr::tradePartnerItems[1];
    EXPECT_EQ(offered.expiryTime, 6000);
    EXPECT_EQ(offered.salePriceYen, 44);
    EXPECT_EQ(offered.priceXu, 0);
    EXPECT_EQ(offered.extraLevel, 2);
    EXPECT_EQ(optionsOf(offered), (Options{{0, 9}}));

    // Only the expiry: what follows is not read.
    receive(details(35, 0, 7000).i32(55).byte(3).message());
    const auto& treasure = *(*GameScr::treasureShopItems)[0];
    EXPECT_EQ(treasure.expiryTime, 7000);
    EXPECT_EQ(treasure.priceXu, 0);
    EXPECT_EQ(treasure.salePriceYen, 0);
    EXPECT_EQ(treasure.extraLevel, 0);
    EXPECT_FALSE(treasure.options);
    // Bytes left unread at the end, as in the kind 35 message, do not count as a failure.
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(ItemListsTest, BagDetailsReachTheItemInAWorkSlotAndTheClanDetailsTheSelectedCell) {
    constexpr int kSlot = 7;
    // The item keeps its list kind 3 and its bag index wherever it is placed; the details message
    // finds it by that index.
    const auto moved = [this](int index) { return makeItem(weapon, 3, index); };
    // Where the item of bag slot 7 sits; an item of another bag slot sits before it.
    const struct {
        const char* name;
        // Puts the item in its place and returns it, so the loop can check the very object the
        // message should reach.
        std::function<ItemPtr()> place;
    } cases[] = {
        {"stall", [&] { GameScr::stallItem = moved(kSlot); return GameScr::stallItem; }},
        {"upgrade slot", [&] { GameScr::upgradeSlotItem = moved(kSlot); return GameScr::upgradeSlotItem; }},
        {"main slot", [&] { GameScr::mainSlotItem = moved(kSlot); return GameScr::mainSlotItem; }},
        {"materials", [&] { GameScr::materialSlots[3] = moved(kSlot); return GameScr::materialSlots[3]; }},
        {"conversion", [&] { GameScr::convertSlots = {nullptr, moved(kSlot)}; return GameScr::convertSlots[1]; }},
        {"refine grid", [&] { GameScr::refineSlots[5] = moved(kSlot); return GameScr::refineSlots[5]; }},
        {"trade offer", [&] { GameScr::tradeOwnItems = {moved(kSlot)}; return GameScr::tradeOwnItems[0]; }},
        {"work slots", [&] { GameScr::workSlots[2] = moved(kSlot); return GameScr::workSlots[2]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a rebuilt world, so that an item placed by the case before cannot take the
        // details instead.
        WorldFixture::build();
        addOptionTemplates(4);
        // Holds bag index 8. Its price must stay 0, which shows that the search compares the index
        // and does not take the first item it meets.
        GameScr::workSlots[0] = moved(kSlot + 1);
        const ItemPtr item = c.place();
        // A later place holding the same slot is not reached.
        GameScr::workSlots[20] = moved(kSlot);
        receive(details(3, kSlot, 100).i32(9).byte(4).message());
        EXPECT_EQ(item->salePriceYen, 9);
        EXPECT_EQ(item->extraLevel, 4);
        EXPECT_EQ(GameScr::workSlots[20]->salePriceYen, 0);
        EXPECT_EQ(GameScr::workSlots[0]->salePriceYen, 0);
    }
    // Nowhere: dropped, nothing changes.
    WorldFixture::build();
    const std::string before = WorldFixture::snapshot();
    // The count is compared with its earlier value because the cases above share the same log.
    const size_t lines = guardLines().size();
    receive(details(3, kSlot, 100).i32(9).byte(4).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_EQ(guardLines().size(), lines + 1);

    Char::clan = std::make_shared<Clan>();
    Char::clan->warehouse[4] = makeItem(ticket, 39, 4);
    Char::clan->warehouse[0] = makeItem(ticket, 39, 0);
    GameScr::selectedIndex = 4;
    // The message names index 0, but for kind 39 the selected cell, 4, receives the expiry and
    // price. The item in cell 0 is there to show that the sent index is not used.
    receive(details(39, 0, 300).i32(66).message());
    EXPECT_EQ(Char::clan->warehouse[4]->expiryTime, 300);
    EXPECT_EQ(Char::clan->warehouse[4]->salePriceYen, 66);
    EXPECT_EQ(Char::clan->warehouse[0]->expiryTime, 0);
}

TEST_F(ItemListsTest, OptionPairsEndAtACutPairOrAnIdWithoutTemplateAndTheSetBonusesStillCount) {
    GameScr::weaponShopItems = ItemArray{makeItem(weapon, 2, 0)};
    // Prices and level are all zero, so the messages below differ only in the option bytes
    // appended to them.
    const auto shopDetails = [] { return details(2, 0, 1).i32(0).i32(0).i32(0).byte(0); };
    // A pair cut three bytes in: nothing of it.
    receive(shopDetails().byte(1).i32(100).byte(2).i16(7).message());
    // The first pair is complete and kept; the second has its id but only two of the four value
    // bytes, so no half-read option may appear.
    EXPECT_EQ(optionsOf(*(*GameScr::weaponShopItems)[0]), (Options{{1, 100}}));
    // A lone id byte.
    receive(shopDetails().byte(2).i32(200).byte(3).message());
    EXPECT_EQ(optionsOf(*(*GameScr::weaponShopItems)[0]), (Options{{2, 200}}));
    // No options at all: an empty list replaces the old one.
    receive(shopDetails().message());
    // A null list would also read as empty through optionsOf, so the presence of the list is
    // checked on its own.
    ASSERT_TRUE((*GameScr::weaponShopItems)[0]->options);
    EXPECT_TRUE(optionsOf(*(*GameScr::weaponShopItems)[0]).empty());

    // Worn in body slot 0 at upgrade 5: option template 3 counts once the set is recomputed.
    const auto worn = makeItem(weapon, 5, 0);
    // Option template 3 needs upgrade 4 when worn, so 5 lets it count.
    worn->upgrade = 5;
    me->arrItemBody[0] = worn;
    // After price 0 and level 0 comes the pair (3, 10). Id 9 has no template and ends the list, so
    // the valid pair (1, 2) behind it is not read. Ending early must not skip the recompute that
    // sets isActive.
    receive(details(5, 0, 1).i32(0).byte(0).byte(3).i32(10).byte(9).i32(1).byte(1).i32(2).message());
    EXPECT_EQ(optionsOf(*worn), (Options{{3, 10}}));
    EXPECT_EQ(worn->options->get(0).isActive, 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(ItemListsTest, PictureTemplatesReadAPictureInsteadOfOptions) {
    // Encoded from a real texture, because the reader has to turn the bytes back into an image.
    const auto png = platform::Texture::create(4, 3, 0xFF336699)->encodePng();
    ASSERT_TRUE(png);
    std::vector<sbyte> bytes(png->begin(), png->end());
    me->arrItemBag[2] = makeItem(picture, 3, 2);
    // After the price comes the length of the picture in four bytes and then its data; there is no
    // extra level as there would be for equipment.
    receive(details(3, 2, 9).i32(5).i32(static_cast<int>(bytes.size())).bytes(bytes).message());
    const auto& item = *me->arrItemBag[2];
    EXPECT_EQ(item.salePriceYen, 5);
    ASSERT_TRUE(item.image);
    EXPECT_FALSE(item.options);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(ItemListsTest, DetailsOfAnUnknownListOrEmptySlotChangeNothing) {
    me->arrItemBag[3] = makeItem(weapon, 3, 3);
    // Set before the snapshot is taken, so the missing template is part of the expected state.
    me->arrItemBag[3]->template_ = nullptr;  // an id no template has
    const std::string before = WorldFixture::snapshot() + allLists();
    const struct {
        const char* name;
        int kind, index;
    } cases[] = {
        {"no such list", 12, 0}, {"kind 52", 52, 0}, {"empty box slot", 4, 2},
        {"outside the body", 5, 200}, {"shop list not received", 6, 0}, {"no clan", 39, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t lines = guardLines().size();
        // Carries enough bytes for the three-price layout, so the drop comes from the failed
        // lookup and not from a message that is too short.
        receive(details(c.kind, c.index, 1).i32(1).i32(1).i32(1).byte(1).message());
        EXPECT_EQ(WorldFixture::snapshot() + allLists(), before);
        EXPECT_EQ(guardLines().size(), lines + 1);
    }
    // Without template: the expiry and price are kept, then the message stops.
    receive(details(3, 3, 42).i32(8).byte(1).byte(0).i32(1).message());
    // What was read before the stop stays: expiry 42 and price 8 are not taken back, while the
    // bytes for level and options are left alone.
    EXPECT_EQ(me->arrItemBag[3]->expiryTime, 42);
    EXPECT_EQ(me->arrItemBag[3]->salePriceYen, 8);
    EXPECT_FALSE(me->arrItemBag[3]->options);
}

TEST_F(ItemListsTest, AnotherCharactersWornItemReadsAllFourFields) {
    // Refers into the viewed character's body array, so it must not be used once viewedChar is
    // cleared further down.
    const auto& worn = GameScr::viewedChar->arrItemBody[WorldFixture::kViewedBodySlot];
    // There is no kind byte: the body slot comes first. The expiry does not fit in 32 bits, which
    // proves that all eight bytes are read, and the level -2 proves that its byte is signed.
    receive(MessageBuilder(Cmd::PLAYER_ITEM_INFO)
                .byte(WorldFixture::kViewedBodySlot)
                .i64(123456789012)
                .i32(70)
                .byte(-2)
                .byte(0)
                .i32(5)
                .message());
    EXPECT_EQ(worn->expiryTime, 123456789012);
    EXPECT_EQ(worn->salePriceYen, 70);
    EXPECT_EQ(worn->extraLevel, -2);
    EXPECT_EQ(optionsOf(*worn), (Options{{0, 5}}));
    EXPECT_TRUE(guardLines().empty());
    GameScr::viewedChar = nullptr;
    // With no viewed character there is nothing to fill, and the message leaves one guard line.
    receive(MessageBuilder(Cmd::PLAYER_ITEM_INFO).byte(1).i64(1).i32(1).byte(1).message());
    EXPECT_EQ(guardLines().size(), 1u);
}

// ---- the market stand

TEST_F(ItemListsTest, StandListOpensTheMarketAndACountPastTheBytesIsDropped) {
    clock.advance(5'500);
    // Whole seconds, the unit of receivedAt; the division drops the rest of the second. A stand
    // entry stores its remaining seconds together with this moment.
    const int now = static_cast<int>(mSystem::millisSinceEpoch() / 1000);
    auto b = MessageBuilder(Cmd::In::STAND_LIST).byte(2).i32(2);
    // A quantity of 40000 is more than a signed short holds: it would come back as -25536 if the
    // two bytes were not read as unsigned.
    standEntry(b, 501, 3600, 40000, "Seller", 900, kWeapon);
    // No template has id 999. The entry is still kept, with a null template_, so the list keeps
    // the announced size.
    standEntry(b, 502, 60, 1, "", 5, 999);
    receive(b.message());
    EXPECT_TRUE(guardLines().empty());
    EXPECT_EQ(GameScr::panelTab, 2);
    EXPECT_TRUE(GameScr::isMarketOpen);
    ASSERT_TRUE(GameScr::priceStands);
    ASSERT_EQ(GameScr::priceStands->size(), 2u);
    const auto& first = *(*GameScr::priceStands)[0];
    EXPECT_EQ(first.item->itemId, 501);
    EXPECT_EQ(first.extra, 3600);
    EXPECT_EQ(first.receivedAt, now);
    EXPECT_EQ(first.item->quantity, 40000);
    EXPECT_EQ(first.seller, "Seller");
    EXPECT_EQ(first.price, 900);
    EXPECT_EQ(first.item->template_, weapon);
    EXPECT_EQ(first.item->listKind, 0);
    EXPECT_FALSE((*GameScr::priceStands)[1]->item->template_);

    // 1000 entries announced, one sent: dropped before anything is made.
    const auto kept = GameScr::priceStands;
    // The first message opened the market, so the flag is lowered here; otherwise a dropped list
    // that opened it again would go unnoticed.
    GameScr::isMarketOpen = false;
    auto cut = MessageBuilder(Cmd::In::STAND_LIST).byte(1).i32(1000);
    standEntry(cut, 503, 1, 1, "x", 1, kWeapon);
    receive(cut.message());
    // Size and first entry together show that the old list is still in place and was not emptied
    // or refilled.
    EXPECT_EQ(GameScr::priceStands->size(), kept->size());
    EXPECT_EQ((*GameScr::priceStands)[0], (*kept)[0]);
    EXPECT_FALSE(GameScr::isMarketOpen);
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 103"), std::string::npos);
}

TEST_F(ItemListsTest, StandItemDetailsByItemId) {
    auto b = MessageBuilder(Cmd::In::STAND_LIST).byte(0).i32(2);
    standEntry(b, 501, 10, 1, "a", 1, kTicket);
    standEntry(b, 502, 10, 1, "b", 1, kWeapon);
    receive(b.message());
    const std::string before = WorldFixture::snapshot();
    // No stand entry has item id 777. The loop below checks that the entries keep list kind 0,
    // since accepted details change it to 37.
    receive(MessageBuilder(Cmd::PRICE_ITEM_INFO).i32(777).i32(1).byte(1).byte(1).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    for (const auto& s : *GameScr::priceStands) EXPECT_EQ(s->item->listKind, 0);
    EXPECT_EQ(guardLines().size(), 1u);

    // Price 350, upgrade 6, extra level 2 and the pair (1, 15), for the second entry: it is found
    // by item id 502, not by position.
    receive(MessageBuilder(Cmd::PRICE_ITEM_INFO).i32(502).i32(350).byte(6).byte(2).byte(1).i32(15).message());
    const auto& item = *(*GameScr::priceStands)[1]->item;
    EXPECT_EQ(item.listKind, 37);
    EXPECT_EQ(item.expiryTime, -1);
    EXPECT_EQ(item.salePriceYen, 350);
    EXPECT_EQ(item.upgrade, 6);
    EXPECT_EQ(item.extraLevel, 2);
    EXPECT_EQ(optionsOf(item), (Options{{1, 15}}));
    // Not equipment: only the price.
    receive(MessageBuilder(Cmd::PRICE_ITEM_INFO).i32(501).i32(20).byte(6).message());
    const auto& other = *(*GameScr::priceStands)[0]->item;
    EXPECT_EQ(other.salePriceYen, 20);
    // The message did carry a byte 6 after the price, but a ticket has no upgrade, so it is left
    // unread.
    EXPECT_EQ(other.upgrade, 0);
    EXPECT_FALSE(other.options);
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(ItemListsTest, AcceptedStandItemLeavesTheBag) {
    GameScr::instance = GameScr::getInstance();
    // An empty slot and nothing pending: the coins, and the dialog closes.
    GameCanvas::showOkDialog("wait");
    // The amount is the new total of coins and is not added to the old one: xu becomes 4321 here
    // and 100 after the second message.
    receive(MessageBuilder(Cmd::SELL_AT_PRICE).byte(3).i32(4321).message());
    EXPECT_EQ(me->xu, 4321);
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_TRUE(InfoMe::queue.empty());
    EXPECT_TRUE(guardLines().empty());

    me->arrItemBag[3] = makeItem(potion, 3, 3, 5);
    // The potion in slot 3 has quantity 5, so removing it must lower the count from 8 to 3.
    GameScr::hpPotionCount = 8;
    GameScr::isStallOpen = true;
    GameCanvas::showOkDialog("wait");
    receive(MessageBuilder(Cmd::SELL_AT_PRICE).byte(3).i32(100).message());
    EXPECT_EQ(me->xu, 100);
    EXPECT_EQ(GameScr::hpPotionCount, 3);
    EXPECT_FALSE(me->arrItemBag[3]);
    EXPECT_FALSE(GameScr::stallItem);
    EXPECT_FALSE(GameScr::isStallOpen);
    ASSERT_EQ(InfoMe::queue.size(), 1);
    EXPECT_EQ(InfoMe::queue.get(0)->text, "Item is sent for trading");
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
}

TEST_F(ItemListsTest, BagItemUpgradeClearsItsExpiry) {
    // Refers to the bag slot itself, which stays filled: an upgrade changes the item in place.
    const auto& item = me->arrItemBag[WorldFixture::kBagSlot];
    item->expiryTime = 99;
    // The new upgrade is a signed byte, so -3 must arrive as -3. The expiry does not come with the
    // message; the handler sets it to 0.
    receive(MessageBuilder(Cmd::In::BAG_ITEM_UPGRADED).byte(WorldFixture::kBagSlot).byte(-3).message());
    EXPECT_EQ(item->upgrade, -3);
    EXPECT_EQ(item->expiryTime, 0);
    receive(MessageBuilder(Cmd::In::BAG_ITEM_UPGRADED).byte(1).byte(3).message());  // an empty slot
    EXPECT_EQ(guardLines().size(), 1u);
}

}  // namespace
