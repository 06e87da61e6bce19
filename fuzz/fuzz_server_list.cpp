// Feeds arbitrary bytes to the server-list readers, as the list text (the downloaded form) and as
// the stored "KVlink" record: no crash, the six arrays always of one length, and a list read from
// text comes back whole from its record (its texts as well-formed UTF-8).
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "framework/GameMidlet.h"
#include "net/myWriter.h"
#include "platform/Log.h"

namespace {
using List = GameMidlet::ServerList;

bool sameLength(const List& l) {
    const size_t n = l.names.size();
    return l.hosts.size() == n && l.ports.size() == n && l.flags.size() == n && l.groups.size() == n &&
           l.indexInGroup.size() == n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::setLogThreshold(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    bool damaged = false;
    const List fromRecord = List::fromRecord(std::vector<sbyte>(data, data + size), &damaged);
    if (!sameLength(fromRecord)) std::abort();
    try {
        List parsed = List::fromText(std::string(reinterpret_cast<const char*>(data), size));
        if (!sameLength(parsed) || parsed.names.size() > static_cast<size_t>(GameMidlet::kMaxServers)) std::abort();
        const auto names = parsed.names;
        const auto hosts = parsed.hosts;
        parsed.install();
        std::vector<sbyte> record;
        try {
            record = List::currentAsRecord();
        } catch (const std::exception&) {
            return 0;  // a text too long for the record form
        }
        // The record holds texts as well-formed UTF-8: malformed bytes come back as U+FFFD.
        const auto stored = [](const std::vector<std::string>& texts) {
            std::vector<std::string> out;
            for (const auto& t : texts) out.push_back(myWriter::toUtf8(t));
            return out;
        };
        const List back = List::fromRecord(record, &damaged);
        if (damaged || back.names != stored(names) || back.hosts != stored(hosts)) std::abort();
    } catch (const GameMidlet::ServerListError&) {
    }
    return 0;
}
