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
    SourceView sub(const PixelRect& r) const;  // r is clamped to the picture
};

// A copy of a picture inside a one-texel transparent frame: the form a
// picture takes when it is drawn turned or scaled, so that filtering its
// edges runs in the fast loop.
struct PaddedPicture {
    std::vector<uint8_t> pixels;
    SourceView view;  // the picture itself, with clearBorder set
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
