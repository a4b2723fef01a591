// The tool protocol shared by the spa activities (face, hair and hand spa):
// a panel entry is picked up by a touch that begins on it, the tool follows
// the finger a little above it, an invisible footprint sprite placed near
// the finger decides what the tool touches, and on release the tool glides
// back to its entry and parks out of sight.
//
// State lives in the sprites themselves, the way every activity reads it:
// an entry with opacity 255 is the current tool, 150 is waiting or done;
// tag 1 on an entry means its tool is in the hand.
//
// All points are in the content layer's space (design units). The helpers
// hold no pointers of their own beyond what they are given; the nodes belong
// to the activity's scene graph.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"

namespace frame {

inline constexpr int kInHandTag = 1;
inline constexpr int kRestingTag = 0;
inline constexpr int kCurrentOpacity = 255;
inline constexpr int kDoneOpacity = 150;

// How a tool hangs on the finger in one activity.
struct Grip {
    float minFingerY = 150;  // the finger's y is clamped to at least this while dragging
    float liftY = 50;        // the tool stands this far above the (clamped) finger
};

// Picking up, following and putting back one tool.
class ToolDrag {
public:
    explicit ToolDrag(Grip grip = {}) : grip_(grip) {}

    const Grip& grip() const { return grip_; }

    // The entry is the current tool and the point lies in its box.
    static bool canPickUp(const engine::Node* entry, engine::Vec2 point);
    static bool inHand(const engine::Node* entry) { return entry->getTag() == kInHandTag; }

    // Plays the pick-up sound, marks the entry as in the hand, stops its
    // pulse and sets its scale to 1, and resets the footprint's scale.
    // A return still pending from an earlier release is stopped first, so
    // that it cannot park the tool while it is in the hand; the tool's own
    // animations (the plucker's snapping) keep running.
    void pickUp(engine::Node* entry, engine::Node* tool, engine::Node* footprint) const;

    // The finger with its y clamped to the grip's minimum.
    engine::Vec2 clampFinger(engine::Vec2 finger) const;
    // Where the tool stands for a finger point: above the clamped finger.
    engine::Vec2 toolPositionFor(engine::Vec2 finger) const;
    void follow(engine::Node* tool, engine::Vec2 finger) const;

    // Places the footprint at the clamped finger plus `offset`.
    void placeFootprint(engine::Node* footprint, engine::Vec2 finger, engine::Vec2 offset) const;

private:
    Grip grip_;
};

// True when the boxes of the footprint and the target meet (parent space of
// both; the footprint and the targets are siblings in the content layer).
bool touches(const engine::Node* footprint, const engine::Node* target);

// Tag of the return sequence that returnTool runs on a tool.
inline constexpr int kReturnActionTag = 0x7E7;

// The tool glides to the entry's current position in `seconds`, then
// `atEntry` runs (restore or advance), then the tool jumps to the parking
// position. The sequence runs on the tool under kReturnActionTag, so
// stopping that tag cancels all of it.
void returnTool(engine::Node* tool, const engine::Node* entry, float seconds, std::function<void()> atEntry,
                Ease easing = Ease::None);

void park(engine::Node* node);

// The highlight of a resting tool (the spa pulse of Animations.h unless
// another is given).
void pulse(engine::Node* node, const Pulse& how = Pulse{});

// A rubbing sound that starts at most once every `seconds`: when the gate
// node runs no action, it runs a delay of that length and the sound plays.
// Returns whether the sound played.
bool soundGate(engine::Node* gate, const std::string& file, float seconds);

// The closed-eyelid overlay: the blink loop shows it for 0.1 s every 3.1 s.
class EyeBlink {
public:
    EyeBlink() = default;
    explicit EyeBlink(engine::Node* lids) : lids_(lids) {}
    // Eyes shut: the loop stops and the lids show.
    void close();
    // Eyes open: the lids hide and the blink loop starts again.
    void open();
    engine::Node* lids() const { return lids_; }

private:
    engine::Node* lids_ = nullptr;
};

// The progress bar's frame sliding in from above the screen and out again.
// The percentage is the indicator's own and survives the slide.
class ProgressSlide {
public:
    ProgressSlide() = default;
    // `shownPosition`: where the frame rests on screen; it leaves to 500
    // above that.
    ProgressSlide(engine::Node* frame, engine::Vec2 shownPosition) : frame_(frame), shown_(shownPosition) {}
    void enter();
    // Plays the panel sound while it leaves.
    void exit();
    engine::Vec2 hiddenPosition() const { return shown_ + engine::Vec2(0, 500); }
    engine::Vec2 shownPosition() const { return shown_; }
    engine::Node* frame() const { return frame_; }

private:
    engine::Node* frame_ = nullptr;
    engine::Vec2 shown_;
};

// A percentage plus an increment, summed in double precision and stored
// back as a float (the indicator keeps floats), as the bars count.
float addPercent(float current, double increment);

}  // namespace frame
