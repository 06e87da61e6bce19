#pragma once
// What the dispatcher's handlers add to the screen's world: the flying texts in their slots and
// the server effects of the world list, as plain values to compare. The effect table gets an
// animation for every id below kEffects, so that any effect a handler starts is made.
#include <memory>
#include <string>
#include <vector>

#include "actors/ServerEffect.h"
#include "gamescreen/GameScr.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"

namespace WorldEffects {

constexpr int kEffects = 150;

struct FlyingText {
    std::string text;
    int x, y, style;
    bool operator==(const FlyingText&) const = default;
};

// An effect of the world list: its id, passes, position and character (null: a map position).
struct Played {
    int id, loops, x, y;
    std::shared_ptr<Char> on;
    bool operator==(const Played&) const = default;
};

inline void fillEffectTable() {
    GameScr::effectTable.clear();
    for (int i = 0; i < kEffects; ++i) {
        auto e = std::make_shared<EffectCharPaint>();
        e->id = i;
        GameScr::effectTable.add(e);
    }
}

inline std::vector<FlyingText> flyingTexts() {
    std::vector<FlyingText> out;
    for (size_t i = 0; i < GameScr::kFlyTextSlots; ++i)
        if (GameScr::flyTextState[i] != -1)
            out.push_back({GameScr::flyTextStrings[i], GameScr::flyTextX[i], GameScr::flyTextY[i],
                           GameScr::flyTextStyle[i]});
    return out;
}

inline std::vector<Played> serverEffects() {
    std::vector<Played> out;
    for (const auto& e : Effect2::effectList)
        if (const auto s = std::dynamic_pointer_cast<ServerEffect>(e))
            out.push_back({s->eff->id, s->loopCount, s->c ? 0 : s->x, s->c ? 0 : s->y, s->c});
    return out;
}

}  // namespace WorldEffects
