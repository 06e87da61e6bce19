#pragma once
#include <string>

// A text field.
class TField {
public:
    static inline bool isDirectTyping = true;

    // Text typed on the desktop keyboard (the host's typed-text events, with capitals and accented
    // letters) for the field that has the focus.
    static void onTypedText(const std::string& text);
};
