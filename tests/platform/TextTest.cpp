/*
 * Checks the UTF-8, UTF-16, base64 and name-ordering helpers against fixed strings, many of them
 * Vietnamese because its precomposed letters take one to three bytes each. The sample strings at
 * the top serve several tests, and the name tests share one table of pairs with its expected
 * signs. The last test runs that table under two locales, which means changing the locale of the
 * whole process and putting the saved one back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "support/TempDir.h"

using namespace platform;

namespace {
const std::string kTiengViet = "Ti\u1EBFng Vi\u1EC7t";      // precomposed ế and ệ
const std::string kDangNhap = "\u0111\u0103ng nh\u1EADp";    // đăng nhập
const std::string kCombining = "Tie\u0302\u0301ng";          // e + combining circumflex + acute
}  // namespace

TEST(Text, CountsCodePointsOfVietnamese) {
    // Eight one-byte characters and two three-byte letters make 8 + 2 * 3 = 14 bytes but 10 code
    // points.
    EXPECT_EQ(kTiengViet.size(), 14u);
    EXPECT_EQ(codePointCount(kTiengViet), 10u);
    EXPECT_EQ(codePointCount(kDangNhap), 9u);
    EXPECT_EQ(codePointCount(kCombining), 7u);  // combining marks count on their own
    EXPECT_EQ(codePointCount(""), 0u);
    EXPECT_TRUE(isValidUtf8(kTiengViet));
    EXPECT_TRUE(isValidUtf8(kCombining));
}

TEST(Text, IndexesByCodePoint) {
    EXPECT_EQ(substrCodePoints(kTiengViet, 0, 5), "Ti\u1EBFng");
    EXPECT_EQ(substrCodePoints(kTiengViet, 6), "Vi\u1EC7t");
    EXPECT_EQ(substrCodePoints(kDangNhap, 0, 1), "\u0111");
    // Index 8 is the ệ, so only two code points are left and the count of 100 is cut to them. A
    // start past the end gives an empty string.
    EXPECT_EQ(substrCodePoints(kTiengViet, 8, 100), "\u1EC7t");
    EXPECT_EQ(substrCodePoints(kTiengViet, 100, 2), "");
    EXPECT_EQ(substrCodePoints(kCombining, 2, 3), "e\u0302\u0301");
    // T and i take one byte each and ế takes three, so code point 3 starts at byte 5. An index
    // past the end gives the size in bytes.
    EXPECT_EQ(byteOffsetOfCodePoint(kTiengViet, 3), 5u);
    EXPECT_EQ(byteOffsetOfCodePoint(kTiengViet, 99), kTiengViet.size());
    EXPECT_EQ(codePointAt(kTiengViet, 2), U'\u1EBF');
    EXPECT_EQ(codePointAt(kDangNhap, 0), U'\u0111');
    // The string has 9 code points, 0 to 8, so index 9 is just past the end and reads as 0.
    EXPECT_EQ(codePointAt(kDangNhap, 9), 0u);
}

TEST(Text, DecodesEachMalformedByteAsOneReplacement) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    // A sequence cut short costs one replacement per byte, not one for the whole, and decoding
    // resumes at the next byte, so the A after E1 BA survives. Some literals are split in two
    // because a hex escape would otherwise swallow a following letter that is also a hex digit.
    const Case cases[] = {
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\x80", U"\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong '/'
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},    // overlong, three bytes
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate in UTF-8
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE1\xBA", U"\uFFFD\uFFFD"},              // cut short
        {"\xE1\xBA" "A", U"\uFFFD\uFFFDA"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xEF\xBF\xBD", U"\uFFFD"},                // a real replacement character is valid
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.decoded) << c.bytes;
        // Counting must agree with decoding on malformed input too, or code point indexes would
        // not match the decoded text.
        EXPECT_EQ(codePointCount(c.bytes), c.decoded.size()) << c.bytes;
    }
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
    EXPECT_TRUE(isValidUtf8("\xEF\xBF\xBD"));
}

TEST(Text, EncodesAndRoundTrips) {
    EXPECT_EQ(encodeUtf8(decodeUtf8(kTiengViet)), kTiengViet);
    EXPECT_EQ(encodeUtf8(U"\U0001F600"), "\xF0\x9F\x98\x80");
    // A surrogate and a value just past U+10FFFF have no UTF-8 form, so each is written as U+FFFD.
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(encodeUtf8(std::u32string{0x110000}), "\xEF\xBF\xBD");
}

TEST(Text, ConvertsUtf16BothWays) {
    // The emoji lies above U+FFFF and needs a surrogate pair in UTF-16, while the other characters
    // take one unit each: 10 + 1 + 2 = 13 units.
    const std::string s = kTiengViet + " \xF0\x9F\x98\x80";
    const std::u16string u = utf8ToUtf16(s);
    EXPECT_EQ(u, u"Ti\u1EBFng Vi\u1EC7t \U0001F600");
    EXPECT_EQ(utf16ToUtf8(u), s);
    // A high surrogate without its partner is replaced alone and the unit after it is kept.
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD800, u'a'}), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'x', 0xD83D}), "x\xEF\xBF\xBD");
}

TEST(Text, AsciiCaseAndTrimLeaveOtherBytesAlone) {
    // Đ and Ă stay capitals while N and G are lowered: only A to Z are mapped.
    EXPECT_EQ(toLowerAscii("\u0110\u0102NG Nh\u1EADp"), "\u0110\u0102ng nh\u1EADp");
    EXPECT_EQ(toUpperAscii("\u0111\u0103ng"), "\u0111\u0103NG");
    EXPECT_EQ(trim(" \t" + kDangNhap + "\r\n "), kDangNhap);
    EXPECT_EQ(trim("   "), "");
}

TEST(Text, Base64MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        const std::vector<uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(base64Encode(bytes), encoded);
        EXPECT_EQ(base64Decode(encoded), bytes) << encoded;
    }
    // Every byte value once. 256 leaves a remainder of 1 when divided by 3, so the encoded text
    // also ends in padding.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Text, Base64AcceptsMissingPaddingAndWhitespaceAndRefusesJunk) {
    const std::string fo = "fo";
    // Three characters carry 18 bits, enough for two bytes, so the missing = loses nothing.
    EXPECT_EQ(base64Decode("Zm8"), std::vector<uint8_t>(fo.begin(), fo.end()));
    const std::string foobar = "foobar";
    EXPECT_EQ(base64Decode(" Zm9v\r\nYmFy\n"), std::vector<uint8_t>(foobar.begin(), foobar.end()));
    // One character left over, as in Z or Zm9vY, holds 6 bits and cannot make a byte. Padding may
    // be absent but not half given, and nothing may follow it. The - and _ of the URL alphabet are
    // refused.
    for (const char* bad : {"Z", "Zm9v!", "Zg==Zg==", "====", "Zg=", "Zm9vY", "Zm-v", "Zm_v"})
        EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
}

namespace {
// Reduces a comparison to -1, 0 or 1, so the tests depend on its sign and not on its size.
int sign(int v) { return (v > 0) - (v < 0); }

// The comparison of each pair, under whatever locale is in force.
std::vector<int> nameOrders() {
    struct Pair {
        const char *a, *b;
    };
    static const Pair pairs[] = {
        {"an", "anh"},
        {"anh", "\u00C1nh"},      // Ánh: the bare letter first, the accent breaks the tie
        {"\u00C1nh", "B\u1EA3o"},  // Bảo
        {"LAN", "lan"},
        {"\u0103n", "bo"},         // ăn sorts with a, before b
        {"\u00E2m", "\u00E1m"},    // âm after ám: the mark order of one base letter
        {"\u0111i", "di"},         // đ with d
        {"\u0110\u1EE8C", "\u0111\u1EE9c"},  // ĐỨC equals đức
        {"Lan", "Lan Anh"},
        {"", "a"},
        {"z", "\u1EA0"},           // Ạ is an a
    };
    std::vector<int> out;
    for (const auto& p : pairs) out.push_back(sign(compareNames(p.a, p.b)));
    return out;
}
// Entry i is the answer for pair i in nameOrders, so the two lists must change together. The zeros
// are the pairs that differ only in case.
const std::vector<int> kNameOrders = {-1, -1, -1, 0, -1, 1, 1, 0, -1, -1, 1};

// Sets a Vietnamese locale: an installed one, else one compiled from the machine's locale
// sources into dir. False when neither can be had.
bool setVietnameseLocale(const TempDir& dir) {
    for (const char* name : {"vi_VN.UTF-8", "vi_VN.utf8", "vi_VN"})
        if (std::setlocale(LC_ALL, name)) return true;
    const std::string built = dir.file("vi_VN.UTF-8");
    if (std::system(("localedef -i vi_VN -f UTF-8 '" + built + "' >/dev/null 2>&1").c_str()) != 0) return false;
    // The C library looks for locales in LOCPATH when setlocale loads one, so the variable is
    // needed only around that call.
    setenv("LOCPATH", dir.path().c_str(), 1);
    const bool set = std::setlocale(LC_ALL, "vi_VN.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return set;
}
}  // namespace

TEST(Text, ComparesNamesByBaseLetterThenMarks) {
    EXPECT_EQ(nameOrders(), kNameOrders);
    for (const char* s : {"an", "\u00C1nh", ""}) EXPECT_EQ(compareNames(s, s), 0) << s;
    EXPECT_EQ(sign(compareNames("anh", "an")), 1);  // the order turns with the arguments
}

TEST(Text, ComparesNamesTheSameUnderEveryLocale) {
    // Copied into a string because a later setlocale call may overwrite the storage the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(std::setlocale(LC_ALL, "C"));
    const auto underC = nameOrders();
    TempDir dir;
    const bool vietnamese = setVietnameseLocale(dir);
    // Without a Vietnamese locale to be had the C library's UTF-8 one stands in.
    if (!vietnamese) {
        ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
    }
    const auto underOther = nameOrders();
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(underC, kNameOrders);
    EXPECT_EQ(underOther, kNameOrders) << (vietnamese ? "vi_VN" : "C.UTF-8");
}
