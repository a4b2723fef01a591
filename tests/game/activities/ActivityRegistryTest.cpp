// The registry's rows: one per level in order, the analytics ids and sparkle
// sounds the skeleton and the analytics read, and every built row's scene
// really being the activity the row names, with a pilot to play it.
#include <gtest/gtest.h>

#include <string>

#include "game/activities/ActivityPilots.h"
#include "game/activities/ActivityRegistry.h"
#include "game/core/SharedState.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/PilotKit.h"
#include "game/frame/SceneAnalytics.h"
#include "tests/support/GameTest.h"
#include "tests/support/ManifestSizes.h"

namespace {

// The exact strings a row must hold. The sparkle names of levels 4 and 5 differ from the rest in
// case and spacing, and they are compared character by character, so a changed spelling has to
// match the registry's.
struct Expected {
    const char* className;
    const char* sparkle;
};
// Level k at index k - 1.
constexpr Expected kExpected[] = {
    {"SpaView", "particle 1.mp3"},        {"HairSpaView", "particle 1.mp3"},    {"HandSpaView", "particle 1.mp3"},
    {"DressUp", "PARTICLE1.mp3"},         {"MakeUpView", "PARTICLE1.mp3"},      {"InvitationCard", "particle 1.mp3"},
    {"GiftBoxView", "particle 1.mp3"},    {"FlowerDecoView", "particle 1.mp3"}, {"NeckleshDesign", "particle 1.mp3"},
    {"CakeDecoration", "particle 1.mp3"}, {"BoyDressUp", "particle 1.mp3"},     {"PhotoShootView", "particle 1.mp3"},
};

// Reads each level's data by three routes: the row by level, the same row by class name, and the
// pilot row. A null row ends the test before it is read.
TEST(ActivityRegistry, OneRowPerLevelWithItsIdSoundAndLevelFlag) {
    ASSERT_EQ(activityRows().size(), 12u);
    for (int level = 1; level <= 12; ++level) {
        const ActivityRow* row = activityRow(level);
        ASSERT_NE(row, nullptr) << level;
        const Expected& e = kExpected[level - 1];
        EXPECT_EQ(row->level, level);
        EXPECT_STREQ(row->className, e.className) << level;
        // Item ids run three ahead of the level: level 1 has id4 and level 12 has id15, which
        // leaves id3 to the loading screen checked below.
        EXPECT_EQ(std::string(row->itemId), "id" + std::to_string(level + 3)) << e.className;
        EXPECT_STREQ(row->sparkleSound, e.sparkle) << e.className;
        EXPECT_EQ(row->setsWhichLevel, level != 1) << e.className;
        EXPECT_EQ(findActivityRow(e.className), row) << e.className;
        EXPECT_EQ(ActivityLayer::feedbackSounds(row).front(), e.sparkle) << e.className;
        const PilotRow* pilot = pilotRow(level);
        ASSERT_NE(pilot, nullptr) << e.className << " has no pilot row";
        EXPECT_EQ(pilot->level, level);
        EXPECT_NE(pilot->createPilot, nullptr) << e.className;
        EXPECT_NE(pilot->checkRules, nullptr) << e.className;
    }
    // 0 and 13 border the valid range; outside it both lookups must answer null rather than a
    // neighbouring row.
    for (int outside : {0, 13, -1}) {
        EXPECT_EQ(activityRow(outside), nullptr) << outside;
        EXPECT_EQ(pilotRow(outside), nullptr) << outside;
    }
    EXPECT_EQ(pilotRows().size(), 12u);
    // The lowercase spelling must miss, so a lookup has to respect case.
    for (const char* other : {"MainScreen", "LevelScreen", "spaview", ""})
        EXPECT_EQ(findActivityRow(other), nullptr) << other;
    EXPECT_STREQ(frame::sceneItemId("LoadingScreen"), "id3");  // the screens keep their own ids
}

// The base set-up runs first; the manifest's sizes are applied to the textures afterwards, before
// a test builds a scene.
class BuiltActivities : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pmtest::applyManifestPictureSizes(textures());
    }
};

// Builds the scene of each built row, makes it the running one and asks the layer found there for
// its name and level. The pilot is created and its steps counted, but it does not play.
TEST_F(BuiltActivities, EachSceneIsTheNamedActivityOfItsLevelWithAPilot) {
    int built = 0;
    for (const ActivityRow& row : activityRows()) {
        if (!row.isBuilt()) continue;
        ++built;
        WhichLevel = row.level;  // as the level map leaves it
        runScene(row.createScene());
        ActivityLayer* activity = ActivityPilot::runningActivityLayer();
        ASSERT_NE(activity, nullptr) << row.className;
        EXPECT_EQ(activity->getName(), row.className);
        EXPECT_EQ(activity->className(), row.className);
        EXPECT_EQ(activity->level(), row.level) << row.className;
        EXPECT_EQ(brokenActivityRule(*activity), "") << row.className;
        // Declared before the pilot created with it, so it is destroyed after the pilot.
        DirectorDriver driver;
        const auto pilot = pilotRow(row.level)->createPilot(driver);
        ASSERT_NE(pilot, nullptr) << row.className;
        EXPECT_GT(pilot->stepCount(), 0) << row.className;
    }
    // Without this the test would pass with every row skipped.
    EXPECT_GE(built, 1);
}

}  // namespace
