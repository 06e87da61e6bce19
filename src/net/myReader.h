#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Types.h"

// The failure of a read past the end of a stream, or of malformed framing.
class ReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A big-endian reader over a byte array. Single-byte reads past the end give 0; multi-byte
// reads past the end throw ReadFailure.
class myReader {
public:
    myReader() = default;
    explicit myReader(std::vector<sbyte> data) : buffer(std::move(data)) {}
    // The bytes of the packaged resource at path; throws ReadFailure when it is missing.
    explicit myReader(const std::string& path);

    std::vector<sbyte> buffer;
    int pos = 0;
    int markPos = 0;

    sbyte nextByte();
    sbyte readByte() { return nextByte(); }
    // A single byte that fails past the end as the wider reads do (ReadFailure).
    sbyte readByteChecked();
    byte readUnsignedByte() { return static_cast<byte>(nextByte()); }
    bool readBoolean() { return nextByte() > 0; }
    short readShort() { return static_cast<short>(readBigEndian(2)); }
    int readUnsignedShort() { return static_cast<int>(readBigEndian(2) & 0xFFFF); }
    int readInt() { return static_cast<int>(readBigEndian(4)); }
    long readLong() { return readBigEndian(8); }
    std::string readUTF() { return readUTFString(); }
    std::string readUTFString();
    // Fill a byte by byte; -1 when a byte had to be read past the end, else a's length.
    int read(std::vector<sbyte>& a);
    int readBytes(std::vector<sbyte>& a) { return read(a); }
    // Fills all of a only when at least a's length of bytes remain; otherwise reads nothing.
    void readFully(std::vector<sbyte>& a);
    int available() const;
    void mark(int /*limit*/) { markPos = pos; }
    void reset() { pos = markPos; }
    void clear() { release(); }
    void release();

    // Decodes the UTF-8 sequence at s[i] and moves i past it. A malformed sequence gives
    // U+FFFD and moves past its longest valid prefix (at least one byte). With
    // acceptSurrogates the three-byte forms of U+D800..U+DFFF decode as those values.
    static char32_t decodeUtf8At(const unsigned char* s, size_t n, size_t& i, bool acceptSurrogates);

private:
    long readBigEndian(int width);
};
