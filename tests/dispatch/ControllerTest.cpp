/*
 * Feeds handmade payloads to the Controller singleton and checks what login traffic leaves behind:
 * screens, dialogs, stored records, version numbers and the requests sent in reply. LoginScript
 * builds the server's side of the exchange, receive() passes it in synchronously, and
 * CapturingSession records what goes out. Much of the touched state is static, so SetUp resets the
 * tables and versions before each test and TearDown clears the tables again ahead of the base
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Part.h"
#include "dispatch/Controller.h"
#include "support/CanvasFixture.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "support/RequestCapture.h"
#include "net/myWriter.h"
#include "platform/Credentials.h"
#include "support/LoginScript.h"
#include "ui/Command.h"
#include "ui/CreateCharScr.h"
#include "ui/MsgDlg.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"

namespace {

class ControllerTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        GameScr::partTable.clear();
        SmallImage::table.reset();
        // Zero is the version of a client that has loaded nothing; the stored-blob test relies on
        // it by having the server announce 0 as well.
        GameScr::dataVersion = GameScr::mapVersion = GameScr::skillVersion = GameScr::itemVersion = 0;
        // An in-memory store keeps password writes out of the platform's own credential storage.
        platform::setCredentials(platform::makeMemoryCredentialStore());
        Service::getInstance().session = capture;
    }
    void TearDown() override {
        platform::setCredentials(nullptr);
        GameScr::partTable.clear();
        SmallImage::table.reset();
        CanvasFixture::TearDown();
    }
    void receive(sbyte command, const std::vector<sbyte>& payload) {
        Controller::getInstance()->handleMessage(std::make_shared<Message>(command, payload));
    }
    // The -28 sub-commands sent, in order.
    std::vector<int> generalSubsSent() const {
        // The sub-command is the first payload byte, so messages with an empty payload are skipped
        // before indexing.
        std::vector<int> out;
        for (const auto& m : capture->sent)
            if (m->command == -28 && !m->getData().empty()) out.push_back(m->getData()[0]);
        return out;
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    LoginScript script;
};

TEST_F(ControllerTest, CharacterListFillsTheSlotsWithTheDefaultParts) {
    // Hana's -1 parts are replaced by defaults, while Kaito sends head 23 and only the missing
    // body and leg are filled in. Level 200 does not fit a signed byte and would come out as -56
    // if read as one.
    script.characters = {{0, "Hana", "Forest", 7, 29, -1, -1, -1}, {1, "Kaito", "East", 200, -1, 23, -1, -1}};
    GameCanvas::msgDlg->showWaitDialog();
    receive(-28, script.characterListPayload());
    const auto scr = SelectCharScr::getInstance();
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(scr));
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_EQ(scr->names, (std::array<std::string, 3>{"Hana", "Kaito", ""}));
    EXPECT_EQ(scr->levels[1], 200);  // unsigned
    EXPECT_EQ(scr->fourthParts[0], 29);
    // Gender 0 gets head 15, body 10, leg 9; gender 1 keeps its head and gets body 1, leg 0.
    EXPECT_EQ((std::vector<int>{scr->headParts[0], scr->bodyParts[0], scr->legParts[0]}), (std::vector<int>{15, 10, 9}));
    EXPECT_EQ((std::vector<int>{scr->headParts[1], scr->bodyParts[1], scr->legParts[1]}), (std::vector<int>{23, 1, 0}));
}

TEST_F(ControllerTest, FourCharactersEndTheListBeforeTheScreenIsShown) {
    // There are three slots: A, B and C are stored, then the fourth entry stops the handler before
    // it switches the screen.
    for (const char* name : {"A", "B", "C", "D"}) {
        LoginScript::Character c;
        c.name = name;
        script.characters.push_back(c);
    }
    receive(-28, script.characterListPayload());
    EXPECT_EQ(GameCanvas::currentScreen, nullptr);
    EXPECT_EQ(SelectCharScr::getInstance()->names[2], "C");
}

TEST_F(ControllerTest, MessageBoxShowsItsTextWithOneOk) {
    myWriter w;
    w.writeUTF("Wrong account or password.");
    receive(-26, w.getData());
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{"Wrong account or password."});
    ASSERT_TRUE(GameCanvas::msgDlg->center);
    EXPECT_EQ(GameCanvas::msgDlg->center->actionId, 8882);
}

TEST_F(ControllerTest, AccountRecordIsRememberedAndLeadsIntoTheGameUnlessItIsAGuests) {
    SelectServerScr::pendingAccount = "typed";
    myWriter w;
    w.writeUTF("tmpusr123");
    w.writeUTF("pw9");
    receive(118, w.getData());
    EXPECT_EQ(RMS::loadString("acc"), "tmpusr123");
    EXPECT_EQ(RMS::loadPassword("pass"), "pw9");
    EXPECT_FALSE(RMS::loadString("pass"));  // the password is in the credential store only
    EXPECT_EQ(SelectServerScr::account, "tmpusr123");
    EXPECT_EQ(SelectServerScr::password, "pw9");
    EXPECT_EQ(SelectServerScr::pendingAccount, "");
    EXPECT_EQ(GameCanvas::currentScreen, nullptr);

    // Same command, different account name: this one goes on to the game screen, where the first
    // left currentScreen null.
    myWriter v;
    v.writeUTF("hero");
    v.writeUTF("pw");
    receive(118, v.getData());
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameScr::instance));
}

TEST_F(ControllerTest, AFirstLoginFetchesEveryBlobAndReportsTheDataOnceAllAreIn) {
    receive(-28, script.versionsPayload());
    EXPECT_EQ(generalSubsSent(), (std::vector<int>{-122, -121, -120, -119}));
    // Three of the four replies arrive here. The request count staying at 4 shows that -101 is
    // withheld until the last blob is in.
    receive(-28, script.gameDataPayload());
    for (sbyte sub : {-121, -120})
        receive(-28, script.blobPayload(sub));
    EXPECT_EQ(generalSubsSent().size(), 4u);  // not yet current
    receive(-28, script.blobPayload(-119));
    EXPECT_EQ(generalSubsSent().back(), -101);
    EXPECT_EQ(RMS::loadData("dataVersion"), RMS::Bytes{1});
    EXPECT_TRUE(RMS::loadData("kv_part"));
    EXPECT_EQ(RMS::loadData("skill"), script.dataBuilder().skillTemplates());  // before the own character is loaded
    // ASSERT, because the next lines index entry 27 and would read past the end of a shorter
    // table.
    ASSERT_GE(GameScr::partTable.size(), 28u);  // taken up as it arrived
    EXPECT_EQ(GameScr::partTable[27]->type, 0);
    EXPECT_EQ(GameScr::partTable[27]->images.size(), 8u);

    // The next login with the same versions parses the stored blobs and asks for nothing.
    capture->sent.clear();
    receive(-28, script.versionsPayload());
    EXPECT_EQ(generalSubsSent(), std::vector<int>{-101});
}

TEST_F(ControllerTest, AStoredBlobThatFailsToLoadIsAskedForAgain) {
    // Versions 0 match a first start's, but nothing is stored.
    script.versions[0] = script.versions[1] = script.versions[2] = script.versions[3] = 0;
    GameDataBuilder blobs = script.dataBuilder();
    RMS::saveData("map", blobs.mapTemplates());
    RMS::saveData("skill", blobs.skillTemplates());
    RMS::saveData("item", blobs.itemTemplates());
    RMS::saveData("data", {0, 0, 0});  // the first table's length runs past the end
    // The versions agree at 0, so the single request can only come from the blob that failed to
    // parse; dataVersion ends at -1, which no longer matches the announced 0.
    receive(-28, script.versionsPayload());
    EXPECT_EQ(generalSubsSent(), std::vector<int>{-122});
    EXPECT_EQ(GameScr::dataVersion, -1);
}

// A part count far beyond the parts the record holds: the table holds the parts that were there.
TEST_F(ControllerTest, APartCountBeyondTheRecordSizesNoTable) {
    myWriter w;
    // The record is 11 bytes: a 2-byte count of 30000, a type byte and two images of 4 bytes each.
    // The table has to follow the parts found, not the count.
    w.writeShort(30000);
    w.writeByte(3);  // one weapon of two images
    for (int i = 0; i < 2; ++i) {
        w.writeShort(3001);
        w.writeByte(1);
        w.writeByte(2);
    }
    RMS::saveData("kv_part", w.getData());
    GameScr::loadPartData();
    ASSERT_EQ(GameScr::partTable.size(), 2u);  // the weapon, then a head cut short by the end
    EXPECT_EQ(GameScr::getPart(0)->images[1].id, 3001);
    EXPECT_EQ(GameScr::getPart(2), nullptr);
}

}  // namespace
