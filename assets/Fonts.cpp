// The typefaces of the text styles: "normalFont0" .. "normalFont5" in every zoom folder,
// copied from DejaVu Sans (regular and bold), which covers Vietnamese. The game code chooses
// the pixel sizes; the files are scalable.
#include <string>

#include "AssetGen.h"

static AssetRegistrar textFonts("text-fonts", [](AssetContext& ctx) {
    // The title font and the two shadowed ones are bold.
    const bool bold[6] = {true, false, false, false, true, true};
    AssetContext::forEachZoom({1, 2, 3, 4}, [&](int zoom) {
        for (int i = 0; i < 6; ++i)
            ctx.copyFile(ctx.fontPath(bold[i] ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"),
                         "x" + std::to_string(zoom) + "/normalFont" + std::to_string(i) + ".ttf");
    });
});
