/*
 * Plays server-placed animations, fetching their data while the effects already sit in the world
 * list. Each update looks up the template and, once that is loaded, the image, asking the server
 * for what is missing; the frame moves only when both are there. The store functions put answers
 * into the same caches, where the next update finds them. Effects with the same id share one
 * template slot, which paint reads as the last update left it.
 */
#include "world/EffectAuto.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/RMS.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "net/Service.h"
#include "net/myReader.h"

namespace {

std::string keyOf(int id) { return std::to_string(id); }

std::shared_ptr<Image> decode(const std::vector<sbyte>& bytes) {
    return Image::createImage(bytes, 0, static_cast<int>(bytes.size()));
}

}  // namespace

void EffectAuto::addEffect(int templateId, int x, int y, int loops, int seconds, int facing) {
    if (templateId < 0 || templateId >= kTemplateSlots) return;
    auto e = std::make_shared<EffectAuto>();
    e->templateId = static_cast<short>(templateId);
    e->x = x;
    e->y = y;
    e->loops = static_cast<sbyte>(loops);
    // A loops value of 0x83 repeats without end and 0x03 plays three passes, unless a time is set,
    // which advance checks first.
    e->loopForever = (loops & 0x80) != 0;
    // Only the low 16 bits count, read as signed for the test: 5 ends 5000 ms from now, while 0 or
    // 0xFFFF (-1) sets no end.
    e->endTime = static_cast<short>(seconds) > 0 ? mSystem::currentTimeMs() + (seconds & 0xFFFF) * int64_t{1000} : -1;
    e->facing = facing;
    effectList.add(e);
}

void EffectAuto::storeTemplate(int id, const std::vector<sbyte>& bytes) {
    const std::string key = keyOf(id);
    if (!templateCache.containsKey(key)) throw std::invalid_argument("auto effect template " + key + " not asked for");
    // A loaded template is kept, so a repeated answer changes nothing; a placeholder has no
    // sequence and is replaced.
    if (const auto held = templateCache.get(key); held && held->sequence) return;
    templateCache.put(key, parseTemplate(id, bytes));
}

std::shared_ptr<EffAtutoTemp> EffectAuto::parseTemplate(int id, const std::vector<sbyte>& bytes) {
    auto t = std::make_shared<EffAtutoTemp>();
    t->id = static_cast<short>(id);
    myReader r(bytes);
    try {
        const int imageCount = r.readByteChecked();
        for (int i = 0; i < imageCount; ++i) {
            ImageInfo info;
            info.id = r.readByteChecked();
            // The mask turns signed bytes into 0..255, so a stored -56 means 200.
            info.x0 = r.readByteChecked() & 0xFF;
            info.y0 = r.readByteChecked() & 0xFF;
            info.w = r.readByteChecked() & 0xFF;
            info.h = r.readByteChecked() & 0xFF;
            t->images.push_back(info);
        }
        const int frameCount = r.readShort();
        for (int i = 0; i < frameCount; ++i) {
            Frame f;
            const int pieceCount = r.readByteChecked();
            for (int k = 0; k < pieceCount; ++k) {
                f.dx.push_back(r.readShort());
                f.dy.push_back(r.readShort());
                f.imageIndex.push_back(r.readByteChecked());
            }
            t->frames.push_back(std::move(f));
        }
        const int sequenceLength = r.readShort();
        std::vector<short> sequence;
        for (int i = 0; i < sequenceLength; ++i) sequence.push_back(r.readShort());
        // The sequence marks a template as loaded, so it is set last, after the regions and frames
        // have been read.
        t->sequence = std::move(sequence);
    } catch (const ReadFailure&) {
        return nullptr;
    }
    return t;
}

void EffectAuto::storeImage(int id, const std::vector<sbyte>& bytes) {
    const std::string key = keyOf(id);
    auto entry = imageCache.get(key);
    if (!entry) {
        entry = std::make_shared<MyImage>();
        imageCache.put(key, entry);
    }
    entry->id = id;
    entry->img = decode(bytes);
    if (GameMidlet::clientType != 1) RMS::saveData(kImageRecordPrefix + key, bytes);
}

void EffectAuto::removeOldImages() {
    const int64_t now = mSystem::currentTimeMs();
    std::vector<std::string> old;
    for (const auto& [key, entry] : imageCache)
        if (!entry || now - entry->lastUsed > kImageUnusedMs) old.push_back(key);
    for (const auto& key : old) imageCache.remove(key);
}

// Age counts from creation, not from use: a template still playing is dropped after 600 s too, and
// refreshTemplate then asks for it again.
void EffectAuto::removeOldTemplates() {
    const int64_t now = mSystem::currentTimeMs();
    std::vector<std::string> old;
    for (const auto& [key, t] : templateCache)
        if (t && now - t->createdAt > kTemplateLifeMs) old.push_back(key);
    for (const auto& key : old) templateCache.remove(key);
}

// Reads the cache on every call, because storeTemplate replaces the cached object rather than
// filling it. A missing entry gets an empty placeholder, which is what lets storeTemplate accept
// the answer.
std::shared_ptr<EffAtutoTemp> EffectAuto::refreshTemplate(int64_t now) {
    if (templateId < 0 || templateId >= kTemplateSlots)
        throw std::out_of_range("auto effect template " + std::to_string(templateId));
    auto& slot = templates[static_cast<size_t>(templateId)];
    const std::string key = keyOf(templateId);
    slot = templateCache.get(key);
    bool ask;
    if (!slot) {
        slot = std::make_shared<EffAtutoTemp>();
        slot->id = templateId;
        templateCache.put(key, slot);
        ask = true;
    } else {
        ask = !slot->sequence && now - slot->lastRequest > kTemplateRetryMs;
    }
    if (ask) {
        slot->lastRequest = now;
        Service::getInstance().requestAutoEffect(REQUEST_TEMPLATE, templateId);
    }
    return slot;
}

void EffectAuto::findImage(int64_t now) {
    const std::string key = keyOf(templateId);
    imageEntry = imageCache.get(key);
    bool ask;
    if (!imageEntry) {
        imageEntry = std::make_shared<MyImage>();
        imageEntry->id = templateId;
        imageCache.put(key, imageEntry);
        // The record store is read only when the entry is created; later calls wait for the
        // server's answer.
        if (auto bytes = RMS::loadData(kImageRecordPrefix + key)) imageEntry->img = decode(*bytes);
        ask = !imageEntry->img;
    } else {
        ask = !imageEntry->img && now - imageEntry->requestTime > kImageRetryMs;
    }
    if (ask) {
        imageEntry->requestTime = now;
        Service::getInstance().requestAutoEffect(REQUEST_IMAGE, templateId);
    }
}

void EffectAuto::update() {
    try {
        const int64_t now = mSystem::currentTimeMs();
        const auto t = refreshTemplate(now);
        if (t->sequence) findImage(now);
        // The frame stands still until both parts are there, so no pass is lost to loading, though
        // an end time set in addEffect keeps running.
        if (!imageEntry || !imageEntry->img || !t->sequence) return;
        imageEntry->lastUsed = now;
        advance(*t->sequence, now);  // may take this effect out of the list: nothing follows
    } catch (const std::exception& e) {
        mSystem::log(std::string("Err update effauto:") + e.what());
    }
}

void EffectAuto::advance(const std::vector<short>& sequence, int64_t now) {
    // With three entries frameIndex goes 0, 1, 2, and the third call ends the pass.
    if (++frameIndex < static_cast<int>(sequence.size())) return;
    bool again;
    if (endTime != -1) {
        // The time is checked only between passes, so the last one plays to its end.
        again = endTime > now;
    } else if (loopForever) {
        again = true;
    } else {
        // The count includes the pass just played: 2 drops to 1 and repeats, then to 0 and ends; 0
        // at the start still gives one pass.
        loops = static_cast<sbyte>(loops - 1);
        again = loops > 0;
    }
    if (again)
        frameIndex = 0;
    else
        removeFrom(effectList, this);
}

void EffectAuto::paint(mGraphics& g) {
    if (templateId < 0 || templateId >= kTemplateSlots) return;
    const auto& t = templates[static_cast<size_t>(templateId)];
    if (!imageEntry || !imageEntry->img || !t || !t->sequence) return;
    const auto& sequence = *t->sequence;
    // The slot may hold a newer template than the one this position was counted in, so the
    // position and the frame number are checked again.
    if (frameIndex < 0 || frameIndex >= static_cast<int>(sequence.size())) return;
    const int f = sequence[static_cast<size_t>(frameIndex)];
    if (f < 0 || f >= static_cast<int>(t->frames.size())) return;
    const Frame& frame = t->frames[static_cast<size_t>(f)];
    const size_t pieces = std::min({frame.dx.size(), frame.dy.size(), frame.imageIndex.size()});
    const bool mirrored = facing <= 0;
    for (size_t i = 0; i < pieces; ++i) {
        const ImageInfo* region = t->getImageInfo(frame.imageIndex[i]);
        if (!region) continue;
        // Mirroring negates dx and anchors the right edge: a piece 10 wide at dx 5 covers x + 5 to
        // x + 15, mirrored x - 15 to x - 5.
        const int px = mirrored ? x - frame.dx[i] : x + frame.dx[i];
        g.drawRegion(imageEntry->img, region->x0, region->y0, region->w, region->h,
                     mirrored ? mGraphics::FLIP_HORIZONTAL : mGraphics::NO_TRANSFORM, px, y + frame.dy[i] - 1,
                     mGraphics::TOP | (mirrored ? mGraphics::RIGHT : mGraphics::LEFT));
    }
}
