// A dress-up frame that writes a preference (what a banner report or an
// advert's close does in the middle of play) against one that does not, on
// the real dress-up scene at a 1080 x 2340 phone's visible design size: one
// frame's update plus its drawing. The two kinds alternate within one run so
// that drift of the machine touches both alike. Counters: the median of each
// kind in milliseconds and their ratio (goal: at most 1.10). A third row
// waits for the disk in the frame (the write made at once), for contrast.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessSession.h"
#include "bench/phone_session.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "game/core/NativeBridge.h"
#include "game/screens/LevelScreen.h"

namespace {

constexpr int kDressUpLevel = 4;
constexpr double kWarmUp = 0.5;       // game seconds after entering before frames count
constexpr double kMeasureSpan = 2.5;  // game seconds measured before the scene is entered again

std::unique_ptr<headless::HeadlessSession> newSession() {
    const auto dir = std::filesystem::temp_directory_path() / "pm-bench-prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return newPhoneSession(dir.string());
}

void enterDressUp(headless::HeadlessSession& session) {
    engine::Director::getInstance()->replaceScene(levelEntry(kDressUpLevel).createScene());
    session.wait(kWarmUp);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

enum class Write { Handed, AtOnce };

// Even iterations write nothing; odd ones write "AdCounter" through the
// game's own setter (and, for AtOnce, wait for it to be on disk).
void BM_DressUpFrame(benchmark::State& state, Write how) {
    auto session = newSession();
    enterDressUp(*session);
    double since = session->gameTime();
    std::vector<double> plain, writing;
    int n = 0;
    for (auto _ : state) {
        const bool writes = n++ % 2 == 1;
        const auto start = std::chrono::steady_clock::now();
        if (writes) {
            NativeBridge::getInstance()->SetUserDefaultInt("AdCounter", n);
            if (how == Write::AtOnce) engine::UserDefault::getInstance()->flushNow();
        }
        session->frame();
        engine::Framebuffer& fb = engine::Renderer::getInstance()->renderScene(session->runningScene());
        benchmark::DoNotOptimize(fb.view().pixels);
        (writes ? writing : plain)
            .push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (session->gameTime() - since > kMeasureSpan) {
            state.PauseTiming();
            enterDressUp(*session);
            since = session->gameTime();
            state.ResumeTiming();
        }
    }
    // The last handed-over write lands before the next row starts.
    engine::UserDefault::getInstance()->flushNow();
    const double without = median(plain), with = median(writing);
    state.counters["without_ms"] = without;
    state.counters["with_write_ms"] = with;
    state.counters["ratio"] = without > 0 ? with / without : 0;
    state.SetLabel(session->runningSceneName());
    session.reset();
    engine::TextureCache::getInstance()->removeAllTextures();
}

BENCHMARK_CAPTURE(BM_DressUpFrame, preference_handed_to_the_writer, Write::Handed)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DressUpFrame, preference_written_at_once, Write::AtOnce)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
