// A player for level 4, the girl's dress-up, that plays through touches
// alone: it taps a category button, then an item in the list (dragging the
// list when the item is out of its window), and waits until the girl wears
// it. It puts on the dress first, so that the top that follows shows the
// garment rules (the dress goes, bottom 1 comes in). Tests use it to reach
// a step; the headless autopilot plays the whole level with it.
#pragma once

#include <array>

#include "game/frame/PilotKit.h"

class DressUp;

class DressUpPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // One choice per category; 7 = played to the end.
    int stepCount() const override { return 6; }

    // Plays until step `untilStep` (1..6) is next: the choices of the steps
    // before it made and the scene unlocked; with 7, to the end:
    // "LevelComplate_4" stored, countViewDone raised, the settings panel open.
    Result play(int untilStep = 7) override;

    // The category and item of step s at [s - 1].
    struct Choice {
        int category;
        int item;
        const char* moment;
    };
    static constexpr std::array<Choice, 6> kPlan{{
        {3, 6, "a dress"},
        {1, 7, "a top over the dress: bottom 1 comes in"},
        {2, 8, "a new bottom"},
        {4, 9, nullptr},
        {5, 3, nullptr},  // out of the list's window: the list is dragged
        {6, 10, nullptr},
    }};

    static DressUp* runningDressUp() { return runningActivity<DressUp>(); }

private:
    bool playStep(int step);

    DressUp* view_ = nullptr;
};
