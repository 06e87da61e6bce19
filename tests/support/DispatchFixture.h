#pragma once
// The dispatcher's tests: a canvas with its screens on a manual clock, the fixture world, an
// in-memory credential store, the requests captured, and the warning lines of the dispatcher's
// guard (one per dropped message). The panels that messages opened are closed afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "dispatch/Controller.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Service.h"
#include "platform/Credentials.h"
#include "platform/Log.h"
#include "support/CanvasFixture.h"
#include "support/LogCapture.h"
#include "support/RequestCapture.h"
#include "support/WorldFixture.h"
#include "ui/InfoMe.h"

class DispatchFixture : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        platform::setLogThreshold(platform::LogLevel::Warning);
        platform::setCredentials(platform::makeMemoryCredentialStore());
        Service::getInstance().session = capture;
        canvas->initScreens();
        // Building the screens takes the size of a window there is none of.
        GameCanvas::w = 480;
        GameCanvas::h = 320;
        WorldFixture::build();
        clearDataTables();
    }
    void TearDown() override {
        clearDataTables();
        // Every panel and popup a message opened is closed (an open trade without its cancel), also
        // when the test ended without a game screen.
        GameScr::isTradeOpen = false;
        (GameScr::instance ? GameScr::instance : std::make_shared<GameScr>())->closePanels();
        WorldFixture::clear();
        platform::setCredentials(nullptr);
        CanvasFixture::TearDown();
    }

    // The part and icon tables that the game data loads, as before a first start's.
    static void clearDataTables() {
        GameScr::partTable.clear();
        SmallImage::table.reset();
        SmallImage::cache.clear();
    }

    static void receive(const std::shared_ptr<Message>& m) { Controller::getInstance()->handleMessage(m); }
    static void receive(sbyte command, std::vector<sbyte> payload) {
        receive(std::make_shared<Message>(command, std::move(payload)));
    }
    // The guard's lines so far, in order.
    std::vector<std::string> guardLines() const {
        std::vector<std::string> out;
        const std::string text = log.text();
        size_t at = 0;
        while ((at = text.find("Controller.handleMessage", at)) != std::string::npos) {
            const size_t end = text.find('\n', at);
            out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) break;
            at = end;
        }
        return out;
    }

    // The own ticker's lines: the one showing, then those waiting.
    static std::vector<std::string> ownTicker() {
        std::vector<std::string> out;
        if (InfoMe::current) out.push_back(InfoMe::current->text);
        for (const auto& item : InfoMe::queue) out.push_back(item->text);
        return out;
    }

    // A character's character targets, those gone as empty entries.
    static std::vector<std::shared_ptr<Char>> charTargets(const Char& c) {
        std::vector<std::shared_ptr<Char>> out;
        for (const auto& t : c.attackChars) out.push_back(t.lock());
        return out;
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    LogCapture log{"dispatch"};
};
