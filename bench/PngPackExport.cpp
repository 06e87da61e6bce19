// The exporter's first button on a pack of 10,000 small pictures, unscaled, as the window runs
// it: steps between frames until it has ended (its steps and its longest step are counted).
// Beside it the least that the same files cost: the same bytes written into the same folder
// under the same names, each with one open, one write and one close. Each run starts from the
// emptied folder, as a first export does; the two alternate, so that both meet the disk in the
// same state, and the best of each is kept.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/Limits.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "tools/MobDumpTool.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 10000;
constexpr int kKinds = 16;  // distinct pictures, repeated through the pack

// A folder of its own under the system's temporary folder, removed at the end.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "pngpack-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// 10,000 pictures of 6 x 6 to 21 x 21 with a few bytes between them.
std::vector<uint8_t> makePack() {
    std::vector<std::vector<uint8_t>> kinds;
    for (int k = 0; k < kKinds; ++k) {
        const int side = 6 + k;
        std::vector<uint32_t> px(static_cast<size_t>(side * side));
        for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | ((static_cast<uint32_t>(i) * 2654435761u + k) & 0xFFFFFFu);
        auto t = platform::Texture::fromPixels(side, side, std::move(px));
        auto png = t ? t->encodePng() : std::nullopt;
        if (!png) return {};
        kinds.push_back(std::move(*png));
    }
    std::vector<uint8_t> pack;
    for (int i = 0; i < kPictures; ++i) {
        const auto& p = kinds[static_cast<size_t>(i % kKinds)];
        pack.insert(pack.end(), p.begin(), p.end());
        pack.insert(pack.end(), static_cast<size_t>(i % 5), uint8_t{0x2A});
    }
    return pack;
}

std::string pictureName(const std::string& base, int i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "_%03d.png", i);
    return base + digits;
}

// The same bytes under the same names, plain.
bool writePlain(const std::string& folder, const std::string& base, const std::vector<uint8_t>& pack,
                const std::vector<MobDumpTool::Span>& found) {
    for (size_t i = 0; i < found.size(); ++i) {
        const auto [start, end] = found[i];
        const std::string path = folder + "/" + pictureName(base, static_cast<int>(i));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool ok = platform::writeAllFd(fd, pack.data() + start, static_cast<size_t>(end - start));
        if (::close(fd) != 0 || !ok) return false;
    }
    return true;
}

void BM_PngPackExport(benchmark::State& state) {
    platform::setLogThreshold(platform::LogLevel::Error);
    Folder tmp;
    const std::vector<uint8_t> pack = makePack();
    const std::string input = tmp.path + "/pack";
    if (tmp.path.empty() || pack.empty() || !platform::writeFileBytes(input, pack)) {
        state.SkipWithError("cannot make the pack");
        return;
    }
    const auto found = MobDumpTool::findAllPngs(pack);
    MobDumpTool tool;
    tool.outputFolder = tmp.path + "/out";
    tool.scaleFactor = 1;
    tool.pngPackPath = input;
    const std::string folder = tool.outputFolder + "/png";
    const std::string base = MobDumpTool::baseName(input);

    int64_t steps = 0;
    double longestStep = 0;
    const auto exportInSteps = [&] {
        tool.run(MobDumpTool::kPngPackButton);
        steps = 0;
        while (tool.busy()) {
            const double t0 = bench::nowMs();
            tool.step();
            longestStep = std::max(longestStep, bench::nowMs() - t0);
            ++steps;
        }
    };
    bool plainOk = true;
    const auto plain = [&] { plainOk = writePlain(folder, base, pack, found) && plainOk; };

    const auto empty = [&] {
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder, ec);
    };
    double exporter = std::numeric_limits<double>::infinity(), limit = exporter;
    for (auto _ : state) {
        state.PauseTiming();
        empty();
        state.ResumeTiming();
        limit = std::min(limit, bench::bestMs(1, plain));
        state.PauseTiming();
        empty();
        state.ResumeTiming();
        exporter = std::min(exporter, bench::bestMs(1, exportInSteps));
    }

    size_t files = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) files += e.is_regular_file() ? 1 : 0;
    if (found.size() != kPictures || files != kPictures ||
        platform::readFileBytes(folder + "/" + pictureName(base, kPictures - 1)) !=
            std::vector<uint8_t>(pack.begin() + found.back().first, pack.begin() + found.back().second))
        state.SkipWithError("the export did not write the 10,000 pictures as they are");
    else if (!plainOk)
        state.SkipWithError("the plain writes failed");
    bench::report(state, exporter, limit, 2.5);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["longest step ms"] = longestStep;
    state.counters["step budget ms"] = static_cast<double>(MobDumpTool::kStepBudgetMs);
}

}  // namespace

BENCHMARK(BM_PngPackExport)->Unit(benchmark::kMillisecond);
