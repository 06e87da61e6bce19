// Parsing a full-size data set as a login does from the record store: the skill blob of 6
// classes with 30 skills of 10 levels each, 2,000 item templates, 200 maps, and the game-data
// blob with its five client tables (the part and icon tables taken up as it is parsed), then the
// three table loaders. Beside it a memcpy of the same bytes; both report bytes per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "dispatch/Controller.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/myReader.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/GameDataBuilder.h"

namespace {

struct DataSet {
    std::vector<sbyte> data, map, skill, item;
    size_t bytes() const { return data.size() + map.size() + skill.size() + item.size(); }
};

const DataSet& dataSet() {
    static const DataSet set = [] {
        platform::markMainThread();
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setStore(platform::makeMemoryStore());
        platform::setResourceRoot(BENCH_RES_DIR);
        mFont::init();
        GameDataBuilder b;
        b.classes = 6;
        b.skillsPerClass = 30;
        b.levels = 10;
        b.items = 2000;
        b.maps = 200;
        b.npcs = 60;
        b.mobs = 200;
        b.effects = 120;
        b.arrows = 20;
        b.expLevels = 150;
        return DataSet{b.gameData(), b.mapTemplates(), b.skillTemplates(), b.itemTemplates()};
    }();
    return set;
}

void parse(void (*parser)(myReader&), const std::vector<sbyte>& bytes) {
    myReader r(bytes);
    parser(r);
}

void BM_ParseDataSet(benchmark::State& state) {
    const DataSet& set = dataSet();
    const auto gs = GameScr::getInstance();
    for (auto _ : state) {
        parse(&Controller::loadGameData, set.data);
        parse(&Controller::loadMapTemplates, set.map);
        parse(&Controller::loadSkillTemplates, set.skill);
        parse(&Controller::loadItemTemplates, set.item);
        gs->loadEffectData();
        gs->loadArrowData();
        gs->loadSkillData();
        benchmark::DoNotOptimize(GameScr::skillPaints.size());
    }
    if (GameScr::skillPaints.size() != 180 || GameScr::classes.size() != 7)
        state.SkipWithError("the data set did not load");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(set.bytes()));
}

void BM_CopyDataSet(benchmark::State& state) {
    const DataSet& set = dataSet();
    std::vector<sbyte> out(set.bytes());
    for (auto _ : state) {
        size_t at = 0;
        for (const auto* blob : {&set.data, &set.map, &set.skill, &set.item}) {
            std::memcpy(out.data() + at, blob->data(), blob->size());
            at += blob->size();
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(set.bytes()));
}

BENCHMARK(BM_ParseDataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyDataSet)->Unit(benchmark::kMicrosecond);

}  // namespace
