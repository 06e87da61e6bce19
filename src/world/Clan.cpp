#include "world/Clan.h"

#include <vector>

#include "framework/Res.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "platform/Text.h"
#include "ui/mResources.h"

namespace {
// Per log type 0 to 5: the colour tag, and whether a blank parts the name from the text.
struct LogKind {
    const char* tag;
    bool blank;
};
constexpr LogKind kLogKinds[] = {{"c0", false}, {"c1", true}, {"c2", true}, {"c1", true}, {"c1", false}, {"c2", true}};

// The clan log text i of the text table ("xu lúc" at 0, then the texts of types 0 to 5).
std::string phrase(size_t i) {
    const auto& p = mResources::clanLogPhrases;
    return i < p.size() ? p[i] : std::string();
}
}  // namespace

void Clan::parseLog(const std::string& text) {
    log.clear();
    for (const auto& piece : mFont::split(text, "\n")) {
        const std::string line = platform::trim(piece);
        if (line.empty()) continue;
        const auto fields = mFont::split(line, ",");
        if (fields.size() < 4) continue;
        const auto type = Res::parseInt(fields[1]);
        if (!type) continue;
        const std::string& who = fields[0];
        if (*type < 0 || *type > 5) {
            log += who + "\n";
            continue;
        }
        const LogKind& kind = kLogKinds[*type];
        log += std::string(kind.tag) + who + (kind.blank ? " " : "") + phrase(static_cast<size_t>(*type) + 1) + " " +
               VardoUtil::formatNumber(fields[2]) + " " + phrase(0) + " " + fields[3] + "\n";
    }
}
