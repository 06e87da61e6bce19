#include "gamescreen/GameScr.h"

#include "framework/GameCanvas.h"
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

void GameScr::loadImages() {}

void GameScr::perform(int actionId, const std::any&) {
    if (actionId == 9999) GameCanvas::handleDisconnect();
}
