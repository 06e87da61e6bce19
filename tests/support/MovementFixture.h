#pragma once
// For tests of characters moving on a builder map: a manual clock, the request sender writing to
// a capturing session, the game screen's and the canvas's statics that the update reads put
// back at the end, and helpers that run updates tick by tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/ServerEffect.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "support/NoFonts.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Threads.h"
#include "support/RequestCapture.h"
#include "support/TileMapBuilder.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/TileMap.h"

class MovementTest : public ::testing::Test {
protected:
    platform::ManualClock clock;
    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();

    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Info);  // the default, which earlier tests may have raised
        platform::setClock(&clock);
        Service::getInstance().session = capture;
        Service::getInstance().onConnectionOpened();
        mResources::setLanguage(mResources::ENGLISH, false);
        GameCanvas::gameTick = 1;
        GameScr::lastCharRequestTime = 0;  // the throttle of a test before
        unloadFonts();  // texts unwrapped, whatever a painting test before loaded
        // Zoom 1 and full graphics, whatever a painting test before chose.
        mGraphics::zoomLevel = 1;
        GameCanvas::lowGraphics = false;
        // Effect table entries whose id is their index, so that an effect names its animation.
        GameScr::effectTable.clear();
        for (int i = 0; i < 130; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            GameScr::effectTable.add(e);
        }
    }

    void TearDown() override {
        Char::clearMyChar();
        Char::isChangingMap = Char::isWaitMapChange = false;
        Char::sendPosNeeded = true;
        GameScr::charsInMap.clear();
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::effectTable.clear();
        GameScr::skillPaints.clear();
        GameScr::autoFireState = 0;
        GameScr::autoReviveMode = false;
        GameScr::isAutoSettingsOpen = false;
        GameScr::isTradeOpen = false;
        GameScr::flyTextState.fill(-1);
        GameScr::lastCharRequestTime = 0;
        GameScr::clearInstance();
        Code::currentTask = nullptr;
        Code::fakeSpeedOn = false;
        Effect2::effectList.clear();
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        TileMap::waypoints.clear();
        GameCanvas::gameTick = 0;
        GameCanvas::isTick780ms = GameCanvas::isTick7800ms = false;
        mGraphics::zoomLevel = 1;
        Service::getInstance().session = nullptr;
        Code::stopThreads();  // before the clock they sleep on goes
        Code::charId = 0;
        platform::setClock(nullptr);
    }

    // Runs the automation threads for ms of the clock, stepMs at a time, as the headless host
    // does: each step waits until every one is parked in a wait, serves the record store's
    // mailbox as a fixed step would, then moves the clock. Call without the world lock.
    void runThreads(int ms, int stepMs = 1) {
        for (int t = 0; t < ms; t += stepMs) {
            ASSERT_TRUE(platform::awaitWorldThreadsParked(10000));
            {
                platform::WorldGuard world;
                RMS::update();
            }
            clock.advance(stepMs);
        }
        ASSERT_TRUE(platform::awaitWorldThreadsParked(10000));
    }

    // A character of the map (not the own one) at (x, y).
    static std::shared_ptr<Char> other(int x, int y, int status = Char::STATUS_IDLE) {
        auto c = std::make_shared<Char>();
        c->x = x;
        c->y = y;
        c->status = status;
        c->hp = c->maxHp = 100;
        return c;
    }

    // A monster of the map (in GameScr::mobs) at (x, y).
    static std::shared_ptr<Mob> mapMob(int id, int x, int y, int templateId = 0, int status = Mob::STATUS_STAND) {
        auto m = std::make_shared<Mob>(static_cast<short>(id), false, false, false, false, false, templateId, 0, 100, 1,
                                       100, static_cast<short>(x), static_cast<short>(y), static_cast<sbyte>(status), 0,
                                       false, false);
        m->x = x;
        m->y = y;
        m->status = status;
        GameScr::mobs.add(m);
        return m;
    }

    // The own character at (x, y), alive, its position reported just now.
    static std::shared_ptr<Char> me(int x, int y, int status = Char::STATUS_STAND) {
        auto c = Char::myChar();
        c->x = c->cxSend = x;
        c->y = c->cySend = y;
        c->lastPosSendTime = mSystem::currentTimeMs();
        Char::sendPosNeeded = false;
        c->status = status;
        c->hp = c->maxHp = 100;
        c->mp = c->maxMp = 100;
        return c;
    }

    // One update per tick, the tick counter going up by one before each.
    static void run(Char& c, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            ++GameCanvas::gameTick;
            c.update();
        }
    }

    // Updates until the status is one of want or the limit is reached; the updates run.
    static int runUntilStatus(Char& c, std::vector<int> want, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            run(c);
            for (int s : want)
                if (c.status == s) return i;
        }
        return -1;
    }


    // The effect ids of the server effects added, in order.
    static std::vector<int> serverEffects() {
        std::vector<int> out;
        for (const auto& e : Effect2::effectList)
            if (const auto* s = dynamic_cast<const ServerEffect*>(e.get())) out.push_back(s->eff ? s->eff->id : -1);
        return out;
    }

    // The texts waiting on the bottom ticker.
    static std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const auto& item : InfoMe::queue)
            if (item) out.push_back(item->text);
        return out;
    }
};

