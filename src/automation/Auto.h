#pragma once
#include <memory>

#include "framework/MyVector.h"

class Char;
class Mob;

// An automation task; the controller's worker calls execute about every 100 ms.
class Auto {
public:
    virtual ~Auto() = default;

    // One step of the task, on the worker thread under the world lock; the base does nothing.
    virtual void execute() {}

    // hp at 0 or below, or dying or dead.
    static bool isDead(const Char& c);
    // Forgets the remembered map and zone, and the zones visited.
    void resetPlace();

    std::shared_ptr<Auto> next;  // the task below this one on the controller's stack
    int mapId = -1;              // -1: none
    int zoneId = -1;             // -1: none

    // The monsters and characters of the current attack, filled before a skill is shown.
    static inline MyVector<std::shared_ptr<Mob>> targetMobs;
    static inline MyVector<std::shared_ptr<Char>> targetChars;
};
