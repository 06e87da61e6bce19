#pragma once
#include <memory>

#include "framework/MyVector.h"

class Char;
class Mob;

// An automation task.
class Auto {
public:
    virtual ~Auto() = default;

    // The monsters and characters of the current attack, filled before a skill is shown.
    static inline MyVector<std::shared_ptr<Mob>> targetMobs;
    static inline MyVector<std::shared_ptr<Char>> targetChars;
};
