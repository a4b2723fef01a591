// Vector versions of the row kernels, written once with Highway and
// compiled for every instruction set the build knows (SSE4, AVX2, AVX-512
// on x86-64; NEON on arm64). Each compiled copy is picked at run time by
// what the CPU has. They give the same bytes as the scalar kernels in
// PixelKernels.cpp: every step is the same integer arithmetic.
//
// Pixels are RGBA bytes, one per 32-bit lane. Products of channels with
// weights need 16 bits, so a pixel is split into its even bytes (r, b) and
// its odd bytes (g, a), each channel then owning half of a 32-bit lane.

// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/PixelKernelsSimd.cpp"
#include <hwy/foreach_target.h>
// clang-format on

#include <hwy/highway.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/PixelKernels.h"

HWY_BEFORE_NAMESPACE();
namespace engine::pixels::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// Highway's one-lane fallback for CPUs below every vector target: the
// scalar kernels are that already.
void CompositeRowV(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode) {
    compositeRowScalar(dst, src, count, mod, mode);
}
void SampleBilinearInnerV(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                          int count) {
    sampleBilinearInnerScalar(out, src, u, v, du, dv, count);
}
// The scaled rows' two steps in the layout of one sample per group, with
// no plan.
int AcrossWordsV(int count) { return std::max(count, 0) * 2; }
int PlanWordsV(int) { return 0; }
void PlanAcrossV(uint32_t*, const int32_t*, const uint8_t*, int) {}
void BlendAcrossV(uint32_t* across, const uint8_t* row, const uint32_t*, const int32_t* column, const uint8_t* weight,
                  int groupFrom, int groupTo, int count) {
    groupTo = std::min(groupTo, count);
    if (groupTo > groupFrom)
        blendAcrossScalar(across + size_t(groupFrom) * 2, row, column + groupFrom, weight + groupFrom,
                          groupTo - groupFrom);
}
void BlendDownV(uint32_t* out, const uint32_t* top, const uint32_t* bottom, unsigned wy, int count) {
    blendDownScalar(out, top, bottom, wy, count);
}
void FillRowV(uint32_t* row, uint32_t value, int count) { std::fill_n(row, std::max(count, 0), value); }
void CopyRowV(uint8_t* dst, const uint8_t* src, int count) {
    if (count > 0) std::memcpy(dst, src, size_t(count) * 4);
}
#else

using D32 = hn::ScalableTag<uint32_t>;
using D16 = hn::Repartition<uint16_t, D32>;
using D8 = hn::Repartition<uint8_t, D32>;
using V32 = hn::Vec<D32>;
using V16 = hn::Vec<D16>;

// Enough room for one vector of pixels on the widest target.
constexpr size_t kMaxPixels = 64;

// Rounded x / 255 per lane, for x in 0..65025: the scalar kernels'
// (t + (t >> 8)) >> 8 with t = x + 128, which equals the high half of
// t * 257 (t = 256a + b: both are a + (a + b) / 256, as a + b < 512), one
// multiply in place of two shifts and an add.
HWY_INLINE V16 div255(V16 x) {
    const D16 d16;
    return hn::MulHigh(hn::Add(x, hn::Set(d16, 128)), hn::Set(d16, 257));
}

// p * f / 255 channel by channel, both as even (r, b) and odd (g, a)
// 16-bit halves: the result packed back into pixels.
HWY_INLINE V32 mulPacked(V32 p, V16 fEven, V16 fOdd) {
    const D32 d32;
    const D16 d16;
    const V16 p16 = hn::BitCast(d16, p);
    const V16 even = div255(hn::Mul(hn::And(p16, hn::Set(d16, 0x00FF)), fEven));
    const V16 odd = div255(hn::Mul(hn::ShiftRight<8>(p16), fOdd));
    return hn::BitCast(d32, hn::Or(even, hn::ShiftLeft<8>(odd)));
}

// d * (255 - source alpha) / 255 per channel.
HWY_INLINE V32 scaleByInverseAlpha(V32 d, V32 s) {
    const D16 d16;
    const V32 a = hn::ShiftRight<24>(s);
    const V16 inv = hn::Sub(hn::Set(d16, 255), hn::BitCast(d16, hn::Or(a, hn::ShiftLeft<16>(a))));
    return mulPacked(d, inv, inv);
}

template <BlendMode mode>
HWY_INLINE V32 blend(V32 s, V32 d) {
    const D8 d8;
    const D32 d32;
    if constexpr (mode == BlendMode::Normal) {
        return hn::BitCast(d32, hn::SaturatedAdd(hn::BitCast(d8, s), hn::BitCast(d8, scaleByInverseAlpha(d, s))));
    } else if constexpr (mode == BlendMode::Additive) {
        return hn::BitCast(d32, hn::SaturatedAdd(hn::BitCast(d8, s), hn::BitCast(d8, d)));
    } else {
        return scaleByInverseAlpha(d, s);
    }
}

// The source modulation as factors for the even and odd channels.
struct Factors {
    V16 even, odd;
};

template <bool plain>
HWY_INLINE V32 sourceAt(const uint8_t* p, Factors f) {
    const D32 d32;
    const V32 s = hn::LoadU(d32, reinterpret_cast<const uint32_t*>(p));
    if constexpr (plain) return s;
    return mulPacked(s, f.even, f.odd);
}

// Whether no bit of `bits` is set in any lane of v, and whether all of
// them are in every lane: one test instruction on x86 and two on NEON
// (Highway 1.0's portable form compares, then moves the mask out).
HWY_INLINE bool noneOf(V32 v, V32 bits) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    return _mm512_test_epi32_mask(v.raw, bits.raw) == 0;
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_AVX2
    return _mm256_testz_si256(v.raw, bits.raw);
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_SSE4
    return _mm_testz_si128(v.raw, bits.raw);
#elif HWY_ARCH_ARM_A64 && HWY_TARGET == HWY_NEON
    return vmaxvq_u32(vandq_u32(v.raw, bits.raw)) == 0;
#else
    const D32 d32;
    return hn::AllTrue(d32, hn::Eq(hn::And(v, bits), hn::Zero(d32)));
#endif
}
HWY_INLINE bool allOf(V32 v, V32 bits) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    return _mm512_test_epi32_mask(_mm512_andnot_si512(v.raw, bits.raw), bits.raw) == 0;
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_AVX2
    return _mm256_testc_si256(v.raw, bits.raw);
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_SSE4
    return _mm_testc_si128(v.raw, bits.raw);
#elif HWY_ARCH_ARM_A64 && HWY_TARGET == HWY_NEON
    return vmaxvq_u32(vbicq_u32(bits.raw, v.raw)) == 0;
#else
    return hn::AllTrue(D32(), hn::Eq(hn::And(v, bits), bits));
#endif
}

// Blends one vector of pixels at `dp` in place, skipping those the source
// cannot change and copying fully opaque ones (common inside sprites).
template <BlendMode mode>
HWY_INLINE void blendInPlace(uint8_t* dp, V32 s) {
    const D32 d32;
    auto* d = reinterpret_cast<uint32_t*>(dp);
    const V32 alpha = hn::Set(d32, 0xFF000000u);
    if constexpr (mode == BlendMode::Erase) {
        if (noneOf(s, alpha)) return;
    } else {
        if (noneOf(s, hn::Set(d32, ~0u))) return;
    }
    if constexpr (mode == BlendMode::Normal) {
        if (allOf(s, alpha)) {
            hn::StoreU(s, d32, d);
            return;
        }
    }
    hn::StoreU(blend<mode>(s, hn::LoadU(d32, d)), d32, d);
}

template <BlendMode mode, bool plain>
void compositeRowAs(uint8_t* dst, const uint8_t* src, int count, const Factors f) {
    const D32 d32;
    const int n = int(hn::Lanes(d32));
    if (count < n) {
        // Shorter than one vector: work on copies so no byte past the row
        // is read or moves.
        alignas(64) uint32_t s[kMaxPixels] = {}, d[kMaxPixels] = {};
        std::memcpy(s, src, size_t(count) * 4);
        std::memcpy(d, dst, size_t(count) * 4);
        const V32 out = blend<mode>(sourceAt<plain>(reinterpret_cast<const uint8_t*>(s), f), hn::Load(d32, d));
        hn::Store(out, d32, d);
        std::memcpy(dst, d, size_t(count) * 4);
        return;
    }
    // The last vector ends at the row's end and may overlap the one before
    // it; it is worked out from the untouched destination before that one
    // is stored, so the pixels both cover get the same value whichever
    // store lands last. The row is walked front to back, as the memory
    // prefetchers expect.
    const int lastAt = count - n;
    int i = 0;
    for (; i + n <= lastAt; i += n) blendInPlace<mode>(dst + size_t(i) * 4, sourceAt<plain>(src + size_t(i) * 4, f));
    auto* lastDst = reinterpret_cast<uint32_t*>(dst + size_t(lastAt) * 4);
    const V32 last = blend<mode>(sourceAt<plain>(src + size_t(lastAt) * 4, f), hn::LoadU(d32, lastDst));
    if (i < lastAt) blendInPlace<mode>(dst + size_t(i) * 4, sourceAt<plain>(src + size_t(i) * 4, f));
    hn::StoreU(last, d32, lastDst);
}

void CompositeRowV(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode) {
    if (count <= 0) return;
    const D16 d16;
    const D32 d32;
    const Factors f{hn::BitCast(d16, hn::Set(d32, uint32_t(mod.r) | uint32_t(mod.b) << 16)),
                    hn::BitCast(d16, hn::Set(d32, uint32_t(mod.g) | uint32_t(mod.a) << 16))};
    const bool plain = mod.identity();
    switch (mode) {
        case BlendMode::Normal:
            plain ? compositeRowAs<BlendMode::Normal, true>(dst, src, count, f)
                  : compositeRowAs<BlendMode::Normal, false>(dst, src, count, f);
            return;
        case BlendMode::Additive:
            plain ? compositeRowAs<BlendMode::Additive, true>(dst, src, count, f)
                  : compositeRowAs<BlendMode::Additive, false>(dst, src, count, f);
            return;
        case BlendMode::Erase:
            plain ? compositeRowAs<BlendMode::Erase, true>(dst, src, count, f)
                  : compositeRowAs<BlendMode::Erase, false>(dst, src, count, f);
            return;
        case BlendMode::Custom: compositeRowScalar(dst, src, count, mod, mode); return;
    }
}

// ---- bilinear filtering ---------------------------------------------------
//
// Weights are 6 bits (0..63). A channel blended across and down is
// (c00 (64 - wx) + c01 wx) (64 - wy) + (c10 (64 - wx) + c11 wx) wy, plus
// 2048, over 4096: the exact sum the scalar kernels form.

// Channels blended across already (even and odd halves of the top and
// bottom rows, up to 64 * 255 each), blended down with weight w (0..63,
// in both halves of each lane) and packed. Per channel that is
// (64 t + (b - t) w + 2048) >> 12, which equals
// (t + 32 + floor((b - t) w / 64)) >> 6; the floor is the high half of the
// 16-bit product 2 (b - t) * 512 w, so every step fits 16 bits.
template <class V>
HWY_INLINE V finishDown(V topEven, V topOdd, V bottomEven, V bottomOdd, V w) {
    const hn::DFromV<V> d32;
    const hn::Repartition<int16_t, decltype(d32)> di16;
    const auto w512 = hn::ShiftLeft<9>(hn::BitCast(di16, hn::Or(w, hn::ShiftLeft<16>(w))));
    const auto round = hn::Set(di16, 32);
    auto down = [&](V top, V bottom) {
        const auto t = hn::BitCast(di16, top);
        const auto twice = hn::ShiftLeft<1>(hn::Sub(hn::BitCast(di16, bottom), t));
        return hn::ShiftRight<6>(hn::Add(hn::Add(t, round), hn::MulHigh(twice, w512)));
    };
    return hn::BitCast(d32, hn::Or(down(topEven, bottomEven), hn::ShiftLeft<8>(down(topOdd, bottomOdd))));
}

using D64 = hn::Repartition<uint64_t, D32>;
using V8 = hn::Vec<D8>;

// Sums of byte products in pairs: 16-bit lane i is
// a[2i] * b[2i] + a[2i + 1] * b[2i + 1], for pixel bytes `a` and weights
// `b` whose pair sums stay below 32768. One instruction on x86 (pmaddubsw),
// widening multiplies and a pairwise add on NEON; Highway 1.0 names no
// portable op for it, so the other targets build it from Highway's.
HWY_INLINE V16 pairSums(V8 a, V8 b) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    return V16{_mm512_maddubs_epi16(a.raw, b.raw)};
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_AVX2
    return V16{_mm256_maddubs_epi16(a.raw, b.raw)};
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_SSE4
    return V16{_mm_maddubs_epi16(a.raw, b.raw)};
#elif HWY_ARCH_ARM_A64 && HWY_TARGET == HWY_NEON
    return V16{vpaddq_u16(vmull_u8(vget_low_u8(a.raw), vget_low_u8(b.raw)), vmull_high_u8(a.raw, b.raw))};
#else
    const D16 d16;
    const V16 a16 = hn::BitCast(d16, a), b16 = hn::BitCast(d16, b), low = hn::Set(d16, 0x00FF);
    return hn::Add(hn::Mul(hn::And(a16, low), hn::And(b16, low)),
                   hn::Mul(hn::ShiftRight<8>(a16), hn::ShiftRight<8>(b16)));
#endif
}

// Texel pairs (a texel and its right neighbour, 8 bytes) for two samples
// per 128-bit block: block b holds the pair at base + index[4b] * Scale,
// then the one at base + index[4b + 1] * Scale (Scale 1 for byte offsets,
// 4 for texel columns). Plain loads, cheaper than vector gathers on every
// target measured.
template <ptrdiff_t Scale, class D>
HWY_INLINE hn::Vec<D> blockPairs(D d, const uint8_t* base, const int32_t* index) {
    const hn::Half<D> dh;
    if constexpr (hn::MaxLanes(D()) * sizeof(hn::TFromD<D>) <= 16) {
        auto at = [&](int k) { return reinterpret_cast<const uint64_t*>(base + ptrdiff_t(index[k]) * Scale); };
        return hn::Combine(d, hn::LoadU(dh, at(1)), hn::LoadU(dh, at(0)));
    } else {
        constexpr size_t kHalfBlocks = hn::MaxLanes(D()) * sizeof(hn::TFromD<D>) / 32;
        return hn::Combine(d, blockPairs<Scale>(dh, base, index + 4 * kHalfBlocks), blockPairs<Scale>(dh, base, index));
    }
}

// Blending across, for four samples per block: the pairs of samples 4b,
// 4b + 1 (`first`) and 4b + 2, 4b + 3 (`second`), each with its pair
// weights (bytes 64 - wx, wx in every 16-bit lane of the sample's), give
// their channels blended across (up to 64 * 255, not rounded) as even
// (r, b) and odd (g, a) halves of one 32-bit lane per sample, in order.
// Within blocks only: the bytes of each sample's two texels are paired by
// channel, multiplied and summed in one step, and the two sets of samples
// meet by 64-bit interleaves.
HWY_INLINE void blendAcross(V8 first, V8 second, V8 firstWeights, V8 secondWeights, V32& even, V32& odd) {
    const D8 d8;
    const D64 d64;
    // Lanes [A.r A.b B.r B.b A.g A.a B.g B.a] of samples A, B, each from
    // the channel's left and right bytes.
    alignas(16) static constexpr uint8_t kPairUp[16] = {0, 4, 2, 6, 8, 12, 10, 14, 1, 5, 3, 7, 9, 13, 11, 15};
    const V8 pairUp = hn::LoadDup128(d8, kPairUp);
    const auto a = hn::BitCast(d64, pairSums(hn::TableLookupBytes(first, pairUp), firstWeights));
    const auto b = hn::BitCast(d64, pairSums(hn::TableLookupBytes(second, pairUp), secondWeights));
    even = hn::BitCast(D32(), hn::InterleaveLower(d64, a, b));
    odd = hn::BitCast(D32(), hn::InterleaveUpper(d64, a, b));
}

// Pair weight bytes (64 - w, w) in both 16-bit halves of each 32-bit lane,
// from weights w (0..63) one per lane.
HWY_INLINE V8 pairWeights(V32 w) {
    const D16 d16;
    const V16 w16 = hn::BitCast(d16, hn::Or(w, hn::ShiftLeft<16>(w)));
    return hn::BitCast(D8(), hn::Or(hn::ShiftLeft<8>(w16), hn::Sub(hn::Set(d16, 64), w16)));
}

// Turned pictures are read along slanted lines: a whole vector of samples
// per step, the texel offsets worked out in the vector register. The pair
// weights of samples 4b .. 4b + 3 sit in block b; blendAcross's two sets
// take them as 64-bit halves of the block, doubled.
void SampleBilinearInnerV(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                          int count) {
    if (count <= 0) return;
    const D32 d32;
    const hn::RebindToSigned<D32> di32;
    const D64 d64;
    const int n = int(hn::Lanes(d32));
    const uint8_t* top = src.pixels;
    const uint8_t* bottom = src.pixels + src.stride;
    const auto stride = hn::Set(di32, src.stride);
    const V32 w63 = hn::Set(d32, 63);
    alignas(64) int32_t at[kMaxPixels];
    auto samples = [&](V32 uvec, V32 vvec) {
        // Texel (x, y) starts at byte y * stride + x * 4.
        const auto x = hn::ShiftRight<16>(hn::BitCast(di32, uvec)), y = hn::ShiftRight<16>(hn::BitCast(di32, vvec));
        hn::Store(hn::Add(hn::Mul(y, stride), hn::ShiftLeft<2>(x)), di32, at);
        const auto weights = hn::BitCast(d64, pairWeights(hn::And(hn::ShiftRight<10>(uvec), w63)));
        const V8 first = hn::BitCast(D8(), hn::InterleaveLower(d64, weights, weights));
        const V8 second = hn::BitCast(D8(), hn::InterleaveUpper(d64, weights, weights));
        V32 te, tOdd, be, bOdd;
        blendAcross(hn::BitCast(D8(), blockPairs<1>(d64, top, at)), hn::BitCast(D8(), blockPairs<1>(d64, top, at + 2)),
                    first, second, te, tOdd);
        blendAcross(hn::BitCast(D8(), blockPairs<1>(d64, bottom, at)),
                    hn::BitCast(D8(), blockPairs<1>(d64, bottom, at + 2)), first, second, be, bOdd);
        return finishDown(te, tOdd, be, bOdd, hn::And(hn::ShiftRight<10>(vvec), w63));
    };
    // 16.16 positions wrap like the scalar kernel's 32-bit ones.
    const V32 lane = hn::Iota(d32, 0);
    const V32 du32 = hn::Set(d32, uint32_t(du)), dv32 = hn::Set(d32, uint32_t(dv));
    V32 uvec = hn::Add(hn::Set(d32, uint32_t(u)), hn::Mul(lane, du32));
    V32 vvec = hn::Add(hn::Set(d32, uint32_t(v)), hn::Mul(lane, dv32));
    const V32 stepU = hn::Set(d32, uint32_t(du) * uint32_t(n)), stepV = hn::Set(d32, uint32_t(dv) * uint32_t(n));
    int i = 0;
    for (; i + n <= count; i += n) {
        hn::StoreU(samples(uvec, vvec), d32, out + i);
        uvec = hn::Add(uvec, stepU);
        vvec = hn::Add(vvec, stepV);
    }
    if (i == count) return;
    // The lanes past the span repeat its last sample, so reads stay inside.
    const V32 lanes = hn::Min(lane, hn::Set(d32, uint32_t(count - 1 - i)));
    uvec = hn::Add(hn::Set(d32, uint32_t(u) + uint32_t(i) * uint32_t(du)), hn::Mul(lanes, du32));
    vvec = hn::Add(hn::Set(d32, uint32_t(v) + uint32_t(i) * uint32_t(dv)), hn::Mul(lanes, dv32));
    alignas(64) uint32_t result[kMaxPixels];
    hn::Store(samples(uvec, vvec), d32, result);
    std::memcpy(out + i, result, size_t(count - i) * 4);
}

// ---- scaled rows ----------------------------------------------------------
//
// Scaled rows are separable: each source row is blended across once at the
// row's columns, then each output row blends two of those down. The sums
// are the same exact products as the scalar kernel's, rounded once, so the
// bytes match.
//
// A row blended across is kept as groups of one vector of samples, each
// sample's four channels as 16-bit lanes (up to 64 * 255, not rounded), in
// two vectors: block b of the first holds samples 4b and 4b + 1, of the
// second 4b + 2 and 4b + 3. That is the order in which a texel pair's bytes
// interleave within blocks, and the order in which packing the blended-down
// vectors back to bytes puts the samples in line again.
//
// What does not change from row to row is worked out once per picture, in
// a plan of one record of 4 vectors per group: where its texels are read,
// the pair weights of each vector's samples, and the group's first column.

int AcrossWordsV(int count) {
    const int n = int(hn::Lanes(D32()));
    return (std::max(count, 0) + n - 1) / n * n * 2;
}

int PlanWordsV(int count) { return AcrossWordsV(count) * 2; }

// A group's record: 4 * n words.
//   [0, n)       enlarged: texel index within the two loads (below); else
//                each sample's column
//   [n, 2n)      pair weights of the first vector's samples
//   [2n, 3n)     pair weights of the second's
//   [3n]         the group's first column; [3n + 1] 1 if enlarged
// An enlarged picture's group reads texels that lie within one vector: two
// loads (each texel, and its right neighbour) and a lane permutation give
// every sample's pair in place of a load per sample. On 128-bit targets the
// permutation is a byte shuffle, its byte indices kept ready.
void PlanAcrossV(uint32_t* plan, const int32_t* column, const uint8_t* weight, int count) {
    if (count <= 0) return;
    const D32 d32;
    const hn::RebindToSigned<D32> di32;
    const hn::Rebind<uint8_t, D32> dWeights;
    const int n = int(hn::Lanes(d32));
    // The columns run one way (an enlarged, shrunk or mirrored picture), so
    // the last texel the row reads is the right neighbour of the larger end.
    const int last = std::max(column[0], column[count - 1]);
    alignas(64) int32_t tailColumns[kMaxPixels];
    alignas(16) uint8_t tailWeights[kMaxPixels];
    for (int g = 0; g * n < count; ++g) {
        uint32_t* record = plan + size_t(g) * 4 * size_t(n);
        const int32_t* columns = column + g * n;
        const uint8_t* weights = weight + g * n;
        if (g * n + n > count) {
            // A short last group repeats the row's last sample.
            for (int k = 0; k < n; ++k) {
                const int c = std::min(g * n + k, count - 1);
                tailColumns[k] = column[c];
                tailWeights[k] = weight[c];
            }
            columns = tailColumns;
            weights = tailWeights;
        }
        const int lo = std::min(columns[0], columns[n - 1]), hi = std::max(columns[0], columns[n - 1]);
        const bool enlarged = hi - lo < n && lo + n <= last + 1;
        const auto c = hn::LoadU(di32, columns);
        if (!enlarged) {
            hn::StoreU(c, di32, reinterpret_cast<int32_t*>(record));
        } else {
            const V32 off = hn::BitCast(d32, hn::Sub(c, hn::Set(di32, lo)));
            if constexpr (hn::MaxLanes(D32()) == 4) {
                // Byte indices of each lane's texel: 4 * off + (0, 1, 2, 3).
                hn::StoreU(hn::Add(hn::Mul(off, hn::Set(d32, 0x04040404u)), hn::Set(d32, 0x03020100u)), d32, record);
            } else {
                hn::StoreU(off, d32, record);
            }
        }
        // Each sample's pair weights (bytes 64 - w, w) four times over: the
        // block's first two samples for the first vector, its last two for
        // the second.
        const V8 pair = pairWeights(hn::PromoteTo(d32, hn::LoadU(dWeights, weights)));
        const V32 p32 = hn::BitCast(d32, pair);
        hn::StoreU(hn::InterleaveLower(d32, p32, p32), d32, record + n);
        hn::StoreU(hn::InterleaveUpper(d32, p32, p32), d32, record + 2 * n);
        hn::StoreU(hn::Zero(d32), d32, record + 3 * n);
        record[3 * n] = uint32_t(lo);
        record[3 * n + 1] = enlarged;
    }
}

void BlendAcrossV(uint32_t* across, const uint8_t* row, const uint32_t* plan, const int32_t*, const uint8_t*,
                  int groupFrom, int groupTo, int) {
    const D32 d32;
    const hn::RebindToSigned<D32> di32;
    const D8 d8;
    const D64 d64;
    const int n = int(hn::Lanes(d32));
    const auto* texels = reinterpret_cast<const uint32_t*>(row);
    // A texel pair's 8 bytes, left then right texel, to the channels' pairs.
    alignas(16) static constexpr uint8_t kPairUp[16] = {0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15};
    const V8 pairUp = hn::LoadDup128(d8, kPairUp);
    for (int g = groupFrom; g < groupTo; ++g) {
        const uint32_t* record = plan + size_t(g) * 4 * size_t(n);
        V8 first, second;
        if (record[3 * n + 1]) {
            const int lo = int32_t(record[3 * n]);
            V32 left, right;
            if constexpr (hn::MaxLanes(D32()) == 4) {
                const V8 bytes = hn::BitCast(d8, hn::LoadU(d32, record));
                left = hn::BitCast(d32, hn::TableLookupBytes(hn::BitCast(d8, hn::LoadU(d32, texels + lo)), bytes));
                right = hn::BitCast(d32, hn::TableLookupBytes(hn::BitCast(d8, hn::LoadU(d32, texels + lo + 1)), bytes));
            } else {
                const auto at = hn::IndicesFromVec(d32, hn::LoadU(di32, reinterpret_cast<const int32_t*>(record)));
                left = hn::TableLookupLanes(hn::LoadU(d32, texels + lo), at);
                right = hn::TableLookupLanes(hn::LoadU(d32, texels + lo + 1), at);
            }
            first = hn::InterleaveLower(d8, hn::BitCast(d8, left), hn::BitCast(d8, right));
            second = hn::InterleaveUpper(d8, hn::BitCast(d8, left), hn::BitCast(d8, right));
        } else {
            const auto* columns = reinterpret_cast<const int32_t*>(record);
            first = hn::TableLookupBytes(hn::BitCast(d8, blockPairs<4>(d64, row, columns)), pairUp);
            second = hn::TableLookupBytes(hn::BitCast(d8, blockPairs<4>(d64, row, columns + 2)), pairUp);
        }
        const V16 a = pairSums(first, hn::BitCast(d8, hn::LoadU(d32, record + n)));
        const V16 b = pairSums(second, hn::BitCast(d8, hn::LoadU(d32, record + 2 * n)));
        hn::StoreU(hn::BitCast(d32, a), d32, across + size_t(g) * 2 * size_t(n));
        hn::StoreU(hn::BitCast(d32, b), d32, across + size_t(g) * 2 * size_t(n) + size_t(n));
    }
}

// 16-bit lanes of 0..255 to bytes, a's and b's samples back in line: per
// 128-bit block, a's then b's (one instruction on x86 and two on NEON;
// Highway 1.0 has no portable form for 16 to 8 bits).
HWY_INLINE V8 packBlocks(V16 a, V16 b) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    return V8{_mm512_packus_epi16(a.raw, b.raw)};
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_AVX2
    return V8{_mm256_packus_epi16(a.raw, b.raw)};
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_SSE4
    return V8{_mm_packus_epi16(a.raw, b.raw)};
#elif HWY_ARCH_ARM_A64 && HWY_TARGET == HWY_NEON
    return V8{vcombine_u8(vqmovun_s16(vreinterpretq_s16_u16(a.raw)), vqmovun_s16(vreinterpretq_s16_u16(b.raw)))};
#else
    // One block: a's lanes, then b's.
    const D8 d8;
    const hn::Half<D8> dh;
    return hn::Combine(d8, hn::DemoteTo(dh, hn::BitCast(hn::RebindToSigned<D16>(), b)),
                       hn::DemoteTo(dh, hn::BitCast(hn::RebindToSigned<D16>(), a)));
#endif
}

// Per channel (64 t + (b - t) w + 2048) >> 12, which equals
// (t + 32 + floor((b - t) w / 64)) >> 6; the floor is the high half of the
// 16-bit product 2 (b - t) * 512 w, so every step fits 16 bits.
void BlendDownV(uint32_t* out, const uint32_t* top, const uint32_t* bottom, unsigned wy, int count) {
    const D32 d32;
    const hn::Repartition<int16_t, D32> di16;
    const int n = int(hn::Lanes(d32));
    const auto w512 = hn::Set(di16, int16_t(wy << 9));
    const auto round = hn::Set(di16, 32);
    auto down = [&](const uint32_t* t, const uint32_t* b) {
        const auto tv = hn::BitCast(di16, hn::LoadU(d32, t));
        const auto twice = hn::ShiftLeft<1>(hn::Sub(hn::BitCast(di16, hn::LoadU(d32, b)), tv));
        return hn::BitCast(D16(), hn::ShiftRight<6>(hn::Add(hn::Add(tv, round), hn::MulHigh(twice, w512))));
    };
    auto group = [&](int at) {
        const size_t g = size_t(at) * 2;
        return hn::BitCast(d32, packBlocks(down(top + g, bottom + g), down(top + g + n, bottom + g + n)));
    };
    int i = 0;
    for (; i + n <= count; i += n) hn::StoreU(group(i), d32, out + i);
    if (i >= count) return;
    alignas(64) uint32_t result[kMaxPixels];
    hn::Store(group(i), d32, result);
    std::memcpy(out + i, result, size_t(count - i) * 4);
}

// ---- clears and copies ----------------------------------------------------

void FillRowV(uint32_t* row, uint32_t value, int count) {
    const D32 d32;
    const int n = int(hn::Lanes(d32));
    const V32 v = hn::Set(d32, value);
    int i = 0;
    for (; i + n <= count; i += n) hn::StoreU(v, d32, row + i);
    for (; i < count; ++i) row[i] = value;
}

void CopyRowV(uint8_t* dst, const uint8_t* src, int count) {
    const D8 d8;
    const size_t bytes = size_t(std::max(count, 0)) * 4, n = hn::Lanes(d8);
    size_t i = 0;
    for (; i + n <= bytes; i += n) hn::StoreU(hn::LoadU(d8, src + i), d8, dst + i);
    if (i < bytes) std::memcpy(dst + i, src + i, bytes - i);
}

#endif  // HWY_TARGET == HWY_SCALAR

const simd::Kernels* KernelsV() {
    static constexpr simd::Kernels kKernels{HWY_TARGET,  &CompositeRowV, &SampleBilinearInnerV, &AcrossWordsV,
                                            &PlanWordsV, &PlanAcrossV,   &BlendAcrossV,         &BlendDownV,
                                            &FillRowV,   &CopyRowV};
    return &kKernels;
}

}  // namespace engine::pixels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::pixels {

HWY_EXPORT(KernelsV);

namespace simd {
namespace {
// Set at the first call (any thread may make it: every caller finds the
// same table) and cleared by a pin.
std::atomic<const Kernels*> gKernels{nullptr};
}  // namespace

const Kernels& kernels() {
    const Kernels* k = gKernels.load(std::memory_order_acquire);
    if (!k) {
        k = HWY_DYNAMIC_DISPATCH(KernelsV)();
        gKernels.store(k, std::memory_order_release);
    }
    return *k;
}

void forgetKernels() { gKernels.store(nullptr, std::memory_order_release); }

}  // namespace simd
}  // namespace engine::pixels
#endif
