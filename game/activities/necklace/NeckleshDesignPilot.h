// A player for level 9, the necklace design, through touches alone: it
// picks a chain shape in the pop-up and taps done, wipes the dirt with the
// towel and welds the crack with the torch (dragged from their buttons and
// rubbed to and fro over their targets), then chooses a big stone, small
// stones and a chain colour (scrolling the row when needed). It reads the
// scene but never sets game state. Tests use it to reach a category, the
// headless autopilot to play the level.
#pragma once

#include "game/frame/PilotKit.h"

class NeckleshDesign;

class NeckleshDesignPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // One step per category; 6 = played to the end. The pop-up comes
    // before step 1.
    int stepCount() const override { return 5; }

    // Closes the pop-up with shape(), plays categories 1..untilStep - 1
    // and waits until category `untilStep` takes its first touch; with 6,
    // waits for the completion: "LevelComplate_9" stored, countViewDone
    // raised and the settings panel open.
    Result play(int untilStep = 6) override;

    // The chain shape the player picks in the pop-up (4 unless set).
    int shape() const { return shape_; }
    void setShape(int shape) { shape_ = shape; }
    // The item the player picks in category 3..5.
    static int itemFor(int category);

    static NeckleshDesign* runningNecklace() { return runningActivity<NeckleshDesign>(); }

private:
    bool choosePopupShape();
    bool useTool(int category);
    bool chooseDesign(int category);
    bool waitForCategory(int category);

    NeckleshDesign* view_ = nullptr;
    int shape_ = 4;
};
