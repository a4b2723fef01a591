/*
 * Switches an eyelid node between held shut and a looping blink; close() and open() both begin by
 * stopping the node's actions, so the latest call decides the state.
 */
#include "game/frame/EyeBlink.h"

namespace frame {

using namespace engine;

namespace {
constexpr float kBlinkShutSeconds = 0.1f;
constexpr float kBlinkOpenSeconds = 3.0f;
}  // namespace

void EyeBlink::close() {
    if (!lids_) return;
    lids_->stopAllActions();
    lids_->setVisible(true);
}

void EyeBlink::open() {
    if (!lids_) return;
    // Without this, repeated calls would stack several blink loops on the same node.
    lids_->stopAllActions();
    lids_->setVisible(false);
    lids_->runAction(RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(kBlinkShutSeconds),
                                                            Hide::create(), DelayTime::create(kBlinkOpenSeconds))));
}

}  // namespace frame
