#pragma once
#include <memory>
#include <string>

class mFont;

// One message of the bottom ticker or the top banner.
class InfoItem {
public:
    std::string text;
    std::shared_ptr<mFont> font;
    int time = 20;  // ticks the message stays still

    explicit InfoItem(std::string text);  // font10, 20 ticks
    InfoItem(std::string text, std::shared_ptr<mFont> font, int time);
};
