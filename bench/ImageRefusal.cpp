// Hostile pictures (fuzz_images seeds): a chunk or segment that claims more bytes than there are
// is refused before decoding. Each refusal beside its limit of 100 ms and beside the decode of a
// small well-formed picture of the same corpus.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Texture.h"

namespace {

std::vector<uint8_t> seed(const std::string& name) {
    auto bytes = platform::readFileBytes(BENCH_FUZZ_CORPUS_DIR "/fuzz_images/" + name);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

void BM_Picture(benchmark::State& state, const std::string& name, bool decodes) {
    const auto bytes = seed(name);
    if (bytes.empty()) {
        state.SkipWithError("seed missing");
        return;
    }
    for (auto _ : state) {
        auto t = platform::Texture::decode(bytes);
        if ((t != nullptr) != decodes) {
            state.SkipWithError(decodes ? "not decoded" : "not refused");
            break;
        }
        benchmark::DoNotOptimize(t);
    }
    state.counters["limit_ms"] = 100;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Picture, png_idat_64mib_declared, "png_idat_64mib_declared", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, png_idat_16mib_declared, "png_idat_16mib_declared", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, png_chunk_past_end, "png_chunk_past_end", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, jpeg_segment_past_end, "jpeg_segment_past_end", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, png_small_decoded, "png_small", true)->Unit(benchmark::kMillisecond);
