// The advert coordinator: start-up calls, the full-screen rotation, muting
// around plugin adverts, the close record and its pacing, and the host's
// advert natives.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Engine.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdNetwork.h"
#include "game/core/GameAudio.h"
#include "game/core/HostNatives.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "tests/support/GameTest.h"

namespace {

// The value fits a signed 32-bit integer, whose largest is 2,147,483,647, so the casts to int in
// the checks lose nothing. The test for the wrap uses its own later moment.
constexpr int64_t kNow = 1'750'000'000;  // a moment in 2025

// The coordinator's clock reads the member now, so a test sets the second in which an advert
// closes and the second in which pacing is asked. Reports from plugins and host natives take
// effect at a later frame, which is why tests run frames() between a report and its checks.
class AdNetworkTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AdNetwork::setClock([this] { return now; });
        ads = AdNetwork::getInstance();
        AdNetwork::installHostNatives();
        runScene(engine::Scene::create());
    }
    void TearDown() override {
        // The clock function holds a pointer to this fixture, and the coordinator is reached
        // through a static getInstance(), so the function must go before the fixture does.
        AdNetwork::setClock(nullptr);
        GameTest::TearDown();
    }
    // A missing key reads as 0, so in the checks 0 means that no close has been stored.
    static int storedInt(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, 0); }
    static float storedFloat(const char* key) { return engine::UserDefault::getInstance()->getFloatForKey(key, 0); }
    // Registers the coordinator with the recording plugins, as the splash does.
    void startPlugins() {
        // This call sends only init. The listeners are set by loadPlugkit, so tests that report
        // advert events need both calls.
        ads->initPlugkit();
        ads->loadPlugkit();
    }

    int64_t now = kNow;
    AdNetwork* ads = nullptr;
};

TEST_F(AdNetworkTest, StartUpAsksHostAndPluginsInOrder) {
    ads->AndroidAllAdLoad();
    EXPECT_EQ(host().methodNames(), (std::vector<std::string>{"allLoadAd", "SetBannerAndInterstitial"}));

    // Cleared so that the host check at the end sees only what the plugin start-up asked for. The
    // plugin recorders are not cleared, so their later lists still begin with init.
    host().clear();
    // The analytics plugin starts with the advert plugins, not when
    // collection is switched on.
    ads->initPlugkit();
    EXPECT_EQ(adMob().calls(), (std::vector<AdPluginCall>{{"init", ""}}));
    EXPECT_EQ(unityAds().calls(), (std::vector<AdPluginCall>{{"init", ""}}));
    EXPECT_EQ(analytics().inits(), 1);
    EXPECT_TRUE(analytics().collectionSwitches().empty());
    ads->loadPlugkit();
    EXPECT_EQ(analytics().inits(), 1);
    EXPECT_EQ(adMob().calls(),
              (std::vector<AdPluginCall>{{"init", ""}, {"setListener", "listener"}, {"cache", "gameover"}}));
    EXPECT_EQ(unityAds().calls(), (std::vector<AdPluginCall>{{"init", ""}, {"setListener", "listener"}}));
    EXPECT_EQ(analytics().collectionSwitches(), std::vector<bool>{true});
    EXPECT_EQ(host().methodNames(), std::vector<std::string>{"displayAppLovinBennerAd"});
}

TEST_F(AdNetworkTest, RotationTakesTheThreeNetworksInTurn) {
    startPlugins();
    // Unity is asked to show only a ready advert. Without this its turn would leave no show to
    // count.
    unityAds().setReady(kUnityInterstitial, true);
    host().clear();
    // Four visits go once round and one further: CountAdd runs 0, 1, 2, 0 and is left at 1.
    for (int visit = 0; visit < 4; ++visit) ads->showNextFullAd();

    EXPECT_EQ(host().count("displayAppLovinFullAd"), 2u);
    EXPECT_EQ(host().count("displayIronSourceFullAd"), 1u);
    EXPECT_EQ(unityAds().count("show", kUnityInterstitial), 1u);
    // AppLovin, Unity, IronSource, AppLovin: the host's full-screen calls in order.
    std::vector<std::string> fullAds;
    for (const auto& name : host().methodNames()) {
        // The connection query is recorded among the host's calls, so it is dropped before the
        // order is compared.
        if (name != "NetworkisConnected") fullAds.push_back(name);
    }
    EXPECT_EQ(fullAds,
              (std::vector<std::string>{"displayAppLovinFullAd", "displayIronSourceFullAd", "displayAppLovinFullAd"}));
    EXPECT_EQ(CountAdd, 1);
}

TEST_F(AdNetworkTest, RotationStepWithoutNetworkOrFromTitleAsksNobodyAndKeepsItsTurn) {
    struct Case {
        bool network;
        bool fromTitle;
    };
    // Each case has a single reason to refuse: first no network on an ordinary visit, then a visit
    // from the title with the network up.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "network " << c.network << ", from title " << c.fromTitle);
        host().clear();
        host().setNetworkConnected(c.network);
        IscomeFromMS = c.fromTitle;
        // Starting from 1 rather than 0 makes both a step to 2 and a reset to 0 visible.
        CountAdd = 1;
        ads->showNextFullAd();
        EXPECT_EQ(CountAdd, 1);
        EXPECT_EQ(host().count("displayAppLovinFullAd") + host().count("displayIronSourceFullAd"), 0u);
        EXPECT_EQ(unityAds().count("show"), 0u);
        // In the second case the flag was true before the call: the refused step uses it up, so it
        // holds back one visit and not the next.
        EXPECT_FALSE(IscomeFromMS);
    }
}

TEST_F(AdNetworkTest, UnityAdvertIsShownOnlyWhenReady) {
    ads->showUnityFullAd();
    EXPECT_EQ(unityAds().count("isReady", kUnityInterstitial), 1u);
    EXPECT_EQ(unityAds().count("show"), 0u);
    unityAds().setReady(kUnityInterstitial, true);
    ads->showUnityFullAd();
    EXPECT_EQ(unityAds().count("show", kUnityInterstitial), 1u);
}

TEST_F(AdNetworkTest, EveryUnityFinishStateCountsAsClosed) {
    startPlugins();
    for (auto state : {UnityAdsFinishState::Skipped, UnityAdsFinishState::Completed, UnityAdsFinishState::Error}) {
        SCOPED_TRACE(toString(state));
        // Each state gets its own close time, kNow + 10, + 20 and + 30, so a state that stored
        // nothing would be caught by the value left from the one before.
        now += 10;
        // Silence first, so that the volumes checked below can only come from the close.
        setGameVolumes(0, 0);
        unityAds().reportFinish(kUnityInterstitial, state);
        frames();
        EXPECT_EQ(storedInt("AdCounter"), static_cast<int>(now));
        EXPECT_EQ(storedInt("AdDisplayTime"), static_cast<int>(now));
        EXPECT_FLOAT_EQ(musicVolume(), MusicSound);
        EXPECT_FLOAT_EQ(effectsVolume(), SFXSound);
    }
}

TEST_F(AdNetworkTest, PluginAdvertsMuteTheGameUntilTheyClose) {
    startPlugins();
    struct Case {
        const char* what;
        std::function<void()> start, finish;
    };
    const Case cases[] = {
        {"AdMob", [this] { adMob().reportWillPresent(kAdMobInterstitial); },
         [this] { adMob().reportDismissed(kAdMobInterstitial); }},
        {"Unity Ads", [this] { unityAds().reportStart(kUnityInterstitial); },
         [this] { unityAds().reportFinish(kUnityInterstitial, UnityAdsFinishState::Completed); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each network starts from full volume, so the silence after start() is its own doing and
        // not left over from the previous case.
        setGameVolumes(MusicSound, SFXSound);
        c.start();
        frames();
        EXPECT_EQ(musicVolume(), 0.0f);
        EXPECT_EQ(effectsVolume(), 0.0f);
        c.finish();
        frames();
        EXPECT_FLOAT_EQ(musicVolume(), MusicSound);
        EXPECT_FLOAT_EQ(effectsVolume(), SFXSound);
    }
}

TEST_F(AdNetworkTest, CloseWithMusicOffKeepsTheGameSilent) {
    startPlugins();
    // With music off a close must not bring back either volume, effects included, but it still has
    // to be recorded for the pacing.
    isMusicOn = false;
    setGameVolumes(0, 0);
    adMob().reportDismissed(kAdMobInterstitial);
    frames();
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    EXPECT_EQ(storedInt("AdCounter"), static_cast<int>(kNow));
}

TEST_F(AdNetworkTest, NotificationsForOtherAdvertsChangeNothing) {
    startPlugins();
    setGameVolumes(MusicSound, SFXSound);
    adMob().reportWillPresent("banner");
    adMob().reportDismissed("banner");
    unityAds().reportFinish("Rewarded_Android", UnityAdsFinishState::Completed);
    unityAds().reportBannerShown("Banner_Android");
    // This one does carry the coordinator's own placement; it is the kind of event, a click, that
    // must have no effect.
    adMob().reportClicked(kAdMobInterstitial);
    frames();
    EXPECT_FLOAT_EQ(musicVolume(), MusicSound);
    EXPECT_EQ(storedInt("AdCounter"), 0);
}

TEST_F(AdNetworkTest, ListenerCallsFromAnotherThreadActAtTheNextFrame) {
    startPlugins();
    std::thread sdk([this] { unityAds().reportFinish(kUnityInterstitial, UnityAdsFinishState::Skipped); });
    // After the join the report has been fully delivered, so the 0 read next shows that it is
    // waiting for a frame and not that the thread was late.
    sdk.join();
    EXPECT_EQ(storedInt("AdCounter"), 0);
    frames();
    EXPECT_EQ(storedInt("AdCounter"), static_cast<int>(kNow));
}

TEST_F(AdNetworkTest, HostCloseNativeStoresTheCloseTime) {
    HostNatives::resetHandlers();  // a process whose coordinator does not exist yet
    // The reset also removed the handlers that SetUp installed, so they are installed again before
    // the native is called.
    AdNetwork::installHostNatives();
    HostNatives::fulladCloseAnroid();
    frames();
    EXPECT_EQ(storedInt("AdCounter"), static_cast<int>(kNow));
    EXPECT_EQ(storedInt("AdDisplayTime"), static_cast<int>(kNow));
}

TEST_F(AdNetworkTest, PacingComparesWithTheLastCloseToTheSecond) {
    struct Case {
        const char* what;
        bool writeClose;
        int64_t closeAt;
        bool due;
    };
    const Case cases[] = {
        {"fresh install", false, 0, true},
        {"same second as the close", true, kNow, false},
        {"one second later", true, kNow - 1, true},
        // A close stored by a clock that ran ahead must not stop adverts.
        {"close in the future", true, kNow + 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored values outlast a loop pass, so the previous case's close is wiped. The fresh
        // install case relies on this 0.
        engine::UserDefault::getInstance()->setIntegerForKey("AdCounter", 0);
        if (c.writeClose) {
            now = c.closeAt;
            // The close is written by the coordinator itself with the clock moved to closeAt, then
            // the clock returns to kNow for the question.
            ads->FullAdComplateTapCloseBtn();
        }
        now = kNow;
        IscomeFromMS = false;
        // A difference of 0 seconds is not due, and 1 second is.
        EXPECT_EQ(ads->isFullAdDue(), c.due);
        // Asking also records the moment of asking, even when the answer is no.
        EXPECT_EQ(AdDisplayTime, kNow);
        // For the close an hour ahead the plain difference would be -3600, so AdCounter must not
        // stay later than the present.
        EXPECT_GE(AdDisplayTime - AdCounter, 0);
    }
}

TEST_F(AdNetworkTest, CloseTimeSurvivesThe32BitWrap) {
    // After 2038 the stored value is negative as a 32-bit integer; it must
    // still compare as the real close time.
    const int64_t after2038 = (int64_t{1} << 31) + 1000;
    now = after2038;
    ads->FullAdComplateTapCloseBtn();
    // 2^31 + 1000 is 2,147,484,648, which as a signed 32-bit integer becomes -2,147,482,648.
    EXPECT_LT(storedInt("AdCounter"), 0);
    EXPECT_FALSE(ads->isFullAdDue());
    // The full time is back in AdCounter: the stored negative number plus 2^32.
    EXPECT_EQ(AdCounter, after2038);
    now = after2038 + 1;
    EXPECT_TRUE(ads->isFullAdDue());
}

TEST_F(AdNetworkTest, PacingNeedsANetworkAndAVisitFromAnActivity) {
    host().setNetworkConnected(false);
    EXPECT_FALSE(ads->isFullAdDue());
    host().setNetworkConnected(true);
    // The network is back and no close is stored, so the title flag alone is the reason for this
    // refusal.
    IscomeFromMS = true;
    EXPECT_FALSE(ads->isFullAdDue());
}

TEST_F(AdNetworkTest, BannerHeightSqueezesTheRunningScene) {
    HostNatives::bannerAdScaleGet(234);  // a tenth of the 2340-pixel window
    frames();
    EXPECT_FLOAT_EQ(storedFloat("AdScale"), 0.9f);
    // The stored scale changes with the frame, but the scene gets there through an action, so its
    // own scale is read only after 1.1 s.
    EXPECT_GT(runningScene()->getNumberOfRunningActions(), 0u);
    advance(1.1);
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.9f);

    HostNatives::bannerAdScaleFaild();
    frames();
    EXPECT_FLOAT_EQ(storedFloat("AdScale"), 1.0f);
    advance(1.1);
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
}

TEST_F(AdNetworkTest, BannerHeightZeroWhenAlreadyUnsqueezedChangesNothing) {
    ASSERT_FLOAT_EQ(storedFloat("AdScale"), 1.0f);  // written by the launch
    // Three different ways for the host to say that no banner takes up space; a height of 0 gives
    // 1 - 0 / 2340 = 1, the scale already in force.
    HostNatives::bannerAdScaleGet(0);
    HostNatives::bannerAdScaleFaild();
    HostNatives::bannerAdNotShow();
    frames();
    EXPECT_FLOAT_EQ(storedFloat("AdScale"), 1.0f);
    EXPECT_EQ(runningScene()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countLog("set View Scale"), 0u);
    EXPECT_EQ(countLog("Cur View Scale"), 1u);
}

TEST_F(AdNetworkTest, UnusableBannerHeightIsLoggedAndIgnored) {
    // Neither height gives a usable scale in a 2340-pixel window: -5 would stretch the scene to
    // just over 1, and 5000 would give about -1.14.
    HostNatives::bannerAdScaleGet(-5);
    HostNatives::bannerAdScaleGet(5000);
    frames();
    EXPECT_FLOAT_EQ(storedFloat("AdScale"), 1.0f);
    EXPECT_EQ(countLog("banner height"), 2u);
}

}  // namespace
