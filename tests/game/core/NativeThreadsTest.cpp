// Host natives from many threads while the frame loop runs: every call is
// handled exactly once, on the main thread. Run under ThreadSanitizer (the
// tsan preset) this also shows that the natives share no unguarded state
// with the game.
#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "game/core/HostNatives.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "tests/game/core/CoreFixture.h"

namespace {

class NativeThreadsTest : public CoreFixture {};

TEST_F(NativeThreadsTest, NativesFromManyThreadsAreAllHandledOnTheMainThread) {
    launch();
    frames();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Handlers run on the main thread only, so plain counters suffice; a
    // handler on another thread would be a race TSan reports.
    int closes = 0, notShown = 0, heights = 0, soundChanges = 0;
    bool offMainThread = false;
    auto onMain = [&] { offMainThread |= std::this_thread::get_id() != mainThread; };
    auto& h = HostNatives::handlers();
    h.fullAdClosed = [&] {
        onMain();
        ++closes;
    };
    h.bannerNotShown = [&] {
        onMain();
        ++notShown;
    };
    h.bannerHeight = [&](float height) {
        onMain();
        ++heights;
        NativeBridge::getInstance()->GameAdsScaleSet(1 - height / CurscreenSize.height, 2);
    };
    auto soundOn = h.soundOn, soundOff = h.soundOff;
    h.soundOn = [&, soundOn] {
        onMain();
        ++soundChanges;
        soundOn();
    };
    h.soundOff = [&, soundOff] {
        onMain();
        ++soundChanges;
        soundOff();
    };

    constexpr int kThreads = 6;
    constexpr int kCallsPerThread = 400;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running] {
            for (int i = 0; i < kCallsPerThread; ++i) {
                switch ((t + i) % 5) {
                    case 0: HostNatives::soundOn(); break;
                    case 1: HostNatives::soundOff(); break;
                    case 2: HostNatives::fulladCloseAnroid(); break;
                    case 3: HostNatives::bannerAdNotShow(); break;
                    case 4: HostNatives::bannerAdScaleGet(static_cast<float>(i % 100)); break;
                }
                if (i % 50 == 0) std::this_thread::yield();
                // The key is immutable; reading it needs no main thread.
                if (HostNatives::applovinIdSet().size() > 200) std::abort();
            }
            --running;
        });
    }
    while (running > 0) frames();
    for (auto& th : threads) th.join();
    frames();

    constexpr int kEach = kThreads * kCallsPerThread / 5;
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(soundChanges, 2 * kEach);
    EXPECT_EQ(closes, kEach);
    EXPECT_EQ(notShown, kEach);
    EXPECT_EQ(heights, kEach);

    std::thread([] { HostNatives::soundOff(); }).join();
    frames();
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
}

}  // namespace
