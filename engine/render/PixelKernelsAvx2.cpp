// AVX2 versions of the row kernels: eight pixels per step. Compiled for
// AVX2 per function, so the rest of the program runs on any x86-64 CPU;
// the portable kernels pick these only when the CPU has AVX2.
#include "engine/render/PixelKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

// Texel pairs at at[0..3] from `rowBase`, as four 64-bit lanes.
PM_AVX2 inline __m256i pairsOf(const long long* rowBase, const int32_t* at) {
    const auto* base = reinterpret_cast<const uint8_t*>(rowBase);
    __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + ptrdiff_t(at[0]) * 4));
    lo = _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(base + ptrdiff_t(at[1]) * 4)));
    __m128i hi = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + ptrdiff_t(at[2]) * 4));
    hi = _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(hi), reinterpret_cast<const double*>(base + ptrdiff_t(at[3]) * 4)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// The same for the four texel indices in `index` (32-bit lanes 0..3),
// taken out of the register rather than through memory.
PM_AVX2 inline __m256i pairsAt(const long long* rowBase, __m128i index) {
    const auto* base = reinterpret_cast<const uint8_t*>(rowBase);
    const long long ab = _mm_cvtsi128_si64(index), cd = _mm_extract_epi64(index, 1);
    auto at = [base](long long packed, int half) {
        return base + ptrdiff_t(int32_t(uint32_t(uint64_t(packed) >> (32 * half)))) * 4;
    };
    __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(ab, 0)));
    lo = _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(at(ab, 1))));
    __m128i hi = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(cd, 0)));
    hi = _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(hi), reinterpret_cast<const double*>(at(cd, 1))));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// Blends interleaved (top, bottom) channel words with the row weights.
PM_AVX2 inline __m256i down(__m256i rows, __m256i weights, __m256i round) {
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(rows, weights), round), 12);
}

}  // namespace

namespace {

// One block of eight pixels: the source (already modulated) blended over
// the destination by `mode`.
template <BlendMode mode>
PM_AVX2 inline __m256i blendBlock(__m256i s, __m256i d) {
    if constexpr (mode == BlendMode::Normal) {
        return _mm256_adds_epu8(s, scaleByInverse(d, alphaOf(s)));
    } else if constexpr (mode == BlendMode::Additive) {
        return _mm256_adds_epu8(s, d);
    } else {
        return scaleByInverse(d, alphaOf(s));
    }
}

// Blends the block at `dp` in place, skipping blocks the source cannot
// change and copying fully opaque ones (common inside sprites).
template <BlendMode mode>
PM_AVX2 inline void blendInPlace(__m256i* dp, __m256i s) {
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    if constexpr (mode == BlendMode::Erase) {
        if (_mm256_testz_si256(s, alphaMask)) return;
    } else {
        if (_mm256_testz_si256(s, s)) return;
    }
    if constexpr (mode == BlendMode::Normal) {
        if (_mm256_testc_si256(s, alphaMask)) {
            _mm256_storeu_si256(dp, s);
            return;
        }
    }
    _mm256_storeu_si256(dp, blendBlock<mode>(s, _mm256_loadu_si256(dp)));
}

// Eight source pixels from `at`, modulated unless `plain`.
template <bool plain>
PM_AVX2 inline __m256i sourceBlock(const uint8_t* at, __m256i m16) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return plain ? s : mulPixels(s, m16);
}

template <BlendMode mode, bool plain>
PM_AVX2 void compositeRowAs(uint8_t* dst, const uint8_t* src, int count, __m256i m16) {
    if (count < 8) {
        // Too short for a whole block: work on copies so no byte past the
        // row moves.
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src), mask);
        if (!plain) s = mulPixels(s, m16);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), mask, blendBlock<mode>(s, d));
        return;
    }
    // The last block ends at the row's end and may overlap the one before;
    // it is worked out from the untouched destination first, so the pixels
    // both cover get the same value whichever store lands last.
    const int lastAt = count - 8;
    auto* lastDst = reinterpret_cast<__m256i*>(dst + lastAt * 4);
    const __m256i lastSrc = sourceBlock<plain>(src + lastAt * 4, m16);
    const __m256i last = blendBlock<mode>(lastSrc, _mm256_loadu_si256(lastDst));
    for (int i = 0; i < lastAt; i += 8) 
        blendInPlace<mode>(reinterpret_cast<__m256i*>(dst + i * 4), sourceBlock<plain>(src + i * 4, m16));
    _mm256_storeu_si256(lastDst, last);
}

}  // namespace

PM_AVX2 int compositeRow(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode) {
    if (count <= 0) return count < 0 ? 0 : count;
    const __m256i m16 = _mm256_setr_epi16(mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g,
                                          mod.b, mod.a, mod.r, mod.g, mod.b, mod.a);
    const bool plain = mod.identity();
    switch (mode) {
        case BlendMode::Normal:
            plain ? compositeRowAs<BlendMode::Normal, true>(dst, src, count, m16)
                  : compositeRowAs<BlendMode::Normal, false>(dst, src, count, m16);
            return count;
        case BlendMode::Additive:
            plain ? compositeRowAs<BlendMode::Additive, true>(dst, src, count, m16)
                  : compositeRowAs<BlendMode::Additive, false>(dst, src, count, m16);
            return count;
        case BlendMode::Erase:
            plain ? compositeRowAs<BlendMode::Erase, true>(dst, src, count, m16)
                  : compositeRowAs<BlendMode::Erase, false>(dst, src, count, m16);
            return count;
        case BlendMode::Custom: break;
    }
    return 0;
}

// Eight bilinear samples per step with 6-bit weights. Each 64-bit load
// fetches a texel and its right neighbour; their bytes are interleaved so
// one multiply-add blends each row across, and a second blends the two
// rows. The portable version does the same arithmetic.
PM_AVX2 int sampleBilinearInner(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                                int count) {
    // Eight steps must stay inside 32 bits; spans that long never need more.
    if (count <= 0 || du > (1 << 27) || du < -(1 << 27) || dv > (1 << 27) || dv < -(1 << 27)) return 0;
    const auto* top = reinterpret_cast<const long long*>(src.pixels);
    const auto* bottom = reinterpret_cast<const long long*>(src.pixels + src.stride);
    const __m256i stridePx = _mm256_set1_epi32(src.stride / 4);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i uv = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
    const __m256i stepU = _mm256_set1_epi32(du * 8);
    const __m256i stepV = _mm256_set1_epi32(dv * 8);
    const __m256i w63 = _mm256_set1_epi32(63);
    const __m256i w64 = _mm256_set1_epi32(64);
    const __m256i round = _mm256_set1_epi32(2048);
    // [left.r right.r left.g right.g ...] within each texel pair.
    const __m256i interleave = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                                                3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    // The byte pair of each 64-bit element's low dword, four times.
    const __m256i repeatPair = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 0, 1, 0, 1, 0, 1, 0,
                                                1, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i firstFour = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i lastFour = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    const __m256i rowPick[4] = {_mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2), _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3),
                                _mm256_setr_epi32(4, 4, 4, 4, 6, 6, 6, 6), _mm256_setr_epi32(5, 5, 5, 5, 7, 7, 7, 7)};
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    for (int i = 0; i < count; i += 8) {
        // The last block repeats the last sample in its unused lanes, so it
        // reads only inside the span and is stored in part.
        const int last = count - 1 - i;
        if (last < 7) {
            const __m256i lanes = _mm256_min_epi32(lane, _mm256_set1_epi32(last));
            uv = _mm256_add_epi32(_mm256_set1_epi32(u + i * du), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(du)));
            vv = _mm256_add_epi32(_mm256_set1_epi32(v + i * dv), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dv)));
        }
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), stridePx),
                                               _mm256_srai_epi32(uv, 16));
        // Plain 64-bit loads in pairs (movq + movhps) beat hardware gathers
        // on the machines measured.
        const __m128i first = _mm256_castsi256_si128(index), second = _mm256_extracti128_si256(index, 1);
        const __m256i t0 = _mm256_shuffle_epi8(pairsAt(top, first), interleave);
        const __m256i t1 = _mm256_shuffle_epi8(pairsAt(top, second), interleave);
        const __m256i b0 = _mm256_shuffle_epi8(pairsAt(bottom, first), interleave);
        const __m256i b1 = _mm256_shuffle_epi8(pairsAt(bottom, second), interleave);
        const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(uv, 10), w63);
        const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(vv, 10), w63);
        // Bytes (64 - wx, wx) per pixel, spread over its texel pair.
        const __m256i wxBytes = _mm256_or_si256(_mm256_sub_epi32(w64, wx), _mm256_slli_epi32(wx, 8));
        const __m256i wxLo = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(wxBytes, firstFour), repeatPair);
        const __m256i wxHi = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(wxBytes, lastFour), repeatPair);
        // Across: 16-bit channels, pixels [0 1 | 2 3] and [4 5 | 6 7].
        const __m256i ht0 = _mm256_maddubs_epi16(t0, wxLo);
        const __m256i hb0 = _mm256_maddubs_epi16(b0, wxLo);
        const __m256i ht1 = _mm256_maddubs_epi16(t1, wxHi);
        const __m256i hb1 = _mm256_maddubs_epi16(b1, wxHi);
        // Down: words (64 - wy, wy) per pixel.
        const __m256i wyWords = _mm256_or_si256(_mm256_sub_epi32(w64, wy), _mm256_slli_epi32(wy, 16));
        const __m256i rows[4] = {_mm256_unpacklo_epi16(ht0, hb0), _mm256_unpackhi_epi16(ht0, hb0),
                                 _mm256_unpacklo_epi16(ht1, hb1), _mm256_unpackhi_epi16(ht1, hb1)};
        __m256i px[4];
        for (int k = 0; k < 4; ++k) {
            const __m256i w = _mm256_permutevar8x32_epi32(wyWords, rowPick[k]);
            px[k] = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(rows[k], w), round), 12);
        }
        // px: [0 | 2], [1 | 3], [4 | 6], [5 | 7] as 32-bit channels.
        const __m256i ab = _mm256_packus_epi32(px[0], px[1]);
        const __m256i cd = _mm256_packus_epi32(px[2], px[3]);
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order);
        if (last >= 7) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
        } else {
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), _mm256_cmpgt_epi32(_mm256_set1_epi32(last + 1), lane),
                                   packed);
        }
        uv = _mm256_add_epi32(uv, stepU);
        vv = _mm256_add_epi32(vv, stepV);
    }
    return count;
}

namespace {

// Texels [from, to) of two source rows blended down with weight wy, as
// four 16-bit channels each (top * (64 - wy) + bottom * wy, exact).
PM_AVX2 void blendRowsDown(uint16_t* out, const uint8_t* top, const uint8_t* bottom, int from, int to, unsigned wy) {
    const __m256i weights = _mm256_set1_epi16(short((64 - wy) | (wy << 8)));
    int x = from;
    for (; x + 8 <= to; x += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + x * 4));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + x * 4));
        // Texels 0 1 | 4 5 and 2 3 | 6 7, back in order by the lane swaps.
        const __m256i lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(t, b), weights);
        const __m256i hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(t, b), weights);
        auto* o = reinterpret_cast<__m256i*>(out + size_t(x - from) * 4);
        _mm256_storeu_si256(o, _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    for (; x < to; ++x)
        for (int c = 0; c < 4; ++c)
            out[size_t(x - from) * 4 + c] = uint16_t(top[x * 4 + c] * (64 - wy) + bottom[x * 4 + c] * wy);
}

}  // namespace

// Scaled rows are separable: the two source rows are blended down once
// over the columns the row reads, then each sample blends two of those
// across. The sums are the same exact products as blending across first,
// rounded once, so the bytes match the portable version.
PM_AVX2 int sampleScaledRow(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                            unsigned wy, int count) {
    if (count <= 0) return 0;
    const int first = std::min(column[0], column[count - 1]);
    const int last = std::max(column[0], column[count - 1]) + 1;
    thread_local std::vector<uint16_t> down;
    // Rounded up so the block loop below may read a whole block past the end.
    down.resize(size_t(last - first + 1 + 8) * 4);
    blendRowsDown(down.data(), top, top + stride, first, last + 1, wy);
    const auto* base = reinterpret_cast<const uint8_t*>(down.data()) - ptrdiff_t(first) * 8;

    // [c0.r c1.r c0.g c1.g ...] as 16-bit words from [c0 | c1].
    const __m256i interleave = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3,
                                                10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m256i w64 = _mm256_set1_epi32(64);
    const __m256i round = _mm256_set1_epi32(2048);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i pick[4] = {_mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1), _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3),
                             _mm256_setr_epi32(4, 4, 4, 4, 5, 5, 5, 5), _mm256_setr_epi32(6, 6, 6, 6, 7, 7, 7, 7)};
    for (int i = 0; i < count; i += 8) {
        const __m256i wx = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(weight + i)));
        const __m256i wxWords = _mm256_or_si256(_mm256_sub_epi32(w64, wx), _mm256_slli_epi32(wx, 16));
        __m256i px[4];
        for (int k = 0; k < 4; ++k) {
            // Samples i + 2k and i + 2k + 1, one per 128-bit lane.
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + ptrdiff_t(column[i + 2 * k]) * 8));
            const __m128i b =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + ptrdiff_t(column[i + 2 * k + 1]) * 8));
            const __m256i pair = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1),
                                                     interleave);
            const __m256i w = _mm256_permutevar8x32_epi32(wxWords, pick[k]);
            px[k] = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(pair, w), round), 12);
        }
        // px[k]: channels of samples 2k | 2k + 1. Packing pairs them up
        // lane by lane; the last step puts the eight samples in order.
        const __m256i ab = _mm256_packus_epi32(px[0], px[1]);
        const __m256i cd = _mm256_packus_epi32(px[2], px[3]);
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order);
        if (count - i >= 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
        } else {
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i),
                                   _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lane), packed);
        }
    }
    return count;
}

}  // namespace engine::pixels::avx2
#endif
