/*
 * Appends values to a growing byte array, high byte first. Each write makes room, stores at pos
 * and moves pos on, so pos is both the count of bytes written and the place of the next one. The
 * array is normally longer than its content, and getData copies out just the written part. Text is
 * first made well-formed UTF-8, so the length sent ahead of it counts the repaired bytes.
 */
#include "net/myWriter.h"

#include <algorithm>
#include <stdexcept>

#include "net/myReader.h"
#include "platform/Text.h"

myWriter::myWriter() : buffer(2048) {}

void myWriter::ensureCapacity(int n) {
    // With pos 2047 and capacity 2048, a 2-byte write grows the array to 2048 + 2 + 1024 = 3074.
    if (pos + n <= capacity) return;
    capacity = capacity + n + 1024;
    buffer.resize(static_cast<size_t>(capacity));
}

void myWriter::putByte(sbyte b) {
    ensureCapacity(1);  // a no-op after the caller made room; keeps a stray call in bounds
    buffer[static_cast<size_t>(pos++)] = b;
}

void myWriter::write(sbyte b) {
    ensureCapacity(1);
    putByte(b);
}

void myWriter::writeShort(int v) {
    ensureCapacity(2);
    putByte(static_cast<sbyte>(v >> 8));
    putByte(static_cast<sbyte>(v));
}

void myWriter::writeInt(int v) {
    ensureCapacity(4);
    putByte(static_cast<sbyte>(v >> 24));
    putByte(static_cast<sbyte>(v >> 16));
    putByte(static_cast<sbyte>(v >> 8));
    putByte(static_cast<sbyte>(v));
}

void myWriter::writeUTF(std::string_view s) {
    const std::string utf8 = toUtf8(s);
    // Checked before the length goes out, so a refused text leaves pos and the array unchanged.
    if (utf8.size() > 32767) throw std::length_error("text longer than 32767 bytes");
    const int n = static_cast<int>(utf8.size());
    writeShort(n);
    ensureCapacity(n);
    std::copy(utf8.begin(), utf8.end(), buffer.begin() + pos);
    pos += n;
}

void myWriter::write(const std::vector<sbyte>& a) {
    ensureCapacity(static_cast<int>(a.size()));
    std::copy(a.begin(), a.end(), buffer.begin() + pos);
    pos += static_cast<int>(a.size());
}

std::vector<sbyte> myWriter::getData() const {
    return {buffer.begin(), buffer.begin() + pos};
}

void myWriter::close() {
    buffer.clear();
    buffer.shrink_to_fit();
    // The writer stays usable: the next write grows the array again from capacity 0.
    pos = 0;
    capacity = 0;
}

std::string myWriter::toUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        // A run of plain ASCII stands as it is.
        const size_t run = i;
        while (i < n && p[i] < 0x80) ++i;
        out.append(s.data() + run, i - run);
        if (i == n) break;
        char32_t cp = myReader::decodeUtf8At(p, n, i, true);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            size_t j = i;
            const char32_t low = j < n ? myReader::decodeUtf8At(p, n, j, true) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // U+D83D and U+DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i = j;
            } else {
                // i stays behind the lone surrogate, so what follows is decoded again on the next
                // turn.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        platform::appendUtf8(out, cp);
    }
    return out;
}
