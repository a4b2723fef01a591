// A player for level 12, the photo shoot, that plays through touches
// alone: it opens the backgrounds, chooses one (dragging the row when it
// lies out of the row's window), presses the camera, waits for the photo
// to slide in, shakes the frame with small moves until the photo has
// developed, and closes it. Tests use it to reach a step; the headless
// autopilot plays the whole level with it.
#pragma once

#include "game/frame/PilotKit.h"

class PhotoShootView;

class PhotoShootPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    enum Step { OpenBackgrounds = 1, ChooseBackground, TakePhoto, Develop, ClosePhoto };
    // 6 = played to the end.
    int stepCount() const override { return ClosePhoto; }

    // Plays until step `untilStep` (1..5) is next and ready for its first
    // touch (Develop: the frame can be grabbed; ClosePhoto: the close
    // button shows and takes touches); with 6, to the end:
    // "LevelComplate_12" stored, countViewDone raised, the settings panel
    // open.
    Result play(int untilStep = 6) override;

    static constexpr int kBackground = 7;  // the background it chooses

    static PhotoShootView* runningPhotoShoot() { return runningActivity<PhotoShootView>(); }

private:
    bool playStep(int step);
    bool waitReady(int step);
    bool develop();

    PhotoShootView* view_ = nullptr;
};
