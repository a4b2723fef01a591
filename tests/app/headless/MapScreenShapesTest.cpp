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
#include "game/activities/ActivityRegistry.h"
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

    // Top to bottom. A built level opens its scene (and the run goes home
    // to the map again); one not built says so, but the tap chose it all
    // the same.
    std::vector<std::string> logs;
    struct Sink {
        int id;
        ~Sink() { engine::removeLogSink(id); }  // also when an assertion ends the test early
    } sink{engine::addLogSink([&](const char*, const std::string& text) { logs.push_back(text); })};
    for (int level = 12; level >= 1; --level) {
        logs.clear();
        const ActivityRow* row = activityRow(level);
        const bool built = row && row->isBuilt();
        WhichLevel = 1;
        const bool opened = startLevel(session, level, built ? row->className : "LevelScreen", failure);
        EXPECT_TRUE(opened) << GetParam().name << ": " << failure;
        if (!opened) break;
        session.wait(0.6);
        if (built) {
            EXPECT_EQ(WhichLevel, level) << GetParam().name;
            session.wait(4);  // the activity's entrance keeps its panel locked
            ASSERT_TRUE(leaveLevel(session, failure)) << GetParam().name << ": " << failure;
            ASSERT_TRUE(waitForScene(session, "LevelScreen", 6)) << GetParam().name;
            session.wait(0.5);
        } else {
            const std::string chosen = "level " + std::to_string(level) + " (";
            EXPECT_TRUE(
                std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.rfind(chosen, 0) == 0; }))
                << GetParam().name << ": the tap did not choose level " << level;
        }
    }
    EXPECT_TRUE(engine::FileUtils::getInstance()->assetProblems().empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapScreenShapes,
                         ::testing::Values(Shape{"21:9 phone", {1080, 2520}}, Shape{"3:4 tablet", {1536, 2048}}),
                         [](const auto& info) { return std::to_string(info.index); });
#endif

}  // namespace
}  // namespace headless
