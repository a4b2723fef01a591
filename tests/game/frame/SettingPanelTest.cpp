// The overlay panel on a running activity: folding out and back, the press
// lock, the sound switch, praise, the tap sound and the way home.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameAudio.h"
#include "game/frame/Sounds.h"
#include "tests/game/frame/FrameTest.h"

using ::testing::ElementsAre;

namespace {

// The buttons' resting scale. A picture 100 wide shows 97.14 wide, and the fold-out distances
// below are multiples of that shown width.
constexpr float kPanelScale = 0.9714f;

// Compares each axis within 0.01, because positions reached through an animation carry float
// rounding. Both checks are non-fatal, so a wrong x doesn't hide a wrong y.
void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
}

// Tests that need a usable panel call startPanel(), which also sets activity_. The pointer stays
// null in tests that call start() directly, as the one on the creation lock must.
class SettingPanelTest : public FrameTest {
protected:
    // An activity whose panel has passed its 1.5 s creation lock.
    SettingPanel* startPanel() {
        activity_ = startReady();
        // Drops the sounds of the start, so counts and record lists hold only what the test itself
        // causes.
        audio().clear();
        return activity_->settingPanel;
    }
    void press(engine::Sprite* button) { tapNode(button); }

    PanelActivity* activity_ = nullptr;
};

// Presses fall at about 1.0 s (ignored), 1.6 s (opens), 2.1 s (ignored) and 2.2 s (closes). The
// sound count shows that an ignored press is also silent.
TEST_F(SettingPanelTest, SettingsButtonOpensAndClosesWithASecondPressLockedFor0_6s) {
    PanelActivity* activity = start();
    SettingPanel* panel = activity->settingPanel;
    advance(1.0);
    press(panel->settingsButton);  // still inside the 1.5 s creation lock
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(countEffect("puzzlePut.mp3"), 0u);

    advance(0.6);
    press(panel->settingsButton);
    EXPECT_TRUE(panel->isOpen());
    advance(0.5);
    press(panel->settingsButton);  // 0.5 s after the first: ignored
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(countEffect("puzzlePut.mp3"), 1u);
    // Now 0.6 s after the press that opened the panel. The ignored press at 0.5 s must not have
    // restarted the lock, or this one would be refused too.
    advance(0.1);
    press(panel->settingsButton);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(countEffect("puzzlePut.mp3"), 2u);
}

// Calls the open and close methods directly, so neither the touch path nor the press lock plays a
// part; only the end positions, scales and rotation are checked.
TEST_F(SettingPanelTest, FoldsOutBesideTheSettingsButtonAndBackBehindIt) {
    SettingPanel* panel = startPanel();
    const engine::Vec2 corner = panel->settingsButton->getPosition();
    const float width = panel->settingsButton->getBoundingBox().size.width;
    EXPECT_NEAR(width, 100 * kPanelScale, 0.01);

    panel->OpenSettingPanel();
    advance(0.55);
    // With a shown width of 97.14, home comes to rest about 111.7 right of the settings button and
    // sound about 223.4, on the same height.
    expectNear(panel->homeButton->getPosition(), {corner.x + 1.15f * width, corner.y});
    expectNear(panel->soundButton->getPosition(), {corner.x + 2.3f * width, corner.y});
    EXPECT_NEAR(panel->homeButton->getScale(), kPanelScale, 1e-4);
    // The button may have spun through several whole turns; fmod drops them, so only the upright
    // end position counts.
    EXPECT_NEAR(std::fmod(panel->soundButton->getRotation(), 360.0f), 0, 0.01);

    panel->CloseSettingPanel();
    advance(0.55);
    const engine::Vec2 foldedBack{65, corner.y};  // x 65, not the settings button's 50
    expectNear(panel->homeButton->getPosition(), foldedBack);
    expectNear(panel->soundButton->getPosition(), foldedBack);
    EXPECT_EQ(panel->homeButton->getScale(), 0);
    EXPECT_EQ(panel->soundButton->getScale(), 0);
}

TEST_F(SettingPanelTest, OpeningAnOpenPanelChangesNothing) {
    SettingPanel* panel = startPanel();
    press(panel->settingsButton);
    // Long enough for the fold-out to end, so the stored position and rotation are resting values.
    advance(0.7);
    const engine::Vec2 home = panel->homeButton->getPosition();
    const float rotation = panel->soundButton->getRotation();

    panel->OpenSettingPanel();  // the activity finishing while the player has it open
    // Checked right after the call, before time passes: a repeated open must not even start an
    // animation. The comparisons after 0.6 s then use exact equality, since nothing may have
    // moved.
    EXPECT_EQ(panel->homeButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(panel->soundButton->getNumberOfRunningActions(), 0u);
    advance(0.6);
    EXPECT_EQ(panel->homeButton->getPosition(), home);
    EXPECT_EQ(panel->soundButton->getRotation(), rotation);
    EXPECT_TRUE(panel->isOpen());
}

// Calls come at 0, 1.0, 3.9 and 4.1 s, and only the first and last play. The refused calls must
// not restart the four seconds, or the call at 4.1 s would be refused as well.
TEST_F(SettingPanelTest, OnePraiseEveryFourSecondsAndANewOneCutsTheLast) {
    const std::vector<std::string> praises{"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "Well_Done.mp3", "perfect.mp3"};
    addAssetFiles(praises);
    SettingPanel* panel = startPanel();
    panel->play_vocal();
    advance(1.0);
    panel->play_vocal();
    advance(2.9);
    panel->play_vocal();
    // Fatal, because the next line reads element 0. Which praise it is depends on a random draw,
    // so any name from the list passes.
    ASSERT_EQ(effectsPlayed().size(), 1u);
    EXPECT_THAT(praises, ::testing::Contains(effectsPlayed()[0]));

    advance(0.2);  // 4.1 s after the first
    panel->play_vocal();
    std::vector<engine::AudioRecord> plays, stops;
    // The raw records are needed here: names alone can't tell which playing sound a stop call was
    // aimed at.
    for (const engine::AudioRecord& r : audio().records()) {
        if (r.kind == engine::AudioCall::PlayEffect) plays.push_back(r);
        if (r.kind == engine::AudioCall::StopEffect) stops.push_back(r);
    }
    ASSERT_EQ(plays.size(), 2u);
    ASSERT_EQ(stops.size(), 1u);
    // A zero id on both records would make the next comparison pass without proving that the right
    // sound was stopped.
    EXPECT_NE(plays[0].id, 0u);
    EXPECT_EQ(stops[0].id, plays[0].id);
    EXPECT_FALSE(plays[1].loop);
}

// The shares add up to 1: 30/60 + 10/60 + 5/60 + 12/60 + 3/60. With 60000 draws the standard
// deviation of the largest share is about 0.002, so the tolerance of 0.01 leaves random failures
// very unlikely.
TEST_F(SettingPanelTest, PraiseFollowsTheOddsOfEachDraw) {
    const int draws = 60000;
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[SettingPanel::drawVocal()];
    const std::map<std::string, double> expected{{"amzing.mp3", 1.0 / 2},
                                                 {"GOOD_JOB.mp3", 1.0 / 6},
                                                 {"owsome.mp3", 1.0 / 12},
                                                 {"Well_Done.mp3", 1.0 / 5},
                                                 {"perfect.mp3", 1.0 / 20}};
    // Must come before the loop. It catches a file that isn't expected, and counts[file] would
    // insert a missing name with 0 and change the size.
    ASSERT_EQ(counts.size(), expected.size());
    for (const auto& [file, share] : expected) EXPECT_NEAR(counts[file] / double(draws), share, 0.01) << file;
}

TEST_F(SettingPanelTest, TapSoundIsOneOfTwo) {
    // Enough draws for both sounds to turn up; the set then drops order and repeats, so a third
    // file name would fail the test too.
    for (int i = 0; i < 100; ++i) TapSound();
    const auto played = effectsPlayed();
    const std::set<std::string> heard(played.begin(), played.end());
    EXPECT_EQ(heard, (std::set<std::string>{"TapSFX_1.mp3", "TapSFX_2.mp3"}));
}

TEST_F(SettingPanelTest, SoundButtonSwitchesMusicAndEffectsTogether) {
    struct Case {
        bool music, effects;  // before the press
        bool after;           // both switches after it
    };
    // The music switch decides: both switches end as the opposite of music, whatever effects was.
    // Music on with effects off therefore turns both off.
    const Case cases[] = {{true, true, false}, {true, false, false}, {false, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << ", effects " << c.effects);
        // Set before the activity starts, so the panel is built with the switches already in this
        // state. Each case builds a new activity.
        isMusicOn = c.music;
        isSoundOn = c.effects;
        SettingPanel* panel = startPanel();
        press(panel->settingsButton);
        advance(0.7);
        press(panel->soundButton);

        EXPECT_EQ(isMusicOn, c.after);
        EXPECT_EQ(isSoundOn, c.after);
        EXPECT_EQ(musicVolume(), c.after ? MusicSound : 0);
        EXPECT_EQ(effectsVolume(), c.after ? SFXSound : 0);
        // Reading the store again from disk proves that the press saved the values and didn't just
        // change them in memory.
        engine::UserDefault::getInstance()->reloadFromDisk();
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey("isMusicOn"), c.after);
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey("isSoundOn"), c.after);
        EXPECT_EQ(panel->soundButton->getTextureName(), c.after ? "SettingItem3.png" : "SettingItem4.png");
    }
}

TEST_F(SettingPanelTest, ThePanelHearsATouchFirstAndTheActivityStillGetsIt) {
    SettingPanel* panel = startPanel();
    press(panel->settingsButton);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(activity_->beganCalls, 1);
    // The panel was already open when the activity handled the same touch, so the panel ran first,
    // acted on touch-down and did not swallow the touch.
    EXPECT_TRUE(activity_->panelOpenAtBegan);
}

TEST_F(SettingPanelTest, HomeStopsTheWholeActivityAndLeavesFourTenthsOfASecondLater) {
    setHomeSceneFactory([] {
        engine::Scene* next = engine::Scene::create();
        next->setName("NextScene");
        return next;
    });
    SettingPanel* panel = startPanel();
    PanelActivity* activity = activity_;
    // Work still under way deep in the activity: a pulse, a sequence that
    // would start a looped sound, a one-shot callback.
    ASSERT_GT(activity->mainThumbs[1]->getNumberOfRunningActions(), 0u);
    // The looped sound is due after 1.0 s. Home is pressed after about 0.7 s and the scene leaves
    // 0.4 s later, so by the end the sound would have started if the sequence had survived. The
    // one-shot callback below is timed the same way.
    engine::Sprite* probe = engine::Sprite::create("Probe.png");
    activity->contentLayer->addChild(probe);
    probe->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                              engine::CallFunc::create([] { frame::playLoopedSound("Loop.mp3"); })));
    bool callbackRan = false;
    activity->scheduleOnce([&](float) { callbackRan = true; }, 1.0f, "probe");
    // Puts at least one texture in the cache, so the later count of 0 shows that it was emptied.
    engine::TextureCache::getInstance()->addTexture("Cached.png", engine::Texture::create(1, 1, {}, "Cached.png"));

    press(panel->settingsButton);
    advance(0.7);
    audio().clear();
    // Only the touch-down, without a release: all the checks up to touchEnded describe what the
    // press does at once.
    touchBegan(centreOf(panel->homeButton));

    EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_EQ(activity->mainThumbs[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(activity->background->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(activity->isScheduled("probe"));
    std::vector<engine::AudioCall> calls;
    for (const engine::AudioRecord& r : audio().records()) calls.push_back(r.kind);
    // The order matters: stopping all effects also cuts the first press sound, so the one played
    // after it is the one that can be heard.
    EXPECT_THAT(calls, ElementsAre(engine::AudioCall::PlayEffect, engine::AudioCall::StopAllEffects,
                                   engine::AudioCall::PlayEffect));  // press, stop all, press again
    EXPECT_THAT(effectsPlayed(), ElementsAre("puzzlePut.mp3", "puzzlePut.mp3"));

    touchEnded(centreOf(panel->homeButton));
    // The press was one frame before the release. The scene is read by name
    // only: one replaced early leaves `activity` released, and the test must
    // fail, not crash.
    advance(0.4 - 2.0 / 60);
    EXPECT_NE(runningScene()->getName(), "NextScene") << "left before 0.4 s";
    frames(1);
    EXPECT_EQ(runningScene()->getName(), "NextScene") << "still there at 0.4 s";
    EXPECT_FALSE(callbackRan);
    EXPECT_EQ(countEffect("Loop.mp3"), 0u);
}

// The panel's corner and the bottom strip keep their place on the visible
// area of every device.
struct DeviceCase {
    pmtest::Device device;
    engine::Vec2 settings;  // engine coordinates
    float stripX;
};
// GoogleTest finds this overload by argument lookup and uses it to name the parameter in failure
// messages; otherwise it would print raw bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) { PrintTo(c.device, os); }

class PanelOnDevice : public FrameTest, public ::testing::WithParamInterface<DeviceCase> {
protected:
    // Each parameter brings its own screen, so the same test body runs once per device.
    pmtest::Device device() const override { return GetParam().device; }
};

TEST_P(PanelOnDevice, SitsInTheTopLeftCornerOfTheVisibleArea) {
    PanelActivity* activity = start();
    const engine::Vec2 at = activity->settingPanel->settingsButton->getPosition();
    EXPECT_NEAR(at.x, GetParam().settings.x, 0.05);
    EXPECT_NEAR(at.y, GetParam().settings.y, 0.05);
    EXPECT_NEAR(activity->settingPanel->settingsButton->getScale(), kPanelScale, 1e-4);
    EXPECT_NEAR(activity->bottomStrip->getPositionX(), GetParam().stripX, 0.05);
    EXPECT_EQ(activity->bottomStrip->getPositionY(), 0);
}

// Expected places scale with the visible area. On the tall phone y is 1075 * 1386.67 / 1136, about
// 1312.2; on the tablet x is about 66.6 and the strip centre 426. The landscape window gives about
// x 108.3, y 1029.5 and strip 693.3. The generator's names must be unique and valid as test name
// suffixes.
INSTANTIATE_TEST_SUITE_P(
    Devices, PanelOnDevice,
    ::testing::Values(DeviceCase{pmtest::kDesignPhone, {50, 1075}, 320},
                      DeviceCase{pmtest::kTallPhone, {50, 1075 * 2340.0f / 1080 * 640 / 1136}, 320},
                      DeviceCase{pmtest::kTablet, {50 * 852.0f / 640, 1075}, 320 * 852.0f / 640},
                      // A landscape window: the buttons sit at design y 580 of 640.
                      DeviceCase{{2340, 1080}, {50 * 2340.0f / 1080, 580 * 1136.0f / 640}, 320 * 2340.0f / 1080}),
    [](const auto& info) { return pmtest::deviceName(info.param.device); });

}  // namespace
