// Feeds arbitrary bytes to the text decoders and checks the invariants they promise.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Text.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view s(reinterpret_cast<const char*>(data), size);

    // UTF-8: one code point per good sequence or bad byte; re-encoding gives valid text that
    // decodes to the same code points; offsets and slices stay inside the input.
    const std::u32string cps = decodeUtf8(s);
    if (cps.size() != codePointCount(s) || cps.size() > size) std::abort();
    const std::string again = encodeUtf8(cps);
    if (!isValidUtf8(again) || decodeUtf8(again) != cps) std::abort();
    if (isValidUtf8(s) && again != s) std::abort();
    if (byteOffsetOfCodePoint(s, cps.size()) != size) std::abort();
    const size_t mid = cps.size() / 2;
    if (substrCodePoints(s, 0, mid) + substrCodePoints(s, mid) != s) std::abort();
    if (!cps.empty() && codePointAt(s, mid) != cps[mid]) std::abort();

    // UTF-16 both ways.
    const std::u16string u16 = utf8ToUtf16(s);
    if (utf16ToUtf8(u16) != again) std::abort();
    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string fromRaw = utf16ToUtf8(raw);
    if (!isValidUtf8(fromRaw)) std::abort();

    // Base64: whatever decodes re-encodes to a form that decodes to the same bytes.
    if (auto bytes = base64Decode(s)) {
        const std::string enc = base64Encode(*bytes);
        auto back = base64Decode(enc);
        if (!back || *back != *bytes) std::abort();
    }
    const std::vector<uint8_t> input(data, data + size);
    auto round = base64Decode(base64Encode(input));
    if (!round || *round != input) std::abort();
    return 0;
}
