#pragma once
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

// An ordered growable list. Elements compare by value: texts and numbers by value, shared
// objects (std::shared_ptr) by identity. Out-of-range reads give an empty element.
template <typename T>
class MyVector {
public:
    MyVector() = default;
    explicit MyVector(std::vector<T> list) : items_(std::move(list)) {}

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    void add(T o) { items_.push_back(std::move(o)); }
    // The element at index, or an empty element when the index is out of range.
    T get(int index) const {
        if (index < 0 || index >= size()) return T{};
        return items_[static_cast<size_t>(index)];
    }
    void set(T o, int index) {
        if (index < 0 || index >= size()) return;
        items_[static_cast<size_t>(index)] = std::move(o);
    }
    // Inserts before index (index == size appends); any other index throws.
    void insertAt(T o, int index) {
        if (index < 0 || index > size()) throw std::out_of_range("MyVector.insertAt");
        items_.insert(items_.begin() + index, std::move(o));
    }
    void removeAt(int index) {
        if (index < 0 || index >= size()) return;
        items_.erase(items_.begin() + index);
    }
    void remove(const T& o) {
        auto it = std::find(items_.begin(), items_.end(), o);
        if (it != items_.end()) items_.erase(it);
    }
    int indexOf(const T& o) const {
        auto it = std::find(items_.begin(), items_.end(), o);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    bool contains(const T& o) const { return indexOf(o) >= 0; }
    // The vector must not be empty; an empty one throws (caught by the caller's handler).
    T first() const {
        if (items_.empty()) throw std::out_of_range("MyVector.first");
        return items_.front();
    }
    T last() const {
        if (items_.empty()) throw std::out_of_range("MyVector.last");
        return items_.back();
    }
    void clear() { items_.clear(); }

    // Iteration over a snapshot-free view; do not change the vector while iterating.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& raw() { return items_; }
    const std::vector<T>& raw() const { return items_; }

private:
    std::vector<T> items_;
};
