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

void GameScr::loadImages() {
    imgSoftKey = GameCanvas::loadImage("/hd/btnl");
    if (imgSoftKey) mScreen::cmdW = imgSoftKey->getWidth();
    imgSoftKeyPressed = GameCanvas::loadImage("/hd/btnlf");
    imgTf = GameCanvas::loadImage("/hd/tf");
    imgBtnlBig0 = GameCanvas::loadImage("/hd/btnlBig0");
    imgBtnlBig1 = GameCanvas::loadImage("/hd/btnlBig1");
    imgTrung1 = GameCanvas::loadImage("/trung1");
    imgMat = GameCanvas::loadImage("/hd/mat");
    imgLua = GameCanvas::loadImage("/hd/lua");
    imgEff132 = GameCanvas::loadImage("/eff/g132");
    imgEff10 = GameCanvas::loadImage("/eff/g10");
    imgEff6 = GameCanvas::loadImage("/eff/g6");
    imgEff99 = GameCanvas::loadImage("/eff/g99");
    imgEff9 = GameCanvas::loadImage("/eff/g9");
    imgMapBorder = GameCanvas::loadImage("/hd/mapborder");
}

sbyte GameScr::getTaskMapId() { return -1; }

void GameScr::requestUpgrade() {}

void GameScr::closeTextInfo() {}

void GameScr::loadPartData() {
    try {
        const auto bytes = RMS::loadData("kv_part");
        if (!bytes) return;
        myReader r(*bytes);
        const int count = r.readShort();
        if (count < 0) return;
        // The table grows with the parts read: a count beyond the record's bytes sizes nothing.
        partTable.clear();
        for (int i = 0; i < count; ++i) {
            const int type = r.readByte();
            if (Part::imageCount(type) == 0) throw std::runtime_error("part type " + std::to_string(type));
            auto part = std::make_shared<Part>(type);
            partTable.push_back(part);
            for (auto& img : part->images) {
                img.id = r.readShort();
                img.dx = r.readByte();
                img.dy = r.readByte();
            }
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("GameScr.loadPartData: ") + e.what());
    }
}

std::shared_ptr<Part> GameScr::getPart(int id) {
    if (id < 0 || id >= static_cast<int>(partTable.size())) return nullptr;
    return partTable[static_cast<size_t>(id)];
}

void GameScr::loadEffectData() {}
void GameScr::loadArrowData() {}
void GameScr::loadSkillData() {}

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
