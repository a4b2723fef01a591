// The hand spa's nail cutter: one nail per pick-up, busy while it works,
// released before a nail, and the five nails that finish the step.
#include "game/core/NodeStates.h"
#include "tests/game/activities/HandSpaFixture.h"

namespace handspatest {
namespace {

using engine::Vec2;

TEST_F(HandSpaTest, TheCutterCannotBePickedUpWhileItWorksOnANail) {
    playTo(1);
    startCut(1);
    EXPECT_EQ(nail(1)->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(entry(1)->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(entry(1)->getTag(), 0);  // the cutter has left the finger

    // The cut takes 0.5 s to close on the nail, 2 s of work and 0.5 s back.
    struct Moment {
        double at;  // seconds since the cut began
        bool selectable;
    };
    const Moment moments[] = {{0.2, false}, {1.0, false}, {2.5, false}, {2.9, false}, {3.1, true}};
    constexpr double kFrame = 1.0 / 60;  // every touch runs one frame
    double now = kFrame;                 // the cut began a frame before the finger lifted
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at + 3 * kFrame;
        audio->clear();
        // A finger that lands on the entry during the cut picks nothing up,
        // and moving it over another nail cuts nothing.
        pickUpCutter();
        EXPECT_EQ(isBusy(entry(1)), m.selectable) << "at " << m.at << " s";
        EXPECT_EQ(timesPlayed("NewTapSFX.mp3"), m.selectable ? 1u : 0u) << "at " << m.at << " s";
        touchMoved(fingerUnderNail(2));
        if (!m.selectable) {
            EXPECT_EQ(nail(2)->getOpacity(), 255) << "at " << m.at << " s";
        }
        touchEnded(fingerUnderNail(2));
    }
    EXPECT_EQ(nail(1)->getOpacity(), 0);
    EXPECT_EQ(view->getStepCount(), 1);
}

TEST_F(HandSpaTest, ACutPlaysTheSnipsAndLeavesTheCutterOnItsLastFrame) {
    playTo(1);
    startCut(3);
    advance(0.45);
    EXPECT_EQ(nail(3)->getOpacity(), kMarkedOpacity);  // still closing on it
    EXPECT_EQ(timesPlayed("GrassCut.mp3"), 0u);
    advance(0.1);
    EXPECT_EQ(nail(3)->getOpacity(), 0);
    EXPECT_EQ(timesPlayed("GrassCut.mp3"), 1u);
    EXPECT_EQ(sprite("cutter")->getPosition(), engine::Vec2(281, 1076));  // nail 3's cut position
    advance(1.3);                                                         // three times two frames of 0.2 s
    EXPECT_EQ(sprite("cutter")->getTextureName(), "HandSpa_UseTool_NailCutter_2.png");
    advance(1.5);
    EXPECT_EQ(sprite("cutter")->getPosition(), frame::kParkingPosition);
    EXPECT_EQ(sprite("cutter")->getTextureName(), "HandSpa_UseTool_NailCutter_2.png");
    EXPECT_TRUE(entry(1)->isVisible());
    EXPECT_EQ(entry(1)->getOpacity(), 255);
    EXPECT_GT(entry(1)->getNumberOfRunningActions(), 0u);  // the pulse
}

TEST_F(HandSpaTest, ReleasingTheCutterBeforeANailSendsItBackAndItsIndicatorsMarkOnlyLongNails) {
    playTo(1);
    pickUpCutter();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(numbered("indicator", k)->isVisible()) << "nail " << k;
        EXPECT_EQ(numbered("indicator", k)->getPosition(), nail(k)->getPosition()) << "nail " << k;
    }
    touchMoved(onScreen(Vec2(320, 600)));  // over the palm, far from every nail
    touchEnded(onScreen(Vec2(320, 600)));
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(numbered("indicator", k)->isVisible()) << "indicator " << k;
    EXPECT_EQ(entry(1)->getTag(), 0);
    advance(0.55);
    EXPECT_EQ(sprite("cutter")->getPosition(), frame::kParkingPosition);
    EXPECT_TRUE(entry(1)->isVisible());
    EXPECT_EQ(view->getStepCount(), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(nail(k)->getOpacity(), 255);

    cut(2);
    cut(4);
    pickUpCutter();
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(numbered("indicator", k)->isVisible(), k != 2 && k != 4) << "indicator " << k;
}

TEST_F(HandSpaTest, PickingTheCutterUpDuringItsReturnKeepsItInTheHand) {
    playTo(1);
    pickUpCutter();
    touchMoved(onScreen(Vec2(320, 600)));
    touchEnded(onScreen(Vec2(320, 600)));
    advance(0.2);  // on its way back to the entry
    pickUpCutter();
    advance(1);  // long after the return would have parked it
    EXPECT_EQ(entry(1)->getTag(), 1);
    EXPECT_TRUE(sprite("cutter")->isVisible());
    EXPECT_NE(sprite("cutter")->getPosition(), frame::kParkingPosition);
    touchMoved(fingerUnderNail(5));
    EXPECT_EQ(nail(5)->getOpacity(), kMarkedOpacity);  // and it still cuts
}

TEST_F(HandSpaTest, TheFifthNailFinishesTheCutterAndHighlightsTheCream) {
    playTo(1);
    for (int k = 1; k <= 4; ++k) cut(k);
    EXPECT_EQ(view->getToolStep(), 1);
    EXPECT_EQ(view->getStepCount(), 4);
    EXPECT_EQ(entry(1)->getOpacity(), 255);
    EXPECT_EQ(entry(2)->getOpacity(), 150);

    cut(5);
    EXPECT_EQ(view->getToolStep(), 2);
    EXPECT_EQ(view->getStepCount(), 0);
    EXPECT_EQ(entry(1)->getOpacity(), 150);
    EXPECT_EQ(entry(2)->getOpacity(), 255);
    EXPECT_EQ(countEffect("amzing.mp3") + countEffect("GOOD_JOB.mp3") + countEffect("owsome.mp3") +
                  countEffect("Well_Done.mp3") + countEffect("perfect.mp3"),
              1u);
    pickUpCutter();
    EXPECT_EQ(entry(1)->getTag(), 0);  // the cutter's work is done
}

}  // namespace
}  // namespace handspatest
