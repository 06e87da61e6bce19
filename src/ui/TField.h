#pragma once

// A text field.
class TField {
public:
    static inline bool isDirectTyping = true;
};
