/*
 * Feeds hand-built messages to the controller through the dispatch fixture and judges each one by
 * what it leaves behind: the world snapshot, the stored records, the open dialog, the sent
 * messages and the guard's log lines. A message that runs out of bytes costs one guard line and
 * keeps whatever was applied before the failing read, while the next message is handled as usual.
 * The guard lines pile up over a test, so checks compare totals or growth. Picture decoding and
 * the ReadCheck functions are called directly, with no message in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/RMS.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "platform/KeyValueStore.h"
#include "platform/Texture.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/Command.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace {

using FrameTest = DispatchFixture;

// The snapshot is taken once, before the first message, so a change that builds up slowly over the
// 25 codes times 6 payloads is caught as well as one made by a single message.
TEST_F(FrameTest, CodesWithoutAHandlerChangeNothingWhateverTheirPayload) {
    const std::vector<int> codes = {127, -31, -128, -27, -17, -9, 12, 24, 28, 29, 32, 35, 41,
                                    44, 56, 73, 74, 80, 81, 105, 110, 111, 113, 115, 120};
    // Every bit is set, so a signed byte, short or int read from here gives -1, a value that a
    // handler using it as a count or index would trip over.
    std::vector<sbyte> ff(64, -1);
    // Payloads that would do something under a handled code: a message box's text, an account
    // record, a character list, a data-version check.
    const std::vector<std::vector<sbyte>> payloads = {
        {}, ff, MessageBuilder(0).utf("text").payload(), MessageBuilder(0).utf("acc").utf("pw").payload(),
        MessageBuilder(0, Cmd::GeneralSub::SELECT_CHAR).byte(0).payload(),
        MessageBuilder(0, Cmd::GeneralSub::DATA_VERSIONS).byte(3).byte(3).byte(3).byte(3).payload()};
    const std::string before = WorldFixture::snapshot();
    for (int code : codes)
        for (const auto& payload : payloads) {
            SCOPED_TRACE(code);
            receive(static_cast<sbyte>(code), payload);
            // ASSERT stops at the first difference. Later messages would otherwise all fail
            // against the same snapshot and hide which code caused the change.
            ASSERT_EQ(WorldFixture::snapshot(), before);
        }
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(guardLines().empty());
}

// Each handler given nothing after its command (and sub-command): those that begin with a
// wider field are dropped with one line; those that begin with bytes run with zeros.
TEST_F(FrameTest, AnEmptyPayloadIsDroppedOrAppliedWithZeros) {
    // One message and the outcome expected of it. The payload starts with the sub-command byte
    // where the command has one.
    struct Case {
        sbyte command;
        std::vector<sbyte> payload;
        // True when the first read needs more bytes than are left, which adds one guard line.
        // False when the message runs to its end without one.
        bool dropped;
    };
    // All cases run in this order against one world with no reset between them. CLEAR_GAME_DATA
    // has to stay ahead of UPDATE_SKILL, because the check after the loop expects the skill record
    // that UPDATE_SKILL stores.
    std::vector<Case> cases = {
        {Cmd::CHAR_SUB, {}, false},          // sub-command 0: none
        {Cmd::ACCOUNT_SUB, {}, false},       // sub-command 0: none
        {Cmd::GENERAL_SUB, {}, false},       // sub-command 0: outside the table
        {Cmd::In::MESSAGE_BOX, {}, true},
        {Cmd::In::MAP_DECORATIONS, {}, false},  // a first byte of 0: no character extras
        {Cmd::In::ACCOUNT_RECORD, {}, true},
        {Cmd::ACCOUNT_SUB, {static_cast<sbyte>(Cmd::AccountSub::CLEAR_GAME_DATA)}, false},
        {Cmd::ACCOUNT_SUB, {static_cast<sbyte>(Cmd::AccountSub::SMS_INFO)}, true},
        {Cmd::GENERAL_SUB, {static_cast<sbyte>(Cmd::GeneralSub::SELECT_CHAR)}, false},  // no characters
        {Cmd::GENERAL_SUB, {static_cast<sbyte>(Cmd::GeneralSub::DATA_VERSIONS)}, false},  // versions 0
        {Cmd::GENERAL_SUB, {static_cast<sbyte>(Cmd::GeneralSub::UPDATE_DATA)}, true},     // the first table length
        {Cmd::GENERAL_SUB, {static_cast<sbyte>(Cmd::GeneralSub::UPDATE_MAP)}, true},  // the monster count
        {Cmd::GENERAL_SUB, {static_cast<sbyte>(Cmd::GeneralSub::UPDATE_SKILL)}, false},  // no classes
        {Cmd::GENERAL_SUB, {static_cast<sbyte>(Cmd::GeneralSub::UPDATE_ITEM)}, true},  // the template count
        {Cmd::GENERAL_SUB, {static_cast<sbyte>(Cmd::GeneralSub::REQUEST_MOB_IMAGE)}, true},
        // chat lines, notices and ground items begin with a text, an int or a short; the drop
        // of a bag item reads slot 0 first
        {Cmd::In::SERVER_NOTICE, {}, true},
        {Cmd::In::PERSONAL_NOTICE, {}, true},
        {Cmd::CHAT_PUBLIC, {}, true},
        {Cmd::CHAT_PRIVATE, {}, true},
        {Cmd::CHAT_GLOBAL, {}, true},
        {Cmd::CHAT_PARTY, {}, true},
        {Cmd::CHAT_CLAN, {}, true},
        {Cmd::In::ITEM_REMOVED, {}, true},
        {Cmd::In::ITEM_PICKED_UP, {}, true},
        {Cmd::In::ITEM_PICKED_BY_OTHER, {}, true},
        {Cmd::In::ITEM_DROPPED, {}, true},
        {Cmd::In::ITEM_DROPPED_BY_OTHER, {}, true},
        {Cmd::In::ITEM_WITH_PICTURE, {}, true},
        // monster 0 is in the map: its first int is missing
        {Cmd::In::MOB_ATTACKS_ME, {}, true},
        {Cmd::In::MOB_ATTACKS_CHAR, {}, true},
        {Cmd::In::MOB_HIT, {}, true},
        {Cmd::In::MOB_DIES, {}, true},
        {Cmd::In::MOB_RESPAWN, {}, true},
        // ---- account records, own numbers, own skills and characters' looks: the mode byte
        // reads 0, the sorts read nothing, a bag of size 0 would shrink, slot 0 of the body and
        // box exists; the rest begin with a wider field
        {Cmd::In::REGISTER_AND_MARQUEE, {}, false},
        {Cmd::CHAR_SUB, {static_cast<sbyte>(Cmd::CharSub::BAG_SORT)}, false},
        {Cmd::CHAR_SUB, {static_cast<sbyte>(Cmd::CharSub::BOX_SORT)}, false},
        {Cmd::CHAR_SUB, {static_cast<sbyte>(Cmd::CharSub::BAG_EXPANDED)}, true},
        {Cmd::CHAR_SUB, {static_cast<sbyte>(Cmd::CharSub::ME_PK_POINT)}, false},
        {Cmd::CHAR_SUB, {static_cast<sbyte>(Cmd::CharSub::BODY_SLOT_EMPTIED)}, false},
        {Cmd::CHAR_SUB, {static_cast<sbyte>(Cmd::CharSub::BOX_SLOT_EMPTIED)}, false},
    };
    // These sub-commands share one expectation, so they are listed by name and turned into cases
    // whose payload is the sub-command byte alone.
    for (Cmd::CharSub sub :
         {Cmd::CharSub::ME_CLASS_RESET, Cmd::CharSub::ME_EXP_POINTS, Cmd::CharSub::ME_MONEY_HP_MP, Cmd::CharSub::ME_HP,
          Cmd::CharSub::ME_MP, Cmd::CharSub::ADD_POINT, Cmd::CharSub::STORE_COINS, Cmd::CharSub::WITHDRAW_COINS,
          Cmd::CharSub::ME_LUONG, Cmd::CharSub::LUONG_RECEIVED, Cmd::CharSub::ME_LOAD_SKILL,
          Cmd::CharSub::SKILL_LEARNT, Cmd::CharSub::LOAD_RECORD, Cmd::CharSub::CHAR_HP_LEVEL, Cmd::CharSub::CHAR_INFO,
          Cmd::CharSub::CHAR_HP, Cmd::CharSub::CHAR_WEAPON, Cmd::CharSub::CHAR_BODY, Cmd::CharSub::CHAR_LEG,
          Cmd::CharSub::CHAR_REGEN, Cmd::CharSub::CHAR_HP_ONLY, Cmd::CharSub::CHAR_REVIVE, Cmd::CharSub::CHAR_PK_TYPE,
          Cmd::CharSub::CHAR_HEAD, Cmd::CharSub::CLAN_INVITE_ACCEPT, Cmd::CharSub::CHAR_HP_MAX,
          Cmd::CharSub::CHAR_HP_EXTRA, Cmd::CharSub::CHAR_ACCESSORY, Cmd::CharSub::CHAR_MOUNTS, Cmd::CharSub::ME_PET,
          Cmd::CharSub::CHAR_PET})
        cases.push_back({Cmd::CHAR_SUB, {static_cast<sbyte>(sub)}, true});
    // Guard lines counted up to the previous case.
    size_t lines = 0;
    for (const auto& c : cases) {
        // Shows command/sub-command on a failure, with 0 standing in when there is no sub-command
        // byte.
        SCOPED_TRACE(std::to_string(c.command) + "/" + std::to_string(c.payload.empty() ? 0 : c.payload[0]));
        receive(c.command, c.payload);
        const auto now = guardLines();
        // Only the growth counts: with 5 lines so far, a dropped message must bring the total to 6
        // and any other must leave it at 5.
        EXPECT_EQ(now.size(), lines + (c.dropped ? 1 : 0));
        // Taken from the real total and not from the expected one, so a wrong case fails alone and
        // does not shift the cases after it.
        lines = now.size();
    }
    // Applied and stored with a version of 0.
    EXPECT_TRUE(platform::store().contains("skill"));
    // One stored zero byte is not the same as a missing record, so this also proves that the
    // version was written.
    EXPECT_EQ(RMS::loadData("skillVersion"), RMS::Bytes{0});
}

// The handler stores the name before it reads the password. Cutting the message between the two
// shows that nothing is rolled back, and the message box that follows shows that the failure does
// not reach the next message.
TEST_F(FrameTest, AMessageThatFailsHalfwayKeepsWhatItAppliedAndTheNextOneIsHandled) {
    // A known value, so that an assignment made from the name alone would show.
    SelectServerScr::account = "before";
    const MessageBuilder record = MessageBuilder(Cmd::In::ACCOUNT_RECORD).utf("hero").utf("secret-pw");
    // A text is a two-byte length followed by its letters, so 2 + 4 bytes end exactly after "hero"
    // and the read of the password's length is the one that fails.
    receive(record.cutTo(2 + 4));  // the account name only
    EXPECT_EQ(RMS::loadString("acc"), "hero");
    EXPECT_EQ(RMS::loadPassword("pass"), "");
    EXPECT_EQ(SelectServerScr::account, "before");
    ASSERT_EQ(guardLines().size(), 1u);
    // The log gives the command as a decimal number.
    EXPECT_NE(guardLines()[0].find("command 118"), std::string::npos);
    EXPECT_EQ(guardLines()[0].find("hero"), std::string::npos);  // no payload in the log

    receive(MessageBuilder(Cmd::In::MESSAGE_BOX).utf("Welcome back").message());
    // Compares the object and not its text: the shared message dialog itself must be the open one.
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{"Welcome back"});
    // Still the one line from the cut message, so the complete one added none.
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(FrameTest, AFailedEnvelopeNamesItsSubCommand) {
    // SMS_INFO carries two texts. Only the first is given, so the failure comes after "8079" has
    // been read and could have reached the log.
    receive(MessageBuilder(Cmd::ACCOUNT_SUB, Cmd::AccountSub::SMS_INFO).utf("8079").message());
    ASSERT_EQ(guardLines().size(), 1u);
    // The colon belongs to the pattern: it makes sure the sub-command number ends there and is not
    // the start of a longer one.
    EXPECT_NE(guardLines()[0].find("command -29/-124:"), std::string::npos);
    EXPECT_EQ(guardLines()[0].find("8079"), std::string::npos);
}

TEST_F(FrameTest, AccountSubCommandsClearTheCacheOrShowTheRecoveryMessage) {
    RMS::saveData("map", {1, 2});
    RMS::saveData("mapVersion", {1});
    // An account record next to the cached map, to show that clearing the game data spares it.
    RMS::saveString("acc", "hero");
    receive(MessageBuilder(Cmd::ACCOUNT_SUB, Cmd::AccountSub::CLEAR_GAME_DATA).message());
    EXPECT_FALSE(RMS::loadData("map"));
    EXPECT_FALSE(RMS::loadData("mapVersion"));
    EXPECT_EQ(RMS::loadString("acc"), "hero");

    // The prefix is put in front of the second text of the message, so "MK hero" is shown as
    // "Compose: MK hero".
    GameMidlet::smsPrefix = "Compose: ";
    receive(MessageBuilder(Cmd::ACCOUNT_SUB, Cmd::AccountSub::SMS_INFO).utf("8079").utf("MK hero").message());
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    std::string text;
    // The separator after each line means the search below matches only if prefix and text stand
    // together on one line.
    for (const auto& line : GameCanvas::msgDlg->lines) text += line + "|";
    EXPECT_NE(text.find("Compose: MK hero"), std::string::npos);
    EXPECT_NE(text.find("8079"), std::string::npos);
    // The prefix is static and outlives the test, so it is emptied for the tests that follow.
    GameMidlet::smsPrefix.clear();
}

TEST_F(FrameTest, AConnectionFailureReplacesTheOpenDialogAndOkLeadsToTheServers) {
    GameCanvas::showOkDialog("Loading the world");
    // The call only leaves a note of the failure. The dialog is exchanged by the next canvas
    // update, which is why the old text is checked in between.
    Controller::getInstance()->connectionFailed();
    EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{"Loading the world"});  // not before the update
    canvas->update();
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    std::string text;
    // The dialog holds its text split into lines. Joining them with single spaces gives back the
    // full sentence to compare with the resource.
    for (const auto& line : GameCanvas::msgDlg->lines) text += (text.empty() ? "" : " ") + line;
    EXPECT_EQ(text, mResources::serverBusy);
    ASSERT_TRUE(GameCanvas::msgDlg->center);
    // Runs the OK command as a key press would: it closes the dialog and opens the server list.
    GameCanvas::msgDlg->center->execute();
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));
}

// Encodes a one-coloured picture of the given size as PNG and returns it in the signed bytes that
// messages carry, so file bytes above 127 turn negative. The encoder's result is used unchecked,
// so the size must be one it can encode.
std::vector<sbyte> png(int w, int h) {
    const auto bytes = *platform::Texture::create(w, h, 0xFF336699)->encodePng();
    return std::vector<sbyte>(bytes.begin(), bytes.end());
}

TEST_F(FrameTest, CreateImageGivesNoneForAnythingButAPictureOfAnAllowedSize) {
    EXPECT_FALSE(Controller::createImage({}));
    EXPECT_FALSE(Controller::createImage({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    auto cut = png(3, 2);
    // The start of the file is intact and the rest is gone, so a check of the signature alone
    // would let it through.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(Controller::createImage(cut));
    // A picture whose header gives a side of kMaxSide + 1.
    auto huge = png(3, 2);
    const int side = Image::kMaxSide + 1;
    // In a PNG the width stands at offset 16, after the 8-byte signature and the length and type
    // of the first chunk, 4 bytes each. It is stored high byte first: i = 0 shifts by 24 and i = 3
    // by 0.
    for (int i = 0; i < 4; ++i) huge[16 + i] = static_cast<sbyte>(side >> (24 - 8 * i));
    EXPECT_FALSE(Controller::createImage(huge));

    const auto img = Controller::createImage(png(3, 2));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 3);
    EXPECT_EQ(img->h, 2);
}

// ---------------------------------------------------------------- checked reading

TEST(ReadCheckTest, ACountTheBytesLeftCannotHoldIsRefused) {
    // Seven bytes left to read. The byte values play no part, only how many remain.
    myReader r(std::vector<sbyte>(7, 1));
    EXPECT_THROW(ReadCheck::count(r, 2147483647, 1, "n"), ReadFailure);
    // In 32-bit arithmetic 2147483647 * 12 wraps to -12, which would pass as fitting into 7 bytes.
    // The check has to hold for products beyond the int range.
    EXPECT_THROW(ReadCheck::count(r, 2147483647, 12, "n"), ReadFailure);
    EXPECT_THROW(ReadCheck::count(r, -1, 1, "n"), ReadFailure);
    EXPECT_THROW(ReadCheck::count(r, 2, 4, "n"), ReadFailure);  // 8 bytes of entries, 7 left
    EXPECT_EQ(ReadCheck::count(r, 7, 1, "n"), 7);
    EXPECT_EQ(ReadCheck::count(r, 7, 0, "n"), 7);  // an entry takes a byte at least
    // Takes two of the seven bytes. The limits that follow are therefore 5, which shows that the
    // check uses what is left and not the full length.
    r.readShort();
    EXPECT_THROW(ReadCheck::length(r, 6, "bytes"), ReadFailure);
    EXPECT_EQ(ReadCheck::length(r, 5, "bytes"), 5);
    // Zero entries are valid whatever the size of an entry.
    EXPECT_EQ(ReadCheck::count(r, 0, 4, "n"), 0);
}

TEST(ReadCheckTest, PaddedCountsIndexesIdsAndNumbersAreChecked) {
    EXPECT_EQ(ReadCheck::padded(ReadCheck::kMaxPadded, "n"), 32767);
    EXPECT_THROW(ReadCheck::padded(ReadCheck::kMaxPadded + 1, "n"), ReadFailure);
    EXPECT_THROW(ReadCheck::padded(-1, "n"), ReadFailure);
    // The third argument replaces the default limit: 300 would fit below 32767 but not below 255.
    EXPECT_THROW(ReadCheck::padded(300, "n", 255), ReadFailure);

    std::vector<int> table{4, 5, 6};
    EXPECT_EQ(ReadCheck::at(table, 2, "table"), 6);
    EXPECT_THROW(ReadCheck::at(table, 3, "table"), ReadFailure);
    // A negative index has to be refused before it is turned into an unsigned one.
    EXPECT_THROW(ReadCheck::at(table, -1, "table"), ReadFailure);

    std::shared_ptr<int> none;
    // A lookup that found nothing ends the message here, before the null pointer can be used.
    EXPECT_THROW(ReadCheck::found(none, "char"), ReadFailure);
    const auto some = std::make_shared<int>(3);
    EXPECT_EQ(*ReadCheck::found(some, "char"), 3);

    EXPECT_EQ(ReadCheck::number("42", "level"), 42);
    // The whole text has to be a number; the leading 4 is not taken on its own.
    EXPECT_THROW(ReadCheck::number("4x", "level"), ReadFailure);
}

}  // namespace
