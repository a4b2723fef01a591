// Drawing textured quads into an RGBA8 premultiplied surface. This is the
// pixel core under the renderer and render targets: it knows pictures,
// transforms and blend functions, but nothing of nodes.
//
// Pixel spaces here are y-down, origin at the top-left corner of the
// surface or picture, one unit per pixel; the renderer turns engine space
// (y up) into this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// Half-open integer rectangle [x0, x1) x [y0, y1) in pixels.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A writable surface the caller owns; stride in bytes.
struct SurfaceView {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    PixelRect bounds() const { return {0, 0, width, height}; }
};

// Columns [first, end) of a picture's row: every texel outside them is
// clear (all four bytes zero). Empty when first >= end.
struct RowSpan {
    int32_t first = 0, end = 0;
};

// A picture to draw from, already cut to the part that shows (a sprite
// frame's rectangle, a progress bar's window). `opaque` lets blits skip
// blending when every pixel has alpha 255.
struct SourceView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool opaque = false;
    // One transparent texel around the picture is readable memory, so the
    // filter needs no bounds checks at the edges (see PaddedPicture).
    bool clearBorder = false;
    // Where each row's texels are not clear, one per row, if known: scaled
    // rows then sample only there (a cut-out picture's clear surroundings
    // change nothing under them). Dropped by sub() for a part.
    const RowSpan* rowSpans = nullptr;
    SourceView sub(const PixelRect& r) const;  // r is clamped to the picture
};

// A copy of a picture inside a one-texel transparent frame: the form a
// picture takes when it is drawn turned or scaled, so that filtering its
// edges runs in the fast loop.
struct PaddedPicture {
    std::vector<uint8_t> pixels;
    std::vector<RowSpan> rowSpans;
    SourceView view;  // the picture itself, with clearBorder set and its rows' spans
    static PaddedPicture from(const SourceView& source);
};

enum class BlendMode : uint8_t {
    Normal,    // premultiplied over: one, one-minus-source-alpha
    Additive,  // one, one (saturating)
    Erase,     // zero, one-minus-source-alpha: removes colour and alpha
    Custom     // any other pair of factors, done per pixel
};

// Our pictures are stored premultiplied, so a source factor of "source
// alpha" (written for straight-alpha pictures) means the same as "one".
BlendMode classifyBlend(const BlendFunc& f);

struct QuadDraw {
    SourceView source;
    // Maps source pixel coordinates to surface pixel coordinates.
    AffineTransform toSurface;
    uint8_t opacity = 255;
    // Multiplies each colour channel: (255, 255, 255) leaves the picture as is.
    Color3B tint;
    BlendFunc blend = BlendFunc::normal();
};

// How quads are composited; Auto picks the fastest measured path for each
// case. The other two exist for benchmarks and cross-checks.
enum class CompositorPath : uint8_t { Auto, OwnLoopsOnly, PixmanOnly };
void setCompositorPath(CompositorPath path);
CompositorPath compositorPath();
// The path in use on this machine in words ("software, AVX2 row kernels
// and pixman"), for --version and bug reports.
std::string describeCompositorPath();

// Draws one quad, touching only pixels inside `clip` (itself clipped to the
// surface). A quad whose linear part is the identity is placed on whole
// pixels and copied without filtering; any other is sampled bilinearly
// with transparent texels outside the source, which softens its edges.
void drawQuad(const SurfaceView& surface, const PixelRect& clip, const QuadDraw& quad);

// The pixels inside `clip` that drawQuad sets to the same values whatever
// lies under them: an opaque picture drawn plainly at full opacity (any
// tint), copied on whole pixels or scaled without turning, where all four
// filter taps fall inside the picture. Empty when there are none (turned,
// faded, see-through, other blends). The renderer skips what it hides.
PixelRect opaqueCover(const PixelRect& clip, const QuadDraw& quad);

// A scaled quad's samples in a picture of their own, placed on whole
// pixels: drawn there with the quad's opacity, tint and blend, it sets the
// pixels the quad sets (a picture that stays where it is can be sampled
// once and drawn so in later frames).
struct SampledQuad {
    std::vector<uint8_t> pixels;  // clear where nothing is sampled
    std::vector<RowSpan> rowSpans;
    int x0 = 0, y0 = 0, width = 0, height = 0;
    bool opaque = false;  // every sample in the rows' spans has alpha 255: drawn plainly, a copy
    // The quad to draw in the sampled one's place.
    QuadDraw asQuad(const QuadDraw& sampled) const;
};
// Whether drawQuad draws `quad` in `clip` from a framed picture, scaled but
// not turned, in a blend other than a custom one: what sampleQuad takes.
bool samplesAsRows(const PixelRect& clip, const QuadDraw& quad);
// Samples such a quad over `clip` into `out`.
void sampleQuad(const PixelRect& clip, const QuadDraw& quad, SampledQuad& out);

// Draws quads in order. (The renderer draws a frame by bands of rows that
// fit a core's cache, each band only the quads over it: at a phone's
// pixels the memory traffic saved outweighs the set-up of each quad again
// in each band.)
void drawQuads(const SurfaceView& surface, const PixelRect& clip, const QuadDraw* quads, size_t count);

// Sets every pixel inside `clip` to the premultiplied colour.
void fillRect(const SurfaceView& surface, const PixelRect& clip, Color4B premultiplied);

// Premultiplies a straight colour, rounded.
Color4B premultiply(Color4B straight);

}  // namespace engine
