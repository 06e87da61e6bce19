// Picture bytes from the server and the record store: decoding never crashes and never yields a
// picture larger than the cap; what decodes also encodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto t = platform::Texture::decode(data, size);
    if (!t) return 0;
    if (t->width() > platform::Texture::kMaxSide || t->height() > platform::Texture::kMaxSide) std::abort();
    if (t->width() * t->height() <= 4096 && !t->encodePng()) std::abort();
    return 0;
}
