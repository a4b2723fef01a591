// The face spa's tool protocol: which tool can be picked up, what a
// release keeps, the progress bar and the eyes.
#include <set>

#include "tests/game/activities/SpaFixture.h"

namespace spatest {
namespace {

using engine::Vec2;

// Every case builds a new scene, so the time in it counts from that scene's start. The first and
// last cases touch the same entry at 1.3 s and 1.7 s, which places the highlight between those two
// moments. A tag of 1 means the tool is in the hand.
TEST_F(SpaTest, OnlyTheCurrentToolCanBePickedUpOnceItIsHighlighted) {
    struct Case {
        double at;  // seconds after the scene starts
        int entry;
        bool picked;
        const char* why;
    };
    const Case cases[] = {
        {1.3, 1, false, "the soap plate has arrived but is not highlighted yet"},
        {1.7, 2, false, "the shower is not the current tool"},
        {1.7, 3, false, "the towel is not the current tool"},
        {1.7, 1, true, "the highlighted soap plate"},
    };
    for (const Case& c : cases) {
        startSpa();
        advance(c.at);
        pickUp(c.entry);
        EXPECT_EQ(entry(c.entry)->getTag() == 1, c.picked) << c.why;
        // The picked case stands last in the table, so the zero counts before it hold whether or
        // not a new scene clears the recorded sounds.
        EXPECT_EQ(timesPlayed("NewTapSFX.mp3"), c.picked ? 1u : 0u) << c.why;
        for (int k = 1; k <= 3; ++k) {
            if (k == c.entry && c.picked) continue;
            EXPECT_EQ(entry(k)->getTag(), 0) << c.why << ", entry " << k;
        }
    }
}

TEST_F(SpaTest, AReleaseKeepsTheCountersAndTheBar) {
    advance(1.7);
    pickUp(1);
    // A bubble is full after ten touching moves, so three bubbles get thirty. The finger shifts by
    // one unit up or down so that no move repeats the one before it. Neighbouring bubbles can fill
    // along the way, hence the check for at least three and not exactly three.
    for (int i = 1; i <= 3; ++i)
        for (int m = 0; m < 10; ++m)
            touchMoved(fingerOver(1, node("bubble_" + std::to_string(i))) + Vec2(0, m % 2 ? 1.f : -1.f));
    const int counted = spa->getProgressCount();
    const float percent = spa->getProgressPercentage();
    ASSERT_GE(counted, 3);
    ASSERT_GT(percent, 0);
    // The bar needs time to slide in, so its position is compared only after this wait.
    advance(0.4);
    EXPECT_FLOAT_EQ(progressFrameY(), shownBarY());

    // The finger is lifted over the plate with the step unfinished. That must send the tool back
    // and hide the bar without losing the count, the percentage or the current step.
    touchEnded(onScreen(entry(1)));
    advance(0.6);
    EXPECT_EQ(spa->getToolSprite(1)->getPosition(), frame::kParkingPosition);
    EXPECT_TRUE(entry(1)->isVisible());
    EXPECT_EQ(entry(1)->getOpacity(), 255);
    EXPECT_TRUE(node("plateSoap")->isVisible());
    EXPECT_GT(progressFrameY(), shownBarY() + 400);  // gone above the screen
    EXPECT_EQ(spa->getProgressCount(), counted);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), percent);
    EXPECT_EQ(spa->getToolStep(), 1);

    // The same tool again: the bar comes back with what it had.
    pickUp(1);
    EXPECT_EQ(entry(1)->getTag(), 1);
    advance(0.4);
    EXPECT_FLOAT_EQ(progressFrameY(), shownBarY());
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), percent);
}

TEST_F(SpaTest, PickingUpDuringTheReturnKeepsTheToolInTheHand) {
    advance(1.7);
    pickUp(1);
    touchMoved(onScreen(Vec2(320, 700)));
    // The release starts the return. The pick-up 0.2 s later has to cancel it, or the end of the
    // return would park the soap while the finger still holds it.
    touchEnded(onScreen(Vec2(320, 700)));
    advance(0.2);  // the soap is on its way back
    pickUp(1);
    advance(1);  // long after the old return would have parked it
    EXPECT_EQ(entry(1)->getTag(), 1);
    EXPECT_NE(spa->getToolSprite(1)->getPosition(), frame::kParkingPosition);
    EXPECT_FALSE(node("plateSoap")->isVisible());  // the soap is in the hand, not on the plate
    // No action left on the entry shows that the return was stopped, not just that it has yet to
    // take effect.
    EXPECT_EQ(entry(1)->getNumberOfRunningActions(), 0u);
    touchMoved(onScreen(Vec2(300, 600)));
    // The soap is held 50 units above the finger: a finger at y 600 puts it at y 650.
    EXPECT_EQ(spa->getToolSprite(1)->getPosition(), Vec2(300, 650));
}

TEST_F(SpaTest, ThePluckerKeepsSnappingInTheHand) {
    playTo(7);
    pickUp(7);
    ASSERT_EQ(entry(7)->getTag(), 1);
    auto* plucker = static_cast<engine::Sprite*>(spa->getToolSprite(7));
    std::set<std::string> pictures;
    // Sixty frames make one second with the finger still. The set keeps each picture name once, so
    // the comparison needs both pictures to appear and no third one; it says nothing of their
    // order or rate.
    for (int frame = 0; frame < 60; ++frame) {
        advance(1.0 / 60);
        pictures.insert(plucker->getTextureName());
    }
    EXPECT_EQ(pictures, (std::set<std::string>{"Spa_Use_Plucker_1.png", "Spa_Use_Plucker_2.png"}));
}

TEST_F(SpaTest, TheDraggedToolStaysAboveTheLowestFingerLine) {
    advance(1.7);
    pickUp(1);
    touchMoved(onScreen(Vec2(200, 40)));
    // With the usual 50 units added, a finger at y 40 would give y 90. The expected 200 therefore
    // comes from the lower limit, while x still follows the finger.
    EXPECT_EQ(spa->getToolSprite(1)->getPosition(), Vec2(200, 200));
    EXPECT_EQ(node("fingerMarker")->getPosition(), Vec2(200, 200));  // the soap's footprint is 50 above
}

TEST_F(SpaTest, TheProgressBarShowsOnlyForTheFirstSevenTools) {
    struct Case {
        int step;
        bool shown;
    };
    // Steps 7 and 8 sit on either side of the limit. Each case replays the level from a new scene,
    // so a bar shown in one case cannot carry over to the next.
    for (const Case c : {Case{7, true}, Case{8, false}, Case{9, false}, Case{10, false}}) {
        startSpa();
        playTo(c.step);
        pickUp(c.step);
        ASSERT_EQ(entry(c.step)->getTag(), 1) << "step " << c.step;
        touchMoved(onScreen(Vec2(320, 300)));  // nowhere near a target
        advance(0.5);
        if (c.shown) {
            EXPECT_FLOAT_EQ(progressFrameY(), shownBarY()) << "step " << c.step;
        } else {
            EXPECT_GT(progressFrameY(), shownBarY() + 400) << "step " << c.step;
        }
    }
}

TEST_F(SpaTest, TheSecondTowelLeavesTheEyesClosedOnRelease) {
    struct Case {
        int step;
        bool closedAfterRelease;
    };
    // Steps 3 and 6 both use the towel and both close the eyes on pick-up. They differ only at the
    // release: after step 3 the eyes open and blink again, after step 6 they stay closed.
    for (const Case c : {Case{3, false}, Case{6, true}}) {
        startSpa();
        playTo(c.step);
        pickUp(c.step);
        EXPECT_TRUE(eyesClosed()) << "step " << c.step;
        touchEnded(onScreen(entry(c.step)));
        EXPECT_EQ(eyesClosed(), c.closedAfterRelease) << "step " << c.step;
        EXPECT_EQ(blinking(), !c.closedAfterRelease) << "step " << c.step;
    }
}

TEST_F(SpaTest, ThePanelTurnsItsPagesAsTheStepsAdvance) {
    struct Case {
        int step;
        int page;
    };
    for (const Case c : {Case{4, 2}, Case{7, 3}, Case{9, 4}}) {
        startSpa();
        playTo(c.step);
        EXPECT_EQ(spa->getPanelPage(), c.page);
        for (int k = 1; k <= spa::kSteps; ++k) {
            const int page = spa::kStepEntries[k - 1].page;
            const Vec2 home = spa::kStepEntries[k - 1].home;
            // Entries of earlier pages have slid out by one panel width and later ones wait one
            // width on the other side. At step 7 the page is 3, so an entry of page 2 is at home
            // minus the slide and one of page 4 at home plus the slide.
            const Vec2 expected = page < c.page    ? home - spa::kPanelSlide
                                  : page == c.page ? home
                                                   : home + spa::kPanelSlide;
            EXPECT_EQ(entry(k)->getPosition(), expected) << "step " << c.step << ", entry " << k;
            // Only the current step's entry is fully opaque; finished and future entries share the
            // dimmed value 150.
            EXPECT_EQ(entry(k)->getOpacity(), k < c.step ? 150 : k == c.step ? 255 : 150);
        }
    }
}

TEST_F(SpaTest, EnteringTheLastStepPlaysTheEntrySoundAndMovesNoEntry) {
    playTo(9);
    // Playing up to step 9 has already recorded sounds. Clearing them lets the count below cover
    // only the way into step 10.
    audio->clear();
    DirectorDriver driver;
    SpaPilot pilot(driver);
    ASSERT_TRUE(pilot.play(10).ok);
    EXPECT_EQ(spa->getPanelPage(), 5);
    EXPECT_EQ(timesPlayed("Tool Entry & Exit 1.mp3"), 1u);
    for (int k = 7; k <= 10; ++k) {
        const Vec2 home = spa::kStepEntries[k - 1].home;
        // The page number reaches 5 here although it was 4 at step 9, yet entry 9 is still at its
        // home. The number alone therefore does not tell how far the entries have slid.
        EXPECT_EQ(entry(k)->getPosition(), k <= 8 ? home - spa::kPanelSlide : home) << "entry " << k;
    }
    EXPECT_FALSE(spa->isInputLocked());  // no page change keeps the scene busy
}

}  // namespace
}  // namespace spatest
