#include "gamescreen/GameScr.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "actors/Char.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "net/myReader.h"
#include "net/Service.h"
#include "world/BuNhin.h"
#include "world/Effect2.h"

std::shared_ptr<GameScr> GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return instance;
}

void GameScr::clearInstance() { instance = nullptr; }

void GameScr::clearMapObjects() {
    itemsOnGround.clear();
    Effect2::effectList.clear();
    Effect2::screenEffectList.clear();
    Effect2::ambientEffectList.clear();
    dummies.clear();
    mobSouls.clear();
}

void GameScr::setupLayout(int) {
    // The world view covers the screen (the login-flow backdrops are laid out in it).
    viewWidth = GameCanvas::w;
    viewHeight = GameCanvas::h;
}

sbyte GameScr::getTaskMapId() { return -1; }

void GameScr::requestUpgrade() {}

void GameScr::closeTextInfo() {}

std::shared_ptr<Part> GameScr::getPart(int id) {
    if (id < 0 || id >= static_cast<int>(partTable.size())) return nullptr;
    return partTable[static_cast<size_t>(id)];
}

void GameScr::centerPopup(int w, int h) {
    popupWidth = w;
    popupHeight = h;
    popupX = GameCanvas::w / 2 - w / 2;
    popupY = GameCanvas::h / 2 - h / 2;
    if (GameCanvas::h <= 250) popupY -= 10;
}

void GameScr::perform(int actionId, const ActionObject&) {
    if (actionId == kDisconnectAction) GameCanvas::handleDisconnect();
}

std::shared_ptr<Char> GameScr::findCharById(int charId) {
    for (const auto& c : charsInMap)
        if (c && c->charId == charId) return c;
    return nullptr;
}

void GameScr::closePanels() {
    if (isTradeOpen) {
        isTradeOpen = false;
        Service::getInstance().sendTradeCancel();
    }
}

void GameScr::performAction(int, const ActionObject&) {}
