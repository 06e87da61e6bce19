// The game screen's effect step and the painting of the map's effects, eggs, dummies and souls.
#include <memory>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobSoul.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/ChatPopup.h"
#include "world/BuNhin.h"
#include "world/Effect2.h"
#include "world/EggMonters.h"

namespace {

using EffectList = MyVector<std::shared_ptr<Effect2>>;

// By index: an effect that leaves the list inside its own update moves the next one into its
// place, which then waits for the next frame. The copy keeps the running effect alive.
void updateAll(EffectList& list) {
    for (int i = 0; i < list.size(); ++i)
        if (const auto e = list.get(i)) e->update();
}

void paintAll(EffectList& list, mGraphics& g, const Effect2* except = nullptr) {
    for (int i = 0; i < list.size(); ++i)
        if (const auto e = list.get(i); e && e.get() != except) e->paint(g);
}

// The own character's speech bubble while the HUD is painted: it is drawn over the HUD's text
// lines, after them, instead of among the world's effects under them.
std::shared_ptr<ChatPopup> ownBubbleOverHud() {
    if (GameScr::instance && GameScr::instance->hideInterface) return nullptr;
    const auto me = Char::myChar();
    if (!me || me->markMode || !me->chatPopup) return nullptr;
    // A bubble whose time is over has left the world's effects though its speaker still holds it.
    for (int i = 0; i < Effect2::effectList.size(); ++i)
        if (Effect2::effectList.get(i) == me->chatPopup) return me->chatPopup;
    return nullptr;
}

}  // namespace

bool GameScr::isInView(int x, int y) {
    return cameraX <= x && x <= cameraX + viewWidth && cameraY <= y && y <= cameraY + viewHeight + 30;
}

bool GameScr::showsAmbientEffects() {
    return !GameCanvas::lowGraphics && !Main::isIpod && mGraphics::zoomLevel != 1;
}

void GameScr::updateEffects() {
    auto& removals = Effect2::removeList;
    for (int i = removals.size() - 1; i >= 0; --i) {
        const auto e = removals.get(i);
        Effect2::removeFrom(Effect2::effectList, e.get());
        removals.removeAt(i);
    }
    updateAll(Effect2::effectList);
    updateAll(Effect2::screenEffectList);
    updateAll(Effect2::ambientEffectList);
    auto& eggs = Mob::eggList;
    for (int i = 0; i < eggs.size(); ++i) {
        const auto egg = eggs.get(i);
        if (!egg) continue;
        egg->update();
        if (egg->frame == EggMonters::HATCHED_FRAME) {
            if (EggMonters::mob) EggMonters::mob->status = Mob::STATUS_MOVE;
            eggs.removeAt(i);
        }
    }
}

void GameScr::paintEggs(mGraphics& g) {
    for (const auto& egg : Mob::eggList)
        if (egg) egg->paint(g);
}

void GameScr::paintDummies(mGraphics& g) {
    for (const auto& d : dummies)
        if (d) d->paint(g);
}

void GameScr::paintWorldEffects(mGraphics& g) { paintAll(Effect2::effectList, g, ownBubbleOverHud().get()); }

void GameScr::paintAmbientEffects(mGraphics& g) {
    if (showsAmbientEffects()) paintAll(Effect2::ambientEffectList, g);
}

void GameScr::paintScreenEffects(mGraphics& g) {
    paintAll(Effect2::screenEffectList, g);
    const auto bubble = ownBubbleOverHud();
    if (!bubble) return;
    const int tx = g.getTranslateX(), ty = g.getTranslateY();
    g.translate(-tx + worldOffsetX(), -ty - cameraY);
    bubble->paint(g);
    g.translate(-g.getTranslateX() + tx, -g.getTranslateY() + ty);
}

void GameScr::updateMobSouls() {
    for (int i = 0; i < mobSouls.size(); ++i)
        if (const auto s = mobSouls.get(i)) s->update();
}

void GameScr::paintMobSouls(mGraphics& g) {
    for (int i = 0; i < mobSouls.size(); ++i)
        if (const auto s = mobSouls.get(i)) s->paint(g);
}
