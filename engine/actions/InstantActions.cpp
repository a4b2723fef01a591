/*
 * Carries out one-shot changes on a target node: visibility, position or removal from the parent.
 * Each execute tests target_ first, so without a target it does nothing.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }
Show* Show::create() { return createAutoreleased<Show>(); }
Hide* Hide::create() { return createAutoreleased<Hide>(); }
Place* Place::create(Vec2 p) { return createAutoreleased<Place>(p); }
RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}
void RemoveSelf::execute() {
    // Keep this last: removal stops the target's actions, which may include this one.
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace engine
