// The natives as the host calls them: from a Java thread of the host's own.
// Their effects (volumes, preferences, the squeeze of the running scene)
// wait for the main loop; nothing happens on the calling thread.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/AdNetwork.h"
#include "game/core/GameAudio.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "tests/app/android/JavaVmFixture.h"
#include "tests/game/core/CoreFixture.h"

namespace {

// Runs a launched game on the main thread while natives are called from a Java worker.
// callNativeOnWorker waits for that worker, so a value still unchanged afterwards was deferred,
// not merely late.
class JniNativesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        ASSERT_NE(jvmtest::env(), nullptr) << jvmtest::startFailure();
        ASSERT_NE(jvmtest::hostClass(), nullptr) << jvmtest::takeJvmOutput();
        // A fixed time gives the advert close test an exact number to expect.
        AdNetwork::setClock([] { return int64_t{1'800'000'000}; });
        setWindow(1080, 2340);
        launch();
        frames();
        scene_ = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene_, nullptr);
        bridge_ = NativeBridge::getInstance();
    }
    void TearDown() override {
        // Set through a static function, so it would outlast this test.
        AdNetwork::setClock(nullptr);
        CoreFixture::TearDown();
    }

    engine::Scene* scene_ = nullptr;
    NativeBridge* bridge_ = nullptr;
};

TEST_F(JniNativesTest, SoundNativesChangeVolumesOnlyOnceTheMainLoopRuns) {
    setGameVolumes(MusicSound, SFXSound);
    jvmtest::callNativeOnWorker("soundOff");
    EXPECT_EQ(musicVolume(), MusicSound);
    frames();
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);

    jvmtest::callNativeOnWorker("soundOn");
    EXPECT_EQ(musicVolume(), 0.0f);
    frames();
    EXPECT_EQ(musicVolume(), MusicSound);
    EXPECT_EQ(effectsVolume(), SFXSound);
}

TEST_F(JniNativesTest, BannerNativesChangeThePreferenceAndSceneOnlyOnceTheMainLoopRuns) {
    jvmtest::callNativeOnWorker("bannerAdScaleGet", 234);
    // Still the full scale: the native has returned, but its effect waits in the main loop.
    EXPECT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 1.0f);
    frames();
    // The window is 2340 high, so a banner of 234 takes a tenth of it: 1 - 234 / 2340 = 0.9.
    EXPECT_FLOAT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 0.9f);
    // The preference is checked straight after the frames, the scene's scale only once a further
    // second has passed.
    engine::Director::getInstance()->advance(1.0);
    EXPECT_FLOAT_EQ(scene_->getScaleY(), 0.9f);

    jvmtest::callNativeOnWorker("bannerAdNotShow");
    jvmtest::callNativeOnWorker("bannerAdScaleFaild");
    EXPECT_FLOAT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 0.9f);
    frames();
    EXPECT_EQ(bridge_->GetUserDefaultFloat("AdScale"), 1.0f);
}

TEST_F(JniNativesTest, FullAdCloseStoresTheCloseTimeOnTheMainLoop) {
    // Starting from silence makes the last check meaningful: the music volume can be MusicSound
    // only if closing the advert restored it.
    setGameVolumes(0, 0);
    jvmtest::callNativeOnWorker("fulladCloseAnroid");
    EXPECT_EQ(bridge_->GetUserDefaultInt("AdCounter"), 0);
    frames();
    EXPECT_EQ(bridge_->GetUserDefaultInt("AdCounter"), 1'800'000'000);
    EXPECT_EQ(bridge_->GetUserDefaultInt("AdDisplayTime"), 1'800'000'000);
    EXPECT_EQ(musicVolume(), MusicSound);
}

}  // namespace
