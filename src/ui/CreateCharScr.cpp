/*
 * Runs the character-creation form, whose choices live in static fields: the name field, the
 * gender, the hair index and the focused row. Key presses reach handleKeyPressed first, which
 * notes whether the name took them as text; handleKeys then moves between rows or changes the
 * focused value. Taps on the form's two buttons are tested in update and arrive in perform, as the
 * soft keys' actions do. paint draws the preview from the same gender and hair index that perform
 * sends to the server, so both must stay within the part tables.
 */
#include "ui/CreateCharScr.h"

#include <exception>

#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

bool pressed(int k) { return GameCanvas::keysPressed[static_cast<size_t>(k)]; }

// An index outside the loaded names gives an empty string instead of reading past the table.
std::string genderName(int g) {
    const auto& names = mResources::genderNames;
    return g >= 0 && g < static_cast<int>(names.size()) ? names[static_cast<size_t>(g)] : "";
}

// The table is indexed by gender first, then by style; either index out of range gives an empty
// name.
std::string hairName(int g, int h) {
    const auto& table = mResources::hairStyleNames;
    if (g < 0 || g >= static_cast<int>(table.size())) return "";
    const auto& names = table[static_cast<size_t>(g)];
    return h >= 0 && h < static_cast<int>(names.size()) ? names[static_cast<size_t>(h)] : "";
}

}  // namespace

CreateCharScr::CreateCharScr() {
    const int W = GameCanvas::w, H = GameCanvas::h;
    if (W == 128) {
        GameScr::centerPopup(128, 120);
        GameScr::popupX = (W - 128) / 2;
        GameScr::popupY = 0;
    } else {
        GameScr::centerPopup(170, 190);
        // These lines fix the place of the popup after centerPopup. The height used is 220, not
        // 190, so the form sits 15 pixels above the exact middle: at H = 240 popupY is 10, not 25.
        GameScr::popupX = (W - 170) / 2;
        GameScr::popupY = (H - 220) / 2;
    }
    gender = 1;
    hairIndex = 0;
    nameField = std::make_shared<TField>();
    nameField->keyboardTitle = mResources::characterName;
    nameField->width = W == 128 ? 60 : 100;
    nameField->x = GameScr::popupX + GameScr::popupWidth / 2 - nameField->width / 2;
    nameField->y = GameScr::popupY + 62;
    nameField->height = 26;
    nameField->setFocus(true);
    nameField->inputType = TField::INPUT_TYPE_ANY;

    // The commands take a plain this, because no shared pointer to the screen exists yet while its
    // constructor runs; the listener link allows that.
    center = std::make_shared<Command>(mResources::createNew, this, kCreateAction, ActionObject{});
    left = std::make_shared<Command>(mResources::close, this, kCloseAction, ActionObject{});
    const int cx = GameScr::popupX + GameScr::popupWidth / 2 - mScreen::cmdW / 2;
    cmdGender = std::make_shared<Command>("", this, kGenderAction, ActionObject{}, cx, GameScr::popupY + 100);
    cmdHair = std::make_shared<Command>("", this, kHairAction, ActionObject{}, cx, GameScr::popupY + 140);
    right = nameField->clearCommand;
}

std::shared_ptr<CreateCharScr> CreateCharScr::getInstance() {
    if (!instance) instance = std::make_shared<CreateCharScr>();
    return instance;
}

void CreateCharScr::showScreen() {
    Code::stopAuto();
    // The tick counter serves as a cheap source of variety: tick 7 gives gender 1 and hair 3. Both
    // come from the same number, so an even tick pairs gender 0 with hair 0 or 2, an odd one
    // gender 1 with hair 1 or 3.
    gender = GameCanvas::gameTick % 2;
    hairIndex = GameCanvas::gameTick % 4;
    mScreen::showScreen();
}

void CreateCharScr::handleKeyPressed(int key) {
    // Off the name row the left and right arrows choose the gender and the hair, not the caret.
    if (row != 0 && (key == -3 || key == -4)) return;
    // A false result from the field is taken as typed text. This holds on every row, so a letter
    // pressed on the gender row still lands in the name and must not also act as a digit in
    // handleKeys.
    if (nameField && !nameField->keyPressed(key)) typedThisTick_ = true;
}

void CreateCharScr::handleKeys() {
    // Keeps the screen alive until the method returns, even if a step below drops the last other
    // reference to it.
    const auto self = weak_from_this().lock();
    // A key typed into the name is no move between the rows (on a desktop the movement digits
    // are letter keys).
    const bool typed = typedThisTick_;
    // Reset at once, so a typed key suppresses the digit moves of one call only.
    typedThisTick_ = false;
    // The phone keys 2/8 and 4/6, and the arrows (key indices 24/25 and 23/22).
    const bool up = pressed(24) || (!typed && pressed(Key::NUM2));
    const bool down = pressed(25) || (!typed && pressed(Key::NUM8));
    const bool previous = pressed(23) || (!typed && pressed(Key::NUM4));
    const bool next = pressed(22) || (!typed && pressed(Key::NUM6));
    // The row changes before the branches below, so a sideways key of the same tick acts on the
    // newly focused row. Both directions wrap around: up from 0 gives 2, down from 2 gives 0.
    if (up) row = row <= 0 ? 2 : row - 1;
    if (down) row = row >= 2 ? 0 : row + 1;
    // Each gender has the same number of styles by the type of the table, so the count of the
    // first row holds for both and a hair index stays valid when the gender changes.
    const int styles = static_cast<int>(hairParts[0].size());
    if (row == 0) {
        right = nameField->clearCommand;
        nameField->update();
    } else if (row == 1) {
        // With two genders either direction flips the value, and both keys in one tick cancel out.
        if (previous) gender = gender <= 0 ? 1 : gender - 1;
        if (next) gender = gender >= 1 ? 0 : gender + 1;
        right = nullptr;
    } else if (row == 2) {
        // Wraps at both ends: with 4 styles, previous from 0 gives 3 and next from 3 gives 0.
        if (previous) hairIndex = hairIndex <= 0 ? styles - 1 : hairIndex - 1;
        if (next) hairIndex = hairIndex >= styles - 1 ? 0 : hairIndex + 1;
    }
    // A tap on the name row focuses it after the branches have run, so the field is first updated
    // in the next call.
    if (GameCanvas::isPointerJustReleased &&
        GameCanvas::isPointerInRect(GameScr::popupX + 5, GameScr::popupY + 65, GameScr::popupWidth - 5,
                                    mScreen::itemHeight))
        row = 0;
    // The base handler runs while the key tables still hold this tick's keys; the clears after it
    // keep them from acting again.
    mScreen::handleKeys();
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

void CreateCharScr::perform(int actionId, const ActionObject&) {
    try {
        switch (actionId) {
            case kCreateAction:
                // The server gets the head part, not the style index: gender 1 with hair index 2
                // sends 24.
                Service::getInstance().requestCreateChar(
                    nameField->text, gender, hairParts[static_cast<size_t>(gender)][static_cast<size_t>(hairIndex)]);
                break;
            case kCloseAction:
                if (SelectCharScr::getInstance()->showCreateIfEmpty) {
                    // Without a server screen nothing happens and the form stays.
                    if (GameCanvas::selectServerScr) GameCanvas::selectServerScr->showScreen();
                } else {
                    SelectCharScr::getInstance()->showScreen();
                }
                break;
            case kGenderAction:
                // A tap also moves the focus, so the arrow keys go on with the value just changed.
                row = 1;
                gender = gender <= 0 ? 1 : gender - 1;
                break;
            case kHairAction:
                row = 2;
                hairIndex = hairIndex >= static_cast<int>(hairParts[0].size()) - 1 ? 0 : hairIndex + 1;
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("CreateCharScr.perform: ") + e.what());
    }
}

void CreateCharScr::update() {
    updateBackdrop();
    const int W = GameCanvas::w, H = GameCanvas::h;
    // Set on each update because handleKeys may replace or remove the right command. At W = 320
    // and H = 240 the three stand at x = 0, 125 and 248, y = 214.
    if (GameCanvas::isTouch && W >= 320) {
        if (left) left->setPosition(W / 2 - 160, H - 26);
        if (center) center->setPosition(W / 2 - 35, H - 26);
        if (right) right->setPosition(W / 2 + 88, H - 26);
    }
    // These two are not soft keys of the screen, so their touches are handled here.
    cmdHair->updatePointer();
    cmdGender->updatePointer();
}

void CreateCharScr::paint(mGraphics& g) {
    g.setColor(0);
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    GameCanvas::paintBackground(g);
    const int px = GameScr::popupX, py = GameScr::popupY, pw = GameScr::popupWidth, ph = GameScr::popupHeight;
    const bool narrow = GameCanvas::w == 128;
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(px, py, pw, ph, g);
    const auto g0 = static_cast<size_t>(gender), h0 = static_cast<size_t>(hairIndex);
    SelectCharScr::paintStanding(g, GameCanvas::w / 2, py + 50, hairParts[g0][h0], bodyParts[g0], legParts[g0], -1,
                                 gender);
    if (!GameCanvas::isTouch) {
        // On a wide screen the arrows stand at py + 76, py + 111 and py + 151 for rows 0, 1 and 2.
        const int ay = py + 76 + (narrow ? 20 : 40) * row + (row == 0 ? 5 : 0) - 5;
        // For five of every ten ticks both arrows shift one pixel outwards, which makes them
        // pulse.
        const int jitter = GameCanvas::gameTick % 10 < 5 ? 0 : 1;
        SmallImage::drawSmallImage(g, 989, px + 10 - jitter, ay, mGraphics::FLIP_HORIZONTAL, 0);
        SmallImage::drawSmallImage(g, 989, px + pw - 16 + jitter, ay, 0, 0);
    }
    if (GameCanvas::isTouch) {
        // The buttons are created without a caption, and an empty one paints no button, so the
        // current names are set before painting.
        cmdGender->caption = genderName(gender);
        cmdHair->caption = hairName(gender, hairIndex);
        cmdGender->paint(g);
        cmdHair->paint(g);
    } else {
        const int gy = py + 106 - (narrow ? 20 : 0), hy = py + 146 - (narrow ? 40 : 0);
        for (const auto& [cmd, r] : {std::pair{cmdGender, 1}, std::pair{cmdHair, 2}}) {
            if (row == r) {
                // The fill goes first so that the border stays visible on top of it.
                g.setColor(Paint::COLOR_2);
                g.fillRect(cmd->x, cmd->y, cmd->w, cmd->h);
            }
            if (GameCanvas::painter) GameCanvas::painter->paintFrameBorder(cmd->x, cmd->y, cmd->w, cmd->h, g);
        }
        if (mFont::font7) {
            mFont::font7->drawString(g, genderName(gender), px + 85, gy, mFont::CENTER);
            mFont::font7->drawString(g, hairName(gender, hairIndex), px + 85, hy, mFont::CENTER);
        }
    }
    // Placed again at each paint, since the popup position is shared state of the game screen and
    // may have changed since construction.
    nameField->x = px + pw / 2 - nameField->width / 2;
    nameField->y = py + 62;
    nameField->hint = mResources::characterName;
    nameField->paint(g);
    mScreen::paint(g);
}
