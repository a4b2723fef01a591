// A player for level 7, the gift box, through touches alone: it opens the
// ten categories in turn (dragging the category strip when the next one
// lies outside its window), picks one item in each (dragging the item row
// when needed), and waits for each picture's entrance to end. It reads the
// scene but never sets game state. Tests use it to reach a category, the
// headless autopilot to play the level.
#pragma once

#include "game/frame/PilotKit.h"

class GiftBoxView;

class GiftBoxPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // One step per category; 11 = played to the end.
    int stepCount() const override { return 10; }

    // Plays categories 1..untilStep - 1 (one item each, every entrance to
    // its end) and waits until category `untilStep` can be chosen; with 11,
    // waits for the completion: "LevelComplate_7" stored, countViewDone
    // raised and the settings panel open.
    Result play(int untilStep = 11) override;

    // The item the player picks in category k (1..10).
    static int itemFor(int category);

    static GiftBoxView* runningGiftBox() { return runningActivity<GiftBoxView>(); }

private:
    bool decorate(int category);

    GiftBoxView* view_ = nullptr;
};
