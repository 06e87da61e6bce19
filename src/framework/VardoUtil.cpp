#include "framework/VardoUtil.h"

std::string VardoUtil::replace(const std::string& text, const std::string& oldText,
                               const std::string& newText) {
    if (oldText.empty()) return text;
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(oldText, from)) != std::string::npos; from = at + oldText.size())
        out.append(text, from, at - from).append(newText);
    return out.append(text, from, std::string::npos);
}
