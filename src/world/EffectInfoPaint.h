#pragma once

// One frame of an effect animation: a small image and its offset from the effect's position.
class EffectInfoPaint {
public:
    int dx = 0;
    int dy = 0;
    int imageId = 0;
};
