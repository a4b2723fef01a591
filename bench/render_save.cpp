// Saving a 640x1136 picture: the PNG encoding (worker thread) against the
// main thread's share of RenderTexture::saveToFile (the call, plus the
// frame that copies the pixels and hands them over).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/render_lists.h"
#include "engine/Engine.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/FileUtils.h"

using namespace bench;

namespace {

constexpr int kW = 640, kH = 1136;

std::string scratchDir() {
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / "pm-render-save-bench";
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    return dir;
}

// A picture like a painted cake: the activity frame's sprites, drawn.
engine::Image paintedPicture() {
    const DisplayList list = activityFrame(false);
    engine::Image img(kW, kH);
    const engine::SurfaceView surface{img.data(), kW, kH, kW * 4};
    engine::drawQuads(surface, surface.bounds(), list.quads.data() + 1, list.quads.size() - 1);
    return img;
}

void BM_Save_EncodeAndWrite(benchmark::State& state) {
    const engine::Image picture = paintedPicture();
    const std::string path = scratchDir() + "encode.png";
    for (auto _ : state) benchmark::DoNotOptimize(picture.saveToFile(path, true));
}

void BM_Save_MainThreadShare(benchmark::State& state) {
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(scratchDir());
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::RenderTexture> rt = engine::RenderTexture::create(kW, kH);
    rt->getTexture()->mutablePixels() = paintedPicture().pixels();
    for (auto _ : state) {
        rt->saveToFile("share.png", true);
        director->stepFrame();  // the save starts with the next frame
        state.PauseTiming();
        engine::PictureSaver::getInstance()->waitForAll();
        director->stepFrame();  // the result comes back
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Save_EncodeAndWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Each iteration also waits for the worker (untimed), so the count is fixed.
BENCHMARK(BM_Save_MainThreadShare)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
