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
void sampleBilinearInner(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv, int count);
// Edge: taps outside the source read as transparent.
void sampleBilinearEdge(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv, int count);

// Rows of a scaled (not turned) picture: every sample of the row reads
// source rows `top` and `top + stride` with vertical weight wy (0..63);
// column k reads texels column[k] and column[k] + 1 with horizontal weight
// weight[k] (0..63). Taps may lie in a clear frame around the picture.
// Both tables have `count` entries.
void sampleScaledRow(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                     unsigned wy, int count);

// The rows of one scaled picture, one after another, with the samples
// sampleScaledRow gives. Each source row is blended across once and kept
// while the next output rows read it again (an enlarged picture reads every
// source row for several output rows); each output row then blends two of
// them down. One per thread; the tables must outlive the rows drawn.
namespace simd {
struct Kernels;
}

class ScaledRowSampler {
public:
    // A new picture, or new columns and weights (`count` of each).
    void start(const int32_t* column, const uint8_t* weight, int count);
    // Output samples from source rows `top` and `top + stride`.
    void sampleRow(uint32_t* out, const uint8_t* top, int stride, unsigned wy) {
        int from = 0, to = count_;
        sampleRow(out, top, stride, wy, from, to);
    }
    // Only samples [from, to) (within 0..count), widened to whole vectors
    // of samples: on return [from, to) is what `out` holds. A row is
    // blended across only where it is asked for.
    void sampleRow(uint32_t* out, const uint8_t* top, int stride, unsigned wy, int& from, int& to);

private:
    struct Kept {
        const uint8_t* row = nullptr;
        int groupFrom = 0, groupTo = 0;  // the groups of samples blended across so far
        std::vector<uint32_t> words;
    };
    const uint32_t* across(const uint8_t* row, const uint8_t* keep, int groupFrom, int groupTo);
    void blendGroups(Kept& k, int groupFrom, int groupTo);

    const int32_t* column_ = nullptr;
    const uint8_t* weight_ = nullptr;
    int count_ = 0;
    // The vector kernels of this picture's rows (none: the scalar ones);
    // kept rows are laid out their way.
    const simd::Kernels* kernels_ = nullptr;
    int group_ = 1;     // samples per group: one vector of the target's
    size_t words_ = 0;  // words of a kept row
    std::vector<uint32_t> plan_;
    bool planned_ = false;
    Kept kept_[2];
};

// Clears and copies of `count` pixels.
void fillRow(uint32_t* row, uint32_t value, int count);
void copyRow(uint8_t* dst, const uint8_t* src, int count);

// Scalar versions: the reference the vector ones are held to.
void compositeRowScalar(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode);
void sampleBilinearInnerScalar(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                               int count);
void sampleScaledRowScalar(uint32_t* out, const uint8_t* top, int stride, const int32_t* column, const uint8_t* weight,
                           unsigned wy, int count);
// The two steps of a scaled row, one sample per group: across[2k] holds
// sample k's red and blue blended across (not rounded, 16 bits each),
// across[2k + 1] its green and alpha.
void blendAcrossScalar(uint32_t* across, const uint8_t* row, const int32_t* column, const uint8_t* weight, int count);
void blendDownScalar(uint32_t* out, const uint32_t* top, const uint32_t* bottom, unsigned wy, int count);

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

// The vector versions behind the dispatch above (PixelKernelsSimd.cpp),
// one table per instruction set. The table in use is looked up once and
// kept, so a row's kernels cost one indirect call each rather than a
// lookup of the chosen instruction set per call (small particles draw
// thousands of short rows a frame).
namespace simd {
struct Kernels {
    int64_t target;  // the Highway target they were compiled for
    void (*compositeRow)(uint8_t* dst, const uint8_t* src, int count, Modulate mod, BlendMode mode);
    void (*sampleBilinearInner)(uint32_t* out, const SourceView& src, int32_t u, int32_t v, int32_t du, int32_t dv,
                                int count);
    // Scaled rows in two steps, rows blended across kept in groups of one
    // vector of samples (acrossWords(count) words a row). A plan
    // (planWords(count) words, made by planAcross from the columns and
    // weights) holds what every row's blend across shares; blendAcross
    // fills groups [groupFrom, groupTo) of a row from it (the scalar target
    // reads the columns and weights instead, a group being one sample).
    int (*acrossWords)(int count);
    int (*planWords)(int count);
    void (*planAcross)(uint32_t* plan, const int32_t* column, const uint8_t* weight, int count);
    void (*blendAcross)(uint32_t* across, const uint8_t* row, const uint32_t* plan, const int32_t* column,
                        const uint8_t* weight, int groupFrom, int groupTo, int count);
    void (*blendDown)(uint32_t* out, const uint32_t* top, const uint32_t* bottom, unsigned wy, int count);
    void (*fillRow)(uint32_t* row, uint32_t value, int count);
    void (*copyRow)(uint8_t* dst, const uint8_t* src, int count);
};
// The best the CPU runs, or the one pinned by useVectorTarget().
const Kernels& kernels();
// Looks the table up again at the next call (after a pin).
void forgetKernels();
}  // namespace simd

}  // namespace engine::pixels
