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
// (lowest lanes first): piece k read at base + index[k * Step] * Scale.
// Plain loads, cheaper than vector gathers on every target measured.
template <size_t Bytes, size_t Step, size_t Scale, class D>
HWY_INLINE hn::Vec<D> piecesAt(D d, const uint8_t* base, const int32_t* index) {
    constexpr size_t kBytes = hn::MaxLanes(D()) * sizeof(hn::TFromD<D>);
    if constexpr (kBytes <= Bytes) {
        return hn::LoadU(d, reinterpret_cast<const hn::TFromD<D>*>(base + ptrdiff_t(index[0]) * ptrdiff_t(Scale)));
    } else {
        const hn::Half<D> dh;
        constexpr size_t kHalfPieces = kBytes / Bytes / 2;
        return hn::Combine(d, piecesAt<Bytes, Step, Scale>(dh, base, index + kHalfPieces * Step),
                           piecesAt<Bytes, Step, Scale>(dh, base, index));
    }
}

// One vector of bilinear samples: texel byte offsets and 16.16 positions
// per lane, both source rows read at the same offsets.
template <class D>
HWY_INLINE hn::Vec<D> bilinearAt(D d32, const uint8_t* top, const uint8_t* bottom, hn::Vec<D> offsets,
                                 hn::Vec<D> uvec, hn::Vec<D> vvec) {
    const hn::Repartition<uint16_t, D> d16;
    const int n = int(hn::Lanes(d32));
    alignas(64) int32_t at[kMaxPixels];
    hn::Store(hn::BitCast(hn::RebindToSigned<D>(), offsets), hn::RebindToSigned<D>(), at);
    // Each 8-byte piece is a texel and its right neighbour.
    const auto topLo = piecesAt<8, 1, 1>(d32, top, at), topHi = piecesAt<8, 1, 1>(d32, top, at + n / 2);
    const auto bottomLo = piecesAt<8, 1, 1>(d32, bottom, at), bottomHi = piecesAt<8, 1, 1>(d32, bottom, at + n / 2);
    const auto p00 = hn::ConcatEven(d32, topHi, topLo), p01 = hn::ConcatOdd(d32, topHi, topLo);
    const auto p10 = hn::ConcatEven(d32, bottomHi, bottomLo), p11 = hn::ConcatOdd(d32, bottomHi, bottomLo);
    const auto w63 = hn::Set(d32, 63);
    const auto wxv = hn::And(hn::ShiftRight<10>(uvec), w63), wyv = hn::And(hn::ShiftRight<10>(vvec), w63);
    const auto wx = hn::BitCast(d16, hn::Or(wxv, hn::ShiftLeft<16>(wxv)));
    const auto ix = hn::Sub(hn::Set(d16, 64), wx);
    hn::Vec<D> te, to, be, bo;
    across(p00, p01, wx, ix, te, to);
    across(p10, p11, wx, ix, be, bo);
    return finishDown(te, to, be, bo, wyv);
}

// Turned pictures are read along slanted lines: a whole vector of samples
// per step, the texel offsets worked out in the vector register.
void SampleBilinearInnerV(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                          int count) {
    if (count <= 0) return;
    const D32 d32;
    const hn::RebindToSigned<D32> di32;
    const int n = int(hn::Lanes(d32));
    const uint8_t* top = src.pixels;
    const uint8_t* bottom = src.pixels + src.stride;
    const auto stride = hn::Set(di32, src.stride);
    // Texel (x, y) starts at byte y * stride + x * 4.
    auto offsetsOf = [&](V32 uvec, V32 vvec) {
        const auto x = hn::ShiftRight<16>(hn::BitCast(di32, uvec)), y = hn::ShiftRight<16>(hn::BitCast(di32, vvec));
        return hn::BitCast(d32, hn::Add(hn::Mul(y, stride), hn::ShiftLeft<2>(x)));
    };
    // 16.16 positions wrap like the scalar kernel's 32-bit ones.
    const V32 lane = hn::Iota(d32, 0);
    const V32 du32 = hn::Set(d32, uint32_t(du)), dv32 = hn::Set(d32, uint32_t(dv));
    V32 uvec = hn::Add(hn::Set(d32, uint32_t(u)), hn::Mul(lane, du32));
    V32 vvec = hn::Add(hn::Set(d32, uint32_t(v)), hn::Mul(lane, dv32));
    const V32 stepU = hn::Set(d32, uint32_t(du) * uint32_t(n)), stepV = hn::Set(d32, uint32_t(dv) * uint32_t(n));
    int i = 0;
    for (; i + n <= count; i += n) {
        hn::StoreU(bilinearAt(d32, top, bottom, offsetsOf(uvec, vvec), uvec, vvec), d32, out + i);
        uvec = hn::Add(uvec, stepU);
        vvec = hn::Add(vvec, stepV);
    }
    if (i == count) return;
    // The lanes past the span repeat its last sample, so reads stay inside.
    const V32 lanes = hn::Min(lane, hn::Set(d32, uint32_t(count - 1 - i)));
    uvec = hn::Add(hn::Set(d32, uint32_t(u) + uint32_t(i) * uint32_t(du)), hn::Mul(lanes, du32));
    vvec = hn::Add(hn::Set(d32, uint32_t(v) + uint32_t(i) * uint32_t(dv)), hn::Mul(lanes, dv32));
    alignas(64) uint32_t result[kMaxPixels];
    hn::Store(bilinearAt(d32, top, bottom, offsetsOf(uvec, vvec), uvec, vvec), d32, result);
    std::memcpy(out + i, result, size_t(count - i) * 4);
}

// Scaled rows are separable: the two source rows are blended down once
// over the columns the row reads, then each sample blends two of those
// across. The sums are the same exact products as blending across first,
// rounded once, so the bytes match the scalar version.
//
// Per texel, `down` holds the even (r, b) and odd (g, a) channels blended
// down, as 16-bit halves of two 32-bit words side by side.
HWY_INLINE void blendRowsDown(uint32_t* down, const uint8_t* top, const uint8_t* bottom, int texels, unsigned wy) {
    const D32 d32;
    const D16 d16;
    const int n = int(hn::Lanes(d32));
    const V16 wyv = hn::Set(d16, uint16_t(wy)), iyv = hn::Set(d16, uint16_t(64 - wy));
    auto blendAt = [&](int x, V32 tv, V32 bv) {
        V32 even, odd;
        // "Across" with the vertical weights: the same products, down.
        across(tv, bv, wyv, iyv, even, odd);
        hn::StoreInterleaved2(even, odd, d32, down + size_t(x) * 2);
    };
    auto* t = reinterpret_cast<const uint32_t*>(top);
    auto* b = reinterpret_cast<const uint32_t*>(bottom);
    if (texels < n) {
        alignas(64) uint32_t shortTop[kMaxPixels], shortBottom[kMaxPixels];
        std::memcpy(shortTop, t, size_t(texels) * 4);
        std::memcpy(shortBottom, b, size_t(texels) * 4);
        std::memset(shortTop + texels, 0, size_t(n - texels) * 4);
        std::memset(shortBottom + texels, 0, size_t(n - texels) * 4);
        blendAt(0, hn::Load(d32, shortTop), hn::Load(d32, shortBottom));
        return;
    }
    // The last vector ends at the last texel and may overlap the one
    // before: both write the same words there.
    for (int x = 0;; x += n) {
        if (x > texels - n) x = texels - n;
        blendAt(x, hn::LoadU(d32, t + x), hn::LoadU(d32, b + x));
        if (x == texels - n) return;
    }
}

// One vector of scaled samples from the blended-down texels at `base`:
// sample k reads texels column[k] and column[k] + 1 with weight wx[k].
HWY_INLINE V32 scaledAt(const uint8_t* base, const int32_t* column, V32 wx) {
    const D32 d32;
    // Each 16-byte piece is texel c then c + 1 of one sample (even and odd
    // words each). Vector j holds samples j, j + 4, ... one per 128-bit
    // block, so a 4 x 4 transpose within blocks leaves the samples in order.
    const V32 s0 = piecesAt<16, 4, 8>(d32, base, column), s1 = piecesAt<16, 4, 8>(d32, base, column + 1);
    const V32 s2 = piecesAt<16, 4, 8>(d32, base, column + 2), s3 = piecesAt<16, 4, 8>(d32, base, column + 3);
    const hn::Repartition<uint64_t, D32> d64;
    const auto t0 = hn::BitCast(d64, hn::InterleaveLower(d32, s0, s1));
    const auto t1 = hn::BitCast(d64, hn::InterleaveLower(d32, s2, s3));
    const auto t2 = hn::BitCast(d64, hn::InterleaveUpper(d32, s0, s1));
    const auto t3 = hn::BitCast(d64, hn::InterleaveUpper(d32, s2, s3));
    const V32 leftEven = hn::BitCast(d32, hn::InterleaveLower(d64, t0, t1));
    const V32 leftOdd = hn::BitCast(d32, hn::InterleaveUpper(d64, t0, t1));
    const V32 rightEven = hn::BitCast(d32, hn::InterleaveLower(d64, t2, t3));
    const V32 rightOdd = hn::BitCast(d32, hn::InterleaveUpper(d64, t2, t3));
    // finishDown blends two rows; here the two texels of each sample.
    return finishDown(leftEven, leftOdd, rightEven, rightOdd, wx);
}

void SampleScaledRowV(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                      unsigned wy, int count) {
    if (count <= 0) return;
    const D32 d32;
    const int n = int(hn::Lanes(d32));
    const int first = std::min(column[0], column[count - 1]);
    const int last = std::max(column[0], column[count - 1]) + 1;
    const int texels = last - first + 1;
    thread_local std::vector<uint32_t> down;
    down.resize(size_t(texels) * 2);
    blendRowsDown(down.data(), top + ptrdiff_t(first) * 4, top + stride + ptrdiff_t(first) * 4, texels, wy);
    const auto* base = reinterpret_cast<const uint8_t*>(down.data()) - ptrdiff_t(first) * 8;
    const hn::Rebind<uint8_t, D32> d8;
    int i = 0;
    for (; i + n <= count; i += n)
        hn::StoreU(scaledAt(base, column + i, hn::PromoteTo(d32, hn::LoadU(d8, weight + i))), d32, out + i);
    if (i == count) return;
    // The lanes past the span repeat its last sample.
    alignas(64) int32_t columns[kMaxPixels];
    alignas(64) uint32_t weights[kMaxPixels], result[kMaxPixels];
    for (int k = 0; k < n; ++k) {
        const int c = std::min(i + k, count - 1);
        columns[k] = column[c];
        weights[k] = weight[c];
    }
    hn::Store(scaledAt(base, columns, hn::Load(d32, weights)), d32, result);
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
