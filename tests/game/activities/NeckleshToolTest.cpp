// The towel and the welding torch: how many touching moves each needs,
// what does not count, the clamps, letting go early, and the welding
// effects that follow the flame on and off the crack.
#include <gmock/gmock.h>

#include "game/core/NodeStates.h"
#include "tests/game/activities/NeckleshDesignFixture.h"

namespace necklacetest {
namespace {

using engine::Vec2;
using namespace necklace;

struct ToolCase {
    int category;
    int movesNeeded;
    int leftAt;  // the target's opacity one move before the end
};

class NeckleshToolCountTest : public NeckleshDesignTest, public ::testing::WithParamInterface<ToolCase> {};

// Not done at N - 1 touching moves, done at N; moves off the target and
// the moves before pick-up count nothing.
TEST_P(NeckleshToolCountTest, TheTargetIsGoneAfterItsCountOfTouchingMoves) {
    const ToolCase c = GetParam();
    const bool towel = c.category == kTowelCategory;
    start();
    playTo(c.category);
    engine::Sprite* target = towel ? view->getDirt() : view->getCrack();
    const Vec2 at = target->getPosition();
    auto onTarget = [&](int i) {
        const Vec2 wiggle{0, i % 2 ? 2.0f : -2.0f};
        towel ? towelOn(at + wiggle) : flameOn(at + wiggle);
    };
    onTarget(0);  // nothing in the hand yet
    EXPECT_EQ(target->getOpacity(), 255);
    pickUpFrom(c.category);
    for (int i = 0; i < 5; ++i) towel ? towelOn(at + Vec2(0, 200)) : flameOn(at + Vec2(0, 200));  // off it
    EXPECT_EQ(target->getOpacity(), 255);
    for (int i = 0; i < c.movesNeeded - 1; ++i) onTarget(i);
    EXPECT_EQ(target->getOpacity(), c.leftAt);
    EXPECT_EQ(mainThumb(c.category + 1)->getOpacity(), 150);
    EXPECT_EQ(view->currentCategory, c.category);
    EXPECT_EQ(feedbackSounds(), 0u);

    onTarget(c.movesNeeded);
    EXPECT_EQ(target->getOpacity(), 0);
    EXPECT_EQ(mainThumb(c.category)->getOpacity(), 150);
    EXPECT_EQ(mainThumb(c.category + 1)->getOpacity(), 255);
    EXPECT_EQ(view->currentCategory, c.category + 1);
    EXPECT_EQ(feedbackSounds(), 1u);
    EXPECT_TRUE(stopAllCalled());
    engine::Sprite* icon = towel ? view->getTowelIcon() : view->getWeldingIcon();
    EXPECT_EQ(icon->getOpacity(), 150);
    if (towel) {
        EXPECT_EQ(view->getWeldingIcon()->getOpacity(), 255);
    } else {
        EXPECT_FALSE(view->getWeldSparks()->isActive());  // the flame goes out with the crack
    }

    engine::Sprite* tool = towel ? view->getTowelTool() : view->getWelder();
    EXPECT_EQ(tool->getTag(), 0);
    advance(0.5 + kMargin);
    EXPECT_EQ(tool->getPosition(), Vec2(100000, 100000));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(view->checkInvariants(), "");
}

INSTANTIATE_TEST_SUITE_P(Tools, NeckleshToolCountTest,
                         ::testing::Values(ToolCase{kTowelCategory, 123, 11}, ToolCase{kWeldCategory, 245, 11}),
                         [](const auto& info) { return info.index == 0 ? "Towel" : "Torch"; });

// Let go before the end, the tool glides home and the target keeps its
// opacity; picked up again, the count goes on.
TEST_F(NeckleshDesignTest, ReleasingATowelOrTorchKeepsTheWorkDone) {
    for (const int k : {kTowelCategory, kWeldCategory}) {
        SCOPED_TRACE(k);
        start();
        playTo(k);
        const bool towel = k == kTowelCategory;
        engine::Sprite* target = towel ? view->getDirt() : view->getCrack();
        engine::Sprite* tool = towel ? view->getTowelTool() : view->getWelder();
        pickUpFrom(k);
        for (int i = 0; i < 20; ++i) towel ? towelOn(target->getPosition()) : flameOn(target->getPosition());
        const int left = target->getOpacity();
        EXPECT_EQ(left, 255 - 20 * (towel ? 2 : 1));
        touchEnded(onScreen(target->getPosition()));
        EXPECT_EQ(tool->getTag(), 0);
        EXPECT_EQ(countEffect("Panel Exit.mp3"), 1u);
        EXPECT_FALSE(view->getIndicator()->isVisible());
        EXPECT_TRUE(view->isInputLocked());
        advance(0.6 + kMargin);
        EXPECT_EQ(tool->getPosition(), Vec2(100000, 100000));
        EXPECT_TRUE((towel ? view->getTowelIcon() : view->getWeldingIcon())->isVisible());
        EXPECT_EQ(target->getOpacity(), left);
        EXPECT_EQ(mainThumb(k)->getOpacity(), 255);

        pickUpFrom(k);
        EXPECT_EQ(tool->getTag(), 1);
        towel ? towelOn(target->getPosition()) : flameOn(target->getPosition());
        EXPECT_EQ(target->getOpacity(), left - (towel ? 2 : 1));
        EXPECT_EQ(view->checkInvariants(), "");
    }
}

// The pick-up puts the tool at the finger as it is; dragged, the towel
// stays at y 130 or above and the torch at 150 (its flame 100 above).
TEST_F(NeckleshDesignTest, DraggedToolsStayAboveTheirLowestLine) {
    struct Case {
        int category;
        float lowest;
    };
    for (const Case c : {Case{kTowelCategory, 130}, Case{kWeldCategory, 150}}) {
        SCOPED_TRACE(c.category);
        start();
        playTo(c.category);
        engine::Sprite* tool = c.category == kTowelCategory ? view->getTowelTool() : view->getWelder();
        const Vec2 finger = view->contentLayer->convertToNodeSpace(centreOf(mainThumb(c.category)));
        pickUpFrom(c.category);
        EXPECT_NEAR(tool->getPositionX(), finger.x, 1e-3);
        EXPECT_NEAR(tool->getPositionY(), finger.y, 1e-3);
        touchMoved(onScreen({300, c.lowest - 40}));
        EXPECT_EQ(tool->getPosition(), Vec2(300, c.lowest));
        if (c.category == kWeldCategory) {
            EXPECT_EQ(view->getFingerMarker()->getPosition(), Vec2(200, 250));
        }
        touchMoved(onScreen({300, c.lowest + 40}));
        EXPECT_EQ(tool->getPosition(), Vec2(300, c.lowest + 40));
        touchEnded(onScreen({300, c.lowest + 40}));
    }
}

// Off the crack, the sound and every spark stop at once; back on it, the
// sparks restart at once and the sound once its 2.3 s gate has run out.
TEST_F(NeckleshDesignTest, TheWeldingEffectsFollowTheFlame) {
    start();
    playTo(kWeldCategory);
    advance(1);  // the towel's sound gate, on the same footprint, runs out
    const Vec2 crackAt = view->getCrack()->getPosition();
    engine::Sprite* marker = view->getFingerMarker();
    pickUpFrom(kWeldCategory);
    flameOn(crackAt);
    EXPECT_EQ(countEffect("ElectricalWelding.mp3"), 1u);
    EXPECT_TRUE(view->getWeldSparks()->isActive());
    EXPECT_TRUE(view->getWeldSmoke()->isActive());
    EXPECT_TRUE(view->getStoneSparks()->isActive());
    EXPECT_EQ(view->getStoneSparks()->getPosition(), view->getBigStone()->getPosition());
    EXPECT_EQ(marker->getTag(), 1);
    EXPECT_EQ(marker->getOpacity(), kMarkedOpacity);

    flameOn(crackAt + Vec2(0, 200));
    EXPECT_FALSE(view->getWeldSparks()->isActive());
    EXPECT_FALSE(view->getWeldSmoke()->isActive());
    EXPECT_FALSE(view->getStoneSparks()->isActive());
    EXPECT_EQ(marker->getTag(), 0);
    EXPECT_EQ(marker->getOpacity(), 255);
    EXPECT_TRUE(stopAllCalled());
    const int crackLeft = view->getCrack()->getOpacity();

    flameOn(crackAt);  // back within the gate: sparks, no sound yet
    EXPECT_TRUE(view->getWeldSparks()->isActive());
    EXPECT_EQ(countEffect("ElectricalWelding.mp3"), 1u);
    EXPECT_EQ(view->getCrack()->getOpacity(), crackLeft - 1);
    advance(2.3 - 3.0 / 60 - kMargin);
    flameOn(crackAt + Vec2(0, 2));
    EXPECT_EQ(countEffect("ElectricalWelding.mp3"), 1u);
    advance(2 * kMargin);
    flameOn(crackAt);
    EXPECT_EQ(countEffect("ElectricalWelding.mp3"), 2u);
    EXPECT_EQ(view->checkInvariants(), "");
}

TEST_F(NeckleshDesignTest, TheTowelSoundWaitsSevenTenthsOfASecond) {
    start();
    playTo(kTowelCategory);
    const Vec2 dirtAt = view->getDirt()->getPosition();
    pickUpFrom(kTowelCategory);
    towelOn(dirtAt);
    towelOn(dirtAt + Vec2(0, 2));
    EXPECT_EQ(countEffect("towel.mp3"), 1u);
    advance(0.7 - 1.0 / 60 - kMargin);
    towelOn(dirtAt);
    EXPECT_EQ(countEffect("towel.mp3"), 1u);
    advance(2 * kMargin);
    towelOn(dirtAt + Vec2(0, 2));
    EXPECT_EQ(countEffect("towel.mp3"), 2u);
}

}  // namespace
}  // namespace necklacetest
