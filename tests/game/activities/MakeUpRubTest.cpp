// The two rubs that take make-up off: the category-5 rub fades the bare picture in
// (3 of opacity per move, done at 250: the 84th move), the eye rub crosses
// 17 of the 20 checkpoints and works only while category 3 is selected.
// Both ignore the input lock and keep their count when the finger lifts.
#include <cmath>
#include <vector>

#include "game/core/NodeStates.h"
#include "tests/game/activities/MakeUpFixture.h"

namespace makeuptest {
namespace {

using engine::Vec2;

constexpr float kMarker = 16;  // the finger marker's and a checkpoint's side ("Dummy.png")

class MakeUpRubTest : public MakeUpTest {
protected:
    // A move on the category-5 picture that stays inside the bare overlay.
    void rubFiveOnce(int m) { touchMoved(onScreen(makeup::kBareOverlayPosition + Vec2{m % 2 ? 4.f : -4.f, 0})); }

    // A content point whose marker box touches checkpoint `i` and none of
    // the other checkpoints still waiting (opacity 255), so every move
    // crosses exactly one.
    Vec2 soleCrossing(int i) const {
        const Vec2 target = view->getCheckPoint(i)->getPosition();
        for (float dy = -kMarker; dy <= kMarker; dy += 2)
            for (float dx = -kMarker; dx <= kMarker; dx += 2) {
                const Vec2 p = target + Vec2{dx, dy};
                bool alone = true;
                for (int j = 1; j <= 20 && alone; ++j) {
                    const engine::Node* other = view->getCheckPoint(j);
                    if (j == i || other->getOpacity() != 255) continue;
                    const Vec2 o = other->getPosition();
                    alone = std::abs(p.x - o.x) > kMarker + 1 || std::abs(p.y - o.y) > kMarker + 1;
                }
                if (alone) return p;
            }
        ADD_FAILURE() << "no point crosses checkpoint " << i << " alone";
        return target;
    }

    int crossedCheckPoints() const {
        int n = 0;
        for (int i = 1; i <= 20; ++i) n += isMarked(view->getCheckPoint(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(MakeUpRubTest, TheCategoryFiveRubFadesTheBarePictureInOverEightyFourMoves) {
    apply(5, 6);
    const float percent = view->getProgressPercentage();
    audio().clear();

    touchBegan(onScreen(makeup::kBareOverlayPosition));
    for (int m = 0; m < 30; ++m) rubFiveOnce(m);
    EXPECT_EQ(countEffect("SpreadColor.mp3"), 1u);  // one rub sound per 0.6 s, however fast the finger
    for (int m = 30; m < 40; ++m) rubFiveOnce(m);
    touchEnded(onScreen(makeup::kBareOverlayPosition));
    EXPECT_EQ(view->getBareOverlay()->getOpacity(), 120);  // kept for the next touch
    tapCategory(1);  // nothing chosen there yet; its lock runs, the rub goes on regardless
    ASSERT_TRUE(view->isInputLocked());
    touchBegan(onScreen(makeup::kBareOverlayPosition));
    for (int m = 40; m < 83; ++m) rubFiveOnce(m);
    EXPECT_EQ(view->getBareOverlay()->getOpacity(), 249);  // 83 moves
    EXPECT_EQ(face(5)->getOpacity(), 255);
    EXPECT_EQ(face(5)->getTextureName(), "MK_UseItems_5_6.png");
    EXPECT_EQ(view->checkInvariants(), "");

    rubFiveOnce(83);  // the 84th
    EXPECT_EQ(view->getBareOverlay()->getOpacity(), 0);
    EXPECT_EQ(face(5)->getOpacity(), kMarkedOpacity);  // no longer applied
    EXPECT_EQ(face(5)->getTextureName(), "MK_UseItems_5_0.png");
    EXPECT_EQ(face(5)->getTag(), 0);
    EXPECT_EQ(MaintainMKToDP[5], 6);
    EXPECT_EQ(view->chosenItem(5), 6);
    EXPECT_TRUE(view->isProgressCounted(1));  // the current category when the rub ended
    advance(0.6);
    EXPECT_FLOAT_EQ(view->getProgressPercentage(), percent + 20);

    // Moves go on doing nothing until a new item is applied.
    for (int m = 0; m < 5; ++m) rubFiveOnce(m);
    EXPECT_EQ(view->getBareOverlay()->getOpacity(), 0);
}

TEST_F(MakeUpRubTest, TheCategoryFiveRubStartsOnlyOnAnAppliedPicture) {
    advance(2.2);
    touchBegan(onScreen(makeup::kBareOverlayPosition));
    for (int m = 0; m < 10; ++m) rubFiveOnce(m);
    EXPECT_EQ(view->getBareOverlay()->getOpacity(), 0);
    touchEnded(onScreen(makeup::kBareOverlayPosition));
    apply(5, 2);
    touchBegan(onScreen(makeup::kBareOverlayPosition + Vec2{0, 200}));  // off the picture
    for (int m = 0; m < 10; ++m) rubFiveOnce(m);
    EXPECT_EQ(view->getBareOverlay()->getOpacity(), 0);
}

TEST_F(MakeUpRubTest, TheEyeRubEndsAtTheSeventeenthCheckpoint) {
    apply(3, 4);
    touchBegan(onScreen(face(3)->getPosition()));
    for (int i = 1; i <= 8; ++i) touchMoved(onScreen(soleCrossing(i)));
    touchEnded(onScreen(soleCrossing(8)));
    EXPECT_EQ(view->getRubCount(), 8);  // kept for the next touch
    touchBegan(onScreen(face(3)->getPosition()));
    for (int i = 9; i <= 16; ++i) touchMoved(onScreen(soleCrossing(i)));
    EXPECT_EQ(view->getRubCount(), 16);
    EXPECT_EQ(crossedCheckPoints(), 16);
    EXPECT_EQ(face(3)->getOpacity(), 255);
    EXPECT_EQ(view->checkInvariants(), "");

    touchMoved(onScreen(soleCrossing(17)));
    EXPECT_EQ(face(3)->getOpacity(), kMarkedOpacity);  // no longer applied
    EXPECT_TRUE(face(3)->isVisible());                 // but it still shows
    EXPECT_EQ(face(3)->getTag(), 0);
    EXPECT_EQ(view->getRubCount(), 0);
    EXPECT_EQ(crossedCheckPoints(), 0);  // all waiting again
    EXPECT_EQ(MaintainMKToDP[3], 4);

    // Over: further moves count nothing until the eyes are made up again.
    touchMoved(onScreen(soleCrossing(18)));
    EXPECT_EQ(view->getRubCount(), 0);
}

TEST_F(MakeUpRubTest, TheEyeRubWorksOnlyWhileCategoryThreeIsSelected) {
    apply(3, 4);
    selectCategory(1);
    touchBegan(onScreen(face(3)->getPosition()));
    for (int i = 1; i <= 17; ++i) touchMoved(onScreen(soleCrossing(i)));
    EXPECT_EQ(view->getRubCount(), 0);
    EXPECT_EQ(face(3)->getOpacity(), 255);
    touchEnded(onScreen(face(3)->getPosition()));

    selectCategory(3);
    touchBegan(onScreen(face(3)->getPosition()));
    for (int i = 1; i <= 17; ++i) touchMoved(onScreen(soleCrossing(i)));
    EXPECT_EQ(face(3)->getOpacity(), kMarkedOpacity);
}

TEST_F(MakeUpRubTest, ARubbedOffCategoryNeedsANewChoiceBeforeTheLevelCompletes) {
    apply(5, 6);
    touchBegan(onScreen(makeup::kBareOverlayPosition));
    for (int m = 0; m < 84; ++m) rubFiveOnce(m);
    touchEnded(onScreen(makeup::kBareOverlayPosition));
    ASSERT_EQ(face(5)->getOpacity(), kMarkedOpacity);
    for (int k : {1, 2, 3, 4}) apply(k, 1);
    EXPECT_FALSE(levelStored());

    // Item 6 is still the chosen one: tapping it takes it off; a new choice
    // applies category 5 again and completes the level.
    selectCategory(5);
    tapItem(6);
    EXPECT_EQ(view->chosenItem(5), 0);
    advance(0.2);
    EXPECT_FALSE(levelStored());
    tapItem(6);
    advance(kItemSettles);
    EXPECT_TRUE(levelStored());
    EXPECT_FLOAT_EQ(view->getProgressPercentage(), 100);
}

}  // namespace
}  // namespace makeuptest
