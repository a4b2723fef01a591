// A player for level 1, the face spa, that plays through touches alone.
//
// It looks at the running SpaView the way a child looks at the screen
// (which entry pulses, where the bubbles, drops and pimples are, what is
// still there) and answers with touch events: began on the current entry,
// moves that put the tool's footprint over what is left, ended. It never
// changes game state itself. Tests use it to reach a step, the headless
// autopilot to play the whole level. The finger, the waits and the end
// check come from the pilot kit (game/frame/PilotKit.h).
#pragma once

#include "game/frame/PilotKit.h"

class SpaView;

class SpaPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // Ten treatments; 11 = played to the end.
    int stepCount() const override { return 10; }

    // Plays the running face spa until step `untilStep` is current and its
    // tool is ready to be picked up (1..10), or, with 11, to the end: the
    // strip peeled, "LevelComplate_1" stored, countViewDone raised and the
    // settings panel open.
    Result play(int untilStep = 11) override;

    // The running face spa, or null.
    static SpaView* runningSpa() { return runningActivity<SpaView>(); }

private:
    bool waitForTool(int step);
    bool playStep(int step);
    bool rubTargets(int step, const char* stem, int count, bool (*done)(const engine::Node*), int maxMoves);
    bool paintMask();
    bool rinseMask();
    bool placeCucumbers();
    bool popPimples();
    bool applyAndPeelStrip();
    bool pickUp(int step);
    engine::Vec2 fingerFor(int step, engine::Vec2 target) const;

    SpaView* spa_ = nullptr;
};
