/*
 * Keeps the scene tree and the actions and schedules that hang on its nodes. Children and actions
 * are raw pointers retained and released by hand. Entering and leaving spread running_ through a
 * subtree, while cleanup is a separate step that ends actions and schedules. A stopped action is
 * first only marked; compactActions drops it from the list once no stepActions call is walking it.
 * Schedules live in the Director's scheduler, with the node as their target.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {
// One counter serves all nodes, so a child that is removed and added again sorts behind its
// siblings of equal z.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
// Shares the key space of the node's other schedules: a callback scheduled under this key replaces
// the per-frame update.
const std::string kUpdateKey = "__update";
}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Action* a : actions_) {
        a->markStopped();
        a->release();
    }
    actions_.clear();
    ActionManager::shared().removeNode(this);
    // The scheduler keeps plain pointers to its targets, so an entry left behind would point at a
    // dead node.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* c : children_) {
        // A child held by someone else outlives this node and must not keep a pointer to it.
        c->parent_ = nullptr;
        c->release();
    }
}

// Moves the anchor to the origin, scales and rotates about it, then places it. With size 100x50,
// anchor (0.5, 0.5), scale 2 and position (200, 100), corner (0, 0) goes to (-50, -25), then
// (-100, -50), then (100, 50). When the anchor is ignored for position, its offset is added back,
// so at scale 1 without rotation that corner lands on the position itself.
AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    const Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    AffineTransform t = AffineTransform::translation(-ap.x, -ap.y);
    if (scaleX_ != 1 || scaleY_ != 1) t = t.concat(AffineTransform::scale(scaleX_, scaleY_));
    if (rotation_ != 0) t = t.concat(AffineTransform::rotation(rotation_));
    return t.concat(AffineTransform::translation(pos.x, pos.y));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

void Node::setOpacity(int opacity) { opacity_ = static_cast<uint8_t>(std::clamp(opacity, 0, 255)); }

// --- hierarchy -------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int z) {
    // A child that already has a parent is silently refused; remove it from there first. The
    // overloads below test this before writing, so a refused child keeps its tag and name.
    if (!child || child->parent_ || child == this) return;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child || child->parent_ || child == this) return;
    child->name_ = name;
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->localZ_ = z;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so the child's onEnter already finds its parent and its place in the list. Under
    // a node that is not running, the child enters later, with the parent.
    if (running_) child->onEnter();
}

// The exit and cleanup callbacks run while the child is still linked to its parent. The release
// comes last because it may destroy the child; a caller who wants to add it elsewhere needs its
// own reference. Without cleanup, actions and schedules stay attached.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

const std::vector<Node*>& Node::getChildren() {
    // Sorting waits until someone asks for the order. Arrival is compared explicitly because
    // stability alone would keep a stale order after z changes: a child raised and sorted, then
    // lowered again, returns to its old place among equals. The result is the live list, so adding
    // or removing children invalidates iteration over it.
    if (childrenDirty_) {
        std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
            return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
        });
        childrenDirty_ = false;
    }
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only, in the list's current order, which may not be sorted yet.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) {
    for (Node* c : getChildren()) {
        if (c->name_ == name) return c;
        if (Node* found = c->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (localZ_ == z) return;
    localZ_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

Scene* Node::getScene() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost ancestor is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(n);
}

// --- lifecycle -------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a sibling added meanwhile is entered at once by insertChild,
    // and the check below keeps it from entering twice. An override must call this version, or the
    // subtree never starts running.
    running_ = true;
    // A child's onEnter may add siblings; index loop keeps that safe.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added during the exit is not entered.
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

void stopSubtree(Node* node) {
    if (node) node->cleanup();
}

// --- actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    action->retain();
    actions_.push_back(action);
    action->startWithTarget(this);
    ActionManager::shared().addNode(this);
    return action;
}

void Node::stopAllActions() {
    for (Action* a : actions_) {
        if (a->isStopped()) continue;
        // Marked before stop() is called, so a nested stop request skips this action instead of
        // stopping it twice.
        a->markStopped();
        a->stop();
    }
    actionsDirty_ = true;
    if (actionLock_ == 0) compactActions();
}

void Node::stopAction(Action* action) {
    // The argument is only compared, not dereferenced, so a pointer to an action that has left the
    // list matches nothing unless its address was reused.
    for (Action* a : actions_) {
        if (a == action && !a->isStopped()) {
            a->markStopped();
            a->stop();
            actionsDirty_ = true;
        }
    }
    if (actionLock_ == 0) compactActions();
}

void Node::stopActionByTag(int tag) {
    for (Action* a : actions_) {
        if (a->getTag() == tag && !a->isStopped()) {
            stopAction(a);
            // Must return at once: stopAction may have compacted the list this loop walks.
            return;
        }
    }
}

void Node::stopAllActionsByTag(int tag) {
    for (Action* a : actions_) {
        if (a->getTag() == tag && !a->isStopped()) {
            a->markStopped();
            a->stop();
            actionsDirty_ = true;
        }
    }
    if (actionLock_ == 0) compactActions();
}

Action* Node::getActionByTag(int tag) const {
    for (Action* a : actions_)
        if (a->getTag() == tag && !a->isStopped()) return a;
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Action* a : actions_)
        if (!a->isStopped()) ++n;
    return n;
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    retain();  // a callback may remove this node from its parent
    // While the lock is held, stopped actions stay in the list, so indices remain valid. Entries
    // are fetched by index because a callback that starts an action may reallocate the vector.
    ++actionLock_;
    const size_t count = actions_.size();  // actions started now begin next frame
    for (size_t i = 0; i < count; ++i) {
        Action* a = actions_[i];
        if (a->isStopped()) continue;
        a->retain();
        a->step(dt);
        // An action stopped by its own callback has already had stop() called, so it is not
        // finished a second time.
        if (!a->isStopped() && a->isDone()) {
            a->markStopped();
            a->stop();
            actionsDirty_ = true;
        }
        a->release();
    }
    --actionLock_;
    if (actionLock_ == 0) compactActions();
    // May destroy this node, so no member may be touched after it.
    release();
}

void Node::compactActions() {
    if (!actionsDirty_) return;
    actionsDirty_ = false;
    // Survivors slide forward in order: from stopped A, B, stopped C, D, B moves to slot 0, D to
    // slot 1, and the list shrinks to 2.
    size_t keep = 0;
    // Releasing may run destructors of captured state; gather first.
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i]->isStopped()) {
            actions_[i]->release();
        } else {
            actions_[keep++] = actions_[i];
        }
    }
    actions_.resize(keep);
}

// --- schedules -------------------------------------------------------------

void Node::scheduleOnce(Callback cb, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(cb), 0, 0, delay);
}

void Node::schedule(Callback cb, float interval, uint32_t repeat, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(cb), interval, repeat, delay);
}

void Node::schedule(Callback cb, float interval, const std::string& key) {
    // The interval doubles as the first delay: 0.5 fires first after half a second, not on the
    // next frame.
    schedule(std::move(cb), interval, kRepeatForever, interval, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // Capturing the bare pointer relies on the destructor unscheduling everything for this node. A
    // second call replaces the entry, so update does not run twice a frame.
    schedule([this](float dt) { update(dt); }, 0, kRepeatForever, 0, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

}  // namespace engine
