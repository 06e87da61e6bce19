#pragma once

// A region of an effect picture.
class ImageInfo {
public:
    int id = 0;
    int x0 = 0;
    int y0 = 0;
    int w = 0;
    int h = 0;
};
