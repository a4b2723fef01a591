// The activity skeleton through a test-only activity: building, the input
// lock, the feedback and completion routine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/particles/ParticleSystem.h"
#include "engine/storage/UserDefault.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "tests/game/frame/FrameTest.h"
#include "tests/support/PreferencesOnDisk.h"

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

using SkeletonTest = FrameTest;

// The clock has not been advanced here, so these checks see what creation alone builds, before
// ViewStart or the entrance has moved anything.
TEST_F(SkeletonTest, BuildsTheLayerStackInOrder) {
    PanelActivity* activity = start();
    ASSERT_NE(activity, nullptr);
    ASSERT_EQ(runningScene()->getChildrenCount(), 1u);

    EXPECT_EQ(activity->settingPanel->getParent(), activity);
    EXPECT_EQ(activity->settingPanel->getLocalZOrder(), 20);
    EXPECT_EQ(activity->contentLayer->getLocalZOrder(), 0);
    EXPECT_EQ(activity->contentLayer->getPosition(), engine::Vec2(GameLayerPositionX, GameLayerPositionY));
    EXPECT_GT(GameLayerPositionY, 100);  // the tall phone: the content layer sits above the bottom edge
    EXPECT_EQ(activity->background->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(activity->bottomStrip->getLocalZOrder(), 10);
    EXPECT_EQ(activity->bottomStrip->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(activity->bottomStrip->getTextureName(), "DDBlack_Part.png");

    // Both particle systems exist from the start but stay inactive, so the feedback routine only
    // has to place and start them. The scale is a float, so it is compared with a small tolerance.
    for (engine::ParticleSystem* p : {activity->toolCompleteParticle, activity->viewCompleteParticle}) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isActive());
        EXPECT_NEAR(p->getScale(), 0.9714f, 1e-4);
        EXPECT_EQ(p->getParent(), activity->contentLayer);
    }
    // The tool particle waits at the parking position until feedback moves it; the completion
    // particle already stands at its final place, the same point as the background.
    EXPECT_EQ(activity->toolCompleteParticle->getPosition(), frame::kParkingPosition);
    EXPECT_EQ(activity->viewCompleteParticle->getPosition(), engine::Vec2(320, 568));
}

// One row of the table below. A null itemId also selects the branch that expects no event at all.
struct LevelCase {
    const char* className;
    int32_t expectedLevel;  // WhichLevel starts at 5
    const char* itemId;     // null: no event
};

// WhichLevel is put back to 5 before each start, so a 5 afterwards means the start left the level
// alone. SpaView shows that the level and the event are independent: its level stays 5, yet its
// event is logged.
TEST_F(SkeletonTest, SetsItsLevelAndLogsItsEvent) {
    const LevelCase cases[] = {
        {"FlowerDecoView", 8, "id11"},
        {"PhotoShootView", 12, "id15"},
        {"SpaView", 5, "id4"},  // the level map has already set the face spa's level
        {"NotAnActivity", 5, nullptr},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.className);
        WhichLevel = 5;
        // Events pile up over the rows of this one test, so each row compares with the count taken
        // just before its own start.
        auto events = analytics().events().size();
        start(c.className);
        EXPECT_EQ(WhichLevel, c.expectedLevel);
        const auto all = analytics().events();
        if (!c.itemId) {
            EXPECT_EQ(all.size(), events);
            EXPECT_EQ(countLog("NotAnActivity"), 2u);  // no level, no analytics id
            continue;
        }
        ASSERT_EQ(all.size(), events + 1);
        EXPECT_EQ(all.back().name, c.className);
        EXPECT_EQ(all.back().params, (AnalyticsParams{{"item_id", c.itemId}, {"item_name", c.className}}));
    }
}

// The two advances bracket the one-second mark, at 0.95 s and 1.05 s. The five further seconds
// would reveal a repeating timer.
TEST_F(SkeletonTest, ViewStartRunsOnceOneSecondAfterCreation) {
    PanelActivity* activity = start();
    advance(0.95);
    EXPECT_EQ(activity->viewStarts, 0);
    advance(0.1);
    EXPECT_EQ(activity->viewStarts, 1);
    advance(5);
    EXPECT_EQ(activity->viewStarts, 1);
}

TEST_F(SkeletonTest, InputIsIgnoredWhileTheBackgroundRunsAnyAction) {
    PanelActivity* activity = start();
    // Thumb 2 starts dimmed at 150 and would refuse taps for that reason alone. Making it ready
    // leaves the lock as the only thing that can stop the taps below.
    activity->mainThumbs[2]->setOpacity(kReadyOpacity);

    advance(0.5);  // the 1.2 s lock while the scene builds
    tapNode(activity->mainThumbs[2]);
    // The clock is now at about 2.5 s: the first lock has run out, but ViewStart took a new one at
    // 1.0 s. beganCalls staying 0 shows that a locked touch does not even reach the activity's own
    // handler.
    advance(2.0);  // the entrance's 2.5 s lock
    tapNode(activity->mainThumbs[2]);
    EXPECT_EQ(activity->beganCalls, 0);
    EXPECT_EQ(activity->currentCategory, 1);

    // Together with the 0.5 s and 2.0 s above this reaches kPanelReady, when the entrance has
    // released its last lock.
    advance(kPanelReady - 2.5);
    tapNode(activity->mainThumbs[2]);
    EXPECT_EQ(activity->currentCategory, 2);

    // The category change locks for 1.0 s (and its row for 1.05 s).
    advance(0.5);
    tapNode(activity->mainThumbs[1]);
    EXPECT_EQ(activity->currentCategory, 2);
    // 0.5 s and 0.6 s make 1.1 s since the category change, past both the 1.0 s and the 1.05 s
    // lock.
    advance(0.6);
    tapNode(activity->mainThumbs[1]);
    EXPECT_EQ(activity->currentCategory, 1);

    // Any delay the activity lets the background run locks the same way.
    advance(1.1);
    activity->lockInput(0.7f);
    tapNode(activity->subThumbs[1]);
    EXPECT_TRUE(activity->chosen.empty());
    advance(0.7);
    tapNode(activity->subThumbs[1]);
    // Each pair is the category, then the item: here item 1 of category 1.
    EXPECT_THAT(activity->chosen, ElementsAre(Pair(1, 1)));

    // The item choice locks for 1.0 s.
    advance(0.5);
    tapNode(activity->subThumbs[2]);
    EXPECT_EQ(activity->chosen.size(), 1u);
    advance(0.6);
    tapNode(activity->subThumbs[2]);
    EXPECT_THAT(activity->chosen, ElementsAre(Pair(1, 1), Pair(1, 2)));

    // A tap that begins before a lock and ends inside it counts for nothing.
    advance(1.1);
    // Without the lock this touch would choose item 3, so the unchanged count shows that the lock
    // is also looked at when a touch ends, not only when it begins.
    touchBegan(centreOf(activity->subThumbs[3]));
    activity->lockInput(0.3f);
    touchEnded(centreOf(activity->subThumbs[3]));
    EXPECT_EQ(activity->chosen.size(), 2u);
}

TEST_F(SkeletonTest, TheBackKeyDoesNothing) {
    PanelActivity* activity = startReady();
    // The key is only queued here; the two frames give the director time to deliver it. The same
    // activity must still be the scene's first child, and the host must not have been called.
    engine::Director::getInstance()->queueKey(engine::KeyCode::Back, true);
    frames(2);
    EXPECT_EQ(runningScene()->getChildren().front(), activity);
    EXPECT_TRUE(host().calls().empty());
}

TEST_F(SkeletonTest, FeedbackSoundIsAlwaysOneOfTheScenesFour) {
    struct Case {
        const char* className;
        // The one sound that differs between scenes. The two spellings differ in letter case and
        // in a space, and they are compared exactly, so they count as different files.
        const char* sparkle;
    };
    const Case cases[] = {{"FlowerDecoView", "particle 1.mp3"},
                          {"DressUp", "PARTICLE1.mp3"},
                          {"MakeUpView", "PARTICLE1.mp3"},
                          {"SpaView", "particle 1.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        PanelActivity* activity = start(c.className);
        audio().clear();
        const std::set<std::string> four{c.sparkle, "SparkleSFX_1.mp3", "SparkleSFX_2.mp3", "BoxShow.mp3"};
        // The sound is picked at random, so many plays are needed to hear all four. If they are
        // equally likely, the chance of missing a given one in 200 plays is 0.75 to the power 200,
        // about 1e-25. The last point is 100 + 199 = 299, the x expected below.
        for (int i = 0; i < 200; ++i) activity->Tool_Complete_Particle({100.0f + i, 200}, false);

        const std::vector<std::string> played = effectsPlayed();
        ASSERT_EQ(played.size(), 200u);
        // Comparing the whole set catches both a sound from outside the four and one of the four
        // that is never played.
        std::set<std::string> heard(played.begin(), played.end());
        EXPECT_EQ(heard, four);
        EXPECT_EQ(activity->toolCompleteParticle->getPosition(), engine::Vec2(299, 200));
        EXPECT_TRUE(activity->toolCompleteParticle->isActive());
        EXPECT_FALSE(activity->viewCompleteParticle->isActive());
        // With false as the second argument the routine gives feedback only: the completion count
        // and the completion particle stay untouched.
        EXPECT_EQ(countViewDone, 0);
    }
}

TEST_F(SkeletonTest, CompletionCountsEveryTimeAndStoresTheLevel) {
    PanelActivity* activity = start();
    audio().clear();
    // With true the point goes unused: the tool particle stays parked and inactive. The second
    // call shows that a repeated completion is not filtered out, as the count and both sounds come
    // again.
    activity->Tool_Complete_Particle({0, 0}, true);
    activity->Tool_Complete_Particle({0, 0}, true);

    EXPECT_EQ(countViewDone, 2);
    EXPECT_THAT(effectsPlayed(), ElementsAre("cheer.mp3", "LvlFinishSFX_2.mp3", "cheer.mp3", "LvlFinishSFX_2.mp3"));
    EXPECT_TRUE(activity->viewCompleteParticle->isActive());
    EXPECT_EQ(activity->toolCompleteParticle->getPosition(), frame::kParkingPosition);
    EXPECT_FALSE(activity->toolCompleteParticle->isActive());

    // On disk when the completion returns (a kill during the celebration
    // keeps it), and a new process reads it back.
    EXPECT_EQ(preferencesOnDisk().value("LevelComplate_8", false), true);
    // Reloading makes the next reads depend on the file rather than on values still held in
    // memory.
    engine::UserDefault::getInstance()->reloadFromDisk();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_8"));
    // The default class, FlowerDecoView, runs at level 8, so only that level's key may be set; its
    // neighbour guards against an index off by one.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_7"));
}

}  // namespace
