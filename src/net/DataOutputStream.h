#pragma once
#include <vector>

#include "net/myWriter.h"

// A writer that hands back what was written.
class DataOutputStream : public myWriter {
public:
    // The bytes written so far; empty (the design's null) when nothing was written.
    std::vector<sbyte> toByteArray() const { return getData(); }
};
