// The level map on the screen shapes at the ends of what the game supports,
// with the placeholder pictures the build generates: the map covers the
// whole visible area (no bands), and every station can be scrolled to and
// opened by a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/headless/autopilot/Autopilot.h"
#include "app/headless/autopilot/NodeQuery.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/core/SharedState.h"
#include "game/screens/LevelScreen.h"
#include "tests/app/headless/SessionFixture.h"

namespace headless {
namespace {

#ifdef PM_TEST_ASSET_DIR
struct Shape {
    const char* name;
    engine::Size pixels;
};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class MapScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::TextureCache::install();
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->clearMissingAssets();
        engine::FileUtils::getInstance()->setWritablePath("");
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::setTextureProvider(nullptr);
        engine::setLogToStderr(true);
    }
};

TEST_P(MapScreenShapes, TheMapCoversTheScreenAndEveryStationOpens) {
    TempDir dir;
    SessionConfig config;
    config.devicePixels = GetParam().pixels;
    config.writableDir = dir.path();
    config.assetDirs = {PM_TEST_ASSET_DIR};
    HeadlessSession session(config);
    ASSERT_TRUE(session.launch());
    session.frame();
    std::string failure;
    ASSERT_TRUE(reachLevelMap(session, failure, nullptr)) << failure;

    auto* map = findOfType<LevelScreen>(session.runningScene());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->mapScroll(), nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ScrollView* scroll = map->mapScroll();
    const engine::Vec2 low = scroll->convertToWorldSpace({0, 0});
    const engine::Vec2 high = scroll->convertToWorldSpace({scroll->getViewSize().width, scroll->getViewSize().height});
    EXPECT_LE(low.x, 0.5f) << GetParam().name;
    EXPECT_LE(low.y, 0.5f) << GetParam().name;
    EXPECT_GE(high.x, visible.width - 0.5f) << GetParam().name;
    EXPECT_GE(high.y, visible.height - 0.5f) << GetParam().name;

    // Top to bottom; level 1 is built and opens its scene, the others only
    // say they are not built, but the tap chose them all the same.
    std::vector<std::string> logs;
    const int sink = engine::addLogSink([&](const char*, const std::string& text) { logs.push_back(text); });
    for (int level = 12; level >= 1; --level) {
        logs.clear();
        const bool opened = startLevel(session, level, level == 1 ? "SpaView" : "LevelScreen", failure);
        EXPECT_TRUE(opened) << GetParam().name << ": " << failure;
        session.wait(0.6);
        if (level == 1) break;
        const std::string chosen = "level " + std::to_string(level) + " (";
        EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.rfind(chosen, 0) == 0; }))
            << GetParam().name << ": the tap did not choose level " << level;
        if (session.runningSceneName() != "LevelScreen") break;
    }
    engine::removeLogSink(sink);
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(session.runningSceneName(), "SpaView");
    EXPECT_TRUE(engine::FileUtils::getInstance()->assetProblems().empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapScreenShapes,
                         ::testing::Values(Shape{"21:9 phone", {1080, 2520}}, Shape{"3:4 tablet", {1536, 2048}},
                                           Shape{"19.5:9 phone", {1080, 2340}}),
                         [](const auto& info) { return std::to_string(info.index); });
#endif

}  // namespace
}  // namespace headless
