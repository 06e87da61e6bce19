#include "ui/Command.h"

#include "ui/mScreen.h"

Command::Command() : w(mScreen::cmdW), h(mScreen::cmdH) {}

Command::Command(std::string caption_, std::weak_ptr<IActionListener> listener_, int actionId_, std::any p_)
    : caption(std::move(caption_)), listener(std::move(listener_)), actionId(actionId_), p(std::move(p_)),
      w(mScreen::cmdW), h(mScreen::cmdH) {}
