/*
 * Caches effect images by id, filling each from the record store, the bundled files or the server,
 * in that order. getImage returns an entry at once even when its picture is still missing;
 * setImage later fills that same entry.
 */
#include "world/GameData.h"

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/RMS.h"
#include "framework/mSystem.h"
#include "net/Service.h"

namespace {

int64_t nowSeconds() { return mSystem::currentTimeMs() / 1000; }

std::shared_ptr<Image> decode(const std::vector<sbyte>& bytes) {
    return Image::createImage(bytes, 0, static_cast<int>(bytes.size()));
}

}  // namespace

std::shared_ptr<ImageIcon> GameData::entryOf(int id) {
    const std::string key = std::to_string(id);
    auto entry = images.get(key);
    if (!entry) {
        entry = std::make_shared<ImageIcon>();
        entry->id = static_cast<int16_t>(id);
        images.put(key, entry);
    }
    return entry;
}

std::shared_ptr<ImageIcon> GameData::getImage(int id) {
    auto entry = entryOf(id);
    if (entry->img) return entry;
    entry->id = static_cast<int16_t>(id);
    // The answer's handler fills the entry itself, so the record is read once a pause only.
    if (nowSeconds() - entry->requestTime < kRequestPauseS) return entry;
    if (auto bytes = RMS::loadData(kImageRecordPrefix + std::to_string(id))) {
        entry->img = decode(*bytes);
        if (entry->img) return entry;
    }
    // Set before the remaining sources are tried, so a failed lookup waits out the pause even when
    // there is no connection.
    entry->requestTime = nowSeconds();
    // A negative id is not looked for among the bundled files and goes on to the server.
    if (id >= 0) {
        entry->img = GameCanvas::loadOptionalImage("/eff_auto/" + std::to_string(id) + ".png");
        if (entry->img) return entry;
    }
    auto& service = Service::getInstance();
    if (service.session && service.session->isConnected()) {
        service.requestEffectImage(id);
        entry->requestTime = nowSeconds();
    }
    return entry;
}

void GameData::setImage(int id, const std::vector<sbyte>& bytes) {
    auto entry = entryOf(id);
    // An empty answer restarts the pause, so the id is not asked for again at once.
    if (!bytes.empty())
        entry->img = decode(bytes);
    else
        entry->requestTime = nowSeconds();
}
