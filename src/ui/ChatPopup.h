#pragma once
#include <memory>
#include <string>

#include "ui/IActionListener.h"
#include "world/Effect2.h"

class Char;
class Command;

// A speech bubble over a character; a long text is split into pages.
class ChatPopup : public Effect2, public IActionListener {
public:
    static inline std::shared_ptr<ChatPopup> currentPaged;  // the open paged bubble

    std::shared_ptr<Command> nextCommand;  // "Next" of a paged bubble
    std::string text;
    int delay = 0;
    std::weak_ptr<Char> owner;

    // A new bubble over the owner, which becomes the owner's bubble.
    static std::shared_ptr<ChatPopup> addPopup(const std::string& text, int delay, const std::shared_ptr<Char>& owner);

    void perform(int, const ActionObject&) override {}
};
