/*
 * Builds payloads by hand, passes them to Readmsg::readCharExtra and checks what changed on the
 * addressed character. A payload starts with a kind byte and a character id; kind 0 goes on with
 * five item slots, kind 1 with an attached monster. The character is either the own one or one
 * found in GameScr::charsInMap. Other tests cut the payload short to see which fields survive and
 * what is logged.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/RequestCapture.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "net/Readmsg.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {
constexpr int ME = 77;

// A command-117 payload after its leading -1, written by the test.
class Payload {
public:
    myWriter w;
    // Each method returns the payload itself, so a chain of calls reads in the order of the bytes.
    Payload& b(int v) { w.writeByte(v); return *this; }
    Payload& s(int v) { w.writeShort(v); return *this; }
    Payload& i(int v) { w.writeInt(v); return *this; }
    // Written as two ints, high half first, to match a big-endian long: 1700000000000 goes out as
    // 0000018B and CFE56800.
    Payload& l(long v) { w.writeInt(static_cast<int>(v >> 32)); w.writeInt(static_cast<int>(v)); return *this; }
    // An item slot: template, upgrade, expiry, extra level, then (option id, parameter) pairs.
    Payload& slot(int templateId, int upgrade, long expiry, int extra, std::vector<std::pair<int, int>> options) {
        // A slot without options takes 2 + 1 + 8 + 1 + 1 = 13 bytes, and each option adds 5. The
        // cuts in the truncation tests count on these widths.
        s(templateId).b(upgrade).l(expiry).b(extra).b(static_cast<int>(options.size()));
        for (auto [id, param] : options) b(id).i(param);
        return *this;
    }
    // Drops the last cut bytes to imitate a truncated message. The cut must not exceed the
    // payload's size, or the unsigned subtraction wraps.
    Message message(size_t cut = 0) const {
        auto data = w.getData();
        data.resize(data.size() - cut);
        return Message(Cmd::PART_IMAGE, data);
    }
};
}  // namespace

class ReadmsgTest : public ::testing::Test {
protected:
    Readmsg reader;
    std::shared_ptr<Char> me = Char::myChar();

    void SetUp() override {
        me->charId = ME;
        // The attached monster's expected place is derived from this position: same x, and y 40
        // less, 200 - 40 = 160.
        me->x = 300;
        me->y = 200;
        // Template 3 is the one the slots refer to as known; 999 is left unregistered on purpose
        // for the unknown case.
        ItemTemplates::add(std::make_shared<ItemTemplate>(3, 0));
        // The ids run past 127 so that option 200 can show whether its byte is read as unsigned.
        for (int id = 0; id < 210; ++id) {
            auto t = std::make_shared<ItemOptionTemplate>();
            t->id = id;
            GameScr::itemOptionTemplates.add(t);
        }
    }

    // The own character and the map's are the process's: the next test starts without them.
    void TearDown() override {
        GameScr::charsInMap.clear();
        Char::clearMyChar();
    }

    void read(const Payload& p, size_t cut = 0) {
        Message m = p.message(cut);
        reader.readCharExtra(m);
    }
};

TEST_F(ReadmsgTest, FiveSlotsReplaceTheExtraItems) {
    // Slot 1 is filled beforehand, so the -1 sent for it has something to remove.
    me->arrItemOther[1] = std::make_shared<Item>();
    Payload p;
    // A negative template id, -1 or -5, is the whole slot: no other fields follow, and the next
    // slot starts right after it.
    p.b(0).i(ME)
        .slot(3, 5, 1700000000000L, 2, {{200, 15}, {4, -1}})
        .s(-1)
        .slot(999, 0, 0, 0, {})
        .s(-5)
        .slot(3, 1, -1, -3, {});
    read(p);

    const auto& slots = me->arrItemOther;
    ASSERT_EQ(slots.size(), 5u);
    ASSERT_TRUE(slots[0]);
    EXPECT_EQ(slots[0]->listIndex, 0);
    EXPECT_EQ(slots[0]->listKind, 51);
    ASSERT_TRUE(slots[0]->template_);
    EXPECT_EQ(slots[0]->template_->id, 3);
    EXPECT_EQ(slots[0]->upgrade, 5);
    EXPECT_EQ(slots[0]->expiryTime, 1700000000000L);
    EXPECT_EQ(slots[0]->extraLevel, 2);
    ASSERT_EQ(slots[0]->options->size(), 2);
    EXPECT_EQ(slots[0]->options->get(0).template_->id, 200);  // the id is unsigned
    EXPECT_EQ(slots[0]->options->get(0).param, 15);
    EXPECT_EQ(slots[0]->options->get(1).param, -1);

    EXPECT_FALSE(slots[1]);  // a negative template empties the slot
    ASSERT_TRUE(slots[2]);
    // The item is still created for an unknown template; code that uses it has to expect a null
    // template_.
    EXPECT_FALSE(slots[2]->template_);  // unknown template
    EXPECT_FALSE(slots[3]);
    ASSERT_TRUE(slots[4]);
    EXPECT_EQ(slots[4]->listIndex, 4);
    EXPECT_EQ(slots[4]->extraLevel, -3);
}

TEST_F(ReadmsgTest, AllSlotsEmptyStillReplacesTheArrayOfACharacterInTheMap) {
    auto other = std::make_shared<Char>();
    other->charId = 12;
    other->arrItemOther[0] = std::make_shared<Item>();
    // The handler can find character 12 only through this list.
    GameScr::charsInMap.add(other);
    Payload p;
    p.b(0).i(12).s(-1).s(-1).s(-1).s(-1).s(-1);
    read(p);
    ASSERT_EQ(other->arrItemOther.size(), 5u);
    for (const auto& it : other->arrItemOther) EXPECT_FALSE(it);
}

TEST_F(ReadmsgTest, AttachedMonsterIsSetAndCleared) {
    Payload attach;
    // After the id come the template as a short and the boss flag as a byte.
    attach.b(1).i(ME).s(142).b(1);
    read(attach);
    ASSERT_TRUE(me->mobMe2);
    EXPECT_EQ(me->mobMe2->templateId, 142);
    EXPECT_EQ(me->mobMe2->mobId, -1);
    EXPECT_EQ(me->mobMe2->status, 5);
    EXPECT_EQ(me->mobMe2->x, 300);
    EXPECT_EQ(me->mobMe2->y, 160);
    EXPECT_TRUE(me->mobMe2->isBoss);

    // Holding the first monster keeps its memory in use, so the new one cannot get the same
    // address and the pointers can be compared.
    auto first = me->mobMe2;
    Payload again;
    again.b(1).i(ME).s(143).b(0);
    read(again);
    ASSERT_TRUE(me->mobMe2);
    EXPECT_NE(me->mobMe2, first);
    EXPECT_FALSE(me->mobMe2->isBoss);

    Payload clear;
    // Template 0 detaches the monster.
    clear.b(1).i(ME).s(0).b(0);
    read(clear);
    EXPECT_FALSE(me->mobMe2);
}

TEST_F(ReadmsgTest, AttachedMonsterAsksOnceForItsTemplateImages) {
    auto capture = std::make_shared<CapturingSession>();
    Service::getInstance().session = capture;
    // Index 142 must exist and hold a template, here one newly made without images, for the
    // request to be seen.
    Mob::arrMobTemplate.resize(150);
    Mob::arrMobTemplate[142] = std::make_shared<MobTemplate>();

    Payload attach;
    attach.b(1).i(ME).s(142).b(0);
    read(attach);
    read(attach);
    // Two attachments, one request: the second must not ask again. The payload ends in 00 8E,
    // which is 142 as a short.
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::GENERAL_SUB);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "94 00 8E");
}

TEST_F(ReadmsgTest, UnknownCharacterOrKindChangesNothing) {
    auto before = me->arrItemOther;
    Payload stranger;
    // Id 78 is neither the own character nor one in the map. The second payload has a valid id but
    // a kind other than 0 and 1.
    stranger.b(0).i(ME + 1).s(-1).s(-1).s(-1).s(-1).s(-1);
    read(stranger);
    Payload kind2;
    kind2.b(2).i(ME).s(-1).s(-1).s(-1).s(-1).s(-1);
    read(kind2);
    EXPECT_EQ(me->arrItemOther, before);
}

TEST_F(ReadmsgTest, TruncatedPayloadKeepsWhatWasRead) {
    Payload p;
    p.b(0).i(ME).slot(3, 5, 0, 2, {}).slot(3, 6, 1234, 0, {});
    // Five bytes off the end remove the option count, the extra level and three of the expiry's
    // eight bytes. The item is already in its slot by then, so upgrade 6 stays and the expiry
    // keeps its 0.
    read(p, 5);  // the second slot's expiry is cut short
    ASSERT_TRUE(me->arrItemOther[0]);
    EXPECT_EQ(me->arrItemOther[0]->upgrade, 5);
    ASSERT_TRUE(me->arrItemOther[1]);
    EXPECT_EQ(me->arrItemOther[1]->upgrade, 6);
    EXPECT_EQ(me->arrItemOther[1]->expiryTime, 0);
    EXPECT_FALSE(me->arrItemOther[2]);

    Payload shortMob;
    shortMob.b(1).i(ME).b(0);  // a template id cut in half
    read(shortMob);
    EXPECT_FALSE(me->mobMe2);
}

// A failure inside a handler leaves one warning line that names the handler and its reason,
// never the bytes of the message.
TEST_F(ReadmsgTest, FailureLeavesOneWarningLineWithoutThePayload) {
    LogCapture log("readmsg-failure");
    // At this threshold an extra info line would be captured too and break the count of one.
    platform::setLogThreshold(platform::LogLevel::Info);
    Payload p;
    // The values are easy to recognise in a log: the expiry's bytes spell ABCDEFGH, and the
    // upgrade is 5A.
    p.b(0).i(ME).slot(3, 0x5A, 0x4142434445464748L, 0x7E, {});
    read(p, 3);  // the expiry is cut short
    std::istringstream lines(log.text());
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_EQ(all.size(), 1u) << log.text();
    const std::string& line = all[0];
    EXPECT_EQ(line.rfind("WARN ", 0), 0u) << line;
    EXPECT_NE(line.find("loi tai readCharSlots read past the end"), std::string::npos) << line;
    auto bytes = p.w.getData();
    // The first eight bytes are kind, id, template and upgrade: 1 + 4 + 2 + 1.
    bytes.resize(8);
    EXPECT_EQ(line.find(hex(bytes)), std::string::npos) << line;
    EXPECT_EQ(line.find("ABCDE"), std::string::npos) << line;  // the expiry's bytes as text
    EXPECT_EQ(line.find("5A 00"), std::string::npos) << line;
}
