#pragma once
// The desktop as the start-up leaves it for code that measures or draws text: resources from
// the packaged folder, zoom 1, the packaged fonts loaded, the desktop flag set. A fixture derives
// from DesktopFixture<Base> to have this after its base's own set-up.
#include <gtest/gtest.h>

#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Resources.h"

inline void setUpDesktop() {
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::zoomLevel = 1;
    mFont::init();
    Main::isPC = true;
}

template <class Base = ::testing::Test>
class DesktopFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        setUpDesktop();
    }
};
