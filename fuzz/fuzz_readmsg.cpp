// The character extras of command 117 from arbitrary payloads, for the own character: the
// reader throws on a short payload and its handler drops the message; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "actors/Char.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "net/Readmsg.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogThreshold(platform::LogLevel::Error);
    Char::myChar()->charId = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Most inputs name the own character, so that the slot and monster readers run.
    std::vector<sbyte> payload(data, data + size);
    if (payload.size() >= 5) {
        payload[1] = payload[2] = payload[3] = 0;
        payload[4] = 1;
    }
    Message m(Cmd::PART_IMAGE, payload);
    Readmsg().readCharExtra(m);
    return 0;
}
