// The level map: the glide on a visit from the title, the scroll memory,
// the station tap test, the rating prompt and the way home.
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/core/SceneRoutes.h"
#include "game/core/SharedState.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/StoreLinks.h"
#include "tests/game/screens/NavigationTest.h"

namespace {

using engine::Vec2;

class LevelScreenTest : public navtest::NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        standInForAllLevels();
    }
    // A visit from an activity: the map is ready at once.
    LevelScreen* openFromActivity() {
        IscomeFromMS = false;
        runScene(LevelScreen::createScene());
        return screen<LevelScreen>();
    }
    Vec2 station(int level) { return centreOf(map()->levelMarker(level)); }
    // Thrown, not returned as null: a missing map fails the test instead of
    // crashing the test program.
    LevelScreen* map() {
        LevelScreen* shown = screen<LevelScreen>();
        if (!shown) throw std::runtime_error("the level map is not running");
        return shown;
    }
    float offsetY() { return map()->mapScroll()->getContentOffset().y; }
    static bool rated() { return engine::UserDefault::getInstance()->getBoolForKey("RateDone", false); }
};

TEST_F(LevelScreenTest, FromTheTitleTheMapGlidesDownAndStationsWaitForIt) {
    IscomeFromMS = true;
    runScene(LevelScreen::createScene());
    EXPECT_FALSE(IscomeFromMS);
    EXPECT_FLOAT_EQ(offsetY(), map()->topOffset());
    EXPECT_LT(map()->topOffset(), -500) << "the map is much taller than the screen";
    EXPECT_FALSE(map()->mapScroll()->isTouchEnabled());

    advance(0.5);
    tap(station(1));  // during the glide
    advance(0.45);
    EXPECT_TRUE(showing<LevelScreen>()) << "level 1 reacted during the glide";

    // The wait runs beside the glide, not after it: the glide is over one
    // frame before the stations react, 1.05 s after both began.
    frames(2);
    EXPECT_FLOAT_EQ(offsetY(), 0) << "the glide takes 1 s";
    EXPECT_FALSE(map()->mapScroll()->isTouchEnabled()) << "ready a frame early";
    frames(1);
    EXPECT_TRUE(map()->mapScroll()->isTouchEnabled());
    EXPECT_EQ(map()->levelMarker(12)->getOpacity(), 255);
    tap(station(1));
    advance(0.45);
    EXPECT_EQ(runningSceneName(), "level 1");
    EXPECT_EQ(WhichLevel, 1);
}

TEST_F(LevelScreenTest, EveryStationOpensItsOwnLevel) {
    for (int level = 1; level <= LevelScreen::kLevels; ++level) {
        SCOPED_TRACE(level);
        openFromActivity();
        // Bring the station into view first, as a player would by scrolling.
        const float stationY = map()->levelMarker(level)->getPositionY();
        map()->mapScroll()->setContentOffset({0, -(stationY - 568)});
        tap(station(level));
        advance(0.45);
        EXPECT_EQ(runningSceneName(), "level " + std::to_string(level));
        EXPECT_EQ(WhichLevel, level);
    }
}

TEST_F(LevelScreenTest, ReturnFromAnActivityRestoresTheSavedOffset) {
    openFromActivity();
    // The player scrolls up by finger, then starts level 4.
    drag({{320, 1000}, {320, 800}, {320, 600}, {320, 400}});
    const float scrolled = offsetY();
    ASSERT_LT(scrolled, -100);
    tap(station(4));
    EXPECT_FLOAT_EQ(scroll_percentage_store, scrolled);
    advance(0.45);
    ASSERT_EQ(runningSceneName(), "level 4");

    openFromActivity();
    EXPECT_FLOAT_EQ(offsetY(), scrolled);
    EXPECT_TRUE(map()->mapScroll()->isTouchEnabled());
}

TEST_F(LevelScreenTest, ADragOfTenOrMoreStartsNothing) {
    struct Case {
        float distance;
        bool starts;
    };
    for (Case c : {Case{9.5f, true}, Case{10.0f, false}, Case{40.0f, false}}) {
        SCOPED_TRACE(c.distance);
        openFromActivity();
        const Vec2 from = station(1);
        drag({from, from + Vec2{c.distance, 0}});
        advance(0.45);
        EXPECT_EQ(runningSceneName() == "level 1", c.starts);
    }
}

TEST_F(LevelScreenTest, ALevelThatIsNotBuiltOnlyLogsItsName) {
    clearLevelSceneOverrides();
    const int level = 7;
    withdrawLevelScene(level);  // as in a build without the gift box
    openFromActivity();
    const float stationY = map()->levelMarker(level)->getPositionY();
    map()->mapScroll()->setContentOffset({0, -(stationY - 568)});
    tap(station(level));
    EXPECT_EQ(countLog("level " + std::to_string(level) + " (" + levelEntry(level).className + ")"), 1u);
    EXPECT_FALSE(map()->isLocked());
    EXPECT_EQ(effectCount("particle 1.mp3"), 0u);
    advance(0.5);
    EXPECT_TRUE(showing<LevelScreen>());
}

TEST_F(LevelScreenTest, RatingPromptComesAfterEveryThirdCompletionUntilRated) {
    struct Visit {
        int completedBefore;  // countViewDone when the map opens
        bool prompt;
    };
    for (Visit v : {Visit{1, false}, Visit{2, false}, Visit{3, true}}) {
        SCOPED_TRACE(v.completedBefore);
        countViewDone = v.completedBefore;
        openFromActivity();
        EXPECT_EQ(map()->ratePrompt() != nullptr, v.prompt);
        EXPECT_EQ(map()->isPromptOpen(), v.prompt);
        EXPECT_EQ(countViewDone, v.prompt ? 0 : v.completedBefore);
    }
    // Closed without rating: it comes back after three more.
    advance(1.0);
    ASSERT_NE(map()->closeButton(), nullptr);
    tap(centreOf(map()->closeButton()));
    countViewDone = 3;
    openFromActivity();
    EXPECT_TRUE(map()->isPromptOpen());

    // Rated: never again.
    advance(1.0);
    ASSERT_NE(map()->rateButton(), nullptr);
    tap(centreOf(map()->rateButton()));
    EXPECT_TRUE(rated());
    EXPECT_EQ(openedUrls(), std::vector<std::string>{StoreLinks::gamePage()});
    countViewDone = 3;
    openFromActivity();
    EXPECT_EQ(map()->ratePrompt(), nullptr);
}

TEST_F(LevelScreenTest, PromptArrivesAndBothWaysOfClosingLeaveTheMapScrollable) {
    for (const char* way : {"rate", "close"}) {
        SCOPED_TRACE(way);
        engine::UserDefault::getInstance()->setBoolForKey("RateDone", false);
        countViewDone = 3;
        openFromActivity();
        // A prompt that fails to appear fails here, not in a crash below.
        ASSERT_NE(map()->ratePrompt(), nullptr);
        ASSERT_NE(map()->rateButton(), nullptr);
        ASSERT_NE(map()->closeButton(), nullptr);
        EXPECT_FALSE(map()->mapScroll()->isTouchEnabled());
        advance(0.9);
        EXPECT_EQ(map()->ratePrompt()->getPosition(), Vec2(GameLayerPositionX, GameLayerPositionY));

        tap(std::string(way) == "rate" ? centreOf(map()->rateButton()) : centreOf(map()->closeButton()));
        advance(0.5);
        tap(station(1));  // locked: the prompt is still on its way out
        advance(0.8);
        EXPECT_FALSE(map()->isPromptOpen());
        EXPECT_TRUE(map()->mapScroll()->isTouchEnabled());
        EXPECT_FLOAT_EQ(map()->ratePrompt()->getPositionY(), GameLayerPositionY + 1500);
        EXPECT_EQ(rated(), std::string(way) == "rate");
        EXPECT_TRUE(showing<LevelScreen>());

        const float before = offsetY();
        drag({{320, 1000}, {320, 800}, {320, 600}});
        EXPECT_NE(offsetY(), before);
    }
}

class LevelScreenOnTabletTest : public LevelScreenTest {
protected:
    pmtest::Device device() const override { return pmtest::kTablet; }
};

// The card once sat at half the prompt layer's width, which is the visible
// width's half: on a tablet 106 units right of its own buttons.
TEST_F(LevelScreenOnTabletTest, TheRatingCardSitsOverItsButtons) {
    countViewDone = 3;
    openFromActivity();
    ASSERT_NE(map()->rateCard(), nullptr);
    ASSERT_NE(map()->rateButton(), nullptr);
    EXPECT_FLOAT_EQ(map()->rateCard()->getPositionX(), 320);
    EXPECT_FLOAT_EQ(map()->rateCard()->getPositionX(), map()->rateButton()->getPositionX());
    advance(0.9);
    EXPECT_NEAR(centreOf(map()->rateCard()).x, centreOf(map()->rateButton()).x, 0.01);
}

TEST_F(LevelScreenTest, HomeButtonReturnsToTheTitle) {
    openFromActivity();
    tap(centreOf(map()->homeButton()));
    EXPECT_EQ(map()->homeButton()->getOpacity(), kMarkedOpacity);
    tap(station(1));  // home locks the map
    advance(0.35);
    EXPECT_TRUE(showing<MainScreen>());
}

TEST_F(LevelScreenTest, TheOverlayPanelsHomeLeadsToTheLoadingScreen) {
    engine::Scene* home = createHomeScene();
    ASSERT_NE(home, nullptr);
    runScene(home);
    EXPECT_TRUE(showing<LoadingScreen>());
}

TEST_F(LevelScreenTest, OversizedMarkerPictureIsReportedOnce) {
    openFromActivity();
    EXPECT_EQ(countLog("cover one another"), 0u);
    // At scale 12, an 80-unit marker picture is a 960-unit tap area.
    textures().setSize("Dummy.png", 80, 80);
    openFromActivity();
    openFromActivity();
    EXPECT_EQ(countLog("cover one another"), 1u);
}

TEST_F(LevelScreenTest, LeavesFallFromTwoDifferentTreesEachTime) {
    openFromActivity();
    for (int fall = 0; fall < 20; ++fall) {
        SCOPED_TRACE(fall);
        const Vec2 first = find("leaves_1")->getPosition();
        const Vec2 second = find("leaves_2")->getPosition();
        EXPECT_NE(first, second);
        advance(3.5);
    }
}

}  // namespace
