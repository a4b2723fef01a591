/*
 * Spreads one progress value over groups of actions: Sequence, Spawn and Repeat turn the t they
 * get into local progress for the actions they hold, while RepeatForever passes frame time on and
 * restarts its inner action. Finished flags, or a count of completed runs, make sure that a part
 * that has ended is not ended again. Inner actions are retained in init and released on
 * destruction. A callback may stop a composite in the middle of its own update, which clears
 * target_, so the loops check target_ before they go on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

// --- Sequence ----------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> steps) {
    return createAutoreleased<Sequence>(std::move(steps));
}

bool Sequence::init(std::vector<FiniteTimeAction*> steps) {
    double t = 0;
    for (FiniteTimeAction* a : steps) {
        if (!a) continue;  // a failed create() leaves a gap, not a crash
        a->retain();
        const double d = a->getDurationExact();
        // Steps lie end to end on one time line: durations 0.5, 0 and 1 give [0, 0.5], [0.5, 0.5]
        // and [0.5, 1.5], and a total of 1.5.
        steps_.push_back({a, t, t + d});
        t += d;
    }
    duration_ = t;
    return true;
}

Sequence::~Sequence() {
    for (Step& s : steps_) s.action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared so that the sequence can run again inside a repeat. Steps are started in update,
    // when their time comes, so each one starts from the node as the earlier steps left it.
    for (Step& s : steps_) s.started = s.finished = false;
}

void Sequence::stop() {
    // Finished steps were stopped in update and later ones were not started, so at most the
    // current step needs a stop.
    for (Step& s : steps_)
        if (s.started && !s.finished) s.action->stop();
    ActionInterval::stop();
}

// With steps of 0.5 s, 0 s and 1 s, t = 0.4 is time 0.6: the first two steps end in this call and
// the third gets (0.6 - 0.5) / 1 = 0.1.
void Sequence::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    for (Step& s : steps_) {
        if (!target_) return;  // a callback stopped this sequence
        if (s.finished) continue;
        const bool reachedEnd = t == 1.0f || time + kTimeEpsilon >= s.end;
        // An easing can move t backwards or below 0; the next step then waits, while finished
        // steps stay finished.
        if (!reachedEnd && time + kTimeEpsilon < s.start) return;
        if (!s.started) {
            s.started = true;
            s.action->startWithTarget(target_);
        }
        if (reachedEnd) {
            // Set before update(1), because a callback in there may call stop(), which then leaves
            // this step to the getTarget() check below.
            s.finished = true;
            s.action->update(1);
            if (s.action->getTarget()) s.action->stop();
            continue;
        }
        const double d = s.end - s.start;
        s.action->update(static_cast<float>(d > 0 ? (time - s.start) / d : 1.0));
        return;
    }
}

// --- Spawn -------------------------------------------------------------------

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) { return createAutoreleased<Spawn>(std::move(actions)); }

bool Spawn::init(std::vector<FiniteTimeAction*> actions) {
    double d = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        d = std::max(d, a->getDurationExact());
    }
    // Sized after the loop, so that the flags match the actions kept and not the nulls skipped.
    finished_.assign(actions_.size(), false);
    duration_ = d;
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->getDurationExact();
        // An instant action keeps local = 1, so beside a longer part it runs in the first update.
        double local = 1;
        if (d > 0 && duration_ > 0) {
            // A 0.5 s part of a 2 s spawn gets 0.1 * 2 / 0.5 = 0.4 at t = 0.1 and ends at t =
            // 0.25.
            local = static_cast<double>(t) * duration_ / d;
            if (d < duration_) local = std::min(local, 1.0);  // shorter parts end on their own time
        }
        // The longest part ends only at t == 1, since an easing may overshoot to a t above 1 and
        // come back.
        if (t == 1.0f || (d < duration_ && local >= 1.0)) {
            finished_[i] = true;
            a->update(1);
            if (a->getTarget()) a->stop();
        } else {
            a->update(static_cast<float>(local));
        }
    }
}

// --- Repeat ------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, uint32_t times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, uint32_t times) {
    // inner_ stays null here, which is why the destructor checks it.
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    // A count of 0 still gives one run.
    times_ = std::max<uint64_t>(1, times);
    duration_ = action->getDurationExact() * static_cast<double>(times_);
    return true;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    elapsed_ += dt;
    const double inner = inner_->getDurationExact();
    const double total = static_cast<double>(times_);
    // The full count is used at the end, so that rounding in the division cannot leave the last
    // run open, and for an instant inner action, which has no length to divide by. A 0.5 s action
    // repeated 4 times has a total of 2.5 at 1.25 s.
    advanceTo(inner > 0 && elapsed_ + kTimeEpsilon < duration_ ? std::min(total, elapsed_ / inner) : total);
}

void Repeat::update(float t) {
    advanceTo(t >= 1.0f ? static_cast<double>(times_) : static_cast<double>(t) * static_cast<double>(times_));
}

// Takes progress counted in runs: 2.5 ends whichever of the first two runs are still open and puts
// the third at 0.5.
void Repeat::advanceTo(double total) {
    // An instant inner action repeated a huge number of times must not hang
    // the frame; it gets this many runs per frame at most.
    constexpr uint64_t kMaxCyclesPerUpdate = 1u << 16;
    uint64_t cycles = 0;
    while (target_ && completed_ < times_ && total + kTimeEpsilon >= static_cast<double>(completed_ + 1)) {
        inner_->update(1);
        // If a callback in update(1) stopped this repeat, the inner action was stopped with it;
        // its target is then null, and the target_ check below prevents a restart.
        if (inner_->getTarget()) inner_->stop();
        ++completed_;
        if (completed_ < times_ && target_) inner_->startWithTarget(target_);
        if (++cycles >= kMaxCyclesPerUpdate) return;
    }
    if (target_ && completed_ < times_) inner_->update(static_cast<float>(total - static_cast<double>(completed_)));
}

// --- RepeatForever -----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Carry the time past the end of a cycle into the next one, so that a
    // delay at the start of the repeated sequence is waited every cycle and
    // the rhythm does not drift.
    for (int guard = 0; target_ && inner_->isDone() && guard < 8; ++guard) {
        // An action counts as done up to kTimeEpsilon early, so the overshoot can be slightly
        // negative. A 0.5 s cycle that reached 0.6 s carries 0.1 s over.
        const double overshoot = std::max(0.0, inner_->getOvershoot());
        inner_->stop();
        inner_->startWithTarget(target_);
        // Without a duration the inner action would be done again at once, so it gets one run per
        // step.
        if (inner_->getDurationExact() <= 0) break;
        inner_->step(static_cast<float>(overshoot));
    }
}

}  // namespace engine
