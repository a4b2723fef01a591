/*
 * Plays the fixed plan in kPlan, one choice per step, and stops at the first step that fails. play
 * gets the view, waits for input to open and runs the steps in order. playStep then picks the
 * category, taps the item and waits for the view to report it.
 */
#include "game/activities/dressup/DressUpPilot.h"

#include <algorithm>
#include <string>

#include "game/activities/dressup/DressUp.h"

namespace {
constexpr double kWearTimeout = 3;  // seconds from the tap until the item is worn and input opens
}

bool DressUpPilot::playStep(int step) {
    const Choice& choice = kPlan[static_cast<size_t>(step - 1)];
    // Already worn (an earlier play got this far): a second tap would take it off.
    if (view_->chosenItem(choice.category) == choice.item) return true;
    if (view_->currentCategory != choice.category && !chooseCategory(choice.category)) return false;
    if (!chooseItem(choice.item)) return false;
    // The choice alone is not enough: the next step taps at once, so input must be open again too.
    const bool worn = waitUntil(
        [&] { return view_->chosenItem(choice.category) == choice.item && !view_->isInputLocked(); }, kWearTimeout);
    if (!worn)
        return fail("item " + std::to_string(choice.item) + " of category " + std::to_string(choice.category) +
                    " was not put on");
    if (choice.moment) moment(choice.moment);
    return true;
}

DressUpPilot::Result DressUpPilot::play(int untilStep) {
    view_ = begin<DressUp>();
    if (!view_) return result(0);
    // With untilStep 3, steps 1 and 2 are played; 0 is raised to 1 and plays none; 7 plays all six
    // and then expects the completion.
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    int step = 1;
    bool ok = waitUnlocked();
    if (ok) moment("the side panel is in");
    for (; ok && step < last; ++step) {
        note("dress-up: step " + std::to_string(step));
        ok = playStep(step);
    }
    if (ok && last > stepCount()) {
        moment("level complete");
        ok = expectCompletion(4);
    }
    Result r = result(step);
    r.ok = r.ok && ok;
    return r;
}
