#pragma once
// Pixel loops of the memory renderer (platform layer only). They give exactly the pixels of
// SDL's software renderer on an ARGB8888 surface:
//  - a blended fill: channel = (255 - a) * dst / 255 + c * a / 255 (alpha likewise with a);
//  - a blended copy at full strength: a = 0 keeps dst, a = 255 copies src, otherwise
//    channel = (src * a >> 8) + (dst * (255 - a) >> 8), the alpha channel taking 255 for src;
//  - a blended copy under an alpha m < 255: a' = a * m / 255, src' = src * a' / 255,
//    channel = src' + (255 - a') * dst / 255 (alpha: a' + (255 - a') * dst / 255).
// Every row function writes n pixels; callers clip.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::soft {

// Opaque fill.
void fillRow(uint32_t* dst, int n, uint32_t argb);
// Blended fill in 0xRRGGBB with 0 < alpha < 255.
void blendFillRow(uint32_t* dst, int n, uint32_t rgb, uint8_t alpha);
// Blended copy of ARGB pixels under alpha.
void blendRow(uint32_t* dst, const uint32_t* src, int n, uint8_t alpha);
// Blended copy of pixels of colour rgb whose alpha is cov[i].
void blendCoverageRow(uint32_t* dst, const uint8_t* cov, int n, uint32_t rgb, uint8_t alpha);
// The alpha bytes of n ARGB pixels.
void alphaOf(uint8_t* out, const uint32_t* src, int n);
// Reads a w x h block (w per row into out) whose pixel (x, y) is origin[y * rowStep + x * colStep],
// one step being +-1 and the other a row of the source either way: the region of a picture
// under a transform.
void readBlock(uint32_t* out, const uint32_t* origin, ptrdiff_t rowStep, ptrdiff_t colStep, int w, int h);
// Blends the block readBlock would read into the rows of dst (dstStride pixels apart) under
// alpha, as blendRow would each row of it. A turned block goes through scratch (kept by the
// caller, grown to the block's size); a mirrored one at full strength does not.
void blendBlock(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* origin, ptrdiff_t rowStep, ptrdiff_t colStep, int w,
                int h, uint8_t alpha, std::vector<uint32_t>& scratch);

// The loops the functions above run: by default the widest the machine has. Tests choose
// narrower ones (at most the widest) to check those too.
enum class Loops { Plain, Sse2, Avx2 };
Loops widestLoops();
void useLoops(Loops loops);

// Blocks: a whole picture in one call, the machine's loop picked once and run over every row
// (the same pixels as the row functions above, row by row).

// Columns [from, to) of one row.
struct Span {
    int from, to;
};

// blendCoverageRow over `rows` rows of a coverage picture (cov at its column 0, covPitch bytes
// a row): row k takes its columns [from, to) cut to ink[k] (all of them without ink), dst being
// where column `from` of row 0 lands.
void blendCoverageBlock(uint32_t* dst, ptrdiff_t dstPitch, const uint8_t* cov, ptrdiff_t covPitch, const Span* ink,
                        int from, int to, int rows, uint32_t rgb, uint8_t alpha);

}  // namespace platform::soft
