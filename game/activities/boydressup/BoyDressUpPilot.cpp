/*
 * Plays the level by tapping through kPlan: play waits for the scene to unlock, then runs playStep
 * once per step and stops at the first failure. Each step waits until its item shows on the boy
 * and input is open, so the next tap can register.
 */
#include "game/activities/boydressup/BoyDressUpPilot.h"

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/boydressup/BoyDressUp.h"

namespace {
constexpr double kLandTimeout = 3;  // seconds from the tap until the copy has landed and input opens
}

bool BoyDressUpPilot::playStep(int step) {
    const Choice& choice = kPlan[static_cast<size_t>(step - 1)];
    // Already worn (an earlier play got this far): a second tap would take it off.
    if (view_->chosenItem(choice.category) == choice.item) return true;
    if (view_->currentCategory != choice.category && !chooseCategory(choice.category)) return false;
    if (!chooseItem(choice.item)) return false;
    if (step == stepCount()) moment("the last item flies: the level is complete before it lands");
    const std::string picture =
        "BoyDP_UseItems_" + std::to_string(choice.category) + "_" + std::to_string(choice.item) + ".png";
    // arrive changes the texture of this same sprite, so the picture's name shows that the copy
    // has landed: step 4 waits for BoyDP_UseItems_4_6.png. A null sprite runs into the timeout.
    engine::Sprite* worn = view_->boyItem(choice.category);
    const bool landed = waitUntil(
        [&] { return worn && worn->getTextureName() == picture && worn->isVisible() && !view_->isInputLocked(); },
        kLandTimeout);
    if (!landed)
        return fail("item " + std::to_string(choice.item) + " of category " + std::to_string(choice.category) +
                    " did not land on the boy");
    if (choice.moment) moment(choice.moment);
    return true;
}

BoyDressUpPilot::Result BoyDressUpPilot::play(int untilStep) {
    view_ = begin<BoyDressUp>();
    if (!view_) return result(0);
    // Here 4 plays steps 1 to 3, 0 plays none, and 9 becomes 7, the whole plan plus the completion
    // check.
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    int step = 1;
    bool ok = waitUnlocked();
    if (ok) moment("the boy and the side panel are in");
    for (; ok && step < last; ++step) {
        note("boy dress-up: step " + std::to_string(step));
        ok = playStep(step);
    }
    if (ok && last > stepCount()) {
        moment("level complete");
        ok = expectCompletion(11);
    }
    Result r = result(step);
    // A failed step has to fail the run even if result reports success.
    r.ok = r.ok && ok;
    return r;
}
