#include "world/TileMap.h"

void TileMap::loadBlackPixels() {}
void TileMap::freeTileImages() {}
