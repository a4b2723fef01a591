// A player for level 10, the cake decoration, that plays through touches
// alone: it picks a cake, paints two colours on it (the second over the
// first, so the painted cake is flattened and saved once), adds a
// decoration, a topping and a plate (which completes the level), taps the
// done button and takes a few bites. Tests use it to reach a step; the
// headless autopilot plays the whole level with it.
#pragma once

#include <array>

#include "engine/base/Types.h"
#include "game/frame/PilotKit.h"

class CakeDecoration;

class CakeDecorationPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // Six choices, then the eating; 8 = played to the end.
    int stepCount() const override { return 7; }

    // Plays until step `untilStep` (1..7) is next: the steps before it done
    // and the scene unlocked; with 8, to the end: "LevelComplate_10"
    // stored, countViewDone raised, the settings panel open, the cake
    // flattened for eating and bitten kBites times.
    Result play(int untilStep = 8) override;

    struct Choice {
        int category;
        int item;
        bool paints;  // strokes across the cake after the choice
        const char* moment;
    };
    // Step s at [s - 1]; step 7 is the done button and the bites.
    static constexpr std::array<Choice, 6> kPlan{{
        {1, 3, false, "cake 3 chosen"},
        {2, 2, true, "the first colour painted on"},
        {2, 6, true, "a second colour over the first"},
        {3, 4, false, nullptr},
        {4, 2, false, "the topping has landed"},
        {5, 5, false, "the plate has landed: level complete, done button"},
    }};
    static constexpr int kBites = 4;

    static CakeDecoration* runningCake() { return runningActivity<CakeDecoration>(); }

private:
    bool playStep(int step);
    bool paintStrokes(int step);
    bool eat();

    CakeDecoration* view_ = nullptr;
};
