/*
 * Turns numbers and texts from a message into checked values, throwing ReadFailure with the
 * field's name on a bad one. The range checks report through fail, which never returns, so the
 * code after each check may rely on it.
 */
#include "dispatch/ReadCheck.h"

#include <cstdint>

#include "framework/Res.h"

int ReadCheck::count(const myReader& r, long long count, int minEntryBytes, std::string_view field) {
    // At least 1, so the division below cannot be by zero. With 10 bytes left and entries of 4, 10
    // / 4 = 2, so a count of 3 fails.
    const long long entry = minEntryBytes < 1 ? 1 : minEntryBytes;
    // count <= available / entry, so count * entry cannot overflow.
    if (count < 0 || count > r.available() / entry) fail(field, "count", count);
    return static_cast<int>(count);
}

int ReadCheck::padded(long long count, std::string_view field, int cap) {
    if (count < 0 || count > cap) fail(field, "count", count);
    return static_cast<int>(count);
}

int ReadCheck::number(std::string_view text, std::string_view what) {
    const auto n = Res::parseInt(text);
    if (!n) throw ReadFailure(std::string(what) + ": not a number");
    return *n;
}

std::string ReadCheck::text(myReader& r, std::string_view field) {
    if (r.pos >= 0 && r.available() >= 2) {
        const auto& b = r.buffer;
        const auto at = static_cast<size_t>(r.pos);
        // High byte first, then narrowed to a signed 16-bit value: FF FE gives -2, which passes
        // the next test and is left to readUTF.
        const int length = static_cast<short>((static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]));
        if (length > r.available() - 2) fail(field, "length", length);
    }
    return r.readUTF();  // a negative length, or none, fails here
}

void ReadCheck::fail(std::string_view what, std::string_view kind, long long value) {
    throw ReadFailure(std::string(what) + ": " + std::string(kind) + " " + std::to_string(value) + " out of range");
}
