#include "engine/render/Compositor.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/PixelKernels.h"

namespace engine {
namespace {

CompositorPath gPath = CompositorPath::Auto;

constexpr int64_t kOne = 65536;  // 16.16 fixed point

// Narrows [from, to) to the x with lo <= start + (x - x0) * step <= hi.
// The quotient comes from a floating-point estimate (integer division per
// row costs more than the pixels of a small particle) and is then made
// exact with integer checks.
void keepWhere(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t x0, int64_t& from, int64_t& to) {
    if (step == 0) {
        if (start < lo || start > hi) to = from;
        return;
    }
    auto inside = [&](int64_t k) {
        const int64_t value = start + k * step;
        return value >= lo && value <= hi;
    };
    const double inv = 1.0 / double(step);
    double a = double(lo - start) * inv, b = double(hi - start) * inv;
    if (a > b) std::swap(a, b);
    const double limit = double(to - x0 + 2);
    a = std::clamp(a, -2.0, limit);
    b = std::clamp(b, -2.0, limit);
    int64_t kMin = int64_t(std::ceil(a)), kMax = int64_t(std::floor(b));
    // The estimate is within one step; settle on the exact ends.
    while (kMin <= kMax && !inside(kMin)) ++kMin;
    while (inside(kMin - 1) && x0 + kMin > from) --kMin;
    while (kMax >= kMin && !inside(kMax)) --kMax;
    while (inside(kMax + 1) && x0 + kMax + 1 < to) ++kMax;
    if (kMin > kMax) {
        to = from;
        return;
    }
    from = std::max(from, x0 + kMin);
    to = std::min(to, x0 + kMax + 1);
}

// Rounds half away from zero like llround, inline (llround is a library
// call, and small quads pay it on every row). Absurd values are clamped.
inline int64_t roundFixed(double v) {
    v = std::clamp(v, -4.0e18, 4.0e18);
    return static_cast<int64_t>(v >= 0 ? v + 0.5 : v - 0.5);
}

int clampToInt(double v) { return int(std::clamp(v, -1.0e9, 1.0e9)); }

bool isIdentityLinear(const AffineTransform& m) {
    constexpr float eps = 1e-5f;
    return std::fabs(m.a - 1) < eps && std::fabs(m.b) < eps && std::fabs(m.c) < eps && std::fabs(m.d - 1) < eps;
}

// ---- pixman ------------------------------------------------------------

pixman_op_t pixmanOp(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive: return PIXMAN_OP_ADD;
        case BlendMode::Erase: return PIXMAN_OP_OUT_REVERSE;
        default: return PIXMAN_OP_OVER;
    }
}

// Composites with pixman over `area`; `inverse` maps surface to source
// pixels, or is null for a whole-pixel offset (ox, oy).
void pixmanComposite(const SurfaceView& surface, const PixelRect& area, const QuadDraw& quad, BlendMode mode,
                     const AffineTransform* inverse, int ox, int oy) {
    const SourceView& s = quad.source;
    pixman_image_t* src =
        pixman_image_create_bits(s.opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8, s.width, s.height,
                                 reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(s.pixels)), s.stride);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, surface.width, surface.height,
                                                   reinterpret_cast<uint32_t*>(surface.pixels), surface.stride);
    pixman_image_t* mask = nullptr;
    const pixels::Modulate mod = pixels::modulateFor(quad.tint, quad.opacity);
    if (!mod.identity()) {
        const bool tinted = !(quad.tint == Color3B::white());
        const pixman_color_t c{uint16_t(mod.r * 257), uint16_t(mod.g * 257), uint16_t(mod.b * 257),
                               uint16_t(mod.a * 257)};
        mask = pixman_image_create_solid_fill(&c);
        // Component alpha is pixman's nearest thing to a tint (not a true multiply).
        if (tinted) pixman_image_set_component_alpha(mask, 1);
    }
    int sx = area.x0 - ox, sy = area.y0 - oy;
    if (inverse) {
        const AffineTransform& m = *inverse;
        pixman_transform_t t;
        pixman_transform_init_identity(&t);
        t.matrix[0][0] = pixman_double_to_fixed(m.a);
        t.matrix[0][1] = pixman_double_to_fixed(m.c);
        t.matrix[0][2] = pixman_double_to_fixed(m.tx);
        t.matrix[1][0] = pixman_double_to_fixed(m.b);
        t.matrix[1][1] = pixman_double_to_fixed(m.d);
        t.matrix[1][2] = pixman_double_to_fixed(m.ty);
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        sx = area.x0;
        sy = area.y0;
    }
    pixman_image_composite32(pixmanOp(mode), src, mask, dst, sx, sy, 0, 0, area.x0, area.y0, area.x1 - area.x0,
                             area.y1 - area.y0);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);
}

// ---- our own loops ----------------------------------------------------

void compositeSpan(uint8_t* dst, const uint8_t* src, int count, pixels::Modulate mod, BlendMode mode,
                   const BlendFunc& func) {
    if (mode == BlendMode::Custom) {
        pixels::compositeRowCustom(dst, src, count, mod, func);
    } else {
        pixels::compositeRow(dst, src, count, mod, mode);
    }
}

// Only when asked: our loops, copies included, are at least as fast as
// pixman on every case bench/render_frame draws.
bool pixmanWins(BlendMode mode) { return gPath == CompositorPath::PixmanOnly && mode != BlendMode::Custom; }

void blit(const SurfaceView& surface, const PixelRect& area, const QuadDraw& quad, BlendMode mode, int ox, int oy) {
    const SourceView& s = quad.source;
    const PixelRect target = area.intersect({ox, oy, ox + s.width, oy + s.height});
    if (target.empty()) return;
    const pixels::Modulate mod = pixels::modulateFor(quad.tint, quad.opacity);
    if (pixmanWins(mode)) {
        pixmanComposite(surface, target, quad, mode, nullptr, ox, oy);
        return;
    }
    // An opaque picture drawn plainly over anything is a copy.
    const bool copy = mode == BlendMode::Normal && mod.identity() && s.opaque;
    const int count = target.x1 - target.x0;
    // Clear texels change nothing under them but in a custom blend.
    const bool spans = s.rowSpans && mode != BlendMode::Custom;
    for (int y = target.y0; y < target.y1; ++y) {
        int x0 = target.x0, n = count;
        if (spans) {
            const RowSpan& r = s.rowSpans[y - oy];
            x0 = std::max(x0, ox + r.first);
            n = std::min(target.x1, ox + r.end) - x0;
            if (n <= 0) continue;
        }
        uint8_t* d = surface.pixels + size_t(y) * surface.stride + size_t(x0) * 4;
        const uint8_t* p = s.pixels + size_t(y - oy) * s.stride + size_t(x0 - ox) * 4;
        if (copy) {
            pixels::copyRow(d, p, n);
        } else {
            compositeSpan(d, p, n, mod, mode, quad.blend);
        }
    }
}

std::vector<uint32_t>& rowBuffer(int width) {
    thread_local std::vector<uint32_t> buffer;
    if (buffer.size() < size_t(width)) buffer.resize(size_t(width));
    return buffer;
}

int64_t u0Plan(const AffineTransform& inv, const PixelRect& target) {
    return roundFixed((double(inv.a) * (target.x0 + 0.5) + inv.tx - 0.5) * kOne);
}

// Scaled, not turned, from a framed picture: one plan of source columns
// and weights for the quad, then each row reads two source rows (blended
// across once each, while neighbouring rows share them).
void scaledRows(const SurfaceView& surface, const PixelRect& target, const QuadDraw& quad, BlendMode mode,
                pixels::Modulate mod, const AffineTransform& inv, int64_t from, int64_t to, int64_t u0, int64_t du,
                SampledQuad* keep = nullptr) {
    const SourceView& s = quad.source;
    const int count = int(to - from);
    thread_local std::vector<int32_t> columns;
    thread_local std::vector<uint8_t> weights;
    columns.resize(size_t(count));
    weights.resize(size_t(count));
    for (size_t k = 0; k < size_t(count); ++k) {
        const int64_t u = u0 + (from - target.x0 + int64_t(k)) * du;
        columns[k] = int32_t(u >> 16);
        weights[k] = uint8_t((u >> 10) & 63);
    }
    const int64_t h = s.height;
    std::vector<uint32_t>& buffer = rowBuffer(count);
    if (keep) {
        // Into a picture of the samples instead of onto the surface.
        keep->x0 = int(from);
        keep->y0 = target.y0;
        keep->width = count;
        keep->height = target.y1 - target.y0;
        keep->pixels.assign(size_t(count) * size_t(keep->height) * 4, 0);
        keep->rowSpans.assign(size_t(keep->height), RowSpan{});
        keep->opaque = s.opaque;
    }
    thread_local pixels::ScaledRowSampler sampler;
    sampler.start(columns.data(), weights.data(), count);
    // Samples whose four taps are clear are clear, and a clear sample
    // changes nothing under it in every blend but a custom one: each row
    // samples only the columns that read its two source rows' spans.
    const bool skipClear = s.rowSpans && mode != BlendMode::Custom;
    auto spanOf = [&](int64_t row) { return row < 0 || row >= h ? RowSpan{} : s.rowSpans[row]; };
    const bool rising = du >= 0;
    // The columns run one way, so the samples that read columns lo..hi are
    // one run; its ends are looked up per row rather than searched for.
    // runTo[c + 1] is the first sample whose column is at least c (rising)
    // or below c (falling), for c in -1..width.
    thread_local std::vector<int32_t> runTo;
    if (skipClear) {
        runTo.resize(size_t(s.width) + 2);
        int32_t k = 0;
        for (int32_t c = -1; c <= s.width && rising; ++c) {
            while (k < count && columns[size_t(k)] < c) ++k;
            runTo[size_t(c + 1)] = k;
        }
        for (int32_t c = s.width; c >= -1 && !rising; --c) {
            while (k < count && columns[size_t(k)] >= c) ++k;
            runTo[size_t(c + 1)] = k;
        }
    }
    for (int y = target.y0; y < target.y1; ++y) {
        const int64_t v = roundFixed((double(inv.d) * (y + 0.5) + inv.ty - 0.5) * kOne);
        if (v < -kOne + 1 || v > h * kOne - 1) continue;
        int first = 0, end = count;
        if (skipClear) {
            const RowSpan a = spanOf(v >> 16), b = spanOf((v >> 16) + 1);
            const bool hasA = a.first < a.end, hasB = b.first < b.end;
            if (!hasA && !hasB) continue;
            const int32_t lo = std::min(hasA ? a.first : b.first, hasB ? b.first : a.first) - 1;
            const int32_t hi = std::max(hasA ? a.end : b.end, hasB ? b.end : a.end) - 1;
            // Sample k reads columns column[k] and column[k] + 1: it
            // touches the spans when lo <= column[k] <= hi.
            if (rising) {
                first = runTo[size_t(lo + 1)];
                end = runTo[size_t(hi + 2)];
            } else {
                first = runTo[size_t(hi + 2)];
                end = runTo[size_t(lo + 1)];
            }
            if (first >= end) continue;
        }
        const uint8_t* top = s.pixels + ptrdiff_t(v >> 16) * s.stride;
        sampler.sampleRow(buffer.data(), top, s.stride, unsigned((v >> 10) & 63), first, end);
        if (keep) {
            const size_t row = size_t(y - target.y0);
            std::memcpy(keep->pixels.data() + (row * size_t(count) + size_t(first)) * 4, buffer.data() + first,
                        size_t(end - first) * 4);
            keep->rowSpans[row] = {first, end};
            // Samples with a tap in the clear frame are see-through.
            for (int k = first; k < end && keep->opaque; ++k) keep->opaque = buffer[size_t(k)] >> 24 == 255;
            continue;
        }
        uint8_t* d = surface.pixels + size_t(y) * surface.stride + size_t(from + first) * 4;
        compositeSpan(d, reinterpret_cast<const uint8_t*>(buffer.data() + first), end - first, mod, mode, quad.blend);
    }
}

// Where one destination row of a turned quad samples the picture: pixels
// [from, to) touch it, [innerFrom, innerTo) have all four taps inside.
struct RowPlan {
    int y, from, innerFrom, innerTo, to;
    int64_t u0, v0;  // sample position of pixel (target.x0, y), 16.16
};

// Columns per strip when drawing turned quads (see transformed()).
constexpr int kStripWidth = 64;

void transformed(const SurfaceView& surface, const PixelRect& area, const QuadDraw& quad, BlendMode mode) {
    const SourceView& s = quad.source;
    const AffineTransform& m = quad.toSurface;
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-9f) || !std::isfinite(det)) return;  // squashed flat: nothing shows
    const AffineTransform inv = m.inverse();

    // Surface pixels the quad can touch: its bounds, one pixel wider for the
    // filter's soft edge.
    const Rect box = m.applyToRect(Rect(0, 0, float(s.width), float(s.height)));
    PixelRect bounds{clampToInt(std::floor(box.getMinX())) - 1, clampToInt(std::floor(box.getMinY())) - 1,
                     clampToInt(std::ceil(box.getMaxX())) + 1, clampToInt(std::ceil(box.getMaxY())) + 1};
    const PixelRect target = area.intersect(bounds);
    if (target.empty()) return;
    const pixels::Modulate mod = pixels::modulateFor(quad.tint, quad.opacity);
    if (pixmanWins(mode)) {
        pixmanComposite(surface, target, quad, mode, &inv, 0, 0);
        return;
    }

    const int64_t du = roundFixed(double(inv.a) * kOne);
    const int64_t dv = roundFixed(double(inv.b) * kOne);
    const int64_t w = s.width, h = s.height;
    std::vector<uint32_t>& buffer = rowBuffer(target.x1 - target.x0);
    const auto* samples = reinterpret_cast<const uint8_t*>(buffer.data());
    // Scaled but not turned: the columns that sample inside the picture
    // are the same on every row, so they are worked out once.
    const bool axisAligned = inv.b == 0 && inv.c == 0;
    int64_t colFrom = target.x0, colTo = target.x1, colInnerFrom = target.x0, colInnerTo = target.x1;
    if (axisAligned) {
        const int64_t u0 = roundFixed((double(inv.a) * (target.x0 + 0.5) + inv.tx - 0.5) * kOne);
        keepWhere(u0, du, -kOne + 1, w * kOne - 1, target.x0, colFrom, colTo);
        keepWhere(u0, du, 0, (w - 1) * kOne - 1, target.x0, colInnerFrom, colInnerTo);
        if (s.clearBorder) colInnerFrom = colFrom, colInnerTo = colTo;
        colInnerFrom = std::clamp(colInnerFrom, colFrom, colTo);
        colInnerTo = std::clamp(colInnerTo, colInnerFrom, colTo);
        if (colFrom >= colTo) return;
    }
    if (axisAligned && s.clearBorder) {
        scaledRows(surface, target, quad, mode, mod, inv, colFrom, colTo, u0Plan(inv, target), du);
        return;
    }
    // Plan every row first: where its samples touch the picture at all,
    // and where all four taps are inside (or in the clear frame).
    thread_local std::vector<RowPlan> plans;
    plans.clear();
    for (int y = target.y0; y < target.y1; ++y) {
        // Texel-index coordinates of the centre of pixel (target.x0, y).
        const double cx = target.x0 + 0.5, cy = y + 0.5;
        RowPlan r;
        r.y = y;
        r.u0 = roundFixed((double(inv.a) * cx + double(inv.c) * cy + inv.tx - 0.5) * kOne);
        r.v0 = roundFixed((double(inv.b) * cx + double(inv.d) * cy + inv.ty - 0.5) * kOne);
        int64_t from = target.x0, to = target.x1, innerFrom, innerTo;
        if (axisAligned) {
            if (r.v0 < -kOne + 1 || r.v0 > h * kOne - 1) continue;
            from = colFrom;
            to = colTo;
            const bool innerRow = s.clearBorder || (r.v0 >= 0 && r.v0 <= (h - 1) * kOne - 1);
            innerFrom = innerRow ? colInnerFrom : to;
            innerTo = innerRow ? colInnerTo : to;
        } else {
            keepWhere(r.u0, du, -kOne + 1, w * kOne - 1, target.x0, from, to);
            keepWhere(r.v0, dv, -kOne + 1, h * kOne - 1, target.x0, from, to);
            if (from >= to) continue;
            innerFrom = from;
            innerTo = to;
            if (!s.clearBorder) {
                keepWhere(r.u0, du, 0, (w - 1) * kOne - 1, target.x0, innerFrom, innerTo);
                keepWhere(r.v0, dv, 0, (h - 1) * kOne - 1, target.x0, innerFrom, innerTo);
            }
            if (innerFrom >= innerTo) innerFrom = innerTo = to;
        }
        r.from = int(from);
        r.innerFrom = int(innerFrom);
        r.innerTo = int(innerTo);
        r.to = int(to);
        plans.push_back(r);
    }

    // Then draw in strips of columns, all rows of one strip before the
    // next: a turned picture is read along slanted lines, and a strip keeps
    // the texels that neighbouring rows share in the nearest cache.
    for (int strip = target.x0; strip < target.x1; strip += kStripWidth) {
        const int stripEnd = std::min(target.x1, strip + kStripWidth);
        for (const RowPlan& r : plans) {
            const int from = std::max(r.from, strip), to = std::min(r.to, stripEnd);
            if (from >= to) continue;
            const int innerFrom = std::clamp(r.innerFrom, from, to), innerTo = std::clamp(r.innerTo, innerFrom, to);
            auto at = [&](int64_t x, int64_t base, int64_t step) { return int32_t(base + (x - target.x0) * step); };
            uint32_t* out = buffer.data();
            const int edgeLeft = innerFrom - from, inner = innerTo - innerFrom, edgeRight = to - innerTo;
            pixels::sampleBilinearEdge(out, s, at(from, r.u0, du), at(from, r.v0, dv), int32_t(du), int32_t(dv),
                                       edgeLeft);
            pixels::sampleBilinearInner(out + edgeLeft, s, at(innerFrom, r.u0, du), at(innerFrom, r.v0, dv),
                                        int32_t(du), int32_t(dv), inner);
            pixels::sampleBilinearEdge(out + edgeLeft + inner, s, at(innerTo, r.u0, du), at(innerTo, r.v0, dv),
                                       int32_t(du), int32_t(dv), edgeRight);
            uint8_t* d = surface.pixels + size_t(r.y) * surface.stride + size_t(from) * 4;
            compositeSpan(d, samples, to - from, mod, mode, quad.blend);
        }
    }
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.empty()) return {};
    return r;
}

PaddedPicture PaddedPicture::from(const SourceView& s) {
    PaddedPicture p;
    const int w = std::max(0, s.width), h = std::max(0, s.height);
    const int stride = (w + 2) * 4;
    p.pixels.assign(size_t(stride) * (h + 2), 0);
    p.rowSpans.assign(size_t(h), RowSpan{});
    for (int y = 0; y < h && s.pixels; ++y) {
        const uint8_t* row = s.pixels + size_t(y) * s.stride;
        std::memcpy(p.pixels.data() + size_t(y + 1) * stride + 4, row, size_t(w) * 4);
        auto clear = [&](int x) {
            uint32_t t;
            std::memcpy(&t, row + size_t(x) * 4, 4);
            return t == 0;
        };
        int first = 0, end = w;
        while (first < end && clear(first)) ++first;
        while (end > first && clear(end - 1)) --end;
        p.rowSpans[size_t(y)] = {first, end};
    }
    p.view = {p.pixels.data() + stride + 4, w, h, stride, s.opaque, true, p.rowSpans.data()};
    return p;
}

SourceView SourceView::sub(const PixelRect& r) const {
    const PixelRect c = r.intersect({0, 0, width, height});
    SourceView v = *this;
    // Inside a smaller part, the neighbouring texels are picture, not clear.
    const bool whole = c == PixelRect{0, 0, width, height};
    v.clearBorder = clearBorder && whole;
    if (!whole) v.rowSpans = nullptr;
    v.pixels = pixels ? pixels + size_t(c.y0) * stride + size_t(c.x0) * 4 : nullptr;
    v.width = c.x1 - c.x0;
    v.height = c.y1 - c.y0;
    return v;
}

BlendMode classifyBlend(const BlendFunc& f) {
    const bool srcOne = f.src == BlendFactor::One || f.src == BlendFactor::SrcAlpha;
    if (srcOne && f.dst == BlendFactor::OneMinusSrcAlpha) return BlendMode::Normal;
    if (srcOne && f.dst == BlendFactor::One) return BlendMode::Additive;
    if (f.src == BlendFactor::Zero && f.dst == BlendFactor::OneMinusSrcAlpha) return BlendMode::Erase;
    return BlendMode::Custom;
}

void setCompositorPath(CompositorPath path) { gPath = path; }
CompositorPath compositorPath() { return gPath; }

std::string describeCompositorPath() {
    // The instruction set the row kernels dispatch to here ("AVX2", "NEON", "scalar").
    const std::string kernels = std::string(pixels::vectorTargetName()) + " row kernels";
    switch (gPath) {
        case CompositorPath::OwnLoopsOnly: return std::string("software, ") + kernels + " only";
        case CompositorPath::PixmanOnly: return "software, pixman only";
        case CompositorPath::Auto: break;
    }
    return std::string("software, ") + kernels + " and pixman";
}

Color4B premultiply(Color4B c) {
    return {uint8_t(pixels::div255(c.r * unsigned(c.a))), uint8_t(pixels::div255(c.g * unsigned(c.a))),
            uint8_t(pixels::div255(c.b * unsigned(c.a))), c.a};
}

void fillRect(const SurfaceView& surface, const PixelRect& clip, Color4B c) {
    const PixelRect r = clip.intersect(surface.bounds());
    if (r.empty() || !surface.pixels) return;
    const uint32_t value = uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
    for (int y = r.y0; y < r.y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(surface.pixels + size_t(y) * surface.stride) + r.x0;
        pixels::fillRow(row, value, r.x1 - r.x0);
    }
}

void drawQuad(const SurfaceView& surface, const PixelRect& clip, const QuadDraw& quad) {
    const PixelRect area = clip.intersect(surface.bounds());
    const SourceView& s = quad.source;
    if (area.empty() || !surface.pixels || !s.pixels || s.width <= 0 || s.height <= 0) return;
    const BlendMode mode = classifyBlend(quad.blend);
    if (quad.opacity == 0 && mode != BlendMode::Custom) return;  // a clear source changes nothing
    const AffineTransform& m = quad.toSurface;
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return;
    if (isIdentityLinear(m)) {
        blit(surface, area, quad, mode, clampToInt(std::floor(m.tx + 0.5)), clampToInt(std::floor(m.ty + 0.5)));
    } else {
        transformed(surface, area, quad, mode);
    }
}

PixelRect opaqueCover(const PixelRect& clip, const QuadDraw& quad) {
    const SourceView& s = quad.source;
    if (clip.empty() || !s.pixels || !s.opaque || s.width <= 0 || s.height <= 0 || quad.opacity != 255) return {};
    const BlendMode mode = classifyBlend(quad.blend);
    if (mode != BlendMode::Normal || pixmanWins(mode)) return {};
    const AffineTransform& m = quad.toSurface;
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return {};
    // A source alpha of 255 stays 255 under any tint, and blending it over
    // anything gives the source: the copy blit() makes, or the sample.
    if (isIdentityLinear(m)) {
        const int ox = clampToInt(std::floor(m.tx + 0.5)), oy = clampToInt(std::floor(m.ty + 0.5));
        return clip.intersect({ox, oy, ox + s.width, oy + s.height});
    }
    // The same positions transformed() samples at, so the same pixels.
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-9f) || !std::isfinite(det)) return {};
    const AffineTransform inv = m.inverse();
    if (inv.b != 0 || inv.c != 0) return {};
    const Rect box = m.applyToRect(Rect(0, 0, float(s.width), float(s.height)));
    const PixelRect bounds{clampToInt(std::floor(box.getMinX())) - 1, clampToInt(std::floor(box.getMinY())) - 1,
                           clampToInt(std::ceil(box.getMaxX())) + 1, clampToInt(std::ceil(box.getMaxY())) + 1};
    const PixelRect target = clip.intersect(bounds);
    if (target.empty()) return {};
    // Columns whose taps, and the one to their right, are inside.
    const int64_t w = s.width, h = s.height;
    int64_t from = target.x0, to = target.x1;
    keepWhere(u0Plan(inv, target), roundFixed(double(inv.a) * kOne), 0, (w - 1) * kOne - 1, target.x0, from, to);
    if (from >= to) return {};
    // Rows the same way: v runs one way down the rows, so the rows inside
    // are one run; the estimate is settled on rows checked one by one.
    auto inside = [&](int y) {
        const int64_t v = roundFixed((double(inv.d) * (y + 0.5) + inv.ty - 0.5) * kOne);
        return v >= 0 && v <= (h - 1) * kOne - 1;
    };
    const double atTop = (0.5 - inv.ty) / inv.d - 0.5, atBottom = (double(h) - 0.5 - inv.ty) / inv.d - 0.5;
    int y0 = std::clamp(clampToInt(std::ceil(std::min(atTop, atBottom))), target.y0, target.y1);
    int y1 = std::clamp(clampToInt(std::floor(std::max(atTop, atBottom))) + 1, y0, target.y1);
    while (y0 < y1 && !inside(y0)) ++y0;
    while (y1 > y0 && !inside(y1 - 1)) --y1;
    if (y0 >= y1) return {};
    return {int(from), y0, int(to), y1};
}

namespace {

// The inverse and the part of `clip` a scaled quad from a framed picture
// samples, as transformed() works them out; false for any other quad.
bool scaledPlan(const PixelRect& clip, const QuadDraw& quad, AffineTransform& inv, PixelRect& target) {
    const SourceView& s = quad.source;
    if (clip.empty() || !s.pixels || s.width <= 0 || s.height <= 0 || !s.clearBorder) return false;
    const BlendMode mode = classifyBlend(quad.blend);
    if (mode == BlendMode::Custom || pixmanWins(mode) || quad.opacity == 0) return false;
    const AffineTransform& m = quad.toSurface;
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty) || isIdentityLinear(m))
        return false;
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-9f) || !std::isfinite(det)) return false;
    inv = m.inverse();
    if (inv.b != 0 || inv.c != 0) return false;
    const Rect box = m.applyToRect(Rect(0, 0, float(s.width), float(s.height)));
    const PixelRect bounds{clampToInt(std::floor(box.getMinX())) - 1, clampToInt(std::floor(box.getMinY())) - 1,
                           clampToInt(std::ceil(box.getMaxX())) + 1, clampToInt(std::ceil(box.getMaxY())) + 1};
    target = clip.intersect(bounds);
    return !target.empty();
}

}  // namespace

bool samplesAsRows(const PixelRect& clip, const QuadDraw& quad) {
    AffineTransform inv;
    PixelRect target;
    return scaledPlan(clip, quad, inv, target);
}

void sampleQuad(const PixelRect& clip, const QuadDraw& quad, SampledQuad& out) {
    out = SampledQuad{};
    AffineTransform inv;
    PixelRect target;
    if (!scaledPlan(clip, quad, inv, target)) return;
    const int64_t du = roundFixed(double(inv.a) * kOne);
    int64_t from = target.x0, to = target.x1;
    keepWhere(u0Plan(inv, target), du, -kOne + 1, int64_t(quad.source.width) * kOne - 1, target.x0, from, to);
    if (from >= to) return;
    scaledRows({}, target, quad, classifyBlend(quad.blend), {}, inv, from, to, u0Plan(inv, target), du, &out);
}

QuadDraw SampledQuad::asQuad(const QuadDraw& sampled) const {
    QuadDraw q = sampled;
    q.source = {pixels.data(), width, height, width * 4, opaque, false, rowSpans.data()};
    q.toSurface = AffineTransform::translation(float(x0), float(y0));
    return q;
}

void drawQuads(const SurfaceView& surface, const PixelRect& clip, const QuadDraw* quads, size_t count) {
    for (size_t i = 0; i < count; ++i) drawQuad(surface, clip, quads[i]);
}

}  // namespace engine
