// Feeds arbitrary bytes to the session's frame reader and key reply, through its byte-source
// seam: no crash, and no allocation beyond the bytes that arrive (the fuzzer's malloc limit).
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "net/ByteChannel.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "net/MessageCollector.h"
#include "net/SessionLink.h"
#include "net/Session_ME.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session_ME* session = [] {
        platform::setLogThreshold(platform::LogLevel::Error);
        return new Session_ME();
    }();
    MemoryByteSource in(data, size);
    MemoryByteSink out;
    auto link = std::make_shared<SessionLink>(in, out);
    MessageCollector collector(*session, link);
    for (;;) {
        auto m = collector.readMessage();
        if (!m) break;
        if (m->reader().buffer.size() > size) std::abort();
        if (m->command == Cmd::GET_SESSION_KEY) {
            if (!collector.receiveStreamKey(*m)) break;
            if (!link->keyReady() || link->key().empty() || link->key().size() > 127) std::abort();
        }
        // A reply through the session's own framing, under whatever key is in force.
        session->doSendMessage(*link, *m);
    }
    return 0;
}
