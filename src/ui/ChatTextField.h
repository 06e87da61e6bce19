#pragma once
#include <memory>

// The chat input bar.
class ChatTextField {
public:
    static inline std::shared_ptr<ChatTextField> instance;
    bool isShow = false;  // the bar is open

    // The bar, created on first use.
    static std::shared_ptr<ChatTextField> getInstance() {
        if (!instance) instance = std::make_shared<ChatTextField>();
        return instance;
    }
};
