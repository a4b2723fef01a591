/*
 * Shows a horizontal progress bar inside a frame that slides on and off screen. build() creates
 * both sprites and hands the frame to a ProgressSlide; the bar is the frame's child, so it travels
 * along. Calls that find no frame or bar do nothing.
 */
#include "game/frame/ProgressBar.h"

#include "engine/ui/ProgressTimer.h"
#include "game/frame/Sounds.h"

namespace frame {

using namespace engine;

namespace {
constexpr const char* kPanelSound = "Tool Entry & Exit 1.mp3";
constexpr float kSlideSeconds = 0.3f;
}  // namespace

void ProgressSlide::enter() {
    if (!frame_) return;
    // Ends a slide still under way, so that two moves never pull the frame in opposite directions.
    frame_->stopAllActions();
    // The empty first step keeps the frame busy from this frame on.
    frame_->runAction(
        Sequence::create(CallFunc::create([] {}), EaseBackOut::create(MoveTo::create(kSlideSeconds, shown_))));
}

void ProgressSlide::exit() {
    if (!frame_) return;
    frame_->stopAllActions();
    playSound(kPanelSound);
    frame_->runAction(EaseBackIn::create(MoveTo::create(kSlideSeconds, hiddenPosition())));
}

float addPercent(float current, double increment) {
    // Adds in double and rounds to float once; the sum is not limited to 100 here.
    return static_cast<float>(static_cast<double>(current) + increment);
}

void ProgressBar::build(Node* parent, const ProgressBarLook& look) {
    frame_ = Sprite::create(look.framePicture);
    frame_->setPosition(look.start);
    frame_->setName("progressFrame");
    parent->addChild(frame_, look.z);
    bar_ = ProgressTimer::create(Sprite::create(look.barPicture));
    bar_->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 with a change rate along x only makes the bar grow from left to right at full
    // height.
    bar_->setMidpoint({0, 1});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);
    bar_->setName("progressBar");
    bar_->setPosition({frame_->getContentSize().width / 2, frame_->getContentSize().height / 2});
    frame_->addChild(bar_, 1);
    slide_ = ProgressSlide(frame_, look.shown, look.hiddenOffset);
}

void ProgressBar::add(double percent) {
    if (bar_) bar_->setPercentage(addPercent(bar_->getPercentage(), percent));
}

void ProgressBar::resetAfter(float seconds) {
    if (!bar_) return;
    ProgressTimer* bar = bar_;
    // Runs on the bar, so stopping the frame's actions in a slide leaves the reset pending.
    // Capturing the node instead of this keeps the callback independent of the ProgressBar object.
    // Percent added during the delay is cleared too.
    bar_->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([bar] { bar->setPercentage(0); })));
}

void ProgressBar::setPercent(float percent) {
    if (bar_) bar_->setPercentage(percent);
}

float ProgressBar::percent() const { return bar_ ? bar_->getPercentage() : 0; }

}  // namespace frame
