// The tool protocol shared by the spa activities (face, hair and hand spa):
// a panel entry is picked up by a touch that begins on it, the tool follows
// the finger a little above it, an invisible footprint sprite placed near
// the finger decides what the tool touches, and on release the tool glides
// back to its entry and parks out of sight.
//
// State lives in the sprites themselves, the way every activity reads it
// (game/core/NodeStates.h): a ready entry is the current tool, a dimmed one
// is waiting or done; a busy entry's tool is in the hand.
//
// All points are in the content layer's space (design units). The helpers
// hold no pointers of their own beyond what they are given; the nodes belong
// to the activity's scene graph.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "game/core/NodeStates.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"

namespace frame {

// How a tool hangs on the finger in one activity.
struct Grip {
    float minFingerY = 150;  // the finger's y is clamped to at least this while dragging
    float liftY = 50;        // the tool stands this far above the (clamped) finger
};

// How one tool hangs on the finger and where it touches, as data; each
// activity keeps one per tool in its tables. Offsets are design units from
// the finger, in the content layer's space.
struct ToolGeometry {
    float minFingerY = 150;               // finger y clamped to at least this while dragging
    engine::Vec2 toolOffset{0, 50};       // the tool stands here from the clamped finger
    engine::Vec2 pickUpOffset{0, 50};     // and here from the unclamped finger at pick-up
    engine::Vec2 footprintOffset{0, 50};  // the footprint's place from the clamped finger
    float footprintScale = 1;             // the footprint's scale while this tool is in the hand
    // A tool that turns to face its target (the hair dryer): while the tool
    // stands at or left of this x it is mirrored (horizontal scale -1) and
    // the footprint offset's x is negated. NaN: never mirrored.
    float mirrorAtX = std::numeric_limits<float>::quiet_NaN();

    static ToolGeometry fromGrip(const Grip& grip) {
        ToolGeometry g;
        g.minFingerY = grip.minFingerY;
        g.toolOffset = g.pickUpOffset = {0, grip.liftY};
        return g;
    }
};

// Picking up, following and putting back one tool.
class ToolDrag {
public:
    explicit ToolDrag(Grip grip = {}) : geometry_(ToolGeometry::fromGrip(grip)) {}
    explicit ToolDrag(const ToolGeometry& geometry) : geometry_(geometry) {}

    // The geometry of the tool in the hand; set it when the step changes.
    const ToolGeometry& geometry() const { return geometry_; }
    void setGeometry(const ToolGeometry& geometry) { geometry_ = geometry; }

    // The entry is the current tool and the point lies in its box.
    static bool canPickUp(const engine::Node* entry, engine::Vec2 point);
    static bool inHand(const engine::Node* entry) { return entry->getTag() == kBusyTag; }

    // Plays the pick-up sound, marks the entry as in the hand, stops its
    // pulse and sets its scale to 1, and gives the footprint the geometry's
    // scale.
    // A return still pending from an earlier release is stopped first, so
    // that it cannot park the tool while it is in the hand; the tool's own
    // animations (the plucker's snapping) keep running.
    void pickUp(engine::Node* entry, engine::Node* tool, engine::Node* footprint) const;

    // Puts the tool at the unclamped finger plus the pick-up offset.
    void placeAtPickUp(engine::Node* tool, engine::Vec2 finger) const;

    // The finger with its y clamped to the geometry's minimum.
    engine::Vec2 clampFinger(engine::Vec2 finger) const;
    // Where the tool stands for a finger point: the clamped finger plus the
    // tool offset.
    engine::Vec2 toolPositionFor(engine::Vec2 finger) const;
    // Moves the tool there and, for a mirroring tool, turns it to face the
    // side it is on.
    void follow(engine::Node* tool, engine::Vec2 finger) const;
    // True when a mirroring tool at `toolX` faces the other way.
    bool mirroredAt(float toolX) const { return toolX <= geometry_.mirrorAtX; }

    // Places the footprint at the clamped finger plus the geometry's
    // footprint offset (x negated while the tool is mirrored).
    void placeFootprint(engine::Node* footprint, engine::Vec2 finger) const;
    // Places the footprint at the clamped finger plus `offset`.
    void placeFootprint(engine::Node* footprint, engine::Vec2 finger, engine::Vec2 offset) const;

private:
    ToolGeometry geometry_;
};

// How a tool released before its step is finished goes back to its entry.
struct ReleaseOptions {
    float seconds = 0.5f;  // the glide back
    Ease easing = Ease::None;
    float lockSeconds = 0;  // input lock on the lock node (0 = none)
    std::string sound;      // played as the tool leaves the finger ("" = none)
};

// The released tool glides back (returnTool) with the options' lock and
// sound; `atEntry` restores the entry there. The entry gets the resting tag.
void putBack(engine::Node* tool, engine::Node* entry, const ReleaseOptions& options, engine::Node* lockNode,
             std::function<void()> atEntry);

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

}  // namespace frame
