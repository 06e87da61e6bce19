// Stored records from arbitrary text: the hex decoder and the typed readers on top of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/RMS.h"
#include "platform/Credentials.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Threads.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::markMainThread();
    platform::setLogThreshold(platform::LogLevel::Error);
    platform::setStore(platform::makeMemoryStore());
    platform::setCredentials(platform::makeMemoryCredentialStore());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // As stored text, as it would be found in the store.
    platform::store().set("r", text);
    if (auto bytes = RMS::loadData("r")) {
        if (RMS::encodeHex(*bytes).size() != text.size()) __builtin_trap();
    }
    RMS::loadInt("r");
    RMS::loadBool("r");
    RMS::loadString("r");
    RMS::loadPassword("r");
    platform::store().set("kvlogin", text);
    RMS::loadLogin();
    // As record bytes, whatever the hex text held.
    RMS::Bytes raw(data, data + size);
    RMS::decodeText(raw);
    RMS::saveData("b", raw);
    auto back = RMS::loadData("b");
    if (!raw.empty() && (!back || *back != raw)) __builtin_trap();
    return 0;
}
