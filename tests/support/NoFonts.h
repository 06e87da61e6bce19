#pragma once
// The fonts as before the start-up loads them: none. A test that measures text loads its own.
#include "framework/mFont.h"

inline void unloadFonts() {
    for (auto* font : {&mFont::font0,  &mFont::font1,  &mFont::font2,  &mFont::font3,  &mFont::font4,  &mFont::font5,
                       &mFont::font7,  &mFont::font8,  &mFont::font9,  &mFont::font10, &mFont::font11, &mFont::font12,
                       &mFont::font13, &mFont::font14, &mFont::font15, &mFont::font16, &mFont::font17, &mFont::font18,
                       &mFont::font19, &mFont::font20, &mFont::font21, &mFont::font22, &mFont::font23, &mFont::font24,
                       &mFont::font25, &mFont::font26, &mFont::font27, &mFont::font28, &mFont::font29, &mFont::font30,
                       &mFont::font31, &mFont::font32, &mFont::font33})
        *font = nullptr;
}
