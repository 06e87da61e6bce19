/*
 * Decodes big-endian numbers and length-prefixed UTF-8 text from a byte buffer held in memory,
 * with one position shared by all reads. Running out of bytes has two outcomes: the checked reads
 * throw ReadFailure and leave the position past the end, while the plain byte and array reads
 * report it through their result or do nothing.
 */
#include "net/myReader.h"

#include <algorithm>
#include <climits>

#include "platform/Resources.h"
#include "platform/Text.h"

myReader::myReader(const std::string& path) {
    auto bytes = platform::readResourceBytes(path);
    if (!bytes) throw ReadFailure("missing resource " + path);
    buffer.assign(bytes->begin(), bytes->end());
}

// At the end this yields 0, the same as a real zero byte, and pulls a position left beyond the end
// by a failed read back to the length.
sbyte myReader::nextByte() {
    const int length = static_cast<int>(buffer.size());
    if (pos >= length) {
        pos = length;
        return 0;
    }
    return buffer[static_cast<size_t>(pos++)];
}

sbyte myReader::readByteChecked() { return static_cast<sbyte>(readBigEndian(1)); }

// The bytes are joined unsigned, so the sign appears only when the caller narrows the result: 0xFF
// comes back as 255 and readByteChecked turns it into -1.
long myReader::readBigEndian(int width) {
    const int length = static_cast<int>(buffer.size());
    if (pos < 0 || length - pos < width) {
        // The position moves past the end before the failure; however many reads fail in a
        // row, it never wraps round to a negative index.
        pos = pos > INT_MAX - width ? INT_MAX : pos + width;
        throw ReadFailure("read past the end");
    }
    unsigned long v = 0;
    for (int k = 0; k < width; ++k) v = (v << 8) | static_cast<byte>(buffer[static_cast<size_t>(pos++)]);
    return static_cast<long>(v);
}

// The prefix counts bytes, not characters. Malformed sequences become U+FFFD instead of failing
// the read.
std::string myReader::readUTFString() {
    const short count = readShort();
    if (count < 0) throw ReadFailure("text too long");
    if (count == 0) return {};
    if (count > available()) {
        // A text cut inside its bytes fails as a cut number does, the position past the end.
        pos = pos > INT_MAX - count ? INT_MAX : pos + count;
        throw ReadFailure("text cut short");
    }
    const std::vector<unsigned char> bytes(buffer.begin() + pos, buffer.begin() + pos + count);
    pos += count;
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        // A run of plain ASCII is copied as it stands; the rest is decoded and encoded again.
        const size_t run = i;
        while (i < bytes.size() && bytes[i] < 0x80) ++i;
        out.append(reinterpret_cast<const char*>(bytes.data() + run), i - run);
        if (i < bytes.size()) platform::appendUtf8(out, decodeUtf8At(bytes.data(), bytes.size(), i, false));
    }
    return out;
}

int myReader::read(std::vector<sbyte>& a) {
    if (a.empty()) return 0;
    for (auto& b : a) {
        // Looked at before nextByte moves the position. With 3 bytes left and 5 wanted, three are
        // stored, the fourth becomes 0, the fifth stays as it was and the result is -1.
        const bool pastEnd = pos >= static_cast<int>(buffer.size());
        b = nextByte();
        if (pastEnd) return -1;
    }
    return static_cast<int>(a.size());
}

// All or nothing: when too few bytes are left, neither the array nor the position changes, and
// nothing is thrown.
void myReader::readFully(std::vector<sbyte>& a) {
    if (a.empty() || available() < static_cast<int>(a.size())) return;
    std::copy_n(buffer.begin() + pos, a.size(), a.begin());
    pos += static_cast<int>(a.size());
}

int myReader::available() const { return std::max(0, static_cast<int>(buffer.size()) - pos); }

void myReader::release() {
    // Clearing alone would keep the capacity; the shrink asks for the memory back.
    buffer.clear();
    buffer.shrink_to_fit();
    pos = 0;
    markPos = 0;
}

// Needs i < n, and moves i on by at least one byte, so a caller's loop ends. E2 82 AC builds 0x2,
// 0x82, then 0x20AC.
char32_t myReader::decodeUtf8At(const unsigned char* s, size_t n, size_t& i, bool acceptSurrogates) {
    constexpr char32_t bad = 0xFFFD;
    const unsigned char b0 = s[i++];
    if (b0 < 0x80) return b0;
    int more;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        more = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        more = 2;
        cp = b0 & 0x0F;
        // The narrowed second-byte ranges reject overlong forms, surrogates and values above
        // U+10FFFF.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED && !acceptSurrogates) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        more = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return bad;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= n) return bad;
        const unsigned char b = s[i];
        // The offending byte is not consumed: E2 82 41 gives U+FFFD, then "A".
        if (b < lo || b > hi) return bad;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}
