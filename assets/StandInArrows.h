#pragma once
// The stand-in arrow: the asset generator draws its three pictures ("Small" + image id at every
// zoom) and tests seed the arrow table with it. Each picture points up and to the right of
// the axis by its angle, with a feather on its left side only, so a wrong turn or mirror shows.
#include <array>

namespace standin {

constexpr int kArrowId = 0;
constexpr std::array<int, 3> kArrowImages = {3200, 3201, 3202};  // along an axis, 22.5 degrees, 45
constexpr std::array<double, 3> kArrowDegrees = {0, 22.5, 45};

}  // namespace standin
