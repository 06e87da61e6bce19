#include "ui/ChatPopup.h"

#include "actors/Char.h"

std::shared_ptr<ChatPopup> ChatPopup::addPopup(const std::string& text, int delay, const std::shared_ptr<Char>& owner) {
    auto c = std::make_shared<ChatPopup>();
    c->text = text;
    c->delay = delay;
    c->owner = owner;
    if (owner) owner->chatPopup = c;
    Effect2::effectList.add(c);
    return c;
}
