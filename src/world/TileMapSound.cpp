// The map's sounds: the ambient clip, the waterfall loop on the music source and the village's
// sound on entry.
#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Sound.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/TileMap.h"

namespace {

constexpr int kAmbientPeriod = 700;  // ticks between two ambient clips
constexpr float kAmbientVolume = 0.4f;
constexpr float kVillageVolume = 0.8f;
constexpr float kWaterStep = 0.01f;
constexpr float kWaterMax = 0.1f;

// The ambient clip of a map, or -1.
int ambientClip(int id) {
    if (TileMap::isGrassMap(id)) return Sound::sound15;
    if (TileMap::isSnowMap(id)) return Sound::sound12;
    if (id == 29 || id == 35) return Sound::sound13;
    if (id >= 50 && id <= 52) return Sound::sound14;
    return -1;
}

// The sound a village plays on entry, or -1.
int villageClip(int id) {
    switch (id) {
        case 1: return Sound::sound10;
        case 10: return Sound::sound8;
        case 17: return Sound::sound3;
        case 22: return Sound::sound2;
        case 27: return Sound::sound9;
        case 32: return Sound::sound5;
        case 38: return Sound::sound4;
        case 43: return Sound::sound7;
        case 48: return Sound::sound6;
        case 72: return Sound::sound11;
        default: return -1;
    }
}

}  // namespace

void TileMap::update() {
    if (GameCanvas::gameTick % kAmbientPeriod == 0 && !GameCanvas::lowGraphics && !Main::isIpod &&
        mGraphics::zoomLevel != 1) {
        const int clip = ambientClip(mapID);
        if (clip >= 0) Sound::play(clip, kAmbientVolume);
    }
    // The loop owns the music source: away from waterfalls it is lowered and stopped every frame,
    // and a fade once begun runs to silence.
    const auto& source = Sound::musicSource;
    if (!source) return;
    if (isWaterfallNear() && !isWaterFading) {
        waterVolume = std::min(waterVolume + kWaterStep, kWaterMax);
        if (!Sound::isMusicPlaying(Sound::sound17)) Sound::playMusic(Sound::sound17, waterVolume);
        source->setVolume(waterVolume);
        return;
    }
    const float v = source->volume() - kWaterStep;
    source->setVolume(v);
    isWaterFading = true;
    if (v <= 0) {
        source->setVolume(0);
        Sound::stopMusic(Sound::sound17);
        isWaterFading = false;
        waterVolume = 0;
    }
}

bool TileMap::isWaterfallNear() {
    const auto me = Char::myChar();
    const int w = GameCanvas::w, h = GameCanvas::h;
    const int cx = GameScr::cameraX, cy = GameScr::cameraY;
    for (int k = 0; k < waterfalls.size(); ++k) {
        const PosWater p = waterfalls.get(k);
        if (std::abs(me->x - p.x) <= w && std::abs(me->y - p.y) <= h && cx <= p.x && p.x <= cx + w && cy <= p.y &&
            p.y <= cy + h)
            return true;
    }
    return false;
}

void TileMap::playMapMusic() {
    if (lastMusicMapId == mapID) return;  // back from the world-map screen
    Sound::stopAll();
    const int clip = villageClip(mapID);
    if (clip >= 0) Sound::play(clip, kVillageVolume);
}
