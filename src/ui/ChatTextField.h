#pragma once
#include <memory>

class Command;

// The chat input bar.
class ChatTextField {
public:
    static inline std::shared_ptr<ChatTextField> instance;
    bool isShow = false;  // the bar is open
    std::shared_ptr<Command> left, center, right;  // its soft keys while it shows

    // The bar, created on first use.
    static std::shared_ptr<ChatTextField> getInstance() {
        if (!instance) instance = std::make_shared<ChatTextField>();
        return instance;
    }
};
