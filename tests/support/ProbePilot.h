// A pilot with no play of its own: it opens the kit's steps (choosing,
// touches, waits, the completion check) to tests that drive them one by one.
#pragma once

#include "game/frame/PilotKit.h"

namespace pmtest {

class ProbePilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;
    int stepCount() const override { return 1; }
    Result play(int) override { return result(0); }

    using ActivityPilot::begin;
    using ActivityPilot::chooseCategory;
    using ActivityPilot::chooseItem;
    using ActivityPilot::expectCompletion;
    using ActivityPilot::failure;
    using ActivityPilot::fingerDown;
    using ActivityPilot::lift;
    using ActivityPilot::result;
    using ActivityPilot::rubUntil;
    using ActivityPilot::waitUntil;
};

}  // namespace pmtest
