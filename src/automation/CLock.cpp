/*
 * Turns a request id into a timed pause on a monitor of its own, with one further monitor for
 * general pauses. Both public waits end in waitOn, which picks the stop token, waits and throws if
 * a stop was asked for.
 */
#include "automation/CLock.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include "platform/Threads.h"

namespace {

// A slot's index is its id's position here, so the two arrays share one size.
constexpr std::array<int, 26> kSlotIds = {2,  4,  6,  7,  8,  9,  14, 15, 16, 17, 18, 19, 20,
                                          21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 34, 35, 51};

// Made on first use, so that no global constructor runs.
std::array<platform::Monitor, kSlotIds.size()>& slots() {
    static std::array<platform::Monitor, kSlotIds.size()> s;
    return s;
}

platform::Monitor& general() {
    static platform::Monitor m;
    return m;
}

}  // namespace

void CLock::waitFor(int requestId, int ms, std::stop_token st) {
    const auto it = std::find(kSlotIds.begin(), kSlotIds.end(), requestId);
    if (it == kSlotIds.end()) return;
    waitOn(slots()[static_cast<size_t>(it - kSlotIds.begin())], ms, std::move(st));
}

void CLock::waitGeneral(int ms, std::stop_token st) { waitOn(general(), ms, std::move(st)); }

void CLock::waitOn(platform::Monitor& slot, int ms, std::stop_token st) {
    // A default token can never be stopped, so the calling thread's own token takes its place.
    const std::stop_token token = st.stop_possible() ? st : platform::currentStopToken();
    std::unique_lock lock(slot.mutex());
    platform::waitReleasingWorld(slot, lock, ms, token);
    if (token.stop_requested()) throw platform::Stopped{};
}
