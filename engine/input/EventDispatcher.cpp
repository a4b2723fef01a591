/*
 * Keeps registered listeners in a flat list and, for each event, works out afresh who hears it by
 * walking the scene from the root and reversing the drawing order. Both dispatch routines copy the
 * ordered listeners before calling out, so callbacks may change the list freely. A removal only
 * marks its entry; the entry is erased at once when no dispatch is running, otherwise when the
 * outermost dispatch ends. A touch's Began phase fills the list of claims, and the later phases go
 * to the claiming listeners without another scene walk.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Appends `node`'s subtree in drawing order: children below zero, the node,
// then the other children. Hidden nodes are included: a hidden sprite still
// has a place in the order.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    // The first loop stops at the first child that is not below zero, so this needs children
    // sorted by rising local z. Children at -1, 0 and 2 give: child -1, the node, child 0, child
    // 2.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}
}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    // The entry shares ownership of the listener but holds the node as a plain pointer.
    entries_.push_back({RefPtr<EventListener>(listener), node});
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (Entry& e : entries_)
        if (e.listener.get() == listener) e.removed = true;
    dirty_ = true;
    if (dispatching_ == 0) compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    for (Entry& e : entries_)
        if (e.node == node) e.removed = true;
    dirty_ = true;
    if (dispatching_ == 0) compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (Entry& e : entries_) e.removed = true;
    dirty_ = true;
    // Claims go at once, even during a dispatch, so no later phase of the current touch is
    // delivered.
    claimed_.clear();
    if (dispatching_ == 0) compact();
}

size_t EventDispatcher::listenerCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void EventDispatcher::compact() {
    // The flag saves scanning the list after every event when nothing was removed.
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventDispatcher::orderedEntries(Node* root, bool touch) {
    order_.clear();
    // Kept between calls so that its storage is reused.
    static thread_local std::vector<Node*> nodes;
    nodes.clear();
    collectDrawOrder(root, nodes);
    // Global z-order draws above local order; keep the drawing order within
    // one global z value.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    // Walking backwards puts the topmost node first. Drawn order A (global 0), B (global 1), C
    // (global 0) sorts to A, C, B, so events go to B, C, A. Listeners on the same node keep their
    // order of registration.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            // The node comparison comes first, so only nodes found in the walked tree are
            // dereferenced.
            if (e.node != *it || e.removed || !e.node->isRunning() || !e.listener->isEnabled()) continue;
            // Whatever is not a touch listener lands in the key list, which dispatchKey casts to
            // EventListenerKeyboard. Another listener type would need its own case here.
            const bool isTouch = dynamic_cast<EventListenerTouchOneByOne*>(e.listener.get()) != nullptr;
            if (isTouch == touch) order_.push_back(i);
        }
    }
}

void EventDispatcher::dispatchTouch(Node* root, TouchPhase phase, Touch* touch) {
    // Returning this early leaves claimed_ as it was, so claims made before disabling last until
    // resetClaims, removeAllEventListeners or the next delivered Began.
    if (!enabled_ || !root) return;
    ++dispatching_;
    if (phase == TouchPhase::Began) {
        claimed_.clear();
        orderedEntries(root, true);
        // Copy: a callback may add listeners (entries_ may grow).
        std::vector<std::pair<RefPtr<EventListener>, Node*>> targets;
        targets.reserve(order_.size());
        for (size_t i : order_) targets.emplace_back(entries_[i].listener, entries_[i].node);
        for (auto& [listener, node] : targets) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(listener.get());
            // An earlier callback in this loop may have removed this listener, taken its node off
            // the stage or disabled the dispatcher, so each is checked again just before the call.
            const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                                [&](const Entry& e) { return e.listener.get() == l && !e.removed; });
            if (!stillThere || !node->isRunning() || !enabled_) continue;
            Event ev{node};
            const bool claimed = l->onTouchBegan ? l->onTouchBegan(touch, &ev) : false;
            if (claimed) {
                claimed_.push_back(listener);
                // Without swallowing, the walk goes on and several listeners can claim the same
                // touch; each of them then gets the later phases.
                if (l->isSwallowTouches()) break;
            }
        }
    } else {
        auto claimed = claimed_;  // callbacks may reset claims
        for (auto& listener : claimed) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(listener.get());
            // A claim stores only the listener, so the node is looked up among the live entries. A
            // listener removed since Began finds none and is skipped.
            Node* node = nullptr;
            for (const Entry& e : entries_)
                if (e.listener.get() == l && !e.removed) node = e.node;
            if (!node || !node->isRunning() || !enabled_) continue;
            Event ev{node};
            if (phase == TouchPhase::Moved) {
                if (l->onTouchMoved) l->onTouchMoved(touch, &ev);
            } else if (phase == TouchPhase::Cancelled && l->onTouchCancelled) {
                l->onTouchCancelled(touch, &ev);
            } else if (l->onTouchEnded) {
                l->onTouchEnded(touch, &ev);
            }
        }
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) claimed_.clear();
    }
    --dispatching_;
    if (dispatching_ == 0) compact();
}

void EventDispatcher::dispatchKey(Node* root, KeyCode key, bool released) {
    if (!enabled_ || !root) return;
    // A counter rather than a flag, because a callback may start another dispatch; only the
    // outermost one compacts.
    ++dispatching_;
    orderedEntries(root, false);
    std::vector<std::pair<RefPtr<EventListener>, Node*>> targets;
    for (size_t i : order_) targets.emplace_back(entries_[i].listener, entries_[i].node);
    // Keys have no claiming: every listener in the list is offered the event, and a release is
    // delivered whether or not the listener heard the press.
    for (auto& [listener, node] : targets) {
        auto* l = static_cast<EventListenerKeyboard*>(listener.get());
        const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                            [&](const Entry& e) { return e.listener.get() == l && !e.removed; });
        if (!stillThere || !node->isRunning() || !enabled_) continue;
        Event ev{node};
        auto& fn = released ? l->onKeyReleased : l->onKeyPressed;
        if (fn) fn(key, &ev);
    }
    --dispatching_;
    if (dispatching_ == 0) compact();
}

}  // namespace engine
