// The hair spa's tray and tool protocol: what can be picked up when, what a
// release keeps, the input locks, the eyes and the progress bar.
#include "tests/game/activities/HairSpaFixture.h"

namespace hairspatest {
namespace {

using engine::Vec2;

TEST_F(HairSpaTest, TheStartLocksTouchesUntilTheTrayIsInAndOnlyTheCurrentToolIsUsable) {
    struct Case {
        double at;  // seconds after the scene starts
        int entry;
        bool picked;
        const char* why;
    };
    const Case cases[] = {
        {0.6, 1, false, "highlighted at 0.5 s, but the start lock runs until 1.2 s"},
        {1.15, 1, false, "still inside the start lock"},
        {1.25, 2, false, "the shower waits (254)"},
        {1.25, 3, false, "the towel waits (254)"},
        {1.25, 1, true, "the highlighted shampoo after the lock"},
    };
    for (const Case& c : cases) {
        startSpa();
        advance(c.at);
        EXPECT_EQ(entry(1)->getOpacity(), 255) << c.why;
        pickUp(c.entry);
        EXPECT_EQ(entry(c.entry)->getTag() == 1, c.picked) << c.why;
        EXPECT_EQ(timesPlayed("NewTapSFX.mp3"), c.picked ? 1u : 0u) << c.why;
    }
}

TEST_F(HairSpaTest, AReleaseMidStepKeepsTheCountersAndTheBarAndLocksTouchesForAMoment) {
    playTo(2);
    pickUp(2);
    EXPECT_TRUE(eyesClosed());
    EXPECT_EQ(timesPlayed("Shower.mp3"), 1u);
    // Two bubbles washed away, a third half way.
    for (int i = 1; i <= 2; ++i) rubAt(fingerOver(2, node("bubble" + std::to_string(i))), 10);
    rubAt(fingerOver(2, node("bubble3")), 4);
    const int counted = spa->getProgressCount();
    const float percent = spa->getProgressPercentage();
    const int halfWashed = opacity("bubble3");
    ASSERT_GE(counted, 2);
    ASSERT_LT(halfWashed, 255);
    advance(0.4);
    EXPECT_FLOAT_EQ(progressFrameY(), shownBarY());

    touchEnded(fingerOver(2, node("bubble3")));
    EXPECT_FALSE(eyesClosed());
    EXPECT_EQ(timesPlayed("Panel Exit.mp3"), 1u);
    // The 0.6 s release lock: the returning shower cannot be taken back.
    advance(0.3);
    pickUp(2);
    EXPECT_EQ(entry(2)->getTag(), 0);
    touchEnded(onScreen(entry(2)));
    advance(0.4);
    EXPECT_EQ(spa->getToolSprite(2)->getPosition(), frame::kParkingPosition);
    EXPECT_TRUE(entry(2)->isVisible());
    EXPECT_EQ(entry(2)->getOpacity(), 255);
    EXPECT_GT(progressFrameY(), shownBarY() + 400);
    EXPECT_EQ(spa->getProgressCount(), counted);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), percent);
    EXPECT_EQ(opacity("bubble3"), halfWashed);

    // Picked up again, the bar comes back with what it had.
    pickUp(2);
    EXPECT_EQ(entry(2)->getTag(), 1);
    advance(0.4);
    EXPECT_FLOAT_EQ(progressFrameY(), shownBarY());
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), percent);
}

// A release over nothing in each washing step: the tool goes back, the
// eyes open for the tools that closed them, the looped sound stops only for
// the shower and the dryer.
TEST_F(HairSpaTest, EachToolClosesTheEyesAndAReleaseStopsOnlyTheLoopedSounds) {
    struct Case {
        int step;
        bool closesEyes;
        const char* loop;  // "" = none
    };
    const Case cases[] = {{1, false, ""}, {2, true, "Shower.mp3"}, {3, true, ""}, {4, true, "Dryer.mp3"}};
    for (const Case& c : cases) {
        startSpa();
        playTo(c.step);
        pickUp(c.step);
        EXPECT_EQ(eyesClosed(), c.closesEyes) << "step " << c.step;
        EXPECT_EQ(timesPlayed(c.loop), *c.loop ? 1u : 0u) << "step " << c.step;
        const size_t stopsBefore = stopAllCount();
        touchMoved(onScreen(Vec2(600, 1050)));
        touchEnded(onScreen(Vec2(600, 1050)));
        EXPECT_FALSE(eyesClosed()) << "step " << c.step;
        EXPECT_EQ(stopAllCount() > stopsBefore, *c.loop != '\0') << "step " << c.step;
        advance(0.6);
        EXPECT_EQ(entry(c.step)->getOpacity(), 255) << "step " << c.step;
        EXPECT_EQ(spa->getToolStep(), c.step);
    }
}

}  // namespace
}  // namespace hairspatest
