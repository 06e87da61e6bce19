// The part and mount tables of the version message, the riding image lookups that read them
// (with their built-in fallbacks), the mount frames and the pose table.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <tuple>
#include <vector>

#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "actors/Part.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "support/MessageBuilder.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

// The tables are static members of CharPartInfo, so entries put there by one test would still be
// there in the next. Clearing on both sides keeps the tests independent of their order and leaves
// nothing behind for other suites.
class CharPartInfoTest : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
    void TearDown() override {
        clearAll();
        GameScr::partTable.clear();
    }
    static void clearAll() {
        for (auto* t : {&CharPartInfo::headJump, &CharPartInfo::headRide, &CharPartInfo::headDash,
                        &CharPartInfo::bodyJump, &CharPartInfo::bodyRide, &CharPartInfo::bodyDash,
                        &CharPartInfo::extraImages})
            t->clear();
        CharPartInfo::mountFrames.clear();
    }
    static void read(const MessageBuilder& b) { CharPartInfo::readData(*b.message()); }
    static std::shared_ptr<Message> cut(const MessageBuilder& b, size_t n) { return b.cutTo(n); }

    // A character on a mount of that template.
    static std::shared_ptr<Char> rider(int mount) {
        auto c = std::make_shared<Char>();
        auto t = std::make_shared<ItemTemplate>();
        t->id = static_cast<short>(mount);
        auto item = std::make_shared<Item>();
        item->template_ = t;
        // The riding lookups find the mount in slot 4 and go by its template id, so an item with
        // nothing but a template is enough.
        c->arrItemMounts[4] = item;
        return c;
    }
};

// An entry: m, key, image id, then the triples.
MessageBuilder& entry(MessageBuilder& b, int key, int image, const std::vector<std::array<int, 3>>& subs) {
    // The leading byte counts the 16-bit values that follow, not bytes or triples: key and image
    // make 2 and each triple adds 3. An entry with two triples therefore starts with 8. A triple
    // is the mount id, then dx and dy.
    b.byte(2 + 3 * static_cast<int>(subs.size())).i16(key).i16(image);
    for (const auto& s : subs) b.i16(s[0]).i16(s[1]).i16(s[2]);
    return b;
}

// Ids travel as 16-bit numbers but the tables are keyed by their decimal text, so key 30 is found
// as "30". The blocks have no markers between them; one value too many or too few would shift
// everything after it, which is why one message fills all the tables with different values.
TEST_F(CharPartInfoTest, ReadsEveryBlockIntoItsTable) {
    MessageBuilder msg(static_cast<sbyte>(-28));
    // block 1..3, one entry each; the first has a sub-entry for mount 600
    msg.byte(1);
    entry(msg, 30, 900, {{600, -4, 2}});
    entry(msg, 31, 901, {});
    entry(msg, 32, 902, {});
    msg.byte(3).i16(7).i16(70).i16(8).i16(80);  // N2 = 3 reads two pairs
    msg.byte(1);
    entry(msg, 40, 910, {});
    entry(msg, 41, 911, {{600, 1, 1}, {601, 2, 2}});
    entry(msg, 42, 912, {});
    msg.byte(1).i16(600);
    // A mount table has six rows, each with its own length byte. Row 1 gets two images, so a
    // reader that assumed one image per row would go out of step here.
    for (int row = 0; row < 6; ++row) {
        msg.byte(row == 1 ? 2 : 1);
        msg.i16(3049 + row);
        if (row == 1) msg.i16(3060);
    }
    read(msg);

    auto e = CharPartInfo::headJump.get("30");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->imageId, 900);
    ASSERT_TRUE(e->frames.get("600"));
    EXPECT_EQ(e->frames.get("600")->dx, -4);
    EXPECT_EQ(e->frames.get("600")->dy, 2);
    EXPECT_EQ(CharPartInfo::headRide.get("31")->imageId, 901);
    EXPECT_EQ(CharPartInfo::headDash.get("32")->imageId, 902);
    EXPECT_EQ(CharPartInfo::extraImages.size(), 2);
    EXPECT_EQ(CharPartInfo::extraImages.get("8")->imageId, 80);
    EXPECT_EQ(CharPartInfo::bodyJump.get("40")->imageId, 910);
    EXPECT_EQ(CharPartInfo::bodyRide.get("41")->frames.size(), 2);
    EXPECT_EQ(CharPartInfo::bodyDash.get("42")->imageId, 912);
    const auto frames = CharPartInfo::mountFrames.get("600");
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[1], (std::vector<int>{3050, 3060}));
    EXPECT_EQ(frames[5], (std::vector<int>{3054}));
}

// A mount count of zero or below must end the reading. A negative count taken as unsigned would
// instead go on into the bytes that follow, which is why real-looking data is placed there.
TEST_F(CharPartInfoTest, ShortEntriesRepeatedKeysAndNoMountTables) {
    for (int n4 : {0, -1, -128}) {
        SCOPED_TRACE(n4);
        clearAll();
        MessageBuilder msg(static_cast<sbyte>(-28));
        msg.byte(2);
        msg.byte(2).i16(5).i16(100);  // m = 2: no triples
        msg.byte(2).i16(5).i16(101);  // the same key again: the second wins
        // Each part table is filled completely before the next one starts. With a count of 2 the
        // six entries split into 5, 5 for jumping, 6, 7 for riding and 8, 9 for dashing. These
        // four fillers are needed to bring the reader to the next block.
        for (int i = 0; i < 4; ++i) msg.byte(2).i16(6 + i).i16(0);
        msg.byte(0).byte(0).byte(n4);
        msg.i16(600).byte(1).i16(1);  // never read as a mount table
        read(msg);
        EXPECT_EQ(CharPartInfo::headJump.size(), 1);
        EXPECT_EQ(CharPartInfo::headJump.get("5")->imageId, 101);
        EXPECT_EQ(CharPartInfo::headJump.get("5")->frames.size(), 0);
        EXPECT_EQ(CharPartInfo::mountFrames.size(), 0);
    }
}

// Reading a broken message never throws out to the caller here, and an entry is stored once it has
// been read whole. What came before the break stays usable.
TEST_F(CharPartInfoTest, BadLengthsAndATruncatedTailKeepWhatWasRead) {
    MessageBuilder msg(static_cast<sbyte>(-28));
    msg.byte(2);
    entry(msg, 1, 11, {});
    msg.byte(-3).i16(2).i16(12);  // a negative length ends the reading
    read(msg);
    EXPECT_EQ(CharPartInfo::headJump.size(), 1);
    EXPECT_FALSE(CharPartInfo::headJump.containsKey("2"));

    // m claims 40 values; the message ends before them
    MessageBuilder longer(static_cast<sbyte>(-28));
    longer.byte(1).byte(40).i16(3).i16(13).i16(600);
    read(longer);
    // The earlier message had left key 1 in this table. A size of 0 shows that the table is
    // emptied at the start of each message, and that the incomplete entry 3 was not added.
    EXPECT_EQ(CharPartInfo::headJump.size(), 0);

    // a tail cut inside the mount table: the part tables stay, the table is not stored
    MessageBuilder tail(static_cast<sbyte>(-28));
    tail.byte(1);
    entry(tail, 1, 11, {});
    entry(tail, 2, 12, {});
    entry(tail, 3, 13, {});
    tail.byte(0).byte(0).byte(1).i16(600).byte(3).i16(1).i16(2).i16(3).byte(100).i16(4);
    // Cutting at the full payload size keeps all of it. The break comes from the second row, which
    // claims 100 images and has one. A mount table is stored after its last row, so the finished
    // first row is dropped with it.
    CharPartInfo::readData(*cut(tail, tail.payload().size()));
    EXPECT_EQ(CharPartInfo::headDash.get("3")->imageId, 13);
    EXPECT_EQ(CharPartInfo::mountFrames.size(), 0);
    // The count byte and the first entry take 1 + 5 = 6 bytes. The remaining 3 hold the length and
    // key of the second entry, so its image id is missing.
    CharPartInfo::readData(*cut(tail, 9));  // inside the second entry
    EXPECT_EQ(CharPartInfo::headJump.size(), 1);
    EXPECT_EQ(CharPartInfo::headRide.size(), 0);
}

// Unlike the head tables, which start empty with each message, the extra images accumulate. A
// count of 2 carries one pair, in line with the count of 3 for two pairs above.
TEST_F(CharPartInfoTest, ExtraImagesAreKeptAcrossMessages) {
    MessageBuilder first(static_cast<sbyte>(-28));
    first.byte(0).byte(2).i16(7).i16(70).byte(0).byte(0);
    read(first);
    MessageBuilder second(static_cast<sbyte>(-28));
    second.byte(0).byte(2).i16(8).i16(80).byte(0).byte(0);
    read(second);
    EXPECT_EQ(CharPartInfo::extraImages.get("7")->imageId, 70);
    EXPECT_EQ(CharPartInfo::extraImages.get("8")->imageId, 80);
}

// The mount's sub-entry decides whether the server entry is used at all and supplies the offsets.
// Only after that is the image chosen: the part's third image if the part exists (777), else the
// entry's own (555). With no sub-entry, image and offsets both come from the built-in values.
TEST_F(CharPartInfoTest, HeadLookupTakesThePartsThirdImageForAServerEntry) {
    GameScr::partTable.assign(40, nullptr);
    auto part = std::make_shared<Part>(0);
    part->images[2].id = 777;
    GameScr::partTable[30] = part;
    auto e = std::make_shared<CharPartInfo>();
    e->imageId = 555;
    auto sub = std::make_shared<CharPartInfo>();
    sub->dx = -9;
    sub->dy = 3;
    e->frames.put("600", sub);
    CharPartInfo::headRide.put("30", e);
    CharPartInfo::headRide.put("31", e);
    CharPartInfo::headRide.put("32", std::make_shared<CharPartInfo>());  // no sub-entries

    auto c = rider(600);
    c->head = 30;
    EXPECT_EQ(c->getHeadImageRiding(), 777);
    EXPECT_EQ(std::tie(c->headDx, c->headDy), std::make_tuple(-9, 3));
    c->head = 31;  // no part: the entry's image
    EXPECT_EQ(c->getHeadImageRiding(), 555);
    c->head = 32;  // an entry without a sub-entry for the mount falls back
    EXPECT_EQ(c->getHeadImageRiding(), 33);
    EXPECT_EQ(std::tie(c->headDx, c->headDy), std::make_tuple(-1, -3));
    auto other = rider(601);  // no sub-entry for this mount
    other->head = 30;
    EXPECT_EQ(other->getHeadImageRiding(), 33);
}

// With the tables empty, each lookup ends in its built-in values. Two heads can share image 33 and
// still differ in offset: jumping on mount 443, head 2 has (0, -3) and head 50 has (2, -5).
TEST_F(CharPartInfoTest, BuiltInRiderImagesAndOffsets) {
    struct Case {
        int mount, status;
        bool dash;
        int head, headImage, hdx, hdy;
    };
    const Case cases[] = {
        {600, Char::STATUS_JUMP, false, 2, 33, 0, -3},  {443, Char::STATUS_JUMP, false, 2, 33, 0, -3},
        {485, Char::STATUS_JUMP, false, 2, 33, -2, -2}, {524, Char::STATUS_JUMP, false, 2, 33, -7, -4},
        {485, Char::STATUS_STAND, false, 2, 33, -1, -2}, {485, Char::STATUS_STAND, true, 2, 33, 0, -4},
        {524, Char::STATUS_JUMP, false, 11, 147, -7, -4}, {600, Char::STATUS_STAND, false, 11, 147, -2, -1},
        {524, Char::STATUS_STAND, false, 214, 2526, -6, -4}, {443, Char::STATUS_JUMP, false, 50, 33, 2, -5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.mount << " " << k.status << " " << k.head);
        auto c = rider(k.mount);
        c->status = k.status;
        c->isMountDash = k.dash;
        c->head = static_cast<short>(k.head);
        // The lookup must run before the offsets are read, because it sets headDx and headDy as a
        // side effect. The body lookup does the same with bodyDx and bodyDy.
        EXPECT_EQ(c->getHeadImageRiding(), k.headImage);
        EXPECT_EQ(std::tie(c->headDx, c->headDy), std::make_tuple(k.hdx, k.hdy));
    }
    struct BodyCase {
        int mount, status, body, image, dx, dy;
    };
    const BodyCase bodies[] = {
        {443, Char::STATUS_JUMP, 1, 13, 4, -4},  {524, Char::STATUS_JUMP, 1, 13, -8, -6},
        {600, Char::STATUS_JUMP, 1, 13, 0, 0},   {523, Char::STATUS_STAND, 3, 41, 0, -3},
        {485, Char::STATUS_STAND, 186, 2135, 0, 0}, {524, Char::STATUS_STAND, 189, 2135, -5, -2},
        {443, Char::STATUS_STAND, 1, 9, 2, -1},  {485, Char::STATUS_JUMP, 206, 2459, 0, -4},
    };
    for (const auto& k : bodies) {
        SCOPED_TRACE(::testing::Message() << k.mount << " " << k.status << " " << k.body);
        auto c = rider(k.mount);
        c->status = k.status;
        c->body = static_cast<short>(k.body);
        EXPECT_EQ(c->getBodyImageRiding(), k.image);
        EXPECT_EQ(std::tie(c->bodyDx, c->bodyDy), std::make_tuple(k.dx, k.dy));
    }
    auto c = rider(600);
    for (auto [leg, image] : {std::pair{4, 58}, {157, 1519}, {5, 26}, {99, 26}}) {
        c->leg = static_cast<short>(leg);
        EXPECT_EQ(c->getLegImageRiding(), image) << leg;
    }
    // This entry has no sub-entry for the mount and still wins over the built-in 58. For a head
    // the same entry would be passed over.
    auto legEntry = std::make_shared<CharPartInfo>();
    legEntry->imageId = 4321;
    CharPartInfo::headJump.put("4", legEntry);  // leg ids are looked up in the head-jump table
    c->leg = 4;
    EXPECT_EQ(c->getLegImageRiding(), 4321);
}

// The character holds its own copy of the rows, so a table cleared or replaced later does not
// change a mount already in use. Loading also overwrites: a mount without a table, or no mount at
// all, leaves the list empty and does not keep the built-in rows.
TEST_F(CharPartInfoTest, MountFramesAreTakenOnLoadAndKept) {
    CharPartInfo::mountFrames.put("600", {{1}, {2, 3}, {4}, {5}, {6}, {7}});
    auto c = rider(600);
    c->loadMountFrames();
    ASSERT_EQ(c->mountFrames.size(), 6u);
    EXPECT_EQ(c->mountFrames[1], (std::vector<int>{2, 3}));
    CharPartInfo::mountFrames.clear();  // a later version message
    EXPECT_EQ(c->mountFrames.size(), 6u);
    auto none = rider(601);
    none->loadMountFrames();
    EXPECT_TRUE(none->mountFrames.empty());
    auto walker = std::make_shared<Char>();
    walker->loadMountFrames();
    EXPECT_TRUE(walker->mountFrames.empty());
}

// A row is image index, dx and dy, found by pose and then by part, with the head at 0 and the body
// at 2. The last row is the one that makes pose 29 need body image 17.
TEST_F(CharPartInfoTest, PoseTableRows) {
    EXPECT_EQ(Char::partFrames[21][0], (Char::PoseRow{3, -12, 34}));
    EXPECT_EQ(Char::partFrames[21][3], (Char::PoseRow{1, -10, 46}));
    EXPECT_EQ(Char::partFrames[0][0], (Char::PoseRow{0, -10, 32}));
    EXPECT_EQ(Char::partFrames[8][2], (Char::PoseRow{0, 0, 0}));
    EXPECT_EQ(Char::partFrames[29][2], (Char::PoseRow{17, -11, 19}));
}

}  // namespace
