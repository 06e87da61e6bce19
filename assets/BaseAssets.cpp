// The fonts, the deployment settings and the test pattern's picture.
#include "AssetGen.h"
#include "platform/TestPattern.h"

// Registers three generators that hand existing files or a ready-made sprite to the context; a
// source that can't be read is recorded there and makes the run exit with 1.
static AssetRegistrar fonts("fonts", [](AssetContext& ctx) {
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) ctx.copyFile(ctx.fontPath(f), std::string("fonts/") + f);
});

static AssetRegistrar config("config", [](AssetContext& ctx) { ctx.copyFile(ctx.sourcePath("config"), "config"); });

static AssetRegistrar testPattern("testpattern", [](AssetContext& ctx) {
    ctx.savePng(platform::TestPattern::kSpritePath, *platform::TestPattern::makeSprite());
});
