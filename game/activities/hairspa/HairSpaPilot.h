// A player for level 2, the hair spa, that plays through touches alone.
//
// It looks at the running HairSpaView the way a child looks at the screen
// (which tray entry pulses, where the spots, bubbles and drops are, which
// list is showing) and answers with touch events. It never changes game
// state itself. Tests use it to reach a step, the headless autopilot to play
// the whole level. The finger, the waits and the end check come from the
// pilot kit (game/frame/PilotKit.h).
#pragma once

#include <vector>

#include "game/frame/PilotKit.h"

class HairSpaView;

class HairSpaPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // What the player picks in steps 5 and 6: each style in turn (the last
    // one stays), each colour in turn, each rubbed in fully, and, when not 0,
    // one more colour chosen after the last colouring and never applied.
    struct Choices {
        std::vector<int> styles{3};
        std::vector<int> colors{5};
        int colorAfterLast = 0;
    };
    void setChoices(Choices choices) { choices_ = std::move(choices); }

    // Shampoo, shower, towel, dryer, comb, colour; 7 = played to the end.
    int stepCount() const override { return 6; }

    // Plays the running hair spa until step `untilStep` (1..6) is current and
    // its tray entry is ready to be picked up, or, with 7, to the end: the
    // done sign pressed after the colouring, "LevelComplate_2" stored,
    // countViewDone raised and the settings panel open.
    Result play(int untilStep = 7) override;

    static HairSpaView* runningHairSpa() { return runningActivity<HairSpaView>(); }

    // The finger point that puts step `step`'s footprint centre on `target`
    // (content points): the rub hand's in step 1, the shower's, the towel's,
    // the dryer's from the right of the centre line, none in step 5, the
    // colour bottle's in step 6.
    static engine::Vec2 fingerFor(int step, engine::Vec2 target);
    // The finger point that puts the shampoo bottle's centre on `target`.
    static engine::Vec2 bottleFingerFor(engine::Vec2 target);

private:
    bool waitForTool(int step);
    bool pickUpEntry(int step);
    bool playStep(int step);
    bool shampoo();
    bool pourOnce();
    bool rubFoam();
    bool rinse();
    bool wipeDrops();
    bool blowDry();
    bool style();
    bool color();
    bool colorOnce(int color);
    bool openList(int step);
    bool waitForDoneSign();
    bool pressDoneSign();

    HairSpaView* spa_ = nullptr;
    Choices choices_;
};
