// Delivers touches and keys to listeners by scene-graph priority: the node
// drawn on top hears first. Listeners added or removed during delivery take
// effect from the next event. Disabled, the dispatcher delivers nothing.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    size_t listenerCount() const;

    // Called by the Director with the running scene's root.
    void dispatchTouch(Node* root, TouchPhase phase, Touch* touch);
    void dispatchKey(Node* root, KeyCode key, bool released);
    // Forgets touches claimed so far (scene replaced, dispatcher re-enabled).
    void resetClaims() { claimed_.clear(); }

private:
    struct Entry {
        RefPtr<EventListener> listener;
        Node* node;
        bool removed = false;
    };
    void orderedEntries(Node* root, bool touch);
    void compact();

    std::vector<Entry> entries_;
    std::vector<size_t> order_;  // scratch: indices into entries_ in priority order
    std::vector<RefPtr<EventListener>> claimed_;
    bool enabled_ = true;
    int dispatching_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
