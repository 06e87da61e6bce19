#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Main.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "support/FreshProcess.h"
#include "support/HeadlessRunner.h"
#include "support/TempDir.h"
#include "tools/MobDumpTool.h"

namespace {

platform::ReplayEvent pointer(int step, platform::ReplayEvent::Kind kind, int x, int y) {
    platform::ReplayEvent e;
    e.step = step;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// The client started with --mobdump: a click on the first button, in window pixels, cuts the
// packaged sample pack into the data folder between frames, each picture four times its size.
FIRST_START_TEST(MobDumpToolHeadless, TheFirstButtonCutsTheSamplePackIntoTheDataFolder) {
    platform::setLogThreshold(platform::LogLevel::Error);
    TempDir tmp;
    platform::setDataDir(tmp.path());
    platform::setResourceRoot(TEST_RES_DIR);
    const auto pack = MobDumpTool::loadBytes("res/x4/18");
    ASSERT_TRUE(pack);
    const auto found = MobDumpTool::findAllPngs(*pack);
    ASSERT_EQ(found.size(), 3u);

    Main app;
    app.mobDump.on = true;
    HeadlessRun run;
    // The export takes a step after each frame from the release on, a piece at least: reading
    // the pack and three pictures.
    run.frames = 6;
    run.replay = {pointer(1, platform::ReplayEvent::Press, 100, 70), pointer(2, platform::ReplayEvent::Release, 100, 70)};
    ASSERT_TRUE(runHeadless(app, run));

    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [start, end] = found[i];
        const auto sample = platform::Texture::decode(pack->data() + start, static_cast<size_t>(end - start));
        const auto written = platform::readFileBytes(tmp.file("MobDump/png/res_x4_18_00" + std::to_string(i) + ".png"));
        ASSERT_TRUE(sample && written);
        const auto picture = platform::Texture::decode(*written);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 4 * sample->width());
        EXPECT_EQ(picture->height(), 4 * sample->height());
        EXPECT_EQ(picture->pixel(4 * sample->width() / 2 + 3, 4 * sample->height() / 2 + 3),
                  sample->pixel(sample->width() / 2, sample->height() / 2));
    }
    platform::setDataDir("");
}

// A press outside the buttons, or a press on one released outside it, runs nothing.
FIRST_START_TEST(MobDumpToolHeadless, APressAndReleaseThatMissTheButtonRunNothing) {
    platform::setLogThreshold(platform::LogLevel::Error);
    TempDir tmp;
    platform::setDataDir(tmp.path());
    Main app;
    app.mobDump.on = true;
    HeadlessRun run;
    run.frames = 6;
    run.replay = {pointer(1, platform::ReplayEvent::Press, 100, 95), pointer(2, platform::ReplayEvent::Release, 100, 95),
                  pointer(3, platform::ReplayEvent::Press, 100, 70), pointer(4, platform::ReplayEvent::Release, 460, 70)};
    ASSERT_TRUE(runHeadless(app, run));
    EXPECT_FALSE(platform::fileExists(tmp.file("MobDump/png/res_x4_18_000.png")));
    platform::setDataDir("");
}

}  // namespace
