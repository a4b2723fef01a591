// The row kernels one by one: every vector target against the scalar
// version, at every row length up to a few vectors past the widest target
// (so each tail and overlap case runs), with guard pixels around each row
// that must not move.
#include "engine/render/PixelKernels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/render/KernelTargets.h"

using namespace engine;
using namespace engine::pixels;

namespace {

constexpr int kLongestRow = 70;  // pixels: past four vectors of sixteen, the widest target
constexpr int kGuard = 16;       // pixels of canary on each side of a row

// Premultiplied noise with the cases the kernels treat apart: clear,
// opaque, and colour without alpha (additive glows).
std::vector<uint8_t> noiseRow(int pixels, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> row(size_t(pixels) * 4);
    for (int i = 0; i < pixels; ++i) {
        uint8_t* p = row.data() + size_t(i) * 4;
        const unsigned kind = rng() % 6;
        const uint8_t a = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(rng() % 256);
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(kind == 5 ? rng() % 256 : rng() % (a + 1u));
        p[3] = kind == 5 ? 0 : a;
    }
    // Runs of one kind, so whole vectors take the skip and copy shortcuts.
    for (int i = 20; i < 40 && i < pixels; ++i) row[size_t(i) * 4 + 3] = 255;
    for (int i = 44; i < 62 && i < pixels; ++i)
        for (int c = 0; c < 4; ++c) row[size_t(i) * 4 + c] = 0;
    return row;
}

}  // namespace

TEST(PixelKernels, CompositeRowsMatchTheScalarKernelAtEveryLength) {
    const std::vector<uint8_t> src = noiseRow(kLongestRow, 1);
    const std::vector<uint8_t> background = noiseRow(kLongestRow + 2 * kGuard, 2);
    const Modulate mods[] = {
        {}, modulateFor({255, 255, 255}, 128), modulateFor({40, 200, 255}, 255), modulateFor({0, 90, 10}, 7)};
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive, BlendMode::Erase})
        for (const Modulate& mod : mods)
            for (int count = 0; count <= kLongestRow; ++count) {
                std::vector<uint8_t> want = background;
                compositeRowScalar(want.data() + kGuard * 4, src.data(), count, mod, mode);
                onEveryKernelTarget([&](const std::string& target) {
                    std::vector<uint8_t> got = background;
                    compositeRow(got.data() + kGuard * 4, src.data(), count, mod, mode);
                    ASSERT_EQ(got, want) << target << " mode " << int(mode) << " count " << count << " opacity "
                                         << int(mod.a);
                });
            }
}

TEST(PixelKernels, BilinearSamplesMatchTheScalarKernel) {
    constexpr int kW = 48, kH = 40;
    const std::vector<uint8_t> pixels = noiseRow(kW * kH, 3);
    const SourceView src{pixels.data(), kW, kH, kW * 4};
    std::mt19937 rng(4);
    for (int i = 0; i < 200; ++i) {
        const int count = 1 + int(rng() % kLongestRow);
        // Steps in any direction (turned, shrunk, enlarged); start and end
        // both keep all four taps inside the picture.
        const double angle = (rng() % 3600) / 10.0 * 3.14159265 / 180, scale = 0.05 + (rng() % 100) / 200.0;
        const auto du = int32_t(std::cos(angle) * scale * 65536), dv = int32_t(std::sin(angle) * scale * 65536);
        const int64_t spanU = int64_t(du) * (count - 1), spanV = int64_t(dv) * (count - 1);
        const int64_t limitU = int64_t(kW - 1) * 65536 - 1, limitV = int64_t(kH - 1) * 65536 - 1;
        const int64_t loU = std::max<int64_t>(0, -spanU), hiU = std::min(limitU, limitU - spanU);
        const int64_t loV = std::max<int64_t>(0, -spanV), hiV = std::min(limitV, limitV - spanV);
        if (loU > hiU || loV > hiV) continue;
        const auto u = int32_t(loU + int64_t(rng() % uint32_t(hiU - loU + 1)));
        const auto v = int32_t(loV + int64_t(rng() % uint32_t(hiV - loV + 1)));
        std::vector<uint32_t> want(kLongestRow + kGuard, 0xA5A5A5A5u);
        sampleBilinearInnerScalar(want.data(), src, u, v, du, dv, count);
        onEveryKernelTarget([&](const std::string& target) {
            std::vector<uint32_t> got(kLongestRow + kGuard, 0xA5A5A5A5u);
            sampleBilinearInner(got.data(), src, u, v, du, dv, count);
            ASSERT_EQ(got, want) << target << " case " << i << " count " << count;
        });
    }
}

TEST(PixelKernels, ScaledRowsMatchTheScalarKernel) {
    constexpr int kW = 60;
    const std::vector<uint8_t> rows = noiseRow((kW + 2) * 2, 5);
    const uint8_t* top = rows.data() + 4;  // a texel of frame on the left
    std::mt19937 rng(6);
    for (int i = 0; i < 120; ++i) {
        const int count = 1 + int(rng() % kLongestRow);
        // Enlarged, shrunk or flipped: columns step evenly through the row,
        // from -1 (the frame) up to the last texel.
        const bool flipped = i % 3 == 0;
        const int64_t span = int64_t(kW) * 65536 - 1;
        const int64_t step = span / std::max(1, count - 1) * int64_t(1 + rng() % 100) / 100;
        std::vector<int32_t> column(static_cast<size_t>(count));  // exactly count: ASan sees a read past it
        std::vector<uint8_t> weight(column.size());
        for (size_t k = 0; k < column.size(); ++k) {
            const int64_t at = int64_t(k) * step;
            const int64_t u = flipped ? span - 65536 - at : at - 65536 + 1;
            column[k] = int32_t(u >> 16);
            weight[k] = uint8_t((u >> 10) & 63);
        }
        const unsigned wy = unsigned(rng() % 64);
        std::vector<uint32_t> want(kLongestRow + kGuard, 0x5A5A5A5Au);
        sampleScaledRowScalar(want.data(), top, (kW + 2) * 4, column.data(), weight.data(), wy, count);
        onEveryKernelTarget([&](const std::string& target) {
            std::vector<uint32_t> got(kLongestRow + kGuard, 0x5A5A5A5Au);
            sampleScaledRow(got.data(), top, (kW + 2) * 4, column.data(), weight.data(), wy, count);
            ASSERT_EQ(got, want) << target << " case " << i << " count " << count;
        });
    }
}

// The source column and blend weight of each of `count` output pixels that
// enlarge a row of `width` texels, from half a texel before its start.
struct ScaledColumns {
    std::vector<int32_t> column;
    std::vector<uint8_t> weight;
};
static ScaledColumns enlargedColumns(int width, int count) {
    ScaledColumns c{std::vector<int32_t>(size_t(count)), std::vector<uint8_t>(size_t(count))};
    for (size_t k = 0; k < size_t(count); ++k) {
        const int64_t u = int64_t(k) * (int64_t(width) * 65536 - 1) / count - 65536 + 1;
        c.column[k] = int32_t(u >> 16);
        c.weight[k] = uint8_t((u >> 10) & 63);
    }
    return c;
}

// A picture's rows one after another, as an enlarged, shrunk or upside-down
// picture reads them: the same source row again, the next, one further on,
// back up. Rows blended across are kept between output rows; each output
// row must still be the scalar kernel's.
TEST(PixelKernels, ScaledRowsInSequenceMatchTheScalarKernel) {
    constexpr int kW = 53, kH = 9;
    const int stride = (kW + 2) * 4;
    const std::vector<uint8_t> picture = noiseRow((kW + 2) * kH, 8);
    const int count = 67;
    const ScaledColumns columns = enlargedColumns(kW, count);
    const std::vector<int32_t>& column = columns.column;
    const std::vector<uint8_t>& weight = columns.weight;
    const int rows[] = {7, 0, 0, 1, 2, 2, 4, 7, 6, 5, 5, 3, 0, 7};
    // One sampler throughout: a row kept for one instruction set must not
    // be read back by another (each lays kept rows out its own way).
    ScaledRowSampler sampler;
    sampler.start(column.data(), weight.data(), count);
    onEveryKernelTarget([&](const std::string& target) {
        for (size_t r = 0; r < std::size(rows); ++r) {
            const uint8_t* top = picture.data() + size_t(rows[r]) * stride + 4;
            const unsigned wy = unsigned(r * 13 % 64);
            std::vector<uint32_t> want(static_cast<size_t>(count)), got(want.size());
            sampleScaledRowScalar(want.data(), top, stride, column.data(), weight.data(), wy, count);
            sampler.sampleRow(got.data(), top, stride, wy);
            ASSERT_EQ(got, want) << target << " row " << r << " (source row " << rows[r] << ")";
        }
    });
}

// The same with only part of each row asked for, a different part each
// time: a kept row blended across over some columns is widened for the
// next, and what comes back covers the part asked for.
TEST(PixelKernels, PartsOfScaledRowsMatchTheScalarKernel) {
    constexpr int kW = 53, kH = 9;
    const int stride = (kW + 2) * 4;
    const std::vector<uint8_t> picture = noiseRow((kW + 2) * kH, 9);
    const int count = 67;
    const ScaledColumns columns = enlargedColumns(kW, count);
    const std::vector<int32_t>& column = columns.column;
    const std::vector<uint8_t>& weight = columns.weight;
    ScaledRowSampler sampler;
    sampler.start(column.data(), weight.data(), count);
    std::mt19937 rng(10);
    onEveryKernelTarget([&](const std::string& target) {
        for (int r = 0; r < 60; ++r) {
            const int row = r / 3 % (kH - 1);  // each source row three times, with other parts
            const uint8_t* top = picture.data() + size_t(row) * stride + 4;
            const unsigned wy = unsigned(rng() % 64);
            const int askedFrom = int(rng() % count), askedTo = askedFrom + 1 + int(rng() % (count - askedFrom));
            std::vector<uint32_t> want(static_cast<size_t>(count)), got(want.size());
            sampleScaledRowScalar(want.data(), top, stride, column.data(), weight.data(), wy, count);
            int from = askedFrom, to = askedTo;
            sampler.sampleRow(got.data(), top, stride, wy, from, to);
            ASSERT_LE(from, askedFrom) << target;
            ASSERT_GE(to, askedTo) << target;
            ASSERT_LE(to, count) << target;
            for (int k = from; k < to; ++k)
                ASSERT_EQ(got[size_t(k)], want[size_t(k)])
                    << target << " row " << r << " sample " << k << " of " << askedFrom << ".." << askedTo;
        }
    });
}

TEST(PixelKernels, ClearsAndCopiesTouchExactlyTheirRow) {
    const std::vector<uint8_t> src = noiseRow(kLongestRow, 7);
    onEveryKernelTarget([&](const std::string& target) {
        for (int count = 0; count <= kLongestRow; ++count) {
            std::vector<uint32_t> row(kLongestRow + 2 * kGuard, 7);
            fillRow(row.data() + kGuard, 0x80402010u, count);
            for (int i = 0; i < int(row.size()); ++i)
                ASSERT_EQ(row[i], i >= kGuard && i < kGuard + count ? 0x80402010u : 7u) << target << " " << count;
            std::vector<uint8_t> copy(size_t(kLongestRow + 2 * kGuard) * 4, 9);
            copyRow(copy.data() + kGuard * 4, src.data(), count);
            for (int i = 0; i < int(copy.size()); ++i) {
                const int px = i / 4 - kGuard;
                ASSERT_EQ(copy[i], px >= 0 && px < count ? src[size_t(px) * 4 + i % 4] : 9) << target << " " << count;
            }
        }
    });
}

TEST(PixelKernels, TheBestTargetIsChosenAndPinsTakeEffect) {
    const std::vector<VectorTarget> targets = vectorTargets();
    if (targets.empty()) GTEST_SKIP() << "no vector instruction set on this CPU";
    std::string names;
    for (const VectorTarget& t : targets) names += std::string(" ") + t.name;
    std::printf("vector targets here:%s\n", names.c_str());
    EXPECT_STREQ(vectorTargetName(), targets.front().name);
    for (const VectorTarget& t : targets) {
        useVectorTarget(t.id);
        EXPECT_STREQ(vectorTargetName(), t.name);
    }
    useVectorTarget(0);
    EXPECT_STREQ(vectorTargetName(), targets.front().name);
    setVectorKernelsEnabled(false);
    EXPECT_STREQ(vectorTargetName(), "scalar");
    setVectorKernelsEnabled(true);
}
