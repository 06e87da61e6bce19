#pragma once
#include <cstdint>
#include <mutex>
#include <random>

// One random-number source, seeded from the clock when it is made.
class MyRandom {
public:
    MyRandom();
    // A uniform integer 0..n - 1; 0 when n <= 0.
    int nextInt(int n);
    // Restarts the sequence from a fixed seed (tests).
    void seed(uint32_t s);

private:
    std::mutex m_;
    std::mt19937 engine_;
};
