#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ImageIcon.h"
#include "framework/Types.h"
#include "framework/mHashtable.h"
#include "world/EffectData.h"

// The caches of the skill effects, keyed by the effect id in decimal: their sheet images and
// their definition bytes. Entries are never removed.
class GameData {
public:
    static constexpr int64_t kRequestPauseS = 11;  // between two fetches of a missing sheet
    static inline const std::string kImageRecordPrefix = "effect ";

    static inline mHashtable<std::string, std::shared_ptr<ImageIcon>> images;
    static inline mHashtable<std::string, std::shared_ptr<EffectData>> effectData;

    // The entry of an effect's sheet, never null; its image may still be missing. A missing
    // image is looked for at most once a pause: in its record, in the package, then asked of
    // the server while connected.
    static std::shared_ptr<ImageIcon> getImage(int id);
    // The server's answer: decodes the image, or with no bytes puts off the next request by a
    // whole pause.
    static void setImage(int id, const std::vector<sbyte>& bytes);

private:
    static std::shared_ptr<ImageIcon> entryOf(int id);
};
