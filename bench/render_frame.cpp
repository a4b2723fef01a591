// A typical activity frame drawn three ways in one run: our compositor,
// pixman alone, and cairo; translation-only and with ten sprites rotated and
// scaled. Also the memcpy of the framebuffer, the floor any frame pays.
// Prints median times and the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/render_cairo.h"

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

void BM_Frame_Ours(benchmark::State& s, bool rotated) { drawOurs(s, rotated, engine::CompositorPath::Auto); }
void BM_Frame_Pixman(benchmark::State& s, bool rotated) { drawOurs(s, rotated, engine::CompositorPath::PixmanOnly); }

void BM_Frame_Cairo(benchmark::State& state, bool rotated) {
    const DisplayList& l = list(rotated);
    CairoPeer cairo(framebuffer().data(), kWidth, kHeight);
    for (auto _ : state) {
        for (const engine::QuadDraw& q : l.plainQuads) cairo.draw(q);
        benchmark::ClobberMemory();
    }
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
            if (r.aggregate_name == "median") medianMs[r.run_name.function_name] = r.GetAdjustedRealTime();  // in ms, the unit set below
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (bool rotated : {false, true}) {
        const std::string suffix = rotated ? "Rotated" : "Translation";
        for (auto* b : {benchmark::RegisterBenchmark(("Frame" + suffix + "/ours").c_str(), BM_Frame_Ours, rotated),
                        benchmark::RegisterBenchmark(("Frame" + suffix + "/pixman").c_str(), BM_Frame_Pixman, rotated),
                        benchmark::RegisterBenchmark(("Frame" + suffix + "/cairo").c_str(), BM_Frame_Cairo, rotated)})
            b->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Memcpy/framebuffer", BM_Memcpy)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& m = reporter.medianMs;
    auto get = [&](const char* name) { return m.count(name) ? m[name] : 0.0; };
    const double floor = get("Memcpy/framebuffer");
    std::printf("\nmedians at %dx%d, one thread (ms):\n", kWidth, kHeight);
    for (const char* kind : {"FrameTranslation", "FrameRotated"}) {
        const double ours = get((std::string(kind) + "/ours").c_str());
        const double pix = get((std::string(kind) + "/pixman").c_str());
        const double cai = get((std::string(kind) + "/cairo").c_str());
        if (ours <= 0) continue;
        std::printf("  %-17s ours %.3f  pixman %.3f  cairo %.3f  | cairo/ours %.2fx  pixman/ours %.2fx  ours/memcpy %.1fx\n",
                    kind, ours, pix, cai, cai / ours, pix / ours, floor > 0 ? ours / floor : 0.0);
    }
    std::printf("  memcpy of the framebuffer %.3f\n", floor);
    return 0;
}
