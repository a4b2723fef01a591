/*
 * Carries a tool through one drag: a ready entry is tested, its tool is taken in the hand, tool
 * and footprint follow the finger, and a released tool glides back and parks. The state sits in
 * the entry's opacity and tag, while ToolDrag keeps only the geometry. Each new drag has to go
 * through pickUp(), which cancels a return still running on the tool.
 */
#include "game/frame/ToolDrag.h"

#include <algorithm>
#include <cmath>

#include "game/core/NodeStates.h"
#include "game/frame/Sounds.h"

namespace frame {

using namespace engine;

namespace {
constexpr const char* kPickUpSound = "NewTapSFX.mp3";
}  // namespace

bool ToolDrag::canPickUp(const Node* entry, Vec2 point) {
    return entry && entry->getOpacity() == kReadyOpacity && entry->getBoundingBox().containsPoint(point);
}

void ToolDrag::pickUp(Node* entry, Node* tool, Node* footprint) const {
    playSound(kPickUpSound);
    if (tool) tool->stopAllActionsByTag(kReturnActionTag);
    entry->setTag(kBusyTag);
    // The pulse can stop in mid-swing, so the scale is set back to 1 after the actions have ended.
    entry->stopAllActions();
    entry->setScale(1);
    if (footprint) footprint->setScale(geometry_.footprintScale);
}

void ToolDrag::placeAtPickUp(Node* tool, Vec2 finger) const { tool->setPosition(finger + geometry_.pickUpOffset); }

// With the default minimum of 150, a finger at y 90 counts as 150 and the tool stands at 200.
Vec2 ToolDrag::clampFinger(Vec2 finger) const { return {finger.x, std::max(finger.y, geometry_.minFingerY)}; }

Vec2 ToolDrag::toolPositionFor(Vec2 finger) const { return clampFinger(finger) + geometry_.toolOffset; }

void ToolDrag::follow(Node* tool, Vec2 finger) const {
    const Vec2 at = toolPositionFor(finger);
    tool->setPosition(at);
    // Without a mirror line the tool's own horizontal scale is left alone; with one it is
    // overwritten by 1 or -1.
    if (!std::isnan(geometry_.mirrorAtX)) tool->setScaleX(mirroredAt(at.x) ? -1.0f : 1.0f);
}

void ToolDrag::placeFootprint(Node* footprint, Vec2 finger) const {
    Vec2 offset = geometry_.footprintOffset;
    // The side is judged by where the tool stands, not the finger. A NaN line compares false, so
    // nothing is negated.
    if (mirroredAt(toolPositionFor(finger).x)) offset.x = -offset.x;
    placeFootprint(footprint, finger, offset);
}

void ToolDrag::placeFootprint(Node* footprint, Vec2 finger, Vec2 offset) const {
    footprint->setPosition(clampFinger(finger) + offset);
}

bool touches(const Node* footprint, const Node* target) {
    return footprint->getBoundingBox().intersectsRect(target->getBoundingBox());
}

void returnTool(Node* tool, const Node* entry, float seconds, std::function<void()> atEntry, Ease easing) {
    Action* back = Sequence::create(eased(MoveTo::create(seconds, entry->getPosition()), easing),
                                    CallFunc::create(std::move(atEntry)), jumpToPark());
    if (!back) return;
    back->setTag(kReturnActionTag);
    tool->runAction(back);
}

void putBack(Node* tool, Node* entry, const ReleaseOptions& options, Node* lockNode, std::function<void()> atEntry) {
    entry->setTag(kIdleTag);
    if (options.lockSeconds > 0 && lockNode) lockNode->runAction(DelayTime::create(options.lockSeconds));
    if (!options.sound.empty()) playSound(options.sound);
    returnTool(tool, entry, options.seconds, std::move(atEntry), options.easing);
}

void park(Node* node) { node->setPosition(kParkingPosition); }

void pulse(Node* node, const Pulse& how) { node->runAction(pulseForever(how)); }

bool soundGate(Node* gate, const std::string& file, float seconds) {
    // Any action on the gate keeps it shut, so another animation on that node would also mute the
    // sound.
    if (gate->getNumberOfRunningActions() > 0) return false;
    gate->runAction(DelayTime::create(seconds));
    playSound(file);
    return true;
}

}  // namespace frame
