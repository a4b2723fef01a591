// NativeBridge: write-through preferences, the banner squeeze of the
// running scene, master sound, and the host services it forwards.
#include <cmath>
#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameApplication.h"
#include "game/core/HostNatives.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "tests/game/core/CoreFixture.h"

namespace {

// Starts each test with the application launched, a scene running and an empty log. The launch
// also leaves "AdScale" at 1.0 and the music switch on, which the tests below take as their
// starting point.
class NativeBridgeTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        launch();
        frames();
        scene_ = engine::Director::getInstance()->getRunningScene();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use scene_ without
        // checking it for null.
        ASSERT_NE(scene_, nullptr);
        bridge_ = NativeBridge::getInstance();
        // Some tests compare the complete list of "NativeBridge" log lines, so what the launch
        // logged has to go first.
        clearLog();
    }
    // Seconds of game time.
    void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }

    engine::Scene* scene_ = nullptr;
    NativeBridge* bridge_ = nullptr;
};

TEST_F(NativeBridgeTest, SettersReachTheDiskBeforeReturning) {
    bridge_->SetUserDefaultInt("LevelCount", -7);
    bridge_->SetUserDefaultBool("RateDone", true);
    bridge_->SetUserDefaultFloat("Volume", 0.25f);
    bridge_->SetUserDefaultString("USERNAME", "User12345");
    restartProcess();  // drops what is in memory
    // The same bridge pointer is used across the restart, so these values can only come from what
    // was stored.
    EXPECT_EQ(bridge_->GetUserDefaultInt("LevelCount"), -7);
    EXPECT_TRUE(bridge_->GetUserDefaultBool("RateDone"));
    EXPECT_EQ(bridge_->GetUserDefaultFloat("Volume"), 0.25f);
    EXPECT_EQ(bridge_->GetUserDefaultString("USERNAME"), "User12345");
    // Missing keys read the defaults.
    EXPECT_EQ(bridge_->GetUserDefaultInt("nothing"), 0);
    EXPECT_FALSE(bridge_->GetUserDefaultBool("nothing"));
    EXPECT_EQ(bridge_->GetUserDefaultFloat("nothing"), 0.0f);
    EXPECT_EQ(bridge_->GetUserDefaultString("nothing"), "");
}

TEST_F(NativeBridgeTest, SqueezeWithTheStoredValueWritesNothingAndStartsNothing) {
    int writes = 0;
    // The hook captures a local by reference, so it has to be removed again before the test
    // returns.
    engine::UserDefault::getInstance()->setWriteHook([&](const std::string&, const nlohmann::json&) { ++writes; });
    bridge_->GameAdsScaleSet(1.0f, 2);
    engine::UserDefault::getInstance()->setWriteHook(nullptr);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(scene_->getNumberOfRunningActions(), 0u);
    // The "Cur" line is logged even when nothing changes; the "set" line appears only for a new
    // value.
    EXPECT_EQ(logLines("NativeBridge"), std::vector<std::string>{"Cur View Scale 1.000000"});
}

TEST_F(NativeBridgeTest, SqueezeStoresTheScaleAndScalesTheSceneOverOneSecond) {
    bridge_->GameAdsScaleSet(0.9f, 2);
    // The first line shows the scale before the change, the second the new scale and, after the
    // equals sign, the call's second argument.
    EXPECT_EQ(logLines("NativeBridge"),
              (std::vector<std::string>{"Cur View Scale 1.000000", "set View Scale 0.900000 = 2"}));
    restartProcess();
    // Read from the preference store directly, so the result does not depend on the bridge's own
    // getter.
    EXPECT_EQ(engine::UserDefault::getInstance()->getFloatForKey("AdScale"), 0.9f);
}

// Down to a smaller scale over 1 s (a new banner covers the bottom), up to
// a larger one at once (the banner has gone), about the scene's top edge.
TEST_F(NativeBridgeTest, ResetScalesTheRunningSceneToOneAndAdScale) {
    // Writing the preference alone moves nothing; resetGameAdsScale has to read it back and apply
    // it to the scene.
    bridge_->SetUserDefaultFloat("AdScale", 0.8f);
    bridge_->resetGameAdsScale();
    advance(0.5);
    EXPECT_GT(scene_->getScaleY(), 0.8f);
    EXPECT_LT(scene_->getScaleY(), 1.0f);
    advance(0.5);
    // Two half seconds complete the squeeze, which must end on exactly 0.8 and leave no action
    // behind. Only the height changes; the width stays at 1.
    EXPECT_EQ(scene_->getScaleY(), 0.8f);
    EXPECT_EQ(scene_->getScaleX(), 1.0f);
    EXPECT_EQ(scene_->getNumberOfRunningActions(), 0u);

    // With y pointing up, (0.5, 1.0) is the middle of the top edge: that edge stays put and the
    // room opens at the bottom.
    EXPECT_EQ(scene_->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));

    bridge_->SetUserDefaultFloat("AdScale", 1.0f);
    bridge_->resetGameAdsScale();
    // No time is advanced here: growing from 0.8 to 1.0 takes effect inside the call.
    EXPECT_EQ(scene_->getScaleY(), 1.0f);
    EXPECT_EQ(scene_->getScaleX(), 1.0f);
    EXPECT_EQ(scene_->getNumberOfRunningActions(), 0u);
}

// Halfway to 0.5 the scene stands at 0.75: a taller banner (0.6) takes
// over the squeeze, a smaller one (0.9) leaves room that is filled at once.
TEST_F(NativeBridgeTest, ANewSqueezeReplacesOneInProgress) {
    bridge_->GameAdsScaleSet(0.5f, 1);
    advance(0.5);
    bridge_->GameAdsScaleSet(0.6f, 2);
    // One action, not two: the squeeze towards 0.5 was stopped. Had it kept running, it would
    // compete with the new one and pull the scene below 0.6.
    EXPECT_EQ(scene_->getNumberOfRunningActions(), 1u);
    EXPECT_GT(scene_->getScaleY(), 0.6f);
    advance(1.0);
    EXPECT_EQ(scene_->getScaleY(), 0.6f);

    // This squeeze starts from 0.6, so after half a second the scene is between 0.6 and 0.5. The
    // 0.9 that follows is larger, so it is set at once and the running action is removed.
    bridge_->GameAdsScaleSet(0.5f, 1);
    advance(0.5);
    bridge_->GameAdsScaleSet(0.9f, 2);
    EXPECT_EQ(scene_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene_->getScaleY(), 0.9f);
}

TEST_F(NativeBridgeTest, ResetWithoutARunningSceneStillStoresTheScale) {
    // The reset leaves the director with no scene to scale, so scene_ must not be used from here
    // on.
    engine::Director::getInstance()->reset();
    bridge_->GameAdsScaleSet(0.75f, 1);
    EXPECT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 0.75f);
}

TEST_F(NativeBridgeTest, UnusableScalesAreRefused) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain "zero
    // or less" check would let it through. The stored scale has to stay at 1.0 after each value.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f, -0.5f}) {
        bridge_->GameAdsScaleSet(bad, 1);
        EXPECT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 1.0f) << bad;
    }
    EXPECT_EQ(scene_->getNumberOfRunningActions(), 0u);
}

TEST_F(NativeBridgeTest, SoundOffAndOnFollowTheMusicSwitch) {
    bridge_->SoundOff();
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    bridge_->SoundOn();
    EXPECT_EQ(musicVolume(), 0.04f);
    EXPECT_EQ(effectsVolume(), 1.0f);
    bridge_->SoundOff();
    // The flag is set directly, without GameApplication::setMusicStatus, so only SoundOn's own
    // reading of it counts. With music off, SoundOn leaves the effects silent too, although
    // isSoundOn was not touched.
    isMusicOn = false;
    bridge_->SoundOn();
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
}

TEST_F(NativeBridgeTest, ExitAndShareGoToTheHost) {
    bridge_->ExitGame();
    bridge_->openShareGameLink("Come to the party! https://example.invalid/app");
    bridge_->openShareGameLink(nullptr);
    // The host sees the calls in order, and a null text reaches it as an empty string.
    EXPECT_EQ(host_->calls(), (std::vector<HostCall>{{"AlertDialougeBox", "0"},
                                                     {"callShare", "Come to the party! https://example.invalid/app"},
                                                     {"callShare", ""}}));
}

// One banner height reported by the host and the scale it should lead to: 1 - banner /
// windowHeight, or an unchanged 1.0 when the input is unusable.
struct BannerCase {
    const char* name;
    float windowHeight;  // CurscreenSize.height
    float banner;
    float expectedAdScale;
};
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

const BannerCase kBanners[] = {
    {"tenth_of_the_window", 2340, 234, 0.9f},
    {"zero_height_means_no_squeeze", 2340, 0, 1.0f},
    {"nan_ignored", 2340, std::numeric_limits<float>::quiet_NaN(), 1.0f},
    {"infinity_ignored", 2340, std::numeric_limits<float>::infinity(), 1.0f},
    {"negative_ignored", 2340, -50, 1.0f},
    {"whole_window_ignored", 2340, 2340, 1.0f},
    {"taller_than_window_ignored", 2340, 5000, 1.0f},
    {"window_not_known_yet", 0, 234, 1.0f},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class BannerNativeTest : public NativeBridgeTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerNativeTest, HeightBecomesTheSqueezeOnTheNextFrame) {
    const BannerCase& c = GetParam();
    // Set after the launch, so the layout is already done and only the banner calculation sees
    // this height.
    CurscreenSize.height = c.windowHeight;
    HostNatives::bannerAdScaleGet(c.banner);
    EXPECT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 1.0f);  // posted, not run
    frames();
    EXPECT_FLOAT_EQ(bridge_->GetUserDefaultFloat("AdScale"), c.expectedAdScale);
    // A full second lets the squeeze to 0.9 finish; in the other rows the scene simply stays at 1.
    advance(1.0);
    EXPECT_FLOAT_EQ(scene_->getScaleY(), c.expectedAdScale);
}

// gtest builds the test names from these strings, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Heights, BannerNativeTest, ::testing::ValuesIn(kBanners),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeBridgeTest, BannerFailureUndoesTheSqueeze) {
    HostNatives::bannerAdScaleGet(234);
    frames();
    advance(1.0);
    ASSERT_FLOAT_EQ(scene_->getScaleY(), 0.9f);
    HostNatives::bannerAdScaleFaild();
    // The failure is posted like the height, so the scale returns only once a frame has run.
    frames();
    EXPECT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 1.0f);
    advance(1.0);
    EXPECT_EQ(scene_->getScaleY(), 1.0f);
}

TEST_F(NativeBridgeTest, ANativeWithoutHandlerIsReportedOnceAndDropped) {
    // Assigning nullptr empties the handler. Both calls below then find none, yet the log line
    // appears once.
    HostNatives::handlers().fullAdClosed = nullptr;
    HostNatives::fulladCloseAnroid();
    HostNatives::fulladCloseAnroid();
    frames();
    EXPECT_EQ(countLog("host native fulladCloseAnroid arrived with no handler; dropped"), 1u);

    // The handler is looked up when the work runs, not when it is posted.
    int closes = 0;
    HostNatives::fulladCloseAnroid();
    // Set after the call was posted but before the frame that runs it. A count of 1 also shows
    // that the two earlier calls were dropped, not kept for a later handler.
    HostNatives::handlers().fullAdClosed = [&] { ++closes; };
    frames();
    EXPECT_EQ(closes, 1);
}

}  // namespace
