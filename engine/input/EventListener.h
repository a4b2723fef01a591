// Listeners registered with the EventDispatcher. A listener belongs to one
// node and only hears events while that node is part of the running scene.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListener : public Ref {
public:
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

// Single-touch listener: began returns true to claim the touch, after which
// moved and ended (or cancelled) follow. With swallowing on, a claimed touch
// does not reach the listeners below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() { return createAutoreleased<EventListenerTouchOneByOne>(); }
    bool init() { return true; }
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    // A cancelled touch is delivered as ended unless this is set.
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

enum class KeyCode { Unknown, Back, Escape, Backspace, Enter, Space, Other };

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create() { return createAutoreleased<EventListenerKeyboard>(); }
    bool init() { return true; }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
