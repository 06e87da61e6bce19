/*
 * Stands a picture on a map cell, looking it up again at every paint so that one arriving late
 * still appears.
 */
#include "ui/ItemTree.h"

#include <string>

#include "framework/mGraphics.h"
#include "world/TileMap.h"

// Column 3, row 2 gives x 84, the middle of the column, and y 74, two pixels below the cell's
// lower edge.
ItemTree::ItemTree(int column, int row) : x(column * 24 + 12), y(row * 24 + 26) {}

std::shared_ptr<Image> ItemTree::getImage() const { return TileMap::mapObjectImages.get(std::to_string(iconId)); }

void ItemTree::paint(mGraphics& g) {
    if (const auto img = getImage()) g.drawImage(img, x, y, mGraphics::BOTTOM | mGraphics::HCENTER);
}
