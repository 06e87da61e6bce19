/*
 * Checks an item's derived texts, limits and predicates, its copies, its options' strings and its
 * recovery value, then a few small data holders. Most tests build a template with addTemplate,
 * wrap it with makeItem, set fields directly and compare what the methods derive from them. The
 * language, the item templates and the option templates are static state that SetUp sets anew
 * before each test. The stone and upgrade tables in GameScr are static too, and the recovery test
 * fills them itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ItemFixture.h"
#include "framework/Image.h"
#include "gamescreen/GameScr.h"
#include "ui/mResources.h"
#include "world/DunItem.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemStands.h"

namespace {

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        mResources::setLanguage(mResources::VIETNAMESE, false);
        ItemTemplates::templates.clear();
        // Forty templates cover the ids 0 to 39, so 40 is the first id the ItemOption constructor
        // refuses in OptionTexts.
        addOptionTemplates(40, {{9, 9}});
    }

    // The value goes into expiryTime unchanged. getRemainingTimeText reads it as a duration in ms,
    // getExpiryDateText as a moment in ms since 1970, so the same helper serves both kinds of
    // test.
    static ItemPtr withExpiry(long ms) {
        auto item = makeItem(addTemplate(1, 1), 3, 0);
        item->expiryTime = ms;
        return item;
    }
};

TEST_F(ItemTest, NoExpiryIsForeverInBothTexts) {
    // Without a case of its own, 0 would give the empty remaining time that 59'999 gives in the
    // next test.
    for (long ms : {0L, -1L}) {
        const auto item = withExpiry(ms);
        EXPECT_EQ(item->getExpiryDateText(), "vĩnh viễn") << ms;
        EXPECT_EQ(item->getRemainingTimeText(), "vĩnh viễn") << ms;
    }
}

// The largest unit that fits divides the value and the rest is dropped. 2'591'999'999 ms is one
// short of 30 days, so it gives 4 weeks; one ms more gives a month. Months are the top unit, hence
// 13 of them, and less than a minute gives an empty text.
TEST_F(ItemTest, RemainingTimeTakesTheLargestWholeUnit) {
    const struct {
        long ms;
        const char* text;
    } cases[] = {
        {59'999, ""},
        {60'000, "1 phút"},
        {3'600'000, "1 giờ"},
        {86'400'000L * 6 + 1, "6 ngày"},
        {2'591'999'999L, "4 tuần"},
        {2'592'000'000L, "1 tháng"},
        {2'592'000'000L * 13, "13 tháng"},
    };
    for (const auto& c : cases) EXPECT_EQ(withExpiry(c.ms)->getRemainingTimeText(), c.text) << c.ms;
    // The text follows the language set at the time of the call. The unit has no plural form, so
    // two hours read "2 hour".
    mResources::setLanguage(mResources::ENGLISH, false);
    EXPECT_EQ(withExpiry(2 * 3'600'000)->getRemainingTimeText(), "2 hour");
}

TEST_F(ItemTest, ExpiryDateIsLocalTimeWithoutLeadingZeros) {
    // In a POSIX zone string the number is what is added to local time to reach UTC, so -7 lies
    // east. tzset makes the C library take up the changed variable, and the setting outlives this
    // test.
    setenv("TZ", "ICT-7", 1);  // seven hours ahead of UTC, no summer time
    tzset();
    EXPECT_EQ(withExpiry(1709597340000L)->getExpiryDateText(), "5/3/2024 7h9'");  // 00:09 UTC
    // Seventeen hours later it is 17:09 UTC, still the 5th, but 0:09 on the 6th in the local zone,
    // so the date has to be taken from local time as well as the hour.
    EXPECT_EQ(withExpiry(1709597340000L + 17 * 3'600'000)->getExpiryDateText(), "6/3/2024 0h9'");
}

// The levels sit on both sides of the steps: 19 gives 4 and 20 gives 8, 39 gives 8 and 40 gives
// 12, 59 gives 14 and 60 gives 16. The lowest band starts at 1, so level 0 and negative levels get
// 16 and not 4.
TEST_F(ItemTest, MaximumUpgradeFollowsTheTemplateLevel) {
    const struct {
        int level, max;
    } cases[] = {{0, 16}, {1, 4}, {19, 4}, {20, 8}, {25, 8}, {39, 8}, {40, 12}, {50, 14}, {59, 14}, {60, 16}, {-3, 16}};
    for (auto c : cases) {
        const auto item = makeItem(addTemplate(2, 1, static_cast<sbyte>(c.level)), 3, 0);
        EXPECT_EQ(item->getMaxUpgrade(), c.max) << c.level;
        item->upgrade = c.max;
        EXPECT_TRUE(item->isMaxUpgrade()) << c.level;
        item->upgrade = c.max - 1;
        EXPECT_FALSE(item->isMaxUpgrade()) << c.level;
    }
}

TEST_F(ItemTest, UpgradeTextByTypeLevelAndUpgrade) {
    // Type 12 has its own line whatever its level and upgrade. For type 1 an upgrade above 0 gives
    // nullopt, which is no line rather than an empty one; at upgrade 0, level 10 reads as not yet
    // upgraded and level 9 as not upgradable. Type 10 is not upgradable even at level 30.
    const struct {
        int type, level, upgrade;
        std::optional<std::string> text;
    } cases[] = {
        {12, 50, 0, "Dùng vật phẩm đặc biệt để nâng cấp"},
        {12, 1, 7, "Dùng vật phẩm đặc biệt để nâng cấp"},
        {1, 10, 3, std::nullopt},  // upgraded weapon: no line
        {1, 10, 0, "Chưa nâng cấp"},
        {1, 9, 0, "Không thể nâng cấp"},
        {10, 30, 0, "Không thể nâng cấp"},
    };
    for (const auto& c : cases) {
        auto item = makeItem(addTemplate(3, static_cast<sbyte>(c.type), static_cast<sbyte>(c.level)), 3, 0);
        item->upgrade = c.upgrade;
        EXPECT_EQ(item->getUpgradeText(), c.text) << c.type << " " << c.level << " " << c.upgrade;
    }
}

TEST_F(ItemTest, TypePredicatesAndListKinds) {
    auto item = makeItem(addTemplate(4, 1), 3, 0);
    EXPECT_TRUE(item->isWeapon());
    EXPECT_TRUE(item->isEquipment());
    // The predicates read the type through the template at every call, so writing to the template
    // changes the kind of this same item.
    item->template_->type = -1;  // 255 unsigned: not equipment
    EXPECT_FALSE(item->isEquipment());
    item->template_->type = 15;
    EXPECT_TRUE(item->isEquipment());
    // Even types from 0 to 8 are armour and odd ones from 3 to 9 jewellery. Type 1, the weapon, is
    // the odd number left out.
    for (int t : {0, 2, 4, 6, 8}) {
        item->template_->type = static_cast<sbyte>(t);
        EXPECT_TRUE(item->isArmour() && !item->isJewellery()) << t;
    }
    for (int t : {3, 5, 7, 9}) {
        item->template_->type = static_cast<sbyte>(t);
        EXPECT_TRUE(item->isJewellery() && !item->isArmour()) << t;
    }
    item->template_->type = 33;
    EXPECT_TRUE(item->isType29To33());
    item->template_->type = 34;
    EXPECT_TRUE(item->isType34() && !item->isType29To33());

    // Each shop kind here also shows option ranges, but 14, 15 and 32 show ranges without being
    // shop lists, so one predicate cannot replace the other. 35 lies just past the last shop kind
    // and has none of the three.
    const struct {
        int kind;
        bool own, shop, range;
    } kinds[] = {{3, true, false, false},  {39, true, false, false}, {2, false, true, true},
                 {14, false, false, true}, {15, false, false, true}, {29, false, true, true},
                 {32, false, false, true}, {34, false, true, true},  {35, false, false, false}};
    for (auto k : kinds) {
        item->listKind = k.kind;
        EXPECT_EQ(item->isOwnItem(), k.own) << k.kind;
        EXPECT_EQ(item->isShopListItem(), k.shop) << k.kind;
        EXPECT_EQ(item->showsOptionRange(), k.range) << k.kind;
    }
}

// A default item has a null template_. Even clearExpiry throws, since it has to know the type
// before it may reset the time.
TEST_F(ItemTest, AnItemWithoutTemplateThrowsFromWhatReadsTheTemplate) {
    Item item;
    item.listKind = 34;
    EXPECT_THROW(item.isWeapon(), std::logic_error);
    EXPECT_THROW(item.isEquipment(), std::logic_error);
    EXPECT_THROW(item.getMaxUpgrade(), std::logic_error);
    EXPECT_THROW(item.getUpgradeText(), std::logic_error);
    EXPECT_THROW(item.clearExpiry(), std::logic_error);
    EXPECT_TRUE(item.isClanShopItem());  // the list kind needs no template
    // These two read the item's own fields: a missing option list counts as having no option 155,
    // and a new item starts unlocked.
    EXPECT_FALSE(item.hasOption155());
    EXPECT_EQ(item.getLockText(), "Không khóa");
}

TEST_F(ItemTest, ClearExpiryKeepsTheMountsExpiry) {
    auto item = withExpiry(5000);
    item->clearExpiry();
    EXPECT_EQ(item->expiryTime, 0);
    // Type 30 keeps its time, while the type 1 item above drops to 0, which the texts show as
    // forever.
    item = makeItem(addTemplate(5, 30), 3, 0);
    item->expiryTime = 5000;
    item->clearExpiry();
    EXPECT_EQ(item->expiryTime, 5000);
}

TEST_F(ItemTest, UpgradedCopyMovesTheUpgradableOptions) {
    auto item = makeItem(addTemplate(6, 1, 30), 3, 0);
    item->upgrade = 2;
    // An upgradable option moves by its step times the difference in levels. From 2 to 4, option 6
    // gains 2 * 15 and goes from 100 to 130, and option 16 gains 2 * 3 and goes from 10 to 16.
    // Option 30 has no step and stays at 7.
    setOptions(*item, {{6, 100}, {16, 10}, {30, 7}});
    const auto copy = item->cloneUpgraded(4);
    EXPECT_TRUE(copy->locked);
    EXPECT_EQ(copy->upgrade, 4);
    ASSERT_TRUE(copy->options);
    std::vector<int> params;
    for (const auto& o : *copy->options) params.push_back(o.param);
    EXPECT_EQ(params, (std::vector<int>{130, 16, 7}));
    EXPECT_EQ(item->options->get(0).param, 100);  // the original keeps its values
    EXPECT_FALSE(item->locked);

    // A difference of 0 leaves the values alone, yet the copy is still locked.
    const auto same = item->cloneUpgraded(2);
    EXPECT_TRUE(same->locked);
    EXPECT_EQ(same->options->get(0).param, 100);

    // Every factor, downwards too.
    setOptions(*item, {{7, 0}, {8, 0}, {19, 0}, {10, 0}, {20, 0}, {21, 0}, {26, 0}, {5, 0}, {27, 0}});
    item->upgrade = 16;
    params.clear();
    const auto down = item->cloneUpgraded(0);
    for (const auto& o : *down->options) params.push_back(o.param);
    // Sixteen levels down from 0 gives -16 * 15, -16 * 10, -16 * 5 and -16 * 150; options 5 and 27
    // do not move. Results are not held at 0.
    EXPECT_EQ(params, (std::vector<int>{-240, -160, -160, -80, -80, -2400, -2400, 0, 0}));
}

TEST_F(ItemTest, CloneCopiesOptionsFreshAndLeavesThePaintBehind) {
    auto item = makeItem(addTemplate(7, 2), 4, 9, 3);
    item->upgrade = 5;
    item->expiryTime = 77;
    item->expires = true;
    item->iconFrame = 2;
    item->effectPaint = std::make_shared<EffectCharPaint>();
    item->image = std::make_shared<Image>();
    EXPECT_FALSE(item->clone()->options);  // none stays none

    item->options = MyVector<ItemOption>();
    auto copy = item->clone();
    ASSERT_TRUE(copy->options);  // empty stays empty
    EXPECT_TRUE(copy->options->empty());

    setOptions(*item, {{3, 40}});
    // Set to 1 so that the 0 expected in the copy shows that this flag is not carried over with
    // the id and value.
    item->options->raw()[0].isActive = 1;
    copy = item->clone();
    EXPECT_EQ(copy->template_, item->template_);
    EXPECT_EQ(copy->listKind, 4);
    EXPECT_EQ(copy->listIndex, 9);
    EXPECT_EQ(copy->quantity, 3);
    EXPECT_EQ(copy->upgrade, 5);
    EXPECT_EQ(copy->expiryTime, 77);
    EXPECT_TRUE(copy->expires);
    EXPECT_EQ(copy->iconFrame, 0);
    EXPECT_FALSE(copy->effectPaint);
    EXPECT_FALSE(copy->image);
    EXPECT_EQ(copy->options->get(0).param, 40);
    EXPECT_EQ(copy->options->get(0).template_, item->options->get(0).template_);
    EXPECT_EQ(copy->options->get(0).isActive, 0);
    // Writing to the copy must not reach the original: the lists are separate, though both options
    // point to the same template.
    copy->options->raw()[0].param = 1;
    EXPECT_EQ(item->options->get(0).param, 40);
}

// A range ends at the option's value and its width depends on the option: 50 values for option 0
// (51-100), 10 for option 7, 5 for option 3 and 3 for option 16. Option 30 has no range.
TEST_F(ItemTest, OptionTexts) {
    EXPECT_EQ(ItemOption(0, 100).getShopOptionString(), "O0 100 (51-100)");
    EXPECT_EQ(ItemOption(16, 10).getShopOptionString(), "O16 10 (8-10)");
    EXPECT_EQ(ItemOption(30, 7).getShopOptionString(), "O30 7");
    EXPECT_EQ(ItemOption(7, 20).getShopOptionString(), "O7 20 (11-20)");
    EXPECT_EQ(ItemOption(3, 20).getShopOptionString(), "O3 20 (16-20)");
    EXPECT_EQ(ItemOption(9, 150).getShopOptionString(), "O9 150 (141-150)");  // no hundredths here
    EXPECT_EQ(ItemOption(9, 150).getOptionString(), "O9 1.5");
    EXPECT_EQ(ItemOption(9, 150).getPlainOptionString(), "O9 150");
    EXPECT_EQ(ItemOption(8, 150).getOptionString(), "O8 150");
    GameScr::itemOptionTemplates.get(1)->name = "# and #";
    EXPECT_EQ(ItemOption(1, 5).getPlainOptionString(), "5 and 5");
    // An unknown id already throws in the constructor. A default option can be built without a
    // template and throws only when its text is asked for.
    EXPECT_THROW(ItemOption(40, 1), std::out_of_range);
    EXPECT_THROW(ItemOption(-1, 1), std::out_of_range);
    EXPECT_THROW(ItemOption().getOptionString(), std::logic_error);
}

// -5 / 100 is 0 and loses the sign, so the sign has to be written apart from the digits. 105 needs
// the zero after the point, while 150 drops its last one. The magnitude of the smallest int does
// not fit an int, so negating it as an int would overflow.
TEST_F(ItemTest, HundredthsWriteTheSignOnce) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{300, "3"},    {150, "1.5"},   {125, "1.25"},  {105, "1.05"},     {5, "0.05"},
                 {0, "0"},      {-150, "-1.5"}, {-5, "-0.05"},  {-300, "-3"},      {-125, "-1.25"},
                 {-2147483647 - 1, "-21474836.48"}};
    for (auto c : cases) EXPECT_EQ(ItemOption::formatHundredths(c.n), c.text) << c.n;
}

TEST_F(ItemTest, Option155) {
    auto item = makeItem(addTemplate(8, 1), 3, 0);
    // Options 154 and 155 lie beyond the forty templates of SetUp, so the table has to grow before
    // the options are set.
    addOptionTemplates(160);
    setOptions(*item, {{154, 1}});
    EXPECT_FALSE(item->hasOption155());
    // The value 0 counts as well: the presence of the id decides.
    setOptions(*item, {{154, 1}, {155, 0}});
    EXPECT_TRUE(item->hasOption155());
}

TEST_F(ItemTest, RecoveryValueIsCappedAndChecked) {
    // The stone's template id picks its value, here 20 for id 1, and the argument picks both the
    // divisor and the cap.
    GameScr::stoneLevelValues = {10, 20, 300};
    GameScr::upgradePointsWeapon = {0, 50, 40};
    GameScr::upgradeChanceCap = {90, 30, 600};
    const auto stone = makeItem(addTemplate(1, 26), 3, 0);
    EXPECT_EQ(stone->getRecoveryValue(0), 0);    // divisor 0
    EXPECT_EQ(stone->getRecoveryValue(1), 30);   // 20 * 100 / 50 = 40, capped
    EXPECT_EQ(stone->getRecoveryValue(2), 50);   // 20 * 100 / 40
    EXPECT_THROW(stone->getRecoveryValue(3), std::out_of_range);
    // Template id 3 is past the three stone values. Index 0 has the divisor 0, so the throw shows
    // that the stone's value is looked up before the result 0 is returned.
    EXPECT_THROW(makeItem(addTemplate(3, 26), 3, 0)->getRecoveryValue(0), std::out_of_range);
}

TEST_F(ItemTest, StandAndArenaEntries) {
    const ItemStands empty;
    EXPECT_EQ(empty.seller, "");
    auto item = std::make_shared<Item>();
    const ItemStands stand(item, "An", 1500);
    // The entry shares the item object and does not clone it.
    EXPECT_EQ(stand.item, item);
    EXPECT_EQ(stand.seller, "An");
    EXPECT_EQ(stand.price, 1500);
    const DunItem match(4, "Red", "Blue");
    EXPECT_EQ(match.id, 4);
    EXPECT_EQ(match.first, "Red");
    EXPECT_EQ(match.second, "Blue");
}

TEST_F(ItemTest, NineValueTemplate) {
    const ItemTemplate t(12, 5, 0, "Ring", "Shiny", 30, 401, 77, true);
    EXPECT_EQ(t.id, 12);
    EXPECT_EQ(t.type, 5);
    EXPECT_EQ(t.gender, 0);
    EXPECT_EQ(t.name, "Ring");
    EXPECT_EQ(t.description, "Shiny");
    EXPECT_EQ(t.level, 30);
    EXPECT_EQ(t.iconId, 401);
    EXPECT_EQ(t.partId, 77);
    EXPECT_TRUE(t.isStackable);
    for (int type = 24; type <= 29; ++type)
        EXPECT_EQ(ItemTemplate(1, static_cast<sbyte>(type)).isType25To28(), type >= 25 && type <= 28) << type;
    ItemTemplates::add(std::make_shared<ItemTemplate>(t));
    EXPECT_EQ(ItemTemplates::getIconId(12), 401);
    // An id without a template throws rather than returning an icon id that could pass for a real
    // one.
    EXPECT_THROW(ItemTemplates::getIconId(13), std::out_of_range);
}

}  // namespace
