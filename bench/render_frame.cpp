// A typical activity frame drawn three ways in one run: our compositor,
// pixman alone, and cairo; translation-only and with ten sprites rotated and
// scaled. Ours is drawn once with each instruction set this CPU runs (the
// 128-bit one, SSE4 on x86, stands in for a phone's NEON) and once with the
// scalar kernels. Also the memcpy of the framebuffer, the floor any frame
// pays. Prints median times and the ratios at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_flags.h"
#ifdef PM_BENCH_CAIRO
#include "bench/render_cairo.h"
#endif
#include "bench/render_lists.h"
#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PixelKernels.h"
#include "engine/render/Renderer.h"

using namespace bench;

namespace {

std::vector<uint8_t>& framebuffer() {
    static std::vector<uint8_t> fb(size_t(kWidth) * kHeight * 4);
    return fb;
}

const DisplayList& list(bool rotated) {
    static const DisplayList plain = activityFrame(false);
    static const DisplayList turned = activityFrame(true);
    return rotated ? turned : plain;
}

void drawOurs(benchmark::State& state, bool rotated, engine::CompositorPath path) {
    const DisplayList& l = list(rotated);
    auto& fb = framebuffer();
    const engine::SurfaceView surface{fb.data(), kWidth, kHeight, kWidth * 4};
    engine::setCompositorPath(path);
    for (auto _ : state) {
        if (path == engine::CompositorPath::PixmanOnly) {
            for (const engine::QuadDraw& q : l.plainQuads) engine::drawQuad(surface, surface.bounds(), q);
        } else {
            engine::drawQuads(surface, surface.bounds(), l.quads.data(), l.quads.size());
        }
        benchmark::ClobberMemory();
    }
    engine::setCompositorPath(engine::CompositorPath::Auto);
}

constexpr int64_t kScalar = -1;  // the scalar kernels instead of a vector target

// Ours with the kernels pinned to one instruction set (0: the best there is).
void BM_Frame_OursOn(benchmark::State& s, bool rotated, int64_t target) {
    engine::pixels::setVectorKernelsEnabled(target != kScalar);
    engine::pixels::useVectorTarget(target == kScalar ? 0 : target);
    drawOurs(s, rotated, engine::CompositorPath::Auto);
    engine::pixels::useVectorTarget(0);
    engine::pixels::setVectorKernelsEnabled(true);
}
void BM_Frame_Pixman(benchmark::State& s, bool rotated) { drawOurs(s, rotated, engine::CompositorPath::PixmanOnly); }

#ifdef PM_BENCH_CAIRO
void BM_Frame_Cairo(benchmark::State& state, bool rotated) {
    const DisplayList& l = list(rotated);
    CairoPeer cairo(framebuffer().data(), kWidth, kHeight);
    for (auto _ : state) {
        for (const engine::QuadDraw& q : l.plainQuads) cairo.draw(q);
        benchmark::ClobberMemory();
    }
}
#endif

// The same frame as a scene graph drawn by the renderer: sprites on a
// layer, three running particle systems; traversal and sorting included.
struct SceneFrame {
    engine::RefPtr<engine::Scene> scene;
    std::vector<engine::RefPtr<engine::Texture>> textures;
};

SceneFrame buildScene(bool rotated) {
    engine::setLogToStderr(false);
    SceneFrame f;
    f.scene = engine::Scene::create();
    const DisplayList& l = list(rotated);
    auto textureOf = [&](const engine::SourceView& v) {
        const uint8_t* base = v.pixels;
        for (const auto& pic : l.pictures)
            if (pic->framed.view.pixels == base) base = pic->pixels.data();
        std::vector<uint8_t> px(base, base + size_t(v.width) * v.height * 4);
        f.textures.push_back(engine::Texture::create(v.width, v.height, std::move(px), "bench"));
        return f.textures.back().get();
    };
    // Background and sprites, placed where the display list puts them.
    for (size_t i = 0; i < 46; ++i) {
        const engine::QuadDraw& q = l.quads[i];
        engine::Sprite* s = engine::Sprite::createWithTexture(textureOf(q.source));
        const float w = float(q.source.width), h = float(q.source.height);
        // The list's y-down centre, turned into engine space (y up).
        const engine::Vec2 c = q.toSurface.apply({w / 2, h / 2});
        s->setPosition(c.x, kHeight - c.y);
        const float scale = std::sqrt(q.toSurface.a * q.toSurface.a + q.toSurface.b * q.toSurface.b);
        s->setScale(scale);
        s->setRotation(std::atan2(q.toSurface.b, q.toSurface.a) * 180.0f / 3.14159265f);
        s->setOpacity(q.opacity);
        s->setColor(q.tint);
        f.scene->addChild(s);
    }
    engine::Texture* dot = textureOf(l.quads.back().source);
    for (int i = 0; i < 3; ++i) {
        engine::ParticleDescription d;
        d.texture = "dot";
        d.maxParticles = 60;
        d.life = 10;
        d.emissionRate = 600;
        d.speed = 40;
        d.angleVariance = 180;
        d.startSize = 32;
        d.startSizeVariance = 16;
        d.startColorVariance = {0, 0.5f, 0.5f, 0.4f};
        d.additive = i == 2;
        d.positionVarianceX = d.positionVarianceY = 150;
        engine::ParticleSystem* p = engine::ParticleSystem::createWithDescription(d);
        p->setTexture(dot);
        p->setPosition(160.0f + 160 * i, 700);
        for (int k = 0; k < 30; ++k) p->update(1 / 60.0f);
        f.scene->addChild(p);
    }
    return f;
}

void BM_Frame_OursScene(benchmark::State& state, bool rotated) {
    SceneFrame f = buildScene(rotated);
    engine::Framebuffer fb;
    fb.resize(kWidth, kHeight);
    engine::Renderer* r = engine::Renderer::getInstance();
    for (auto _ : state) {
        r->drawNode(f.scene.get(), engine::AffineTransform::identity(), fb.view());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(r->lastQuadCount());
}

void BM_Memcpy(benchmark::State& state) {
    auto& fb = framebuffer();
    std::vector<uint8_t> copy(fb.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), fb.data(), fb.size());
        benchmark::ClobberMemory();
    }
}

// Collects the medians while printing as usual.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianMs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                medianMs[r.run_name.function_name] = r.GetAdjustedRealTime();  // in ms, the unit set below
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const bool smoke = bench::takeFlag(args, bench::kSmokeFlag);
    // Row labels and the target each pins, best instruction set first.
    std::vector<std::pair<std::string, int64_t>> rows;
    for (const engine::pixels::VectorTarget& t : engine::pixels::vectorTargets()) rows.emplace_back(t.name, t.id);
    rows.emplace_back("scalar", kScalar);
    for (bool rotated : {false, true}) {
        const std::string suffix = rotated ? "Rotated" : "Translation";
        std::vector<benchmark::internal::Benchmark*> all;
        for (const auto& [name, id] : rows)
            all.push_back(benchmark::RegisterBenchmark(("Frame" + suffix + "/ours-" + name).c_str(), BM_Frame_OursOn,
                                                       rotated, id));
        all.push_back(
            benchmark::RegisterBenchmark(("Frame" + suffix + "/ours-scene").c_str(), BM_Frame_OursScene, rotated));
        all.push_back(benchmark::RegisterBenchmark(("Frame" + suffix + "/pixman").c_str(), BM_Frame_Pixman, rotated));
#ifdef PM_BENCH_CAIRO  // not in cross builds: the peer is the build machine's
        all.push_back(benchmark::RegisterBenchmark(("Frame" + suffix + "/cairo").c_str(), BM_Frame_Cairo, rotated));
#endif
        for (auto* b : all) {
            b->Repetitions(smoke ? 1 : 15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
            if (smoke) b->Iterations(2);
        }
    }
    auto* copy = benchmark::RegisterBenchmark("Memcpy/framebuffer", BM_Memcpy)
                     ->Repetitions(smoke ? 1 : 15)
                     ->ReportAggregatesOnly(true)
                     ->Unit(benchmark::kMillisecond);
    if (smoke) copy->Iterations(2);
    // Repetitions of ours and of the peers run interleaved in random order,
    // so a busy machine slows them alike and the ratios hold; a flag given
    // on the command line comes later and wins.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& m = reporter.medianMs;
    auto get = [&](const char* name) { return m.count(name) ? m[name] : 0.0; };
    const double floor = get("Memcpy/framebuffer");
    std::printf("\nmedians at %dx%d, one thread (ms); best instruction set here: %s\n", kWidth, kHeight,
                engine::pixels::vectorTargetName());
    for (const char* kind : {"FrameTranslation", "FrameRotated"}) {
        const std::string k = kind;
        const double scene = get((k + "/ours-scene").c_str());
        const double pix = get((k + "/pixman").c_str());
        const double cai = get((k + "/cairo").c_str());
        std::printf("  %s: pixman %.3f  cairo %.3f  ours as a scene %.3f\n", kind, pix, cai, scene);
        for (const auto& row : rows) {
            const double ours = get((k + "/ours-" + row.first).c_str());
            if (ours <= 0) continue;
            std::printf("    %-8s ours %7.3f  | cairo/ours %5.2fx  pixman/ours %5.2fx  ours/memcpy %5.1fx\n",
                        row.first.c_str(), ours, cai > 0 ? cai / ours : 0.0, pix / ours,
                        floor > 0 ? ours / floor : 0.0);
        }
    }
    std::printf("  memcpy of the framebuffer %.3f\n", floor);
    return 0;
}
