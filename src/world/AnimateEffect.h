#pragma once
#include <memory>

#include "actors/Position.h"
#include "framework/MyVector.h"
#include "framework/Types.h"
#include "world/Effect2.h"

class FrameImage;
class Image;

// The weather of a map (1 flying grass, 3 snow), made by the map load: particles in world
// coordinates (tenths of a pixel), drawn from an image strip and put back at a random place
// when they leave the view. A strip that cannot be loaded has no frames: the particles still
// move and nothing is drawn.
class AnimateEffect : public Effect2 {
public:
    static constexpr sbyte GRASS = 1;
    static constexpr sbyte SNOW = 3;

    // Shared by all ambient effects, made on first use and kept for the run.
    static inline std::shared_ptr<FrameImage> grassFrames;  // 16 x 10 frames
    static inline std::shared_ptr<FrameImage> snowFrames;   // 5 x 5 frames
    static inline std::shared_ptr<Image> imgSnow;
    static inline std::shared_ptr<Image> imgGrass;

    sbyte type = 0;
    bool flag = false;  // carried, no effect
    int count = 0;      // particles run and drawn
    int extra = 0;      // carried, no effect
    MyVector<Position> particles;

    // Grass always makes 10 particles, other types count (none for 0 or less).
    AnimateEffect(sbyte type, bool flag, int count, int extra);

    // Loads the two pictures, each while it is still missing.
    static void loadImages();

    void update() override;
    void paint(mGraphics& g) override;

    // The horizontal lag of a snow layer behind the camera, in pixels.
    static int parallaxShift(int layer);

private:
    void respawn(Position& p) const;
    void updateSnow();
    void updateGrass();
    static void wrapX(Position& p);
    void paintGrass(mGraphics& g);
    void paintSnow(mGraphics& g);
    // The particles run: count, but no more than there are.
    int runCount() const;
};
