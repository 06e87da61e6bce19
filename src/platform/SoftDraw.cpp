#include "platform/SoftDraw.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define SOFT_DRAW_AVX2 1
#endif

namespace platform::soft {

namespace {

constexpr uint32_t kAlpha = 0xFF000000u;

// x / 255 for 0 <= x <= 255 * 255.
inline uint32_t div255(uint32_t x) { return (x * 0x8081u) >> 23; }

// For k < 255, (b * byteScale(k)) >> 16 is b * k / 255 for every byte b (checked for every pair
// by the tests that compare with SDL): one high multiply on a 16-bit lane.
constexpr uint32_t byteScale(uint32_t k) { return k * 257 + 1; }

// One pixel at full strength with 0 < alpha < 255. The red/blue and alpha/green pairs are
// worked two at a time: a product of two bytes fits the 16 bits each channel has there.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, ia = 255 - a;
    s |= kAlpha;
    const uint32_t rb = ((((s & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((d & 0xFF00FFu) * ia) >> 8) & 0xFF00FFu);
    const uint32_t ag =
        (((((s >> 8) & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + (((((d >> 8) & 0xFF00FFu) * ia) >> 8) & 0xFF00FFu);
    return rb | (ag << 8);
}

inline uint32_t blendFull(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    return a == 255 ? s : a == 0 ? d : blendPixel(s, d);
}

inline uint32_t blendCovered(uint32_t a, uint32_t solid, uint32_t d) {
    return a == 255 ? solid : a == 0 ? d : blendPixel(a << 24 | (solid & 0xFFFFFFu), d);
}

// One pixel under an alpha m < 255.
inline uint32_t blendModulated(uint32_t s, uint32_t d, uint32_t m) {
    const uint32_t a = (s >> 24) * m / 255, ia = 255 - a;
    uint32_t out = (a + ia * (d >> 24) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = ((s >> shift) & 0xFF) * a / 255;
        out |= (c + ia * ((d >> shift) & 0xFF) / 255) << shift;
    }
    return out;
}

inline uint32_t blendFillPixel(uint32_t d, uint32_t premultiplied, uint32_t ia) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (div255(ia * ((d >> shift) & 0xFF)) + ((premultiplied >> shift) & 0xFF)) << shift;
    return out;
}

// The plain loops, also the vector loops' tails.
[[maybe_unused]] void plainRow(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = blendFull(src[i], dst[i]);
}
[[maybe_unused]] void plainCoverage(uint32_t* dst, const uint8_t* cov, int n, uint32_t solid) {
    for (int i = 0; i < n; ++i) dst[i] = blendCovered(cov[i], solid, dst[i]);
}
void plainBlendFill(uint32_t* dst, int n, uint32_t premultiplied, uint32_t ia) {
    for (int i = 0; i < n; ++i) dst[i] = blendFillPixel(dst[i], premultiplied, ia);
}
void plainModulatedRow(uint32_t* dst, const uint32_t* src, int n, uint32_t m) {
    for (int i = 0; i < n; ++i) dst[i] = blendModulated(src[i], dst[i], m);
}
void plainModulatedCoverage(uint32_t* dst, const uint8_t* cov, int n, uint32_t rgb, uint32_t m) {
    for (int i = 0; i < n; ++i)
        if (cov[i]) dst[i] = blendModulated(uint32_t(cov[i]) << 24 | rgb, dst[i], m);
}

// The vector loops below compute, on 16-bit lanes, (s * a >> 8) + (d * (255 - a) >> 8) from
// s << 8 and d << 8 (a byte unpacked above a zero byte), so that each product and shift is one
// high multiply; then the source is copied where a is 255 and the destination kept where it is
// 0. The source takes 255 in its alpha byte for the formula. Each alpha is spread over the four
// bytes of its pixel.

#if defined(__SSE2__)

inline __m128i select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128i mix16(__m128i sHigh, __m128i dHigh, __m128i a16) {
    const __m128i ia16 = _mm_xor_si128(a16, _mm_set1_epi16(0xFF));
    return _mm_add_epi16(_mm_mulhi_epu16(sHigh, a16), _mm_mulhi_epu16(dHigh, ia16));
}

// Four pixels: s the source, sf the source with 255 in the alpha byte, abytes the alphas.
inline __m128i blend4(__m128i s, __m128i sf, __m128i d, __m128i abytes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = mix16(_mm_unpacklo_epi8(zero, sf), _mm_unpacklo_epi8(zero, d), _mm_unpacklo_epi8(abytes, zero));
    const __m128i hi = mix16(_mm_unpackhi_epi8(zero, sf), _mm_unpackhi_epi8(zero, d), _mm_unpackhi_epi8(abytes, zero));
    const __m128i out = select(_mm_cmpeq_epi8(abytes, _mm_set1_epi8(char(0xFF))), s, _mm_packus_epi16(lo, hi));
    return select(_mm_cmpeq_epi8(abytes, zero), d, out);
}

inline __m128i load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

void blendRowSse2(uint32_t* dst, const uint32_t* src, int n) {
    const __m128i alphaByte = _mm_set1_epi32(int(kAlpha));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = load4(src + i);
        const __m128i a = _mm_and_si128(s, alphaByte);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaByte)) == 0xFFFF) {
            store4(dst + i, s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
        __m128i abytes = _mm_srli_epi32(s, 24);
        abytes = _mm_or_si128(abytes, _mm_slli_epi32(abytes, 8));
        abytes = _mm_or_si128(abytes, _mm_slli_epi32(abytes, 16));
        store4(dst + i, blend4(s, _mm_or_si128(s, alphaByte), load4(dst + i), abytes));
    }
    plainRow(dst + i, src + i, n - i);
}

void blendCoverageRowSse2(uint32_t* dst, const uint8_t* cov, int n, uint32_t solid) {
    const __m128i solid4 = _mm_set1_epi32(int(solid));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t c8;
        std::memcpy(&c8, cov + i, 8);
        if (c8 == 0) continue;
        if (c8 == ~uint64_t(0)) {
            store4(dst + i, solid4);
            store4(dst + i + 4, solid4);
            continue;
        }
        const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cov + i));
        const __m128i c16 = _mm_unpacklo_epi8(c, c);
        if (uint32_t(c8) != 0) store4(dst + i, blend4(solid4, solid4, load4(dst + i), _mm_unpacklo_epi16(c16, c16)));
        if (uint32_t(c8 >> 32) != 0)
            store4(dst + i + 4, blend4(solid4, solid4, load4(dst + i + 4), _mm_unpackhi_epi16(c16, c16)));
    }
    plainCoverage(dst + i, cov + i, n - i, solid);
}

// Under an alpha m < 255 (see blendModulated), on 16-bit lanes: x / 255 is (x * 0x8081) >> 23
// for the products of two bytes, and the alpha lane takes a' where the others take src'.
// mScale is byteScale(m).
inline __m128i modulated16(__m128i s16, __m128i d16, __m128i mScale) {
    const __m128i magic = _mm_set1_epi16(short(0x8081));
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7); };
    const __m128i a = _mm_mulhi_epu16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF), mScale);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i c = select(alphaLanes, a, div255(_mm_mullo_epi16(s16, a)));
    return _mm_add_epi16(c, div255(_mm_mullo_epi16(d16, ia)));
}

inline __m128i modulated4(__m128i s, __m128i d, __m128i mScale) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(modulated16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mScale),
                            modulated16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mScale));
}

// dst = dst * ia / 255 + premultiplied, per channel.
void blendFillRowSse2(uint32_t* dst, int n, uint32_t premultiplied, uint32_t ia) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i p16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(premultiplied)), zero);
    const __m128i by = _mm_set1_epi16(short(byteScale(ia)));
    auto part = [&](__m128i d16) { return _mm_add_epi16(_mm_mulhi_epu16(d16, by), p16); };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = load4(dst + i);
        store4(dst + i, _mm_packus_epi16(part(_mm_unpacklo_epi8(d, zero)), part(_mm_unpackhi_epi8(d, zero))));
    }
    plainBlendFill(dst + i, n - i, premultiplied, ia);
}

void modulatedRowSse2(uint32_t* dst, const uint32_t* src, int n, uint32_t m) {
    const __m128i mScale = _mm_set1_epi16(short(byteScale(m)));
    int i = 0;
    for (; i + 4 <= n; i += 4) store4(dst + i, modulated4(load4(src + i), load4(dst + i), mScale));
    plainModulatedRow(dst + i, src + i, n - i, m);
}

void modulatedCoverageRowSse2(uint32_t* dst, const uint8_t* cov, int n, uint32_t rgb, uint32_t m) {
    const __m128i mScale = _mm_set1_epi16(short(byteScale(m)));
    const __m128i rgb4 = _mm_set1_epi32(int(rgb));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t c4;
        std::memcpy(&c4, cov + i, 4);
        if (c4 == 0) continue;
        __m128i a = _mm_cvtsi32_si128(int(c4));
        a = _mm_unpacklo_epi8(_mm_setzero_si128(), _mm_unpacklo_epi8(_mm_setzero_si128(), a));  // byte 3 of each
        store4(dst + i, modulated4(_mm_or_si128(a, rgb4), load4(dst + i), mScale));
    }
    plainModulatedCoverage(dst + i, cov + i, n - i, rgb, m);
}

#endif

#if defined(SOFT_DRAW_AVX2)

#define AVX2 __attribute__((target("avx2")))

// Eight pixels, as blend4, without unpacking: each 16-bit lane holds one channel in its high
// byte (blue and red shifted up, green and alpha masked), so that the one high multiply by the
// alpha in the low byte of the lane gives (x * a) >> 8 for the channel.
AVX2 inline __m256i blend8(__m256i s, __m256i sf, __m256i d, __m256i abytes) {
    const __m256i low = _mm256_set1_epi16(0xFF);
    const __m256i a16 = _mm256_and_si256(abytes, low), ia16 = _mm256_xor_si256(a16, low);
    auto mix = [&](__m256i sHigh, __m256i dHigh) AVX2 {
        return _mm256_add_epi16(_mm256_mulhi_epu16(sHigh, a16), _mm256_mulhi_epu16(dHigh, ia16));
    };
    const __m256i br = mix(_mm256_slli_epi16(sf, 8), _mm256_slli_epi16(d, 8));
    const __m256i ga = mix(_mm256_andnot_si256(low, sf), _mm256_andnot_si256(low, d));
    __m256i out = _mm256_or_si256(br, _mm256_slli_epi16(ga, 8));
    out = _mm256_blendv_epi8(out, s, _mm256_cmpeq_epi8(abytes, _mm256_set1_epi8(char(0xFF))));
    return _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi8(abytes, _mm256_setzero_si256()));
}

// The lanes of the first n < 8 pixels.
AVX2 inline __m256i firstLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The last n < 8 pixels of a row through an eight-pixel step, by masked reads and writes.
template <class Step>
AVX2 inline void tail8(uint32_t* dst, int n, Step step) {
    const __m256i lanes = firstLanes(n);
    auto* p = reinterpret_cast<int*>(dst);
    _mm256_maskstore_epi32(p, lanes, step(_mm256_maskload_epi32(p, lanes)));
}

// The last n < 8 source pixels of a row, the rest 0.
AVX2 inline __m256i loadTail8(const uint32_t* src, int n) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(src), firstLanes(n));
}

// Replaces each eight pixels whose coverage is not all 0 by step(coverage, pixels). A row of
// eight or more ends with its last eight pixels, worked from what they held before the row was
// drawn (the pixels the loop has done get the same values again).
template <class Step>
AVX2 inline void eachCovered8(uint32_t* dst, const uint8_t* cov, int n, Step step) {
    const bool overlap = n >= 8 && n % 8 != 0;
    const __m256i last = overlap ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + n - 8)) : __m256i{};
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t c8;
        std::memcpy(&c8, cov + i, 8);
        if (c8 == 0) continue;
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(p, step(c8, _mm256_loadu_si256(p)));
    }
    if (overlap) {
        uint64_t c8;
        std::memcpy(&c8, cov + n - 8, 8);
        if (c8 >> (8 * (8 - (n - i))) != 0)  // the new pixels' coverage
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8), step(c8, last));
    } else if (i < n) {
        uint64_t c8 = 0;
        for (int k = 0; k < n - i; ++k) c8 |= uint64_t(cov[i + k]) << (8 * k);
        if (c8 != 0) tail8(dst + i, n - i, [&](__m256i d) AVX2 { return step(c8, d); });
    }
}

// Eight source pixels blended at full strength over d.
AVX2 inline __m256i blendFull8(__m256i s, __m256i d) {
    const __m256i spread = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                                            3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    return blend8(s, _mm256_or_si256(s, _mm256_set1_epi32(int(kAlpha))), d, _mm256_shuffle_epi8(s, spread));
}

// Eight source pixels s blended at full strength into p: stored where all are opaque, skipped
// where all are clear.
AVX2 inline void put8(uint32_t* p, __m256i s) {
    const __m256i alphaByte = _mm256_set1_epi32(int(kAlpha));
    auto* v = reinterpret_cast<__m256i*>(p);
    const __m256i a = _mm256_and_si256(s, alphaByte);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaByte)) == -1) _mm256_storeu_si256(v, s);
    else if (!_mm256_testz_si256(a, a)) _mm256_storeu_si256(v, blendFull8(s, _mm256_loadu_si256(v)));
}

AVX2 void blendRowAvx2(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) put8(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    if (i < n) {
        const __m256i s = loadTail8(src + i, n - i);
        tail8(dst + i, n - i, [&](__m256i d) AVX2 { return blendFull8(s, d); });
    }
}

// Eight pixels of colour s (alpha byte 255) under the coverages in the 16-bit lanes of a16
// (each pixel's twice): per channel (s * A >> 8) + (d * B >> 8) with A = a and B = 255 - a,
// except A = 256 where a is 255 and B = 256 where a is 0, which gives s and d there without a
// select. sBR and sGA are s's channels in the high bytes of the lanes, as blend8 has them.
AVX2 inline __m256i cover8(__m256i a16, __m256i sBR, __m256i sGA, __m256i d) {
    const __m256i low = _mm256_set1_epi16(0xFF);
    const __m256i a = _mm256_sub_epi16(a16, _mm256_cmpeq_epi16(a16, low));
    const __m256i ia = _mm256_sub_epi16(_mm256_xor_si256(a16, low), _mm256_cmpeq_epi16(a16, _mm256_setzero_si256()));
    const __m256i br = _mm256_add_epi16(_mm256_mulhi_epu16(sBR, a), _mm256_mulhi_epu16(_mm256_slli_epi16(d, 8), ia));
    const __m256i ga = _mm256_add_epi16(_mm256_mulhi_epu16(sGA, a), _mm256_mulhi_epu16(_mm256_andnot_si256(low, d), ia));
    return _mm256_or_si256(br, _mm256_slli_epi16(ga, 8));
}

AVX2 void blendCoverageRowAvx2(uint32_t* dst, const uint8_t* cov, int n, uint32_t solid) {
    const __m256i solid8 = _mm256_set1_epi32(int(solid));
    const __m256i sBR = _mm256_slli_epi16(solid8, 8), sGA = _mm256_andnot_si256(_mm256_set1_epi16(0xFF), solid8);
    // Coverage byte k to both 16-bit lanes of pixel k.
    const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 1, -1, 1, -1, 2, -1, 2, -1, 3, -1, 3, -1,
                                            4, -1, 4, -1, 5, -1, 5, -1, 6, -1, 6, -1, 7, -1, 7, -1);
    auto step = [&](const uint8_t* c, __m256i d) AVX2 {
        int64_t c8;
        std::memcpy(&c8, c, 8);
        return cover8(_mm256_shuffle_epi8(_mm256_set1_epi64x(c8), spread), sBR, sGA, d);
    };
    if (n < 8) {
        alignas(8) uint8_t c[8] = {};
        for (int k = 0; k < n; ++k) c[k] = cov[k];
        tail8(dst, n, [&](__m256i d) AVX2 { return step(c, d); });
        return;
    }
    // The last eight pixels are worked from the destination as it was: where they overlap the
    // eight before, both give the same pixels.
    const int last = n - 8;
    const __m256i dLast = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last));
    for (int i = 0; i < last; i += 8) {
        uint64_t c8;
        std::memcpy(&c8, cov + i, 8);
        if (c8 == 0) continue;  // blanks between glyphs: a quarter of the steps in text
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(p, step(cov + i, _mm256_loadu_si256(p)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), step(cov + last, dLast));
}

// As modulated16, on eight pixels.
AVX2 inline __m256i modulated8(__m256i s, __m256i d, __m256i mScale) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i magic = _mm256_set1_epi16(short(0x8081));
    const __m256i ff16 = _mm256_set1_epi16(255);
    auto div255 = [&](__m256i x) AVX2 { return _mm256_srli_epi16(_mm256_mulhi_epu16(x, magic), 7); };
    auto half = [&](__m256i s16, __m256i d16) AVX2 {
        const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m256i a = _mm256_mulhi_epu16(sa, mScale);
        const __m256i c = _mm256_blend_epi16(div255(_mm256_mullo_epi16(s16, a)), a, 0x88);
        return _mm256_add_epi16(c, div255(_mm256_mullo_epi16(d16, _mm256_sub_epi16(ff16, a))));
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                               half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
}

AVX2 void blendFillRowAvx2(uint32_t* dst, int n, uint32_t premultiplied, uint32_t ia) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i p16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(premultiplied)), zero);
    const __m256i by = _mm256_set1_epi16(short(byteScale(ia)));
    auto part = [&](__m256i d16) AVX2 { return _mm256_add_epi16(_mm256_mulhi_epu16(d16, by), p16); };
    auto step = [&](__m256i d) AVX2 {
        return _mm256_packus_epi16(part(_mm256_unpacklo_epi8(d, zero)), part(_mm256_unpackhi_epi8(d, zero)));
    };
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d0 = _mm256_loadu_si256(p), d1 = _mm256_loadu_si256(p + 1);
        _mm256_storeu_si256(p, step(d0));
        _mm256_storeu_si256(p + 1, step(d1));
    }
    for (; i + 8 <= n; i += 8) {
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(p, step(_mm256_loadu_si256(p)));
    }
    if (i < n) tail8(dst + i, n - i, step);
}

AVX2 void modulatedRowAvx2(uint32_t* dst, const uint32_t* src, int n, uint32_t m) {
    const __m256i mScale = _mm256_set1_epi16(short(byteScale(m)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(p, modulated8(s, _mm256_loadu_si256(p), mScale));
    }
    if (i < n) {
        const __m256i s = loadTail8(src + i, n - i);
        tail8(dst + i, n - i, [&](__m256i d) AVX2 { return modulated8(s, d, mScale); });
    }
}

AVX2 void modulatedCoverageRowAvx2(uint32_t* dst, const uint8_t* cov, int n, uint32_t rgb, uint32_t m) {
    const __m256i mScale = _mm256_set1_epi16(short(byteScale(m)));
    const __m256i rgb8 = _mm256_set1_epi32(int(rgb));
    // Coverage byte k to byte 3 of pixel k.
    const __m256i spread = _mm256_setr_epi8(-1, -1, -1, 0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3,
                                            -1, -1, -1, 4, -1, -1, -1, 5, -1, -1, -1, 6, -1, -1, -1, 7);
    auto step = [&](uint64_t c8, __m256i d) AVX2 {
        const __m256i s = _mm256_or_si256(_mm256_shuffle_epi8(_mm256_set1_epi64x(int64_t(c8)), spread), rgb8);
        return modulated8(s, d, mScale);
    };
    eachCovered8(dst, cov, n, step);
}

// Eight runs of eight source pixels of a turned block, the run j starting at p + j * colStep
// and going along rowStep (+-1), transposed into out[i]: the block's row i (with rowStep -1 the
// runs are loaded as they lie in memory, which makes out[i] the row 7 - i).
AVX2 inline void readTurned8(__m256i out[8], const uint32_t* p, ptrdiff_t rowStep, ptrdiff_t colStep) {
    if (rowStep != 1) p -= 7;
    // The run j's halves: pixels 0-3 and 4-7. Runs j and j + 4 share a register, one in each
    // 128-bit lane, so that a 4 x 4 transpose within the lanes gives whole block rows.
    auto half = [&](int j, int h) AVX2 { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j * colStep + 4 * h)); };
    auto pair = [&](int j, int h) AVX2 { return _mm256_inserti128_si256(_mm256_castsi128_si256(half(j, h)), half(j + 4, h), 1); };
    auto transpose4 = [](__m256i* r, __m256i a, __m256i b, __m256i c, __m256i d) AVX2 {
        const __m256i t0 = _mm256_unpacklo_epi32(a, b), t1 = _mm256_unpackhi_epi32(a, b);
        const __m256i t2 = _mm256_unpacklo_epi32(c, d), t3 = _mm256_unpackhi_epi32(c, d);
        r[0] = _mm256_unpacklo_epi64(t0, t2);
        r[1] = _mm256_unpackhi_epi64(t0, t2);
        r[2] = _mm256_unpacklo_epi64(t1, t3);
        r[3] = _mm256_unpackhi_epi64(t1, t3);
    };
    transpose4(out, pair(0, 0), pair(1, 0), pair(2, 0), pair(3, 0));
    transpose4(out + 4, pair(0, 1), pair(1, 1), pair(2, 1), pair(3, 1));
}

// The columns of a turned block readBlock takes eight at a time: the number done.
AVX2 int readTurnedAvx2(uint32_t* out, const uint32_t* origin, ptrdiff_t rowStep, ptrdiff_t colStep, int w, int h) {
    // The tiles are taken in the order of the source's addresses (from the last row up when the
    // rows run backwards); the rows past whole tiles one pixel at a time.
    const int tiled = h & ~7;
    const bool up = rowStep != 1;
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        for (int k = 0; k < tiled; k += 8) {
            const int y = up ? tiled - 8 - k : k;
            __m256i r[8];
            readTurned8(r, origin + x * colStep + y * rowStep, rowStep, colStep);
            uint32_t* o = out + size_t(y) * size_t(w) + size_t(x);
            for (int i = 0; i < 8; ++i) _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + size_t(up ? 7 - i : i) * size_t(w)), r[i]);
        }
        for (int y = tiled; y < h; ++y)
            for (int j = 0; j < 8; ++j) out[size_t(y) * size_t(w) + size_t(x + j)] = origin[(x + j) * colStep + y * rowStep];
    }
    return x;
}

// blendBlock at full strength for a block whose columns run forwards or backwards (colStep
// +-1), in one call for all its rows: the columns done, eight at a time.
AVX2 int blendRowsAvx2(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* origin, ptrdiff_t rowStep, ptrdiff_t colStep,
                       int w, int h) {
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    auto load = [&](const uint32_t* p) AVX2 { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); };
    const int w8 = w & ~7;
    for (int y = 0; y < h; ++y, dst += dstStride, origin += rowStep)
        if (colStep == 1)
            for (int x = 0; x < w8; x += 8) put8(dst + x, load(origin + x));
        else
            for (int x = 0; x < w8; x += 8) put8(dst + x, _mm256_permutevar8x32_epi32(load(origin - x - 7), reverse));
    return w8;
}

#undef AVX2

#endif

using RowFn = void (*)(uint32_t*, const uint32_t*, int);
using CoverageFn = void (*)(uint32_t*, const uint8_t*, int, uint32_t);
using ModulatedRowFn = void (*)(uint32_t*, const uint32_t*, int, uint32_t);
using BlendFillFn = void (*)(uint32_t*, int, uint32_t, uint32_t);
using ModulatedCoverageFn = void (*)(uint32_t*, const uint8_t*, int, uint32_t, uint32_t);

// The row loops of one width.
struct LoopSet {
    Loops width;
    RowFn row;
    CoverageFn coverage;
    ModulatedRowFn modulatedRow;
    BlendFillFn blendFill;
    ModulatedCoverageFn modulatedCoverage;
};

constexpr LoopSet kPlain{Loops::Plain, plainRow, plainCoverage, plainModulatedRow, plainBlendFill, plainModulatedCoverage};
#if defined(__SSE2__)
constexpr LoopSet kSse2{Loops::Sse2, blendRowSse2, blendCoverageRowSse2, modulatedRowSse2, blendFillRowSse2,
                        modulatedCoverageRowSse2};
#endif
#if defined(SOFT_DRAW_AVX2)
constexpr LoopSet kAvx2{Loops::Avx2, blendRowAvx2, blendCoverageRowAvx2, modulatedRowAvx2, blendFillRowAvx2,
                        modulatedCoverageRowAvx2};
#endif

const LoopSet* loopSet(Loops width) {
#if defined(SOFT_DRAW_AVX2)
    if (width == Loops::Avx2) return &kAvx2;
#endif
#if defined(__SSE2__)
    if (width >= Loops::Sse2) return &kSse2;
#endif
    (void)width;
    return &kPlain;
}

std::atomic<const LoopSet*> g_chosen{nullptr};

const LoopSet& loops() {
    if (const LoopSet* chosen = g_chosen.load(std::memory_order_relaxed)) return *chosen;
    static const LoopSet* const widest = loopSet(widestLoops());
    return *widest;
}

bool wide(Loops width) { return loops().width >= width; }

}  // namespace

Loops widestLoops() {
#if defined(SOFT_DRAW_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return Loops::Avx2;
#endif
#if defined(__SSE2__)
    return Loops::Sse2;
#else
    return Loops::Plain;
#endif
}

void useLoops(Loops width) { g_chosen.store(loopSet(std::min(width, widestLoops())), std::memory_order_relaxed); }

// Aligned so that its loop never straddles a line of the instruction cache (which halves its
// speed, and moves with every change elsewhere in the program).
[[gnu::aligned(64)]] void fillRow(uint32_t* dst, int n, uint32_t argb) { std::fill_n(dst, n, argb); }

void blendFillRow(uint32_t* dst, int n, uint32_t rgb, uint8_t alpha) {
    const uint32_t a = alpha, ia = 255 - a;
    const uint32_t premultiplied = (a << 24) | (((rgb >> 16) & 0xFF) * a / 255) << 16 |
                                   (((rgb >> 8) & 0xFF) * a / 255) << 8 | ((rgb & 0xFF) * a / 255);
    loops().blendFill(dst, n, premultiplied, ia);
}

void blendRow(uint32_t* dst, const uint32_t* src, int n, uint8_t alpha) {
    if (alpha != 255) loops().modulatedRow(dst, src, n, alpha);
    else loops().row(dst, src, n);
}

void blendCoverageRow(uint32_t* dst, const uint8_t* cov, int n, uint32_t rgb, uint8_t alpha) {
    rgb &= 0xFFFFFFu;
    if (alpha != 255) loops().modulatedCoverage(dst, cov, n, rgb, alpha);
    else loops().coverage(dst, cov, n, kAlpha | rgb);
}

void alphaOf(uint8_t* out, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_packs_epi32(_mm_srli_epi32(load4(src + i), 24), _mm_srli_epi32(load4(src + i + 4), 24));
        const __m128i b = _mm_packs_epi32(_mm_srli_epi32(load4(src + i + 8), 24), _mm_srli_epi32(load4(src + i + 12), 24));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n; ++i) out[i] = uint8_t(src[i] >> 24);
}

void readBlock(uint32_t* out, const uint32_t* origin, ptrdiff_t rowStep, ptrdiff_t colStep, int w, int h) {
    if (colStep == 1 || colStep == -1) {
        for (int y = 0; y < h; ++y, out += w) {
            const uint32_t* p = origin + y * rowStep;
            if (colStep == 1) {
                std::copy(p, p + w, out);
                continue;
            }
            int x = 0;
#if defined(__SSE2__)
            if (wide(Loops::Sse2))
                for (; x + 4 <= w; x += 4) store4(out + x, _mm_shuffle_epi32(load4(p - x - 3), 0x1B));
#endif
            for (; x < w; ++x) out[x] = p[-x];
        }
        return;
    }
    // Turned: the source runs along the block's columns. Blocks of 8 x 8 (or 4 x 4) are read as
    // source runs and transposed; the edges one pixel at a time.
    int x = 0;
#if defined(SOFT_DRAW_AVX2)
    if (wide(Loops::Avx2)) x = readTurnedAvx2(out, origin, rowStep, colStep, w, h);
#endif
#if defined(__SSE2__)
    for (; wide(Loops::Sse2) && x + 4 <= w; x += 4) {
        int y = 0;
        for (; y + 4 <= h; y += 4) {
            __m128 c[4];
            for (int j = 0; j < 4; ++j) {
                const uint32_t* p = origin + (x + j) * colStep + y * rowStep;
                __m128i v = rowStep == 1 ? load4(p) : _mm_shuffle_epi32(load4(p - 3), 0x1B);  // reversed
                c[j] = _mm_castsi128_ps(v);
            }
            _MM_TRANSPOSE4_PS(c[0], c[1], c[2], c[3]);
            for (int i = 0; i < 4; ++i) store4(out + size_t(y + i) * size_t(w) + size_t(x), _mm_castps_si128(c[i]));
        }
        for (; y < h; ++y)
            for (int j = 0; j < 4; ++j) out[size_t(y) * size_t(w) + size_t(x + j)] = origin[(x + j) * colStep + y * rowStep];
    }
#endif
    for (; x < w; ++x)
        for (int y = 0; y < h; ++y) out[size_t(y) * size_t(w) + size_t(x)] = origin[x * colStep + y * rowStep];
}

void blendBlock(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* origin, ptrdiff_t rowStep, ptrdiff_t colStep, int w,
                int h, uint8_t alpha, std::vector<uint32_t>& scratch) {
    if (w <= 0 || h <= 0) return;
    if (colStep == 1) {
        const LoopSet& l = loops();
        for (int y = 0; y < h; ++y, dst += dstStride, origin += rowStep)
            if (alpha == 255) l.row(dst, origin, w);
            else l.modulatedRow(dst, origin, w, alpha);
        return;
    }
    int done = 0;  // the columns blended straight from the source
#if defined(SOFT_DRAW_AVX2)
    const bool avx2 = alpha == 255 && wide(Loops::Avx2);
    if (colStep == -1 && avx2) done = blendRowsAvx2(dst, dstStride, origin, rowStep, -1, w, h);
#endif
    if (done == w) return;
    // The rest is read whole and then blended row by row: a turned block's rows and columns
    // both run across the rows of a picture and of the screen, which are often 4 KB apart, and
    // a transposed block written straight into the screen rows costs more than the copy.
    const int rest = w - done;
    const size_t size = size_t(rest) * size_t(h);  // at most the screen
    if (scratch.size() < size) scratch.resize(size);
    readBlock(scratch.data(), origin + done * colStep, rowStep, colStep, rest, h);
    dst += done;
    int inner = 0;  // the columns of the read block blended in one call
#if defined(SOFT_DRAW_AVX2)
    if (avx2) inner = blendRowsAvx2(dst, dstStride, scratch.data(), rest, 1, rest, h);
#endif
    if (inner < rest)
        for (int y = 0; y < h; ++y) blendRow(dst + y * dstStride + inner, scratch.data() + size_t(y) * size_t(rest) + inner, rest - inner, alpha);
}

// Blocks

namespace {

// Row k's columns [a, b) of a coverage block; false when it has none.
inline bool spanOf(const Span* ink, int k, int from, int to, int& a, int& b) {
    a = ink ? std::max(from, ink[k].from) : from;
    b = ink ? std::min(to, ink[k].to) : to;
    return a < b;
}

#if defined(SOFT_DRAW_AVX2)

#define AVX2 __attribute__((target("avx2")))

AVX2 void coverageBlockAvx2(uint32_t* dst, ptrdiff_t dstPitch, const uint8_t* cov, ptrdiff_t covPitch, const Span* ink,
                            int from, int to, int rows, uint32_t rgb, uint32_t alpha) {
    int a, b;
    if (alpha == 255) {
        for (int k = 0; k < rows; ++k, dst += dstPitch, cov += covPitch) {
            // The next row's first pixels, which are rarely in the nearer caches.
            if (k + 1 < rows) _mm_prefetch(reinterpret_cast<const char*>(dst + dstPitch), _MM_HINT_T0);
            if (spanOf(ink, k, from, to, a, b)) blendCoverageRowAvx2(dst + (a - from), cov + a, b - a, kAlpha | rgb);
        }
    } else {
        for (int k = 0; k < rows; ++k, dst += dstPitch, cov += covPitch)
            if (spanOf(ink, k, from, to, a, b)) modulatedCoverageRowAvx2(dst + (a - from), cov + a, b - a, rgb, alpha);
    }
}

#undef AVX2

#endif

}  // namespace

void blendCoverageBlock(uint32_t* dst, ptrdiff_t dstPitch, const uint8_t* cov, ptrdiff_t covPitch, const Span* ink,
                        int from, int to, int rows, uint32_t rgb, uint8_t alpha) {
    if (from >= to) return;
#if defined(SOFT_DRAW_AVX2)
    if (wide(Loops::Avx2)) {
        coverageBlockAvx2(dst, dstPitch, cov, covPitch, ink, from, to, rows, rgb & 0xFFFFFFu, alpha);
        return;
    }
#endif
    int a, b;
    for (int k = 0; k < rows; ++k, dst += dstPitch, cov += covPitch)
        if (spanOf(ink, k, from, to, a, b)) blendCoverageRow(dst + (a - from), cov + a, b - a, rgb, alpha);
}

}  // namespace platform::soft
