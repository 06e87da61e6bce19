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
    static inline MyVector<std::shared_ptr<Effect2>> ambientEffectList;  // the current map's weather

    // Takes the entry holding e out of list; nothing when it is absent.
    static void removeFrom(MyVector<std::shared_ptr<Effect2>>& list, const Effect2* e) {
        auto& items = list.raw();
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it->get() == e) {
                items.erase(it);
                return;
            }
    }

    virtual ~Effect2() = default;
    virtual void update() {}
    virtual void paint(mGraphics&) {}
};
