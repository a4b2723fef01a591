// A player for level 5, the make-up, that plays through touches alone: for
// each category in turn it taps the category in the strip (dragging the
// strip when the button is out of its window), waits for the side panel,
// taps an item in the list and waits until the make-up shows on the face.
// It reads the scene (what is applied, whether a wipe runs, the lock) but
// never changes game state. Tests use it to reach a category, the headless
// autopilot to play the whole level.
#pragma once

#include "game/frame/PilotKit.h"

class MakeUpView;

class MakeUpPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // The item the pilot applies in category k (1..5).
    static int itemFor(int k) { return 2 * k; }

    // One step per category; 6 = played to the end.
    int stepCount() const override { return 5; }

    // Applies categories 1 .. untilStep - 1 in order, each with itemFor(k),
    // and stops with the input free, category untilStep not yet chosen; with
    // 6, applies all five and checks the completion ("LevelComplate_5",
    // countViewDone, the settings panel open).
    Result play(int untilStep = 6) override;

    // The running make-up, or null.
    static MakeUpView* runningMakeUp() { return runningActivity<MakeUpView>(); }

private:
    bool applyCategory(int k);

    MakeUpView* view_ = nullptr;
};
