// A player for level 11, the boy's dress-up, that plays through touches
// alone: it taps a category button, then an item in the list (dragging the
// list when the item is out of its window), and waits until the flying
// copy has landed on the boy. The last choice completes the level while
// its copy is still in the air; the pilot marks that moment. Tests use it
// to reach a step; the headless autopilot plays the whole level with it.
#pragma once

#include <array>

#include "game/frame/PilotKit.h"

class BoyDressUp;

class BoyDressUpPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // One choice per category; 7 = played to the end.
    int stepCount() const override { return 6; }

    // Plays until step `untilStep` (1..6) is next: the choices of the steps
    // before it landed and the scene unlocked; with 7, to the end:
    // "LevelComplate_11" stored, countViewDone raised, the settings panel open.
    Result play(int untilStep = 7) override;

    struct Choice {
        int category;
        int item;
        const char* moment;
    };
    // Step s at [s - 1].
    static constexpr std::array<Choice, 6> kPlan{{
        {1, 7, nullptr},
        {2, 8, "a shirt has landed"},
        {3, 9, nullptr},
        {4, 6, "a jacket over the shirt"},
        {5, 2, nullptr},  // out of the list's window: the list is dragged
        {6, 10, nullptr},
    }};

    static BoyDressUp* runningBoyDressUp() { return runningActivity<BoyDressUp>(); }

private:
    bool playStep(int step);

    BoyDressUp* view_ = nullptr;
};
