#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "framework/mHashtable.h"

class Image;
class MyImage;
class mGraphics;

namespace platform {
class PictureLoader;
}

// Small pictures (item, skill, part and effect icons) by id. Most ids are regions of five atlas
// pictures listed by the table the server provides (record "kv_image"); any other id is fetched
// by itself (packaged picture, then record, then the server) and cached until it has not been
// drawn for three minutes. An instance is also a plain region record.
class SmallImage {
public:
    static constexpr int kAtlasCount = 5;
    static constexpr int64_t kRequestIntervalMs = 60000;
    static constexpr int64_t kEvictAfterMs = 180000;
    static constexpr int kFrameCount = 3;
    static constexpr int kFramedMinHeight = 36;  // a fetched picture this tall holds 3 frames
    static inline const std::string kTableRecord = "kv_image";

    // Row per id: atlas index, x, y, w, h (logical pixels of the atlas).
    using Row = std::array<int, 5>;
    static inline std::optional<std::vector<Row>> table;
    // The atlases taken so far; one is taken from the loader when first drawn.
    static inline std::array<std::shared_ptr<Image>, kAtlasCount> atlases{};
    static inline std::shared_ptr<platform::PictureLoader> atlasLoader;
    static inline std::array<bool, kAtlasCount> atlasTaken{};
    static inline mHashtable<std::string, std::shared_ptr<MyImage>> cache;  // key: the id in decimal
    static inline std::shared_ptr<SmallImage> instance;

    short id = 0, x = 0, y = 0, w = 0, h = 0;

    SmallImage() = default;
    SmallImage(int id, int x, int y, int w, int h);

    // Creates the instance and reloads the table from its record.
    static void init();
    // The table from record bytes; nullopt when they are absent or the count is negative.
    // Bytes missing at the end read as 0.
    static std::optional<std::vector<Row>> parseTable(const std::vector<sbyte>& bytes);
    // Starts decoding the five atlases on a worker thread: start-up does not wait for them, and
    // the first draw of one waits only for what is left of its own decode.
    static void loadAtlases();
    // Takes every atlas now, waiting for the decodes (tests).
    static void awaitAtlases();

    static void drawSmallImage(mGraphics& g, int id, int x, int y, int transform, int anchor);
    // As drawSmallImage, but a fetched picture taller than 35 is three stacked frames and only
    // `frame` (0..2) is drawn. Atlas regions are drawn whole.
    static void drawSmallImageFrame(mGraphics& g, int id, int x, int y, int transform, int anchor, int frame);
    // Whether the caller should draw the picture now; false asks for it.
    static bool isLoaded(int id);
    // The table's height of a row; 0 for an id outside the table.
    static int getHeight(int id);
    // A picture the server sent for id.
    static void storeImage(int id, const std::vector<sbyte>& bytes);
    // Forgets pictures not drawn for more than three minutes.
    static void removeOldImages();

private:
    // The atlas region of id, when the table places it inside its atlas. Throws for a negative
    // id or an atlas that is missing.
    static std::optional<Row> atlasRow(int id);
    // Atlas i, taken from the loader on first use (main thread); none when missing.
    static const std::shared_ptr<Image>& atlas(int i);
    static std::shared_ptr<MyImage> fetch(int id);
    static void request(MyImage& entry, int64_t now);
    static void draw(mGraphics& g, int id, int x, int y, int transform, int anchor, int frame);
    static int64_t now();
};
