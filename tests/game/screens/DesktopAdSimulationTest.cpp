// The desktop's stand-in for the advert networks, driven the way the front
// end drives it, with the real coordinator listening.
#include <gtest/gtest.h>

#include "app/standins/DesktopAdSimulation.h"
#include "engine/Engine.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdNetwork.h"
#include "game/core/GameAudio.h"
#include "game/core/SharedState.h"
#include "tests/support/GameTest.h"

namespace {

using Network = DesktopAdSimulation::Network;

// The simulation stands between the coordinator and a recording host. The coordinator asks it for
// adverts, the test closes them as a player would, and the reports travel back to change volumes,
// close time and banner scale at the next frame. Tests therefore act on the simulation, run
// frames() and then read the game's state.
class DesktopAdSimulationTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        inner = std::make_shared<RecordingHost>();
        sim = std::make_unique<DesktopAdSimulation>(inner, 234);  // a tenth of the window
        // Installed before the coordinator starts its plugins, so that the listeners are
        // registered with the simulation's plugins.
        sim->install();
        AdNetwork::installHostNatives();
        runScene(engine::Scene::create());
        AdNetwork::getInstance()->initPlugkit();
        AdNetwork::getInstance()->loadPlugkit();  // asks for the banner
        // The banner's height reaches the stored scale only when a frame runs.
        frames();
    }
    void TearDown() override {
        // Destroyed here while the game still stands; left to the fixture's own destruction, it
        // would outlive the base class's teardown.
        sim.reset();
        GameTest::TearDown();
    }
    static int closeTime() { return engine::UserDefault::getInstance()->getIntegerForKey("AdCounter", 0); }
    static float adScale() { return engine::UserDefault::getInstance()->getFloatForKey("AdScale", 0); }

    // Shared with the simulation, so a test can change what the real host would answer and count
    // the calls passed on to it.
    std::shared_ptr<RecordingHost> inner;
    std::unique_ptr<DesktopAdSimulation> sim;
};

TEST_F(DesktopAdSimulationTest, EachNetworksOverlayClosesThroughItsOwnReport) {
    struct Case {
        Network network;
        int countAdd;  // the rotation turn that asks this network
        bool mutes;    // plugin adverts mute the game; host adverts do not
    };
    for (Case c :
         {Case{Network::AppLovin, 0, false}, Case{Network::UnityAds, 1, true}, Case{Network::IronSource, 2, false}}) {
        SCOPED_TRACE(DesktopAdSimulation::networkName(c.network));
        // Wiped for each network, so that a close time other than 0 below must come from this
        // network's own report.
        engine::UserDefault::getInstance()->setIntegerForKey("AdCounter", 0);
        setGameVolumes(MusicSound, SFXSound);
        // The turn is set directly, so each case is independent of where the previous one left the
        // rotation.
        CountAdd = c.countAdd;
        AdNetwork::getInstance()->showNextFullAd();
        ASSERT_TRUE(sim->fullScreenAd().has_value());
        EXPECT_EQ(sim->fullScreenAd()->network, c.network);
        frames();
        // Compares two truths: the music is silent exactly when the case says that this network
        // mutes, so a host advert that muted the game would fail too.
        EXPECT_EQ(musicVolume() == 0.0f, c.mutes);

        EXPECT_TRUE(sim->closeFullScreenAd());
        EXPECT_FALSE(sim->fullScreenAd().has_value());
        frames();
        EXPECT_NE(closeTime(), 0);
        EXPECT_FLOAT_EQ(musicVolume(), MusicSound);
        EXPECT_FALSE(sim->closeFullScreenAd()) << "a click with nothing up belongs to the game";
    }
}

TEST_F(DesktopAdSimulationTest, AdMobInterstitialIsCachedAtStartAndGoneOnceShown) {
    EXPECT_TRUE(sim->adMob()->isAvailable(kAdMobInterstitial));
    sim->adMob()->show(kAdMobInterstitial);
    ASSERT_TRUE(sim->fullScreenAd().has_value());
    EXPECT_EQ(sim->fullScreenAd()->network, Network::AdMob);
    // Showing uses up the cached advert, and it is already gone while the overlay is still open.
    EXPECT_FALSE(sim->adMob()->isAvailable(kAdMobInterstitial));
    sim->closeFullScreenAd();
    frames();
    EXPECT_NE(closeTime(), 0);
}

TEST_F(DesktopAdSimulationTest, HostWithoutAdvertsOpensNoOverlay) {
    // The simulation passes the request to the inner host first and opens an overlay only if that
    // host has an advert. The request is thus counted once, though nothing appears.
    inner->setFullAdsAvailable(false);
    EXPECT_FALSE(sim->host()->displayAppLovinFullAd());
    EXPECT_FALSE(sim->fullScreenAd().has_value());
    EXPECT_EQ(inner->count("displayAppLovinFullAd"), 1u);
}

TEST_F(DesktopAdSimulationTest, BannerSqueezesTheSceneAndItsFailureUndoesIt) {
    EXPECT_TRUE(sim->bannerVisible());
    // 1 - 234 / 2340 = 0.9.
    EXPECT_FLOAT_EQ(adScale(), 0.9f);

    sim->toggleBannerFailure();
    frames();
    EXPECT_FALSE(sim->bannerVisible());
    EXPECT_FLOAT_EQ(adScale(), 1.0f);
    // The stored scale is back at once, but the scene needs time to grow to it.
    advance(1.1);
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);

    // The second toggle ends the failure, and the banner returns with the height it had before.
    sim->toggleBannerFailure();
    frames();
    EXPECT_TRUE(sim->bannerVisible());
    EXPECT_FLOAT_EQ(adScale(), 0.9f);

    // A new height while the banner is up is reported straight away: 468 / 2340 = 0.2, leaving
    // 0.8.
    sim->setBannerHeightPixels(468);
    frames();
    EXPECT_FLOAT_EQ(adScale(), 0.8f);
}

TEST_F(DesktopAdSimulationTest, SkippedUnityAdvertStillCloses) {
    sim->unityAds()->show(kUnityInterstitial);
    frames();
    // Asserted because the volume check after the close would prove nothing if the advert had
    // never muted the game.
    ASSERT_EQ(musicVolume(), 0.0f);
    sim->closeFullScreenAd(/*skipped=*/true);
    frames();
    EXPECT_FLOAT_EQ(musicVolume(), MusicSound);
    EXPECT_NE(closeTime(), 0);
}

}  // namespace

// Everything the simulation tells the game is also reported, named as a
// headless script names it, so that a recording can replay it.
TEST_F(DesktopAdSimulationTest, EveryReportToTheGameIsObserved) {
    std::vector<std::string> seen;
    // Set after SetUp, so the banner report made during start-up is not in the list.
    sim->setReportObserver([&](const DesktopAdSimulation::Report& r) {
        // A host native is written by its own name, a plugin event by event and placement.
        // Whole-number arguments and the finish state follow, as in "bannerAdScaleGet 300".
        std::string line = r.native.empty() ? r.event + " " + r.name : r.native;
        for (double a : r.args) line += " " + std::to_string(static_cast<int>(a));
        if (!r.state.empty()) line += " " + r.state;
        seen.push_back(line);
    });
    CountAdd = 1;  // Unity's turn
    AdNetwork::getInstance()->showNextFullAd();
    sim->closeFullScreenAd(/*skipped=*/true);
    // Shown through the plugin directly, because the rotation has no turn for AdMob.
    sim->adMob()->show(kAdMobInterstitial);
    sim->closeFullScreenAd();
    CountAdd = 0;  // AppLovin's turn, through the host
    AdNetwork::getInstance()->showNextFullAd();
    // A host advert reports nothing when it opens, so this close adds a single line, the native's
    // name.
    sim->closeFullScreenAd();
    sim->setBannerHeightPixels(300);
    sim->toggleBannerFailure();
    sim->toggleBannerFailure();
    const std::string unity = kUnityInterstitial, adMob = kAdMobInterstitial;
    // No frame has run since the observer was set: the list holds reports as they are made, not
    // their effects on the game.
    EXPECT_EQ(seen, (std::vector<std::string>{"unityAdsDidStart " + unity, "unityAdsDidFinish " + unity + " skipped",
                                              "unityAdsReady " + unity,  // filled again at once
                                              "onAdMobWillPresentFullScreen " + adMob,
                                              "onAdMobDismissedFullScreen " + adMob, "fulladCloseAnroid",
                                              "bannerAdScaleGet 300", "bannerAdScaleFaild", "bannerAdScaleGet 300"}));
}
