/*
 * Checks how the event dispatcher hands touches and keys to listeners: in which order, who can
 * hide a touch from others, and what happens when listeners or scenes change midway. Each probe
 * pairs a sprite with a listener and writes down the callbacks it gets, so a test compares lists
 * of words. Input is queued on the Director and delivered when a frame runs; the touch helper does
 * both steps, while tests that need several events in one frame queue them directly.
 */
#include "tests/engine/CoreFixture.h"

using namespace engine;

namespace {
// A sprite with a touch listener that records what it hears.
struct Probe {
    Sprite* sprite;
    EventListenerTouchOneByOne* listener;
    std::vector<std::string> heard;
};

class InputTest : public CoreTest {
protected:
    // `z` is the sprite's local order in the scene, `claim` is what the began callback answers,
    // and `swallow` decides whether a claimed touch is kept from listeners further down.
    Probe& addProbe(const std::string& name, int z, bool claim, bool swallow) {
        auto p = std::make_unique<Probe>();
        p->sprite = Sprite::create("box.png");
        scene->addChild(p->sprite, z);
        p->listener = EventListenerTouchOneByOne::create();
        p->listener->setSwallowTouches(swallow);
        // The callbacks and the returned reference point at the Probe itself. It stays in place
        // when `probes` grows, because the vector moves only the unique_ptrs.
        Probe* raw = p.get();
        p->listener->onTouchBegan = [raw, name, claim](Touch*, Event*) {
            raw->heard.push_back(name + " began");
            return claim;
        };
        p->listener->onTouchMoved = [raw, name](Touch*, Event*) { raw->heard.push_back(name + " moved"); };
        p->listener->onTouchEnded = [raw, name](Touch*, Event*) { raw->heard.push_back(name + " ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(p->listener, p->sprite);
        probes.push_back(std::move(p));
        return *raw;
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // Runs a frame after every event, so each phase is fully handled before the next one is
    // queued.
    static void touch(TouchPhase phase, Vec2 at, int id = 0) {
        Director::getInstance()->queueTouch(phase, id, at);
        frame();
    }
    std::vector<std::unique_ptr<Probe>> probes;
};
}  // namespace

TEST_F(InputTest, ANonSwallowingTopListenerAndTheOneBelowBothSeeATouch) {
    Probe& below = addProbe("below", 0, true, false);
    Probe& top = addProbe("top", 20, true, false);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Moved, {2, 2});
    touch(TouchPhase::Ended, {3, 3});
    EXPECT_EQ(top.heard, (std::vector<std::string>{"top began", "top moved", "top ended"}));
    EXPECT_EQ(below.heard, (std::vector<std::string>{"below began", "below moved", "below ended"}));
}

TEST_F(InputTest, ASwallowingClaimHidesTheTouchFromListenersBelow) {
    Probe& below = addProbe("below", 0, true, false);
    Probe& top = addProbe("top", 20, true, true);
    // Highest in order, so it is asked first. It would swallow, but it answers false, and only a
    // claimed touch is swallowed, so the touch goes on to `top`.
    Probe& refuses = addProbe("refuses", 30, false, true);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(refuses.heard, std::vector<std::string>{"refuses began"});  // did not claim: no ended
    EXPECT_EQ(top.heard, (std::vector<std::string>{"top began", "top ended"}));
    EXPECT_TRUE(below.heard.empty());
}

TEST_F(InputTest, GlobalZOrderRanksAboveLocalOrder) {
    Probe& high = addProbe("high", 0, true, true);
    addProbe("local", 50, true, true);
    // Beats the local order of 50, as the other sprite keeps its default global order. Both probes
    // swallow, so if `local` came first, `high` would hear nothing.
    high.sprite->setGlobalZOrder(2);
    touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(high.heard, std::vector<std::string>{"high began"});
}

TEST_F(InputTest, ADisabledDispatcherDeliversNothing) {
    Probe& p = addProbe("p", 0, true, false);
    dispatcher()->setEnabled(false);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Ended, {1, 1});
    Director::getInstance()->queueKey(KeyCode::Back, true);
    frame();
    EXPECT_TRUE(p.heard.empty());
    // Exactly one entry afterwards shows that the touches sent while disabled were dropped, not
    // saved up for later.
    dispatcher()->setEnabled(true);
    touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(p.heard, std::vector<std::string>{"p began"});
}

TEST_F(InputTest, OneFingerAtATimeAndCancelIsDeliveredAsEnded) {
    Probe& p = addProbe("p", 0, true, false);
    touch(TouchPhase::Began, {1, 1}, 0);
    touch(TouchPhase::Began, {9, 9}, 1);  // second finger ignored
    touch(TouchPhase::Moved, {9, 9}, 1);
    touch(TouchPhase::Ended, {9, 9}, 1);
    // Finger 0 still owns the touch after everything finger 1 did. There is no "p moved", because
    // the only move came from finger 1.
    touch(TouchPhase::Cancelled, {2, 2}, 0);
    EXPECT_EQ(p.heard, (std::vector<std::string>{"p began", "p ended"}));
}

TEST_F(InputTest, NoEventReachesTheOutgoingSceneOnceAReplacementIsAsked) {
    Probe& p = addProbe("p", 0, true, false);
    p.listener->onTouchBegan = [&](Touch*, Event*) {
        p.heard.push_back("began");
        Director::getInstance()->replaceScene(Scene::create());
        return true;
    };
    // Both events are queued before one frame runs. The began callback asks for the new scene, so
    // the ended event behind it is dropped although the touch was claimed.
    Director::getInstance()->queueTouch(TouchPhase::Began, 0, {1, 1});
    Director::getInstance()->queueTouch(TouchPhase::Ended, 0, {1, 1});
    frame();
    EXPECT_EQ(p.heard, std::vector<std::string>{"began"});
}

TEST_F(InputTest, ListenersAddedOrRemovedDuringATouchTakeEffectLater) {
    Probe& top = addProbe("top", 20, true, false);
    Probe& below = addProbe("below", 0, true, false);
    top.listener->onTouchBegan = [&](Touch*, Event*) {
        top.heard.push_back("top began");
        // Happens while the touch is being handed out, before `below` has had its turn, so `below`
        // misses this touch already.
        dispatcher()->removeEventListener(below.listener);
        // The size check lets this happen once: the first touch finds 2 probes and adds a third,
        // the second finds 3 and adds none.
        if (probes.size() == 2) addProbe("late", 30, true, false);
        return true;
    };
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Ended, {1, 1});
    EXPECT_TRUE(below.heard.empty());
    // The new probe ranks highest, yet it hears neither the began it was added in nor the ended of
    // that touch, which it never claimed. The next touch is its first.
    EXPECT_TRUE(probes.back()->heard.empty());
    touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(probes.back()->heard, std::vector<std::string>{"late began"});
}

TEST_F(InputTest, ListenersOfRemovedNodesFallSilentAndTouchLocationsConvert) {
    Probe& p = addProbe("p", 0, true, false);
    Vec2 seen;
    p.listener->onTouchBegan = [&](Touch* t, Event* e) {
        seen = e->currentTarget->convertTouchToNodeSpace(t);
        return true;
    };
    p.sprite->setPosition(100, 100);  // 100 x 50 box: bottom-left at (50, 75)
    touch(TouchPhase::Began, {60, 80});
    // Finishes the first touch, as a new began would be ignored while a finger is still down.
    touch(TouchPhase::Ended, {60, 80});
    // Relative to the sprite's bottom-left corner: (60 - 50, 80 - 75).
    EXPECT_EQ(seen, Vec2(10, 5));
    // Keeps the sprite alive through the removal, so the silence below comes from leaving the
    // scene and not from the sprite being destroyed. The release at the end balances it.
    p.sprite->retain();
    p.sprite->removeFromParent();
    // Reset, because the old (10, 5) would otherwise look like a fresh call.
    seen = {};
    touch(TouchPhase::Began, {60, 80});
    EXPECT_EQ(seen, Vec2());
    p.sprite->release();
}

TEST_F(InputTest, KeyReleasedReachesKeyListeners) {
    std::vector<KeyCode> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back(k); };
    // Key listeners are tied to a node as well; here it is the scene itself.
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    Director::getInstance()->queueKey(KeyCode::Back, true);
    frame();
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Back});
}
