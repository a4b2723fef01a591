// The pattern's rub: which touches start, count and end it, the 25 of 30
// checkpoints, the sound gate, and re-arming a fresh rub.
#include <gmock/gmock.h>

#include <algorithm>

#include "game/core/NodeStates.h"
#include "game/frame/ToolDrag.h"
#include "tests/game/activities/InvitationCardFixture.h"

namespace invitetest {
namespace {

using engine::Vec2;
using namespace invitation;

TEST_F(InvitationCardTest, APatternArmsTheRubWithItsHintAndHiddenPattern) {
    start();
    armPattern(3);
    EXPECT_TRUE(view->getRubHint()->isVisible());
    EXPECT_TRUE(cardItem(2)->isVisible());
    EXPECT_EQ(cardItem(2)->getTextureName(), itemPicture(2, 3));
    EXPECT_EQ(view->getRubPreview()->getTextureName(), itemPicture(2, 3));
    EXPECT_FALSE(view->getRubPreview()->isVisible());
    EXPECT_FALSE(view->isRubbing());
    EXPECT_EQ(mainThumb(3)->getOpacity(), 150);
}

TEST_F(InvitationCardTest, ARubStartsOnlyOnThePreviewWhileAPatternWaits) {
    start();
    playTo(2);
    tapNode(mainThumb(2));
    advance(1.05 + kMargin);
    // Nothing armed yet: a touch on the card does nothing.
    touchBegan(onScreen(view->getRubPreview()->getPosition()));
    EXPECT_FALSE(view->isRubbing());
    touchEnded(onScreen(view->getRubPreview()->getPosition()));

    chooseAndSettle(1);
    touchBegan(onScreen({100, 900}));  // armed, but off the card
    EXPECT_FALSE(view->isRubbing());
    crossCheckPoints(1, 3);
    EXPECT_EQ(view->getRubCount(), 0);
    touchEnded(onScreen({100, 900}));

    startRub();
    EXPECT_TRUE(view->getRubPreview()->isVisible());
    EXPECT_FALSE(view->getRubHint()->isVisible());
    EXPECT_EQ(countEffect("SpreadColor.mp3"), 0u);
}

// Not done at 24 distinct checkpoints, done at 25; passing one twice
// counts once.
TEST_F(InvitationCardTest, TwentyFiveDistinctCheckpointsCompleteTheRub) {
    start();
    armPattern();
    startRub();
    crossCheckPoints(1, 24);
    crossCheckPoints(1, 24);  // all crossed already: no count
    EXPECT_EQ(view->getRubCount(), 24);
    EXPECT_EQ(crossedCheckPoints(), 24);
    EXPECT_EQ(mainThumb(3)->getOpacity(), 150);
    EXPECT_TRUE(view->isRubbing());
    EXPECT_EQ(view->checkInvariants(), "");
    audio().clear();

    crossCheckPoints(25, 25);
    EXPECT_FALSE(view->isRubbing());
    EXPECT_FALSE(view->isRubArmed());
    EXPECT_FALSE(view->getRubPreview()->isVisible());
    EXPECT_FALSE(view->getRubHint()->isVisible());
    EXPECT_EQ(view->getRubCount(), 0);
    EXPECT_EQ(crossedCheckPoints(), 0);
    EXPECT_EQ(mainThumb(3)->getOpacity(), 255);
    EXPECT_EQ(feedbackSounds(), 1u);
    EXPECT_EQ(view->toolCompleteParticle->getPosition(), cardItem(1)->getPosition());
    const auto calls = audio().records();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const engine::AudioRecord& r) { return r.kind == engine::AudioCall::StopAllEffects; }));

    // The rub is over: more moves count nothing, the end shows no hint.
    crossCheckPoints(26, 30);
    EXPECT_EQ(view->getRubCount(), 0);
    touchEnded(onScreen(checkPoint(30)->getPosition()));
    EXPECT_FALSE(view->getRubHint()->isVisible());
    EXPECT_EQ(view->checkInvariants(), "");
}

TEST_F(InvitationCardTest, TheSameCheckpointTwiceCountsOnce) {
    start();
    armPattern();
    startRub();
    crossCheckPoints(7, 7);
    touchMoved(onScreen({300, 900}));
    crossCheckPoints(7, 7);
    EXPECT_EQ(view->getRubCount(), 1);
    EXPECT_EQ(checkPoint(7)->getOpacity(), kMarkedOpacity);
}

// The rub sound plays on a crossing at most once every 0.6 s.
TEST_F(InvitationCardTest, TheRubSoundWaitsSixTenthsOfASecond) {
    start();
    armPattern();
    startRub();
    crossCheckPoints(1, 3);
    EXPECT_EQ(countEffect("SpreadColor.mp3"), 1u);
    advance(0.6 - 3.0 / 60 - kMargin);
    crossCheckPoints(4, 4);
    EXPECT_EQ(countEffect("SpreadColor.mp3"), 1u);
    advance(2 * kMargin);
    crossCheckPoints(5, 5);
    EXPECT_EQ(countEffect("SpreadColor.mp3"), 2u);
    touchMoved(onScreen({300, 900}));  // crossing nothing plays nothing
    advance(1);
    touchMoved(onScreen({310, 900}));
    EXPECT_EQ(countEffect("SpreadColor.mp3"), 2u);
}

// Lifting the finger ends the rub but keeps the pattern armed and the
// count; the next touch on the card goes on from there.
TEST_F(InvitationCardTest, LiftingTheFingerPausesTheRub) {
    start();
    armPattern();
    startRub();
    crossCheckPoints(1, 10);
    touchEnded(onScreen(checkPoint(10)->getPosition()));
    EXPECT_FALSE(view->isRubbing());
    EXPECT_TRUE(view->isRubArmed());
    EXPECT_FALSE(view->getRubPreview()->isVisible());
    EXPECT_EQ(view->getRubPreview()->getTag(), kIdleTag);
    EXPECT_TRUE(view->getRubHint()->isVisible());
    touchMoved(onScreen(checkPoint(11)->getPosition()));  // no rub: no count
    EXPECT_EQ(view->getRubCount(), 10);

    startRub();
    crossCheckPoints(11, 25);
    EXPECT_EQ(mainThumb(3)->getOpacity(), 255);
}

// Another main thumb disarms the rub; choosing a pattern again starts a
// fresh rub that needs all 25 again and can still reach them, however many
// were crossed under the pattern before.
TEST_F(InvitationCardTest, APatternChosenAgainStartsAFreshRub) {
    start();
    armPattern(1);
    startRub();
    crossCheckPoints(1, 20);
    touchEnded(onScreen(checkPoint(20)->getPosition()));

    tapNode(mainThumb(1));
    EXPECT_FALSE(view->isRubArmed());
    EXPECT_FALSE(view->getRubHint()->isVisible());
    advance(1.05 + kMargin);
    touchBegan(onScreen(view->getRubPreview()->getPosition()));
    EXPECT_FALSE(view->isRubbing());
    touchEnded(onScreen(view->getRubPreview()->getPosition()));
    EXPECT_EQ(view->getRubCount(), 20);  // the half-done rub stays as it was

    tapNode(mainThumb(2));
    advance(1.05 + kMargin);
    chooseAndSettle(2);
    EXPECT_EQ(view->getRubCount(), 0);
    EXPECT_EQ(crossedCheckPoints(), 0);
    startRub();
    crossCheckPoints(6, 29);
    EXPECT_EQ(mainThumb(3)->getOpacity(), 150);
    crossCheckPoints(30, 30);
    EXPECT_EQ(mainThumb(3)->getOpacity(), 255);
    EXPECT_EQ(view->checkInvariants(), "");
}

}  // namespace
}  // namespace invitetest
