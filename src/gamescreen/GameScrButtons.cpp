// The game screen's on-screen buttons over the world: the chat button, the arrows or the pad,
// the task and attack buttons, the potion buttons with their counts, and the desktop's key
// hints.
#include <memory>
#include <string>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/GamePad.h"
#include "ui/Menu.h"
#include "ui/mScreen.h"

namespace {

// Touch keys by their index in touchKeyX/touchKeyY, as mScreen::keyTouch names them while held.
constexpr int kJumpKey = 3, kLeftKey = 4, kAttackKey = 5, kRightKey = 6;
constexpr int kHpPotionKey = 10, kMpPotionKey = 11, kTaskKey = 13;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kTopLeft = mGraphics::TOP | mGraphics::LEFT;

bool isHeld(int key) { return mScreen::keyTouch == key; }

int keyX(int key) { return GameScr::touchKeyX[static_cast<size_t>(key)]; }
int keyY(int key) { return GameScr::touchKeyY[static_cast<size_t>(key)]; }

void drawImage(mGraphics& g, const std::shared_ptr<Image>& img, int x, int y, int anchor) {
    if (img) g.drawImage(img, x, y, anchor);
}

// The button base at the key's corner, the pressed base over it while the key is held.
void paintBase(mGraphics& g, int key) {
    drawImage(g, GameScr::imgButton, keyX(key), keyY(key), kTopLeft);
    if (isHeld(key)) drawImage(g, GameScr::imgButton2, keyX(key), keyY(key), kTopLeft);
}

// An arrow button: the base and the arrow (pressed while held) centred at (dx, dy) from its corner.
void paintArrow(mGraphics& g, int key, int dx, int dy, int transform) {
    paintBase(g, key);
    const auto& img = isHeld(key) ? GameScr::imgArrow2 : GameScr::imgArrow;
    if (!img) return;
    g.drawRegion(img, 0, 0, img->getWidth(), img->getHeight(), transform, keyX(key) + dx, keyY(key) + dy, kCentre);
}

void drawText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

int fontHeight(const std::shared_ptr<mFont>& font) { return font ? font->getHeight() : 0; }

// A potion button: base, icon, the desktop's key hint above it and the count.
void paintPotion(mGraphics& g, int key, const std::shared_ptr<Image>& icon, const std::string& hint, int count) {
    const int x = keyX(key), y = keyY(key);
    paintBase(g, key);
    drawImage(g, icon, x + 17, y + 15, kCentre);
    if (Main::isPC) {
        const int baseWidth = GameScr::imgButton ? GameScr::imgButton->getWidth() : 0;
        drawText(g, mFont::font25, hint, x + baseWidth / 2, y - fontHeight(mFont::font25) - 1, mFont::CENTER);
    }
    drawText(g, mFont::font20, std::to_string(count), x + 30, y + 22, mFont::RIGHT);
}

}  // namespace

void GameScr::paintTouchButtons(mGraphics& g) {
    if (!GameCanvas::isTouch) return;
    isTouchPainted = true;
    if ((GameCanvas::menu && GameCanvas::menu->isShowing) || GameCanvas::currentDialog || ChatPopup::currentPaged ||
        isAnyPanelOpen())
        return;
    resetClip(g);
    const auto chat = ChatTextField::instance;
    const bool chatHidden = !chat || !chat->isShow;
    if (chatHidden) drawImage(g, imgChat, hudButtonX + 17, hudButtonY + 17, kCentre);
    if (isInputBlocked()) return;

    const bool alt = GameCanvas::isAltKeyLayout;
    if (Main::isPC) {
        if (chatHidden) {
            const int iconHeight = imgChat ? imgChat->getHeight() : 0;
            drawText(g, mFont::font25, alt ? "1" : "O", hudButtonX + 17,
                     hudButtonY - iconHeight / 2 - fontHeight(mFont::font25) + 16, mFont::CENTER);
        }
        if (cmdMenu && mFont::font7 && mFont::font12)
            mFont::font7->drawString(g, "F1", cmdMenu->x + 14, cmdMenu->y - fontHeight(mFont::font7) - 1, mFont::CENTER,
                                     *mFont::font12);
    } else {
        if (useTouchButtons) {
            paintArrow(g, kLeftKey, 15, 16, mGraphics::FLIP_HORIZONTAL);
            paintArrow(g, kRightKey, 17, 16, mGraphics::NO_TRANSFORM);
            paintArrow(g, kJumpKey, 17, 14, mGraphics::FLIP_ROTATE_90);  // the right arrow mirrored, pointing up
        } else if (gamePad) {
            gamePad->paint(g);
        }
        if (Char::myChar()->taskId > 1) {
            paintBase(g, kTaskKey);
            drawImage(g, imgFocus, keyX(kTaskKey) + 16, keyY(kTaskKey) + 16, kCentre);
        }
        drawImage(g, isHeld(kAttackKey) ? imgRight2 : imgRight, keyX(kAttackKey), keyY(kAttackKey), kTopLeft);
    }
    if (!isPastTutorial()) return;
    paintPotion(g, kHpPotionKey, imgHpp, alt ? "-" : "6", hpPotionCount);
    paintPotion(g, kMpPotionKey, imgMpp, alt ? "=" : "7", mpPotionCount);  // the key the hint names
}
