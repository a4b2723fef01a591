// The monkey started inside a level: it reaches the level by touches, stays
// there, and asks the running activity for its own rules every frame.
#include <map>
#include <sstream>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/Monkey.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/activities/ActivityPilots.h"
#include "game/frame/ActivityLayer.h"
#include "game/screens/LevelScreen.h"
#include "tests/app/headless/SessionFixture.h"

namespace headless {
namespace {

constexpr double kShortRun = 20;  // game seconds of random play inside the level

// Stands in for the face spa; its rules, checked in level 1 in place of the
// face spa's, break from its first frame. The session names scenes by their
// C++ class without namespaces, so it is a SpaView too.
namespace standin {
class SpaView final : public Activity<SpaView> {
public:
    SpaView() : Activity("SpaView", ActivityOptions{"Spa_Background.png"}) {}

protected:
    void buildScene() override {}
};
std::string brokenRule(const ActivityLayer&) { return "the stand-in broke its own rule"; }
}  // namespace standin

class MonkeyInLevel : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef PM_TEST_ASSET_DIR
        GTEST_SKIP() << "no generated assets in this build";
#endif
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        clearLevelSceneOverrides();
        clearActivityRulesOverrides();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->clearMissingAssets();
        engine::FileUtils::getInstance()->setWritablePath("");
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::setTextureProvider(nullptr);
        engine::setLogToStderr(true);
    }

    // A session on the placeholders, its data in `dir`.
    static SessionConfig sessionIn(const TempDir& dir, uint32_t seed) {
        engine::TextureCache::install();
        SessionConfig config;
        config.writableDir = dir.path();
#ifdef PM_TEST_ASSET_DIR
        config.assetDirs = {PM_TEST_ASSET_DIR};
#endif
        config.seed = seed;
        return config;
    }

    MonkeyReport run(const MonkeyOptions& options) {
        TempDir dir;
        HeadlessSession session(sessionIn(dir, options.seed));
        EXPECT_TRUE(session.launch());
        session.frame();
        return runMonkey(session, options);
    }
};

TEST_F(MonkeyInLevel, PlaysTheFaceSpaOnlyAndBreaksNoRule) {
    const MonkeyReport report = run({7, kShortRun, 1});
    EXPECT_TRUE(report.ok) << report.failure;
    EXPECT_GE(report.gameSeconds, kShortRun);  // counted from inside the level
    EXPECT_GT(report.touches, 0u);
    EXPECT_TRUE(report.scenes.count("SpaView"));
    EXPECT_NE(report.summary().find("seed 7, in level 1:"), std::string::npos) << report.summary();
}

TEST_F(MonkeyInLevel, AnActivitysOwnBrokenRuleEndsTheRun) {
    overrideLevelScene(1, &standin::SpaView::createScene);
    overrideActivityRules(1, &standin::brokenRule);
    const MonkeyReport report = run({3, kShortRun, 1});
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.failure.find("the stand-in broke its own rule"), std::string::npos) << report.failure;
    EXPECT_NE(report.failure.find("seed 3"), std::string::npos) << report.failure;
}

TEST_F(MonkeyInLevel, ALevelThatIsNotBuiltIsRefusedBeforePlay) {
    const int level = 7;
    withdrawLevelScene(level);  // as in a build without the gift box
    const MonkeyReport report = run({1, kShortRun, level});
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.failure.find("level " + std::to_string(level) + " is not part of this build"), std::string::npos)
        << report.failure;
    EXPECT_EQ(report.actions, 0u);
}

// Kept to the gift box, the monkey once played on in any other station it
// found itself in. The hair spa stands in for a station a stray touch
// opened: the monkey leaves it as soon as its panel takes a press (1.5 s
// after the panel was made), then the loading screen and the map lead back.
TEST_F(MonkeyInLevel, KeptToALevelItLeavesAnotherStationAtOnce) {
    TempDir dir;
    HeadlessSession session(sessionIn(dir, 3));
    ASSERT_TRUE(session.launch());
    session.frame();
    double strayedAt = -1, leftAt = -1, backAt = -1;
    session.addFrameObserver([&] {
        const std::string scene = session.runningSceneName();
        if (strayedAt < 0) {
            if (scene != "GiftBoxView" || session.gameTime() < 20) return;
            engine::Director::getInstance()->replaceScene(levelEntry(2).createScene());
            strayedAt = session.gameTime();
        } else if (leftAt < 0) {
            if (scene != "HairSpaView" && session.gameTime() > strayedAt + 0.1) leftAt = session.gameTime();
        } else if (backAt < 0 && scene == "GiftBoxView") {
            backAt = session.gameTime();
        }
    });
    const MonkeyReport report = runMonkey(session, {3, 60, 7});
    EXPECT_TRUE(report.ok) << report.failure;
    ASSERT_GE(strayedAt, 0) << report.summary();
    EXPECT_TRUE(report.scenes.count("HairSpaView")) << report.summary();
    ASSERT_GE(leftAt, 0) << "it stayed in the hair spa: " << report.summary();
    // The panel's 1.5 s lock, the settings button, the fold-out, home.
    EXPECT_LT(leftAt - strayedAt, 4.0) << report.summary();
    ASSERT_GE(backAt, 0) << "never back in the gift box: " << report.summary();
    EXPECT_LT(backAt - leftAt, 5.0) << "the loading screen's 4 s and the map: " << report.summary();
}

// Game seconds per scene class in a trace: from each "scene" event to the
// next, the last one to the trace's last event.
std::map<std::string, double> gameTimeByScene(const std::string& tracePath) {
    std::map<std::string, double> time;
    std::string scene;
    double since = 0, last = 0;
    for (const auto& line : readJsonLines(tracePath)) {
        last = line["t"].get<double>();
        if (line["ev"] != "scene") continue;
        if (!scene.empty()) time[scene] += last - since;
        scene = line["name"];
        since = last;
    }
    if (!scene.empty()) time[scene] += last - since;
    return time;
}

// Kept to the gift box, the monkey once spent 16 % of its time there: it
// tapped the map at random for 15 s before going back, and stayed in any
// other station it opened. Now it goes back at once and leaves the others.
TEST_F(MonkeyInLevel, KeptToALevelMostOfItsGameTimeIsSpentThere) {
    TempDir dir;
    HeadlessOptions o;
    o.dataDir = dir.file("data");
#ifdef PM_TEST_ASSET_DIR
    o.assetDirs = {PM_TEST_ASSET_DIR};
#endif
    o.monkeySeconds = 300;
    o.monkeyLevel = 7;
    o.seed = 3;
    o.tracePath = dir.file("trace.jsonl");
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(o, out, err), kExitOk) << out.str() << err.str();
    const auto time = gameTimeByScene(o.tracePath);
    double total = 0;
    for (const auto& [scene, seconds] : time) total += seconds;
    ASSERT_GT(total, 300);
    const double share = time.count("GiftBoxView") ? time.at("GiftBoxView") / total : 0;
    std::string spread;
    for (const auto& [scene, seconds] : time) spread += " " + scene + " " + std::to_string(seconds);
    EXPECT_GE(share, 0.80) << spread;
    EXPECT_GT(time.count("LevelScreen"), 0u) << "it never went home, so going back was not tried:" << spread;
}

}  // namespace
}  // namespace headless
