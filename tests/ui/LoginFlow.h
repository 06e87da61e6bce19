#pragma once
// The screens of the way in on the 480 x 320 canvas fixture: three servers (two Vietnamese, one
// English) that refuse connections, requests captured instead of sent, remembered passwords in
// memory, English texts.
#include <memory>
#include <string>
#include <vector>

#include "support/UiFixture.h"
#include "framework/Config.h"
#include "framework/GameMidlet.h"
#include "framework/RMS.h"
#include "support/RequestCapture.h"
#include "net/Session_ME.h"
#include "net/myReader.h"
#include "platform/Credentials.h"
#include "ui/Command.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

class LoginFlowTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::setCredentials(platform::makeMemoryCredentialStore());
        mResources::setLanguage(mResources::ENGLISH, false);
        GameMidlet::ServerList::fromText("VN 1:127.0.0.1:1:3:0,VN 2:127.0.0.1:1:4:0,Global 1:127.0.0.1:1:5:1").install();
        Service::getInstance().session = capture;
        mScreen::itemHeight = 20;
        initScreens();
    }
    // The login-flow screens; the canvas takes its size from the logical screen, absent here.
    void initScreens() {
        canvas->initScreens();
        GameCanvas::w = 480;
        GameCanvas::h = 320;
        GameCanvas::halfW = 240;
        GameCanvas::halfH = 160;
    }
    void TearDown() override {
        Session_ME::instance()->close();
        platform::setCredentials(nullptr);
        UiFixture::TearDown();
    }

    // The envelope sub-commands of the messages sent, as "command/sub".
    std::vector<std::string> sentKinds() const {
        std::vector<std::string> out;
        for (const auto& m : capture->sent) {
            const auto d = m->getData();
            out.push_back(std::to_string(m->command) + (d.empty() ? "" : "/" + std::to_string(d[0])));
        }
        return out;
    }
    // The account and password of every login sent.
    std::vector<std::pair<std::string, std::string>> sentLogins() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& m : capture->sent) {
            const auto d = m->getData();
            if (m->command != -29 || d.empty() || d[0] != -127) continue;
            myReader r(d);
            r.readByte();
            const std::string account = r.readUTF();
            out.emplace_back(account, r.readUTF());
        }
        return out;
    }
    // The text of the open message dialog, "" when none is open.
    static std::string dialogText() {
        if (GameCanvas::currentDialog != std::static_pointer_cast<Dialog>(GameCanvas::msgDlg)) return "";
        std::string t;
        for (const auto& l : GameCanvas::msgDlg->lines) t += l;
        return t;
    }
    static int commandId(const std::shared_ptr<Command>& c) { return c ? c->actionId : 0; }
    void pressKey(int index) { GameCanvas::keysPressed[static_cast<size_t>(index)] = true; }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
};
