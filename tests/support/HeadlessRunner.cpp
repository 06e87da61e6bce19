/*
 * Drives an application through a headless platform host and returns the frame kept by
 * keepLastFrame; a nonzero result from the host's run gives nullptr instead.
 */
#include "support/HeadlessRunner.h"

#include "platform/Resources.h"

std::shared_ptr<platform::Texture> runHeadless(platform::Application& app, const HeadlessRun& run) {
    platform::setResourceRoot(TEST_RES_DIR);
    platform::HostOptions opt;
    opt.headless = true;
    opt.frames = run.frames;
    opt.width = run.width;
    opt.height = run.height;
    opt.replay = run.replay;
    opt.keepLastFrame = true;
    platform::Host host(opt);
    host.setTimeScale(run.timeScale);
    if (host.run(app) != 0) return nullptr;
    return host.lastFrame();
}
