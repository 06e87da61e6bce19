/*
 * Binds a caption and a screen place to an action id and carries the action out when the command
 * is chosen. A free-standing button goes through updatePointer, which relies on isTouched for the
 * hit test and then calls execute; execute picks the receiver of the action. The focus that
 * isTouched records is what paint reads to choose the pressed look. Constructors copy the soft-key
 * slot size of that moment, so a later change of it does not reach existing commands.
 */
#include "ui/Command.h"

#include <utility>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Sound.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/mScreen.h"

Command::Command() : w(mScreen::cmdW), h(mScreen::cmdH) {}

Command::Command(std::string caption_) : caption(std::move(caption_)), w(mScreen::cmdW), h(mScreen::cmdH) {}

Command::Command(std::string caption_, int actionId_)
    : caption(std::move(caption_)), actionId(actionId_), w(mScreen::cmdW), h(mScreen::cmdH) {}

Command::Command(std::string caption_, int actionId_, ActionObject p_)
    : caption(std::move(caption_)), actionId(actionId_), w(mScreen::cmdW), h(mScreen::cmdH), p(std::move(p_)) {}

Command::Command(std::string caption_, int actionId_, int x_, int y_)
    : caption(std::move(caption_)), actionId(actionId_), x(x_), y(y_), w(mScreen::cmdW), h(mScreen::cmdH) {}

Command::Command(std::string caption_, IActionListener::Ref listener_, int actionId_, ActionObject p_)
    : caption(std::move(caption_)),
      listener(std::move(listener_)),
      actionId(actionId_),
      w(mScreen::cmdW),
      h(mScreen::cmdH),
      p(std::move(p_)) {}

Command::Command(std::string caption_, IActionListener::Ref listener_, int actionId_, ActionObject p_, int x_,
                 int y_)
    : caption(std::move(caption_)),
      listener(std::move(listener_)),
      actionId(actionId_),
      x(x_),
      y(y_),
      w(mScreen::cmdW),
      h(mScreen::cmdH),
      p(std::move(p_)) {}

void Command::execute() {
    if (actionId <= 0) return;
    // The action may let go of this command: it gets its own copy of the object, and nothing of
    // the command is touched after it.
    const int id = actionId;
    const ActionObject arg = p;
    // isSet tells a command that never had a listener, which goes to the game screen, from one
    // whose listener is gone.
    if (listener.isSet()) {
        // A listener that no longer exists takes nothing, and the action goes nowhere else.
        if (IActionListener* l = listener.get()) l->perform(id, arg);
        return;
    }
    GameScr::getInstance()->performAction(id, arg);
}

void Command::perform(const std::string& text) {
    if (kbCallback) kbCallback(text);
}

bool Command::isTouched() {
    // The touch area is 3 pixels larger on each side: a command at x = 100 with w = 70 is tested
    // from 97 over a width of 76.
    if (!GameCanvas::isPointerInRect(x - 3, y - 3, w + 6, h + 6)) {
        isFocus = false;
        return false;
    }
    // Focus follows the pointer while it is over the command, so the pressed look appears before
    // the release that triggers the action.
    isFocus = true;
    if (GameCanvas::isPointerJustReleased && GameCanvas::isPointerClick) {
        Sound::play(Sound::sound1, 0.5F);
        return true;
    }
    return false;
}

void Command::updatePointer() {
    if (x > 0 && y > 0 && isTouched()) {
        execute();
        GameCanvas::isPointerDown = false;
        isFocus = false;
    }
}

void Command::setPosition(int x_, int y_) {
    x = x_;
    y = y_;
}

void Command::paint(mGraphics& g) {
    if (image) g.drawImage(image, x, y, 0);
    if (imageFocus && isFocus) g.drawImage(imageFocus, x, y, 0);
    // An icon ends the painting here, but image and imageFocus, if set, are already drawn beneath
    // it.
    if (icon) {
        g.drawImage(icon, x + icon->getWidth() / 2, y + icon->getHeight() / 2, mGraphics::HCENTER | mGraphics::VCENTER);
        return;
    }
    if (caption.empty()) return;
    g.drawImage(isFocus ? GameScr::imgSoftKeyPressed : GameScr::imgSoftKey, x, y, 0);
    // The caption is centred 36 pixels from the left edge, whatever w is.
    if (mFont::font4) mFont::font4->drawString(g, caption, x + 36, y + 3, mFont::CENTER);
}
