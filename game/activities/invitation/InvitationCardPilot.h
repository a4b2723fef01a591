// A player for level 6, the invitation card, through touches alone: it
// opens each category in turn on its main thumb, taps an item (scrolling
// the row when the item lies outside its window), and for the pattern puts
// the finger on the card and strokes from checkpoint to checkpoint until
// the pattern shows. It reads the scene (opacities, positions) but never
// sets game state. Tests use it to reach a category, the headless
// autopilot to play the level.
#pragma once

#include "game/frame/PilotKit.h"

class InvitationCard;

class InvitationCardPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;

    // One step per category; 5 = played to the end.
    int stepCount() const override { return 4; }

    // Plays categories 1..untilStep - 1 (one item each, the pattern rubbed
    // in) and waits until category `untilStep` can be chosen and its items
    // tapped; with 5, waits for the completion: "LevelComplate_6" stored,
    // countViewDone raised and the settings panel open.
    Result play(int untilStep = 5) override;

    // The item the player picks in category k (1..4).
    static int itemFor(int category);

    static InvitationCard* runningInvitationCard() { return runningActivity<InvitationCard>(); }

    // Strokes the armed pattern in through touches: finger down on the
    // preview, then from one uncrossed checkpoint to the next until the rub
    // completes; the finger is lifted at the end. True when it completed.
    bool rubPatternIn();

private:
    bool makeStep(int category);

    InvitationCard* view_ = nullptr;
};
