#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Part.h"
#include "dispatch/Controller.h"
#include "framework/CanvasFixture.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/RequestCapture.h"
#include "net/myWriter.h"
#include "platform/Credentials.h"
#include "support/LoginScript.h"
#include "ui/CreateCharScr.h"
#include "ui/MsgDlg.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"

namespace {

class ControllerTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        platform::setCredentials(platform::makeMemoryCredentialStore());
        Service::getInstance().session = capture;
    }
    void TearDown() override {
        platform::setCredentials(nullptr);
        CanvasFixture::TearDown();
    }
    void receive(sbyte command, const std::vector<sbyte>& payload) {
        Controller::getInstance()->handleMessage(std::make_shared<Message>(command, payload));
    }
    // The -28 sub-commands sent, in order.
    std::vector<int> generalSubsSent() const {
        std::vector<int> out;
        for (const auto& m : capture->sent)
            if (m->command == -28 && !m->getData().empty()) out.push_back(m->getData()[0]);
        return out;
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    LoginScript script;
};

TEST_F(ControllerTest, CharacterListFillsTheSlotsWithTheDefaultParts) {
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

}  // namespace
