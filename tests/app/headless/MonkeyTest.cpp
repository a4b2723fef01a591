// The bounded monkey: a few seeds of random play across the reachable
// scenes. A failure names its seed; `party_makeover --monkey SECONDS --seed N`
// replays it.
#include <cstdio>

#include "app/headless/Monkey.h"
#include "app/headless/autopilot/Autopilot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/app/headless/SessionFixture.h"

namespace headless {
namespace {

constexpr double kGameSecondsPerSeed = 240;  // four minutes of play per seed
constexpr uint32_t kSeeds[] = {101, 202, 303, 404};

TEST(Monkey, RandomPlayBreaksNoRuleForAnySeed) {
#ifndef PM_TEST_ASSET_DIR
    GTEST_SKIP() << "no generated assets in this build";
#else
    engine::setLogToStderr(false);
    double seconds = 0;
    uint64_t touches = 0;
    std::set<std::string> scenes;
    for (uint32_t seed : kSeeds) {
        TempDir dir;
        engine::TextureCache::install();
        SessionConfig config;
        config.writableDir = dir.path();
        config.assetDirs = {PM_TEST_ASSET_DIR};
        config.seed = seed;
        MonkeyReport report;
        {
            HeadlessSession session(config);
            ASSERT_TRUE(session.launch());
            session.frame();
            report = runMonkey(session, {seed, kGameSecondsPerSeed});
        }
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->clearMissingAssets();
        EXPECT_TRUE(report.ok) << report.failure << "\n" << report.summary();
        std::printf("monkey %s\n", report.summary().c_str());
        seconds += report.gameSeconds;
        touches += report.touches;
        scenes.insert(report.scenes.begin(), report.scenes.end());
    }
    std::printf("monkey total: %.0f game s, %llu touch events, %zu scenes\n", seconds,
                static_cast<unsigned long long>(touches), scenes.size());
    // Random play reaches beyond the first screens.
    EXPECT_TRUE(scenes.count("LevelScreen")) << "the monkey never reached the level map";
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::setTextureProvider(nullptr);
    engine::setLogToStderr(true);
#endif
}

// Seeds 7 and 11 (after 9888 and 4694 game seconds) scrolled the map
// towards a station with a drag short enough to count as a tap: the tap
// opened a level, the map and its markers were freed, and the level start
// read its marker again. Here the map goes away during the first scrolling
// drag, the same path in a few seconds: the start must end there.
TEST(Monkey, TheMapGoingAwayWhileScrollingToAStationEndsTheLevelStart) {
#ifndef PM_TEST_ASSET_DIR
    GTEST_SKIP() << "no generated assets in this build";
#else
    engine::setLogToStderr(false);
    TempDir dir;
    engine::TextureCache::install();
    SessionConfig config;
    config.writableDir = dir.path();
    config.assetDirs = {PM_TEST_ASSET_DIR};
    std::string failure;
    bool started = true;
    {
        HeadlessSession session(config);
        ASSERT_TRUE(session.launch());
        session.frame();
        ASSERT_TRUE(reachLevelMap(session, failure, nullptr)) << failure;
        bool replaced = false;
        const uint64_t touchesBefore = session.touchesSent();
        const int observer = session.addFrameObserver([&] {
            if (replaced || session.touchesSent() == touchesBefore) return;
            replaced = true;
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
        });
        started = startLevel(session, 12, "LevelScreen", failure);  // the top station: it needs scrolling
        session.removeFrameObserver(observer);
        ASSERT_TRUE(replaced) << "the level start never dragged the map";
    }
    EXPECT_FALSE(started);
    EXPECT_NE(failure.find("the map went away"), std::string::npos) << failure;
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->clearMissingAssets();
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::setTextureProvider(nullptr);
    engine::setLogToStderr(true);
#endif
}

}  // namespace
}  // namespace headless
