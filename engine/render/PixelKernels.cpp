/*
 * Blends, fills, copies and samples rows of premultiplied RGBA8 pixels. The general entry points
 * choose by gVector between the kernels of the current instruction set and scalar loops that serve
 * as the reference; custom blends and edge sampling run scalar here in either case. Scaled drawing
 * goes through ScaledRowSampler: start() fixes columns and weights, then each sampleRow() blends
 * two source rows across, keeps them for reuse and blends them down into the output.
 */
#include "engine/render/PixelKernels.h"

#include <hwy/targets.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine::pixels {
namespace {

// Off only while a test or benchmark asks for the scalar reference.
bool gVector = true;

inline void modulatePixel(uint8_t* p, const uint8_t* s, Modulate m) {
    p[0] = uint8_t(div255(s[0] * m.r));
    p[1] = uint8_t(div255(s[1] * m.g));
    p[2] = uint8_t(div255(s[2] * m.b));
    p[3] = uint8_t(div255(s[3] * m.a));
}

// Bilinear blend with 6-bit weights: across each row first, then down.
// Two channels at a time in the 32-bit halves of a 64-bit word (the sums
// reach 20 bits, so each channel needs its own 32-bit lane).
inline uint64_t spread(uint32_t p) { return (p & 0xFFu) | (uint64_t(p & 0xFF0000u) << 16); }
// The first pass handles channels 0 and 2, the second 1 and 3. Weights run from 0 to 63 and the
// four products share a total weight of 4096, hence the rounding by 2048 and the shift by 12.
// Values 100 and 200 with wx 16 and wy 0 give 8000 across, 512000 down, and 125.
inline uint32_t bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, unsigned wx, unsigned wy) {
    constexpr uint64_t kLanes = 0x000000FF000000FFull;
    constexpr uint64_t kRound = (uint64_t(2048) << 32) | 2048;
    const uint64_t ix = 64 - wx, iy = 64 - wy;
    uint32_t out = 0;
    for (int shift = 0; shift < 16; shift += 8) {
        const uint64_t top = spread(p00 >> shift) * ix + spread(p01 >> shift) * wx;
        const uint64_t bottom = spread(p10 >> shift) * ix + spread(p11 >> shift) * wx;
        // The shift slides low bits of the upper lane into the lower one; the mask drops them.
        const uint64_t v = ((top * iy + bottom * wy + kRound) >> 12) & kLanes;
        out |= uint32_t((v & 0xFF) | ((v >> 16) & 0xFF0000u)) << shift;
    }
    return out;
}

// Copied with memcpy because the row need not be aligned for 32-bit reads. The position must be
// inside the picture.
inline uint32_t texel(const SourceView& src, int x, int y) {
    uint32_t p;
    std::memcpy(&p, src.pixels + size_t(y) * src.stride + size_t(x) * 4, 4);
    return p;
}

inline uint32_t texelOrClear(const SourceView& src, int x, int y) {
    if (x < 0 || y < 0 || x >= src.width || y >= src.height) return 0;
    return texel(src, x, y);
}

// Factors are on a scale of 0 to 255, where 255 stands for one.
unsigned factorValue(BlendFactor f, unsigned srcA, unsigned dstA) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcAlpha: return 255;  // pictures are premultiplied
        case BlendFactor::OneMinusSrcAlpha: return 255 - srcA;
        case BlendFactor::DstAlpha: return dstA;
        case BlendFactor::OneMinusDstAlpha: return 255 - dstA;
    }
    return 255;
}

}  // namespace

// Opacity goes into the colour factors as well as alpha, so a modulated pixel stays premultiplied:
// a white tint at opacity 128 gives 128 in all four.
Modulate modulateFor(Color3B tint, uint8_t opacity) {
    return {uint8_t(div255(tint.r * unsigned(opacity))), uint8_t(div255(tint.g * unsigned(opacity))),
            uint8_t(div255(tint.b * unsigned(opacity))), opacity};
}

std::vector<VectorTarget> vectorTargets() {
    // Read once, before any pin narrows what Highway reports.
    static const std::vector<VectorTarget> targets = [] {
        std::vector<VectorTarget> list;
        // Highway's one-lane fallbacks are the scalar kernels again.
        for (int64_t t : hwy::SupportedAndGeneratedTargets())
            if (t != HWY_SCALAR && t != HWY_EMU128) list.push_back({t, hwy::TargetName(t)});
        return list;
    }();
    return targets;
}

// The full list is cached before the pin narrows it, and the chosen kernels are dropped so that
// the next use picks again. A sampler started earlier holds a layout made for the previous target
// and needs start() again.
void useVectorTarget(int64_t id) {
    vectorTargets();
    hwy::SetSupportedTargetsForTest(id);
    simd::forgetKernels();
}

// A plain bool without a lock: switch it only while no other thread is drawing.
void setVectorKernelsEnabled(bool on) { gVector = on; }
bool usingVectorKernels() { return gVector; }
const char* vectorTargetName() { return gVector ? hwy::TargetName(simd::kernels().target) : "scalar"; }

void compositeRowScalar(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode) {
    const bool plain = mod.identity();
    for (int i = 0; i < count; ++i, dst += 4, src += 4) {
        uint8_t s[4];
        if (plain) {
            std::memcpy(s, src, 4);
        } else {
            modulatePixel(s, src, mod);
        }
        const unsigned a = s[3];
        switch (mode) {
            case BlendMode::Normal:
                if (a == 255) {
                    // An opaque pixel hides what lies below, so no arithmetic is needed.
                    std::memcpy(dst, s, 4);
                } else if (a | s[0] | s[1] | s[2]) {
                    // Colour 100 at alpha 128 over 255 gives 100 + 127 = 227. The cap matters when
                    // colour exceeds alpha: 200 at alpha 100 over 255 would reach 355 and wrap. A
                    // pixel with alpha 0 but some colour still gets here and adds light.
                    for (int c = 0; c < 4; ++c) dst[c] = uint8_t(std::min(255u, s[c] + div255(dst[c] * (255 - a))));
                }
                break;
            case BlendMode::Additive:
                for (int c = 0; c < 4; ++c) dst[c] = uint8_t(std::min(255u, unsigned(s[c]) + dst[c]));
                break;
            case BlendMode::Erase:
                if (a) {
                    // The source colour plays no part; alpha 255 clears the pixel to zero.
                    for (int c = 0; c < 4; ++c) dst[c] = uint8_t(div255(dst[c] * (255 - a)));
                }
                break;
            // Leaves the row untouched, since this mode needs the factors that compositeRowCustom
            // takes.
            case BlendMode::Custom: break;
        }
    }
}

void compositeRow(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode) {
    if (gVector) {
        simd::kernels().compositeRow(dst, src, count, mod, mode);
    } else {
        compositeRowScalar(dst, src, count, mod, mode);
    }
}

void fillRow(uint32_t* row, uint32_t value, int count) {
    if (gVector) {
        simd::kernels().fillRow(row, value, count);
    } else {
        std::fill_n(row, std::max(count, 0), value);
    }
}

void copyRow(uint8_t* dst, const uint8_t* src, int count) {
    if (gVector) {
        simd::kernels().copyRow(dst, src, count);
    } else if (count > 0) {
        // Reached only for a positive count; a negative one would become a huge size.
        std::memcpy(dst, src, size_t(count) * 4);
    }
}

void compositeRowCustom(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendFunc func) {
    for (int i = 0; i < count; ++i, dst += 4, src += 4) {
        uint8_t s[4];
        modulatePixel(s, src, mod);
        // Both factors are fixed before the loop, because its last step overwrites the destination
        // alpha they may depend on.
        const unsigned sf = factorValue(func.src, s[3], dst[3]);
        const unsigned df = factorValue(func.dst, s[3], dst[3]);
        for (int c = 0; c < 4; ++c) dst[c] = uint8_t(std::min(255u, div255(s[c] * sf) + div255(dst[c] * df)));
    }
}

// Positions are 16.16 fixed point: the top bits give the texel, the next six the weight. For u =
// 0x18000 that is x = 1 and weight 32, halfway to texel 2. There are no bounds checks, so the
// caller must ensure that the texel, its right neighbour and the two below are readable for each
// position.
void sampleBilinearInnerScalar(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                               int count) {
    for (int i = 0; i < count; ++i) {
        // The product is taken in 64 bits, since i * du can exceed 32 bits before u is added.
        const int32_t uu = int32_t(u + int64_t(i) * du), vv = int32_t(v + int64_t(i) * dv);
        const int x = uu >> 16, y = vv >> 16;
        // Signed offsets, as x or y may be -1 when the picture has a clear border.
        const uint8_t* row = src.pixels + ptrdiff_t(y) * src.stride + ptrdiff_t(x) * 4;
        uint32_t p00, p01, p10, p11;
        std::memcpy(&p00, row, 4);
        std::memcpy(&p01, row + 4, 4);
        std::memcpy(&p10, row + src.stride, 4);
        std::memcpy(&p11, row + src.stride + 4, 4);
        out[i] = bilinear(p00, p01, p10, p11, (uu >> 10) & 63, (vv >> 10) & 63);
    }
}

void sampleBilinearInner(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                         int count) {
    if (gVector) {
        simd::kernels().sampleBilinearInner(out, src, u, v, du, dv, count);
    } else {
        sampleBilinearInnerScalar(out, src, u, v, du, dv, count);
    }
}

// Uses a fresh sampler per call, so no blended row carries over; for many rows one
// ScaledRowSampler saves work.
void sampleScaledRow(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                     unsigned wy, int count) {
    ScaledRowSampler sampler;
    sampler.start(column, weight, count);
    sampler.sampleRow(out, top, stride, wy);
}

// Keeps the two pointers without copying, so both arrays must stay alive and unchanged until the
// last sampleRow. Rows kept from an earlier start are forgotten, as they were blended for other
// columns.
void ScaledRowSampler::start(const int32_t* column, const uint8_t* weight, int count) {
    column_ = column;
    weight_ = weight;
    count_ = std::max(count, 0);
    kept_[0].row = kept_[1].row = nullptr;
    planned_ = false;
    kernels_ = gVector ? &simd::kernels() : nullptr;
    if (!kernels_) return;
    // Kept rows are laid out the way the instruction set in use lays them.
    group_ = kernels_->acrossWords(1) / 2;
    words_ = size_t(kernels_->acrossWords(count_));
}

void ScaledRowSampler::blendGroups(Kept& k, int groupFrom, int groupTo) {
    if (groupTo > groupFrom)
        kernels_->blendAcross(k.words.data(), k.row, plan_.data(), column_, weight_, groupFrom, groupTo, count_);
}

// Source `row` blended across over the groups asked for, from what is kept
// or made now in the place that does not hold `keep`.
const uint32_t* ScaledRowSampler::across(const uint8_t* row, const uint8_t* keep, int groupFrom, int groupTo) {
    for (Kept& k : kept_) {
        // Rows are recognised by address alone, so the source pixels must not change between calls
        // until start() is called again.
        if (k.row != row) continue;
        // Widen what is kept to one run of groups.
        if (groupFrom < k.groupFrom) blendGroups(k, groupFrom, k.groupFrom), k.groupFrom = groupFrom;
        // Only the missing part is blended: with groups 2 to 4 kept, asking for 0 to 6 adds 0 to 2
        // and 4 to 6. Asking for 6 to 8 fills 4 to 8, so the kept range has no gap.
        if (groupTo > k.groupTo) blendGroups(k, k.groupTo, groupTo), k.groupTo = groupTo;
        return k.words.data();
    }
    // The other row of the pair must survive, because blendDown reads both; reusing its place
    // would overwrite the upper row while making the lower. Moving down one source row thus blends
    // just one new row.
    Kept& k = kept_[0].row == keep && keep ? kept_[1] : kept_[0];
    if (k.words.size() < words_) k.words.resize(words_);
    k.row = row;
    k.groupFrom = groupFrom;
    k.groupTo = groupTo;
    blendGroups(k, groupFrom, groupTo);
    return k.words.data();
}

// On return from and to hold the range really written. The vector path widens it to whole groups,
// so `out` needs room for pixels outside the range asked for.
void ScaledRowSampler::sampleRow(uint32_t* out, const uint8_t* top, int stride, unsigned wy, int& from, int& to) {
    from = std::clamp(from, 0, count_);
    to = std::clamp(to, from, count_);
    if (from == to) return;
    if (!kernels_) {
        sampleScaledRowScalar(out + from, top, stride, column_ + from, weight_ + from, wy, to - from);
        return;
    }
    // Planned with the first row drawn, so a sampler that draws nothing does not pay for it.
    if (!planned_) {
        plan_.resize(size_t(kernels_->planWords(count_)));
        kernels_->planAcross(plan_.data(), column_, weight_, count_);
        planned_ = true;
    }
    // With groups of 8, a range of 5 to 18 covers groups 0 to 3 and becomes 0 to 24, cut to
    // count_.
    const int groupFrom = from / group_, groupTo = (to + group_ - 1) / group_;
    from = groupFrom * group_;
    to = std::min(count_, groupTo * group_);
    const uint32_t* upper = across(top, top + stride, groupFrom, groupTo);
    const uint32_t* lower = across(top + stride, top, groupFrom, groupTo);
    // Each pixel takes two words in a blended row.
    const size_t at = size_t(from) * 2;
    kernels_->blendDown(out + from, upper + at, lower + at, wy, to - from);
}

// Packs channels 0 and 2 into the first word of a pixel and 1 and 3 into the second, 16 bits each.
// The largest sum is 255 * 64 = 16320, so no channel spills into its neighbour.
void blendAcrossScalar(uint32_t* across, const uint8_t* row, const int32_t* column, const uint8_t* weight, int count) {
    for (int k = 0; k < count; ++k) {
        const uint8_t* p = row + ptrdiff_t(column[k]) * 4;
        const unsigned wx = weight[k], ix = 64 - wx;
        auto channel = [&](int c) { return p[c] * ix + p[4 + c] * wx; };
        across[2 * k] = channel(0) | channel(2) << 16;
        across[2 * k + 1] = channel(1) | channel(3) << 16;
    }
}

// Finishes what blendAcrossScalar began, with the same rounding as bilinear(). Sums of 6400 and
// 12800 at wy 32 give 614400, then 150, midway between 100 and 200.
void blendDownScalar(uint32_t* out, const uint32_t* top, const uint32_t* bottom, unsigned wy, int count) {
    const unsigned iy = 64 - wy;
    for (int k = 0; k < count; ++k) {
        auto channel = [&](int word, int shift) {
            const unsigned t = (top[2 * k + word] >> shift) & 0xFFFF, b = (bottom[2 * k + word] >> shift) & 0xFFFF;
            return ((t * iy + b * wy + 2048) >> 12) & 0xFF;
        };
        out[k] = channel(0, 0) | channel(1, 0) << 8 | channel(0, 16) << 16 | channel(1, 16) << 24;
    }
}

void sampleScaledRowScalar(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                           unsigned wy, int count) {
    for (int i = 0; i < count; ++i) {
        // The texel to the right and the row below are read even when their weight is 0, so they
        // must be readable.
        const uint8_t* p = top + ptrdiff_t(column[i]) * 4;
        uint32_t p00, p01, p10, p11;
        std::memcpy(&p00, p, 4);
        std::memcpy(&p01, p + 4, 4);
        std::memcpy(&p10, p + stride, 4);
        std::memcpy(&p11, p + stride + 4, 4);
        out[i] = bilinear(p00, p01, p10, p11, weight[i], wy);
    }
}

// Same arithmetic as the inner sampler, but each texel is checked and counts as transparent
// outside the picture. Half a texel left of an opaque white edge, x is -1 with weight 32, which
// gives 128 in each channel.
void sampleBilinearEdge(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv, int count) {
    for (int i = 0; i < count; ++i) {
        const int32_t uu = int32_t(u + int64_t(i) * du), vv = int32_t(v + int64_t(i) * dv);
        const int x = uu >> 16, y = vv >> 16;
        out[i] = bilinear(texelOrClear(src, x, y), texelOrClear(src, x + 1, y), texelOrClear(src, x, y + 1),
                          texelOrClear(src, x + 1, y + 1), (uu >> 10) & 63, (vv >> 10) & 63);
    }
}

}  // namespace engine::pixels
