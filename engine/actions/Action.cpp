/*
 * Turns summed frame deltas into progress from 0 to 1 for timed actions; a zero duration goes
 * straight to update(1).
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void ActionInterval::setDuration(float d) { duration_ = std::max(0.0f, d); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double t = 1;
    // Within the epsilon of the end t stays exactly 1, matching isDone, so the last step applies
    // the final value.
    if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_) t = std::clamp(elapsed_ / duration_, 0.0, 1.0);
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

}  // namespace engine
