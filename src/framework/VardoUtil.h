#pragma once
#include <string>

// Helpers for texts and numbers.
class VardoUtil {
public:
    // The text with every occurrence of oldText (not empty) replaced by newText.
    static std::string replace(const std::string& text, const std::string& oldText,
                               const std::string& newText);
};
