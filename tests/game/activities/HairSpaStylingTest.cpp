// Steps 5 and 6 of the hair spa: the side panel's lists, the style pair's
// cross-fade, taps against drags, the done sign, the colour bottle and its
// one opacity unit per move, and the finish that hands on the hair.
#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "tests/game/activities/HairSpaFixture.h"

namespace hairspatest {
namespace {

using engine::Vec2;

const Vec2 kBottleHome{600, 568};  // where the filled colour bottle waits

std::string styleThumb(int d) { return "styleThumb" + std::to_string(d); }
std::string colorThumb(int d) { return "colorThumb" + std::to_string(d); }

class HairSpaStylingTest : public HairSpaTest {
protected:
    void SetUp() override {
        HairSpaTest::SetUp();
        playTo(5);
    }
    // Taps the comb or the colour entry and waits out the list's glide.
    void openList(int step) {
        tapNode(entry(step));
        advance(1.1);
    }
    // Thumbs 3 to 7 lie in the list's window once it has glided home.
    void choose(const std::string& thumb) {
        tapNode(node(thumb));
        advance(1.55);  // the choice's lock
    }
    engine::Sprite* bottle() const { return sprite("colorBottle"); }
    Vec2 overTheHair() const { return fingerOver(6, node("backHair2")); }
    void toStepSixWithStyle(int d) {
        openList(5);
        choose(styleThumb(d));
        tapNode(node("doneSign"));
        advance(0.9);
        ASSERT_EQ(spa->getToolStep(), 6);
        openList(6);
    }
    // Picks the filled bottle up, rubs it over the hair `moves` times.
    void colorFor(int moves) {
        touchBegan(onScreen(bottle()));
        ASSERT_EQ(bottle()->getTag(), 1);
        rubAt(overTheHair(), moves);
    }
};

TEST_F(HairSpaStylingTest, TheCombOpensTheStyleListWhichGlidesInOnALock) {
    EXPECT_FALSE(node("doneSign")->isVisible());
    tapNode(entry(5));
    EXPECT_EQ(entry(5)->getOpacity(), 150);
    EXPECT_EQ(timesPlayed("NewExtrySFX.mp3"), 1u);
    auto* list = find<engine::ScrollView>("itemScroll");
    EXPECT_LT(list->getContentOffset().y, -(900 - 657) + 10);  // the top end first
    EXPECT_FALSE(list->isTouchEnabled());
    advance(0.45);
    EXPECT_EQ(opacity("hairLayer3"), 0);
    EXPECT_EQ(opacity("hairLayer4"), 255);
    EXPECT_EQ(opacity("body1"), 0);
    EXPECT_EQ(opacity("body2"), 255);

    tapNode(node(styleThumb(4)));  // inside the 1.05 s lock
    EXPECT_EQ(spa->getChosenHair(), 0);
    advance(0.65);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_FLOAT_EQ(node("sidePanel")->getPositionX(), 50 - GameLayerPositionX);
    tapNode(node(styleThumb(4)));
    EXPECT_EQ(spa->getChosenHair(), 4);
    EXPECT_TRUE(node("doneSign")->isVisible());
}

TEST_F(HairSpaStylingTest, TheFirstStyleFadesFromTheCombedHairAndLaterOnesFromThePreviousStyle) {
    openList(5);
    tapNode(node(styleThumb(3)));
    advance(0.45);
    EXPECT_EQ(opacity("backHair1"), 255);
    EXPECT_EQ(sprite("backHair1")->getTextureName(), "HS_BackHair_3_1.png");
    EXPECT_EQ(opacity("backHair2"), 0);
    EXPECT_GT(node(styleThumb(3))->getNumberOfRunningActions(), 0);  // the chosen look
    advance(0.1);
    EXPECT_EQ(opacity("hairLayer4"), 0);

    tapNode(node(styleThumb(6)));  // inside the 1.5 s lock
    EXPECT_EQ(spa->getChosenHair(), 3);
    advance(1.1);
    tapNode(node(styleThumb(6)));
    advance(0.2);
    EXPECT_GT(opacity("backHair1"), 0);  // the old style fading out under the new one
    EXPECT_LT(opacity("backHair1"), 255);
    EXPECT_GT(opacity("backHair2"), 0);
    EXPECT_EQ(sprite("backHair2")->getTextureName(), "HS_BackHair_6_1.png");
    advance(0.25);
    EXPECT_EQ(opacity("backHair1"), 255);  // the pair has swapped
    EXPECT_EQ(sprite("backHair1")->getTextureName(), "HS_BackHair_6_1.png");
    EXPECT_EQ(opacity("backHair2"), 0);
    EXPECT_EQ(opacity("hairLayer4"), 0);
    EXPECT_EQ(spa->getChosenHair(), 6);
    EXPECT_EQ(node(styleThumb(3))->getNumberOfRunningActions(), 0);
    EXPECT_EQ(node(styleThumb(3))->getColor(), engine::Color3B::white());
}

TEST_F(HairSpaStylingTest, AMoveOfTenUnitsInTheListIsADragAndChoosesNothing) {
    struct Case {
        float move;  // design units along the list
        bool chosen;
    };
    for (const Case c : {Case{9, true}, Case{10, false}}) {
        startSpa();
        playTo(5);
        openList(5);
        const Vec2 at = centreOnScreen(node(styleThumb(5)));
        touchBegan(at);
        touchMoved(at + Vec2(0, c.move / 2));
        touchEnded(at + Vec2(0, c.move));
        EXPECT_EQ(spa->getChosenHair() != 0, c.chosen) << c.move;
    }
}

TEST_F(HairSpaStylingTest, AfterTheStyleDoneSignTheListIsDeadWhileThePanelLeaves) {
    openList(5);
    choose(styleThumb(3));
    const size_t taps = timesPlayed("NewTapSFX.mp3");
    tapNode(node("doneSign"));
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(opacity(styleThumb(d)), kMarkedOpacity) << d;
    EXPECT_EQ(timesPlayed("NewTapSFX.mp3"), taps + 1);
    advance(0.6);  // the press lock is over; the panel has barely started to leave
    ASSERT_GT(centreOnScreen(node(styleThumb(5))).x, 0);
    tapNode(node(styleThumb(5)));
    EXPECT_EQ(spa->getChosenHair(), 3);
    EXPECT_EQ(spa->getToolStep(), 6);
    EXPECT_EQ(entry(6)->getOpacity(), 255);
    advance(0.5);
    EXPECT_FALSE(node("doneSign")->isVisible());
    EXPECT_LT(node("sidePanel")->getPositionX(), -900);
}

// The colour entry is usable while the panel still leaves after the style's
// done sign; the list must come back on screen all the same.
TEST_F(HairSpaStylingTest, TheColourListComesInEvenWhenTheStyleListIsStillLeaving) {
    openList(5);
    choose(styleThumb(3));
    tapNode(node("doneSign"));
    advance(0.6);  // the press lock is over; the panel's 0.5 s exit has 0.2 s to go
    ASSERT_EQ(entry(6)->getOpacity(), 255);
    tapNode(entry(6));
    advance(1.1);
    EXPECT_FLOAT_EQ(node("sidePanel")->getPositionX(), 50 - GameLayerPositionX);
    tapNode(node(colorThumb(4)));
    EXPECT_EQ(spa->getChosenHairColor(), 4);
}

TEST_F(HairSpaStylingTest, AColourFillsTheBottleButOnlyTheDragColoursTheHairOneUnitPerMove) {
    toStepSixWithStyle(3);
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(opacity(styleThumb(d)), 0) << d;
        EXPECT_EQ(opacity(colorThumb(d)), 255) << d;
    }
    tapNode(node(colorThumb(4)));
    EXPECT_EQ(spa->getChosenHairColor(), 4);
    EXPECT_EQ(sprite("backHair2")->getTextureName(), "HS_BackHair_3_4.png");
    EXPECT_EQ(opacity("backHair2"), 0);
    EXPECT_EQ(bottle()->getTextureName(), "HS_UseTool_ColorBottol_4.png");
    EXPECT_EQ(bottle()->getOpacity(), kMarkedOpacity);
    advance(1.55);
    EXPECT_EQ(bottle()->getPosition(), kBottleHome);
    EXPECT_EQ(bottle()->getOpacity(), 255);
    EXPECT_EQ(sprite("backHair1")->getTextureName(), "HS_BackHair_3_1.png");  // the hair is unchanged

    colorFor(249);
    EXPECT_EQ(timesPlayed("SpreadColor.mp3"), 1u);
    EXPECT_FALSE(node("doneSign")->isVisible());
    EXPECT_LT(node("sidePanel")->getPositionX(), -900);
    EXPECT_EQ(opacity("backHair2"), 249);
    EXPECT_EQ(bottle()->getTag(), 1);
    EXPECT_NEAR(spa->getProgressPercentage(), 249 * 0.39, 1e-3);
    touchMoved(onScreen(Vec2(600, 1100)));  // off the hair: nothing
    EXPECT_EQ(opacity("backHair2"), 249);
    rubAt(overTheHair(), 1);
    EXPECT_EQ(bottle()->getTag(), 0);
    EXPECT_EQ(bottle()->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(sprite("backHair1")->getTextureName(), "HS_BackHair_3_4.png");
    EXPECT_EQ(opacity("backHair2"), 0);
    EXPECT_EQ(sprite("frontHair")->getTextureName(), "HS_FrontHair_3_4.png");
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 100);
    touchEnded(overTheHair());

    // Back where it was picked up, then off screen; the list and the sign return.
    advance(0.85);
    EXPECT_GT(bottle()->getPositionX(), 1000);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 0);
    EXPECT_FALSE(node("doneSign")->isVisible());
    advance(0.55);
    EXPECT_TRUE(node("doneSign")->isVisible());
    EXPECT_FLOAT_EQ(node("sidePanel")->getPositionX(), 50 - GameLayerPositionX);

    // The next colour brings the bottle back.
    advance(0.6);
    tapNode(node(colorThumb(6)));
    advance(0.55);
    EXPECT_EQ(bottle()->getPosition(), kBottleHome);
    EXPECT_EQ(bottle()->getOpacity(), 255);
}

TEST_F(HairSpaStylingTest, ReleasingTheBottleHalfWayKeepsThePartialColourAndTheListAway) {
    toStepSixWithStyle(5);
    choose(colorThumb(3));
    colorFor(100);
    touchEnded(overTheHair());
    EXPECT_EQ(bottle()->getTag(), 0);
    EXPECT_EQ(timesPlayed("Panel Exit.mp3"), 1u);
    advance(2);
    EXPECT_EQ(bottle()->getPosition(), kBottleHome);
    EXPECT_GT(bottle()->getNumberOfRunningActions(), 0);  // pulsing again
    EXPECT_EQ(opacity("backHair2"), 100);
    EXPECT_FALSE(node("doneSign")->isVisible());
    EXPECT_LT(node("sidePanel")->getPositionX(), -900);

    colorFor(150);
    EXPECT_EQ(bottle()->getTag(), 0);
    EXPECT_EQ(sprite("frontHair")->getTextureName(), "HS_FrontHair_5_3.png");
}

TEST_F(HairSpaStylingTest, TheLastDoneSignFinishesTheLevelOnceAndNothingIsUsableAfterIt) {
    toStepSixWithStyle(4);
    choose(colorThumb(7));
    colorFor(250);
    touchEnded(overTheHair());
    advance(1.5);
    ASSERT_TRUE(node("doneSign")->isVisible());
    advance(0.6);
    EXPECT_EQ(storeHair, 0);  // written only when the level finishes
    EXPECT_EQ(storeHairColor, 1);

    tapNode(node("doneSign"));
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(opacity(colorThumb(d)), kMarkedOpacity) << d;
    advance(0.35);
    EXPECT_EQ(storeHair, 4);
    EXPECT_EQ(storeHairColor, 7);
    EXPECT_EQ(bottle()->getOpacity(), 150);
    advance(1.6);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_2"));
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(opacity("frontHair"), 255);
    EXPECT_EQ(opacity("backHair1"), 0);
    EXPECT_EQ(opacity("body1"), 255);

    // Every place that took a touch before takes none now.
    const int thumbsBefore = spa->getChosenHairColor();
    const size_t effectsBefore = audio->effectsPlayed().size();
    for (int k = 1; k <= 6; ++k) tapNode(entry(k));
    tapNode(node(colorThumb(3)));
    tap(onScreen(kBottleHome));
    tap(onScreen(Vec2(104 - GameLayerPositionX, 993)));
    advance(2);
    EXPECT_EQ(spa->getChosenHairColor(), thumbsBefore);
    EXPECT_EQ(audio->effectsPlayed().size(), effectsBefore);
    EXPECT_EQ(countViewDone, 1);
}

}  // namespace
}  // namespace hairspatest
