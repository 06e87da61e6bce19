#pragma once
#include <memory>

class Clan;

// A player character: the own one (Char::myChar()) or another player in the map.
class Char {
public:
    virtual ~Char() = default;

    // The own character, created on first use.
    static std::shared_ptr<Char> myChar();
    // Forgets the own character; the next myChar() creates a new one.
    static void clearMyChar();

    static inline std::shared_ptr<Char> myCharInstance;
    static inline std::shared_ptr<Clan> clan;  // the own clan's information
    // While set on the game screen, the canvas swallows direction, fire and letter keys.
    static inline bool isKeyLocked = false;
};
