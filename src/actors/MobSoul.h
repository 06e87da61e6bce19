#pragma once
#include <array>
#include <memory>

class Char;
class mGraphics;

// A soul rising from a killed monster that flies into a character (type 1), or five sparks
// rising from a character (type 2). Lives in GameScr::mobSouls.
class MobSoul {
public:
    static constexpr int SOUL = 1;
    static constexpr int SPARKS = 2;
    static constexpr int kSparkCount = 5;
    static constexpr int kSway = 20;  // sparks turn this far either side of x0
    static constexpr int kImageBright = 1434, kImageDim = 1433;

    int x = 0, y = 0;  // the soul
    int x0 = 0;        // centre of the sparks' sway
    int yStop = 0;     // where the soul stops rising
    int state = 1;     // soul: 1 rising, 2 flying to the character
    int timer = 0;     // soul: flight updates left
    int type = SOUL;
    std::shared_ptr<Char> c;  // the soul's character
    std::array<int, kSparkCount> xs{}, ys{}, dir{};

    MobSoul(int x, int y, std::shared_ptr<Char> c);
    MobSoul(int x, int y);

    void update();
    void paint(mGraphics& g) const;

private:
    void updateSoul();
    void updateSparks();
    // Takes this soul out of GameScr::mobSouls; nothing when it is not there.
    void leave() const;
};
