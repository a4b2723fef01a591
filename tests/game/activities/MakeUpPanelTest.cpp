// The make-up's start, its category strip and its side panel: what shows
// before any choice, the panel coming in on the first category and going
// out and in on later ones, and the taps that choose nothing.
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "tests/game/activities/MakeUpFixture.h"

namespace makeuptest {
namespace {

using engine::Vec2;

TEST_F(MakeUpTest, StartsBareWithNoCategoryAndThePanelAway) {
    EXPECT_EQ(view->currentCategory, 0);
    EXPECT_EQ(view->checkInvariants(), "");
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(view->mainThumbs[k]->getOpacity(), 255);  // none selected
        EXPECT_EQ(face(k)->getOpacity(), kMarkedOpacity);
        const bool bare = k != 3 && k != 4;
        EXPECT_EQ(face(k)->isVisible(), bare);
        if (bare) {
            EXPECT_EQ(face(k)->getTextureName(), "MK_UseItems_" + std::to_string(k) + "_0.png");
        }
    }
    EXPECT_EQ(view->getBareOverlay()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(view->getSidePanel()->getPositionX(), 1594);

    // The strip shows its right end, glides home in 1 s and scrolls 1.05 s
    // after its glide began; taps wait for the 1.2 s start lock.
    engine::ScrollView* strip = view->mainThumbScroll;
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, -(1750 - strip->getViewSize().width));
    EXPECT_FALSE(strip->isTouchEnabled());
    advance(0.45);
    EXPECT_GT(barY(), shownBarY() + 400);  // the bar waits above the screen
    advance(1.0 - 0.45);
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, 0);
    EXPECT_FALSE(strip->isTouchEnabled());
    advance(0.05);  // 1.05 s
    EXPECT_TRUE(strip->isTouchEnabled());
    EXPECT_FLOAT_EQ(barY(), shownBarY());
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), 1u);
    advance(1.2 - 1.05 - 2.0 / 60);
    EXPECT_TRUE(view->isInputLocked());
    advance(2.0 / 60);  // 1.2 s
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_FLOAT_EQ(view->getSidePanel()->getPositionX(), 1594);  // still away
}

TEST_F(MakeUpTest, TheGirlWearsTheHairOfTheHairSpa) {
    struct Case {
        int hair, colour;
        const char* picture;
    };
    for (const Case& c : {Case{0, 3, "HS_FrontHair_7_1.png"}, Case{3, 5, "HS_FrontHair_3_5.png"}}) {
        storeHair = c.hair;
        storeHairColor = c.colour;
        start();
        EXPECT_EQ(view->getHairPicture()->getTextureName(), c.picture);
    }
}

// Every list glide runs beside its 1.05 s wait, as in the frame's rows: the
// list takes touches 1.05 s after the panel is in and the glide begins.
// The times below count from the tap's press, one frame before its release.
TEST_F(MakeUpTest, TheFirstCategoryBringsThePanelInLaterOnesSendItOutAndIn) {
    constexpr double kFrame = 1.0 / 60;
    const float shownX = 594 + GameLayerPositionX;
    tapCategory(1);
    EXPECT_EQ(view->currentCategory, 1);
    EXPECT_EQ(view->mainThumbs[1]->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(countEffect("NewTapSFX.mp3"), 1u);
    EXPECT_EQ(countEffect("Tool Entry & Exit 1.mp3"), 1u);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(view->subThumbs[i]->getTextureName(), "MK_SubThumb_1_" + std::to_string(i) + ".png");
    advance(0.55);
    EXPECT_FLOAT_EQ(view->getSidePanel()->getPositionX(), shownX);
    // In at 0.5 s; the list scrolls from 1.55 s; the category's own 2 s lock
    // still holds the input until 2.0 s.
    advance(1.55 - 0.55 - 3 * kFrame);
    EXPECT_FALSE(view->subThumbScroll->isTouchEnabled());
    advance(2 * kFrame);
    EXPECT_TRUE(view->subThumbScroll->isTouchEnabled());
    advance(2.0 - 1.55 - kFrame);
    EXPECT_TRUE(view->isInputLocked());
    advance(kFrame);
    EXPECT_FALSE(view->isInputLocked());

    // An item locks the input for 1.5 s.
    tapItem(4);
    advance(1.5 - 2 * kFrame);
    EXPECT_TRUE(view->isInputLocked());
    advance(kFrame);
    EXPECT_FALSE(view->isInputLocked());
    advance(kItemSettles);
    audio().clear();

    // A later category: out (0.5 s), refilled, 0.5 s away, in (0.5 s); the
    // list and the input are free 1.05 s later, at 2.55 s.
    tapCategory(2);
    EXPECT_EQ(view->mainThumbs[1]->getOpacity(), 255);
    EXPECT_EQ(view->mainThumbs[2]->getOpacity(), kMarkedOpacity);
    advance(0.55);
    EXPECT_FLOAT_EQ(view->getSidePanel()->getPositionX(), shownX + 1000);    // out to the right
    EXPECT_EQ(view->subThumbs[1]->getTextureName(), "MK_SubThumb_2_1.png");  // refilled out of sight
    advance(1.0);
    EXPECT_FLOAT_EQ(view->getSidePanel()->getPositionX(), shownX);
    EXPECT_EQ(countEffect("Tool Entry & Exit 1.mp3"), 2u);
    advance(2.55 - 1.55 - 3 * kFrame);
    EXPECT_TRUE(view->isInputLocked());
    EXPECT_FALSE(view->subThumbScroll->isTouchEnabled());
    advance(2 * kFrame);
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_TRUE(view->subThumbScroll->isTouchEnabled());
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(view->subThumbs[i]->getNumberOfRunningActions(), 0u) << i;

    // Back in category 1 its chosen item pulses again; the rest rest.
    selectCategory(1);
    EXPECT_EQ(view->subThumbs[1]->getTextureName(), "MK_SubThumb_1_1.png");
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(view->subThumbs[i]->getNumberOfRunningActions() > 0, i == 4) << i;
}

TEST_F(MakeUpTest, OnlyCategoryThreeUnlocksTheEyeRub) {
    EXPECT_FALSE(view->isEyeRubLocked());  // before any choice
    for (int k : {3, 1, 2, 3, 4, 5}) {
        selectCategory(k);
        EXPECT_EQ(view->isEyeRubLocked(), k != 3) << k;
    }
}

TEST_F(MakeUpTest, TapsDuringALockOffTheListsOrDraggingChooseNothing) {
    // During the entrance's lock, a category tap is ignored.
    advance(1.0);
    tap(centreOf(view->mainThumbs[1]));
    EXPECT_EQ(view->currentCategory, 0);

    selectCategory(1);
    const Vec2 onItem = centreOf(view->subThumbs[9]);
    const Vec2 onCategory2 = centreOf(view->mainThumbs[2]);
    const int before = MaintainMKToDP[1];
    tap(onScreen(Vec2{100, 900}));  // the background
    drag({onCategory2, onCategory2 + Vec2{0, 40}});
    EXPECT_EQ(view->currentCategory, 1);
    EXPECT_EQ(view->chosenItem(1), 0);
    // An item tap starts a 1.5 s lock: a category tap inside it does nothing.
    tap(onItem);
    ASSERT_NE(view->chosenItem(1), 0);
    advance(1.0);
    tap(onCategory2);
    EXPECT_EQ(view->currentCategory, 1);
    EXPECT_NE(MaintainMKToDP[1], before);
}

}  // namespace
}  // namespace makeuptest
