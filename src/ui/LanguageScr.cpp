/*
 * Shows the language rows in a box and carries out the choice. showScreen places the box and sets
 * the keys, handleKeys turns taps and keys into a highlighted row, and perform reads that row to
 * set the server group, call initScreens and open the server screen. selected is the state they
 * share, and handleKeys holds back a tap or Return while it is -1.
 */
#include "ui/LanguageScr.h"

#include <memory>

#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Key.h"
#include "framework/RMS.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace {
constexpr int kRowTop = 45, kRowStep = 35, kListHeight = 70;
}  // namespace

LanguageScr::LanguageScr() = default;

void LanguageScr::saveLanguage(int code) { RMS::saveInt("indLanguage", code); }

int LanguageScr::loadLanguage() { return RMS::loadInt("indLanguage"); }

void LanguageScr::showScreen() {
    showWithBackdrop();
    const int W = GameCanvas::w, H = GameCanvas::h;
    w = 170;
    h = 175;
    x = W / 2 - 85;
    // On screens up to 250 high the box moves up by 10: with H 240, y is 23 and the box ends at
    // 198.
    y = H / 2 - 87 - (H <= 250 ? 10 : 0);
    center = std::make_shared<Command>(GameCanvas::isTouch ? "" : mResources::ok, this, kChooseAction, ActionObject{});
    right = std::make_shared<Command>(mResources::exit, GameCanvas::instance, GameCanvas::kExitAction, ActionObject{});
    // Touch screens start with no row highlighted, since the tap itself picks one; with keys the
    // first row is ready at once.
    selected = GameCanvas::isTouch ? -1 : 0;
    if (GameCanvas::isTouch && W >= 320) {
        center->setPosition(W / 2 - 35, H - 26);
        right->setPosition(W / 2 + 88, H - 26);
    }
}

void LanguageScr::handleKeys() {
    // The list starts 45 below the box top and each row takes 35, so a click at y + 85 gives 40 /
    // 35 = 1, the second row.
    if (GameCanvas::isPointerJustReleased &&
        GameCanvas::isPointerInRect(x + 10, y + kRowTop, w - 10, kListHeight)) {
        // A drag confirms the row highlighted before; a click picks the row under the pointer.
        if (GameCanvas::isPointerClick) selected = (GameCanvas::pointerY - y - kRowTop) / kRowStep;
        if (selected >= 0) perform(kChooseAction, {});
    }
    auto& keys = GameCanvas::keysPressed;
    const int toggles[] = {Key::NUM2, Key::NUM8, 24, 25};
    bool toggled = false;
    for (int k : toggles) toggled = toggled || keys[static_cast<size_t>(k)];
    if (toggled) {
        // All four keys are cleared so that mScreen::handleKeys, called below, does not see the
        // same press again.
        for (int k : toggles) keys[static_cast<size_t>(k)] = false;
        // From -1 this goes to 0, so the first press highlights the first row.
        selected = selected == 0 ? 1 : 0;
    }
    // Return chooses the highlighted row; with none highlighted yet it chooses nothing.
    if (selected < 0) keys[5] = false;
    mScreen::handleKeys();
}

void LanguageScr::perform(int actionId, const ActionObject&) {
    if (actionId != kChooseAction) return;
    GameCanvas::currentDialog = nullptr;
    RMS::clearGameData();
    // Any value but 0 counts as the second group, -1 included, which is why handleKeys checks for
    // -1 before it calls perform.
    GameMidlet::isEnglishGroup = selected != 0;
    GameCanvas::getInstance()->initScreens();
    SelectServerScr::selectServer(GameMidlet::firstServerOfLanguage());
    if (GameCanvas::selectServerScr) GameCanvas::selectServerScr->showScreen();
}

void LanguageScr::update() {
    updateBackdrop();
    mScreen::update();
}

void LanguageScr::paint(mGraphics& g) {
    paintBackdrop(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(x, y, w, h, g);
    const int W = GameCanvas::w;
    if (mFont::font16) {
        const int t = mFont::font16->getWidth(mResources::areaWord);
        g.setColor(Paint::COLOR_3);
        g.fillRect(W / 2 - t / 2 - 12, y + 7, t + 22, 24);
        g.setColor(Paint::COLOR_2);
        g.drawRect(W / 2 - t / 2 - 12, y + 7, t + 22, 24);
        mFont::font16->drawString(g, mResources::areaWord, W / 2, y + 10, mFont::CENTER);
    }
    const auto& names = mResources::languageNames;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const int r = y + 55 + kRowStep * i;
        g.setColor(Paint::COLOR_3);
        g.fillRect(x + 10, r - 5, w - 20, 28);
        g.setColor(0x574949);
        g.drawRect(x + 10, r - 5, w - 20, 28);
        if (i == selected) {
            g.setColor(Paint::COLOR_2);
            g.fillRect(x + 10, r - 5, w - 20, 28);
            g.setColor(0xA8A8A8);
            g.drawRect(x + 10, r - 5, w - 20, 28);
        }
        if (mFont::font7) mFont::font7->drawString(g, names[static_cast<size_t>(i)], x + w / 2, r, mFont::CENTER);
    }
    mScreen::paint(g);
    // Again, so that the keys show while a dialog or the menu is open.
    if (GameCanvas::painter) GameCanvas::painter->paintCmdBar(g, left, center, right);
}
