// The game screen's per-frame update and its camera.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/RegisterScr.h"
#include "ui/TField.h"
#include "world/EffectAuto.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"

namespace {

constexpr int kAutoAttackTicks = 20;     // the auto attack runs on multiples of this tick
constexpr int64_t kCoolDownSlack = 100;  // ms the auto attack waits beyond the cool-down
constexpr int64_t kFarPickupMs = 1000;
constexpr int64_t kRefreshMs = 10000;    // no news this long: a character back in view is asked for
constexpr int kKeepLevelPercent = 97;    // above this share of the level the application quits
constexpr int kShakeTicks = 20;          // a shake ends when its tick count passes this
constexpr int64_t kMiniMapDelay = 21;    // tenths of a second
constexpr int kEquipmentTab = 4;         // the character panel's equipment tab
constexpr int kFireKey = 5;
constexpr int kEffDataTicks = 200;       // the unused effect data are dropped on multiples of this tick

// One smoothing step of a camera axis: a quarter of the way, the rest carried in sixteenths.
void easeAxis(int& pos, int target, int& vel, int& frac) {
    vel = (target - pos) * 4;
    pos += (frac + vel) >> 4;
    frac = (frac + vel) & 15;
}

// Quits while keep level is on and the experience is past 97 % of the level. Nothing before the
// table has an entry above 0 for the level (the table's last level has none).
void keepLevelStep() {
    if (!GameScr::keepLevel) return;
    const auto me = Char::myChar();
    const auto& table = GameScr::expTable;
    if (me->level < 0 || me->level >= static_cast<int>(table.size())) return;
    const int64_t levelExp = table[static_cast<size_t>(me->level)];
    if (levelExp <= 0) return;
    if (me->exp * 100 / levelExp > kKeepLevelPercent) Main::exit();
}

// |a - b| < 1.5 x range, in integers.
bool withinRangeAndAHalf(int a, int b, int range) { return 2 * std::abs(a - b) < 3 * range; }

void autoAttackStep(int64_t now) {
    const auto me = Char::myChar();
    const auto skill = me->mySkill;
    if (!skill || now - GameScr::lastAutoAttackTime <= skill->coolDown + kCoolDownSlack) return;
    bool fired = false;
    if (me->mobFocus && withinRangeAndAHalf(me->mobFocus->x, me->x, skill->dx)) {
        GameScr::attackFocusMob();
        fired = true;
    } else if (const auto c = me->charFocus.lock();
               me->canAttack(c) && withinRangeAndAHalf(c->x, me->x, skill->dx)) {
        GameScr::attackFocusChar();
        fired = true;
    }
    if (!fired) return;
    skill->show(0);
    GameScr::lastAutoAttackTime = now;
}

// Every ground item is asked for at once, wherever it lies, at most once a second.
void farPickupStep(int64_t now) {
    if (!GameScr::farPickup || now - GameScr::lastFarPickupTime <= kFarPickupMs) return;
    try {
        for (const auto& item : GameScr::itemsOnGround) {
            if (!item) continue;
            Service::getInstance().requestPickItem(item->itemMapID);
            GameScr::lastFarPickupTime = now;
        }
    } catch (const std::exception&) {
        // the rest of the update goes on
    }
}

// A touch on "Equipment 2" of the equipment tab runs it at once.
void equipmentPageStep(GameScr& screen) {
    if (GameScr::panelTab != kEquipmentTab || !GameCanvas::isTouch || !mScreen::isCommandTouched(screen.cmdEquipment2))
        return;
    GameCanvas::isPointerJustReleased = false;
    GameCanvas::keysPressed[kFireKey] = false;
    mScreen::keyTouch = -1;
    if (const auto c = screen.cmdEquipment2) c->execute();
}

// The other characters; on a slow connection a character back in view that has had no news for
// more than 10 s is asked for again, all such in one request at most every 10 s.
void updateOtherChars(GameScr& screen, int64_t now) {
    auto& chars = GameScr::charsInMap;
    if (!GameCanvas::isGPRS) {
        for (int i = 0; i < chars.size(); ++i)
            if (const auto c = chars.get(i)) c->update();
        return;
    }
    MyVector<std::shared_ptr<Char>> backInView;
    for (int i = 0; i < chars.size(); ++i) {
        const auto c = chars.get(i);
        if (!c) continue;
        c->update();
        if (!c->isInCamera()) {
            c->lastUpdateTime = now;
            c->wasOutOfView = true;
        } else if (c->wasOutOfView && now - c->lastUpdateTime > kRefreshMs && now - screen.lastIdListTime > kRefreshMs) {
            c->wasOutOfView = false;
            c->lastUpdateTime = now;
            backInView.add(c);
        }
    }
    if (backInView.empty()) return;
    Service::getInstance().requestCharsInView(backInView);
    screen.lastIdListTime = now;
}

void updateGroundItems() {
    auto& items = GameScr::itemsOnGround;
    // An item that has reached whoever picked it up leaves the list: it is held while it runs.
    for (int i = 0; i < items.size(); ++i)
        if (const auto item = items.get(i)) item->update();
}

// The minimap follows the own character while the map is larger than it, 2 s after a move by hand.
void miniMapStep(int64_t now) {
    const bool larger = TileMap::width * TileMap::miniCellSize >= TileMap::miniW ||
                        TileMap::height * TileMap::miniCellSize >= TileMap::miniH;
    if (larger && now / 100 - GameScr::lastMiniMapTime >= kMiniMapDelay) TileMap::centerMiniMap();
}

// The character the panels or the dispatcher asked to focus, as soon as it is visible.
void pendingFocusStep(GameScr& screen) {
    int& id = screen.pendingFocusCharId;
    if (id < 0 || GameScr::charsInMap.empty()) {
        id = -1;
        return;
    }
    const auto me = Char::myChar();
    const int index = Char::findCharIndexById(id);
    if (index < 0) {
        id = -1;
        me->charFocus.reset();
        return;
    }
    const auto c = GameScr::charsInMap.get(index);
    if (!c || !Char::isCharInCamera(*c) || c->isUntouchable) return;
    me->mobFocus = nullptr;
    me->clearNpcFocus();
    me->itemFocus = nullptr;
    Char::isListFocus = true;
    me->charFocus = c;
}

}  // namespace

void GameScr::update() {
    const int64_t now = mSystem::currentTimeMs();
    const int tick = GameCanvas::gameTick;
    keepLevelStep();
    if (autoAttack && tick % kAutoAttackTicks == 0) autoAttackStep(now);
    farPickupStep(now);
    updateCamera();
    equipmentPageStep(*this);
    if (tick % kEffDataTicks == 0) Char::clearOldEffData();
    ChatTextField::getInstance()->update();
    TileMap::scrollMiniMap();
    GameCanvas::updateFlash();
    TileMap::update();
    updateOtherChars(*this, now);
    Char::myChar()->update();
    for (int i = 0; i < mobs.size(); ++i)
        if (const auto m = mobs.get(i)) m->update();
    for (int i = 0; i < npcs.size(); ++i)
        if (const auto n = npcs.get(i)) n->update();
    if (const auto canvas = GameCanvas::instance) canvas->updateDust();
    updateFlyingTexts();
    updateLanterns();
    updatePointerArrows();
    updateArrowBounce();
    GameCanvas::updateClouds();
    updateGroundItems();
    updateMobSouls();
    if (inputField && inputField->isFocus) inputField->update();
    miniMapStep(now);
    updateEffects();
    SmallImage::removeOldImages();
    pendingFocusStep(*this);
    Info::update();
    InfoMe::update();
    if (viewedChar && viewedChar->charId != Char::myChar()->charId) viewedChar->update();
    listRowHeight = isChallengeRankingOpen ? 40 : 28;
    EffectAuto::removeOldImages();
    EffectAuto::removeOldTemplates();
    if (GameCanvas::showRegisterScr && GameCanvas::registerScr) GameCanvas::registerScr->showScreen();
}

void GameScr::updateCamera() {
    const bool smooth = shakeOn == 0 || GameCanvas::lowGraphics || Main::isIpod || mGraphics::zoomLevel == 1;
    if (smooth) {
        if (cameraX != cameraTargetX || cameraY != cameraTargetY) {
            easeAxis(cameraX, cameraTargetX, cameraVelX, cameraFracX);
            easeAxis(cameraY, cameraTargetY, cameraVelY, cameraFracY);
            if (cameraX <= kCameraMinX - 1) cameraX = kCameraMinX;
            cameraX = std::min(cameraX, cameraMaxX);
            cameraY = std::min(std::max(cameraY, 0), cameraMaxY);
        }
    } else {
        cameraX += VardoUtil::randomRange(-7, 7);
        if (++shakeTicks > kShakeTicks) shakeOn = shakeTicks = 0;
    }

    const int tile = TileMap::size;
    viewTileX0 = std::max(cameraX / tile - 1, 0);
    viewTileY0 = std::max(cameraY / tile, 0);
    viewTileX1 = viewTileX0 + visibleTileCols;
    viewTileY1 = std::min(visibleTileRows + viewTileY0, TileMap::height - 1);

    const auto me = Char::myChar();
    miniMapX0 = std::max((me->x - 2 * viewWidth) / tile, 0);
    miniMapX1 = miniMapX0 + miniMapCols;
    if (miniMapX1 > TileMap::width) {
        miniMapX1 = TileMap::width;
        miniMapX0 = TileMap::width - miniMapCols;
    }
    miniMapY0 = std::max((me->y - 2 * viewHeight) / tile, 0);
    miniMapY1 = miniMapY0 + miniMapRows;
    if (miniMapY1 > TileMap::height) {
        miniMapY1 = TileMap::height;
        miniMapY0 = TileMap::height - miniMapRows;
    }

    listScroll.animate();
    detailScroll.animate();
}
