#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-8 text helpers. Game code counts characters as Unicode code points through these.
// Malformed bytes count and decode as U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view s);
// The code point at byte i < s.size(), as decodeUtf8 gives it; moves i past its bytes.
char32_t nextCodePoint(std::string_view s, size_t& i);
std::string encodeUtf8(std::u32string_view s);
void appendUtf8(std::string& out, char32_t cp);
bool isValidUtf8(std::string_view s);
size_t codePointCount(std::string_view s);
// Byte offset of code point index i (clamped to the end).
size_t byteOffsetOfCodePoint(std::string_view s, size_t i);
// Code points [start, start + count) as UTF-8 (clamped).
std::string substrCodePoints(std::string_view s, size_t start, size_t count = std::string::npos);
// The code point at index i, or 0 when out of range.
char32_t codePointAt(std::string_view s, size_t i);

std::u16string utf8ToUtf16(std::string_view s);
std::string utf16ToUtf8(std::u16string_view s);  // lone surrogates become U+FFFD

std::string toLowerAscii(std::string_view s);
std::string toUpperAscii(std::string_view s);
// Orders two names the same on every machine, whatever its locale: case-insensitive, a letter
// with diacritics sorts with its base letter (a, á, ă, â together) and the marks only break ties.
// Negative when a comes first, 0 when the two are equal in that order, positive otherwise.
int compareNames(std::string_view a, std::string_view b);
std::string trim(std::string_view s);  // ASCII whitespace

// Standard Base64 (with or without padding, whitespace ignored); nullopt on bad input.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view s);
std::string base64Encode(const std::vector<uint8_t>& bytes);

}  // namespace platform
