// Replay files given with --input: parsing never crashes; accepted events are well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Host.h"

// Treats the bytes as one replay text and aborts on a broken promise, which the fuzzer reports as
// a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<platform::ReplayEvent> events;
    std::string error;
    if (!platform::parseReplay(std::string(reinterpret_cast<const char*>(data), size), &events, &error)) {
        // Searching back from position 0 matches only a message that starts with this prefix.
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        // Equal steps may follow each other: 3, 3, 5 passes, 3, 2 aborts.
        if (events[i].step < 0 || (i > 0 && events[i].step < events[i - 1].step)) std::abort();
        bool keyed = events[i].kind == platform::ReplayEvent::Key || events[i].kind == platform::ReplayEvent::KeyUp;
        // Events of other kinds may carry an Unknown key.
        if (keyed && events[i].key == platform::KeyCode::Unknown) std::abort();
    }
    return 0;
}
