#pragma once
#include <memory>

#include "AssetGen.h"

// The game's logo on a w x h logical canvas at zoom z: the emblem (a disc with two crossed
// blades) of radius r at the left, the title between two bars to its right.
std::shared_ptr<platform::Texture> paintLogo(AssetContext& ctx, int w, int h, int r, int z);
