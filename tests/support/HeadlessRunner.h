#pragma once
#include <memory>
#include <vector>

#include "platform/Host.h"

// Runs an application headless, deterministically: a manual clock advanced 20 ms a frame, one
// fixed step and one repaint a frame, replayed input delivered at its frame number.
struct HeadlessRun {
    int frames = 10;
    int width = 1024, height = 600;
    std::vector<platform::ReplayEvent> replay;
    double timeScale = 1.0;
};

// The last frame's pixels (nullptr when the host could not start). Resources come from the
// build's res folder.
std::shared_ptr<platform::Texture> runHeadless(platform::Application& app, const HeadlessRun& run = {});
