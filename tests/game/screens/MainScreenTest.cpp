// The title screen: the entrance lock, the buttons and their one-at-a-time
// lock, the music that starts once per process, the back key.
#include <gtest/gtest.h>

#include "engine/storage/UserDefault.h"
#include "game/core/GameAudio.h"
#include "game/core/SharedState.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/StoreLinks.h"
#include "tests/game/screens/NavigationTest.h"

namespace {

using engine::Sprite;

// SetUp already runs the title screen, so the times in these tests count from its first frame.
// Buttons are inert at 2.4 s and react at 2.6 s, which is why most tests wait 2.6 s before they
// tap.
class MainScreenTest : public navtest::NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        runScene(MainScreen::createScene());
    }
    void tapButton(const char* name) { tap(centreOf(find(name))); }
    Sprite* button(const char* name) { return find<Sprite>(name); }
};

TEST_F(MainScreenTest, NothingReactsDuringTheEntrance) {
    advance(2.4);
    ASSERT_EQ(button("rateButton")->getOpacity(), 255) << "the button is already visible";
    tapButton("rateButton");
    tapButton("playButton");
    // Long enough for an accepted tap to show: a link opens within 0.35 s and the level map within
    // about 0.9 s. The dispatcher check covers the play button too, because an accepted press
    // switches all events off.
    advance(1.0);
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_TRUE(showing<MainScreen>());
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(MainScreenTest, PlayOpensTheLevelMapAndBlocksAllInput) {
    advance(2.6);
    tapButton("playButton");
    EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    // Events are off by now, so this tap must not open an address. It still runs two frames, which
    // count towards the wait for the scene change.
    tapButton("rateButton");
    advance(0.7);
    EXPECT_TRUE(showing<MainScreen>());
    advance(0.2);
    EXPECT_TRUE(showing<LevelScreen>());
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_EQ(effectCount("particle 1.mp3"), 1u);
}

TEST_F(MainScreenTest, EachLinkButtonOpensItsAddressAfterItsSquash) {
    struct Case {
        const char* button;
        std::string url;  // empty: the share sheet instead
    };
    const Case cases[] = {
        {"rateButton", StoreLinks::gamePage()},
        {"moreAppsButton", StoreLinks::otherApps()},
        {"privacyButton", StoreLinks::privacyPolicy()},
        {"shareButton", ""},
    };
    advance(2.6);
    // The address list grows over the whole test and host().clear() does not touch it, so the
    // expected total is carried from case to case. The share case leaves it unchanged and is
    // checked against the host calls instead.
    size_t urls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        host().clear();
        tapButton(c.button);
        // Right after the tap nothing has opened yet, because the action waits for the button's
        // squash to end.
        EXPECT_EQ(openedUrls().size(), urls);
        advance(0.35);
        if (c.url.empty()) {
            EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"callShare", StoreLinks::gamePage()}}));
        } else {
            ASSERT_EQ(openedUrls().size(), ++urls);
            EXPECT_EQ(openedUrls().back(), c.url);
        }
        advance(0.2);  // past the button lock
    }
}

TEST_F(MainScreenTest, SecondButtonWithinHalfASecondDoesNothing) {
    advance(2.6);
    tapButton("shareButton");
    // The first music tap falls inside the half-second lock and is refused. The second comes about
    // 0.6 s after the share tap but only about 0.2 s after the refused one, so it also shows that
    // a refused tap does not start the lock again.
    advance(0.4);
    tapButton("musicButton");
    EXPECT_TRUE(isMusicOn);
    advance(0.2);
    tapButton("musicButton");
    EXPECT_FALSE(isMusicOn);
    EXPECT_EQ(host().count("callShare"), 1u);
}

TEST_F(MainScreenTest, MusicSwitchSilencesEverythingAndIsRememberedByTheNextVisit) {
    advance(2.6);
    ASSERT_FLOAT_EQ(musicVolume(), MusicSound);
    tapButton("musicButton");
    EXPECT_FALSE(isMusicOn);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
    EXPECT_EQ(button("musicButton")->getTextureName(), "MS_SoundBtn_2.png");
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isMusicOn", true))
        << "the stored switch is not written here";

    // The stored value still reads true, so the off picture on this new screen can only come from
    // the isMusicOn global.
    runScene(MainScreen::createScene());
    EXPECT_EQ(button("musicButton")->getTextureName(), "MS_SoundBtn_2.png");
    advance(2.6);
    tapButton("musicButton");
    EXPECT_TRUE(isMusicOn);
    EXPECT_FLOAT_EQ(musicVolume(), MusicSound);
    EXPECT_FLOAT_EQ(effectsVolume(), SFXSound);
    EXPECT_EQ(button("musicButton")->getTextureName(), "MS_SoundBtn_1.png");
}

TEST_F(MainScreenTest, MusicStartsOnceOnTheFirstVisitOnly) {
    // The two checks at 0.45 s and 0.55 s place the start of the music at about half a second into
    // the visit.
    advance(0.45);
    EXPECT_EQ(musicStarts("BGMusic.mp3"), 0u);
    advance(0.1);
    EXPECT_EQ(musicStarts("BGMusic.mp3"), 1u);
    EXPECT_FLOAT_EQ(musicVolume(), MusicSound);

    // Title -> map -> title, through the buttons.
    advance(2.1);
    tapButton("playButton");
    advance(1.0);
    ASSERT_TRUE(showing<LevelScreen>());
    advance(2.2);
    tap(centreOf(find("homeButton")));
    advance(0.5);
    ASSERT_TRUE(showing<MainScreen>());
    // Waits well past the half-second mark at which the first visit started the music, so a second
    // start would have been recorded.
    advance(1.0);
    EXPECT_EQ(musicStarts("BGMusic.mp3"), 1u);
}

TEST_F(MainScreenTest, BackKeyAsksForTheExitDialogEvenDuringTheEntrance) {
    advance(0.2);
    engine::Director::getInstance()->queueKey(engine::KeyCode::Back, true);
    // A queued key is handled only when a frame runs. At 0.2 s the buttons are still locked, but
    // the back key is answered; the Enter key below must add no second dialog.
    frames();
    EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"AlertDialougeBox", "0"}}));
    engine::Director::getInstance()->queueKey(engine::KeyCode::Enter, true);
    frames();
    EXPECT_EQ(host().count("AlertDialougeBox"), 1u);
}

TEST_F(MainScreenTest, MusicOffAtArrivalMutesAndShowsTheOffPicture) {
    isMusicOn = false;
    // The visit made by SetUp had the music on. Setting both volumes above zero first means that
    // the silence below must come from the new screen.
    setGameVolumes(MusicSound, SFXSound);
    runScene(MainScreen::createScene());
    EXPECT_EQ(button("musicButton")->getTextureName(), "MS_SoundBtn_2.png");
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(effectsVolume(), 0.0f);
}

}  // namespace
