#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/MyImage.h"
#include "framework/Types.h"
#include "framework/mHashtable.h"
#include "world/EffAtutoTemp.h"
#include "world/Effect2.h"

class mGraphics;

// A sprite animation the server places on the map: it plays a server-sent template over a
// server-sent image a number of times, for a time or without end, in the world effect list.
// Templates and images are fetched on first use, asked again after a pause while missing and
// dropped from their caches when old.
class EffectAuto : public Effect2 {
public:
    static constexpr int kTemplateSlots = 20;
    static constexpr int64_t kTemplateRetryMs = 3000;
    static constexpr int64_t kImageRetryMs = 6000;
    static constexpr int64_t kImageUnusedMs = 60000;
    static constexpr int64_t kTemplateLifeMs = 600000;
    static constexpr int REQUEST_IMAGE = 0, REQUEST_TEMPLATE = 1;  // kinds of the request
    static inline const std::string kImageRecordPrefix = "effauto ";

    // Keyed by the id in decimal.
    static inline std::array<std::shared_ptr<EffAtutoTemp>, kTemplateSlots> templates{};
    static inline mHashtable<std::string, std::shared_ptr<MyImage>> imageCache;
    static inline mHashtable<std::string, std::shared_ptr<EffAtutoTemp>> templateCache;

    short templateId = 0;
    std::shared_ptr<MyImage> imageEntry;
    int x = 0, y = 0;
    int frameIndex = 0;  // position in the template's sequence
    int facing = 0;      // above 0 drawn as defined, else mirrored
    sbyte loops = 0;     // passes still to play
    int64_t endTime = -1;  // ms; -1 for none
    bool loopForever = false;

    // Adds an effect to the world list: loops is a byte whose bit 7 repeats without end,
    // seconds (16 bits) above 0 a time to repeat for. A template id outside the slots adds
    // nothing.
    static void addEffect(int templateId, int x, int y, int loops, int seconds, int facing);
    // The server's template answer for an id asked for; throws for one never asked for.
    static void storeTemplate(int id, const std::vector<sbyte>& bytes);
    // Null when the bytes end too early.
    static std::shared_ptr<EffAtutoTemp> parseTemplate(int id, const std::vector<sbyte>& bytes);
    // The server's image answer; kept in the record store too, except for client type 1.
    static void storeImage(int id, const std::vector<sbyte>& bytes);
    static void removeOldImages();
    static void removeOldTemplates();

    void update() override;
    void paint(mGraphics& g) override;

private:
    std::shared_ptr<EffAtutoTemp> refreshTemplate(int64_t now);
    void findImage(int64_t now);
    void advance(const std::vector<short>& sequence, int64_t now);
};
