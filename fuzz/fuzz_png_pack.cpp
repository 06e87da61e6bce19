// Packed picture files from disk or the resources: the search for the PNGs inside never reads
// past the data, and every span it finds starts with the signature and ends where its chunk walk
// ends, after the span before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tools/MobDumpTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto size64 = static_cast<int64_t>(size);
    int64_t previousEnd = 0;
    for (const auto& [start, end] : MobDumpTool::findAllPngs(bytes)) {
        if (start < previousEnd || end <= start || end > size64) std::abort();
        if (!std::equal(MobDumpTool::kPngSignature.begin(), MobDumpTool::kPngSignature.end(), data + start)) std::abort();
        if (MobDumpTool::findPngEnd(bytes, start) != end) std::abort();
        previousEnd = end;
    }
    // A walk from any start, inside the data or not, ends inside it or not at all.
    if (size >= 2) {
        const int64_t start = static_cast<int8_t>(data[0]) * 3 + data[1];
        const int64_t end = MobDumpTool::findPngEnd(bytes, start);
        if (end != -1 && (end <= start || end > size64)) std::abort();
    }
    return 0;
}
