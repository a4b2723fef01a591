/*
 * Plays the make-up level category by category. play starts the view and calls applyCategory in
 * order, which selects a category, taps its item and waits until the result shows on the face. The
 * first failure stops the run, and a run through the last category also waits for completion.
 */
#include "game/activities/makeup/MakeUpPilot.h"

#include <algorithm>
#include <string>

#include "game/activities/makeup/MakeUpView.h"

namespace {
constexpr double kApplyTimeout = 4;  // seconds from the item's tap until it shows on the face
}  // namespace

bool MakeUpPilot::applyCategory(int k) {
    const std::string which = "category " + std::to_string(k);
    if (!chooseCategory(k)) return false;
    if (!waitUntil([&] { return view_->currentCategory == k; }, 1)) return fail(which + " was not selected");
    if (!chooseItem(itemFor(k))) return false;
    // The four conditions must hold at the same moment: a picture that is applied while the wipe
    // node still exists or input is locked does not count yet.
    const bool shown = waitUntil(
        [&] {
            return view_->isApplied(k) && view_->facePicture(k)->isVisible() &&
                   !view_->contentLayer->getChildByName("wipe") && !view_->isInputLocked();
        },
        kApplyTimeout);
    return shown || fail(which + " did not show on the face");
}

MakeUpPilot::Result MakeUpPilot::play(int untilStep) {
    view_ = begin<MakeUpView>();
    if (!view_) {
        Result none;
        none.failure = "no make-up is running";
        return none;
    }
    // Keeps the target between 1 and one past the last category. With 1 the loop plays nothing and
    // the run just waits for input to unlock.
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    bool ok = true;
    int step = 1;
    for (; ok && step < last; ++step) {
        note("make-up: category " + std::to_string(step));
        ok = applyCategory(step);
        if (ok) moment("category " + std::to_string(step) + " applied");
    }
    if (ok && last > stepCount()) {
        moment("level complete");
        ok = expectCompletion(5);
    } else if (ok) {
        ok = waitUnlocked();
    }
    // The loop raises step even after a failure, hence the minus 1: if category 3 fails, step is 4
    // and the result names 3.
    Result r = result(ok ? last : step - 1);
    r.ok = r.ok && ok;
    return r;
}
