#pragma once
#include <memory>

class Image;
class mGraphics;

// A picture standing on a cell of the map's 24-pixel grid; the map keeps the pictures by object
// id, and they may arrive after the object is made.
class ItemTree {
public:
    int iconId = 0;
    int x = 0, y = 0;  // the foot of the picture, world pixels

    ItemTree(int column, int row);

    // The picture of iconId, or none while it has not arrived.
    std::shared_ptr<Image> getImage() const;
    void paint(mGraphics& g);
};
