/*
 * Converts text between UTF-8, UTF-16 and code points, compares names that carry Vietnamese marks,
 * and handles ASCII case, trimming and base64. The UTF-8 readers all step through decodeAt, so
 * they agree on where a character starts and count a bad byte as one character. compareNames folds
 * both names through a sorted table, built on first use, into base letters and mark ranks.
 * Malformed text turns into U+FFFD, whereas malformed base64 gives no result at all.
 */
#include "platform/Text.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the code point at s[i]; returns the bytes it takes (at least 1). A byte that does not
// start a well-formed sequence (overlong forms, surrogates and values past U+10FFFF included)
// gives U+FFFD and takes one byte, so every bad byte becomes one replacement character.
size_t decodeAt(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // Lead bytes C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so
    // they end in the last branch together with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        // The narrowed second byte rules out bad values before they are computed: E0 80 would be
        // overlong, ED A0 starts the surrogates at U+D800, F0 80 is overlong again and F4 90 would
        // be U+110000.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        cp = kReplacement;
        return 1;
    }
    // A sequence cut off by the end of the text is bad as well; this test must precede the reads
    // of the following bytes.
    if (i + len > s.size()) {
        cp = kReplacement;
        return 1;
    }
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi) {
        cp = kReplacement;
        return 1;
    }
    // The shift leaves the payload bits of the lead byte. For E1 BA BF the length is 3 and the
    // mask 0x0F: 1, then 0x7A, then 0x1EBF, the letter ế.
    char32_t v = b0 & (0xFF >> (len + 1));
    v = (v << 6) | (b1 & 0x3F);
    for (size_t k = 2; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!isCont(b)) {
            cp = kReplacement;
            return 1;
        }
        v = (v << 6) | (b & 0x3F);
    }
    cp = v;
    return len;
}

// A U+FFFD really written in the text takes three bytes, so the length of 1 tells a bad byte from
// it.
bool isBadByteAt(std::string_view s, size_t i, size_t len, char32_t cp) {
    return len == 1 && cp == kReplacement && static_cast<unsigned char>(s[i]) >= 0x80;
}
}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // No code point takes less than one byte, so this is enough room for any input.
    out.reserve(s.size());
    char32_t cp;
    for (size_t i = 0; i < s.size();) {
        // Shortcut for ASCII, which needs no decoding.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            out.push_back(static_cast<char32_t>(s[i++]));
            continue;
        }
        i += decodeAt(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

// Moves i past the character it returns. i must be below s.size(), since the byte there is read
// without a test.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    char32_t cp;
    i += decodeAt(s, i, cp);
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values too large have no UTF-8 form, so they are replaced and the bytes
    // appended are well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // For đ, U+0111: 0x111 >> 6 is 4, giving C4, and the low six bits 0x11 give 91.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) appendUtf8(out, cp);
    return out;
}

bool isValidUtf8(std::string_view s) {
    char32_t cp;
    for (size_t i = 0; i < s.size();) {
        const size_t len = decodeAt(s, i, cp);
        if (isBadByteAt(s, i, len, cp)) return false;
        i += len;
    }
    return true;
}

// Counts code points, not visible letters: a letter followed by a combining mark counts as two.
size_t codePointCount(std::string_view s) {
    size_t n = 0;
    char32_t cp;
    for (size_t i = 0; i < s.size(); i += decodeAt(s, i, cp)) ++n;
    return n;
}

// An index past the end gives s.size(), which callers rely on as a valid cutting point.
size_t byteOffsetOfCodePoint(std::string_view s, size_t index) {
    size_t i = 0;
    char32_t cp;
    for (size_t n = 0; n < index && i < s.size(); ++n) i += decodeAt(s, i, cp);
    return i;
}

std::string substrCodePoints(std::string_view s, size_t start, size_t count) {
    // The clamped offset keeps substr from throwing, and a start past the end gives an empty
    // string. In Việt with a one-character ệ, start 2 and count 1 give offset 2 and length 3, the
    // bytes of ệ.
    const size_t from = byteOffsetOfCodePoint(s, start);
    const std::string_view rest = s.substr(from);
    const size_t len = count == std::string::npos ? rest.size() : byteOffsetOfCodePoint(rest, count);
    return std::string(rest.substr(0, len));
}

char32_t codePointAt(std::string_view s, size_t index) {
    const size_t at = byteOffsetOfCodePoint(s, index);
    // 0 stands for no character here; a NUL inside the text reads the same.
    if (at >= s.size()) return 0;
    char32_t cp;
    decodeAt(s, at, cp);
    return cp;
}

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (char32_t cp : decodeUtf8(s)) {
        if (cp >= 0x10000) {
            // Past U+FFFF a code point needs two units carrying ten bits each. U+1F600 leaves
            // 0xF600, whose halves 0x3D and 0x200 give D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // A high surrogate is joined only with a low one right behind it, which is then skipped. A
        // half standing alone falls to the next branch and becomes U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;
        }
        appendUtf8(out, u);
    }
    return out;
}

// Changes only the 26 ASCII letters. The bytes of longer UTF-8 characters are all 0x80 or above,
// so they pass through unchanged and the length stays the same.
std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

namespace {
// The letters with diacritics that names use, each after its base letter in the order the marks
// break ties: the Vietnamese vowels by vowel mark, then tone, and the crossed d.
struct MarkedLetters {
    char32_t base;
    // Both strings must list the letters in the same order, the bare letter first: the position
    // becomes the mark rank, so à and À both get 1 and differ from á, which gets 4.
    const char* lower;
    const char* upper;
};
constexpr MarkedLetters kMarkedLetters[] = {
    {U'a', "aàảãáạăằẳẵắặâầẩẫấậ", "AÀẢÃÁẠĂẰẲẴẮẶÂẦẨẪẤẬ"},
    {U'd', "dđ", "DĐ"},
    {U'e', "eèẻẽéẹêềểễếệ", "EÈẺẼÉẸÊỀỂỄẾỆ"},
    {U'i', "iìỉĩíị", "IÌỈĨÍỊ"},
    {U'o', "oòỏõóọôồổỗốộơờởỡớợ", "OÒỎÕÓỌÔỒỔỖỐỘƠỜỞỠỚỢ"},
    {U'u', "uùủũúụưừửữứự", "UÙỦŨÚỤƯỪỬỮỨỰ"},
    {U'y', "yỳỷỹýỵ", "YỲỶỸÝỴ"},
};

struct Folded {
    char32_t base;
    int mark;
};

// Code point -> its base letter and mark rank (0 for the bare letter).
const std::vector<std::pair<char32_t, Folded>>& markedTable() {
    static const auto table = [] {
        std::vector<std::pair<char32_t, Folded>> t;
        for (const auto& m : kMarkedLetters)
            for (const char* form : {m.lower, m.upper}) {
                const auto cps = decodeUtf8(form);
                for (size_t i = 0; i < cps.size(); ++i) t.push_back({cps[i], {m.base, static_cast<int>(i)}});
            }
        // foldName searches the table by halving, which needs it ordered by code point.
        std::sort(t.begin(), t.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        return t;
    }();
    return table;
}

bool isCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// A name as its base letters and, beside them, the marks of each (a combining mark after a
// letter adds to that letter's mark).
void foldName(std::string_view s, std::u32string& bases, std::vector<int>& marks) {
    const auto& table = markedTable();
    for (size_t i = 0; i < s.size();) {
        const char32_t c = nextCodePoint(s, i);
        if (isCombiningMark(c)) {
            // The offset 0x100 lies above the table's ranks, which end at 17. A bare a followed by
            // U+0301 gets 0x101, so it shares its base with the single character á but sorts after
            // it. A mark with no letter before it is dropped.
            if (!marks.empty()) marks.back() += 0x100 + static_cast<int>(c - 0x0300);
            continue;
        }
        const auto it = std::lower_bound(table.begin(), table.end(), c,
                                         [](const auto& e, char32_t v) { return e.first < v; });
        // Each branch adds one entry to both lists, so bases and marks keep equal lengths. Letters
        // outside the table keep rank 0 and only A to Z are lowered.
        if (it != table.end() && it->first == c) {
            bases.push_back(it->second.base);
            marks.push_back(it->second.mark);
        } else {
            bases.push_back(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
            marks.push_back(0);
        }
    }
}
}  // namespace

int compareNames(std::string_view a, std::string_view b) {
    std::u32string basesA, basesB;
    std::vector<int> marksA, marksB;
    foldName(a, basesA, marksA);
    foldName(b, basesB, marksB);
    // Marks matter only when all base letters agree. Đào and Dáo both fold to dao, with marks {1,
    // 1, 0} and {0, 4, 0}; the first difference decides, so Dáo comes first. Names that differ
    // only in the case of ASCII or table letters compare as equal.
    if (const int c = basesA.compare(basesB); c != 0) return c < 0 ? -1 : 1;
    if (marksA != marksB) return marksA < marksB ? -1 : 1;
    return 0;
}

namespace {
bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> t{};
    // -1 marks a character outside the alphabet. The index is cast to unsigned char here and in
    // the decoder because a plain char may be negative.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecode = makeDecodeTable();
}  // namespace

// Text made only of blanks lets b run up to e, and the result is empty.
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isAsciiSpace(s[b])) ++b;
    while (e > b && isAsciiSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view s) {
    std::vector<uint8_t> out;
    out.reserve(s.size() / 4 * 3 + 3);
    // acc holds the bits not yet written out, and bits says how many: 0, 2, 4 or 6 between
    // characters.
    uint32_t acc = 0;
    int bits = 0;
    size_t symbols = 0;  // data characters
    size_t padding = 0;
    for (char c : s) {
        if (isAsciiSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int8_t v = kDecode[static_cast<unsigned char>(c)];
        if (v < 0 || padding > 0) return std::nullopt;  // bad character, or data after padding
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        ++symbols;
        // For TWE= the values are 19, 22 and 4. After the second, acc is 1238 with 12 bits: 1238
        // >> 4 is 77 and 6 stays behind. The third makes 388 with 10 bits, and 388 >> 2 is 97.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    // Padding may be left out, so TWE decodes like TWE=, but where present it must fit exactly:
    // TWFu= is refused. Empty input gives an empty vector, not nullopt.
    const size_t rest = symbols % 4;
    if (rest == 1) return std::nullopt;                                  // a lone character holds no byte
    if (padding > 0 && (rest == 0 || rest + padding != 4)) return std::nullopt;  // padding must complete the group
    return out;
}

std::string base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // The exact final length: four characters for each started group of three bytes.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, read back as four values of six. The bytes of Man give 19, 22,
        // 5 and 46, that is TWFu.
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t left = bytes.size() - i;
    // One byte left over gives two characters and two signs of padding, so M becomes TQ==; two
    // bytes give three characters and one sign.
    if (left > 0) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (left == 2) v |= uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += left == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace platform
