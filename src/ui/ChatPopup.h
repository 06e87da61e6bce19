#pragma once
#include <memory>

#include "ui/IActionListener.h"
#include "world/Effect2.h"

class Command;

// A speech bubble over a character; a long text is split into pages.
class ChatPopup : public Effect2, public IActionListener {
public:
    static inline std::shared_ptr<ChatPopup> currentPaged;  // the open paged bubble

    std::shared_ptr<Command> nextCommand;  // "Next" of a paged bubble

    void perform(int, const ActionObject&) override {}
};
