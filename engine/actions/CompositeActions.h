// Sequence, spawn, repeat and repeat-forever.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its steps one after another. Time left over at the end of a step is
// carried into the next, and instant steps run in the same frame as the end
// of the step before them.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> steps);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(std::vector<FiniteTimeAction*> steps);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    struct Step {
        FiniteTimeAction* action;
        double start, end;
        bool started = false, finished = false;
    };
    std::vector<Step> steps_;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(std::vector<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times (up to 4294967295).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, uint32_t times);
    bool init(FiniteTimeAction* action, uint32_t times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Steps by elapsed time directly, so that a count of 4294967295 keeps its
    // precision over a long game.
    void step(float dt) override;
    void update(float t) override;

private:
    void advanceTo(double cycles);
    FiniteTimeAction* inner_ = nullptr;
    uint64_t times_ = 1;
    uint64_t completed_ = 0;
};

// Runs an interval action again and again; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
