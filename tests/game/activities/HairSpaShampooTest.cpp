// Step 1 of the hair spa: four pours, each parked at a spot and poured by a
// tap, then the rub hand that works the shampoo into sixty bubbles of foam.
#include "game/core/NodeStates.h"
#include "tests/game/activities/HairSpaFixture.h"

namespace hairspatest {
namespace {

using engine::Vec2;

constexpr double kPourSeconds = 2.3;  // tilt 0.5, hold 0.7, back 0.5, to the tray 0.5

class HairSpaShampooTest : public HairSpaTest {
protected:
    void SetUp() override {
        HairSpaTest::SetUp();
        playTo(1);
    }
    engine::Sprite* bottle() const { return spa->getToolSprite(1); }
    // Picks the bottle up and moves it so that its centre is at `bottleCentre`.
    void dragBottleTo(Vec2 bottleCentre) {
        pickUp(1);
        touchMoved(onScreen(HairSpaPilot::bottleFingerFor(bottleCentre)));
    }
    void pourOn(int spot) {
        dragBottleTo(node("shampooSpot" + std::to_string(spot))->getPosition());
        touchEnded(onScreen(bottle()->getPosition()));
        tap(onScreen(bottle()->getPosition()));
        advance(kPourSeconds);
    }
    void takeRubHand() {
        advance(0.6);  // it glides in
        touchBegan(onScreen(node("rubHand")));
        ASSERT_EQ(node("rubHand")->getTag(), 1);
    }
    void rubBubble(int i, int moves) { rubAt(onScreen(node("bubble" + std::to_string(i))), moves); }
};

TEST_F(HairSpaShampooTest, TheBottleParksAtTheFirstUnfilledSpotItTouchesAndOnlyATapPours) {
    // Touching spots 1 and 2, nearer to 2.
    const Vec2 between{327, 892};
    dragBottleTo(between);
    EXPECT_EQ(spa->getParkedSpot(), 1);
    EXPECT_EQ(bottle()->getPosition(), node("shampooSpot1")->getPosition() + Vec2(100, 50));
    EXPECT_EQ(bottle()->getOpacity(), 255);
    EXPECT_TRUE(node("tapHint")->isVisible());
    EXPECT_EQ(node("tapHint")->getPosition(), bottle()->getPosition() - Vec2(0, 50));
    EXPECT_EQ(entry(1)->getOpacity(), kMarkedOpacity);
    EXPECT_FALSE(node("spotArrow2")->isVisible());

    // Lifting the finger does nothing: the bottle waits for the tap.
    touchEnded(onScreen(between));
    advance(1);
    EXPECT_EQ(timesPlayed("Panel Exit.mp3"), 0u);
    EXPECT_EQ(bottle()->getOpacity(), 255);
    EXPECT_EQ(bottle()->getPosition(), node("shampooSpot1")->getPosition() + Vec2(100, 50));
    EXPECT_EQ(opacity("shampooSpot1"), 0);

    tap(onScreen(bottle()->getPosition()));
    EXPECT_FALSE(node("tapHint")->isVisible());
    advance(0.55);
    EXPECT_EQ(opacity("shampooSpot1"), 255);
    EXPECT_EQ(sprite("toolSprite1")->getTextureName(), "HS_UseTool_Shampoo_2.png");
    EXPECT_EQ(timesPlayed("Drop.mp3"), 1u);
    advance(kPourSeconds - 0.55);
    EXPECT_EQ(spa->getProgressCount(), 1);
    EXPECT_EQ(bottle()->getPosition(), frame::kParkingPosition);
    EXPECT_EQ(entry(1)->getOpacity(), 255);

    // The same place again: the filled spot is passed over.
    dragBottleTo(between);
    EXPECT_EQ(spa->getParkedSpot(), 2);
}

TEST_F(HairSpaShampooTest, TheFourthPourBringsTheRubHand) {
    for (int spot = 1; spot <= 3; ++spot) pourOn(spot);
    EXPECT_EQ(entry(1)->getOpacity(), 255);
    EXPECT_EQ(opacity("rubHand"), kMarkedOpacity);
    pourOn(4);
    EXPECT_EQ(entry(1)->getOpacity(), 150);
    EXPECT_EQ(opacity("rubHand"), 255);
    advance(0.5);  // it glides in
    EXPECT_EQ(node("rubHand")->getPosition(), hairspa::kRubHandHome);
    EXPECT_EQ(spa->getProgressCount(), 0);
    // The spent bottle entry takes no touch.
    pickUp(1);
    EXPECT_EQ(entry(1)->getTag(), 0);
}

TEST_F(HairSpaShampooTest, TheRubChangesOneBubblePerMoveAndCountsItAtTheTenthRub) {
    for (int spot = 1; spot <= 4; ++spot) pourOn(spot);
    takeRubHand();
    EXPECT_TRUE(eyesClosed());
    // Between bubbles 1 and 14: the footprint touches both, only 1 changes.
    const Vec2 between = onScreen((node("bubble1")->getPosition() + node("bubble14")->getPosition()) * 0.5f);
    rubAt(between, 9);
    EXPECT_EQ(opacity("bubble1"), 225);
    EXPECT_EQ(opacity("bubble14"), 0);
    EXPECT_EQ(spa->getProgressCount(), 0);
    EXPECT_EQ(timesPlayed("soap rub.mp3"), 1u);  // once per 1.28 s
    rubAt(between, 1);
    EXPECT_EQ(opacity("bubble1"), 255);
    EXPECT_EQ(spa->getProgressCount(), 1);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 1.5f);
    rubAt(between, 1);  // the next unfinished bubble under the footprint
    EXPECT_EQ(opacity("bubble14"), 25);
    advance(1.3);
    rubAt(between, 1);
    EXPECT_EQ(timesPlayed("soap rub.mp3"), 2u);
}

TEST_F(HairSpaShampooTest, SixtyBubblesFinishTheFoamAndAllSixtyFourShow) {
    for (int spot = 1; spot <= 4; ++spot) pourOn(spot);
    takeRubHand();
    for (int i = 1; i <= 59; ++i) rubBubble(i, 10);
    EXPECT_EQ(spa->getProgressCount(), 59);
    EXPECT_EQ(spa->getToolStep(), 1);
    EXPECT_EQ(opacity("bubble60"), 0);
    rubBubble(60, 9);
    EXPECT_NEAR(spa->getProgressPercentage(), 88.5, 1e-3);
    rubBubble(60, 1);
    EXPECT_EQ(spa->getToolStep(), 2);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 100);  // 90 % counted, then filled
    for (int i = 1; i <= 64; ++i) EXPECT_EQ(opacity("bubble" + std::to_string(i)), 255) << i;
    for (int i = 1; i <= 38; ++i) EXPECT_TRUE(node("waterDrop" + std::to_string(i))->isVisible()) << i;
    EXPECT_EQ(node("rubHand")->getTag(), 0);
    EXPECT_FALSE(eyesClosed());
    EXPECT_EQ(entry(2)->getOpacity(), 255);

    // More rubbing does nothing; the shower waits out the 0.5 s lock.
    rubBubble(61, 3);
    EXPECT_EQ(opacity("bubble61"), 255);
    touchEnded(onScreen(node("bubble61")));
    advance(0.2);
    pickUp(2);
    EXPECT_EQ(entry(2)->getTag(), 0);
    touchEnded(onScreen(entry(2)));
    advance(0.25);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 0);  // emptied once the hand has gone
    pickUp(2);
    EXPECT_EQ(entry(2)->getTag(), 1);
}

}  // namespace
}  // namespace hairspatest
