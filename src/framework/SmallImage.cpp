/*
 * Draws small pictures by id, choosing between a region of a shared atlas and a separately fetched
 * picture. A draw first consults the table; an id it does not place goes through the cache, and a
 * cache miss tries the local sources before asking the server. The answer arrives later through
 * storeImage, which fills the same cache entry, so draws in between show nothing. The table,
 * atlases and cache are static state shared by all calls. Until init has obtained a table nothing
 * is drawn, and loadAtlases must have run before an atlas region can be.
 */
#include "framework/SmallImage.h"

#include <exception>
#include <stdexcept>

#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/MyImage.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "net/Service.h"
#include "platform/Log.h"
#include "platform/PictureLoader.h"
#include "platform/Resources.h"

namespace {

// The same text is the cache key, the record name and the end of the packaged file name, so
// changing its form would orphan pictures already stored.
std::string keyOf(int id) { return std::to_string(id); }

// Big-endian reads over the record that give 0 past its end.
class ZeroPaddedReader {
public:
    // Holds a reference only: the vector must outlive the reader.
    explicit ZeroPaddedReader(const std::vector<sbyte>& b) : bytes_(b) {}
    int u8() { return pos_ < bytes_.size() ? static_cast<byte>(bytes_[pos_++]) : (++pos_, 0); }
    int s16() { return static_cast<short>((u8() << 8) | u8()); }

private:
    const std::vector<sbyte>& bytes_;
    size_t pos_ = 0;
};

}  // namespace

SmallImage::SmallImage(int i, int x0, int y0, int w0, int h0)
    : id(static_cast<short>(i)), x(static_cast<short>(x0)), y(static_cast<short>(y0)),
      w(static_cast<short>(w0)), h(static_cast<short>(h0)) {}

int64_t SmallImage::now() { return mSystem::currentTimeMs(); }

std::optional<std::vector<SmallImage::Row>> SmallImage::parseTable(const std::vector<sbyte>& bytes) {
    ZeroPaddedReader r(bytes);
    int count = r.s16();
    if (count < 0) return std::nullopt;
    // A row takes 9 bytes, one for the atlas and two for each of the four other values, so two
    // rows with the count need 20 bytes. A shorter record still gives count rows, the tail filled
    // with zeros.
    std::vector<Row> rows(static_cast<size_t>(count), Row{0, 0, 0, 0, 0});
    for (Row& row : rows) {
        row[0] = r.u8();
        for (size_t k = 1; k < row.size(); ++k) row[k] = r.s16();
    }
    return rows;
}

void SmallImage::init() {
    instance = std::make_shared<SmallImage>();
    // The table is assigned only on success, so a missing record or a negative count leaves an
    // earlier table in place.
    if (auto bytes = RMS::loadData(kTableRecord))
        if (auto rows = parseTable(*bytes)) table = std::move(rows);
}

namespace {
std::string atlasPath(int i) {
    return Main::res + "/x" + std::to_string(mGraphics::zoomLevel) + "/img/Big" + std::to_string(i);
}
}  // namespace

void SmallImage::loadAtlases() {
    std::vector<std::string> paths;
    // The position in this list is the atlas index, which atlas() later passes to take().
    for (int i = 0; i < kAtlasCount; ++i) paths.push_back(atlasPath(i) + ".png");
    atlases = {};
    atlasTaken = {};
    atlasLoader = std::make_shared<platform::PictureLoader>(paths);
}

void SmallImage::awaitAtlases() {
    for (int i = 0; i < kAtlasCount; ++i) atlas(i);
}

const std::shared_ptr<Image>& SmallImage::atlas(int i) {
    const auto k = static_cast<size_t>(i);
    if (atlasLoader && !atlasTaken[k]) {
        // Marked before the take, so each atlas is taken once per load; one that fails is logged
        // once and stays empty without another attempt.
        atlasTaken[k] = true;
        atlases[k] = Image::wrap(atlasLoader->take(k));
        if (!atlases[k]) platform::logError("ERROR LOAD:" + platform::resourcePathForMessage(atlasPath(i)));
    }
    return atlases[k];
}

std::optional<SmallImage::Row> SmallImage::atlasRow(int id) {
    if (id < 0) throw std::out_of_range("small image id " + std::to_string(id));
    if (!table || id >= static_cast<int>(table->size())) return std::nullopt;
    const Row& row = (*table)[static_cast<size_t>(id)];
    // Throwing, instead of returning nullopt, keeps the id of a missing atlas from falling through
    // to the cache and a server request. The index is compared first because atlas() does not
    // check it.
    if (row[0] >= kAtlasCount || !atlas(row[0])) throw std::runtime_error("atlas " + std::to_string(row[0]) + " is not loaded");
    const auto& picture = atlas(row[0]);
    int aw = picture->getWidth(), ah = picture->getHeight();
    // A row whose x or w reaches the atlas width, or whose y or h reaches its height, counts as
    // not placed; the id is then fetched as a separate picture.
    if (row[1] < aw && row[3] < aw && row[2] < ah && row[4] < ah) return row;
    return std::nullopt;
}

void SmallImage::request(MyImage& entry, int64_t t) {
    // draw and isLoaded measure the retry interval from this time, which limits repeated requests
    // for one id.
    entry.requestTime = t;
    Out::logDebug("SmallImage: icon " + keyOf(entry.id) + " asked from the server");
    Service::getInstance().requestSmallImage(entry.id);
}

std::shared_ptr<MyImage> SmallImage::fetch(int id) {
    auto entry = std::make_shared<MyImage>();
    entry->id = id;
    entry->lastUsed = now();
    // Cached before any source is tried, and kept when all fail: storeImage then finds this entry,
    // and later draws wait out the retry interval instead of fetching again.
    cache.put(keyOf(id), entry);
    // Most ids have no packaged picture and come from the record store or the server.
    entry->img = GameCanvas::loadOptionalImage("/x" + std::to_string(mGraphics::zoomLevel) + "/Small" + keyOf(id));
    // A record that does not decode leaves img empty, so the server is asked as if there were no
    // record.
    if (!entry->img)
        if (auto bytes = RMS::loadData(keyOf(id))) entry->img = Controller::createImage(*bytes);
    if (!entry->img) request(*entry, now());
    return entry;
}

void SmallImage::draw(mGraphics& g, int id, int x, int y, int transform, int anchor, int frame) {
    if (!table) return;
    try {
        if (auto row = atlasRow(id)) {
            g.drawRegion(atlas((*row)[0]), (*row)[1], (*row)[2], (*row)[3], (*row)[4],
                         transform, x, y, anchor);
            return;
        }
        auto entry = cache.get(keyOf(id));
        const int64_t t = now();
        if (!entry) {
            entry = fetch(id);
        } else if (!entry->img && t - entry->requestTime > kRequestIntervalMs) {
            request(*entry, t);
        }
        if (const auto& img = entry->img) {
            int w = img->getWidth(), h = img->getHeight();
            // A negative frame means the whole picture. With a height of 72, fh is 24 and frame 1
            // covers y 24 to 47.
            if (frame >= 0 && h >= kFramedMinHeight) {
                int fh = h / kFrameCount;
                g.drawRegion(img, 0, frame * fh, w, fh, transform, x, y, anchor);
            } else {
                g.drawRegion(img, 0, 0, w, h, transform, x, y, anchor);
            }
        }
        // Set even while the picture is still missing, so an entry being drawn is not evicted
        // while it waits for its answer.
        entry->lastUsed = t;
    } catch (const std::exception& e) {
        platform::logInfo(std::string("DRAW SMALL IMAGE ----> ") + e.what());
    }
}

void SmallImage::drawSmallImage(mGraphics& g, int id, int x, int y, int transform, int anchor) {
    draw(g, id, x, y, transform, anchor, -1);
}

void SmallImage::drawSmallImageFrame(mGraphics& g, int id, int x, int y, int transform, int anchor, int frame) {
    draw(g, id, x, y, transform, anchor, frame);
}

bool SmallImage::isLoaded(int id) {
    if (!table) return true;  // nothing is drawn before the table is known
    try {
        if (atlasRow(id)) return true;
        auto entry = cache.get(keyOf(id));
        if (!entry) {
            // The first call for an id returns false even if a local source supplied the picture;
            // the next call sees it.
            fetch(id);
            return false;
        }
        if (entry->img) return true;
        const int64_t t = now();
        // True here although there is no picture yet: a request is recent, and drawing simply
        // shows nothing.
        if (t - entry->requestTime <= kRequestIntervalMs) return true;
        request(*entry, t);
        return false;
    } catch (const std::exception& e) {
        platform::logInfo(std::string("EEEEE ---> ") + e.what());
        return true;
    }
}

int SmallImage::getHeight(int id) {
    if (!table || id < 0 || id >= static_cast<int>(table->size())) return 0;
    // Read from the table alone, so no atlas decode is waited for.
    return (*table)[static_cast<size_t>(id)][4];
}

void SmallImage::storeImage(int id, const std::vector<sbyte>& bytes) {
    auto entry = cache.get(keyOf(id));
    if (!entry) {
        entry = std::make_shared<MyImage>();
        entry->lastUsed = now();
        cache.put(keyOf(id), entry);
    }
    entry->id = id;
    // Bytes that do not decode leave img empty, and a draw repeats the request once the interval
    // has passed.
    entry->img = Controller::createImage(bytes);
    // Kept under the id's own record for the next session; bytes that do not decode are not
    // kept, so the picture is asked for again.
    if (entry->img && GameMidlet::clientType != 1) RMS::saveData(keyOf(id), bytes);
}

void SmallImage::removeOldImages() {
    const int64_t t = now();
    // Keys are collected first so that the cache is not changed while it is being walked. An
    // evicted picture that has a record is read back from it on the next fetch.
    std::vector<std::string> old;
    for (const auto& [key, entry] : cache)
        if (!entry || t - entry->lastUsed > kEvictAfterMs) old.push_back(key);
    for (const auto& key : old) cache.remove(key);
}
