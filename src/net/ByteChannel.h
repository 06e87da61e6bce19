#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The byte stream under the session's framing: a socket in the game, memory in tests,
// benchmarks and fuzzing.
class IByteSource {
public:
    virtual ~IByteSource() = default;
    // Reads exactly n bytes into dst; false at the end of the stream or on failure.
    virtual bool readFully(uint8_t* dst, size_t n) = 0;
};

class IByteSink {
public:
    virtual ~IByteSink() = default;
    // Writes and flushes n bytes; false on failure.
    virtual bool writeAll(const uint8_t* src, size_t n) = 0;
};

// Reads from a byte array; the array must outlive the source.
class MemoryByteSource final : public IByteSource {
public:
    MemoryByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool readFully(uint8_t* dst, size_t n) override {
        if (size_ - pos_ < n) {
            pos_ = size_;
            return false;
        }
        std::memcpy(dst, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    size_t remaining() const { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Appends to a byte array.
class MemoryByteSink final : public IByteSink {
public:
    bool writeAll(const uint8_t* src, size_t n) override {
        bytes.insert(bytes.end(), src, src + n);
        return true;
    }
    std::vector<uint8_t> bytes;
};
