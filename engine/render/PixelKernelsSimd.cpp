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
void SampleScaledRowV(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                      unsigned wy, int count) {
    sampleScaledRowScalar(out, top, stride, column, weight, wy, count);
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

// Rounded x / 255 per lane, for x in 0..65025.
HWY_INLINE V16 div255(V16 x) {
    const D16 d16;
    const V16 t = hn::Add(x, hn::Set(d16, 128));
    return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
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
HWY_INLINE V32 sourceAt(const uint8_t* p, const Factors& f) {
    const D32 d32;
    const V32 s = hn::LoadU(d32, reinterpret_cast<const uint32_t*>(p));
    if constexpr (plain) return s;
    return mulPacked(s, f.even, f.odd);
}

// Blends one vector of pixels at `dp` in place, skipping those the source
// cannot change and copying fully opaque ones (common inside sprites).
template <BlendMode mode>
HWY_INLINE void blendInPlace(uint8_t* dp, V32 s) {
    const D32 d32;
    auto* d = reinterpret_cast<uint32_t*>(dp);
    const V32 alpha = hn::Set(d32, 0xFF000000u);
    if constexpr (mode == BlendMode::Erase) {
        if (hn::AllTrue(d32, hn::Eq(hn::And(s, alpha), hn::Zero(d32)))) return;
    } else {
        if (hn::AllTrue(d32, hn::Eq(s, hn::Zero(d32)))) return;
    }
    if constexpr (mode == BlendMode::Normal) {
        if (hn::AllTrue(d32, hn::Eq(hn::And(s, alpha), alpha))) {
            hn::StoreU(s, d32, d);
            return;
        }
    }
    hn::StoreU(blend<mode>(s, hn::LoadU(d32, d)), d32, d);
}

template <BlendMode mode, bool plain>
void compositeRowAs(uint8_t* dst, const uint8_t* src, int count, const Factors& f) {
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
    // The last vector ends at the row's end and may overlap the one before;
    // it is worked out from the untouched destination first, so the pixels
    // both cover get the same value whichever store lands last.
    const int lastAt = count - n;
    auto* lastDst = reinterpret_cast<uint32_t*>(dst + size_t(lastAt) * 4);
    const V32 last = blend<mode>(sourceAt<plain>(src + size_t(lastAt) * 4, f), hn::LoadU(d32, lastDst));
    for (int i = 0; i < lastAt; i += n) blendInPlace<mode>(dst + size_t(i) * 4, sourceAt<plain>(src + size_t(i) * 4, f));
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

// Two texels of a row blended across with weight wx (both as 16-bit
// halves of each lane, wx repeated in both halves).
template <class V, class V16w>
HWY_INLINE void across(V left, V right, V16w wx, V16w ix, V& even, V& odd) {
    const hn::DFromV<V> d32;
    const hn::DFromV<V16w> d16;
    const V16w l = hn::BitCast(d16, left), r = hn::BitCast(d16, right);
    const V16w lowByte = hn::Set(d16, 0x00FF);
    even = hn::BitCast(d32, hn::Add(hn::Mul(hn::And(l, lowByte), ix), hn::Mul(hn::And(r, lowByte), wx)));
    odd = hn::BitCast(d32, hn::Add(hn::Mul(hn::ShiftRight<8>(l), ix), hn::Mul(hn::ShiftRight<8>(r), wx)));
}

// A vector of 32-bit words put together from pieces of `Bytes` bytes each
// read at at[0], at[1], ... (lowest lanes first): plain loads, cheaper than
// vector gathers on every target measured.
template <size_t Bytes, class D>
HWY_INLINE hn::Vec<D> fromPieces(D d, const uint8_t* const* at) {
    constexpr size_t kBytes = hn::MaxLanes(D()) * sizeof(hn::TFromD<D>);
    if constexpr (kBytes <= Bytes) {
        return hn::LoadU(d, reinterpret_cast<const hn::TFromD<D>*>(at[0]));
    } else {
        const hn::Half<D> dh;
        return hn::Combine(d, fromPieces<Bytes>(dh, at + kBytes / Bytes / 2), fromPieces<Bytes>(dh, at));
    }
}

// Four samples per step on every target: turned pictures are read along
// slanted lines, and wider vectors only cost more to put together from
// their pieces (measured slower with AVX2).
void SampleBilinearInnerV(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                          int count) {
    const hn::CappedTag<uint32_t, 4> d32;
    const hn::Repartition<uint16_t, decltype(d32)> d16;
    using V32 = hn::Vec<decltype(d32)>;
    using V16 = hn::Vec<decltype(d16)>;
    const int n = int(hn::Lanes(d32));
    const uint8_t* at[kMaxPixels];
    alignas(64) uint32_t result[kMaxPixels];
    const uint8_t* pixels = src.pixels;
    const ptrdiff_t stride = src.stride;
    // 16.16 positions wrap like the scalar kernel's 32-bit ones. The
    // weights come from a vector copy of the positions (lanes past the
    // span are never stored).
    uint32_t uu = uint32_t(u), vv = uint32_t(v);
    const V32 lane = hn::Iota(d32, 0);
    V32 uvec = hn::Add(hn::Set(d32, uu), hn::Mul(lane, hn::Set(d32, uint32_t(du))));
    V32 vvec = hn::Add(hn::Set(d32, vv), hn::Mul(lane, hn::Set(d32, uint32_t(dv))));
    const V32 stepU = hn::Set(d32, uint32_t(du) * uint32_t(n)), stepV = hn::Set(d32, uint32_t(dv) * uint32_t(n));
    const V32 w63 = hn::Set(d32, 63);
    for (int i = 0; i < count; i += n) {
        const int block = std::min(n, count - i);
        for (int k = 0; k < n; ++k) {
            // Lanes past the span repeat its last sample, so reads stay inside.
            const int x = int32_t(uu) >> 16, y = int32_t(vv) >> 16;
            at[k] = pixels + ptrdiff_t(y) * stride + ptrdiff_t(x) * 4;
            if (k + 1 < block) uu += uint32_t(du), vv += uint32_t(dv);
        }
        uu += uint32_t(du), vv += uint32_t(dv);
        const V32 wxv = hn::And(hn::ShiftRight<10>(uvec), w63), wyv = hn::And(hn::ShiftRight<10>(vvec), w63);
        uvec = hn::Add(uvec, stepU);
        vvec = hn::Add(vvec, stepV);
        // Each 8-byte piece is a texel and its right neighbour.
        const V32 topLo = fromPieces<8>(d32, at), topHi = fromPieces<8>(d32, at + n / 2);
        for (int k = 0; k < n; ++k) at[k] += stride;
        const V32 bottomLo = fromPieces<8>(d32, at), bottomHi = fromPieces<8>(d32, at + n / 2);
        const V32 p00 = hn::ConcatEven(d32, topHi, topLo), p01 = hn::ConcatOdd(d32, topHi, topLo);
        const V32 p10 = hn::ConcatEven(d32, bottomHi, bottomLo), p11 = hn::ConcatOdd(d32, bottomHi, bottomLo);
        const V16 wx = hn::BitCast(d16, hn::Or(wxv, hn::ShiftLeft<16>(wxv)));
        const V16 ix = hn::Sub(hn::Set(d16, 64), wx);
        V32 te, to, be, bo;
        across(p00, p01, wx, ix, te, to);
        across(p10, p11, wx, ix, be, bo);
        const V32 px = finishDown(te, to, be, bo, wyv);
        if (block == n) {
            hn::StoreU(px, d32, out + i);
        } else {
            hn::Store(px, d32, result);
            std::memcpy(out + i, result, size_t(block) * 4);
        }
    }
}

// Scaled rows are separable: the two source rows are blended down once
// over the columns the row reads, then each sample blends two of those
// across. The sums are the same exact products as blending across first,
// rounded once, so the bytes match the scalar version.
void SampleScaledRowV(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                      unsigned wy, int count) {
    if (count <= 0) return;
    const D32 d32;
    const D16 d16;
    const int n = int(hn::Lanes(d32));
    const int first = std::min(column[0], column[count - 1]);
    const int last = std::max(column[0], column[count - 1]) + 1;
    // Per texel the even (r, b) and odd (g, a) channels blended down, as
    // 16-bit halves of two 32-bit words side by side.
    thread_local std::vector<uint32_t> down;
    const int texels = last - first + 1;
    down.resize(size_t(texels + n) * 2);
    const uint8_t* bottom = top + stride;
    const V16 wyv = hn::Set(d16, uint16_t(wy)), iyv = hn::Set(d16, uint16_t(64 - wy));
    alignas(64) uint32_t lastTexels[2][kMaxPixels] = {};
    for (int x = 0; x < texels; x += n) {
        const int block = std::min(n, texels - x);
        const auto* t = reinterpret_cast<const uint32_t*>(top + ptrdiff_t(first + x) * 4);
        const auto* b = reinterpret_cast<const uint32_t*>(bottom + ptrdiff_t(first + x) * 4);
        V32 tv, bv;
        if (block == n) {
            tv = hn::LoadU(d32, t);
            bv = hn::LoadU(d32, b);
        } else {
            std::memcpy(lastTexels[0], t, size_t(block) * 4);
            std::memcpy(lastTexels[1], b, size_t(block) * 4);
            tv = hn::Load(d32, lastTexels[0]);
            bv = hn::Load(d32, lastTexels[1]);
        }
        V32 even, odd;
        // "Across" with the vertical weights: the same products, down.
        across(tv, bv, wyv, iyv, even, odd);
        hn::StoreInterleaved2(even, odd, d32, down.data() + size_t(x) * 2);
    }
    const auto* base = reinterpret_cast<const uint8_t*>(down.data()) - ptrdiff_t(first) * 8;
    // Each 16-byte piece is texel c then c + 1 of one sample (even and odd
    // words each). Vector j holds samples j, j + 4, ... one per 128-bit
    // block, so a 4 x 4 transpose within blocks leaves the samples in order.
    const int blocks = n / 4;
    const uint8_t* at[kMaxPixels];
    alignas(64) uint32_t wxs[kMaxPixels], result[kMaxPixels];
    const hn::Repartition<uint64_t, D32> d64;
    for (int i = 0; i < count; i += n) {
        const int block = std::min(n, count - i);
        for (int k = 0; k < n; ++k) {
            const int c = i + std::min(k, block - 1);  // lanes past the span repeat the last sample
            at[(k % 4) * blocks + k / 4] = base + ptrdiff_t(column[c]) * 8;
        }
        if (block < n)
            for (int k = 0; k < n; ++k) wxs[k] = weight[i + std::min(k, block - 1)];
        const V32 s0 = fromPieces<16>(d32, at), s1 = fromPieces<16>(d32, at + blocks);
        const V32 s2 = fromPieces<16>(d32, at + 2 * blocks), s3 = fromPieces<16>(d32, at + 3 * blocks);
        const auto t0 = hn::BitCast(d64, hn::InterleaveLower(d32, s0, s1));
        const auto t1 = hn::BitCast(d64, hn::InterleaveLower(d32, s2, s3));
        const auto t2 = hn::BitCast(d64, hn::InterleaveUpper(d32, s0, s1));
        const auto t3 = hn::BitCast(d64, hn::InterleaveUpper(d32, s2, s3));
        const V32 leftEven = hn::BitCast(d32, hn::InterleaveLower(d64, t0, t1));
        const V32 leftOdd = hn::BitCast(d32, hn::InterleaveUpper(d64, t0, t1));
        const V32 rightEven = hn::BitCast(d32, hn::InterleaveLower(d64, t2, t3));
        const V32 rightOdd = hn::BitCast(d32, hn::InterleaveUpper(d64, t2, t3));
        // finishDown blends two rows; here the two texels of each sample.
        const V32 wx = block == n ? hn::PromoteTo(d32, hn::LoadU(hn::Rebind<uint8_t, D32>(), weight + i))
                                  : hn::Load(d32, wxs);
        const V32 px = finishDown(leftEven, leftOdd, rightEven, rightOdd, wx);
        if (block == n) {
            hn::StoreU(px, d32, out + i);
        } else {
            hn::Store(px, d32, result);
            std::memcpy(out + i, result, size_t(block) * 4);
        }
    }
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

int64_t CurrentTargetV() { return HWY_TARGET; }

}  // namespace engine::pixels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::pixels {

HWY_EXPORT(CompositeRowV);
HWY_EXPORT(SampleBilinearInnerV);
HWY_EXPORT(SampleScaledRowV);
HWY_EXPORT(FillRowV);
HWY_EXPORT(CopyRowV);
HWY_EXPORT(CurrentTargetV);

namespace simd {

void compositeRow(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode) {
    HWY_DYNAMIC_DISPATCH(CompositeRowV)(dst, src, count, mod, mode);
}
void sampleBilinearInner(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                         int count) {
    HWY_DYNAMIC_DISPATCH(SampleBilinearInnerV)(out, src, u, v, du, dv, count);
}
void sampleScaledRow(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                     unsigned wy, int count) {
    HWY_DYNAMIC_DISPATCH(SampleScaledRowV)(out, top, stride, column, weight, wy, count);
}
void fillRow(uint32_t* row, uint32_t value, int count) { HWY_DYNAMIC_DISPATCH(FillRowV)(row, value, count); }
void copyRow(uint8_t* dst, const uint8_t* src, int count) { HWY_DYNAMIC_DISPATCH(CopyRowV)(dst, src, count); }
int64_t currentTarget() { return HWY_DYNAMIC_DISPATCH(CurrentTargetV)(); }

}  // namespace simd
}  // namespace engine::pixels
#endif
