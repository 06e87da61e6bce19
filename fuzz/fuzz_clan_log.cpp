// Feeds arbitrary texts to the clan log parser: every kept entry is one line of the log.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/mFont.h"
#include "ui/mResources.h"
#include "world/Clan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the language (the texts before any language is set are empty).
    static int language = -1;
    const int wanted = size > 0 ? data[0] % 3 : 0;
    if (wanted != language) {
        if (wanted == 2) {
            mResources::clanLogPhrases.clear();
        } else {
            mResources::setLanguage(wanted == 0 ? mResources::VIETNAMESE : mResources::ENGLISH, false);
        }
        language = wanted;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    Clan clan;
    clan.parseLog(text);
    if (!clan.log.empty() && clan.log.back() != '\n') std::abort();
    const size_t entries = mFont::split(text, "\n").size();
    if (mFont::split(clan.log, "\n").size() > entries + 1) std::abort();
    return 0;
}
