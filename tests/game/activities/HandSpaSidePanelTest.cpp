// The hand spa's side panel: polishes and rings chosen by a tap, the done
// button that takes one tap per step, and the end of the level.
#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "tests/game/activities/HandSpaFixture.h"

namespace handspatest {
namespace {

using engine::Vec2;

// openSidePanel waits 1.2 s in one go; here the same wait is split to catch the moment when the
// panel already stands in place but touches are still locked.
TEST_F(HandSpaTest, TheSidePanelComesInWithTheTenPolishes) {
    playTo(3);
    tap(onScreen(entry(3)));
    EXPECT_EQ(entry(3)->getOpacity(), 150);
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), 1u);
    advance(0.6);
    EXPECT_EQ(sprite("sidePanel")->getPosition(), Vec2(585 + GameLayerPositionX, 633));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(sideThumb(n)->getTextureName(), "HandSpa_SidePnlDecoThumb_1_" + std::to_string(n) + ".png");
        EXPECT_EQ(sideThumb(n)->getOpacity(), 255);
    }
    EXPECT_TRUE(view->isInputLocked());  // while the list glides to its end
    advance(0.5);
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_EQ(find<engine::ScrollView>("sideScroll")->getContentOffset(), Vec2(0, 0));
}

TEST_F(HandSpaTest, ADragOfTenOrMoreChoosesNoSideItem) {
    struct Case {
        float drag;  // units between began and ended
        bool chosen;
    };
    // 9.5 units still count as a tap and exactly 10 do not, so the limit itself belongs to the
    // drags.
    for (const Case c : {Case{9.5f, true}, Case{10.0f, false}, Case{30.0f, false}}) {
        // A new spa for each case: the first one leaves a marked thumb, a visible overlay and the
        // done button, which would spoil the checks of the two that must choose nothing.
        startHandSpa();
        playTo(3);
        openSidePanel(3);
        const Vec2 at = centreOf(sideThumb(8));
        touchBegan(at);
        // No move is sent in between, so the distance has to come from the began and ended points
        // alone.
        touchEnded(at + Vec2(c.drag, 0));
        EXPECT_EQ(isMarked(sideThumb(8)), c.chosen) << c.drag;
        EXPECT_EQ(sprite("polishOverlay")->isVisible(), c.chosen) << c.drag;
        EXPECT_EQ(sprite("doneButton")->isVisible(), c.chosen) << c.drag;
    }
}

TEST_F(HandSpaTest, AChoiceShowsTheDoneButtonAndChoosingAgainOnlyChangesThePicture) {
    playTo(3);
    openSidePanel(3);
    EXPECT_FALSE(sprite("doneButton")->isVisible());
    ASSERT_TRUE(chooseSide(2));
    EXPECT_EQ(sprite("polishOverlay")->getTextureName(), "HandSpa_DecoUseNailPolice_2.png");
    EXPECT_TRUE(sprite("doneButton")->isVisible());
    EXPECT_EQ(sprite("doneButton")->getOpacity(), 255);
    EXPECT_EQ(sideThumb(2)->getOpacity(), kMarkedOpacity);
    // During the choice's 1.5 s another tap chooses nothing.
    tap(centreOf(sideThumb(9)));
    EXPECT_EQ(sideThumb(9)->getOpacity(), 255);
    // The tap on thumb 9 was just ignored, so the choice has to be waited out before the same
    // thumb can be chosen.
    advance(1.5);
    ASSERT_TRUE(chooseSide(9));
    EXPECT_EQ(sprite("polishOverlay")->getTextureName(), "HandSpa_DecoUseNailPolice_9.png");
    // The mark moves with the choice: thumb 2 returns to full opacity when 9 takes it over.
    EXPECT_EQ(sideThumb(2)->getOpacity(), 255);
    EXPECT_EQ(sideThumb(9)->getOpacity(), kMarkedOpacity);
    EXPECT_TRUE(sprite("doneButton")->isVisible());
    // Choosing never ends the step, however often it is done; that is left to the done button.
    EXPECT_EQ(view->getToolStep(), 3);
}

TEST_F(HandSpaTest, TheDoneButtonTakesOneTapPerStepAndTheRingsCompletesTheLevel) {
    playTo(3);
    openSidePanel(3);
    ASSERT_TRUE(chooseSide(7));
    advance(1.5);
    // Playing to step 3 picks up the cutter, which makes the same tap sound, so the record is
    // emptied to count the two taps below alone.
    audio->clear();
    tap(doneButtonPoint());
    tap(doneButtonPoint());
    EXPECT_EQ(timesPlayed("NewTapSFX.mp3"), 1u);
    EXPECT_EQ(view->getToolStep(), 4);
    EXPECT_EQ(entry(4)->getOpacity(), 255);
    // Finishing marks all ten thumbs, not only the chosen seventh.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(sideThumb(n)->getOpacity(), kMarkedOpacity);
    advance(0.6);
    EXPECT_FALSE(sprite("doneButton")->isVisible());
    // Out of view the panel stands 1000 units to the right of its place at 585.
    EXPECT_EQ(sprite("sidePanel")->getPositionX(), 1585 + GameLayerPositionX);

    openSidePanel(4);
    EXPECT_EQ(sideThumb(1)->getTextureName(), "HandSpa_SidePnlDecoThumb_2_1.png");
    EXPECT_FALSE(sprite("doneButton")->isVisible());
    ASSERT_TRUE(chooseSide(9));
    advance(1.5);
    const int done = countViewDone;
    tap(doneButtonPoint());
    tap(doneButtonPoint());
    // The two taps took four frames, about 0.07 s, so this looks at roughly 0.47 s after the first
    // press and the next check at roughly 0.62 s, either side of the half second.
    advance(0.4);
    EXPECT_EQ(countViewDone, done) << "the completion waits 0.5 s";
    advance(0.15);
    EXPECT_EQ(countViewDone, done + 1);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_3"));
    EXPECT_TRUE(view->isSettingPanelOpen());
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    advance(2);
    tap(doneButtonPoint());
    // Even long after the completion a further tap must not count the level a second time.
    EXPECT_EQ(countViewDone, done + 1);
}

TEST_F(HandSpaTest, TheRingStandIsReadyTheMomentThePolishIsDoneAndItsPanelStillComesIn) {
    playTo(3);
    openSidePanel(3);
    ASSERT_TRUE(chooseSide(7));
    advance(1.5);
    tap(doneButtonPoint());
    // The panel needs up to 0.6 s to leave, so the ring stand is tapped in the middle of that
    // slide. If the old slide went on to its end, the panel would finish at 1585 instead of 585.
    advance(0.1);  // the polishes are still on their way out
    tap(onScreen(entry(4)));
    advance(1.2);
    EXPECT_EQ(sprite("sidePanel")->getPosition(), Vec2(585 + GameLayerPositionX, 633));
    EXPECT_TRUE(chooseSide(3));
}

TEST_F(HandSpaTest, EachRingBurstsAtTheFingerThatWearsIt) {
    // Indexed by ring number, with entry 0 unused. Ten rings share five points: 1, 2 and 10 burst
    // at one finger, 3, 7 and 9 at another.
    const Vec2 finger[11] = {{},         {345, 702}, {345, 702}, {193, 679}, {109, 640}, {470, 520},
                             {261, 711}, {193, 679}, {261, 711}, {193, 679}, {345, 702}};
    playTo(4);
    openSidePanel(4);
    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(chooseSide(n)) << "ring " << n;
        EXPECT_EQ(sprite("ring")->getTextureName(), "HandSpa_DecoUseRing_" + std::to_string(n) + ".png");
        EXPECT_TRUE(sprite("ring")->isVisible());
        EXPECT_EQ(find("toolCompleteParticle")->getPosition(), finger[n]) << "ring " << n;
        // Waits out the choice's lock. The done button is never pressed, so one open panel serves
        // all ten rings.
        advance(1.5);
    }
}

// Touches and waits as in the tests, with the scene's rules checked after
// every frame; the first broken rule is kept.
class CheckingDriver final : public DirectorDriver {
public:
    // Keeps a bare pointer and goes on checking this view, so make a new driver after
    // startHandSpa.
    explicit CheckingDriver(const HandSpaView* view) : view_(view) {}
    void touch(engine::TouchPhase phase, Vec2 point) override {
        DirectorDriver::touch(phase, point);
        check();
    }
    void wait(double seconds) override {
        // Steps one frame at a time so that no state between is missed. A wait is rounded up to
        // whole frames: 0.02 s runs two. A wait of zero runs none and checks nothing.
        for (double waited = 0; waited < seconds; waited += 1.0 / 60) {
            DirectorDriver::wait(1.0 / 60);
            check();
        }
    }
    std::string broken;

private:
    void check() {
        // An empty text means the rules hold. Once a message is stored the check is skipped, so
        // later failures cannot hide the first.
        if (broken.empty()) broken = view_->checkInvariants();
    }
    const HandSpaView* view_;
};

TEST_F(HandSpaTest, ThePlayerCompletesTheLevelThroughTouchesAndEveryFrameKeepsTheRules) {
    CheckingDriver driver(view);
    HandSpaPilot pilot(driver);
    const HandSpaPilot::Result r = pilot.playToTheEnd();
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(driver.broken, "");
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_3"));
    EXPECT_TRUE(view->isSettingPanelOpen());
    // Polish 7 and ring 9 are the pilot's own picks; change them there and these two names must
    // follow.
    EXPECT_EQ(sprite("polishOverlay")->getTextureName(), "HandSpa_DecoUseNailPolice_7.png");
    EXPECT_EQ(sprite("ring")->getTextureName(), "HandSpa_DecoUseRing_9.png");
}

}  // namespace
}  // namespace handspatest
