#include "ui/Dialog.h"

#include "framework/GameCanvas.h"
#include "framework/Sound.h"
#include "framework/mGraphics.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/mScreen.h"

namespace {

// Runs the command when its game key was pressed or its bar slot tapped.
void runIfChosen(const std::shared_ptr<Command> c, int key) {
    if (!c) return;
    auto& pressed = GameCanvas::keysPressed[static_cast<size_t>(key)];
    if (!pressed && !mScreen::isCommandTouched(c)) return;
    pressed = false;
    GameCanvas::isPointerClick = false;
    mScreen::keyTouch = -1;
    GameCanvas::isPointerJustReleased = false;
    c->execute();
    mScreen::keyTouch = -1;
    Sound::play(Sound::sound1, 0.5F);
}

}  // namespace

int Dialog::keyIndex(int keyCode) {
    switch (keyCode) {
        case -1: case -38: return 2;
        case -2: case -39: return 8;
        case -5: case 10: return 5;
        case -6: case -21: return 12;
        case -7: case -22: return 13;
        case 'w': return 16;
        case 's': return 17;
        case 'a': return 18;
        case 'd': return 19;
        default: return -1;
    }
}

void Dialog::runKey(const std::shared_ptr<Command>& c) {
    GameCanvas::clearKeyPressed();
    GameCanvas::clearKeyHeld();
    if (!c) return;
    c->execute();
    mScreen::keyTouch = -1;
    Sound::play(Sound::sound1, 0.5F);
}

void Dialog::escape() {
    const auto self = weak_from_this().lock();  // the key may close this dialog
    if (right) runKey(right);
    else if (!left && center) runKey(center);
}

void Dialog::cancelInput() {
    const auto self = weak_from_this().lock();  // the key closes this dialog
    if (left) runKey(left);
    else GameCanvas::closeDialog();
}

void Dialog::paint(mGraphics& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, GameCanvas::w, GameCanvas::h);
    if (GameCanvas::painter) GameCanvas::painter->paintCmdBar(g, left, center, right);
}

void Dialog::handleKeyPressed(int keyCode) {
    const int i = keyIndex(keyCode);
    if (i < 0) return;
    GameCanvas::keysHeld[static_cast<size_t>(i)] = true;
    GameCanvas::keysPressed[static_cast<size_t>(i)] = true;
}

void Dialog::update() {
    // A command may close this dialog or set it up anew: the keys after it are still tested, on
    // the commands the dialog holds by then.
    const auto self = weak_from_this().lock();
    runIfChosen(center, 5);
    runIfChosen(left, 12);
    runIfChosen(right, 13);
    GameCanvas::clearKeyPressed();
    GameCanvas::clearKeyHeld();
}
