/*
 * Turns one finger's touches into movement of the container, whose position is the only record of
 * the scroll offset. onBegan claims a finger and stops a running glide, onMoved adds the finger's
 * step and clamps the sum, and onEnded gives up the claim so that the next touch can be taken. The
 * offset methods use container_ directly, so initWithViewSize has to succeed before they are
 * called.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
constexpr int kGlideTag = 0x5C011;
constexpr float kGlideSeconds = 0.15f;
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* v = createAutoreleased<ScrollView>();
    if (v && !v->initWithViewSize(viewSize, container)) return nullptr;
    return v;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    // The base version sets the view size; this class's own setContentSize would go to the
    // container, which is still null here.
    Node::setContentSize(viewSize);
    setContainer(container ? container : Node::create());
    if (!container_) return false;
    if (!container) container_->setContentSize(viewSize);
    listener_ = EventListenerTouchOneByOne::create();
    if (!listener_) return false;
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onMoved(t); };
    listener_->onTouchEnded = [this](Touch*, Event*) { onEnded(); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onEnded(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

ScrollView::~ScrollView() { Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this); }

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) container_->removeFromParent();
    container_ = container;
    // With the anchor ignored, the position is that of the container's lower-left corner, so
    // offset (0, 0) lines it up with the view's.
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    // The class's own addChild would put the container into itself.
    Node::addChild(container_);
}

void ScrollView::setViewSize(Size size) { Node::setContentSize(size); }

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Size(); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kGlideSeconds);
        return;
    }
    // A glide left running would overwrite the new position on its next update.
    container_->stopActionByTag(kGlideTag);
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    container_->stopActionByTag(kGlideTag);
    Action* glide = MoveTo::create(seconds, offset);
    if (!glide) return;
    glide->setTag(kGlideTag);
    container_->runAction(glide);
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

Vec2 ScrollView::minContainerOffset() const {
    const Size view = getViewSize(), content = getContentSize();
    const float w = content.width * container_->getScaleX(), h = content.height * container_->getScaleY();
    // A view 300 wide over content 500 wide gives -200; with the container scaled to 0.5 the
    // content is 250 wide and the result is 0. Capping at 0 also keeps min at or below max, which
    // std::clamp requires.
    return {std::min(0.0f, view.width - w), std::min(0.0f, view.height - h)};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

Rect ScrollView::childClipRect() const {
    const Size view = getViewSize();
    return {0, 0, view.width, view.height};
}

bool ScrollView::onBegan(Touch* touch) {
    if (!touchEnabled_ || !isVisible() || dragging_) return false;
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!childClipRect().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    dragging_ = true;
    touchId_ = touch->getId();
    container_->stopActionByTag(kGlideTag);
    return true;
}

void ScrollView::onMoved(Touch* touch) {
    if (!dragging_ || touch->getId() != touchId_ || !touchEnabled_) return;
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = now - before;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    // At offset -150 with a minimum of -200, a step of -80 gives -230 and stops at -200. Both axes
    // are clamped, even the one the direction locks.
    container_->setPosition(clamped(container_->getPosition() + delta));
}

// Serves both end and cancel; if dragging_ stayed set, onBegan would refuse each later touch.
void ScrollView::onEnded() {
    dragging_ = false;
    touchId_ = -1;
}

}  // namespace engine
