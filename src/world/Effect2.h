#pragma once
#include <memory>

#include "framework/MyVector.h"

class mGraphics;

// The base of map effects.
class Effect2 {
public:
    static inline MyVector<std::shared_ptr<Effect2>> effectList;        // world coordinates
    static inline MyVector<std::shared_ptr<Effect2>> screenEffectList;  // screen coordinates
    static inline MyVector<std::shared_ptr<Effect2>> removeList;        // taken out at the next update

    virtual ~Effect2() = default;
    virtual void update() {}
    virtual void paint(mGraphics&) {}
};
