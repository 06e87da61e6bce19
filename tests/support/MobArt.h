#pragma once
// The packaged stand-in monster art as templates: an ordinary monster of four frames
// ("mob/plain0" to "mob/plain3": stand, step, hurt, attack) and a boss drawn from the pieces of
// "mob/boss" with two frames, a move sequence and near and far attack rows.
#include <memory>
#include <string>

#include "actors/MobTemplate.h"
#include "framework/GameCanvas.h"

inline void usePlainMonsterArt(MobTemplate& t) {
    t.imgs.emplace();
    for (int f = 0; f < 4; ++f) t.imgs->push_back(GameCanvas::loadImage("/mob/plain" + std::to_string(f)));
}

inline void useBossArt(MobTemplate& t) {
    t.imgs = std::vector<std::shared_ptr<Image>>{GameCanvas::loadImage("/mob/boss")};
    // body, head, arm, leg, wing: as drawn in the sheet
    t.imgInfo = {{0, 0, 0, 32, 28}, {1, 32, 0, 20, 18}, {2, 32, 18, 16, 10}, {3, 0, 28, 12, 16}, {4, 12, 28, 28, 18}};
    Frame stand;
    // wing, two legs, body, head, arm; the second leg flipped
    stand.dx = {-30, -14, 2, -16, -10, 10};
    stand.dy = {-46, -16, -16, -42, -58, -32};
    stand.imageIndex = {4, 3, 3, 0, 1, 2};
    stand.flip = {0, 0, 1, 0, 0, 0};
    stand.onTop = {0, 0, 0, 1, 1, 1};
    Frame swing = stand;
    swing.dx[5] = 14;
    swing.dy[5] = -40;
    t.frames = {stand, swing};
    t.move = {0, 0, 1, 1};
    t.attack = {{1, 1, 0}, {1, 0, 1, 0}};
}
