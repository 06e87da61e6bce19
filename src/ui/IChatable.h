#pragma once
#include <string>

// The receiver of the chat bar's lines.
class IChatable {
public:
    virtual ~IChatable() = default;
    // The line the user entered and the recipient the bar was opened with.
    virtual void handleOwnChat(const std::string& text, const std::string& to) = 0;
    // The bar was closed without sending.
    virtual void cancelChat() = 0;
};
