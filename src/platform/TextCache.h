#pragma once
// Rasterised strings of a renderer (platform layer only), by face, colour (0 for pictures that
// take their colour when drawn) and text. The least
// recently drawn go first once there are more than maxEntries or their pictures take more
// than maxBytes; the newest always stays, however large. A hit allocates nothing: lookups take
// the text as a view and the index keys view the strings the entries own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

template <class Picture>  // Picture::bytes(): what it holds
class TextCache {
public:
    struct Key {
        int font = 0;
        uint32_t rgb = 0;
        std::string_view text;
        bool operator==(const Key&) const = default;
    };

    TextCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture, now the most recent; nullptr when not held.
    Picture* find(const Key& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return nullptr;
        if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->picture;
    }

    // Adds a picture not held yet and returns it.
    Picture& insert(const Key& k, Picture picture) {
        lru_.push_front(Entry{std::string(k.text), k.font, k.rgb, std::move(picture)});
        Entry& e = lru_.front();
        index_.emplace(Key{e.font, e.rgb, e.text}, lru_.begin());
        bytes_ += e.picture.bytes();
        while (lru_.size() > 1 && (lru_.size() > maxEntries_ || bytes_ > maxBytes_)) {
            Entry& old = lru_.back();
            bytes_ -= old.picture.bytes();
            index_.erase(Key{old.font, old.rgb, old.text});
            lru_.pop_back();
        }
        return lru_.front().picture;
    }

    void clear() {
        index_.clear();
        lru_.clear();
        bytes_ = 0;
    }
    size_t size() const { return lru_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::string text;
        int font;
        uint32_t rgb;
        Picture picture;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const size_t h = std::hash<std::string_view>()(k.text);
            return h ^ ((size_t(uint32_t(k.font)) << 24 ^ k.rgb) * 0x9E3779B97F4A7C15ull);
        }
    };

    size_t maxEntries_, maxBytes_;
    size_t bytes_ = 0;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace platform
