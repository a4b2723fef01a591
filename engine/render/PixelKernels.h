// Row kernels behind the compositor (internal to engine/render). Each has a
// plain scalar version and a vector version compiled for every instruction
// set the build targets, picked at run time by what the CPU has (SSE4,
// AVX2, AVX-512 on x86-64; NEON on arm64); all give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Compositor.h"

namespace engine::pixels {

// Per-channel multiplier applied to a premultiplied source pixel before
// blending: colour channels get tint * opacity, alpha gets opacity.
struct Modulate {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool identity() const { return (r & g & b & a) == 255; }
};
Modulate modulateFor(Color3B tint, uint8_t opacity);

// Rounded x / 255 for x in 0..65025.
inline unsigned div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// dst[i] = blend(src[i] * mod, dst[i]) for `count` pixels; mode is not Custom.
void compositeRow(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode);
// The same for any pair of blend factors, one pixel at a time.
void compositeRowCustom(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendFunc func);

// Bilinear samples along a row. Coordinates are 16.16 fixed point in texel
// index space (texel centres at whole numbers); pixel k samples at
// (u + k * du, v + k * dv).
// Inner: every sample keeps all four taps inside the source
// (0 <= u < (width - 1) << 16, the same for v).
void sampleBilinearInner(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                         int count);
// Edge: taps outside the source read as transparent.
void sampleBilinearEdge(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                        int count);

// Rows of a scaled (not turned) picture: every sample of the row reads
// source rows `top` and `top + stride` with vertical weight wy (0..63);
// column k reads texels column[k] and column[k] + 1 with horizontal weight
// weight[k] (0..63). Taps may lie in a clear frame around the picture.
// Both tables have `count` entries.
void sampleScaledRow(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                     unsigned wy, int count);

// Clears and copies of `count` pixels.
void fillRow(uint32_t* row, uint32_t value, int count);
void copyRow(uint8_t* dst, const uint8_t* src, int count);

// Scalar versions: the reference the vector ones are held to.
void compositeRowScalar(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode);
void sampleBilinearInnerScalar(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du,
                               int32_t dv, int count);
void sampleScaledRowScalar(uint32_t* out, const uint8_t* top, int stride, const int32_t* column,
                           const uint8_t* weight, unsigned wy, int count);

// An instruction set the vector kernels were compiled for.
struct VectorTarget {
    int64_t id;        // a Highway target bit
    const char* name;  // "AVX2", "SSE4", "NEON", ...
};
// Those this CPU runs, best first (none on a CPU below SSE4 or NEON: the
// scalar kernels run there).
std::vector<VectorTarget> vectorTargets();
// Pins the vector kernels to one of vectorTargets() (benchmarks and tests);
// 0 goes back to the best the CPU has.
void useVectorTarget(int64_t id);
// Off: every kernel runs its scalar version (tests compare against it).
void setVectorKernelsEnabled(bool on);
bool usingVectorKernels();
// The instruction set in use now, or "scalar".
const char* vectorTargetName();

// The vector versions behind the dispatch above (PixelKernelsSimd.cpp).
namespace simd {
void compositeRow(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode);
void sampleBilinearInner(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                         int count);
void sampleScaledRow(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                     unsigned wy, int count);
void fillRow(uint32_t* row, uint32_t value, int count);
void copyRow(uint8_t* dst, const uint8_t* src, int count);
int64_t currentTarget();
}  // namespace simd

}  // namespace engine::pixels
