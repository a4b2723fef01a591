/*
 * Wraps an interval action and bends its progress through a curve. The wrapper counts the time
 * itself, using the inner duration, and drives the inner action through update, not step.
 */
#include "engine/actions/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace easing {

float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    // Mirrors backIn: the result equals 1 - backIn(1 - t), so the overshoot comes at the end.
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

// The power alone would give about 0.001 at t = 0, so the start is pinned to 0.
float exponentialIn(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1)); }

float exponentialOut(float t) { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10.0f * t); }

float elasticOut(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter period of shift makes the sine -1 at t = 0, so the curve rises from 0.
    const float s = period / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period) + 1;
}

}  // namespace easing

bool EaseAction::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    inner_->retain();
    duration_ = inner->getDurationExact();
    return true;
}

EaseAction::~EaseAction() {
    if (inner_) inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// The end skips the curve, because Sequence and Spawn compare t with exactly 1 to finish.
void EaseAction::update(float t) { inner_->update(t >= 1.0f ? 1.0f : ease(t)); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticOut>(inner, period);
}

}  // namespace engine
