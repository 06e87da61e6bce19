/*
 * Gives screens their shared soft-key behaviour and the login backdrop. barSlot supplies the
 * geometry for the tap tests, isCommandTouched decides whether a tap belongs to a command, and
 * handleKeys treats that tap like the matching key press. barCommands picks what paint draws,
 * depending on the speech bubble, chat bar, dialog and menu. The current screen, the pointer flags
 * and keyTouch are shared static state, so a handled tap has to be consumed before its action
 * runs.
 */
#include "ui/mScreen.h"

#include <exception>

#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/Sound.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "ui/Paint.h"
#include "world/TileMap.h"

namespace {

// The chat bar when it is showing.
std::shared_ptr<ChatTextField> shownChatBar() {
    const auto& bar = ChatTextField::instance;
    return bar && bar->isShow ? bar : nullptr;
}

// The pointer is on a bar slot, which becomes the touched one.
bool pointerOnSlot(int slot) {
    const mScreen::Slot s = mScreen::barSlot(slot);
    if (!GameCanvas::isPointerInRect(s.x, s.y, s.w, s.h)) return false;
    mScreen::keyTouch = slot;
    return true;
}

// The pointer was just released after a press that stayed a click.
bool clickReleased() { return GameCanvas::isPointerClick && GameCanvas::isPointerJustReleased; }

// Dropping the release flag stops the slot tests later in the same handleKeys call from firing on
// the same tap.
void consumeTap() {
    mScreen::keyTouch = -1;
    GameCanvas::isPointerJustReleased = false;
}

void clickSound() { Sound::play(Sound::sound1, 0.5F); }

}  // namespace

// With w 320 and cmdW 70 the slots start at 0, 125 and 250. With h 240 and cmdH 22 they begin at
// 213 and are 32 high, reaching 5 px past the bottom edge.
mScreen::Slot mScreen::barSlot(int slot) {
    const int x = slot == 0 ? 0 : slot == 1 ? (GameCanvas::w - cmdW) / 2 : GameCanvas::w - cmdW;
    return {x, GameCanvas::h - cmdH - 5, cmdW, cmdH + 10};
}

bool mScreen::isCommandTouched(const std::shared_ptr<Command>& c) {
    if (!c) return false;
    // Only a command placed away from both screen edges has a rectangle of its own; every other
    // one is a bar key.
    if (c->x != 0 && c->y != 0) return c->isTouched();

    // An open dialog takes over the bar: the screen's own bar commands cannot match until it
    // closes.
    if (const auto& dlg = GameCanvas::currentDialog) {
        const auto chatRight = ChatTextField::instance ? ChatTextField::instance->right : nullptr;
        const std::shared_ptr<Command> slots[3] = {dlg->left, dlg->center, dlg->right};
        for (int slot : {1, 0, 2}) {
            const auto& dc = slots[slot];
            if (dc && pointerOnSlot(slot) && (c == dc || (slot == 2 && chatRight && c == chatRight)) &&
                clickReleased())
                return true;
        }
        return false;
    }

    const auto& scr = GameCanvas::currentScreen;
    if (!scr) return false;
    // The slot is tested before the release, so keyTouch is already set while the pointer is still
    // down.
    if (c == scr->left && pointerOnSlot(0) && clickReleased()) return true;
    if (c == scr->right && pointerOnSlot(2) && clickReleased()) return true;
    // While a paged speech bubble is open the centre slot carries its next command.
    const auto& paged = ChatPopup::currentPaged;
    if ((c == scr->center || (paged && c == paged->nextCommand)) && pointerOnSlot(1) && clickReleased())
        return true;
    return false;
}

void mScreen::handleKeys() {
    // An action may replace this screen or its commands: keep both alive until the end.
    const auto self = weak_from_this().lock();
    // An exception from an action is logged, and the soft keys not yet checked are skipped for
    // this step.
    try {
        if (GameCanvas::keysPressed[5] || isCommandTouched(center)) {
            // The key and the tap are cleared before the action, which may show another screen
            // that reads the same flags.
            GameCanvas::keysPressed[5] = false;
            consumeTap();
            if (const auto c = center) c->execute();
            clickSound();
        }
        if (GameCanvas::keysPressed[12] || isCommandTouched(left)) {
            GameCanvas::keysPressed[12] = false;
            consumeTap();
            // While the chat bar shows, it takes the left and right keys; a command it lacks does
            // not fall back to the screen's.
            if (const auto bar = shownChatBar()) {
                if (const auto c = bar->left) c->execute();
            } else if (const auto c = left) {
                c->execute();
            }
            clickSound();
        }
        if (GameCanvas::keysPressed[13] || isCommandTouched(right)) {
            GameCanvas::keysPressed[13] = false;
            consumeTap();
            clickSound();
            if (const auto bar = shownChatBar()) {
                if (const auto c = bar->right) c->execute();
            } else if (const auto c = right) {
                c->execute();
            }
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("mScreen.handleKeys ") + e.what());
    }
}

// The screen must be owned by a shared_ptr, or shared_from_this throws. onLeave runs while
// currentScreen still names the old screen, and the assignment may release the last reference to
// it.
void mScreen::showScreen() {
    GameCanvas::clearKeyPressed();
    GameCanvas::clearKeyHeld();
    if (GameCanvas::currentScreen) GameCanvas::currentScreen->onLeave();
    GameCanvas::currentScreen = shared_from_this();
}

// The first match wins: a paged bubble shows only its next command, even over a dialog, and the
// chat bar comes before the screen's own keys.
mScreen::BarCommands mScreen::barCommands() const {
    if (const auto& paged = ChatPopup::currentPaged) return {nullptr, paged->nextCommand, nullptr};
    if (const auto bar = shownChatBar()) return {bar->left, bar->center, bar->right};
    const bool menuShowing = GameCanvas::menu && GameCanvas::menu->isShowing;
    if (!GameCanvas::currentDialog && !menuShowing) return {left, center, right};
    return {};
}

void mScreen::paint(mGraphics& g) {
    try {
        // Translations add up, so moving by the negated current offset returns the origin to the
        // canvas corner.
        g.translate(-g.getTranslateX(), -g.getTranslateY());
        g.setClip(0, 0, GameCanvas::w, GameCanvas::h + 1);
        const BarCommands bar = barCommands();
        if (GameCanvas::painter && (bar.left || bar.center || bar.right))
            GameCanvas::painter->paintCmdBar(g, bar.left, bar.center, bar.right);
    } catch (const std::exception& e) {
        Out::logError(std::string("mScreen.paint ") + e.what());
    }
}

void mScreen::initCommandHeight() { cmdH = GameCanvas::isTouch ? 22 : 24; }

void mScreen::showWithBackdrop() {
    GameScr::viewHeight = GameCanvas::h;
    // Loads the id stored so far; the new pick below is stored only afterwards.
    GameCanvas::loadBackground(GameCanvas::bgType == 2 ? 0 : TileMap::bgID);
    mScreen::showScreen();
    if (GameScr::instance) GameScr::instance = nullptr;
    int bg = static_cast<int>(platform::wallClockMs() % 9);
    // The remainder runs from 0 to 8, and 5 and 6 fold into 4, so 4 comes from three of the nine
    // values.
    if (bg == 5 || bg == 6) bg = 4;
    TileMap::bgID = static_cast<sbyte>(bg);
    GameScr::setupLayout(1);
    GameScr::cameraX = 100;
}

void mScreen::updateBackdrop() {
    GameScr::cameraX += 1;
    // With w 320 the camera climbs from 100 to 1060, and the step to 1061 returns it to 100.
    if (GameScr::cameraX > 3 * GameCanvas::w + 100) GameScr::cameraX = 100;
}

void mScreen::paintBackdrop(mGraphics& g) {
    g.setColor(0);
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    GameCanvas::paintBackground(g);
}
