/*
 * Runs actions on one sprite in a running scene and checks where each leaves it and when it counts
 * as finished. Time moves as a test calls frame() or advance(), which step the Director in
 * sixtieths of a second, so a duration reads as a number of frames: 0.1 s is six. Many end values
 * are compared exactly, because an action has to land on its target. The easing curves are tested
 * at the end by direct calls, without a scene.
 */
#include "tests/engine/CoreFixture.h"

using namespace engine;

namespace {
class ActionsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        sprite = Sprite::create("box.png");
        scene->addChild(sprite);
    }
    Sprite* sprite = nullptr;
};
}  // namespace

TEST_F(ActionsTest, ALayerIsLockedWhileASpriteRunsADelay) {
    sprite->runAction(DelayTime::create(1.2f));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    advance(1.18);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    advance(1.0 / 60 * 2);  // 1.2 s of frames: the lock ends exactly then
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ASquashSequenceEndsExactlyAtScaleOne) {
    sprite->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.2f, 0.96f, 1.08f)),
                                       ScaleTo::create(0.2f, 1.08f, 0.96f), ScaleTo::create(0.2f, 1, 1)));
    // Half way through the second step: x runs from 0.96 to 1.08 and stands near 1.02, so the
    // exact 1 comes from the third step.
    advance(0.3);
    EXPECT_NE(sprite->getScaleX(), 1);
    advance(0.3);
    EXPECT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_EQ(sprite->getScaleY(), 1.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, FinalValuesAreExact) {
    // Several of these fractions have no exact float, so start plus full difference could miss the
    // target by a rounding error; the exact comparisons allow none.
    sprite->setPosition(100.1f, 7.3f);
    sprite->setOpacity(0);
    sprite->runAction(Spawn::create(MoveTo::create(0.7f, {50.3f, 1000.7f}), FadeTo::create(0.7f, 254),
                                    TintTo::create(0.7f, 150, 250, 200), RotateBy::create(0.7f, 2160)));
    advance(0.7);
    EXPECT_EQ(sprite->getPosition(), Vec2(50.3f, 1000.7f));
    EXPECT_EQ(sprite->getOpacity(), 254);
    EXPECT_EQ(sprite->getColor(), Color3B(150, 250, 200));
    // Six full turns stay 2160 degrees: the angle is not wrapped into 0 to 360.
    EXPECT_EQ(sprite->getRotation(), 2160);
}

TEST_F(ActionsTest, ZeroLengthStepsRunInTheSameFrame) {
    std::vector<int> log;
    sprite->runAction(Sequence::create(CallFunc::create([&] { log.push_back(1); }), Hide::create(),
                                       Place::create({5, 5}), CallFunc::create([&] { log.push_back(2); }),
                                       DelayTime::create(0.1f), CallFunc::create([&] { log.push_back(3); }),
                                       Show::create()));
    frame();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 5));
    // The first frame already counted towards the delay, so five of its six frames remain.
    advance(0.1 - 1.0 / 60);  // the frame that ends the delay also runs what follows
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(ActionsTest, ASequenceCountsUntilItsLastStepHasRun) {
    // Read from inside the last step, where the sequence must still count as running: code that
    // waits for zero may not see it early.
    size_t countInsideLastStep = 0;
    sprite->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([&] { countInsideLastStep = sprite->getNumberOfRunningActions(); })));
    advance(0.2);
    EXPECT_EQ(countInsideLastStep, 1u);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ConcurrentPositionActionsAddUp) {
    // A jump in place spawned with a move is a hop along the path.
    sprite->setPosition(0, 0);
    // Both change the position in the same frames, so each must add its own change and not
    // overwrite the other's. Half way, the move gives x = 50 and the single hop is at its top of
    // 40.
    sprite->runAction(MoveTo::create(1, {100, 0}));
    sprite->runAction(JumpBy::create(1, {0, 0}, 40, 1));
    advance(0.5);
    EXPECT_NEAR(sprite->getPositionX(), 50, 0.01);
    EXPECT_NEAR(sprite->getPositionY(), 40, 0.01);
    advance(0.5);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 0));
}

TEST_F(ActionsTest, MoveToStartsFromWhereverTheNodeIsWhenItStarts) {
    sprite->setPosition(10, 10);
    sprite->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, {20, 10})));
    advance(0.25);
    // Moved during the delay. A start taken when the sequence was launched would give x = 15 at
    // the next check; one taken when the move begins gives 10.
    sprite->setPosition(0, 10);
    advance(0.5);  // the move started from x = 0 and is half way
    EXPECT_NEAR(sprite->getPositionX(), 10, 0.5);
    advance(0.25);
    EXPECT_EQ(sprite->getPositionX(), 20);
}

TEST_F(ActionsTest, JumpToLandsExactlyAfterItsHops) {
    sprite->setPosition(0, 0);
    sprite->runAction(JumpTo::create(1, {300, 100}, 80, 3));
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        // Takes off the straight climb to y = 100, which leaves the hop alone. Three hops in 60
        // frames are 20 frames each, so frame 10 sees the full 80.
        highest = std::max(highest, sprite->getPositionY() - 100 * static_cast<float>(i + 1) / 60);
    }
    EXPECT_GT(highest, 70);
    EXPECT_EQ(sprite->getPosition(), Vec2(300, 100));
}

TEST_F(ActionsTest, ForeverSequenceRepeatsItsLeadingDelayEveryCycle) {
    int calls = 0;
    sprite->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
    advance(0.49);
    EXPECT_EQ(calls, 0);
    advance(0.02);
    EXPECT_EQ(calls, 1);
    // Time left over from a cycle has to pass into the next; losing it would push the tenth call
    // past the end.
    advance(4.5);  // 5 s in all: ten cycles, no drift
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RepeatCountsAndTheLargestCount) {
    int calls = 0;
    sprite->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    advance(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // The largest 32-bit unsigned count; held in a signed int it would turn negative.
    auto* endless = Repeat::create(RotateBy::create(1, 90), 4294967295u);
    sprite->runAction(endless);
    advance(10);
    EXPECT_NEAR(sprite->getRotation(), 900, 1e-2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, StopAllActionsIsSafeFromInsideTheNodesOwnCallback) {
    int after = 0;
    sprite->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    sprite->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                           // Stops the sequence this callback belongs to, so the
                                           // step after it must not run; its 100 would show in the
                                           // total. The sequence started next has to survive: the
                                           // count of 1 is that one alone.
                                           sprite->stopAllActions();
                                           sprite->runAction(Sequence::create(DelayTime::create(0.1f),
                                                                              CallFunc::create([&] { ++after; })));
                                       }),
                                       CallFunc::create([&] { after += 100; })));
    advance(0.1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    advance(0.2);
    EXPECT_EQ(after, 1);
}

TEST_F(ActionsTest, StopByTagAndHiddenNodesStillRun) {
    auto* a = RotateBy::create(1, 90);
    a->setTag(3);
    sprite->setVisible(false);
    sprite->runAction(a);
    sprite->runAction(FadeOut::create(1));
    advance(0.5);
    EXPECT_GT(sprite->getRotation(), 0);
    sprite->stopActionByTag(3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprite->getActionByTag(3), nullptr);
}

TEST_F(ActionsTest, RunningActionsCountTheNodesOwnOnly) {
    Sprite* child = Sprite::create("box.png");
    sprite->addChild(child);
    child->runAction(DelayTime::create(1));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    stopSubtree(sprite);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ScaleByAndFrameAnimation) {
    sprite->setScale(2);
    sprite->runAction(ScaleBy::create(0.5f, 1.5f));
    // Two pictures of 0.25 s make a loop of 0.5 s, so two loops take 1 s. The sprite ends on the
    // last picture and takes its size.
    sprite->runAction(Animate::create({"box.png", "big.png"}, 0.25f, 2));
    advance(0.5);
    EXPECT_EQ(sprite->getScale(), 3.0f);
    EXPECT_EQ(sprite->getTextureName(), "box.png");  // second loop, first frame
    advance(0.5);
    EXPECT_EQ(sprite->getTextureName(), "big.png");
    EXPECT_EQ(sprite->getContentSize(), Size(200, 300));
}

TEST_F(ActionsTest, AnEasingCanWrapASpawn) {
    sprite->setPosition(0, 0);
    // The easing hands both inner actions a progress above 1, which they must not clamp: at 0.5 s
    // back-out gives about 1.088, so x is near 108.8.
    sprite->runAction(EaseBackOut::create(Spawn::create(MoveTo::create(1, {100, 0}), ScaleTo::create(1, 2))));
    float farthest = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        farthest = std::max(farthest, sprite->getPositionX());
    }
    EXPECT_GT(farthest, 105);  // overshoots, then settles
    EXPECT_EQ(sprite->getPositionX(), 100);
    EXPECT_EQ(sprite->getScale(), 2);
}

TEST(Easing, CurvesAtKnownPoints) {
    struct Case {
        const char* name;
        float (*fn)(float);
        float t, expected;
    };
    const Case cases[] = {
        {"back-in 0", easing::backIn, 0, 0},
        {"back-in 1", easing::backIn, 1, 1},
        {"back-in 0.5", easing::backIn, 0.5f, -0.0876975f},
        {"back-out 0.5", easing::backOut, 0.5f, 1.0876975f},
        {"back-out 1", easing::backOut, 1, 1},
        {"exp-in 0", easing::exponentialIn, 0, 0},
        {"exp-in 0.5", easing::exponentialIn, 0.5f, 0.03125f},
        {"exp-in 1", easing::exponentialIn, 1, 1},
        {"exp-out 0.5", easing::exponentialOut, 0.5f, 0.96875f},
        {"exp-out 1", easing::exponentialOut, 1, 1},
        {"exp-out 0", easing::exponentialOut, 0, 0},
    };
    // At 0.5 exp-in is 2^-5 = 0.03125 and exp-out is 1 minus that. At t = 0 the power alone would
    // leave 2^-10, about 0.001, which the tolerance rejects, so the ends need exact values.
    for (const Case& c : cases) EXPECT_NEAR(c.fn(c.t), c.expected, 1e-5) << c.name;
    EXPECT_EQ(easing::elasticOut(0, 0.3f), 0);
    // The formula below gives 2^-10 * 0.5 + 1 here, slightly above 1, so the end needs a case of
    // its own.
    EXPECT_EQ(easing::elasticOut(1, 0.3f), 1);
    // pow(2, -5) * sin((0.5 - 0.075) * 2 pi / 0.3) + 1
    EXPECT_NEAR(easing::elasticOut(0.5f, 0.3f), 1.015625f, 1e-4);
    EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1.0f);  // overshoots early
}
