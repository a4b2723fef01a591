// Frame time of every scene of the game on a 1080 x 2340 phone, as the
// phone's host gets it: one frame's update (actions, schedules, particles)
// plus the scene drawn into a 1080 x 2340 picture at the view's pixels per
// unit, while the scene animates. Each scene is entered afresh and measured
// through its first seconds, the part with the most movement (entrances,
// particles, pulses), and entered again before it would leave by itself.
//
// Three ways per scene: the row kernels pinned to the 128-bit instruction
// set (SSE4 here, NEON on a phone) and to the best one, both on one core,
// and the best one drawn by four threads on four cores (the process's own
// CPUs, as taskset gives them: the first one, or the first four). Their
// repetitions run interleaved, and after the runs one line per scene gives
// the median frames: "phone frame 1080x2340: SCENE 128-bit A ms, best B ms,
// 4 threads C ms" (goals: 4, 2.5 and 1.5 ms).
//
// Also: the wall time of the autopilot for each built level, from the level
// map into the level, through it and back to the map.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessSession.h"
#include "app/headless/autopilot/Autopilot.h"
#include "app/headless/autopilot/LevelPilot.h"
#include "bench/bench_flags.h"
#include "bench/phone_session.h"
#include "engine/Engine.h"
#include "engine/render/PixelKernels.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/activities/ActivityRegistry.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SplashScreen.h"

namespace {

constexpr double kWarmUp = 0.5;                         // game seconds after entering before frames count
constexpr double kMeasureSpan = 2.5;                    // game seconds measured before the scene is entered again
constexpr int kPhoneWidth = 1080, kPhoneHeight = 2340;  // pixels
constexpr int kThreads = 4;                             // drawing threads of the third way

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

std::unique_ptr<headless::HeadlessSession> newSession() { return newPhoneSession(scratchDir()); }

void enter(headless::HeadlessSession& session, const SceneCase& scene) {
    engine::Director::getInstance()->replaceScene(scene.create());
    session.wait(kWarmUp);
}

// How a frame is drawn: the row kernels' instruction set and the threads.
struct Way {
    const char* name;
    int64_t target;  // a vector target id, 0: the best
    int threads;
};

// The CPUs this process may run on (taskset), in order.
std::vector<int> allowedCpus() {
    static const std::vector<int> cpus = [] {
        std::vector<int> list;
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            for (int c = 0; c < CPU_SETSIZE; ++c)
                if (CPU_ISSET(c, &set)) list.push_back(c);
        return list;
    }();
    return cpus;
}

// Keeps the calling thread (and threads it starts) on the first `count`
// allowed CPUs.
void useCpus(int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    const std::vector<int>& cpus = allowedCpus();
    for (int i = 0; i < count && i < int(cpus.size()); ++i) CPU_SET(cpus[size_t(i)], &set);
    if (!cpus.empty()) sched_setaffinity(0, sizeof set, &set);
}

// Frame times (ms) of every repetition of a scene drawn one way, for the summary.
std::map<std::string, std::vector<double>>& framesOf() {
    static std::map<std::string, std::vector<double>> frames;
    return frames;
}

void BM_PhoneFrame(benchmark::State& state, SceneCase scene, Way way) {
    auto session = newSession();
    enter(*session, scene);
    // The draw threads start here, so they inherit this run's CPUs.
    useCpus(way.threads);
    engine::pixels::useVectorTarget(way.target);
    engine::Renderer* renderer = engine::Renderer::getInstance();
    renderer->setDrawThreads(way.threads);
    std::vector<uint8_t> pixels(size_t(kPhoneWidth) * kPhoneHeight * 4);
    const engine::SurfaceView surface{pixels.data(), kPhoneWidth, kPhoneHeight, kPhoneWidth * 4};
    engine::Director* director = engine::Director::getInstance();
    double since = session->gameTime();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session->frame();
        renderer->drawSceneInto(session->runningScene(), surface, director->getView()->getScale());
        benchmark::DoNotOptimize(pixels.data());
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (session->gameTime() - since > kMeasureSpan || session->runningSceneName() != scene.name) {
            state.PauseTiming();
            enter(*session, scene);
            since = session->gameTime();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::string(engine::pixels::vectorTargetName()) + ", " + std::to_string(way.threads) + " thread" +
                   (way.threads > 1 ? "s" : ""));
    renderer->setDrawThreads(1);
    engine::pixels::useVectorTarget(0);
    useCpus(int(allowedCpus().size()));
    std::vector<double>& all = framesOf()[scene.name + "/" + way.name];
    all.insert(all.end(), frames.begin(), frames.end());
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    }
    session.reset();
    engine::TextureCache::getInstance()->removeAllTextures();
}

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
            headless::PilotContext context{*session, {}};
            const ActivityPilot::Result r = headless::playLevel(level, context);
            ok = r.ok;
            failure = r.failure;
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

// The 128-bit instruction set: SSE4 on x86, NEON on arm64 (also the best there).
engine::pixels::VectorTarget narrowTarget() {
    for (const engine::pixels::VectorTarget& t : engine::pixels::vectorTargets())
        if (std::string(t.name) == "SSE4" || std::string(t.name) == "NEON") return t;
    return {0, engine::pixels::vectorTargetName()};
}

std::vector<Way> ways() { return {{"128-bit", narrowTarget().id, 1}, {"best", 0, 1}, {"4 threads", 0, kThreads}}; }

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const bool smoke = bench::takeFlag(args, bench::kSmokeFlag);
    for (const SceneCase& s : scenes())
        for (const Way& w : ways()) {
            auto* b = benchmark::RegisterBenchmark(("PhoneFrame/" + s.name + "/" + w.name).c_str(), BM_PhoneFrame, s, w)
                          ->Unit(benchmark::kMillisecond)
                          ->Repetitions(smoke ? 1 : 5)
                          ->ReportAggregatesOnly(true);
            smoke ? b->Iterations(2) : b->MinTime(0.4);
        }
    // The autopilot is left out of a smoke run: scripts/test arm64 plays it already.
    if (!smoke)
        for (int level : headless::pilotedLevels())
            benchmark::RegisterBenchmark(("AutopilotLevel/" + std::to_string(level)).c_str(), BM_AutopilotLevel, level,
                                         std::string(activityRow(level)->className))
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    // Repetitions of the three ways run interleaved in random order, so a
    // busy machine slows them alike; a flag given on the command line comes
    // later and wins.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();

    const engine::pixels::VectorTarget narrow = narrowTarget();
    std::printf(
        "\nmedian frames at %dx%d: 128-bit = %s, best = %s, one CPU each; %d threads on %d CPUs (of %zu here)\n",
        kPhoneWidth, kPhoneHeight, narrow.name, engine::pixels::vectorTargetName(), kThreads,
        std::min(kThreads, int(allowedCpus().size())), allowedCpus().size());
    for (const SceneCase& s : scenes()) {
        auto& f = framesOf();
        const std::string k = s.name + "/";
        if (!f.count(k + "best")) continue;  // filtered out
        std::printf("phone frame %dx%d: %s 128-bit %.2f ms, best %.2f ms, %d threads %.2f ms\n", kPhoneWidth,
                    kPhoneHeight, s.name.c_str(), medianOf(f[k + "128-bit"]), medianOf(f[k + "best"]), kThreads,
                    medianOf(f[k + "4 threads"]));
    }
    return 0;
}
