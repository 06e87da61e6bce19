/*
 * Draws uniform integers from one Mersenne Twister engine, with a mutex around drawing and
 * reseeding so that threads can share it.
 */
#include "framework/MyRandom.h"

#include "platform/Clock.h"

MyRandom::MyRandom()
    : engine_(static_cast<std::mt19937::result_type>(platform::wallClockMs() ^ platform::nowMs() ^
                                                      std::random_device{}())) {}

void MyRandom::seed(uint32_t s) {
    std::lock_guard<std::mutex> lock(m_);
    engine_.seed(s);
}

int MyRandom::nextInt(int n) {
    // The distribution below needs 0 <= n - 1.
    if (n <= 0) return 0;
    std::lock_guard<std::mutex> lock(m_);
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}
