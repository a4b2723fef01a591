// AVX2 versions of the row kernels: eight pixels per step. Compiled for
// AVX2 per function, so the rest of the program runs on any x86-64 CPU;
// the portable kernels pick these only when the CPU has AVX2.
#include "engine/render/PixelKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

#define PM_AVX2 __attribute__((target("avx2")))

namespace engine::pixels::avx2 {
namespace {

PM_AVX2 inline __m256i div255x16(__m256i x) {
    const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Multiplies 8 pixels channel by channel with `m` (bytes r,g,b,a repeated
// in 16-bit lanes) and divides by 255.
PM_AVX2 inline __m256i mulPixels(__m256i p, __m256i m16) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), m16));
    const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), m16));
    return _mm256_packus_epi16(lo, hi);
}

// Each pixel's alpha copied into all four of its bytes.
PM_AVX2 inline __m256i alphaOf(__m256i p) {
    const __m256i spread = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7,
                                            7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    return _mm256_shuffle_epi8(p, spread);
}

// d * (255 - a) / 255 per channel, `a` spread as by alphaOf.
PM_AVX2 inline __m256i scaleByInverse(__m256i d, __m256i a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i inv = _mm256_sub_epi8(_mm256_set1_epi8(char(255)), a);
    const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(inv, zero)));
    const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(inv, zero)));
    return _mm256_packus_epi16(lo, hi);
}

}  // namespace

PM_AVX2 int compositeRow(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode) {
    if (mode == BlendMode::Custom) return 0;
    const bool plain = mod.identity();
    const __m256i m16 = _mm256_setr_epi16(mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g,
                                          mod.b, mod.a, mod.r, mod.g, mod.b, mod.a);
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    const int n = count & ~7;
    for (int i = 0; i < n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
        if (!plain) s = mulPixels(s, m16);
        __m256i* dp = reinterpret_cast<__m256i*>(dst + i * 4);
        switch (mode) {
            case BlendMode::Normal: {
                if (_mm256_testz_si256(s, s)) break;  // all clear: nothing to do
                const __m256i a = _mm256_and_si256(s, alphaMask);
                if (_mm256_testc_si256(a, alphaMask)) {  // all opaque: plain copy
                    _mm256_storeu_si256(dp, s);
                    break;
                }
                const __m256i d = _mm256_loadu_si256(dp);
                _mm256_storeu_si256(dp, _mm256_adds_epu8(s, scaleByInverse(d, alphaOf(s))));
                break;
            }
            case BlendMode::Additive: {
                if (_mm256_testz_si256(s, s)) break;
                const __m256i d = _mm256_loadu_si256(dp);
                _mm256_storeu_si256(dp, _mm256_adds_epu8(s, d));
                break;
            }
            case BlendMode::Erase: {
                if (_mm256_testz_si256(s, alphaMask)) break;
                const __m256i d = _mm256_loadu_si256(dp);
                _mm256_storeu_si256(dp, scaleByInverse(d, alphaOf(s)));
                break;
            }
            case BlendMode::Custom: break;
        }
    }
    return n;
}

// Eight bilinear samples per step. Each 64-bit gather fetches a texel and
// its right neighbour; rows are blended first, then columns, with 7-bit
// weights so everything stays in 16-bit lanes (the portable version does
// the same arithmetic).
PM_AVX2 int sampleBilinearInner(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                                int count) {
    const int n = count & ~7;
    // Eight steps must stay inside 32 bits; spans that long never need more.
    if (n == 0 || du > (1 << 27) || du < -(1 << 27) || dv > (1 << 27) || dv < -(1 << 27)) return 0;
    const auto* top = reinterpret_cast<const long long*>(src.pixels);
    const auto* bottom = reinterpret_cast<const long long*>(src.pixels + src.stride);
    const __m256i stridePx = _mm256_set1_epi32(src.stride / 4);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i uv = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
    const __m256i stepU = _mm256_set1_epi32(du * 8);
    const __m256i stepV = _mm256_set1_epi32(dv * 8);
    const __m256i w7 = _mm256_set1_epi32(127);
    const __m256i w128 = _mm256_set1_epi32(128);
    const __m256i round = _mm256_set1_epi16(64);
    const __m256i zero = _mm256_setzero_si256();
    // Pixels 0..7 reordered to [0 1 4 5 | 2 3 6 7], the order the gathers
    // and unpacks below leave them in.
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    // Spread the 16-bit weight pair of dword k of each lane over the lane.
    const __m256i pick[4] = {
        _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3),
        _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7),
        _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 10, 11, 10, 11, 10, 11, 10, 11, 8, 9, 8, 9, 8, 9, 8, 9, 10, 11, 10, 11,
                         10, 11, 10, 11),
        _mm256_setr_epi8(12, 13, 12, 13, 12, 13, 12, 13, 14, 15, 14, 15, 14, 15, 14, 15, 12, 13, 12, 13, 12, 13, 12,
                         13, 14, 15, 14, 15, 14, 15, 14, 15)};
    for (int i = 0; i < n; i += 8) {
        const __m256i x0 = _mm256_srai_epi32(uv, 16);
        const __m256i y0 = _mm256_srai_epi32(vv, 16);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(y0, stridePx), x0);
        const __m128i indexLo = _mm256_castsi256_si128(index);
        const __m128i indexHi = _mm256_extracti128_si256(index, 1);
        const __m256i t0 = _mm256_i32gather_epi64(top, indexLo, 4);
        const __m256i t1 = _mm256_i32gather_epi64(top, indexHi, 4);
        const __m256i b0 = _mm256_i32gather_epi64(bottom, indexLo, 4);
        const __m256i b1 = _mm256_i32gather_epi64(bottom, indexHi, 4);

        const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(uv, 9), w7);
        const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(vv, 9), w7);
        // Low half (128 - w), high half w, per pixel.
        const __m256i wxPair = _mm256_permutevar8x32_epi32(
            _mm256_or_si256(_mm256_sub_epi32(w128, wx), _mm256_slli_epi32(wx, 16)), order);
        const __m256i wyPair = _mm256_permutevar8x32_epi32(
            _mm256_or_si256(_mm256_sub_epi32(w128, wy), _mm256_slli_epi32(wy, 16)), order);

        __m256i result[4];
        const __m256i tops[4] = {_mm256_unpacklo_epi8(t0, zero), _mm256_unpackhi_epi8(t0, zero),
                                 _mm256_unpacklo_epi8(t1, zero), _mm256_unpackhi_epi8(t1, zero)};
        const __m256i bottoms[4] = {_mm256_unpacklo_epi8(b0, zero), _mm256_unpackhi_epi8(b0, zero),
                                    _mm256_unpacklo_epi8(b1, zero), _mm256_unpackhi_epi8(b1, zero)};
        for (int k = 0; k < 4; ++k) {
            const __m256i wyk = _mm256_shuffle_epi8(wyPair, pick[k]);
            // wyk holds (128 - wy) in words 0..3 and wy in 4..7; rows need each
            // of them across all 8 words.
            const __m256i wTop = _mm256_shuffle_epi32(wyk, _MM_SHUFFLE(1, 0, 1, 0));
            const __m256i wBottom = _mm256_shuffle_epi32(wyk, _MM_SHUFFLE(3, 2, 3, 2));
            __m256i column = _mm256_add_epi16(_mm256_mullo_epi16(tops[k], wTop),
                                              _mm256_mullo_epi16(bottoms[k], wBottom));
            column = _mm256_srli_epi16(_mm256_add_epi16(column, round), 7);
            __m256i h = _mm256_mullo_epi16(column, _mm256_shuffle_epi8(wxPair, pick[k]));
            h = _mm256_add_epi16(h, _mm256_srli_si256(h, 8));
            result[k] = _mm256_srli_epi16(_mm256_add_epi16(h, round), 7);
        }
        const __m256i ab = _mm256_unpacklo_epi64(result[0], result[1]);
        const __m256i cd = _mm256_unpacklo_epi64(result[2], result[3]);
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
        uv = _mm256_add_epi32(uv, stepU);
        vv = _mm256_add_epi32(vv, stepV);
    }
    return n;
}

}  // namespace engine::pixels::avx2
#endif
