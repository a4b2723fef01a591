/*
 * Pins down what happens in which order within a frame, and what must wait for the next one. The
 * fixture supplies a running scene; `frame` runs one step and `advance` runs the steps for a
 * number of seconds, at 60 frames per second. Scene changes and posted work are only queued when
 * requested and take effect in a later frame. Actions and schedules belong to nodes, so they
 * progress only while the node's scene is running and end when it is replaced.
 */
#include <thread>

#include "tests/engine/CoreFixture.h"
#include "tests/engine/LogCapture.h"

using namespace engine;

TEST_F(CoreTest, ReplacementTakesEffectNextFrameAndTheLastOneWins) {
    Scene* second = Scene::create();
    Scene* third = Scene::create();
    Director::getInstance()->replaceScene(second);
    Director::getInstance()->replaceScene(third);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), third);
}

TEST_F(CoreTest, AReplacedScenesPendingCallbackNeverRuns) {
    int fired = 0;
    Sprite* s = Sprite::create("box.png");
    scene->addChild(s);
    s->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    s->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })));
    Director::getInstance()->replaceScene(Scene::create());
    // Runs well past the 0.5 s at which both the schedule and the action were due.
    advance(2);
    EXPECT_EQ(fired, 0);
    // Silence alone would not show that the entry is gone; the empty scheduler does.
    EXPECT_EQ(Director::getInstance()->getScheduler()->pendingCount(), 0u);
}

TEST_F(CoreTest, ActionsAndSchedulesOfANewSceneStartWhenItRuns) {
    RefPtr<Scene> next = Scene::create();  // kept across frames by the test
    Sprite* s = Sprite::create("box.png");
    next->addChild(s);
    s->runAction(MoveBy::create(1, {60, 0}));
    int fired = 0;
    s->scheduleOnce([&](float) { ++fired; }, 1.0f, "start");
    advance(1);  // the new scene is not running yet: nothing moves
    EXPECT_EQ(s->getPositionX(), 0);
    Director::getInstance()->replaceScene(next.get());
    frame();  // becomes the running scene and advances one frame
    // 60 units in one second at 60 frames per second is 1 unit per frame, so the switch and the
    // first step happen in the same frame.
    EXPECT_NEAR(s->getPositionX(), 1, 1e-4);
    // Together with the frame before, 61 frames have now run. The move must stop at exactly 60 and
    // the one-second callback must have fired once.
    advance(1);
    EXPECT_EQ(s->getPositionX(), 60);
    EXPECT_EQ(fired, 1);
}

TEST_F(CoreTest, SceneStartedListenersHearEachNewScene) {
    std::vector<Scene*> started;
    Director::getInstance()->addSceneStartedListener([&](Scene* s) { started.push_back(s); });
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    frame();
    // The scene that was already running when the listener was added is not reported; only the new
    // one is.
    EXPECT_EQ(started, std::vector<Scene*>{next});
}

TEST_F(CoreTest, PostedWorkRunsOnTheNextFrameAndWaitsWhileTheLoopIsStopped) {
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 100; ++k) Director::getInstance()->postToMainThread([&] { ++ran; });
        });
    for (auto& t : threads) t.join();
    // All 400 posts are complete after the joins, yet none has run, because posting never runs the
    // work on the calling thread.
    EXPECT_EQ(ran, 0);
    // A frame while stopped must keep the queue as it is: the work is neither run nor lost, and
    // all 4 * 100 calls run after the restart.
    Director::getInstance()->stopAnimation();
    frame();
    EXPECT_EQ(ran, 0);
    Director::getInstance()->startAnimation();
    frame();
    EXPECT_EQ(ran, 400);
}

// A host that floods reports cannot grow the queue without end: what waits
// is bounded, the rest is refused and said in one line at the next frame.
TEST_F(CoreTest, ReportsBeyondTheBoundAreRefusedAndSaidOnceAtTheNextFrame) {
    LogCapture log;
    Director* director = Director::getInstance();
    constexpr size_t kBound = Director::kMostReportsWaiting;
    int ran = 0;
    // The condition `i + 1 < kBound` queues one report fewer than the bound, which leaves a single
    // place for the game's own post below.
    for (size_t i = 0; i + 1 < kBound; ++i) ASSERT_TRUE(director->postReport([&] { ++ran; }));
    director->postToMainThread([&] { ++ran; });  // the game's own work counts too
    EXPECT_FALSE(director->postReport([&] { ++ran; }));
    EXPECT_FALSE(director->postReport([&] { ++ran; }));
    frame();
    // kBound - 1 reports plus one post have run; the two refused reports never do.
    EXPECT_EQ(ran, int(kBound));
    EXPECT_EQ(log.count("2 host reports dropped"), 1);
    EXPECT_TRUE(director->postReport([&] { ++ran; }));  // room again
    frame();
    EXPECT_EQ(ran, int(kBound) + 1);
    // The count stays at 1, so the number of dropped reports was cleared once it had been logged.
    EXPECT_EQ(log.count("dropped"), 1);
}

TEST_F(CoreTest, OneShotsWithTheSameDelayFireInSchedulingOrder) {
    std::vector<int> order;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Both nodes use the key "x" without replacing each other, since a key counts per node. Node b
    // schedules first although a was added to the scene first, so the expected order cannot come
    // from the tree.
    b->scheduleOnce([&](float) { order.push_back(1); }, 0.5f, "x");
    a->scheduleOnce([&](float) { order.push_back(2); }, 0.5f, "x");
    a->scheduleOnce([&](float) { order.push_back(3); }, 0.5f, "y");
    // Due earlier fires first even when scheduled later.
    b->scheduleOnce([&](float) { order.push_back(0); }, 0.49f, "z");
    advance(0.5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CoreTest, SchedulingTheSameKeyAgainReplacesThePendingCallback) {
    int first = 0, second = 0;
    scene->scheduleOnce([&](float) { ++first; }, 0.5f, "k");
    advance(0.25);
    // The delay starts afresh: scheduled at 0.25 s, the new callback is due at 0.75 s.
    scene->scheduleOnce([&](float) { ++second; }, 0.5f, "k");
    // At 0.55 s the old due time of 0.5 s has passed but the new one has not, so neither may have
    // fired. The next 0.25 s reaches 0.8 s.
    advance(0.3);
    EXPECT_EQ(first + second, 0);
    advance(0.25);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CoreTest, CallbacksMayScheduleAndUnscheduleDuringTheFrame) {
    int a = 0, b = 0, c = 0;
    Node* n = Node::create();
    scene->addChild(n);
    n->scheduleOnce(
        [&](float) {
            ++a;
            n->unschedule("b");                            // due in the same frame: must not fire
            n->scheduleOnce([&](float) { ++c; }, 0, "c");  // starts next frame
        },
        0.1f, "a");
    n->scheduleOnce([&](float) { ++b; }, 0.1f, "b");
    advance(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    frame();
    EXPECT_EQ(c, 1);
}

TEST_F(CoreTest, RepeatingScheduleAndPerFrameUpdate) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    // The creation reference is handed to the autorelease pool, as `create` would do, so that the
    // scene ends up as the node's owner.
    auto* n = new Counter();
    n->autorelease();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.25f, "tick");
    n->scheduleUpdate();
    advance(1);
    // One second holds four intervals of 0.25 s and 60 frames.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(n->updates, 60);
    // Stops the keyed schedule and the per-frame update together, so both counts must stay put for
    // another second.
    n->unscheduleAllCallbacks();
    advance(1);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(n->updates, 60);
}

// `repeat` counts the calls after the first: 0, 1 and 4 extra give 1, 2
// and 5 calls and never one more, however long the node lives on.
TEST_F(CoreTest, AFiniteRepeatFiresExactlyOnceMoreThanItsCount) {
    for (const uint32_t repeat : {0u, 1u, 4u}) {
        Node* n = Node::create();
        scene->addChild(n);
        int calls = 0;
        n->schedule([&](float) { ++calls; }, 0.1f, repeat, 0.05f, "count");
        // Stops 0.02 s after the last call is due. For a repeat of 4 the calls fall at 0.05, 0.15,
        // 0.25, 0.35 and 0.45 s, and 0.47 s have passed.
        advance(0.05 + 0.1 * repeat + 0.02);
        EXPECT_EQ(calls, int(repeat) + 1) << repeat;
        advance(2);
        EXPECT_EQ(calls, int(repeat) + 1) << repeat;
        EXPECT_FALSE(n->isScheduled("count")) << repeat;
        n->removeFromParent();
    }
}

// Within one frame every action steps before any schedule fires: a
// callback due in the same frame as an action's end sees the action done.
TEST_F(CoreTest, ActionsStepBeforeSchedulesInTheSameFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> order;
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { order.push_back("action"); })));
    n->scheduleOnce([&](float) { order.push_back("schedule"); }, 0.5f, "same-frame");
    float seenX = -1;
    // Added after the first schedule, to show that kind and not order of creation decides: the
    // move reaches 100 before "reads" looks at the position.
    n->runAction(MoveTo::create(0.5f, {100, 0}));
    n->scheduleOnce([&](float) { seenX = n->getPositionX(); }, 0.5f, "reads");
    advance(0.6);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "schedule"}));
    EXPECT_EQ(seenX, 100);
}

TEST_F(CoreTest, DestroyingANodeInsideItsOwnCallbackIsSafe) {
    Sprite* s = Sprite::create("box.png");
    scene->addChild(s);
    s->scheduleOnce([s](float) { s->removeFromParent(); }, 0.1f, "bye");
    // The action and the schedule both want to remove the node at 0.1 s. The empty call after
    // RemoveSelf gives the sequence one more step to take once its node has left the scene.
    s->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([] {})));
    advance(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
