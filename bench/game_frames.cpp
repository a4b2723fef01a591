// Frame time of every scene of the game on a 1080 x 2340 phone: one frame's
// update (actions, schedules, particles) plus drawing it at the visible
// design size (640 x 1387), while the scene animates. Each scene is entered
// afresh and measured through its first seconds, the part with the most
// movement (entrances, particles, pulses), and entered again before it
// would leave by itself. Counters: the median and 95th percentile frame in
// milliseconds (goal: median at most 4 ms for every scene).
//
// Also: the wall time of the autopilot for each built level, from the level
// map into the level, through it and back to the map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessSession.h"
#include "app/headless/autopilot/Autopilot.h"
#include "app/headless/autopilot/LevelPilot.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SplashScreen.h"

namespace {

constexpr double kWarmUp = 0.5;       // game seconds after entering before frames count
constexpr double kMeasureSpan = 2.5;  // game seconds measured before the scene is entered again

struct SceneCase {
    std::string name;
    engine::Scene* (*create)();
};

std::vector<SceneCase> scenes() {
    std::vector<SceneCase> list{{"SplashScreen", &SplashScreen::createScene},
                                {"MainScreen", &MainScreen::createScene},
                                {"LevelScreen", &LevelScreen::createScene},
                                {"LoadingScreen", &LoadingScreen::createScene}};
    for (int level = 1; level <= 12; ++level) {
        const LevelEntry& e = levelEntry(level);
        if (e.createScene) list.push_back({e.className, e.createScene});
    }
    return list;
}

std::string scratchDir() {
    auto dir = std::filesystem::temp_directory_path() / "pm-bench-game";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::unique_ptr<headless::HeadlessSession> newSession() {
    engine::setLogToStderr(false);
    engine::TextureCache::install();
    headless::SessionConfig config;
    config.devicePixels = {1080, 2340};
    config.writableDir = scratchDir();
#ifdef PM_BENCH_ASSET_DIR
    config.assetDirs = {PM_BENCH_ASSET_DIR};
#endif
    auto session = std::make_unique<headless::HeadlessSession>(config);
    session->launch();
    session->frame();
    return session;
}

void enter(headless::HeadlessSession& session, const SceneCase& scene) {
    engine::Director::getInstance()->replaceScene(scene.create());
    session.wait(kWarmUp);
}

void BM_SceneFrame(benchmark::State& state, SceneCase scene) {
    auto session = newSession();
    enter(*session, scene);
    double since = session->gameTime();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session->frame();
        engine::Framebuffer& fb = engine::Renderer::getInstance()->renderScene(session->runningScene());
        benchmark::DoNotOptimize(fb.view().pixels);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (session->gameTime() - since > kMeasureSpan || session->runningSceneName() != scene.name) {
            state.PauseTiming();
            enter(*session, scene);
            since = session->gameTime();
            state.ResumeTiming();
        }
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    }
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    state.SetLabel(scene.name + " " + std::to_string(static_cast<int>(v.width)) + "x" +
                   std::to_string(static_cast<int>(std::lround(v.height))));
    session.reset();
    engine::TextureCache::getInstance()->removeAllTextures();
}

void BM_AutopilotLevel(benchmark::State& state, int level, std::string sceneName) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = newSession();
        std::string failure;
        if (!headless::reachLevelMap(*session, failure)) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.ResumeTiming();
        bool ok = headless::startLevel(*session, level, sceneName, failure);
        if (ok) {
            for (auto& pilot : headless::builtLevelPilots()) {
                if (pilot->level() != level) continue;
                headless::PilotContext context{*session, {}};
                headless::PilotResult r = pilot->play(context);
                ok = r.finished;
                failure = r.failure;
            }
        }
        ok = ok && headless::leaveLevel(*session, failure) && headless::waitForScene(*session, "LevelScreen", 6);
        state.PauseTiming();
        state.counters["game_s"] = session->gameTime();
        session.reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
}

const bool registered = [] {
    for (const SceneCase& s : scenes())
        benchmark::RegisterBenchmark(("SceneFrame/" + s.name).c_str(), BM_SceneFrame, s)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    for (const auto& pilot : headless::builtLevelPilots())
        benchmark::RegisterBenchmark(("AutopilotLevel/" + std::to_string(pilot->level())).c_str(), BM_AutopilotLevel,
                                     pilot->level(), pilot->sceneName())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
