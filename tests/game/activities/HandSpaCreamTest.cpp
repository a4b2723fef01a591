// The hand spa's cream: three spots dabbed in any order with the hint on
// the next one, then rubbed in by a finger that began on the hand.
#include <vector>

#include "game/core/NodeStates.h"
#include "tests/game/activities/HandSpaFixture.h"

namespace handspatest {
namespace {

using engine::Vec2;

TEST_F(HandSpaTest, CreamsAreDabbedInAnyOrderWithTheHintOnTheFirstOneWaiting) {
    const std::vector<std::vector<int>> orders = {{1, 2, 3}, {3, 2, 1}, {2, 3, 1}, {3, 1, 2}};
    for (const std::vector<int>& order : orders) {
        startHandSpa();
        playTo(2);
        tap(onScreen(entry(2)));
        EXPECT_EQ(entry(2)->getOpacity(), 150);
        EXPECT_TRUE(sprite("tapHint")->isVisible());
        EXPECT_EQ(sprite("tapHint")->getPosition(), blob(1)->getPosition() + Vec2(30, -20));
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(blob(i)->getOpacity(), 255);
            EXPECT_FALSE(blob(i)->isVisible());
        }
        std::vector<bool> dabbed(4, false);
        for (size_t d = 0; d < order.size(); ++d) {
            const int i = order[d];
            tap(onScreen(blob(i)));
            dabbed[size_t(i)] = true;
            EXPECT_TRUE(blob(i)->isVisible()) << "cream " << i;
            EXPECT_EQ(blob(i)->getOpacity(), kMarkedOpacity) << "cream " << i;
            EXPECT_EQ(countEffect("cream.mp3"), d + 1);
            if (d + 1 < order.size()) {
                int waiting = 1;
                while (dabbed[size_t(waiting)]) ++waiting;
                EXPECT_EQ(sprite("tapHint")->getPosition(), blob(waiting)->getPosition() + Vec2(30, -20))
                    << "after cream " << i;
                EXPECT_FALSE(view->isCreamRubPhase()) << d + 1 << " of 3 dabbed";
            }
        }
        EXPECT_TRUE(view->isCreamRubPhase());
        EXPECT_FALSE(sprite("tapHint")->isVisible());
        EXPECT_TRUE(sprite("rubHint")->isVisible());
        expectRubHintAt(1);
        EXPECT_EQ(sprite("hand")->getTag(), 0) << "the third dab does not start a rub";
    }
}

// Each dab locks the input for 0.5 s from the press, whose frame is the
// lock's first and comes one frame before the release.
TEST_F(HandSpaTest, ADabLocksTheInputForHalfASecond) {
    constexpr double kFrame = 1.0 / 60;
    playTo(2);
    tap(onScreen(entry(2)));
    while (view->isInputLocked()) frames(1);
    tap(onScreen(blob(2)));
    ASSERT_TRUE(isMarked(blob(2)));
    advance(0.5 - 3 * kFrame);
    EXPECT_TRUE(view->isInputLocked());
    frames(1);
    EXPECT_FALSE(view->isInputLocked());
}

TEST_F(HandSpaTest, RubbingWorksOnlyAfterATouchThatBeganOnTheHand) {
    dabAllCreams();
    touchBegan(onScreen(Vec2(620, 1100)));  // beside the hand
    rub(1, 5);
    touchEnded(onScreen(blob(1)));
    EXPECT_EQ(blob(1)->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(spot(1)->getOpacity(), 255);

    touchBegan(onScreen(blob(1)));
    EXPECT_FALSE(sprite("rubHint")->isVisible());
    rub(1, 5);
    EXPECT_EQ(blob(1)->getOpacity(), kMarkedOpacity - 15);
    EXPECT_EQ(spot(1)->getOpacity(), 255 - 15);
    EXPECT_EQ(blob(2)->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(countEffect("soap rub.mp3"), 1u);  // at most once every 1.28 s
}

TEST_F(HandSpaTest, LiftingTheFingerShowsTheRubHintAgainAndKeepsTheOpacities) {
    dabAllCreams();
    touchBegan(onScreen(blob(2)));
    rub(2, 10);
    touchEnded(onScreen(blob(2)));
    EXPECT_TRUE(sprite("rubHint")->isVisible());
    EXPECT_EQ(sprite("hand")->getTag(), 0);
    advance(2);
    EXPECT_EQ(blob(2)->getOpacity(), kMarkedOpacity - 30);
    EXPECT_EQ(spot(2)->getOpacity(), 255 - 30);
    // Moves without a finger on the hand change nothing.
    rub(2, 3);
    EXPECT_EQ(blob(2)->getOpacity(), kMarkedOpacity - 30);
}

// 81 moves take off 243, leaving 254 - 243 = 11 and 255 - 243 = 12. Another 3 would leave 8 and 9,
// yet both must read 0, so the finishing move clears the remainder and counts the cream.
TEST_F(HandSpaTest, ACreamIsRubbedInByItsEightySecondMove) {
    dabAllCreams();
    touchBegan(onScreen(blob(3)));
    rub(3, 81);
    EXPECT_EQ(blob(3)->getOpacity(), 11);
    EXPECT_EQ(spot(3)->getOpacity(), 12);
    EXPECT_EQ(view->getStepCount(), 0);
    rub(3, 1);
    EXPECT_EQ(blob(3)->getOpacity(), 0);
    EXPECT_EQ(spot(3)->getOpacity(), 0);
    EXPECT_EQ(view->getStepCount(), 1);
    EXPECT_EQ(find("toolCompleteParticle")->getPosition(), blob(3)->getPosition());
    // The hint goes on to the first cream still there.
    EXPECT_TRUE(sprite("rubHint")->isVisible());
    expectRubHintAt(1);
}

TEST_F(HandSpaTest, TheThirdCreamRubbedInTurnsThePageToThePolish) {
    dabAllCreams();
    touchBegan(onScreen(blob(1)));
    rub(1, 82);
    rub(2, 82);
    EXPECT_EQ(view->getToolStep(), 2) << "two of three creams";
    EXPECT_TRUE(view->isCreamRubPhase());
    rub(3, 82);
    EXPECT_EQ(view->getToolStep(), 3);
    EXPECT_EQ(view->getPanelPage(), 2);
    EXPECT_FALSE(view->isCreamRubPhase());
    EXPECT_EQ(sprite("hand")->getTag(), 0);
    EXPECT_EQ(view->getStepCount(), 0);
    touchEnded(onScreen(blob(3)));
    EXPECT_EQ(entry(3)->getOpacity(), 150);
    advance(0.95);
    EXPECT_EQ(entry(3)->getOpacity(), 150);
    advance(0.1);
    EXPECT_EQ(entry(3)->getOpacity(), 255);  // highlighted 1.0 s after the page turn
    advance(0.2);                            // page 2 is in 0.7 s + 0.5 s after the turn
    EXPECT_EQ(entry(3)->getPosition(), handspa::kToolEntries[2].home);
    EXPECT_FALSE(entry(1)->isVisible());
    EXPECT_FALSE(entry(2)->isVisible());
}

}  // namespace
}  // namespace handspatest
