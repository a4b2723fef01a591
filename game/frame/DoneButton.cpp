/*
 * Cycles a button between tappable and spent using the sprite's own visibility and opacity: show()
 * sets both, tap() marks the opacity, and in this class only another show() makes it ready again.
 */
#include "game/frame/DoneButton.h"

#include "game/core/NodeStates.h"
#include "game/frame/Animations.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/frame/ToolDrag.h"

namespace frame {

using namespace engine;

namespace {}

void DoneButton::show() {
    if (!button_) return;
    // Also drops a press still playing, whose final Hide would otherwise hide the button again.
    button_->stopAllActions();
    button_->setScale(1);
    button_->setOpacity(kReadyOpacity);
    button_->setVisible(true);
    if (look_.idle) button_->runAction(look_.idle());
}

bool DoneButton::tappable() const { return button_ && button_->isVisible() && button_->getOpacity() == kReadyOpacity; }

bool DoneButton::tap(Vec2 point, Node* lockNode, const std::function<void()>& pressed) {
    if (!tappable() || !button_->getBoundingBox().containsPoint(point)) return false;
    if (look_.sound.empty())
        TapSound();
    else
        playSound(look_.sound);
    button_->setOpacity(kMarkedOpacity);
    if (lockNode && look_.lockSeconds > 0) lockNode->runAction(DelayTime::create(look_.lockSeconds));
    button_->stopAllActions();
    button_->setScale(1);
    ActionInterval* press = look_.press ? look_.press() : pressSquash();
    if (look_.hideAfterPress)
        button_->runAction(Sequence::create(press, Hide::create()));
    else
        button_->runAction(press);
    // Runs while the press is still playing, so a show() called from here cancels it.
    if (pressed) pressed();
    return true;
}

}  // namespace frame
