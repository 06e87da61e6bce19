// The game screen's key and touch handling: one pass per tick over the canvas's key tables and
// pointer flags, the touch HUD, the own character's movement by its status, the next-skill key,
// the mark mode and the long hold that opens the players list.
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/Sound.h"
#include "gamescreen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/GamePad.h"
#include "ui/InfoDlg.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace {

// Key indices of the tick.
constexpr int kFire = 5, kSecondFire = 20, kSoftLeft = 12, kSoftRight = 13;
constexpr int kArrowRight = 22, kArrowLeft = 23, kArrowUp = 24, kArrowDown = 25;
constexpr int kPhoneHpPotion = 10, kPhoneMpPotion = 11, kPhoneNextSkill = 8;
constexpr int kDesktopHpPotion = 6, kDesktopMpPotion = 7;          // first layout
constexpr int kAltDesktopHpPotion = 30, kAltDesktopMpPotion = 31;  // second layout ('-', '=')
constexpr int kDesktopNextSkill = 21, kAltDesktopNextSkill = 2;
constexpr std::array<int, 5> kSlotKeys = {1, 2, 3, 4, 27};     // digits 1 to 5
constexpr std::array<int, 5> kAltSlotKeys = {6, 7, 8, 9, 0};   // digits 6 to 0
// Typed codes: the desktop chat keys '0' and '1', the phone's '8' and skill letters q, w, e.
constexpr int kChatCode = '0', kAltChatCode = '1', kEightCode = '8';
constexpr std::array<int, 3> kSkillLetters = {'q', 'w', 'e'};

// Jumps and steps of the status machine.
constexpr int kJumpVy = -8, kSideJumpVx = 4, kSwimJumpVy = -10, kSwimVx = 5, kStatus7Slowdown = 2;

// The touch HUD: the square of most touch keys and of the chat button, the fire button's square,
// the skill slots' pitch in a row and in a column.
constexpr int kTouchKey = 34, kFireKey = 54, kSideButton = 30, kRightKeyExtra = 5, kRightKeyWidth = 40;
constexpr int kSlotPitchRow = 30, kSlotPitchColumn = 25;
constexpr int kChatButtonKeyTouch = 15;

bool pressed(int i) { return i >= 0 && i < GameCanvas::kKeyCount && GameCanvas::keysPressed[static_cast<size_t>(i)]; }
bool held(int i) { return i >= 0 && i < GameCanvas::kKeyCount && GameCanvas::keysHeld[static_cast<size_t>(i)]; }
void unpress(int i) {
    if (i >= 0 && i < GameCanvas::kKeyCount) GameCanvas::keysPressed[static_cast<size_t>(i)] = false;
}
void setHeld(int i, bool on) {
    if (i >= 0 && i < GameCanvas::kKeyCount) GameCanvas::keysHeld[static_cast<size_t>(i)] = on;
}

bool upHeld() { return held(Key::NUM2) || held(kArrowUp); }
bool leftHeld() { return held(Key::NUM4) || held(kArrowLeft); }
bool rightHeld() { return held(Key::NUM6) || held(kArrowRight); }

bool tap() { return GameCanvas::isPointerClick && GameCanvas::isPointerJustReleased; }
bool menuShowing() { return GameCanvas::menu && GameCanvas::menu->isShowing; }
void clickSound() { Sound::play(Sound::sound1, 0.5F); }

void clearKeys() {
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

// The chat bar when it is open.
std::shared_ptr<ChatTextField> openChatBar() {
    const auto& bar = ChatTextField::instance;
    return bar && bar->isShow ? bar : nullptr;
}

const std::string& publicChatTitle() {
    static const std::string none;
    const auto& lines = mResources::publicChatLines;
    return lines.empty() ? none : lines.front();
}

void run(const std::shared_ptr<Command>& c) {
    if (c) c->execute();
}

// A direction press turns a character that faces the other way; else it moves it by vx.
void turnOrMove(Char& me, int towards, int vx) {
    if (me.dir == -towards)
        me.dir = towards;
    else
        me.vx = vx;
}

}  // namespace

void GameScr::handleKeys() {
    // An action may replace the screen: keep it alive for the whole tick.
    const auto self = weak_from_this().lock();
    try {
        const auto me = Char::myChar();

        // 1-3: the notice box's wait, the touch HUD, auto-fire and the long hold.
        if (InfoDlg::isWait) return;
        if (GameCanvas::isTouch && !openChatBar() && !menuShowing()) {
            selectChatTab();
            handleTouchHud();
        }
        updateAutoFire();
        handlePlayerListHold();

        // 4: the soft keys of a paged bubble, of the screen, or of the chat bar.
        if (const auto paged = ChatPopup::currentPaged) {
            if (const auto next = paged->nextCommand; next && (pressed(kFire) || isCommandTouched(next))) {
                GameCanvas::isPointerJustReleased = false;
                unpress(kFire);
                keyTouch = -1;
                next->execute();
            }
        } else if (const auto bar = openChatBar(); !bar) {
            // Held while it runs: the command may replace the screen's soft keys.
            for (const auto& [command, key] : {std::pair{left, kSoftLeft}, std::pair{right, kSoftRight}}) {
                if (!command || !(pressed(key) || isCommandTouched(command))) continue;
                GameCanvas::isPointerClick = GameCanvas::isPointerJustReleased = false;
                unpress(key);
                keyTouch = -1;
                run(command);
                clickSound();
            }
            if (center && (pressed(kFire) || isCommandTouched(center))) {
                GameCanvas::isPointerJustReleased = false;
                unpress(kFire);
                keyTouch = -1;
                run(center);
            }
        } else if (Main::isPC) {
            if (bar->right && (pressed(kSoftRight) || isCommandTouched(bar->right))) {
                run(bar->right);
                clickSound();
                clearKeys();
            }
            if (bar->right && pressed(kFire)) {
                run(bar->sendCommand);
                unpress(kFire);
                clickSound();
                clearKeys();
                autoFireState = savedAutoFireState;
                return;
            }
        } else {
            if (bar->left && (pressed(kSoftLeft) || isCommandTouched(bar->left))) run(bar->left);
            if (bar->right && (pressed(kSoftRight) || isCommandTouched(bar->right))) run(bar->right);
            if (bar->center && (pressed(kFire) || isCommandTouched(bar->center))) run(bar->center);
        }

        // 5: the panels' keys, in their fixed order; each acts only while its panel is open.
        handleZoneListKeys();
        handleListPanelKeys();
        handleInfoWindowKeys();
        handleCharPanelKeys();
        handleClanWindowKeys();
        handleQuestListKeys();
        handleMessageListKeys();
        handleChatTabKeys();
        handleListPanelKeys();

        // 6-9: a key press drops the pending walk step; the open chat bar took the typed keys when
        // they were pressed (handleKeyPressed).
        if (me->currentMovePoint) {
            for (bool p : GameCanvas::keysPressed)
                if (p) {
                    me->currentMovePoint = nullptr;
                    break;
                }
        }
        if (openChatBar()) GameCanvas::lastKeyCode = 0;
        if (isPopupShown) {
            clearKeys();
            return;
        }
        if (menuShowing() || isItemPanelOpen() || Char::isWaitMapChange) return;
        // The desktop's open chat bar took the typed keys: no potion, movement or skill key acts.
        if (Main::isPC && openChatBar()) {
            GameCanvas::clearKeyPressed();
            return;
        }

        // 10-11: the potion keys.
        const bool alt = GameCanvas::isAltKeyLayout;
        const int hpKey = !Main::isPC ? kPhoneHpPotion : alt ? kAltDesktopHpPotion : kDesktopHpPotion;
        const int mpKey = !Main::isPC ? kPhoneMpPotion : alt ? kAltDesktopMpPotion : kDesktopMpPotion;
        if (pressed(hpKey)) {
            unpress(hpKey);
            clickSound();
            checkType16ItemNotice();
        }
        if (pressed(mpKey)) {
            unpress(mpKey);
            clickSound();
            useMpPotion();
        }

        // 12-15: movement, while no skill animation runs.
        if (me->skillPaint) return;
        if (me->markMode) {
            handleMarkModeKeys();
        } else {
            const bool free = !me->moveLocked && !me->isAttacking;
            const bool fire = pressed(kFire) || pressed(kSecondFire);
            const auto doFire = [this] {
                unpress(kFire);
                unpress(kSecondFire);
                fireCurrentSkill(false);
            };
            const int speed = me->getSpeed();
            switch (me->status) {
                case Char::STATUS_STAND:
                    if (fire) {
                        doFire();
                    } else if (upHeld()) {
                        if (free) startJump(0);
                    } else if (held(Key::NUM1)) {
                        me->dir = -1;
                        if (free) startJump(-kSideJumpVx);
                    } else if (held(Key::NUM3)) {
                        me->dir = 1;
                        if (free) startJump(kSideJumpVx);
                    } else if (leftHeld() || rightHeld()) {
                        const int towards = leftHeld() ? -1 : 1;
                        if (me->dir == -towards) {
                            me->dir = towards;
                        } else if (free) {
                            me->status = Char::STATUS_RUN;
                            me->vx = towards * speed;
                        }
                    }
                    break;
                case Char::STATUS_RUN:
                    if (fire) {
                        doFire();
                    } else if (upHeld()) {
                        startJump(me->vx);
                    } else if (held(Key::NUM1)) {
                        me->dir = -1;
                        startJump(-kSideJumpVx);
                    } else if (held(Key::NUM3)) {
                        me->dir = 1;
                        startJump(kSideJumpVx);
                    } else if (leftHeld()) {
                        turnOrMove(*me, -1, -speed);
                    } else if (rightHeld()) {
                        turnOrMove(*me, 1, speed);
                    }
                    break;
                case Char::STATUS_JUMP:
                    if (fire) doFire();
                    if (leftHeld() || held(Key::NUM1))
                        turnOrMove(*me, -1, -speed);
                    else if (rightHeld() || held(Key::NUM3))
                        turnOrMove(*me, 1, speed);
                    break;
                case Char::STATUS_FALL:
                    if (fire) doFire();
                    if (pressed(2) || held(kArrowUp)) GameCanvas::clearKeyPressed();
                    if (leftHeld())
                        turnOrMove(*me, -1, -speed);
                    else if (rightHeld())
                        turnOrMove(*me, 1, speed);
                    break;
                case Char::STATUS_SWIM:
                    if (fire) doFire();
                    if (upHeld()) {
                        me->vy = kSwimJumpVy;
                        me->status = Char::STATUS_JUMP;
                        me->frameCount = 0;
                    } else if (leftHeld()) {
                        turnOrMove(*me, -1, -kSwimVx);
                    } else if (rightHeld()) {
                        turnOrMove(*me, 1, kSwimVx);
                    }
                    break;
                case Char::STATUS_7:
                    unpress(kFire);
                    if (leftHeld())
                        turnOrMove(*me, -1, kStatus7Slowdown - me->speed);
                    else if (rightHeld())
                        turnOrMove(*me, 1, me->speed - kStatus7Slowdown);
                    break;
                case Char::STATUS_SINK:
                    if (fire) doFire();
                    if (upHeld()) {
                        me->vy = kSwimJumpVy;
                        me->status = Char::STATUS_JUMP;
                        me->frameCount = 0;
                    }
                    break;
                default:
                    break;
            }
        }

        // 16: the next-skill key.
        if (Main::isPC) {
            if (pressed(alt ? kAltDesktopNextSkill : kDesktopNextSkill)) selectNextSkillSlot();
        } else if (pressed(kPhoneNextSkill) && GameCanvas::lastKeyCode != kEightCode) {
            unpress(kPhoneNextSkill);
            selectNextSkillSlot();
        }

        // 17: typed keys: the desktop's chat key; on phones the skill letters, else the chat bar.
        if (const int code = GameCanvas::lastKeyCode; code != 0) {
            const auto chat = ChatTextField::getInstance();
            const auto listener = std::static_pointer_cast<IChatable>(std::static_pointer_cast<GameScr>(self));
            if (Main::isPC) {
                if (code == (alt ? kAltChatCode : kChatCode)) {
                    savedAutoFireState = autoFireState;
                    clickSound();
                    chat->startChatAutoClose(listener, publicChatTitle(), true);
                }
            } else {
                bool letter = false;
                for (size_t i = 0; i < kSkillLetters.size(); ++i) {
                    if (code != kSkillLetters[i]) continue;
                    letter = true;
                    suppressCharMenu = true;
                    if (const auto s = keySkills[i]) selectSkill(s, true, true);
                }
                if (!letter) chat->startChatWithKey(code, listener, publicChatTitle());
            }
            GameCanvas::lastKeyCode = 0;
        }

        // 18.
        GameCanvas::clearKeyPressed();
    } catch (const std::exception& e) {
        // A press whose handling fails would fail again on every tick: it is dropped.
        Out::logError(std::string("GameScr.handleKeys: ") + e.what());
        GameCanvas::clearKeyPressed();
    }
}

void GameScr::startJump(int vx) {
    const auto me = Char::myChar();
    me->vy = kJumpVy;
    me->vx = vx;
    me->status = Char::STATUS_JUMP;
    me->frameCount = 0;
}

void GameScr::handleMarkModeKeys() {
    const sbyte mark = leftHeld() ? 0 : upHeld() ? 1 : rightHeld() ? 2 : -1;
    if (mark < 0) return;
    pushCharMark(mark);
    GameCanvas::clearKeyHeld();  // a held key pushes one mark
}

void GameScr::selectNextSkillSlot() {
    filledSkillSlots = 0;
    for (const auto& s : skillSlots)
        if (s) ++filledSkillSlots;
    if (filledSkillSlots < 2) return;
    if (!nextSkillSlotLookedUp || selectedSkillSlot == -1) {
        nextSkillSlotLookedUp = true;
        const auto& current = Char::myChar()->mySkill;
        for (size_t i = 0; i < skillSlots.size(); ++i)
            if (current && skillSlots[i] == current) selectedSkillSlot = static_cast<int>(i);
    }
    ++selectedSkillSlot;
    if (selectedSkillSlot < 0 || selectedSkillSlot >= static_cast<int>(skillSlots.size()) ||
        !skillSlots[static_cast<size_t>(selectedSkillSlot)])
        selectedSkillSlot = 0;
    center = std::make_shared<Command>("", kSelectSkillSlotAction);
}

void GameScr::handlePlayerListHold() {
    if (isPlayerListOpen) return;
    if (Main::isPC) {
        if (!held(kSoftRight)) return;
    } else if (!GameCanvas::isPointerDown || GameCanvas::isPointerJustReleased || !GameCanvas::isPointerClick ||
               !GameCanvas::isPointerInRect(touchKeyX[13], touchKeyY[13], kTouchKey, kTouchKey)) {
        return;
    }
    if (GameCanvas::isInputIdle()) openPlayerList();
}

void GameScr::openMapScreen() {
    if (TileMap::mapType == TileMap::MAP_TYPE1) return;
    MapScr::getInstance()->showScreen();
}

void GameScr::handleTouchHud() {
    bool handled = false;
    keyTouch = -1;
    const auto me = Char::myChar();
    const auto onKey = [](int k, int w, int h) { return GameCanvas::isPointerInRect(touchKeyX[k], touchKeyY[k], w, h); };

    // 1-2: the minimap opens the world map; nothing else while a popup covers the world.
    if (tap() && GameCanvas::isPointerInRect(TileMap::miniPosX, TileMap::miniPosY, TileMap::miniW, TileMap::miniH)) {
        openMapScreen();
        handled = true;
    }
    if (!GameCanvas::isTouch) return;
    if (menuShowing() || GameCanvas::currentDialog || ChatPopup::currentPaged || isAnyPanelOpen()) return;

    // 3: the chat button (on the desktop beside the "Menu" key, as its chat key opens it).
    if (GameCanvas::isPointerInRect(hudButtonX, hudButtonY, kTouchKey, kTouchKey)) {
        keyTouch = kChatButtonKeyTouch;
        if (tap()) {
            clickSound();
            const auto chat = ChatTextField::getInstance();
            const auto listener = std::static_pointer_cast<IChatable>(std::static_pointer_cast<GameScr>(shared_from_this()));
            if (Main::isPC) {
                savedAutoFireState = autoFireState;
                chat->startChatAutoClose(listener, publicChatTitle(), true);
            } else {
                chat->startChat(listener, publicChatTitle());
            }
            GameCanvas::isPointerClick = GameCanvas::isPointerJustReleased = false;
            handled = true;
        }
    }

    // 4: the direction marks, or the joystick or direction buttons and the fire button.
    if (me->markMode) {
        touchDirectionMarks();
    } else {
        if (isInputBlocked()) return;
        if (!useTouchButtons) {
            if (gamePad) gamePad->update();
        } else if (!Main::isPC) {
            const struct {
                int x, y, w, keyTouch, key;
            } buttons[] = {
                {touchKeyX[3], touchKeyY[3], kTouchKey, 3, 2},
                {touchKeyX[3] - kSideButton, touchKeyY[3], kSideButton, -1, 1},
                {touchKeyX[3] + kTouchKey, touchKeyY[3], kSideButton, -1, 3},
                {touchKeyX[4], touchKeyY[4], kTouchKey, 4, 4},
                {touchKeyX[6] - kRightKeyExtra, touchKeyY[6], kRightKeyWidth, 6, 6},
            };
            for (const auto& b : buttons) {
                if (GameCanvas::isPointerInRect(b.x, b.y, b.w, kTouchKey)) {
                    setHeld(b.key, true);
                    if (b.keyTouch >= 0) keyTouch = b.keyTouch;
                    stopAutoFire();
                    handled = true;
                } else if (GameCanvas::isPointerDown) {
                    setHeld(b.key, false);
                }
            }
        }
        if (!Main::isPC && onKey(kFire, kFireKey, kFireKey)) {
            setHeld(kFire, true);
            keyTouch = kFire;
            if (GameCanvas::isPointerJustReleased) GameCanvas::keysPressed[kFire] = true;
            handled = true;
        }
    }

    // 5: once past the first quests, the potion buttons, and on phones the focus key. A click on
    // a potion button is taken from the soft keys under it.
    if (isPastTutorial()) {
        if (onKey(kPhoneMpPotion, kTouchKey, kTouchKey)) {
            keyTouch = kPhoneMpPotion;
            if (tap()) {
                useMpPotion();
                clickSound();
                GameCanvas::isPointerClick = false;
            }
            handled = true;
        }
        if (onKey(kPhoneHpPotion, kTouchKey, kTouchKey)) {
            keyTouch = kPhoneHpPotion;
            if (tap()) {
                checkType16ItemNotice();
                clickSound();
                GameCanvas::isPointerClick = false;
            }
            handled = true;
        }
        if (!Main::isPC && onKey(kSoftRight, kTouchKey, kTouchKey)) {
            keyTouch = kSoftRight;
            if (tap()) {
                me->buildFocusList();
                clickSound();
            }
            handled = true;
        }
    }

    // 6: the on-screen skill slots, a row on wide layouts, else a column.
    if (me->vSkill.size() >= 2) {
        const int count = static_cast<int>(skillSlots.size());
        const bool row = GameCanvas::isWidth240;
        const int x0 = skillSlotBaseX + skillSlotX[0], y0 = skillSlotY[0];
        const bool inside = row ? GameCanvas::isPointerInRect(x0, y0, count * kSlotPitchRow, kSlotPitchRow)
                                : GameCanvas::isPointerInRect(x0, y0, kSlotPitchRow, count * kSlotPitchColumn);
        if (tap() && inside) {
            int slot = row ? (GameCanvas::pointerX - x0) / kSlotPitchRow
                           : (GameCanvas::pointerY - skillSlotBaseY - skillSlotY[0]) / kSlotPitchColumn;
            if (slot < 0) slot = 0;
            if (slot > count - 1) slot = count - 1;
            if (const auto s = skillSlots[static_cast<size_t>(slot)]) selectSkill(s, false, true);
            suppressCharMenu = true;
            GameCanvas::isPointerClick = false;  // no soft key under the slot takes it as well
            handled = true;
        }
    }

    // 7: the desktop's skill-slot keys.
    if (Main::isPC) {
        const auto& keys = GameCanvas::isAltKeyLayout ? kAltSlotKeys : kSlotKeys;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!pressed(keys[i])) continue;
            unpress(keys[i]);
            if (const auto s = skillSlots[i]) selectSkill(s, false, true);
        }
    }

    // 8-9: a lifted finger stops the movement; a tap on nothing focuses.
    if (GameCanvas::isPointerJustReleased) {
        for (int k : {Key::NUM1, Key::NUM2, Key::NUM3, Key::NUM4, Key::NUM6, kArrowRight, kArrowLeft, kArrowUp,
                      kArrowDown})
            setHeld(k, false);
    }
    if (!handled) tapToFocus();
}
