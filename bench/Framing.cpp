// The session's own framing and stream transform, in memory: 100,000 frames of mixed sizes
// written (frame building, transform, flush into a byte array) and read back (header parsing,
// payload slices, transform, message creation), beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "net/ByteChannel.h"
#include "net/Message.h"
#include "net/MessageCollector.h"
#include "net/SessionLink.h"
#include "net/Session_ME.h"
#include "platform/Log.h"

namespace {

// The bytes are built once through the write path and then serve as the read benchmark's input,
// the plain copy's source and the size behind the throughput figures. One session and one message
// list are shared by the benchmarks and built on first use, before the timed loops start.
constexpr int kFrames = 100000;
const std::vector<sbyte> kKey = {0x5A, 0x13, 0x7E, 0x01, 0x42};

Session_ME& session() {
    // The log threshold is raised before the session is constructed, and the session is never
    // deleted, so its destructor does not run at exit.
    static Session_ME* s = [] {
        platform::setLogThreshold(platform::LogLevel::Error);
        return new Session_ME();
    }();
    return *s;
}

// Mostly small frames, some of a few hundred bytes, a few of several kilobytes.
const std::vector<std::shared_ptr<Message>>& messages() {
    static const auto list = [] {
        std::vector<std::shared_ptr<Message>> out;
        std::mt19937 rng(12345);
        for (int i = 0; i < kFrames; ++i) {
            const unsigned r = rng() % 100;
            // r picks the size class: below 60 gives 0 to 63 bytes, 60 to 89 gives 64 to 1023, and
            // 90 to 99 gives 1024 to 16383. The fixed seed makes the list the same in each run.
            const size_t n = r < 60 ? rng() % 64 : r < 90 ? 64 + rng() % 960 : 1024 + rng() % 15360;
            auto m = std::make_shared<Message>(static_cast<sbyte>(rng() % 120));
            for (size_t k = 0; k < n; ++k) m->writer().writeByte(static_cast<int>(rng()));
            out.push_back(std::move(m));
        }
        return out;
    }();
    return list;
}

std::vector<uint8_t> writeAll() {
    MemoryByteSink sink;
    MemoryByteSource none(nullptr, 0);
    SessionLink link(none, sink);
    link.setKey(kKey);
    for (const auto& m : messages()) session().doSendMessage(link, *m);
    // bytes is a member, so without the move the return would copy it.
    return std::move(sink.bytes);
}

const std::vector<uint8_t>& wire() {
    static const std::vector<uint8_t> bytes = writeAll();
    return bytes;
}

void BM_WriteFrames(benchmark::State& state) {
    const auto& list = messages();
    const size_t size = wire().size();
    MemoryByteSource none(nullptr, 0);
    MemoryByteSink sink;
    sink.bytes.reserve(size);
    for (auto _ : state) {
        sink.bytes.clear();  // keeps its room: the pages are not faulted in again
        // Each pass gets a new link and sets the key again, as writeAll() does, so no link state
        // carries over from the pass before.
        SessionLink link(none, sink);
        link.setKey(kKey);
        for (const auto& m : list) session().doSendMessage(link, *m);
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_ReadFrames(benchmark::State& state) {
    const auto& bytes = wire();
    MemoryByteSink none;
    for (auto _ : state) {
        MemoryByteSource source(bytes.data(), bytes.size());
        auto link = std::make_shared<SessionLink>(source, none);
        link->setKey(kKey);
        MessageCollector collector(session(), link);
        // The count is tested first, so no further read is tried once all frames are in. A pass
        // that ends early marks the benchmark as failed.
        int n = 0;
        while (n < kFrames && collector.readMessage()) ++n;
        if (n != kFrames) state.SkipWithError("frames lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const auto& bytes = wire();
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // These two calls make the copied bytes count as used; otherwise the compiler could drop
        // the memcpy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK(BM_WriteFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
