#pragma once
// What a renderer or a face keeps of strings (platform layer only: rasterised pictures, widths),
// by face, colour (0 for pictures that take their colour when drawn) and text. The least
// recently drawn go first once there are more than maxEntries or their pictures take more
// than maxBytes; the newest always stays, however large. A hit allocates nothing: lookups take
// the text as a view. Entries live in reused slots found through an open-addressed index, so a
// full cache taking a new string allocates nothing either once spare() hands back the oldest's
// picture for refilling.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        const size_t at = position(k, hashOf(k));
        if (at == kNowhere) return nullptr;
        const uint32_t slot = index_[at].slot;
        toFront(slot);
        return &slots_[slot].picture;
    }

    // When the cache holds as many entries as it may, drops the oldest and gives back its
    // picture, for the caller to refill (reusing what it allocated) and insert; else an empty one.
    Picture spare() {
        if (size_ == 0 || size_ < maxEntries_) return Picture{};
        Picture p = std::move(slots_[tail_].picture);
        bytes_ -= p.bytes();
        slots_[tail_].picture = Picture{};
        drop(tail_);
        return p;
    }

    // Adds a picture not held yet and returns it.
    Picture& insert(const Key& k, Picture picture) {
        const size_t h = hashOf(k);
        if ((size_ + 1) * 2 > index_.size()) grow();
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Entry& e = slots_[slot];
        e.text.assign(k.text);
        e.font = k.font;
        e.rgb = k.rgb;
        e.hash = h;
        e.picture = std::move(picture);
        bytes_ += e.picture.bytes();
        ++size_;
        place(slot);
        e.prev = kNone;
        e.next = head_;
        if (head_ != kNone) slots_[head_].prev = slot;
        head_ = slot;
        if (tail_ == kNone) tail_ = slot;
        while (size_ > 1 && (size_ > maxEntries_ || bytes_ > maxBytes_)) {
            Entry& old = slots_[tail_];
            bytes_ -= old.picture.bytes();
            old.picture = Picture{};
            drop(tail_);
        }
        return slots_[slot].picture;
    }

    void clear() {
        slots_.clear();
        free_.clear();
        index_.assign(index_.size(), Index{});
        head_ = tail_ = kNone;
        size_ = 0;
        bytes_ = 0;
    }
    size_t size() const { return size_; }
    size_t bytes() const { return bytes_; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kNowhere = SIZE_MAX;

    struct Entry {
        std::string text;  // kept when the slot is freed, its storage reused by the next
        int font = 0;
        uint32_t rgb = 0;
        size_t hash = 0;
        Picture picture;
        uint32_t prev = kNone, next = kNone;  // towards the most and the least recent
    };
    struct Index {
        uint32_t hash = 0;  // the low bits of the entry's
        uint32_t slot = kNone;
    };

    static size_t hashOf(const Key& k) {
        const size_t h = std::hash<std::string_view>()(k.text);
        return h ^ ((size_t(uint32_t(k.font)) << 24 ^ k.rgb) * 0x9E3779B97F4A7C15ull);
    }
    size_t mask() const { return index_.size() - 1; }

    // Where the index holds the key; kNowhere when it does not.
    size_t position(const Key& k, size_t h) const {
        if (index_.empty()) return kNowhere;
        for (size_t i = h & mask();; i = (i + 1) & mask()) {
            const Index& x = index_[i];
            if (x.slot == kNone) return kNowhere;
            if (x.hash != uint32_t(h)) continue;
            const Entry& e = slots_[x.slot];
            if (e.font == k.font && e.rgb == k.rgb && e.text == k.text) return i;
        }
    }

    void place(uint32_t slot) {
        const size_t h = slots_[slot].hash;
        size_t i = h & mask();
        while (index_[i].slot != kNone) i = (i + 1) & mask();
        index_[i] = Index{uint32_t(h), slot};
    }

    void grow() {
        std::vector<Index> old = std::move(index_);
        index_.assign(old.empty() ? 16 : old.size() * 2, Index{});
        for (const Index& x : old)
            if (x.slot != kNone) place(x.slot);
    }

    void toFront(uint32_t slot) {
        if (slot == head_) return;
        Entry& e = slots_[slot];
        slots_[e.prev].next = e.next;
        if (e.next != kNone) slots_[e.next].prev = e.prev;
        else tail_ = e.prev;
        e.prev = kNone;
        e.next = head_;
        slots_[head_].prev = slot;
        head_ = slot;
    }

    // Unlinks the entry, takes it out of the index (shifting back the entries probed past it)
    // and frees its slot.
    void drop(uint32_t slot) {
        Entry& e = slots_[slot];
        if (e.prev != kNone) slots_[e.prev].next = e.next;
        else head_ = e.next;
        if (e.next != kNone) slots_[e.next].prev = e.prev;
        else tail_ = e.prev;
        size_t i = e.hash & mask();
        while (index_[i].slot != slot) i = (i + 1) & mask();
        for (size_t j = (i + 1) & mask(); index_[j].slot != kNone; j = (j + 1) & mask()) {
            const size_t home = index_[j].hash & mask();
            // An entry stays where it is when its home lies cyclically in (i, j].
            const bool stays = i < j ? (home > i && home <= j) : (home > i || home <= j);
            if (!stays) {
                index_[i] = index_[j];
                i = j;
            }
        }
        index_[i] = Index{};
        free_.push_back(slot);
        --size_;
    }

    size_t maxEntries_, maxBytes_;
    size_t bytes_ = 0;
    size_t size_ = 0;
    // Slots in chunks, so that a slot's place never moves (pictures handed out stay put).
    class Slots {
    public:
        Entry& operator[](size_t i) { return chunks_[i / kChunk][i % kChunk]; }
        const Entry& operator[](size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
        size_t size() const { return size_; }
        void emplace_back() {
            if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<Entry[]>(kChunk));
            ++size_;
        }
        void clear() {
            chunks_.clear();
            size_ = 0;
        }

    private:
        static constexpr size_t kChunk = 64;
        std::vector<std::unique_ptr<Entry[]>> chunks_;
        size_t size_ = 0;
    };

    Slots slots_;
    std::vector<uint32_t> free_;   // slots to reuse
    std::vector<Index> index_;     // open addressing with linear probing; a power of two long
    uint32_t head_ = kNone, tail_ = kNone;  // the most and the least recent
};

}  // namespace platform
