// The splash screen: a fixed timeline that starts the advert services and
// opens the title screen, whatever the player touches.
#include <gtest/gtest.h>

#include <tuple>

#include "game/frame/Placement.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SplashScreen.h"
#include "tests/game/screens/NavigationTest.h"

namespace {

using engine::Vec2;

class SplashScreenTest : public navtest::NavigationTest {
protected:
    // Runs the clock to `t` seconds after the splash started (whole 1/60 s
    // frames), tapping all over the screen on the way when `tapping`.
    void runTo(double t, bool tapping) {
        const int target = static_cast<int>(t * 60 + 0.5);
        while (frame < target) {
            if (tapping && target - frame >= 4) {
                tap({320, 700});
                tap({100, 200});
                frame += 4;
            } else {
                frames(1);
                ++frame;
            }
        }
    }
    int frame = 0;
};

TEST_F(SplashScreenTest, TimelineStartsAdvertsAndOpensTitleWhateverIsTouched) {
    for (bool tapping : {false, true}) {
        SCOPED_TRACE(tapping ? "with taps" : "without taps");
        host().clear();
        frame = 0;
        runScene(SplashScreen::createScene());
        const size_t adMobInits = adMob().count("init");

        runTo(1.95, tapping);
        EXPECT_EQ(host().count("allLoadAd"), 0u);
        runTo(2.15, tapping);
        EXPECT_EQ(host().methodNames(), (std::vector<std::string>{"allLoadAd", "SetBannerAndInterstitial"}));

        runTo(4.95, tapping);
        EXPECT_EQ(adMob().count("init"), adMobInits);
        runTo(5.15, tapping);
        EXPECT_EQ(adMob().count("init"), adMobInits + 1);
        EXPECT_EQ(unityAds().count("init"), adMobInits + 1);
        EXPECT_EQ(adMob().count("cache", "gameover"), adMobInits + 1);
        EXPECT_EQ(host().count("displayAppLovinBennerAd"), 1u);

        runTo(5.95, tapping);
        EXPECT_TRUE(showing<SplashScreen>());
        runTo(6.15, tapping);
        EXPECT_TRUE(showing<MainScreen>());
    }
}

TEST_F(SplashScreenTest, TapPointIsRecordedOnlyAfterTheFirstSecond) {
    runScene(SplashScreen::createScene());
    tap({200, 300});
    EXPECT_EQ(screen<SplashScreen>()->tapPoint(), Vec2(0, 0));
    advance(1.3);
    tap({200, 300});
    EXPECT_EQ(screen<SplashScreen>()->tapPoint(), Vec2(200, 300));
}

TEST_F(SplashScreenTest, IconAndTitleEndAtTheirPlacesInTheVisibleArea) {
    runScene(SplashScreen::createScene());
    advance(3.5);
    // On a tall phone the visible area is higher than the design: the
    // points stretch with it.
    ASSERT_GT(frame::visibleRatioY(), 1.1f);
    for (auto [name, x, y] : {std::tuple{"titleText", 320.0f, 544.0f}, std::tuple{"icon", 323.0f, 638.0f}}) {
        SCOPED_TRACE(name);
        const Vec2 expected = frame::visiblePoint(x, y);
        EXPECT_NEAR(find(name)->getPositionX(), expected.x, 0.01);
        EXPECT_NEAR(find(name)->getPositionY(), expected.y, 0.01);
    }
}

}  // namespace
