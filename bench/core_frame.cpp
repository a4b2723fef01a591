// One frame's update of 1,000 sprites, each running a forever sequence of
// move, scale, tint, delay and callback; and the heap allocations that a
// steady frame makes (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"

// The counting operators below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Initialised at compile time, so it is ready for allocations made while other globals are still
// being constructed.
std::atomic<long> g_allocations{0};
}

// Counts every call from any thread; relaxed order is enough because only the total matters. Zero
// bytes become one, since malloc(0) may return null and new may not.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
// The same count, but failure is reported by a null pointer instead of an exception.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// This and the forms below all end in free, matching the malloc above whichever form of delete the
// compiler picks.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace engine;

static void BM_FrameOf1000AnimatedSprites(benchmark::State& state) {
    setLogToStderr(false);
    Director* director = Director::getInstance();
    director->reset();
    SizeTableTextureProvider pictures;
    pictures.add("sprite.png", 150, 150);
    setTextureProvider(&pictures);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // The callbacks hold a reference to this local, so the director is reset before the function
    // returns.
    long callbacks = 0;
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::create("sprite.png");
        s->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 40);
        scene->addChild(s);
        // 37 different phases, 0 to 0.36 s, spread the sprites' steps over different frames. One
        // cycle lasts 2.6 s plus the phase, and its moves, scales and tints return to where they
        // began.
        const float phase = 0.01f * static_cast<float>(i % 37);
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f + phase, {20, 10}), ScaleTo::create(0.3f, 1.2f, 0.9f),
                             TintTo::create(0.4f, 150, 250, 200), DelayTime::create(0.2f),
                             CallFunc::create([&callbacks] { ++callbacks; }), MoveBy::create(0.5f, {-20, -10}),
                             ScaleTo::create(0.3f, 1, 1), TintTo::create(0.4f, 255, 255, 255))));
    }
    director->advance(5);  // past start-up: every sequence has cycled
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        director->stepFrame();
        ++frames;
    }
    // Read before the counters are filled in, because adding them allocates too.
    const long allocs = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["callbacks"] = static_cast<double>(callbacks);
    director->reset();
    // The provider is a local object, so the engine must let go of it here.
    setTextureProvider(nullptr);
}
BENCHMARK(BM_FrameOf1000AnimatedSprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
