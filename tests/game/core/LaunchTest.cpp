// The launch routine: layout for each kind of window, first and later
// launches, and the sound switches across background and foreground.
#include <filesystem>
#include <regex>

#include "engine/render/PictureSaver.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameApplication.h"
#include "game/core/GameAudio.h"
#include "game/core/GameRandom.h"
#include "game/core/HostNatives.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "tests/game/core/CoreFixture.h"
#include "tests/support/PreferencesOnDisk.h"

namespace {

struct LayoutCase {
    const char* name;
    float windowW, windowH;
    float visibleW, visibleH;
    float layerX, layerY;
    float marginX, marginY;
    bool landscape;
    engine::ResolutionPolicy policy;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

using engine::ResolutionPolicy;
constexpr float kTallH2340 = 2340.0f * 640 / 1080;  // about 1386.7
constexpr float kTallH1920 = 1920.0f * 640 / 1080;  // about 1137.8

const LayoutCase kLayouts[] = {
    {"phone_1080x2340", 1080, 2340, 640, kTallH2340, 0, (kTallH2340 - 1136) / 2, 0, 35, false,
     ResolutionPolicy::FixedWidth},
    {"phone_1080x1920", 1080, 1920, 640, kTallH1920, 0, (kTallH1920 - 1136) / 2, 0, 0, false,
     ResolutionPolicy::FixedWidth},
    {"tablet_1536x2048", 1536, 2048, 852, 1136, 106, 0, 35, 0, false, ResolutionPolicy::FixedHeight},
    {"design_shape_640x1136", 640, 1136, 640, 1136, 0, 0, 0, 0, false, ResolutionPolicy::FixedWidth},
    {"design_shape_1280x2272", 1280, 2272, 640, 1136, 0, 0, 0, 0, false, ResolutionPolicy::FixedWidth},
    // 0.5625 is wider than 640/1136 = 0.5634 by a hair but still "tall".
    {"nine_by_sixteen_720x1280", 720, 1280, 640, kTallH1920, 0, (kTallH1920 - 1136) / 2, 0, 0, false,
     ResolutionPolicy::FixedWidth},
    // The margin test is strictly greater than 1136 + 35.
    {"visible_1171_no_margin", 640, 1171, 640, 1171, 0, 17.5f, 0, 0, false, ResolutionPolicy::FixedWidth},
    {"visible_1172_margin", 640, 1172, 640, 1172, 0, 18, 0, 35, false, ResolutionPolicy::FixedWidth},
    {"visible_width_675_no_margin", 675, 1136, 675, 1136, 17.5f, 0, 0, 0, false, ResolutionPolicy::FixedHeight},
    {"landscape_2340x1080", 2340, 1080, 2340.0f * 1136 / 1080, 1136, (2340.0f * 1136 / 1080 - 640) / 2, 0, 35, 0, true,
     ResolutionPolicy::FixedHeight},
    {"square_window_is_landscape", 1000, 1000, 1136, 1136, 248, 0, 35, 0, true, ResolutionPolicy::FixedHeight},
    // A window that reports no size is laid out for the design size.
    {"zero_window", 0, 0, 640, 1136, 0, 0, 0, 0, false, ResolutionPolicy::FixedWidth},
    {"zero_height", 1080, 0, 640, 1136, 0, 0, 0, 0, false, ResolutionPolicy::FixedWidth},
};

class LaunchLayoutTest : public CoreFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LaunchLayoutTest, VisibleSizeOffsetsAndMargins) {
    const LayoutCase& c = GetParam();
    setWindow(c.windowW, c.windowH);
    launch();

    EXPECT_EQ(CurscreenSize, engine::Size(c.windowW, c.windowH));
    EXPECT_NEAR(ViewResolutionSize.width, c.visibleW, 1e-3);
    EXPECT_NEAR(ViewResolutionSize.height, c.visibleH, 1e-3);
    EXPECT_NEAR(GameLayerPositionX, c.layerX, 1e-3);
    EXPECT_NEAR(GameLayerPositionY, c.layerY, 1e-3);
    EXPECT_EQ(LongdeviceScaleXDiff, c.marginX);
    EXPECT_EQ(LongdeviceScaleYDiff, c.marginY);
    EXPECT_EQ(screenSize, c.landscape ? engine::Size(1136, 640) : engine::Size(640, 1136));
    EXPECT_FLOAT_EQ(designResolutionScale, 640.0f / 1136.0f);

    // The engine's view agrees: design 640 x 1136 under the case's policy,
    // and its visible area is the one the scenes lay out for.
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(view->getResolutionPolicy(), c.policy);
    EXPECT_NEAR(view->getVisibleSize().width, c.visibleW, 1e-2);
    EXPECT_NEAR(view->getVisibleSize().height, c.visibleH, 1e-2);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, LaunchLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class LaunchTest : public CoreFixture {};

TEST_F(LaunchTest, FirstLaunchWritesTheFirstRunPreferencesAndRunsAScene) {
    launch();
    NativeBridge* b = NativeBridge::getInstance();
    EXPECT_TRUE(b->GetUserDefaultBool("isGameLaunchFirstTime1"));
    EXPECT_TRUE(b->GetUserDefaultBool("isGamePlayFirstTime"));
    EXPECT_TRUE(b->GetUserDefaultBool("isGamePlayFirstTimeStart"));
    EXPECT_FALSE(b->GetUserDefaultBool("isGameLaunchFirstTime"));  // nothing writes it
    EXPECT_TRUE(b->GetUserDefaultBool("isMusicOn"));
    EXPECT_TRUE(b->GetUserDefaultBool("isSoundOn"));
    EXPECT_EQ(b->GetUserDefaultFloat("AdScale"), 1.0f);
    const std::string name = b->GetUserDefaultString("USERNAME");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(name, m, std::regex("User(\\d+)"))) << name;
    const int n = std::stoi(m[1]);
    EXPECT_GE(n, 10000);
    EXPECT_LE(n, 20000);
    frames();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);

    // Everything was flushed: a new process reads the same.
    restartProcess();
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("USERNAME"), name);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isGameLaunchFirstTime1"));
}

TEST_F(LaunchTest, SecondLaunchKeepsTheNameAndCopiesThePlayFlag) {
    launch();
    NativeBridge* b = NativeBridge::getInstance();
    const std::string name = b->GetUserDefaultString("USERNAME");
    b->SetUserDefaultBool("isGamePlayFirstTimeStart", false);
    b->SetUserDefaultFloat("AdScale", 0.8f);
    b->SetUserDefaultBool("isMusicOn", false);

    restartProcess();
    seedGameRandom(99);  // a different draw would show if the name were drawn again
    launch();
    EXPECT_EQ(b->GetUserDefaultString("USERNAME"), name);
    EXPECT_FALSE(b->GetUserDefaultBool("isGamePlayFirstTime"));
    EXPECT_EQ(b->GetUserDefaultFloat("AdScale"), 1.0f);
    // "isGameLaunchFirstTime" is still unset, so both switches are on again.
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(b->GetUserDefaultBool("isMusicOn"));
}

TEST_F(LaunchTest, SwitchesSetByTheHostSurviveWhenItMarksTheLaunch) {
    NativeBridge* b = NativeBridge::getInstance();
    b->SetUserDefaultBool("isGameLaunchFirstTime", true);
    b->SetUserDefaultBool("isMusicOn", false);
    b->SetUserDefaultBool("isSoundOn", true);
    launch();
    EXPECT_FALSE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    // Launch applies no volume; the screens do.
    EXPECT_EQ(musicVolume(), 1.0f);
}

TEST_F(LaunchTest, MusicOffThenBackgroundAndForegroundStaysSilent) {
    launch();
    GameApplication* app = currentApplication();
    GameApplication::setSoundStatus(1);
    EXPECT_EQ(effectsVolume(), SFXSound);
    GameApplication::setMusicStatus(0);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_FALSE(NativeBridge::getInstance()->GetUserDefaultBool("isMusicOn"));

    app->enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    app->enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);

    // The host's "soundOn" does not override the music switch either.
    HostNatives::soundOn();
    frames();
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);

    // The player turns music back on: the switch and its volume return.
    GameApplication::setMusicStatus(1);
    EXPECT_EQ(musicVolume(), MusicSound);
    app->enterBackground();
    app->enterForeground();
    EXPECT_EQ(musicVolume(), 0.04f);
    EXPECT_EQ(effectsVolume(), 1.0f);
}

// The phone may end the app while it is in the background: a picture the
// game has asked to save is on disk before the background routine returns.
TEST_F(LaunchTest, APictureStillBeingSavedIsFinishedOnTheWayToTheBackground) {
    launch();
    engine::RenderTexture* target = engine::RenderTexture::create(4, 4);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->saveToFile("BGS.png"));
    currentApplication()->enterBackground();
    EXPECT_EQ(engine::PictureSaver::getInstance()->pendingCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(engine::FileUtils::getInstance()->getWritablePath() + "BGS.png"));
    currentApplication()->enterForeground();
}

// The phone may end the app in the background, and a process ends after
// its exit routine: a preference changed just before is on disk when the
// routine returns, not up to 50 ms later.
TEST_F(LaunchTest, PreferencesAreOnDiskWhenTheBackgroundOrExitRoutineReturns) {
    const struct {
        const char* name;
        void (*leave)();
    } ways[] = {
        {"background", [] { currentApplication()->enterBackground(); }},
        {"exit", [] { destroyApplication(); }},
    };
    int value = 100;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        launch();
        NativeBridge::getInstance()->SetUserDefaultInt("AdCounter", ++value);
        way.leave();
        EXPECT_EQ(preferencesOnDisk().value("AdCounter", 0), value);
        if (currentApplication()) currentApplication()->enterForeground();
    }
}

TEST_F(LaunchTest, SoundSwitchSilencesOnlyEffects) {
    launch();
    setGameVolumes(MusicSound, SFXSound);
    GameApplication::setSoundStatus(0);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FALSE(NativeBridge::getInstance()->GetUserDefaultBool("isSoundOn"));
    EXPECT_EQ(effectsVolume(), 0.0f);
    EXPECT_EQ(musicVolume(), MusicSound);
    GameApplication::setSoundStatus(0.5f);  // any non-zero value is "on"
    EXPECT_TRUE(isSoundOn);
    EXPECT_EQ(effectsVolume(), SFXSound);
}

// Sound natives that arrive while the game is in the background are
// resolved before the foreground routine applies the volumes, so that
// routine has the last word: a "soundOff" queued in the background once ran
// after it and brought the game back silent.
TEST_F(LaunchTest, SoundNativesQueuedInTheBackgroundResolveBeforeTheForegroundRestore) {
    const struct {
        void (*native)();
        bool musicOn;
        float music, effects;  // after the foreground routine
    } cases[] = {
        {HostNatives::soundOff, true, MusicSound, SFXSound},
        {HostNatives::soundOn, true, MusicSound, SFXSound},
        {HostNatives::soundOff, false, 0, 0},
        {HostNatives::soundOn, false, 0, 0},
    };
    launch();
    GameApplication* app = currentApplication();
    for (const auto& c : cases) {
        isMusicOn = c.musicOn;
        app->enterBackground();
        c.native();
        frames(3);  // the loop is stopped: nothing runs
        EXPECT_EQ(musicVolume(), 0.0f);
        app->enterForeground();
        EXPECT_EQ(musicVolume(), c.music) << c.musicOn;
        EXPECT_EQ(effectsVolume(), c.effects) << c.musicOn;
        frames();  // and nothing left over changes them at the next frame
        EXPECT_EQ(musicVolume(), c.music) << c.musicOn;
        EXPECT_EQ(effectsVolume(), c.effects) << c.musicOn;
    }
}

TEST_F(LaunchTest, EveryNewSceneStartsAtTheStoredSqueeze) {
    launch();
    frames();
    NativeBridge::getInstance()->SetUserDefaultFloat("AdScale", 0.9f);
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    frames();
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(next->getScaleX(), 1.0f);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
}

}  // namespace
