// The dress-up played as a child plays it: the entrance and its lock, the
// category buttons, the list and its marks, taps against drags, completion
// after six categories, and a second visit.
#include <gmock/gmock.h>

#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/DressUpFixture.h"

namespace dressuptest {
namespace {

TEST_F(DressUpTest, TheEntranceUnfoldsThePanelAndKeepsInputLockedUntilThreeAndAHalfSeconds) {
    start();
    EXPECT_EQ(WhichLevel, 4);
    engine::Node* panel = find("sidePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getScaleX(), 0);
    EXPECT_EQ(view->mainThumbs.count(), 7);
    EXPECT_EQ(view->mainThumbs[1]->getTextureName(), "DP_MainThumb_Selected_1.png");
    EXPECT_EQ(view->mainThumbs[1]->getOpacity(), kMarkedOpacity);
    for (int k = 2; k <= 7; ++k) EXPECT_EQ(view->mainThumbs[k]->getOpacity(), 255) << k;

    advance(3.45);
    EXPECT_TRUE(view->isInputLocked());
    EXPECT_EQ(panel->getScaleX(), 1);
    for (engine::Sprite* thumb : view->mainThumbs) EXPECT_EQ(thumb->getScaleX(), 1);
    // The list has glided to its bottom end: items 6 to 10 in the window.
    EXPECT_EQ(view->subThumbScroll->getContentOffset(), engine::Vec2(0, 0));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(view->subThumbs[i]->getTextureName(), "DP_SubThumb_1_" + std::to_string(i) + ".png");
    tapNode(view->subThumbs[8]);
    EXPECT_EQ(view->chosenItem(1), 0);

    advance(0.1);
    EXPECT_FALSE(view->isInputLocked());
    tapNode(view->subThumbs[8]);
    EXPECT_EQ(view->chosenItem(1), 8);
}

TEST_F(DressUpTest, CategoryButtonsSwapPicturesAndTheSeventhNeverReacts) {
    startReady();
    tapNode(view->mainThumbs[7]);
    EXPECT_EQ(view->currentCategory, 1);
    EXPECT_FALSE(view->isInputLocked());
    tapNode(view->mainThumbs[1]);  // the selected one
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_TRUE(effectsPlayed().empty());

    tapNode(view->mainThumbs[5]);
    EXPECT_EQ(view->currentCategory, 5);
    EXPECT_THAT(effectsPlayed(), ::testing::ElementsAre("NewTapSFX.mp3"));
    EXPECT_EQ(view->mainThumbs[5]->getTextureName(), "DP_MainThumb_Selected_5.png");
    EXPECT_EQ(view->mainThumbs[5]->getOpacity(), kMarkedOpacity);
    EXPECT_GE(view->mainThumbs[5]->getScaleX(), 0.5f);  // squashed sideways, unfolding again
    EXPECT_LT(view->mainThumbs[5]->getScaleX(), 1.0f);
    EXPECT_EQ(view->mainThumbs[1]->getTextureName(), "DP_MainThumb_1.png");
    EXPECT_EQ(view->mainThumbs[1]->getOpacity(), 255);
    EXPECT_EQ(view->subThumbs[3]->getTextureName(), "DP_SubThumb_5_3.png");
    EXPECT_TRUE(view->isInputLocked());
}

TEST_F(DressUpTest, TheWornItemIsMarkedWhenItsCategoryComesBack) {
    startReady();
    chooseItem(9);
    EXPECT_EQ(view->subThumbs[9]->getOpacity(), 255);  // stays tappable: a second tap takes it off
    chooseCategory(2);
    EXPECT_EQ(view->subThumbs[9]->getNumberOfRunningActions(), 0u);
    chooseCategory(1);
    EXPECT_EQ(view->subThumbs[9]->getNumberOfRunningActions(), 1u);  // the tint pulse
    EXPECT_EQ(view->subThumbs[8]->getNumberOfRunningActions(), 0u);
}

// A touch is a tap while it ends less than 10 units from where it began.
TEST_F(DressUpTest, ATouchThatMovesTenUnitsChoosesNothing) {
    for (float moved : {9.0f, 10.0f}) {
        SCOPED_TRACE(moved);
        wear({});
        startReady();
        const engine::Vec2 at = centreOf(view->subThumbs[8]);
        touchBegan(at);
        touchMoved(at + engine::Vec2{moved, 0});
        touchEnded(at + engine::Vec2{moved, 0});
        EXPECT_EQ(view->chosenItem(1), moved < 10 ? 8 : 0);
        EXPECT_EQ(MaintainDPToPhoto[1], moved < 10 ? 8 : 0);
    }
}

// Six categories: the fifth leaves the level open, the sixth completes it,
// take-offs and second choices afterwards complete nothing again.
TEST_F(DressUpTest, TheSixthCategoryCompletesTheLevelOnceWhateverIsTakenOff) {
    startReady();
    for (int k = 1; k <= 5; ++k) {
        choose(k, 7);
        tapNode(view->subThumbs[7]);  // taken off again: the category stays done
        EXPECT_TRUE(view->categoryDone(k));
    }
    EXPECT_FALSE(completed());
    EXPECT_FALSE(view->settingPanel->isOpen());

    choose(6, 10);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_4"));
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    advance(0.5);
    EXPECT_TRUE(view->settingPanel->isOpen());

    tapNode(view->subThumbs[10]);
    for (int k = 1; k <= 6; ++k) choose(k, 8);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
}

TEST_F(DressUpTest, EveryChoiceSparklesWhereTheItemSits) {
    startReady();
    engine::Node* sparkle = find("toolCompleteParticle");
    chooseItem(6);
    EXPECT_EQ(sparkle->getPosition(), worn(1)->getPosition());
    choose(3, 6);
    EXPECT_EQ(sparkle->getPosition(), engine::Vec2(195, 584));
    choose(5, 6);
    EXPECT_EQ(sparkle->getPosition(), engine::Vec2(188, 828));
    EXPECT_EQ(countEffect("PARTICLE1.mp3") + countEffect("SparkleSFX_1.mp3") + countEffect("SparkleSFX_2.mp3") +
                  countEffect("BoxShow.mp3"),
              3u);
}

TEST_F(DressUpTest, BeforeTheHairSpaAndTheMakeUpTheGirlWearsTheDefaults) {
    start();
    EXPECT_EQ(find<engine::Sprite>("hairPicture")->getTextureName(), "DP_MainTainHair_4_1.png");
    for (int d = 1; d <= 5; ++d) {
        auto* item = find<engine::Sprite>("makeupItem" + std::to_string(d));
        EXPECT_EQ(item->getTextureName(), "DP_MaintainItem_" + std::to_string(d) + "_1.png");
        EXPECT_EQ(item->isVisible(), d != 3 && d != 4) << d;
    }
    EXPECT_TRUE(view->defaultDress()->isVisible());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(worn(k)->getOpacity(), 0) << k;
}

TEST_F(DressUpTest, ASecondVisitShowsThePreviousOutfitHairAndMakeUp) {
    storeHair = 3;
    storeHairColor = 5;
    MaintainMKToDP[3] = 7;
    startReady();
    choose(1, 9);
    choose(4, 6);
    choose(6, 8);
    const Outfit left = wornOutfit();
    ASSERT_EQ(left, (Outfit{9, 1, 0, 6, 0, 8}));

    start();  // the level map brings the child back
    EXPECT_EQ(find<engine::Sprite>("hairPicture")->getTextureName(), "DP_MainTainHair_3_5.png");
    auto* eyeShadow = find<engine::Sprite>("makeupItem3");
    EXPECT_TRUE(eyeShadow->isVisible());
    EXPECT_EQ(eyeShadow->getTextureName(), "DP_MaintainItem_3_7.png");
    EXPECT_FALSE(find("makeupItem4")->isVisible());
    EXPECT_FALSE(view->defaultDress()->isVisible());
    for (int k = 1; k <= 6; ++k) {
        const int item = left[static_cast<size_t>(k - 1)];
        EXPECT_EQ(worn(k)->getOpacity(), item ? 255 : 0) << k;
        if (item) {
            EXPECT_EQ(worn(k)->getTextureName(), usePicture(k, item)) << k;
        }
        EXPECT_FALSE(view->categoryDone(k));
        EXPECT_EQ(view->chosenItem(k), 0);
    }
    // The carried-over top counts as a new choice in this visit.
    advance(kReady);
    chooseItem(9);
    EXPECT_EQ(view->chosenItem(1), 9);
    EXPECT_EQ(wornOutfit(), left);
}

TEST_F(DressUpTest, ThePilotPlaysTheLevelThroughTouches) {
    start();
    playTo(3);
    EXPECT_EQ(wornOutfit(), (Outfit{7, 1, 0, 0, 0, 0}));  // the dress, then a top over it
    EXPECT_FALSE(completed());
    playTo(7);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_4"));
    EXPECT_EQ(view->checkInvariants(), "");
}

}  // namespace
}  // namespace dressuptest
