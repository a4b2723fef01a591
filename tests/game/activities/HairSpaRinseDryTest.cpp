// Steps 2 to 4 of the hair spa: the shower's ten passes per bubble, the
// towel's 38 drops and its sound gate, the tray's page change, and the
// dryer that turns round at the centre line and cross-fades the hair.
#include "game/core/NodeStates.h"
#include "tests/game/activities/HairSpaFixture.h"

namespace hairspatest {
namespace {

using engine::Vec2;

std::string bubble(int i) { return "bubble" + std::to_string(i); }
std::string drop(int i) { return "waterDrop" + std::to_string(i); }

TEST_F(HairSpaTest, TheShowerNeedsTenPassesPerBubbleAndSixtyBubbles) {
    playTo(2);
    pickUp(2);
    rubAt(fingerOver(2, node(bubble(1))), 9);
    EXPECT_EQ(opacity(bubble(1)), 30);
    EXPECT_TRUE(node(bubble(1))->isVisible());
    rubAt(fingerOver(2, node(bubble(1))), 1);
    EXPECT_FALSE(node(bubble(1))->isVisible());
    EXPECT_EQ(spa->getProgressCount(), 1);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 1.5f);

    for (int i = 2; i <= 59; ++i) rubAt(fingerOver(2, node(bubble(i))), 10);
    ASSERT_EQ(spa->getProgressCount(), 59);
    EXPECT_EQ(spa->getToolStep(), 2);
    rubAt(fingerOver(2, node(bubble(60))), 10);
    EXPECT_EQ(spa->getProgressCount(), 0);
    EXPECT_EQ(entry(2)->getOpacity(), 150);
    EXPECT_NEAR(spa->getProgressPercentage(), 90, 1e-3);                             // 60 x 1.5, not raised
    for (int i = 61; i <= 64; ++i) EXPECT_FALSE(node(bubble(i))->isVisible()) << i;  // the last four vanish
    for (int i = 1; i <= 38; ++i) EXPECT_TRUE(node(drop(i))->isVisible()) << i;
    EXPECT_FALSE(eyesClosed());
    advance(0.55);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 0);
    EXPECT_EQ(spa->getToolStep(), 3);
    EXPECT_EQ(entry(3)->getOpacity(), 255);
}

TEST_F(HairSpaTest, TheTowelNeedsAll38DropsAndThenTurnsTheTrayPage) {
    playTo(3);
    pickUp(3);
    const int last = 4;  // a drop no other drop's wipe reaches
    for (int i = 1; i <= 38; ++i)
        if (i != last && node(drop(i))->isVisible()) touchMoved(fingerOver(3, node(drop(i))));
    ASSERT_EQ(spa->getProgressCount(), 37);
    EXPECT_EQ(spa->getToolStep(), 3);
    EXPECT_NEAR(spa->getProgressPercentage(), 37 * 2.6, 1e-3);
    EXPECT_EQ(timesPlayed("towel.mp3"), 1u);  // 37 wipes inside 0.7 s
    advance(0.7);
    touchMoved(fingerOver(3, node(drop(last))));
    EXPECT_EQ(timesPlayed("towel.mp3"), 2u);
    EXPECT_FALSE(node(drop(last))->isVisible());
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 100);
    EXPECT_EQ(entry(3)->getOpacity(), 150);
    EXPECT_FALSE(eyesClosed());
    touchEnded(fingerOver(3, node(drop(last))));

    // The towel glides back (0.5 s), then page 1 leaves and page 2 comes in
    // on a 1.0 s lock that ends with the dryer's highlight.
    advance(0.55);
    EXPECT_EQ(spa->getPanelPage(), 2);
    EXPECT_EQ(spa->getToolStep(), 4);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 0);
    advance(0.4);
    pickUp(4);
    EXPECT_EQ(entry(4)->getTag(), 0);
    touchEnded(onScreen(entry(4)));
    advance(0.5);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(entry(k)->isVisible()) << k;
        EXPECT_EQ(entry(k)->getPosition(), hairspa::kTraySteps[k - 1].home + Vec2(-1000, 0)) << k;
    }
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(entry(k)->getPosition(), hairspa::kTraySteps[k - 1].home) << k;
    EXPECT_EQ(entry(4)->getOpacity(), 255);
    EXPECT_EQ(entry(5)->getOpacity(), kMarkedOpacity);
    pickUp(4);
    EXPECT_EQ(entry(4)->getTag(), 1);
}

TEST_F(HairSpaTest, TheDryerTurnsRoundAtTheCentreLineAndDriesOnlyWhileItsAirTouchesTheHair) {
    struct Case {
        Vec2 finger;  // content point
        bool mirrored;
        float airX;
        bool dries;
    };
    const Case cases[] = {
        {{320, 600}, true, 520, true},  {{321, 600}, false, 121, true},   {{100, 600}, true, 300, true},
        {{600, 600}, false, 400, true}, {{620, 1100}, false, 420, false},  // the air passes above the hair
        {{40, 1100}, true, 240, false}, {{320, 100}, true, 520, true},     // the finger's height is kept at 150 or more
    };
    playTo(4);
    for (const Case& c : cases) {
        pickUp(4);
        const int wet = opacity("hairLayer1");
        touchMoved(onScreen(c.finger));
        EXPECT_EQ(spa->getToolSprite(4)->getScaleX(), c.mirrored ? -1 : 1) << c.finger.x;
        EXPECT_FLOAT_EQ(node("fingerMarker")->getPositionX(), c.airX) << c.finger.x;
        EXPECT_FLOAT_EQ(node("fingerMarker")->getPositionY(), std::max(c.finger.y, 150.f) + 50) << c.finger.x;
        EXPECT_EQ(opacity("hairLayer1"), c.dries ? wet - 1 : wet) << c.finger.x;
        touchEnded(onScreen(c.finger));
        advance(0.7);
    }
}

TEST_F(HairSpaTest, TheDryerCrossFadesTheHairIn125And250Units) {
    playTo(4);
    pickUp(4);
    const Vec2 finger = fingerOver(4, node("hairLayer3"));
    rubAt(finger, 124);
    EXPECT_EQ(opacity("hairLayer1"), 131);
    EXPECT_EQ(opacity("hairLayer2"), 248);
    rubAt(finger, 1);
    EXPECT_EQ(opacity("hairLayer1"), 0);
    EXPECT_EQ(opacity("hairLayer2"), 255);
    EXPECT_EQ(opacity("hairLayer3"), 0);
    rubAt(finger, 124);
    EXPECT_EQ(opacity("hairLayer2"), 131);
    EXPECT_EQ(opacity("hairLayer3"), 248);
    EXPECT_EQ(spa->getToolStep(), 4);
    EXPECT_EQ(entry(4)->getTag(), 1);
    rubAt(finger, 1);
    EXPECT_EQ(opacity("hairLayer2"), 0);
    EXPECT_EQ(opacity("hairLayer3"), 255);
    EXPECT_EQ(entry(4)->getOpacity(), 150);
    EXPECT_NEAR(spa->getProgressPercentage(), 97.5, 1e-3);  // 250 x 0.39, not raised
    EXPECT_FALSE(eyesClosed());
    rubAt(finger, 5);  // the dryer is no longer in the hand
    EXPECT_EQ(opacity("hairLayer3"), 255);
    advance(0.55);
    EXPECT_EQ(spa->getToolStep(), 5);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 0);
    EXPECT_EQ(entry(5)->getOpacity(), 255);
}

}  // namespace
}  // namespace hairspatest
