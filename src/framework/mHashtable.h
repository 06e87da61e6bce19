#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

// A map of keys to values; put always replaces. get of a missing key gives an empty value.
// Do not change the map while enumerating it (collect keys first).
template <typename K, typename V, typename Hash = std::hash<K>>
class mHashtable {
public:
    void put(const K& key, V value) { map_.insert_or_assign(key, std::move(value)); }
    V get(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? V{} : it->second;
    }
    bool containsKey(const K& key) const { return map_.find(key) != map_.end(); }
    void remove(const K& key) { map_.erase(key); }
    int size() const { return static_cast<int>(map_.size()); }
    void clear() { map_.clear(); }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(map_.size());
        for (const auto& [k, v] : map_) out.push_back(k);
        return out;
    }
    // The enumerator: a range over (key, value) pairs.
    const std::unordered_map<K, V, Hash>& getEnumerator() const { return map_; }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    std::unordered_map<K, V, Hash> map_;
};
