#include "game/frame/ToolDrag.h"

#include <algorithm>

#include "game/frame/Sounds.h"

namespace frame {

using namespace engine;

namespace {
constexpr const char* kPickUpSound = "NewTapSFX.mp3";
constexpr const char* kPanelSound = "Tool Entry & Exit 1.mp3";
constexpr float kSlideSeconds = 0.3f;
constexpr float kBlinkShutSeconds = 0.1f;
constexpr float kBlinkOpenSeconds = 3.0f;
}  // namespace

bool ToolDrag::canPickUp(const Node* entry, Vec2 point) {
    return entry && entry->getOpacity() == kCurrentOpacity && entry->getBoundingBox().containsPoint(point);
}

void ToolDrag::pickUp(Node* entry, Node* tool, Node* footprint) const {
    playSound(kPickUpSound);
    if (tool) tool->stopAllActionsByTag(kReturnActionTag);
    entry->setTag(kInHandTag);
    entry->stopAllActions();
    entry->setScale(1);
    if (footprint) footprint->setScale(1);
}

Vec2 ToolDrag::clampFinger(Vec2 finger) const { return {finger.x, std::max(finger.y, grip_.minFingerY)}; }

Vec2 ToolDrag::toolPositionFor(Vec2 finger) const { return clampFinger(finger) + Vec2(0, grip_.liftY); }

void ToolDrag::follow(Node* tool, Vec2 finger) const { tool->setPosition(toolPositionFor(finger)); }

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

void park(Node* node) { node->setPosition(kParkingPosition); }

void pulse(Node* node, const Pulse& how) { node->runAction(pulseForever(how)); }

bool soundGate(Node* gate, const std::string& file, float seconds) {
    if (gate->getNumberOfRunningActions() > 0) return false;
    gate->runAction(DelayTime::create(seconds));
    playSound(file);
    return true;
}

void EyeBlink::close() {
    if (!lids_) return;
    lids_->stopAllActions();
    lids_->setVisible(true);
}

void EyeBlink::open() {
    if (!lids_) return;
    lids_->stopAllActions();
    lids_->setVisible(false);
    lids_->runAction(RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(kBlinkShutSeconds),
                                                            Hide::create(), DelayTime::create(kBlinkOpenSeconds))));
}

void ProgressSlide::enter() {
    if (!frame_) return;
    frame_->stopAllActions();
    // The empty first step keeps the frame busy from this frame on.
    frame_->runAction(Sequence::create(CallFunc::create([] {}),
                                       EaseBackOut::create(MoveTo::create(kSlideSeconds, shown_))));
}

void ProgressSlide::exit() {
    if (!frame_) return;
    frame_->stopAllActions();
    playSound(kPanelSound);
    frame_->runAction(EaseBackIn::create(MoveTo::create(kSlideSeconds, hiddenPosition())));
}

float addPercent(float current, double increment) {
    return static_cast<float>(static_cast<double>(current) + increment);
}

}  // namespace frame
