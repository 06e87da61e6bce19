/*
 * Checks account, data and login requests byte by byte against a session that only stores what it
 * is given. The fixture connects that session to a fresh service and sets the static platform
 * values, since the client description is built from them. Most requests queue one message and are
 * covered by a table. Login queues two, so its tests look at the order and at what happens when a
 * stored record is missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/mGraphics.h"
#include "net/Message.h"
#include "net/Service.h"
#include "platform/KeyValueStore.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

// Keeps what the request sender queues.
class CapturingSession : public ISession {
public:
    // Reports no connection, yet the tests expect messages to arrive, so the sender must queue its
    // requests without asking for an open connection first.
    bool isConnected() override { return false; }
    void setHandler(std::shared_ptr<IMessageHandler>) override {}
    void connect(const std::string&, int) override {}
    // Messages are kept in the order in which they were queued, which the login test relies on.
    void sendMessage(std::shared_ptr<Message> m) override {
        std::lock_guard lock(mutex);
        sent.push_back(std::move(m));
    }
    void close() override {}
    std::mutex mutex;
    std::vector<std::shared_ptr<Message>> sent;
};

// Takes int so that a list can hold values such as 0xFF, which would not fit a signed byte inside
// braces. The cast turns 0xFF into -1, so 0x83 and -125 mean the same byte.
std::vector<sbyte> bytes(std::initializer_list<int> v) {
    std::vector<sbyte> out;
    for (int b : v) out.push_back(static_cast<sbyte>(b));
    return out;
}

// Builds the expected form of a string: its length in two bytes, high byte first, then the bytes.
// The length counts bytes, not letters, so an accented letter that takes two bytes in UTF-8 counts
// twice.
std::vector<sbyte> utf(const std::string& s) {
    std::vector<sbyte> out = {static_cast<sbyte>(s.size() >> 8), static_cast<sbyte>(s.size())};
    for (char c : s) out.push_back(static_cast<sbyte>(c));
    return out;
}

// Joins the fields in wire order, which keeps each field of a long payload readable on its own.
std::vector<sbyte> cat(std::initializer_list<std::vector<sbyte>> parts) {
    std::vector<sbyte> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class ServiceTest : public ::testing::Test {
protected:
    // The members declared below are initialised before this body runs, so the session already
    // exists here. The static values are set again for every test because some tests change them.
    ServiceTest() {
        service.session = session;
        Main::isPC = true;
        mGraphics::zoomLevel = 2;
    }
    // Shared with the service, so the tests read the very list that the service fills.
    std::shared_ptr<CapturingSession> session = std::make_shared<CapturingSession>();
    Service service;
};

struct RequestCase {
    const char* name;
    // Receives the service as an argument, so the table's lambdas need no captures.
    std::function<void(Service&)> request;
    sbyte command;
    // Includes the leading sub-command byte for requests that travel inside a shared command.
    std::vector<sbyte> payload;
};

TEST_F(ServiceTest, EveryRequestWritesItsExactPayload) {
    // These three values are read from static state by the requests themselves: the first ends up
    // in the account recovery, the other two in the location message.
    Main::IMEI = "imei-1";
    GameMidlet::longitude = "105.8";
    GameMidlet::latitude = "21.0";
    // The rows pin down how many bytes each number keeps. 70000 is 0x11170: the small image
    // request writes it in full as 00 01 11 70, while the skill effect request keeps the low two
    // bytes, 11 70. An effect of 300 keeps one byte, 300 - 256 = 44. A stored record has its data
    // length in four bytes before the data and one more byte after it, also when the data is
    // empty.
    const std::vector<RequestCase> cases = {
        {"register", [](Service& s) { s.requestRegister("ann", "pw", "0900"); }, 118,
         cat({utf("ann"), utf("pw"), utf("0900")})},
        {"forgot password", [](Service& s) { s.requestForgotPassword("ann"); }, -29, cat({bytes({-122}), utf("ann")})},
        {"recover account", [](Service& s) { s.requestRecoverAccount("ann", "x"); }, -29,
         cat({bytes({-121}), utf("ann"), utf("imei-1"), utf("x")})},
        {"set protect code", [](Service& s) { s.requestSetProtectCode(258); }, -28, bytes({-105, 0, 0, 1, 2})},
        {"enter protect code", [](Service& s) { s.requestEnterProtectCode(-1); }, -28,
         bytes({-103, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"change protect code", [](Service& s) { s.requestChangeProtectCode(1, 2); }, -28,
         bytes({-104, 0, 0, 0, 1, 0, 0, 0, 2})},
        {"cancel protect", [](Service& s) { s.requestCancelProtect(7); }, -28, bytes({-102, 0, 0, 0, 7})},
        {"select char", [](Service& s) { s.requestSelectChar("Hà"); }, -28, cat({bytes({-126}), utf("Hà")})},
        {"create char keeps low 8 bits", [](Service& s) { s.requestCreateChar("bo", 1, 258); }, -28,
         cat({bytes({-125}), utf("bo"), bytes({1, 2})})},
        {"update data", [](Service& s) { s.requestUpdateData(); }, -28, bytes({-122})},
        {"update map", [](Service& s) { s.requestUpdateMap(); }, -28, bytes({-121})},
        {"update skill", [](Service& s) { s.requestUpdateSkill(); }, -28, bytes({-120})},
        {"update item", [](Service& s) { s.requestUpdateItem(); }, -28, bytes({-119})},
        {"data loaded", [](Service& s) { s.sendDataLoaded(); }, -28, bytes({-101})},
        {"map from server", [](Service& s) { s.requestMapFromServer(200); }, -28, bytes({-109, 0xC8})},
        {"small image", [](Service& s) { s.requestSmallImage(70000); }, -28, bytes({-115, 0, 1, 0x11, 0x70})},
        {"mob image", [](Service& s) { s.requestMobImage(300); }, -28, bytes({-108, 1, 0x2C})},
        {"auto effect 300 gives 44", [](Service& s) { s.requestAutoEffect(3, 300); }, -28, bytes({122, 3, 44})},
        {"auto effect kind 4", [](Service& s) { s.requestAutoEffectKind4(9); }, -28, bytes({122, 4, 9})},
        {"location", [](Service& s) { s.sendLocation(); }, -28, cat({bytes({-59}), utf("105.8"), utf("21.0")})},
        {"card code", [](Service& s) { s.sendCardCode("serial 1"); }, -28, cat({bytes({-78}), utf("serial 1")})},
        {"save stored record", [](Service& s) { s.saveStoredRecord("OSkill", bytes({5, 6}), 1); }, -30,
         cat({bytes({-67}), utf("OSkill"), bytes({0, 0, 0, 2, 5, 6, 1})})},
        {"save empty stored record", [](Service& s) { s.saveStoredRecord("KSkill", {}, 0); }, -30,
         cat({bytes({-67}), utf("KSkill"), bytes({0, 0, 0, 0, 0})})},
        {"load stored record", [](Service& s) { s.requestStoredRecord("CSkill"); }, -30,
         cat({bytes({-65}), utf("CSkill")})},
        {"effect image", [](Service& s) { s.requestEffectImage(513); }, 125, bytes({1, 2, 1})},
        {"skill effect data", [](Service& s) { s.requestSkillEffectData(70000); }, 125, bytes({2, 0x11, 0x70})},
        {"image part", [](Service& s) { s.requestImagePart(258); }, 117, bytes({0, 2})},
        {"identity form", [](Service& s) { s.sendIdentityForm({"a", "b", "c", "d", "e", "f", "g"}); }, 123,
         cat({utf("a"), utf("b"), utf("c"), utf("d"), utf("e"), utf("f"), utf("g")})},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that the count of one below belongs to this request alone.
        session->sent.clear();
        c.request(service);
        // Stops the test when nothing was queued, because the next lines read the first message.
        ASSERT_EQ(session->sent.size(), 1u) << c.name;
        EXPECT_EQ(session->sent[0]->command, c.command) << c.name;
        EXPECT_EQ(session->sent[0]->getData(), c.payload) << c.name;
    }
}

// Every input of the description is set here, since it comes from static state that other tests
// change.
TEST_F(ServiceTest, ClientDescriptionOfAPhone) {
    Main::isPC = false;
    Main::isWp = false;
    Main::IphoneVersionApp = false;
    Main::versionIp = 7;
    mGraphics::zoomLevel = 2;
    GameCanvas::isGPRS = true;
    GameCanvas::w = 480;
    GameCanvas::h = 320;
    TField::isDirectTyping = true;
    GameCanvas::isTouch = true;
    mResources::language = mResources::ENGLISH;
    GameMidlet::provider = 0;
    GameMidlet::agent = "";
    service.sendClientInfo();
    ASSERT_EQ(session->sent.size(), 1u);
    EXPECT_EQ(session->sent[0]->command, -29);
    // The payload starts with the sub-command 0x83, which is -125, then client type 3 and zoom 2.
    // The width 480 appears as 00 00 01 E0 and the height 320 as 00 00 01 40, four bytes each.
    // After the platform text comes the phone version 7, also in four bytes.
    EXPECT_EQ(session->sent[0]->getData(),
              cat({bytes({0x83, 0x03, 0x02, 0x01, 0x00, 0x00, 0x01, 0xE0, 0x00, 0x00, 0x01, 0x40, 0x01, 0x01}),
                   utf("iphone platform xxx"), bytes({0, 0, 0, 7}),
                   bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})}));
}

// The zoom matters for the PC only, which is type 0 at zoom 1 and type 4 at zoom 2. A phone
// without a further flag is type 3 at both zoom levels, and the other two flags give 6 and 5.
TEST_F(ServiceTest, ClientTypeFollowsPlatformAndZoom) {
    struct Case {
        bool isPC, isWp, iphone;
        int zoom;
        sbyte type;
    };
    const Case cases[] = {
        {true, false, false, 1, 0}, {true, false, false, 2, 4}, {false, false, false, 2, 3},
        {false, false, false, 1, 3}, {false, true, false, 2, 6}, {false, false, true, 2, 5},
    };
    // Not zero, so that the 0 expected from the PC can be told from a version that was simply
    // passed on.
    Main::versionIp = 9;
    for (const auto& c : cases) {
        Main::isPC = c.isPC;
        Main::isWp = c.isWp;
        Main::IphoneVersionApp = c.iphone;
        mGraphics::zoomLevel = c.zoom;
        session->sent.clear();
        service.sendClientInfo();
        ASSERT_EQ(session->sent.size(), 1u);
        // Sending also stores the type in a static field, which must agree with the second byte of
        // the payload.
        EXPECT_EQ(GameMidlet::clientType, c.type);
        EXPECT_EQ(session->sent[0]->getData()[1], c.type);
        // Field 9: the PC sends 0 in place of the phone version.
        const auto data = session->sent[0]->getData();
        // The offset follows from the fields before it: 14 bytes up to the platform text, 2 for
        // its length and 19 for its characters make 35. A platform text of another length would
        // move this field.
        EXPECT_EQ(std::vector<sbyte>(data.begin() + 35, data.begin() + 39), bytes({0, 0, 0, c.isPC ? 0 : 9}));
    }
}

// The description has to be queued ahead of the login. Both use command -29, so the first payload
// byte tells them apart: -125 for the description, -127 for the login.
TEST_F(ServiceTest, LoginQueuesTheClientDescriptionThenTheLogin) {
    // The login is sent only if this record exists, and its text is part of the payload.
    RMS::saveString("random", "123456789012");
    GameMidlet::loginFlag = 3;
    service.requestLogin("-1", "guest", "2.1.8");
    ASSERT_EQ(session->sent.size(), 2u);
    EXPECT_EQ(session->sent[0]->command, -29);
    EXPECT_EQ(session->sent[0]->getData()[0], -125);
    EXPECT_EQ(session->sent[1]->command, -29);
    // After the record's text comes the login flag as a single byte, here 3, and then the closing
    // string.
    EXPECT_EQ(session->sent[1]->getData(), cat({bytes({-127}), utf("-1"), utf("guest"), utf("2.1.8"), utf(""), utf(""),
                                                utf("123456789012"), bytes({3}), utf("LOCK")}));
}

TEST_F(ServiceTest, LoginWithoutTheRandomRecordSendsOnlyTheDescription) {
    // Removed explicitly because the store is shared and another test may have left the record
    // there.
    platform::store().remove("random");
    service.requestLogin("ann", "pw", "2.1.8");
    // The description is queued before the record is looked up, so a missing record holds back the
    // login alone.
    ASSERT_EQ(session->sent.size(), 1u);
    EXPECT_EQ(session->sent[0]->getData()[0], -125);
}

// The sub-command is already in the data of a new message, before a request adds its own fields.
// That is why the map row in the table begins with -109.
TEST_F(ServiceTest, EnvelopesWriteTheirSubCommandFirst) {
    EXPECT_EQ(service.messageGeneralSub(Cmd::GeneralSub::MAP_FROM_SERVER)->getData(), bytes({-109}));
    EXPECT_EQ(Service::messageCharSub(Cmd::CharSub::ADD_POINT)->command, Cmd::CHAR_SUB);
    EXPECT_EQ(service.messageAccountSub(Cmd::AccountSub::LOGIN)->command, Cmd::ACCOUNT_SUB);
}

}  // namespace
