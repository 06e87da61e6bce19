// The splash screen's logo "tt": an emblem with two crossed blades and a title, at every zoom
// the desktop uses.
#include "AssetGen.h"
#include "Emblem.h"

static AssetRegistrar splashLogo("splash", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) { ctx.saveImage(z, "tt", *paintLogo(ctx, 230, 90, 40, z)); });
});
