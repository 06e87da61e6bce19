#include "gamescreen/GameScr.h"

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "net/Service.h"
#include "world/Effect2.h"

std::shared_ptr<GameScr> GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return instance;
}

void GameScr::clearInstance() { instance = nullptr; }

void GameScr::clearMapObjects() {
    Effect2::effectList.clear();
    Effect2::screenEffectList.clear();
    Effect2::removeList.clear();
}

void GameScr::setupLayout(int) {}

void GameScr::loadImages() {
    imgSoftKey = GameCanvas::loadImage("/hd/btnl");
    if (imgSoftKey) mScreen::cmdW = imgSoftKey->getWidth();
    imgSoftKeyPressed = GameCanvas::loadImage("/hd/btnlf");
    imgTf = GameCanvas::loadImage("/hd/tf");
    imgBtnlBig0 = GameCanvas::loadImage("/hd/btnlBig0");
    imgBtnlBig1 = GameCanvas::loadImage("/hd/btnlBig1");
}

sbyte GameScr::getTaskMapId() { return -1; }

void GameScr::requestUpgrade() {}

void GameScr::closeTextInfo() {}

void GameScr::perform(int actionId, const ActionObject&) {
    if (actionId == 9999) GameCanvas::handleDisconnect();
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
