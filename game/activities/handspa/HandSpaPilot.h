// A player for level 3, the hand spa, that plays through touches alone.
//
// It looks at the running HandSpaView the way a child looks at the screen
// (which entry pulses, which nails are still long, which creams are left,
// whether the side panel has come in) and answers with touch events: the
// cutter picked up and slid up to a long nail, taps on the cream spots and
// a rub over each, a polish, a ring and their done buttons. It never
// changes game state itself. Tests use it to reach a step, the headless
// autopilot to play the whole level.
#pragma once

#include "game/frame/PilotKit.h"

class HandSpaView;

class HandSpaPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // Cutter, cream, polish, ring; 5 = played to the end.
    int stepCount() const override { return 4; }

    // Plays the running hand spa until step `untilStep` (1..4) is current
    // and its entry is ready to be touched, or, with 5, to the end: the
    // ring's done button pressed, "LevelComplate_3" stored, countViewDone
    // raised and the settings panel open.
    Result play(int untilStep = 5) override;

    static HandSpaView* runningHandSpa() { return runningActivity<HandSpaView>(); }

private:
    bool waitForEntry(int step);
    bool playStep(int step);
    bool cutNails();
    bool cutOneNail();
    bool dabAndRubCream();
    bool chooseFromSidePanel(int step, int item);

    HandSpaView* view_ = nullptr;
};
