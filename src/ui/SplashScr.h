#pragma once
#include <memory>

#include "ui/mScreen.h"

class Image;

// The first screen: the logo on a black background.
class SplashScr : public mScreen {
public:
    static inline int counter = 0;  // fixed steps since the last reset
    static inline std::shared_ptr<SplashScr> instance;

    std::shared_ptr<Image> logo;

    SplashScr();
    static std::shared_ptr<SplashScr> getInstance();
    static void resetCounter() { counter = 0; }

    void update() override;
    void paint(mGraphics& g) override;
};
