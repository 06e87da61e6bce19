#pragma once
// The desktop as the start-up leaves it for code that measures or draws text: resources from
// the packaged folder, the zoom, the packaged fonts loaded, the desktop flag set. A fixture
// derives from DesktopFixture<Base> to have this at zoom 1 after its base's own set-up; a painting
// test calls setUpDesktop(zoom, renderer) for the logical screen of that zoom as well.
#include <gtest/gtest.h>

#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "support/GraphicsSetup.h"

inline void setUpDesktop(int zoom = 1) {
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::zoomLevel = zoom;
    mFont::init();
    Main::isPC = true;
}

inline void setUpDesktop(int zoom, platform::Renderer* renderer) {
    setUpScreen(zoom, renderer);
    setUpDesktop(zoom);
}

template <class Base = ::testing::Test>
class DesktopFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        setUpDesktop();
    }
};
