// Actions change a node over time. An action is started on one target by
// Node::runAction and is stepped by the frame delta until it is done.
//
// Interval actions map their elapsed time to t in [0, 1] and call update(t);
// update(1) always applies the exact final value. Composite actions (sequence,
// spawn, repeat) and easings drive their inner actions through update(t), so
// an easing can wrap any timed action.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual void update(float t) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Set once the owning node has stopped or finished the action.
    bool isStopped() const { return stopped_; }
    void markStopped() { stopped_ = true; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = -1;
    bool stopped_ = false;
};

// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    double getDurationExact() const { return duration_; }

protected:
    double duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    // Time past the end, carried into the next cycle of a forever-repeat.
    double getOvershoot() const { return elapsed_ - duration_; }

protected:
    void setDuration(float d);
    double elapsed_ = 0;
};

// Runs once, in the frame it is reached.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        done_ = false;
    }
    void step(float) override { update(1); }
    void update(float) override {
        if (!done_) {
            done_ = true;
            execute();
        }
    }
    bool isDone() const override { return done_; }

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

// Elapsed time counts as complete within this margin of the duration, so
// summed 1/60 s frames end a 1.2 s action on the 72nd frame.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine
