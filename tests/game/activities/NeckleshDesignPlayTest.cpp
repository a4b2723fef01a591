// The necklace as built, its chain-shape pop-up, the layout of each shape,
// the order in which the categories open, and the level played to its end.
#include <gmock/gmock.h>

#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/NeckleshDesignFixture.h"

namespace necklacetest {
namespace {

using engine::Vec2;
using namespace necklace;

// No advance() follows start(), so these are the values before the entrance has run: thumbs flat
// at scale 0 in y, the bottom panel down at y -928 and the pop-up at scale 0.
TEST_F(NeckleshDesignTest, BuiltWithThePopupClosedAndTheNecklaceHidden) {
    start();
    EXPECT_EQ(WhichLevel, 9);
    ASSERT_EQ(analytics().events().size(), 1u);
    EXPECT_EQ(analytics().events()[0].name, "NeckleshDesign");
    // Shape 2 stands in until the player picks one. The chain's picture name carries shape, then
    // colour, so 2_1 is shape 2 in colour 1.
    EXPECT_EQ(view->getChainType(), 2);
    EXPECT_EQ(view->getSmallStoneCount(), 8);
    EXPECT_EQ(view->getChain()->getTextureName(), "Necklesh_UseChain_2_1.png");
    EXPECT_EQ(view->getChain()->getPosition(), Vec2(325, 860));
    for (engine::Sprite* n : {view->getChain(), view->getBigStone(), view->getCrack(), view->getDirt()})
        EXPECT_FALSE(n->isVisible()) << n->getName();
    const char* pictures[] = {"Necklesh_Thumb_Stand.png", "Necklesh_Thumb_Stand.png", "Necklesh_Thumb_BigStone.png",
                              "Necklesh_Thumb_SmallStone.png", "Necklesh_Thumb_Chain.png"};
    // Categories count from 1 but the array from 0, hence pictures[k - 1]. The thumbs' centres lie
    // 130 apart: x is 65 for k = 1 and 585 for k = 5.
    for (int k = 1; k <= kCategories; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(mainThumb(k)->getTextureName(), pictures[k - 1]);
        // Opacity tells the state of a category: 150 is closed, 255 open and kMarkedOpacity
        // marked. Here the first is marked although the pop-up has not been answered yet.
        EXPECT_EQ(mainThumb(k)->getOpacity(), k == 1 ? kMarkedOpacity : 150);
        EXPECT_EQ(mainThumb(k)->getPosition(), Vec2(65.0f + 130 * (k - 1), 118 - GameLayerPositionY));
        EXPECT_EQ(mainThumb(k)->getScaleY(), 0);
    }
    EXPECT_EQ(view->getTowelIcon()->getParent(), mainThumb(1));
    EXPECT_EQ(view->getTowelIcon()->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(view->getWeldingIcon()->getParent(), mainThumb(2));
    EXPECT_EQ(view->getWeldingIcon()->getOpacity(), 150);
    EXPECT_EQ(view->getWeldSparks()->getParent(), view->getWelder());
    EXPECT_EQ(view->getWeldSparks()->getPosition(), Vec2(0, 231));
    EXPECT_FALSE(view->getWeldSparks()->isActive());
    // This far-off point is where a tool is parked while it is out of the hand; the tool tests
    // expect it there again after a release.
    EXPECT_EQ(view->getTowelTool()->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(view->bottomPanel->getPosition(), Vec2(320, -928));
    EXPECT_EQ(view->getPopupLayer()->getScale(), 0);
    EXPECT_EQ(subThumb(1)->getTextureName(), "Flower_SubThumb_1_1.png");
    EXPECT_EQ(subThumb(1)->getOpacity(), 0);
}

// While the pop-up is open it alone hears touches; its done button shows
// only once a shape is chosen, and the shape can change any number of times.
TEST_F(NeckleshDesignTest, ThePopupTakesAnyNumberOfShapesThenDone) {
    start();
    advance(1.0 + 2.5 + kMargin);  // ViewStart, then its lock
    ASSERT_TRUE(view->isPopupOpen());
    EXPECT_EQ(view->getChainTypeThumb(5)->getOpacity(), 255);
    EXPECT_FALSE(view->getPopupDoneButton()->isVisible());
    tapNode(view->getPopupDoneButton());  // hidden: nothing
    EXPECT_TRUE(view->isPopupOpen());
    // The finger goes down on the towel's button, which would normally pick the towel up. Its tag
    // staying 0 (1 means in the hand) shows that the open pop-up kept the touch.
    touchBegan(centreOf(mainThumb(1)));
    touchEnded(centreOf(mainThumb(1)));
    EXPECT_EQ(view->getTowelTool()->getTag(), 0);

    tapNode(view->getChainTypeThumb(1));
    EXPECT_EQ(view->getChainType(), 1);
    // The done button and the tick wait for the chosen thumb's 0.6 s press to end.
    advance(0.6 + kMargin);
    EXPECT_TRUE(view->getPopupDoneButton()->isVisible());
    EXPECT_TRUE(view->getChainTick()->isVisible());
    tapNode(view->getChainTypeThumb(3));
    EXPECT_EQ(view->getChainType(), 3);
    // A new choice hides the tick at once and moves it while hidden, so it cannot be seen on the
    // wrong shape. Index 2 is shape 3, as the position table counts from 0.
    EXPECT_FALSE(view->getChainTick()->isVisible());
    EXPECT_EQ(view->getChainTypeThumb(1)->getOpacity(), 255);
    EXPECT_EQ(view->getChainTypeThumb(3)->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(view->getChainTick()->getPosition(), kShapeThumbsAt[2] + Vec2(50, -50));
    advance(0.6 + kMargin);

    tapNode(view->getPopupDoneButton());
    for (int j = 1; j <= kShapes; ++j) EXPECT_EQ(view->getChainTypeThumb(j)->getOpacity(), 150);
    // The three stages add up to 1.6 s. The pop-up is checked at 1.55 s, still open, and at 1.65
    // s, closed with the necklace showing.
    advance(0.6 + 0.5 + 0.5 - kMargin);  // press, backdrop out, the rise
    EXPECT_TRUE(view->isPopupOpen());
    EXPECT_FALSE(view->getChain()->isVisible());
    advance(2 * kMargin);
    EXPECT_FALSE(view->isPopupOpen());
    EXPECT_TRUE(view->getChain()->isVisible());
    EXPECT_EQ(view->getChain()->getTextureName(), "Necklesh_UseChain_3_1.png");
    EXPECT_EQ(mainThumb(1)->getOpacity(), 255);
    // The audio record is not cleared in this test, so the two shape choices and the done button
    // together give a single feedback sound.
    EXPECT_EQ(feedbackSounds(), 1u);
}

// SetDiamond lays out each shape from its row of the table; shape 3 uses
// small stones 1 to 4 only.
TEST_F(NeckleshDesignTest, EachShapeIsLaidOutFromItsRow) {
    for (int shape = 1; shape <= kShapes; ++shape) {
        SCOPED_TRACE(shape);
        // A fresh activity for each shape keeps the previous shape's positions and hidden stones
        // out of the checks.
        start();
        playTo(1, shape);
        const ChainShape& row = chainShape(shape);
        EXPECT_EQ(view->getSmallStoneCount(), row.smallStones);
        EXPECT_EQ(view->getBigStone()->getPosition(), row.bigStone);
        EXPECT_EQ(view->getDirt()->getPosition(), row.dirt);
        EXPECT_EQ(view->getCrack()->getPosition(), row.crack);
        for (int k = 1; k <= kMaxSmallStones; ++k) {
            // With shape 3 the row has 4 stones, so k = 5 and up must be hidden and their
            // positions are not compared.
            const bool used = k <= row.smallStones;
            EXPECT_EQ(view->getSmallStone(k)->isVisible(), used) << k;
            if (used) {
                EXPECT_EQ(view->getSmallStone(k)->getPosition(), row.smallStonesAt[size_t(k - 1)]) << k;
                EXPECT_EQ(view->getStoneParticle(k)->getPosition(), row.smallStonesAt[size_t(k - 1)]) << k;
            }
        }
        EXPECT_EQ(view->checkInvariants(), "");
    }
}

// After the pop-up only the towel reacts; each category opens the next.
TEST_F(NeckleshDesignTest, CategoriesOpenInTheirFixedOrder) {
    start();
    playTo(1);
    // Each closed category gets a full touch. Neither the torch, the current category nor the item
    // row may react, otherwise a step could be skipped.
    for (int k = 2; k <= kCategories; ++k) {
        touchBegan(centreOf(mainThumb(k)));
        touchEnded(centreOf(mainThumb(k)));
    }
    EXPECT_EQ(view->getWelder()->getTag(), 0);
    EXPECT_EQ(view->currentCategory, 1);
    EXPECT_EQ(subThumb(1)->getOpacity(), 0);  // no row was filled
    for (int k = 2; k <= kCategories; ++k) EXPECT_EQ(mainThumb(k)->getOpacity(), 150) << k;

    // The pilot carries on from category 1 and uses up the towel and the torch, whose thumbs then
    // go back to 150.
    playTo(3);
    EXPECT_EQ(mainThumb(1)->getOpacity(), 150);
    EXPECT_EQ(mainThumb(2)->getOpacity(), 150);
    EXPECT_EQ(mainThumb(3)->getOpacity(), 255);
    openCategory(3);
    EXPECT_EQ(subThumb(2)->getTextureName(), "Necklesh_SubPnl_BigStone_2.png");
    // Opening a category does not unlock the next one; choosing an item in it does, as the 255
    // after chooseAndSettle shows.
    EXPECT_EQ(mainThumb(4)->getOpacity(), 150);
    chooseAndSettle(2);
    EXPECT_EQ(mainThumb(4)->getOpacity(), 255);
    EXPECT_EQ(mainThumb(5)->getOpacity(), 150);
    openCategory(4);
    EXPECT_EQ(subThumb(2)->getTextureName(), "Necklesh_SubPnl_SmallStone_2.png");
    chooseAndSettle(2);
    EXPECT_EQ(mainThumb(5)->getOpacity(), 255);
    openCategory(5);
    EXPECT_EQ(subThumb(2)->getTextureName(), "Necklesh_SubPnl_Chain_4_2.png");  // the chosen shape's colours
    EXPECT_EQ(view->checkInvariants(), "");
}

TEST_F(NeckleshDesignTest, TheBigStoneGrowsInAndSparkles) {
    start();
    playTo(3);
    openCategory(3);
    // A bare tap, without the settling time, lets the stone be seen at the start of its effect:
    // above 1.8 times its size, from where it comes down to 1.
    tapNode(subThumb(3));
    engine::Sprite* stone = view->getBigStone();
    EXPECT_EQ(stone->getTextureName(), "Necklesh_UseBigStone_3.png");
    EXPECT_GT(stone->getScale(), 1.8f);
    // The effect lasts 0.3 s. One frame of 1/60 s is taken off, so the checks fall at about 0.23 s
    // and 0.33 s. playTo cleared the audio, so the sound count starts from zero.
    advance(0.3 - 1.0 / 60 - kMargin);
    EXPECT_EQ(feedbackSounds(), 0u);
    advance(2 * kMargin);
    EXPECT_EQ(stone->getOpacity(), 255);
    EXPECT_EQ(stone->getScale(), 1);
    EXPECT_EQ(feedbackSounds(), 1u);
    EXPECT_TRUE(view->getHairCompleteParticle()->isActive());
}

// The first chain colour finishes the level after 1 s; a second one
// changes the chain with its feedback but does not finish again.
TEST_F(NeckleshDesignTest, TheFirstChainColourFinishesOnce) {
    start();
    playTo(5);
    openCategory(5);
    tapNode(subThumb(1));
    // The colour takes 0.3 s to come in and the finish follows 1 s later, so the level must be
    // unsaved at 1.25 s and saved at 1.35 s.
    advance(0.3 + 1.0 - kMargin);
    EXPECT_FALSE(levelStored());
    advance(2 * kMargin);
    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(view->getChain()->getTextureName(), "Necklesh_UseChain_4_1.png");
    EXPECT_TRUE(view->settingPanel->isOpen());
    // Cleared so that the counts below belong to the second colour alone.
    audio().clear();

    chooseAndSettle(3);
    // Together with the settling time this is over 3 s, well past the 1.3 s that the first finish
    // took, so a second one would have shown by now.
    advance(2);
    EXPECT_EQ(view->getChain()->getTextureName(), "Necklesh_UseChain_4_3.png");
    EXPECT_EQ(view->getChain()->getOpacity(), 255);
    EXPECT_EQ(feedbackSounds(), 1u);
    EXPECT_EQ(countEffect("cheer.mp3"), 0u);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(find("chainCopy"), nullptr);  // the fade-in copy removed itself
}

TEST_F(NeckleshDesignTest, PlayedThroughTouchesToTheCompletion) {
    start();
    DirectorDriver driver;
    NeckleshDesignPilot pilot(driver);
    const ActivityPilot::Result r = pilot.playToTheEnd();
    // Stops here when the pilot gets stuck, as the checks below would then only repeat that
    // failure; lastStep tells in which category.
    ASSERT_TRUE(r.ok) << r.failure << " (category " << r.lastStep << ")";
    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(view->getDirt()->getOpacity(), 0);
    EXPECT_EQ(view->getCrack()->getOpacity(), 0);
    // Stone 6 and chain colour 9 are the pilot's own picks, and shape 4 is what it takes without
    // setShape. Changing its choices means changing these names.
    EXPECT_EQ(view->getBigStone()->getTextureName(), "Necklesh_UseBigStone_6.png");
    EXPECT_EQ(view->getChain()->getTextureName(), "Necklesh_UseChain_4_9.png");
    EXPECT_EQ(view->checkInvariants(), "");
}

}  // namespace
}  // namespace necklacetest
