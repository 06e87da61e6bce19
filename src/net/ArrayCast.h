#pragma once
#include <vector>

#include "framework/Types.h"

// Copies between the signed and unsigned views of a byte array.
class ArrayCast {
public:
    static std::vector<sbyte> cast(const std::vector<byte>& a) { return {a.begin(), a.end()}; }
    static std::vector<byte> cast(const std::vector<sbyte>& a) { return {a.begin(), a.end()}; }
};
