// Easings: wrap any timed action (a spawn or sequence included) and reshape
// its progress curve.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

namespace easing {
inline constexpr float kBackOvershoot = 1.70158f;
float backIn(float t);
float backOut(float t);
float exponentialIn(float t);   // exactly 0 at t = 0
// The exact 1 matters to composites: Spawn ends its longest part only when t == 1.0f.
float exponentialOut(float t);  // exactly 1 at t = 1
float elasticOut(float t, float period);
}  // namespace easing

// Subclasses supply just the curve; starting, stopping and ownership are handled here. Being an
// ActionInterval itself, an easing can be a step of a sequence or the inner action of another
// easing. An instant action has to be put in a sequence or spawn first, since create() takes an
// ActionInterval.
class EaseAction : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Returned without a retain, so a caller that keeps the pointer needs its own.
    ActionInterval* getInner() const { return inner_; }

protected:
    // Back and elastic curves leave [0, 1] on the way, so inner actions must accept such values in
    // update.
    virtual float ease(float t) const = 0;
    ActionInterval* inner_ = nullptr;
};

class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(ActionInterval* inner) { return createAutoreleased<EaseBackIn>(inner); }

protected:
    float ease(float t) const override { return easing::backIn(t); }
};

class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* inner) { return createAutoreleased<EaseBackOut>(inner); }

protected:
    float ease(float t) const override { return easing::backOut(t); }
};

class EaseExponentialIn : public EaseAction {
public:
    static EaseExponentialIn* create(ActionInterval* inner) { return createAutoreleased<EaseExponentialIn>(inner); }

protected:
    float ease(float t) const override { return easing::exponentialIn(t); }
};

class EaseExponentialOut : public EaseAction {
public:
    static EaseExponentialOut* create(ActionInterval* inner) { return createAutoreleased<EaseExponentialOut>(inner); }

protected:
    float ease(float t) const override { return easing::exponentialOut(t); }
};

class EaseElasticOut : public EaseAction {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period) {
        // Zero, negative and NaN periods all fail the comparison and become 0.3.
        period_ = period > 0 ? period : 0.3f;
        return EaseAction::init(inner);
    }

protected:
    float ease(float t) const override { return easing::elasticOut(t, period_); }

private:
    float period_ = 0.3f;
};

}  // namespace engine
