// What the face-spa tools do to the face: how many touching moves or
// distinct targets a step needs, the timed gates, the nose strip.
#include <cmath>

#include "engine/storage/UserDefault.h"
#include "game/core/NodeStates.h"
#include "tests/game/activities/SpaFixture.h"

namespace spatest {
namespace {

using engine::Vec2;

Vec2 jitter(int m) { return Vec2(0, m % 2 ? 1.f : -1.f); }

TEST_F(SpaTest, ALatherBubbleNeedsTenTouchingMoves) {
    advance(1.7);
    pickUp(1);
    engine::Node* bubble = node("bubble_11");
    for (int m = 0; m < 9; ++m) touchMoved(fingerOver(1, bubble) + jitter(m));
    EXPECT_EQ(bubble->getOpacity(), 225);
    EXPECT_EQ(spa->getProgressCount(), 0);  // nothing is full after nine moves
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 0);

    touchMoved(fingerOver(1, bubble));
    EXPECT_EQ(bubble->getOpacity(), 255);
    EXPECT_GE(spa->getProgressCount(), 1);
    // 4.6 per bubble, summed in double precision and kept as a float.
    float expected = 0;
    for (int i = 0; i < spa->getProgressCount(); ++i) expected = float(double(expected) + 4.6);
    EXPECT_EQ(spa->getProgressPercentage(), expected);

    // A full bubble is left alone; a move away from every bubble changes nothing.
    const int counted = spa->getProgressCount();
    touchMoved(fingerOver(1, bubble));
    touchMoved(onScreen(Vec2(600, 1000)));
    EXPECT_EQ(spa->getProgressCount(), counted);
}

TEST_F(SpaTest, TheMaskStepNeedsTwentyFiveDistinctCheckpoints) {
    playTo(4);
    pickUp(4);
    engine::Node* first = node("checkPoint_1");
    touchMoved(fingerOver(4, first));
    const int afterFirst = spa->getProgressCount();
    ASSERT_GE(afterFirst, 1);
    EXPECT_EQ(first->getOpacity(), kMarkedOpacity);
    touchMoved(onScreen(Vec2(600, 300)));  // away, and back over the same ones
    touchMoved(fingerOver(4, first));
    EXPECT_EQ(spa->getProgressCount(), afterFirst);

    // One checkpoint after another: the step holds until 25 have been crossed.
    int finishedAt = 0;
    for (int i = 2; i <= 30 && spa->getToolStep() == 4 && isBusy(entry(4)); ++i) {
        engine::Node* cp = node("checkPoint_" + std::to_string(i));
        if (cp->getOpacity() != 255) continue;
        const int before = spa->getProgressCount();
        touchMoved(fingerOver(4, cp));
        if (entry(4)->getTag() == 0) {
            finishedAt = before;
            break;
        }
        EXPECT_LT(spa->getProgressCount(), 25);
    }
    ASSERT_GT(finishedAt, 0) << "the mask step never finished";
    EXPECT_LT(finishedAt, 25);  // the finishing move took the count to 25
    EXPECT_EQ(spa->getProgressCount(), 0);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 100);
    EXPECT_EQ(entry(4)->getOpacity(), 150);
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(node("checkPoint_" + std::to_string(i))->getOpacity(), 255);
}

TEST_F(SpaTest, TheMaskFadesOnlyOnMoves) {
    playTo(5);
    advance(0.5);  // the bar of the last step has been emptied
    pickUp(5);
    engine::Node* mask = node("faceMask");
    engine::Node* dirt = node("faceDirt");
    ASSERT_EQ(mask->getOpacity(), 255);
    touchMoved(fingerOver(5, mask));
    EXPECT_EQ(mask->getOpacity(), kMarkedOpacity);
    advance(2);  // the shower held still over the face
    EXPECT_EQ(mask->getOpacity(), kMarkedOpacity);
    touchMoved(onScreen(Vec2(600, 1000)));  // a move that misses the face
    EXPECT_EQ(mask->getOpacity(), kMarkedOpacity);
    for (int m = 0; m < 9; ++m) touchMoved(fingerOver(5, mask) + jitter(m));
    EXPECT_EQ(mask->getOpacity(), 245);
    EXPECT_EQ(dirt->getOpacity(), 245);
    float expected = 0;
    for (int i = 0; i < 10; ++i) expected = float(double(expected) + 0.4);
    EXPECT_EQ(spa->getProgressPercentage(), expected);
    EXPECT_EQ(spa->getToolStep(), 5);
}

TEST_F(SpaTest, SweepingOverPimplesWithinAFractionOfASecondPopsOnlyTheFirst) {
    playTo(9);
    pickUp(9);
    engine::Node* third = node("pimple_3");
    engine::Node* fourth = node("pimple_4");
    // A sweep from pimple 3 to pimple 4 in consecutive frames.
    touchMoved(fingerOver(9, third));
    EXPECT_FALSE(third->isVisible());
    EXPECT_TRUE(fourth->isVisible());
    touchMoved(fingerOver(9, fourth));  // a frame later: still too soon
    EXPECT_TRUE(fourth->isVisible());
    advance(spa::kPimpleGate);
    touchMoved(fingerOver(9, fourth));
    EXPECT_FALSE(fourth->isVisible());
    EXPECT_EQ(spa->getProgressCount(), 2);
    EXPECT_EQ(timesPlayed("PimpleSFX.mp3"), 2u);
    EXPECT_EQ(timesPlayed("OuchSFX.mp3"), 1u);  // one cry per 0.91 s
    EXPECT_FALSE(node("indicator_3")->isVisible());
    EXPECT_FALSE(node("indicator_4")->isVisible());
    EXPECT_TRUE(node("indicator_1")->isVisible());
}

TEST_F(SpaTest, TheCucumberSlicesGoOnePerPickUpToDifferentEyes) {
    playTo(8);
    engine::Node* left = node("eyeCucumber_1");
    engine::Node* right = node("eyeCucumber_2");
    pickUp(8);
    touchMoved(fingerOver(8, left));
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(entry(8)->getTag(), 0);  // the slice left the hand
    touchMoved(fingerOver(8, right));
    EXPECT_FALSE(right->isVisible());
    touchEnded(fingerOver(8, right));
    EXPECT_EQ(spa->getCucumberIndex(), 2);
    EXPECT_TRUE(eyesClosed());

    pickUp(8);
    touchMoved(fingerOver(8, left));  // that eye has its slice
    EXPECT_EQ(entry(8)->getTag(), 1);
    touchMoved(fingerOver(8, right));
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(entry(8)->getOpacity(), 150);
    EXPECT_EQ(spa->getToolStep(), 8);

    // The eyes rest under the slices, then the pimple remover comes in.
    advance(4.1);
    EXPECT_EQ(spa->getToolStep(), 9);
    EXPECT_TRUE(eyesClosed());
    advance(1);
    EXPECT_TRUE(blinking());
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(node("indicator_" + std::to_string(i))->getPosition(), spa::kPimples[size_t(i - 1)]);
}

TEST_F(SpaTest, TheNoseStripPeelsOnceAndOnlyAfterItWasApplied) {
    playTo(10);
    engine::Node* strip = node("noseStrip");
    const Vec2 stripOnScreen = onScreen(strip);

    tap(stripOnScreen);  // nothing is on the nose yet
    advance(3.5);
    EXPECT_EQ(timesPlayed("Bandage.mp3"), 0u);
    EXPECT_EQ(countViewDone, 0);

    pickUp(10);
    EXPECT_TRUE(strip->isVisible());
    touchMoved(fingerOver(10, strip));
    EXPECT_EQ(strip->getOpacity(), 255);
    EXPECT_EQ(entry(10)->getOpacity(), 150);
    touchEnded(fingerOver(10, strip));
    EXPECT_TRUE(strip->isVisible());  // the release does not take it off again

    tap(stripOnScreen);  // while the strip settles the scene ignores touches
    EXPECT_EQ(strip->getOpacity(), 255);
    advance(1);
    EXPECT_TRUE(node("tapHint")->isVisible());

    tap(stripOnScreen);
    EXPECT_EQ(strip->getOpacity(), kMarkedOpacity);
    tap(stripOnScreen);  // a second peel does nothing
    advance(3.5);
    EXPECT_EQ(timesPlayed("Bandage.mp3"), 1u);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_1"));
    EXPECT_TRUE(spa->isSettingPanelOpen());
    tap(onScreen(strip));
    advance(3.5);
    EXPECT_EQ(countViewDone, 1);
}

}  // namespace
}  // namespace spatest
