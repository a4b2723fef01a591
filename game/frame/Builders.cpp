/*
 * Creates sprites and particles, attaches them to the scene graph and starts their animations, so
 * callers get back nodes that are already placed. The temporary copies follow one pattern:
 * animate, run the caller's callback, then remove themselves, so a callback still finds the copy
 * in its parent. The hints start hidden with their loops already running, so showing one takes
 * only a visibility change.
 */
#include "game/frame/Builders.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "game/core/NodeStates.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"

namespace frame {

using namespace engine;

namespace {
constexpr float kTapHintFrameSeconds = 0.5f;
}

std::string nodeName(const std::string& stem, int k) { return stem + std::to_string(k); }

// Without a parent this needs the activity's content layer, which is null until init has made it.
Sprite* addSprite(const ActivityLayer& activity, const std::string& picture, Vec2 position, int z,
                  const std::string& name, Node* parent) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(position);
    s->setName(name);
    (parent ? parent : activity.contentLayer)->addChild(s, z);
    return s;
}

ParticleSystem* carryParticle(Node* tool, const std::string& file, Vec2 position, int z) {
    ParticleSystem* p = ParticleSystem::create(file);
    p->setScale(commonParticleScale());
    p->setPosition(position);
    p->resetSystem();
    tool->addChild(p, z);
    return p;
}

// An `old` without a parent gives null, and `done` is then not called. Otherwise `old` must stay
// alive until the copy's fade ends, because the callback uses it through a plain pointer.
Sprite* crossFade(Sprite* old, const std::string& picture, const CrossFade& how, std::function<void()> done) {
    Node* parent = old->getParent();
    if (!parent) return nullptr;
    Sprite* copy = Sprite::create(picture);
    // NaN compares unequal even to itself, hence isnan. Only x is tested, so a NaN x discards the
    // given y as well.
    copy->setPosition(std::isnan(how.position.x) ? old->getPosition() : how.position);
    copy->setAnchorPoint(old->getAnchorPoint());
    copy->setOpacity(0);
    parent->addChild(copy, how.z == std::numeric_limits<int>::min() ? old->getLocalZOrder() : how.z);
    // The delay keeps the old picture up while the copy appears. With the defaults the copy is at
    // about 170 of 255 after 0.2 s, when the old sprite starts to fade.
    old->runAction(Sequence::create(DelayTime::create(how.oldDelay), FadeTo::create(how.oldFade, 0)));
    copy->runAction(Sequence::create(FadeTo::create(how.newFade, 255),
                                     CallFunc::create([old, picture, how, done = std::move(done)] {
                                         // The old sprite's fade may still be running: by default
                                         // it lasts until 0.4 s, while this runs at 0.3 s. Left
                                         // alone, it would pull the opacity set below back down to
                                         // 0.
                                         old->stopAllActions();
                                         if (how.oldTakesPicture) {
                                             old->setOpacity(kReadyOpacity);
                                             old->setTexture(picture);
                                         }
                                         if (done) done();
                                     }),
                                     RemoveSelf::create()));
    return copy;
}

void flyTo(Node* node, Vec2 to, float seconds, std::function<void()> arrived, float endScale, bool removeAfter) {
    FiniteTimeAction* move = MoveTo::create(seconds, to);
    // Move and scale run side by side for the same time, so `arrived` fires when both are done.
    if (!std::isnan(endScale)) move = Spawn::create(move, ScaleTo::create(seconds, endScale));
    std::vector<FiniteTimeAction*> steps{move, CallFunc::create([arrived = std::move(arrived)] {
                                             if (arrived) arrived();
                                         })};
    // Added last, so `arrived` can still use the node before it leaves its parent.
    if (removeAfter) steps.push_back(RemoveSelf::create());
    node->runAction(Sequence::create(steps));
}

Sprite* flyCopy(Node* parent, const std::string& picture, Vec2 from, Vec2 to, const FlyCopy& how,
                std::function<void()> arrived) {
    Sprite* copy = Sprite::create(picture);
    copy->setPosition(from);
    copy->setScale(how.startScale);
    parent->addChild(copy, how.z);
    // A NaN endScale passes through to flyTo, and the copy then keeps its startScale.
    flyTo(copy, to, how.seconds, std::move(arrived), how.endScale, true);
    return copy;
}

Sprite* addTapHint(const ActivityLayer& activity, Vec2 position, int z, const std::string& name) {
    Sprite* hint = addSprite(activity, "head_click1.png", position, z, name);
    hint->setVisible(false);
    hint->runAction(
        RepeatForever::create(Animate::create({"head_click1.png", "head_click2.png"}, kTapHintFrameSeconds)));
    return hint;
}

Sprite* addIndicator(const ActivityLayer& activity, const std::string& picture, Vec2 position, int z,
                     const std::string& name, float low, float high, float seconds) {
    Sprite* ind = addSprite(activity, picture, position, z, name);
    ind->setVisible(false);
    // The new sprite starts at scale 1, so the first leg shrinks it from 1 to `low`; after that it
    // swings between `low` and `high`.
    ind->runAction(scaleBreathForever(low, high, seconds));
    return ind;
}

}  // namespace frame
