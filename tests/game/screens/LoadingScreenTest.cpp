// The loading screen: which path a visit takes, how long it lasts, which
// network the advert path asks, and that touches change nothing.
#include <gtest/gtest.h>

#include "engine/storage/UserDefault.h"
#include "game/core/SharedState.h"
#include "game/frame/Sounds.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreen.h"
#include "tests/game/screens/NavigationTest.h"

namespace {

// The advert side is made ready before each test: plugkit is initialised and loaded, and the Unity
// Ads interstitial is reported as ready, so each network in the rotation can be asked. The host
// record is cleared last, so calls made by this preparation are not counted in a test.
class LoadingScreenTest : public navtest::NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        ads = AdNetwork::getInstance();
        ads->initPlugkit();
        ads->loadPlugkit();
        unityAds().setReady(kUnityInterstitial, true);
        host().clear();
    }
    std::string loadingFrame() { return find<engine::Sprite>("loadingPicture")->getTextureName(); }
    // Adds the requests of the three networks from two recorders. The Unity Ads recorder is not
    // cleared along with host(), so a test that makes several visits has to compare counts from
    // before and after.
    size_t fullAdRequests() {
        return host().count("displayAppLovinFullAd") + host().count("displayIronSourceFullAd") +
               unityAds().count("show");
    }
    AdNetwork* ads = nullptr;
};

TEST_F(LoadingScreenTest, PathAndLengthOfAVisit) {
    struct Case {
        const char* what;
        bool network;
        bool closedThisSecond;
        bool fromTitle;
        bool advert;
    };
    const Case cases[] = {
        {"fresh install with a network", true, false, false, true},
        {"same second as the last close", true, true, false, false},
        {"no network", false, false, false, false},
        {"straight from the title", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::UserDefault::getInstance()->setIntegerForKey("AdCounter", 0);
        // The clock `now` stands still in this loop, so this close and the visit below fall in the
        // same second.
        if (c.closedThisSecond) ads->FullAdComplateTapCloseBtn();
        host().setNetworkConnected(c.network);
        IscomeFromMS = c.fromTitle;
        const size_t before = fullAdRequests();

        runScene(LoadingScreen::createScene());
        EXPECT_EQ(screen<LoadingScreen>()->showsAdvert(), c.advert);
        advance(0.3);
        EXPECT_EQ(loadingFrame(), c.advert ? "Loading_Ads_Img_2.png" : "Loading_Img_2.png");
        advance(0.75);
        EXPECT_EQ(fullAdRequests() - before, c.advert ? 1u : 0u);

        // 1.05 s have passed here. An advert visit is checked at 3.95 s and 4.05 s, so it lasts
        // about 4 s; any other visit is checked at 2.95 s and 3.05 s, so about 3 s.
        advance(c.advert ? 2.9 : 1.9);
        EXPECT_TRUE(showing<LoadingScreen>());
        advance(0.1);
        EXPECT_TRUE(showing<LevelScreen>());
        // The last case enters with the flag set, so this passes there only if the visit itself
        // clears it.
        EXPECT_FALSE(IscomeFromMS);
    }
}

TEST_F(LoadingScreenTest, FourAdvertVisitsAskAppLovinUnityIronSourceAppLovin) {
    std::vector<std::string> asked;
    for (int visit = 0; visit < 4; ++visit) {
        // Moves the clock a minute past the last close; a visit in the same second would take the
        // path without an advert.
        now += 60;
        host().clear();
        const size_t unityShows = unityAds().count("show");
        runScene(LoadingScreen::createScene());
        advance(1.1);
        if (host().count("displayAppLovinFullAd")) asked.push_back("AppLovin");
        if (host().count("displayIronSourceFullAd")) asked.push_back("IronSource");
        if (unityAds().count("show") > unityShows) asked.push_back("Unity Ads");
        // The player closes the advert; the next visit is a minute later.
        ads->FullAdComplateTapCloseBtn();
    }
    // The fourth visit shows that the rotation wraps round to its first network.
    EXPECT_EQ(asked, (std::vector<std::string>{"AppLovin", "Unity Ads", "IronSource", "AppLovin"}));
}

TEST_F(LoadingScreenTest, NetworkLostBeforeTheRotationStepAsksNobody) {
    runScene(LoadingScreen::createScene());
    ASSERT_TRUE(screen<LoadingScreen>()->showsAdvert());
    // The path was chosen when the screen was built and stays the advert one; the request comes
    // about 1 s in, and that step looks at the network again. CountAdd staying at 0 shows that the
    // rotation did not move on either.
    host().setNetworkConnected(false);
    advance(1.1);
    EXPECT_EQ(fullAdRequests(), 0u);
    EXPECT_EQ(CountAdd, 0);
}

TEST_F(LoadingScreenTest, TouchesDoNothing) {
    host().setNetworkConnected(false);
    runScene(LoadingScreen::createScene());
    // A tap takes two frames, this drag three and the wait twelve, so ten rounds are 170 frames or
    // about 2.8 s. That is just short of the 3 s visit, and the extra second below goes past it.
    for (int i = 0; i < 10; ++i) {
        tap({320, 300});
        drag({{100, 100}, {500, 900}});
        advance(0.2);
    }
    EXPECT_TRUE(showing<LoadingScreen>());
    advance(1.0);
    EXPECT_TRUE(showing<LevelScreen>());
}

// The home press stops every effect, then plays its own press sound and
// replaces the activity 0.4 s later: the loading screen once stopped that
// sound again as it was built.
TEST_F(LoadingScreenTest, TheHomePressSoundPlaysOnIntoTheLoadingScreen) {
    audio().clear();
    frame::playSound("puzzlePut.mp3");  // as the home press plays it
    runScene(LoadingScreen::createScene());
    advance(0.1);
    std::vector<engine::AudioCall> calls;
    // Keeps only the calls that start or stop effects, so music and volume calls cannot disturb
    // the comparison. A stop made while the screen is built would show up as a second entry.
    for (const engine::AudioRecord& r : audio().records())
        if (r.kind == engine::AudioCall::PlayEffect || r.kind == engine::AudioCall::StopAllEffects ||
            r.kind == engine::AudioCall::StopEffect)
            calls.push_back(r.kind);
    EXPECT_EQ(calls, std::vector<engine::AudioCall>{engine::AudioCall::PlayEffect});
}

TEST_F(LoadingScreenTest, LogsItsAnalyticsEvent) {
    runScene(LoadingScreen::createScene());
    EXPECT_EQ(analytics().events(),
              (std::vector<AnalyticsEvent>{{"LoadingScreen", {{"item_id", "id3"}, {"item_name", "LoadingScreen"}}}}));
}

}  // namespace
