// A player for level 8, the flower decoration, through touches alone: it
// opens each category in turn on its main thumb, scrolls the item row when
// the item it wants lies outside the row's window, taps the item and waits
// until the table shows it. It reads the scene (opacities, pictures) but
// never sets game state. Tests use it to reach a category, the headless
// autopilot to play the level.
#pragma once

#include "game/frame/PilotKit.h"

class FlowerDecoView;

class FlowerDecoPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // One step per category; 6 = played to the end.
    int stepCount() const override { return 5; }

    // Plays categories 1..untilStep - 1 (one item each) and waits until
    // category `untilStep` can be chosen and its items tapped; with 6, waits
    // for the completion: "LevelComplate_8" stored, countViewDone raised and
    // the settings panel open.
    Result play(int untilStep = 6) override;

    // The item the player picks in category k (1..5).
    static int itemFor(int category);

    static FlowerDecoView* runningFlowerDeco() { return runningActivity<FlowerDecoView>(); }

private:
    bool decorate(int category);

    FlowerDecoView* view_ = nullptr;
};
