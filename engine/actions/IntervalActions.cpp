/*
 * Turns progress t into node properties. For most actions init stores the duration and the goal,
 * startWithTarget reads the node's current value, and update blends between the two. Relative
 * variants work out their end value only at the start, because it depends on where the node is
 * then. Moves and jumps share one update that keeps changes made by others, while the scale,
 * rotation, opacity and colour actions write absolute values. Updates do nothing without a target.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- moves and jumps ---------------------------------------------------------

MoveBy* MoveBy::create(float d, Vec2 delta) { return createAutoreleased<MoveBy>(d, delta); }
bool MoveBy::init(float d, Vec2 delta) {
    setDuration(d);
    delta_ = delta;
    return true;
}

// start_ and previous_ begin equal to the node's position, so the first update sees no outside
// change. Clearing drift_ lets the same action run again without carrying over an old offset.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    drift_ = {};
}

Vec2 MoveBy::positionAt(float t) const { return start_ + delta_ * t; }

// Whatever moved the node since the last step is added to drift_ and kept. With start x 0 and
// delta 100, update(0.5) sets 50; if another action then moves the node to 60, update(0.75) finds
// a drift of 10 and sets 75 + 10 = 85.
void MoveBy::update(float t) {
    if (!target_) return;
    drift_ += target_->getPosition() - previous_;
    const Vec2 p = positionAt(t) + drift_;
    target_->setPosition(p);
    // Must hold the value just written, drift included, or the next step would count this action's
    // own movement as foreign.
    previous_ = p;
}

MoveTo* MoveTo::create(float d, Vec2 pos) { return createAutoreleased<MoveTo>(d, pos); }
// The zero delta is a placeholder; the real one is known only once startWithTarget has read the
// start position.
bool MoveTo::init(float d, Vec2 pos) {
    MoveBy::init(d, {});
    end_ = pos;
    return true;
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}
// Returns end_ itself at the end, since start plus difference can miss it by a rounding error.
// Drift is still added afterwards by update.
Vec2 MoveTo::positionAt(float t) const { return t == 1.0f ? end_ : start_ + delta_ * t; }

JumpBy* JumpBy::create(float d, Vec2 delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(d, delta, height, jumps);
}
bool JumpBy::init(float d, Vec2 delta, float height, int jumps) {
    MoveBy::init(d, delta);
    height_ = height;
    // With zero jumps the fraction in positionAt would stay 0 and the path would be flat.
    jumps_ = std::max(1, jumps);
    return true;
}
// Each jump is a parabola, 4 * f * (1 - f), which peaks at 1 when f is 0.5. With 2 jumps and
// height 50, t = 0.25 gives f = 0.5 and a lift of 50, while t = 0.5 gives f = 0 and a touch on the
// ground line.
Vec2 JumpBy::positionAt(float t) const {
    if (t == 1.0f) return start_ + delta_;
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4 * frac * (1 - frac);
    return {start_.x + delta_.x * t, start_.y + delta_.y * t + lift};
}

JumpTo* JumpTo::create(float d, Vec2 pos, float height, int jumps) {
    return createAutoreleased<JumpTo>(d, pos, height, jumps);
}
bool JumpTo::init(float d, Vec2 pos, float height, int jumps) {
    JumpBy::init(d, {}, height, jumps);
    end_ = pos;
    return true;
}
// The base call has to come first, because it fills start_, from which the delta is taken.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// --- scale and rotation ------------------------------------------------------

ScaleTo* ScaleTo::create(float d, float sx, float sy) { return createAutoreleased<ScaleTo>(d, sx, sy); }
bool ScaleTo::init(float d, float sx, float sy) {
    setDuration(d);
    endX_ = sx;
    endY_ = sy;
    return true;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
// Writes absolute scales, so a scale set by anyone else during the run is overwritten at the next
// step. The last step uses the stored end values to avoid rounding error.
void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

// Built by hand because the inherited init takes end scales, whereas factors go through initBy.
// Returns null when allocation fails.
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    ScaleBy* a = new (std::nothrow) ScaleBy();
    if (!a) return nullptr;
    a->initBy(d, sx, sy);
    a->autorelease();
    return a;
}
bool ScaleBy::initBy(float d, float sx, float sy) {
    setDuration(d);
    factorX_ = sx;
    factorY_ = sy;
    return true;
}
// Multiplies the scale found at the start: 0.5 with factor 2 ends at 1, and running the action
// again from there ends at 2.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float d, float deg) { return createAutoreleased<RotateTo>(d, deg); }
bool RotateTo::init(float d, float deg) {
    setDuration(d);
    end_ = deg;
    return true;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
// Blends the plain numbers and does not look for the shorter way round: from 350 to 10 degrees it
// turns back through 340.
void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

RotateBy* RotateBy::create(float d, float deg) {
    RotateBy* a = new (std::nothrow) RotateBy();
    if (!a) return nullptr;
    // The end angle 0 is a placeholder that startWithTarget replaces with start plus delta.
    a->RotateTo::init(d, 0);
    a->delta_ = deg;
    a->autorelease();
    return a;
}
// The sum is not wrapped: a start of 350 and a delta of 20 give an end of 370, so the turn keeps
// its direction and full size.
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    end_ = start_ + delta_;
}

// --- opacity and colour ------------------------------------------------------

FadeTo* FadeTo::create(float d, int opacity) { return createAutoreleased<FadeTo>(d, opacity); }
bool FadeTo::init(float d, int opacity) {
    setDuration(d);
    end_ = std::clamp(opacity, 0, 255);
    return true;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!target_) return;
    const float v = static_cast<float>(start_) + static_cast<float>(end_ - start_) * t;
    target_->setOpacity(t == 1.0f ? end_ : static_cast<int>(std::lround(v)));
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return createAutoreleased<TintTo>(d, Color3B(r, g, b));
}
bool TintTo::init(float d, Color3B to) {
    setDuration(d);
    end_ = to;
    return true;
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    // Works in float so that a falling channel does not go wrong in unsigned arithmetic. The clamp
    // matters when t leaves 0..1, as an easing may cause: 200 to 255 at t = 1.1 gives about 260,
    // which is held at 255 instead of wrapping in the cast.
    auto mix = [t](uint8_t a, uint8_t b) {
        const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

// --- delay and frame animation -----------------------------------------------

DelayTime* DelayTime::create(float d) { return createAutoreleased<DelayTime>(d); }
bool DelayTime::init(float d) {
    setDuration(d);
    return true;
}

Animate* Animate::create(std::vector<std::string> frames, float delay, unsigned loops) {
    return createAutoreleased<Animate>(std::move(frames), delay, loops);
}
bool Animate::init(std::vector<std::string> frames, float delay, unsigned loops) {
    frames_ = std::move(frames);
    loops_ = std::max(1u, loops);
    // Uses the member because the parameter has just been moved from. Four frames at 0.1 seconds,
    // looped twice, last 0.8 seconds; an empty list lasts 0.
    setDuration(delay * static_cast<float>(frames_.size()) * static_cast<float>(loops_));
    return true;
}
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index is -1, so the first update always sets a picture, even on a rerun.
    shown_ = -1;
}
// Counts frames across all loops and takes the remainder to pick the picture. With 4 frames and 2
// loops, t = 0.6 gives floor(4.8) = 4, which is frame 0 again; t = 1 gives 8, clamped to 7, so the
// last frame stays. A target that is not a Sprite is left alone.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames_.empty()) return;
    const long total = static_cast<long>(frames_.size() * loops_);
    const long index = std::clamp(static_cast<long>(std::floor(t * static_cast<float>(total))), 0L, total - 1);
    // Sets the texture only when the step changes, not on each update.
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(frames_[static_cast<size_t>(index) % frames_.size()]);
}

}  // namespace engine
